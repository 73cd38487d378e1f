/*
 * Moves a model along a fixed step dx while a derived rule looks for a better factor. A search
 * first saves dx with keepStep(), then calls tryFactor() for each candidate and ends with
 * storeStep(). appliedEta links these calls: it records where the model stands, so that each trial
 * applies only the difference.
 */
#include "analysis/LineSearchRule.h"

#include "analysis/IncrementalIntegrator.h"
#include "core/MessageStream.h"
#include "equations/LinearSOE.h"

#include <cmath>

// Only the pointer to the message head is kept, so the text must outlive the rule.
LineSearchRule::LineSearchRule(int classTag, const char *theHead, double tol, int iterations,
                               double smallest, double largest, int flag)
    : TransmittableObject(classTag), appliedEta(1.0), tolerance(tol), maxIter(iterations),
      minEta(smallest), maxEta(largest), printFlag(flag), head(theHead) {}

LineSearchRule::~LineSearchRule() = default;

int LineSearchRule::sendSelf(int, ObjectChannel &) {
    return 0;
}

int LineSearchRule::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

int LineSearchRule::newStep(LinearSOE &theSOE) {
    int n = theSOE.getNumEqn();
    if (trialStep.Size() != n)
        trialStep = Vector(n);
    if (step.Size() != n)
        step = Vector(n);
    return 0;
}

void LineSearchRule::keepStep(const LinearSOE &theSOE) {
    int n = theSOE.getNumEqn();
    if (step.Size() != n)
        step = Vector(n);
    if (trialStep.Size() != n)
        trialStep = Vector(n);
    // A copy: the integrator's update writes each trial increment into the
    // system's solution, so the solution cannot serve as dx meanwhile.
    const Vector &x = theSOE.getX();
    for (int i = 0; i < n; i++)
        step(i) = x(i);
    // The integrator has already applied the full step when a search begins, so the model stands
    // at factor 1.
    appliedEta = 1.0;
}

int LineSearchRule::tryFactor(double eta, double &sj, LinearSOE &theSOE,
                              IncrementalIntegrator &theIntegrator) {
    // Only the change goes to the integrator: from 1.0 a trial of 0.5 applies -0.5 dx, and a
    // following trial of 0.8 applies +0.3 dx.
    trialStep.addVector(0.0, step, eta - appliedEta);
    if (theIntegrator.update(trialStep) < 0) {
        *consoleStream << head << "the Integrator failed in update()\n";
        return -1;
    }
    // Recorded before the unbalance is formed, because the model has moved even if that next call
    // fails.
    appliedEta = eta;
    if (theIntegrator.formUnbalance() < 0) {
        *consoleStream << head << "the Integrator failed in formUnbalance()\n";
        return -2;
    }
    // The sign of the values the algorithm hands in.
    sj = -(step ^ theSOE.getB());
    return 0;
}

void LineSearchRule::storeStep(LinearSOE &theSOE) {
    trialStep.addVector(0.0, step, appliedEta);
    theSOE.setX(trialStep);
}

// A zero s0 would divide by zero; the 0 returned instead meets any tolerance that is not negative.
double LineSearchRule::ratio(double s, double s0) {
    return s0 != 0.0 ? std::fabs(s / s0) : 0.0;
}

void LineSearchRule::traceTrial(const char *words, int count, double eta, double r) const {
    if (tracing())
        *consoleStream << words << count << " , eta(j) : " << eta << " , Ratio |sj/s0| = " << r
                       << "\n";
}
