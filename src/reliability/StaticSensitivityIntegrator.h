#ifndef TARVELIN_RELIABILITY_STATICSENSITIVITYINTEGRATOR_H
#define TARVELIN_RELIABILITY_STATICSENSITIVITYINTEGRATOR_H

// The sensitivity integrator of static analyses. The right-hand side of a
// gradient is minus the derivative of the elements' resisting forces with the
// displacements held, plus the derivative of the nodal loads: the active load
// component carries its pattern's load factor (1.0 for a constant load). It
// is never an analysis's integrator: it assembles into the system of the
// analysis whose solution algorithm the sensitivity algorithm is given.

#include "analysis/StaticIntegrator.h"
#include "core/ID.h"
#include "core/Vector.h"
#include "reliability/SensitivityIntegrator.h"

class AnalysisModel;
class LinearSOE;

class StaticSensitivityIntegrator : public SensitivityIntegrator, public StaticIntegrator {
public:
    // Either may be null until setLinks gives them.
    StaticSensitivityIntegrator(AnalysisModel *theModel, LinearSOE *theSOE);
    ~StaticSensitivityIntegrator() override;

    int formSensitivityUnbalance(int gradNumber) override;
    int formCommonSensitivityUnbalance() override;
    int storeSensitivity(const Vector &dU, int gradNumber, int numGrads) override;
    int commitElementSensitivity(int gradNumber, int numGrads) override;

    // The element's part of the right-hand side: minus its resisting-force
    // derivative.
    int formEleResidual(FE_Element *theElement) override;

    // It does not step: both refuse with a message.
    int newStep() override;
    int update(const Vector &deltaU) override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;
    void Print(MessageStream &s, int flag = 0) override;

private:
    int gradNumber;
    // A load component's entry of the right-hand side, without allocating.
    Vector loadEntry;
    ID loadEquation;
};

#endif
