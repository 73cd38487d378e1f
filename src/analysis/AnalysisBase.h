#ifndef TARVELIN_ANALYSIS_ANALYSISBASE_H
#define TARVELIN_ANALYSIS_ANALYSISBASE_H

// Root of the analyses: each wires one Domain to a constraint handler, a DOF
// numberer, an AnalysisModel, a solution algorithm, a system of equations and
// an integrator, and drives them.

class Domain;

class AnalysisBase {
public:
    explicit AnalysisBase(Domain &theDomain);
    virtual ~AnalysisBase();

    AnalysisBase(const AnalysisBase &) = delete;
    AnalysisBase &operator=(const AnalysisBase &) = delete;

    // Rebuilds the analysis's view of the model: 0, or a negative code.
    virtual int domainChanged() = 0;

protected:
    Domain *getDomainPtr() const;

private:
    Domain *theDomain;
};

#endif
