#ifndef TARVELIN_ANALYSIS_ANALYSISBASE_H
#define TARVELIN_ANALYSIS_ANALYSISBASE_H

// Root of the analyses: each wires one Domain to a constraint handler, a DOF
// numberer, an AnalysisModel, a solution algorithm, a system of equations and
// an integrator, and drives them. Every analysis keeps the Domain's change
// stamp it last saw and rebuilds its view of the model when the stamp moves.

class AnalysisModel;
class ConstraintHandler;
class DOF_Numberer;
class Domain;
class EigenSOE;
class Integrator;
class LinearSOE;
class SolutionAlgorithm;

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

    // True, and the new stamp stored, when the Domain's change stamp moved
    // since the analysis last looked; the first look after construction
    // always rebuilds.
    bool domainStampMoved();

    // The rebuild of every analysis, in this order: the model and the handler
    // are emptied, the handler creates the groups and elements anew (no nodes
    // to number last), the numberer numbers them, the system is sized from the
    // model's DOF graph, the integrator and the algorithm are told. It stops at
    // the first failure and returns its code: -1 handle, -2 numberDOF, -3
    // setSize, -4 the integrator, -5 the algorithm; 0 when all succeed.
    // A failed rebuild leaves the view of the model half made, so the stamp
    // is forgotten and the next step rebuilds again rather than running on it.
    int rebuildModel(AnalysisModel &theModel, ConstraintHandler &theHandler,
                     DOF_Numberer &theNumberer, LinearSOE &theSOE, Integrator &theIntegrator,
                     SolutionAlgorithm &theAlgorithm);
    int rebuildModel(AnalysisModel &theModel, ConstraintHandler &theHandler,
                     DOF_Numberer &theNumberer, EigenSOE &theSOE, Integrator &theIntegrator,
                     SolutionAlgorithm &theAlgorithm);
    // The failed operation of a rebuild code, for the analyses' messages:
    // "ConstraintHandler::handle() failed" and so on; "" for 0.
    static const char *rebuildFailure(int code);

    // A step that reached an infinite or undefined time (a time step of
    // 1e308 overflows on the second step), or whose loads could not all be
    // put on their nodes, would run on and commit a state no one asked for.
    // beginStep forgets what the loads did before the step; unsoundStep,
    // after the integrator's newStep and after the algorithm, names what is
    // wrong (for the analysis's message) or returns null.
    void beginStep();
    const char *unsoundStep() const;

    // After a failed step: when the system's last solve found the matrix
    // singular at an equation, one line that names the equation (counted
    // from 1), the node and dof it stands for, and the likely cause. A solver knows only its
    // equations; the DOF groups of the model know what they are.
    static void reportSingularEquation(AnalysisModel &theModel, const LinearSOE &theSOE);

private:
    int afterRebuild(int result);

    Domain *theDomain;
    int domainStamp;
    int domainClears; // the Domain's clear count at the last look
};

#endif
