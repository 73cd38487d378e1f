/*
 * Keeps the vectors and load-factor totals that path-following integrators share, and moves the
 * model along the path. The vectors are sized and the reference load formed first. In each
 * iteration the algorithm's solution goes into deltaUbar and the solve for phat into deltaUhat;
 * once deltaU holds their combination, advance adds it to the totals and the model, and
 * reportCorrection hands it to the system. The system's right-hand side and solution are reused
 * along the way, which is why results are copied out of it.
 */
#include "analysis/PathFollowingIntegrator.h"

#include <cmath>
#include <string>

#include "analysis/AnalysisModel.h"
#include "core/Fatal.h"
#include "core/MessageStream.h"
#include "equations/LinearSOE.h"

PathFollowingIntegrator::PathFollowingIntegrator(int classTag, const char *theName)
    : StaticIntegrator(classTag), name(theName), deltaLambdaStep(0.0), currentLambda(0.0),
      committedDeltaLambdaStep(0.0), prepared(false) {}

PathFollowingIntegrator::~PathFollowingIntegrator() = default;

int PathFollowingIntegrator::commit() {
    int result = StaticIntegrator::commit();
    // A failed commit keeps the earlier increment, so lastConvergedSign still gives the direction
    // of the last step that was committed.
    if (result >= 0)
        committedDeltaLambdaStep = deltaLambdaStep;
    return result;
}

bool PathFollowingIntegrator::linked(const char *first) const {
    if (getAnalysisModel() != nullptr && getLinearSOE() != nullptr)
        return true;
    *consoleStream << first << "No AnalysisModel or LinearSOE has been set\n";
    return false;
}

namespace {
void sizeOne(Vector &v, int size, const char *fatalText, const char *which) {
    // A vector that already has the right size is zeroed in place, which avoids a new allocation.
    // Otherwise the size is checked after the assignment, because a wrong size there is how
    // missing storage shows.
    if (v.Size() == size) {
        v.Zero();
        return;
    }
    v = Vector(size);
    if (v.Size() != size)
        fatal(std::string(fatalText) + which + std::to_string(size) + "\n");
    v.Zero();
}
} // namespace

// The system is used without a null check, so linked must have returned true before this is
// called.
void PathFollowingIntegrator::sizeVectors(const char *fatalText, const char *deltaUFatal) {
    int size = getLinearSOE()->getNumEqn();
    sizeOne(deltaUhat, size, fatalText, " deltaUhat Vector of size ");
    sizeOne(deltaUbar, size, fatalText, " deltaUbar Vector of size ");
    sizeOne(deltaU, size, deltaUFatal, " deltaU Vector of size ");
    sizeOne(deltaUstep, size, fatalText, " deltaUstep Vector of size ");
    sizeOne(phat, size, fatalText, " phat Vector of size ");
}

int PathFollowingIntegrator::formReferenceLoad() {
    AnalysisModel *theModel = getAnalysisModel();
    double time = theModel->getCurrentDomainTime();
    // The load is applied one unit above the present factor: at time 2.5 it is applied for 3.5,
    // and the unbalance formed there becomes phat.
    theModel->applyLoadDomain(time + 1.0);
    int result = formUnbalance();
    // The entries are copied because later solves put other right-hand sides into the same system.
    const Vector &b = getLinearSOE()->getB();
    for (int i = 0; i < phat.Size(); i++)
        phat(i) = b(i);
    currentLambda = time;
    // The time is put back before the result is examined, so a failure does not leave the model's
    // time one unit ahead.
    theModel->setCurrentDomainTime(time);
    if (result < 0) {
        *consoleStream << "WARNING " << name << "::domainChanged() - the reference load could "
                       << "not be formed\n";
        return -1;
    }
    return 0;
}

bool PathFollowingIntegrator::referenceLoadIsZero() const {
    for (int i = 0; i < phat.Size(); i++)
        if (phat(i) != 0.0)
            return false;
    return true;
}

bool PathFollowingIntegrator::ready(const char *first) const {
    // The size comparison also catches a system whose number of equations has changed since the
    // vectors were made.
    if (prepared && phat.Size() == getLinearSOE()->getNumEqn())
        return true;
    *consoleStream << first << "domainChanged() failed or has not been called\n";
    return false;
}

int PathFollowingIntegrator::formTangentAndSolveReference(const char *first) {
    if (formTangent(0) < 0) {
        *consoleStream << first << "the Integrator failed in formTangent()\n";
        return -1;
    }
    return solveReference(first);
}

// Needs a tangent already formed in the system. It overwrites the system's right-hand side and
// solution, so an algorithm solution that still lives there must go through takeCorrection first.
int PathFollowingIntegrator::solveReference(const char *first) {
    LinearSOE *theSOE = getLinearSOE();
    theSOE->setB(phat, 1.0);
    if (theSOE->solve() < 0) {
        *consoleStream << first << "the LinearSOE failed to solve for the reference load\n";
        return -1;
    }
    const Vector &x = theSOE->getX();
    for (int i = 0; i < deltaUhat.Size(); i++)
        deltaUhat(i) = x(i);
    return 0;
}

void PathFollowingIntegrator::takeCorrection(const Vector &dU) {
    // If the sizes differ only the common entries are copied: with 6 in deltaUbar and 4 in dU, the
    // last two stay zero.
    int n = deltaUbar.Size() < dU.Size() ? deltaUbar.Size() : dU.Size();
    deltaUbar.Zero();
    for (int i = 0; i < n; i++)
        deltaUbar(i) = dU(i);
}

int PathFollowingIntegrator::advance(double dLambda) {
    // deltaU must already be the combination that belongs to dLambda. Displacements and loads are
    // both moved before updateDomain, so the domain is updated at the new point on the path.
    deltaUstep += deltaU;
    deltaLambdaStep += dLambda;
    currentLambda += dLambda;
    AnalysisModel *theModel = getAnalysisModel();
    theModel->incrDisp(deltaU);
    theModel->applyLoadDomain(currentLambda);
    return theModel->updateDomain();
}

void PathFollowingIntegrator::reportCorrection() {
    getLinearSOE()->setX(deltaU);
}

// Infinities are refused as well as NaN, so a division by zero in a constraint can be stopped
// before it reaches the model.
bool PathFollowingIntegrator::finite(double value, const char *first, const char *what) {
    if (std::isfinite(value))
        return true;
    *consoleStream << first << what << " is not a number\n";
    return false;
}
