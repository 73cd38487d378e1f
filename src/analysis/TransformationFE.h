#ifndef TARVELIN_ANALYSIS_TRANSFORMATIONFE_H
#define TARVELIN_ANALYSIS_TRANSFORMATIONFE_H

// The FE_Element of an element that touches a node with constraints under
// the transformation method: its equation numbers are those of the nodes'
// transformed dofs, and its tangent and residual are transformed block by
// block (T_i^T K_ij T_j, T_i^T R_i) with the T of each node's group. Before
// the first element of every sweep the handler finishes the numbering (after
// setID) or writes the prescribed values into the nodes (before tangents and
// residuals).
//
// The transformed tangent and residual of up to 64 dofs are work objects
// shared by every TransformationFE of the same size, valid until the next request.

#include <vector>

#include "analysis/FE_Element.h"
#include "core/Vector.h"

class DOF_Group;
class TransformationConstraintHandler;

class TransformationFE : public FE_Element {
public:
    TransformationFE(Element *theElement, TransformationConstraintHandler &theHandler);
    ~TransformationFE() override;

    const ID &getID() const override;
    int setID() override;
    const Matrix &getTangent(Integrator *theIntegrator) override;
    const Vector &getResidual(Integrator *theIntegrator) override;
    const Vector &getTangForce(const Vector &disp, double fact = 1.0) override;
    const Vector &getLastResponse() override;

    // The mass times a vector indexed by equation number, for the eigen
    // solvers: the element's whole mass takes part, its dofs moved by T.
    void zeroResidual() override;
    void addM_Force(const Vector &accel, double fact = 1.0) override;

    virtual const Vector &getM_Force(const Vector &accel, double fact = 1.0);
    virtual const Vector &getD_Force(const Vector &vel, double fact = 1.0);

private:
    // Runs the handler's step before the first element of a sweep.
    void countCall(bool numbering);
    // The element-space vector R transformed into the modified residual.
    const Vector &transformResidual(const Vector &R);
    // The answer of the products not formed yet, after saying so: the
    // modified residual zeroed.
    const Vector &notImplemented(const char *operation);

    Element *theElement;
    std::vector<DOF_Group *> theDOFs;
    ID *modID;
    Matrix *modTangent;
    Vector *modResidual;
    int numGroups;
    int numTransformedDOF;
    int numElementDOF;
    TransformationConstraintHandler *theHandler;
    Vector massForce; // element-space products of addM_Force since zeroResidual
    Vector work;      // element-space scratch
};

#endif
