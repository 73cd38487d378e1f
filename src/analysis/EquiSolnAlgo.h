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
    // The steps of the iterating algorithms, each writing its failure in the
    // algorithm's words and returning the solveCurrentStep code: head goes
    // before integrator and solver failures, testHead before test failures.

    // False, after "WARNING <className>::solveCurrentStep() - setLinks() has
    // not been called - or no ConvergenceTest has been set\n", when a link or
    // the test is missing.
    bool linksAndTestSet(const ConvergenceTest *theTest, const char *className) const;
    // The integrator's formUnbalance: 0 or -2.
    int unbalanceStep(const char *head);
    // The integrator's formTangent with the tangent kind: 0 or -1.
    int tangentStep(int tangentKind, const char *head);
    // The test is given this algorithm and started: 0 or -3.
    int startTest(ConvergenceTest &theTest, const char *testHead);
    // One correction: the system solved (-3), the integrator updated with its
    // solution (-4), the unbalance formed anew (-2); 0 when all succeed.
    int correctionStep(const char *head);
    // What a test result other than -1 (iterate on) makes of the step: -3
    // when the test failed (-2), otherwise the result, the iteration count.
    static int testOutcome(int testResult, const char *testHead);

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
