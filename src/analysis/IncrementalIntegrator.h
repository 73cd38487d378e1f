#ifndef TARVELIN_ANALYSIS_INCREMENTALINTEGRATOR_H
#define TARVELIN_ANALYSIS_INCREMENTALINTEGRATOR_H

// An integrator that assembles the tangent and the residual of the
// AnalysisModel into a LinearSOE, turns each solved correction into new trial
// responses (update), and commits. The solution algorithms call formTangent,
// formUnbalance and update; the analyses call newStep, commit and the reverts.

#include "analysis/Integrator.h"

class AnalysisModel;
class Domain;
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

    // The weights formEleTangent and formNodTangent give the model's
    // matrices: the stiffness (the initial one when initial is set), the
    // damping and the mass.
    struct TangentWeights {
        double stiffness = 1.0;
        double damping = 0.0;
        double mass = 0.0;
        bool initial = false;
        // Bit for bit: a weight of -0 does not make the matrix of +0.
        bool operator==(const TangentWeights &other) const;
    };

    // The weights of the present request (statusFlag); false when the
    // integrator cannot say, and then every formTangent assembles.
    virtual bool getTangentWeights(TangentWeights &weights) const;

    // formTangent's first and last steps. tangentStillAssembled is true
    // when the system still holds the factors of the tangent the last
    // complete formTangent assembled and nothing that tangent depends on has
    // changed since: the same system with no assembly of anyone else in
    // between, the same request and weights, a domain parameter stamp that
    // has not moved, and elements and groups that all promised constant
    // matrices. formTangent then returns at once; a linear model is
    // factorised once and later steps only substitute. Otherwise formTangent
    // assembles and reports with tangentAssembled whether every element and
    // group it assembled promised constant matrices.
    bool tangentStillAssembled();
    void tangentAssembled(bool complete, bool constant);

    LinearSOE *getLinearSOE() const;
    AnalysisModel *getAnalysisModel() const;

    int statusFlag;

private:
    // What a tangent was assembled from.
    struct TangentSource {
        const LinearSOE *system = nullptr;
        long long assemblies = 0; // the system's assembly count after it
        const Domain *domain = nullptr;
        long long parameterStamp = 0;
        int statusFlag = 0;
        TangentWeights weights;
    };
    bool currentSource(TangentSource &source) const;

    LinearSOE *theSOE;
    AnalysisModel *theAnalysisModel;
    TangentSource assembledSource; // of the system's matrix, when assembledKnown
    TangentSource pendingSource;   // of the assembly in progress, when pendingKnown
    bool assembledKnown = false;
    bool pendingKnown = false;
};

#endif
