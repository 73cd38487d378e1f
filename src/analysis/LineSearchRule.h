#ifndef TARVELIN_ANALYSIS_LINESEARCHRULE_H
#define TARVELIN_ANALYSIS_LINESEARCHRULE_H

// A rule that scales a Newton step by a factor eta so that the unbalance
// becomes nearly orthogonal to the step: s(eta) = -dx . R(u + eta dx) is
// driven towards zero. The rule applies each trial factor through the
// integrator (update with the extra part of the step, then formUnbalance)
// and finally stores the step it took as the system's solution, so that a
// convergence test on the displacement increment sees that step.
//
// The rules share their parameters and the way a trial factor is applied;
// each keeps its own way of choosing the next factor.

#include "core/TransmittableObject.h"
#include "core/Vector.h"

class IncrementalIntegrator;
class LinearSOE;
class MessageStream;

class LineSearchRule : public TransmittableObject {
public:
    ~LineSearchRule() override;

    // Prepares the work vectors for the system's size; 0.
    virtual int newStep(LinearSOE &theSOE);
    // s0 and s1: -dx . R before and after the full step dx, which the
    // integrator has already applied. 0, -1 when the integrator's update
    // failed, -2 when its formUnbalance failed.
    virtual int search(double s0, double s1, LinearSOE &theSOE,
                       IncrementalIntegrator &theIntegrator) = 0;
    virtual void Print(MessageStream &s, int flag = 0) = 0;

    // Nothing is kept that a restart would need.
    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    double getTolerance() const { return tolerance; }
    int getMaxIter() const { return maxIter; }
    double getMinEta() const { return minEta; }
    double getMaxEta() const { return maxEta; }
    int getPrintFlag() const { return printFlag; }

protected:
    LineSearchRule(int classTag, const char *head, double tolerance, int maxIter, double minEta,
                   double maxEta, int printFlag);

    // Takes the step as the system holds it at the start of a search.
    void keepStep(const LinearSOE &theSOE);
    // Moves the model from the factor applied so far to eta and measures
    // s(eta) into sj: 0, or -1 / -2 with the rule's message.
    int tryFactor(double eta, double &sj, LinearSOE &theSOE, IncrementalIntegrator &theIntegrator);
    // The step actually taken, eta dx, becomes the system's solution.
    void storeStep(LinearSOE &theSOE);
    // |s / s0|, 0 for s0 = 0.
    static double ratio(double s, double s0);
    bool tracing() const { return printFlag == 0; }
    void traceTrial(const char *words, int count, double eta, double r) const;

    Vector trialStep;
    Vector step;       // dx, as the system held it when the search began
    double appliedEta; // the factor the model is at
    double tolerance;  // stop when |s / s0| is at or below it
    int maxIter;       // trial factors per search
    double minEta;     // smallest factor
    double maxEta;     // largest factor
    int printFlag;     // 0 traces every trial
    const char *head;  // before the reason of a failure
};

#endif
