/*
 * Follows an equilibrium path by treating the load factor as an unknown, tied to the displacements
 * by a constraint of fixed arc length. domainChanged prepares the vectors and the reference load.
 * newStep then picks a first load increment of the given length along deltaUhat, and each update
 * solves a quadratic for the load correction that puts the whole step back on the constraint. Both
 * pass their increment to the model through advance, and update relies on the step totals
 * deltaUstep and deltaLambdaStep.
 */
#include "analysis/HSConstraint.h"

#include <cmath>

#include "analysis/AnalysisModel.h"
#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "equations/LinearSOE.h"
#include "persistence/ObjectChannel.h"

namespace {
const char *const newStepHead = "WARNING HSConstraint::newStep() ";
const char *const updateHead = "WARNING ArcLength::update() ";
} // namespace

// Only squares enter the constraint, so the signs of the arguments do not matter. u_ref2 is a
// divisor in newStep and update, so u_ref must not be zero.
HSConstraint::HSConstraint(double arcLength, double psi_u, double psi_f, double u_ref)
    : PathFollowingIntegrator(classTags::integrator::HSConstraint, "HSConstraint"),
      arcLength2(arcLength * arcLength), psi_u2(psi_u * psi_u), psi_f2(psi_f * psi_f),
      u_ref2(u_ref * u_ref), signLastDeltaLambdaStep(1) {}

HSConstraint::~HSConstraint() = default;

int HSConstraint::domainChanged() {
    // Cleared first and set again only at the end, so that any early return leaves the integrator
    // marked as unprepared.
    prepared = false;
    if (!linked("WARNING HSConstraint::domainChanged() "))
        return -1;
    sizeVectors("FATAL HSConstraint::domainChanged() - ran out of memory for",
                "FATAL HSconstraint::domainChanged() - ran out of memory for");
    if (formReferenceLoad() < 0)
        return -1;
    if (referenceLoadIsZero()) {
        *consoleStream << "WARNING HSConstraint::domainChanged() - zero reference load";
        return -1;
    }
    prepared = true;
    return 0;
}

int HSConstraint::newStep() {
    if (!linked(newStepHead) || !ready(newStepHead))
        return -1;

    // The domain's time serves as the load factor.
    currentLambda = getAnalysisModel()->getCurrentDomainTime();
    signLastDeltaLambdaStep = lastConvergedSign();
    // This has to precede the increment, whose size depends on deltaUhat.
    if (formTangentAndSolveReference(newStepHead) < 0)
        return -1;

    // This is the constraint solved for a step that starts from zero, with the sign choosing
    // between loading and unloading. With all scale factors 1, phat ^ phat = 1, deltaUhat ^
    // deltaUhat = 3 and arc length 1, the increment is sqrt(1 / 4) = 0.5.
    double dLambda = signLastDeltaLambdaStep *
                     std::sqrt(arcLength2 / (psi_f2 * (phat ^ phat) +
                                             std::fabs(deltaUhat ^ deltaUhat) * psi_u2 / u_ref2));
    if (!finite(dLambda, newStepHead, "the load-factor increment"))
        return -1;

    deltaU.addVector(0.0, deltaUhat, dLambda);
    // update reads these two as the totals of the current step, so they must restart from zero
    // before advance.
    deltaUstep.Zero();
    deltaLambdaStep = 0.0;
    if (advance(dLambda) < 0) {
        *consoleStream << "HSConstraint::newStep - model failed to update for new dU\n";
        return -1;
    }
    return 0;
}

int HSConstraint::update(const Vector &dU) {
    if (!linked(updateHead) || !ready(updateHead))
        return -1;

    takeCorrection(dU);
    if (solveReference(updateHead) < 0)
        return -1;

    // The constraint at the corrected step, S + dLambda deltaUhat with
    // S = deltaUstep + deltaUbar, is the quadratic
    //   a1 dLambda^2 + a2 dLambda + a3 = 0.
    double w = psi_u2 / u_ref2;
    double ff = phat ^ phat;
    double hatStep = deltaUhat ^ deltaUstep;
    double SS =
        (deltaUstep ^ deltaUstep) + 2.0 * (deltaUstep ^ deltaUbar) + (deltaUbar ^ deltaUbar);
    // For example, take psi_f2 = 0, w = 1, arcLength2 = 1 and a single dof with deltaUhat = 1,
    // deltaUstep = 1 and deltaUbar = 0.5. Then a1 = 1, a2 = 3, a3 = 1.25 and b24ac = 4, giving the
    // roots -0.5 and -2.5. The first is chosen, and the step becomes 1.5 - 0.5 = 1, the arc
    // length.
    double a1 = psi_f2 * ff + w * (deltaUhat ^ deltaUhat);
    double a2 = 2.0 * (w * ((deltaUhat ^ deltaUbar) + hatStep) + psi_f2 * ff * deltaLambdaStep);
    double a3 = w * SS - arcLength2 + psi_f2 * deltaLambdaStep * deltaLambdaStep * ff;
    double b24ac = a2 * a2 - 4.0 * a1 * a3;
    // No real root means that no load correction along deltaUhat can reach the constraint; the
    // update stops before the model is moved.
    if (b24ac < 0.0) {
        *consoleStream << "HSConstraint::update() - imaginary roots due to multiple instability"
                       << " directions - initial load increment was too large\n"
                       << "a1: " << a1 << " a2: " << a2 << " a3: " << a3 << " b24ac: " << b24ac
                       << "\n";
        return -1;
    }
    double dLambda;
    // Without a quadratic term the constraint is linear in dLambda, and if a2 is zero as well,
    // nothing determines dLambda.
    if (a1 == 0.0) {
        if (a2 == 0.0) {
            *consoleStream << "HSConstraint::update() - zero denominator\n";
            return -1;
        }
        dLambda = -a3 / a2;
    } else {
        double root = std::sqrt(b24ac);
        double dLambda1 = (root - a2) / (2.0 * a1);
        double dLambda2 = (-a2 - root) / (2.0 * a1);
        // The root that carries the step further along deltaUhat.
        double p = (deltaUstep ^ deltaUstep) + (deltaUbar ^ deltaUstep);
        // Each side is the corrected step dotted with deltaUstep, so the root that turns back
        // least from the step so far wins. Since p is common to both, the sign of hatStep decides;
        // when hatStep is zero, dLambda2 is taken.
        dLambda = p + dLambda1 * hatStep > p + dLambda2 * hatStep ? dLambda1 : dLambda2;
    }
    if (!finite(dLambda, updateHead, "the load-factor correction"))
        return -1;

    deltaU = deltaUbar;
    deltaU.addVector(1.0, deltaUhat, dLambda);
    if (advance(dLambda) < 0) {
        *consoleStream << "HSConstraint::update - model failed to update for new dU\n";
        return -1;
    }
    reportCorrection();
    return 0;
}

// The arc length travels squared, as it is stored, and the sign travels as a double that recvSelf
// converts back to an int.
int HSConstraint::sendSelf(int commitTag, ObjectChannel &theChannel) {
    Vector data(4);
    data(0) = arcLength2;
    data(1) = deltaLambdaStep;
    data(2) = currentLambda;
    data(3) = signLastDeltaLambdaStep;
    if (theChannel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "HSConstraint::sendSelf() - failed to send the data\n";
        return -1;
    }
    return 0;
}

int HSConstraint::recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &) {
    Vector data(4);
    if (theChannel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "HSConstraint::recvSelf() - failed to receive the data\n";
        return -1;
    }
    arcLength2 = data(0);
    deltaLambdaStep = data(1);
    // The received increment also becomes the committed one, so both agree after a transfer.
    committedDeltaLambdaStep = deltaLambdaStep;
    currentLambda = data(2);
    signLastDeltaLambdaStep = intFromReceived(data(3));
    return 0;
}

void HSConstraint::Print(MessageStream &s, int) {
    AnalysisModel *theModel = getAnalysisModel();
    if (theModel == nullptr) {
        s << "\t HSConstraint - no associated AnalysisModel\n";
        return;
    }
    // The load factor shown is read from the domain, not from the currentLambda member, and the
    // square root recovers the arc length.
    s << "\t HSConstraint - currentLambda: " << theModel->getCurrentDomainTime()
      << "  HSConstraint: " << std::sqrt(arcLength2) << "\n";
}
