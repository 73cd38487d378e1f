#ifndef TARVELIN_ANALYSIS_EIGENINTEGRATOR_H
#define TARVELIN_ANALYSIS_EIGENINTEGRATOR_H

// Forms the two matrices of the eigenproblem in the eigen system: K from the
// elements' stiffness (formK), then M from the elements' and nodes' mass
// (formM). The element and node call-backs answer by the matrix being formed.

#include "analysis/Integrator.h"

class AnalysisModel;
class EigenSOE;

class EigenIntegrator : public Integrator {
public:
    EigenIntegrator();
    ~EigenIntegrator() override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;
    int domainChanged() override;

    int formEleTangent(FE_Element *theElement) override;
    int formNodTangent(DOF_Group *theGroup) override;
    int formEleResidual(FE_Element *theElement) override;
    int formNodUnbalance(DOF_Group *theGroup) override;
    int getLastResponse(Vector &result, const ID &id) override;
    void Print(MessageStream &s, int flag = 0) override;

    virtual void setLinks(AnalysisModel &theModel, EigenSOE &theSOE);
    // 0, -1 without links, -2 (formM also -3) when an addition failed.
    virtual int formK();
    virtual int formM();
    virtual int formEleTangK(FE_Element *theElement);
    virtual int formEleTangM(FE_Element *theElement);
    virtual int formNodTangM(DOF_Group *theGroup);
    virtual int update(const Vector &deltaU);
    virtual int newStep();

    virtual EigenSOE *getEigenSOE() const;
    virtual AnalysisModel *getAnalysisModel() const;

private:
    EigenSOE *theSOE;
    AnalysisModel *theAnalysisModel;
    int flagK; // 0 while forming K, 1 while forming M
};

#endif
