#ifndef TARVELIN_RELIABILITY_NATAFPROBABILITYTRANSFORMATION_H
#define TARVELIN_RELIABILITY_NATAFPROBABILITYTRANSFORMATION_H

// The Nataf transformation: each random variable is mapped on its own to a
// standard normal variate z through its distribution, and the correlated z
// are decorrelated with the lower Cholesky factor L of their correlation
// matrix, u = L^-1 z. That matrix holds the correlations the user gave,
// modified for the pair of distributions (closed forms, fitted formulas, or
// the Nataf integral equation for user-defined distributions). Random
// variable i of the model (tag i, 1 to n) is entry i-1 of x, z and u.

#include <map>
#include <set>

#include "core/Matrix.h"
#include "core/Vector.h"
#include "reliability/ProbabilityTransformation.h"

class MatrixOperations;
class RandomVariable;
class ReliabilityModel;

class NatafProbabilityTransformation : public ProbabilityTransformation {
public:
    // Builds and factors the modified correlation matrix once; a model whose
    // variables are not numbered 1 to n, or whose correlation matrix is not
    // positive definite, gives a transformation that refuses every operation
    // with a message. printFlag 1 writes the realization of x after every
    // transformation from u to x.
    NatafProbabilityTransformation(ReliabilityModel *passedReliabilityModel, int printFlag);
    ~NatafProbabilityTransformation() override;

    NatafProbabilityTransformation(const NatafProbabilityTransformation &) = delete;
    NatafProbabilityTransformation &operator=(const NatafProbabilityTransformation &) = delete;

    int set_x(Vector x) override;
    int set_u(Vector u) override;
    int transform_x_to_u() override;
    int transform_u_to_x() override;
    int transform_u_to_x_andComputeJacobian() override;
    Vector get_x() override;
    Vector get_u() override;
    Matrix getJacobian_x_u() override;
    Matrix getJacobian_u_x() override;
    // A vector of NaN, after a message, when the sensitivity cannot be formed.
    Vector meanSensitivity_u(Vector x, int rvNumber) override;
    Vector stdvSensitivity_u(Vector x, int rvNumber) override;

private:
    // Random variable number i (1 to n), or null after a message.
    RandomVariable *variable(int i);
    bool isUsable(const char *operation);
    // False, after a message, for a point without one entry per variable.
    bool hasSize(const Vector &point, const char *operation);
    int x_to_z(const Vector &xPoint, Vector &z);
    int z_to_x(const Vector &z, Vector &xPoint);
    int getJacobian_z_x(const Vector &xPoint, const Vector &z, Matrix &jacobian_z_x);
    // Rebuilds correlationMatrix; a variable number in pertMean or pertStdv
    // has its mean or deviation raised by h in the coefficients of variation.
    void setCorrelationMatrix(int pertMean, int pertStdv, double h);
    // rho0 of the Nataf integral equation; NaN (after its warning) when the
    // Newton iteration fails.
    double solveForCorrelation(int rv1, int rv2, double rho);
    Vector sensitivity_u(const Vector &xPoint, int rvNumber, bool ofMean);
    void printRealization();

    Vector x;
    Vector u;
    Matrix jacobian_x_u;
    Matrix jacobian_u_x;
    ReliabilityModel *theReliabilityModel;
    MatrixOperations *theMatrixOperations = nullptr;
    int nrv;
    Matrix correlationMatrix;
    Matrix lowerCholesky;
    Matrix inverseLowerCholesky;
    int printFlag;
    bool usable = true;

    // Coefficients already reported as having no formula (reported once).
    std::set<int> reportedCoefficients;
    // rho0 of user-defined pairs by coefficient number: the Nataf integral
    // does not depend on the perturbations, so it is solved once.
    std::map<int, double> solvedCorrelations;
};

#endif
