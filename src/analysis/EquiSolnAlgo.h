#ifndef TARVELIN_ANALYSIS_EQUISOLNALGO_H
#define TARVELIN_ANALYSIS_EQUISOLNALGO_H

// Base of the algorithms that bring the model to equilibrium at the current
// load level or time: they ask the integrator to form the tangent and the
// unbalance into the system, have it solved, hand the solution back to the
// integrator, and repeat until the convergence test says stop.
//
// Result codes of solveCurrentStep: the number of iterations on convergence;
// -1 forming the tangent failed, -2 forming the unbalance failed, -3 the solve
// or the convergence test failed, -4 the integrator's update failed, -5 the
// links or the test are missing.

#include "analysis/SolutionAlgorithm.h"

class AnalysisModel;
class ConvergenceTest;
class ID;
class IncrementalIntegrator;
class LinearSOE;
class MessageStream;

class EquiSolnAlgo : public SolutionAlgorithm {
public:
    explicit EquiSolnAlgo(int classTag);
    ~EquiSolnAlgo() override;

    virtual int solveCurrentStep() = 0;
    // The test stays the caller's.
    virtual void setTest(ConvergenceTest &theTest) = 0;
    virtual ConvergenceTest *getTest();
    virtual void Print(MessageStream &s, int flag = 0) = 0;

    void setLinks(AnalysisModel &theModel, IncrementalIntegrator &theIntegrator, LinearSOE &theSOE);
    AnalysisModel *getModel() const;
    IncrementalIntegrator *getIntegrator() const;
    LinearSOE *getSystem() const;

protected:
    // The message of an algorithm that keeps a convergence test: the ID data
    // of [test class tag, test database tag, then the caller's own entries]
    // under the algorithm's database tag, followed by the test's own message.
    // The receiving side takes a new test from the broker.
    int sendWithTest(ConvergenceTest *theTest, ID &data, int commitTag, ObjectChannel &theChannel,
                     const char *className);
    int recvWithTest(ConvergenceTest *&theTest, ID &data, int commitTag, ObjectChannel &theChannel,
                     FEM_ObjectBroker &theBroker, const char *className);

private:
    AnalysisModel *theModel;
    IncrementalIntegrator *theIntegrator;
    LinearSOE *theSystem;
};

#endif
