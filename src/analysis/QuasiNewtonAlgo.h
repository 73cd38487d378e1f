#ifndef TARVELIN_ANALYSIS_QUASINEWTONALGO_H
#define TARVELIN_ANALYSIS_QUASINEWTONALGO_H

// What BFGS and Broyden share: after a Newton step on a freshly formed
// tangent they take up to maxUpdates further steps with the same factorised
// tangent, each solution corrected by an update built from the steps and
// residual changes of the current cycle. A private copy of the convergence
// test (for maxUpdates iterations) ends the cycle; the algorithm's own test
// then decides whether the step has converged or a new tangent cycle starts.
// The subclass gives the correction.

#include <vector>

#include "analysis/EquiSolnAlgo.h"
#include "core/Vector.h"

class QuasiNewtonAlgo : public EquiSolnAlgo {
public:
    ~QuasiNewtonAlgo() override;

    QuasiNewtonAlgo(const QuasiNewtonAlgo &) = delete;
    QuasiNewtonAlgo &operator=(const QuasiNewtonAlgo &) = delete;

    int solveCurrentStep() override;
    // The cycle's copy of the test is made anew from it.
    void setTest(ConvergenceTest &theTest) override;
    ConvergenceTest *getTest() override;
    void Print(MessageStream &s, int flag = 0) override;

    // Not supported: -1.
    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    int getMaxUpdates() const { return maxUpdates; }

protected:
    // head goes before integrator and solver failures, testHead before test
    // failures.
    QuasiNewtonAlgo(int classTag, const char *name, const char *head, const char *testHead,
                    ConvergenceTest &theTest, int tangentKind, int maxUpdates);

    // Corrects correctedStep with cycle index j; y = newResidual -
    // oldResidual is the residual change that steps[j] brought. False when
    // the system could not be solved for the update.
    virtual bool correct(int j) = 0;

    // The histories reach cycle index j; they grow with the deepest cycle
    // so far (not with a count that no cycle reaches).
    void reachDepth(int j);
    virtual void depthReached(int size);

    // Copies the first n entries of the system's solution (or right-hand
    // side, negated) into v, sized n once.
    void takeSolution(Vector &v) const;
    void takeNegatedRhs(Vector &v) const;
    // A solve of the system for y: false, after the message, when it fails.
    bool solveFor(const Vector &y);

    const char *name;
    const char *head;
    std::vector<Vector> steps;   // of the cycle, from index 1
    std::vector<Vector> updates; // of the cycle, from index 1
    Vector oldResidual;          // negated unbalance before the last step
    Vector newResidual;          // negated unbalance after it
    Vector correctedStep;
    Vector residualChange; // newResidual - oldResidual
    int maxUpdates;

private:
    ConvergenceTest *theTest;
    ConvergenceTest *cycleTest; // owned
    int tangentKind;
    const char *testHead;
    Vector applied;
};

#endif
