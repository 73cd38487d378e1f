#ifndef TARVELIN_ANALYSIS_INCREMENTALINTEGRATOR_H
#define TARVELIN_ANALYSIS_INCREMENTALINTEGRATOR_H

// An integrator that assembles the tangent and the residual of the
// AnalysisModel into a LinearSOE, turns each solved correction into new trial
// responses (update), and commits. The solution algorithms call formTangent,
// formUnbalance and update; the analyses call newStep, commit and the reverts.

#include "analysis/Integrator.h"

class AnalysisModel;
class LinearSOE;

class IncrementalIntegrator : public Integrator {
public:
    explicit IncrementalIntegrator(int classTag);
    ~IncrementalIntegrator() override;

    virtual void setLinks(AnalysisModel &theModel, LinearSOE &theSOE);

    // statusFlag 0 the current tangent, 1 the initial one.
    virtual int formTangent(int statusFlag = 0);
    virtual int formUnbalance();
    virtual int newStep(double deltaT);
    virtual int update(const Vector &deltaU) = 0;
    virtual int commit();
    virtual int revertToLastCommit();
    virtual int initialize();
    virtual int revertToStart();

    int getLastResponse(Vector &result, const ID &id) override;

protected:
    virtual int formNodalUnbalance();
    virtual int formElementResidual();

    LinearSOE *getLinearSOE() const;
    AnalysisModel *getAnalysisModel() const;

    int statusFlag;

private:
    LinearSOE *theSOE;
    AnalysisModel *theAnalysisModel;
};

#endif
