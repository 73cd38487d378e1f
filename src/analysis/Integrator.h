#ifndef TARVELIN_ANALYSIS_INTEGRATOR_H
#define TARVELIN_ANALYSIS_INTEGRATOR_H

// Root of the integrators: the call-backs through which an FE_Element and a
// DOF_Group obtain their contributions to the system (the integrator decides
// the weights of stiffness, damping and mass and which forces make the
// residual).

#include "core/TransmittableObject.h"

class DOF_Group;
class FE_Element;
class ID;
class MessageStream;
class Vector;

class Integrator : public TransmittableObject {
public:
    explicit Integrator(int classTag);
    ~Integrator() override;

    virtual int domainChanged();

    virtual int formEleTangent(FE_Element *theElement) = 0;
    virtual int formNodTangent(DOF_Group *theGroup) = 0;
    virtual int formEleResidual(FE_Element *theElement) = 0;
    virtual int formNodUnbalance(DOF_Group *theGroup) = 0;

    // Entry i of result becomes the solution at equation id(i).
    virtual int getLastResponse(Vector &result, const ID &id) = 0;

    virtual void Print(MessageStream &s, int flag = 0) = 0;
};

#endif
