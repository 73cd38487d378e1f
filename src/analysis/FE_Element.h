#ifndef TARVELIN_ANALYSIS_FE_ELEMENT_H
#define TARVELIN_ANALYSIS_FE_ELEMENT_H

// The analysis's view of one Element: the equation numbers of the element's
// dofs, gathered from the DOF_Groups of its nodes, and the element's
// contribution to the system, built on the integrator's instructions as a
// weighted sum of stiffness, initial stiffness, damping and mass (tangent) and
// from the resisting forces (residual). Constraint handlers also derive
// elements that carry constraint terms and no Element.
//
// The tangent and residual handed out are work objects shared by every
// FE_Element with the same number of dofs: a result is valid only until the
// next request on any element of that size.

#include <memory>

#include "core/ID.h"
#include "core/Vector.h"

class AnalysisModel;
class Element;
class Integrator;
class Matrix;

class FE_Element {
public:
    explicit FE_Element(Element *theElement);
    // For constraint elements: numDOF_Group groups (the subclass fills their
    // tags) and ndof dofs, no element and no work storage.
    FE_Element(int numDOF_Group, int ndof);
    virtual ~FE_Element();

    FE_Element(const FE_Element &) = delete;
    FE_Element &operator=(const FE_Element &) = delete;

    virtual const ID &getDOF_GroupTags() const;
    virtual const ID &getID() const;
    // Copies the equation numbers of the element's groups into the ID:
    // 0, -1 without a model, -2 a group missing, -3 more numbers than dofs.
    virtual int setID();

    virtual const Matrix &getTangent(Integrator *theIntegrator);
    virtual const Vector &getResidual(Integrator *theIntegrator);
    // True when the element promises constant matrices (see
    // Element::hasConstantTangent). A subclass builds a tangent of its own
    // and inherits no promise: it answers false unless it makes its own.
    virtual bool hasConstantTangent() const;

    virtual void zeroTangent();
    virtual void addKToTang(double fact = 1.0);
    virtual void addKiToTang(double fact = 1.0);
    virtual void addCToTang(double fact = 1.0);
    virtual void addMToTang(double fact = 1.0);

    virtual void zeroResidual();
    virtual void addRtoResidual(double fact = 1.0);
    virtual void addRIncInertiaToResidual(double fact = 1.0);

    virtual const Vector &getTangForce(const Vector &disp, double fact = 1.0);
    virtual void addM_Force(const Vector &accel, double fact = 1.0);
    virtual void addD_Force(const Vector &vel, double fact = 1.0);

    virtual Integrator *getCurrentIntegrator();
    virtual const Vector &getLastResponse();

    virtual void addResistingForceSensitivity(int gradNumber, double fact = 1.0);
    virtual void addM_ForceSensitivity(int gradNumber, const Vector &accel, double fact = 1.0);
    virtual void addKiForceSensitivity(int gradNumber, const Vector &disp, double fact = 1.0);
    virtual void addD_ForceSensitivity(int gradNumber, const Vector &vel, double fact = 1.0);
    virtual int commitSensitivity(int gradNumber, int numGrads);

    void setAnalysisModel(AnalysisModel &theModel);
    // False for the elements of constraint handlers, which stand for no
    // Element.
    bool hasElement() const { return myEle != nullptr; }

protected:
    // The element's dof values taken from a vector indexed by equation
    // number (0.0 where a dof has no equation), in the element's own scratch
    // vector: valid until the next gather on this element.
    const Vector &gatherByEquation(const Vector &u);

    ID myDOF_Groups;
    ID myID;
    int numDOF;
    AnalysisModel *theModel;

private:
    // For an element's FE_Element: the array myDOF_Groups and myID view.
    std::unique_ptr<int[]> tagsAndEquations;

    // Sized once with the element; the mass, damping and tangent products
    // are formed at every iteration and must not allocate.
    Vector gathered;

    Element *myEle;
    Vector *theResidual;
    Matrix *theTangent;
    Integrator *theIntegrator;
};

#endif
