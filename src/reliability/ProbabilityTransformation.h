#ifndef TARVELIN_RELIABILITY_PROBABILITYTRANSFORMATION_H
#define TARVELIN_RELIABILITY_PROBABILITYTRANSFORMATION_H

// The map between the space of the random variables (a point x, one entry
// per random variable) and the standard normal space (a point u of
// independent standard normal variates), with its Jacobians and the
// sensitivity of u to the mean and the deviation of one variable. Set a
// point, transform, then read the results.

class Matrix;
class Vector;

class ProbabilityTransformation {
public:
    virtual ~ProbabilityTransformation() = default;

    virtual int set_x(Vector x) = 0;
    virtual int set_u(Vector u) = 0;
    // 0, or negative on failure.
    virtual int transform_x_to_u() = 0;
    virtual int transform_u_to_x() = 0;
    virtual int transform_u_to_x_andComputeJacobian() = 0;
    virtual Vector get_x() = 0;
    virtual Vector get_u() = 0;
    // dx/du and du/dx at the last point transformed with the Jacobian.
    virtual Matrix getJacobian_x_u() = 0;
    virtual Matrix getJacobian_u_x() = 0;
    // du/d(mean) and du/d(stdv) of random variable rvNumber at the point x.
    virtual Vector meanSensitivity_u(Vector x, int rvNumber) = 0;
    virtual Vector stdvSensitivity_u(Vector x, int rvNumber) = 0;
};

#endif
