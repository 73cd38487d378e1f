/*
 * Follows a load path by choosing, in each iteration, the load-factor change that makes the
 * displacement correction as short as possible. domainChanged() sizes the vectors and forms the
 * reference load, and has to succeed before newStep() and update() are used. newStep() picks the
 * size and the direction of the load increment and applies the matching displacements; update()
 * combines the solved correction with the response to the reference load, deltaUhat. commit()
 * keeps the direction data, from which the next step starts.
 */
#include "analysis/MinUnbalDispNorm.h"

#include "analysis/AnalysisModel.h"
#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "equations/LinearSOE.h"
#include "persistence/ObjectChannel.h"

namespace {
const char *const newStepHead = "WARNING MinUnbalDispNorm::newStep() ";
const char *const updateHead = "WARNING MinUnbalDispNorm::update() ";
} // namespace

// Both signs and the direction start at +1, so the first step under the determinant method goes
// forward unless the determinant is negative.
MinUnbalDispNorm::MinUnbalDispNorm(double lambda1, int numIncr, double minLambda, double maxLambda,
                                   int method)
    : PathFollowingIntegrator(classTags::integrator::MinUnbalDispNorm, "MinUnbalDispNorm"),
      dLambda1LastStep(lambda1), specNumIncr(numIncr), numIncrLastStep(numIncr),
      signLastDeltaLambdaStep(1), dLambda1min(minLambda), dLambda1max(maxLambda),
      signLastDeterminant(1.0), signFirstStepMethod(method), direction(1), committedDirection(1),
      committedSignLastDeterminant(1.0) {
    if (numIncr == 0) {
        *consoleStream << "WARNING LoadControl::LoadControl() - numIncr set to 0, 1 assumed\n";
        specNumIncr = 1.0;
        numIncrLastStep = 1.0;
    }
}

MinUnbalDispNorm::~MinUnbalDispNorm() = default;

int MinUnbalDispNorm::domainChanged() {
    // Cleared first and set again only at the end, so every early return leaves the integrator
    // marked as unprepared.
    prepared = false;
    if (!linked(updateHead))
        return -1;
    sizeVectors("FATAL MinUnbalDispNorm::domainChanged() - ran out of memory for",
                "FATAL MinUnbalDispNorm::domainChanged() - ran out of memory for");
    if (formReferenceLoad() < 0)
        return -1;
    // Without a reference load there is no load pattern to scale, and a load factor would have no
    // effect.
    if (referenceLoadIsZero()) {
        *consoleStream << "WARNING ArcLength::domainChanged() - zero reference load";
        return -1;
    }
    prepared = true;
    return 0;
}

int MinUnbalDispNorm::newStep() {
    if (!linked(newStepHead) || !ready(newStepHead))
        return -1;

    currentLambda = getAnalysisModel()->getCurrentDomainTime();
    if (formTangentAndSolveReference(newStepHead) < 0)
        return -1;

    // An increment of 0.1 with 4 desired iterations and 8 taken becomes 0.05, subject to the
    // limits.
    double dLambda =
        adaptedIncrement(dLambda1LastStep, specNumIncr, numIncrLastStep, dLambda1min, dLambda1max);
    if (!finite(dLambda, newStepHead, "the load-factor increment"))
        return -1;
    // Stored before the direction is applied, so that the next step adapts the increment itself
    // and does not inherit a turn made in this one.
    dLambda1LastStep = dLambda;

    if (signFirstStepMethod == SignOfDeterminant) {
        int sign = getLinearSOE()->determinantSign();
        if (sign == 0) {
            *consoleStream << newStepHead << "the LinearSOE cannot give the sign of the "
                           << "determinant: use a FullGeneral, BandGeneral, BandSPD, ProfileSPD "
                           << "or SparseSPD system\n";
            return -1;
        }
        // The direction turns where the determinant changes sign (a limit
        // point was passed) and is kept in every other step, so that the
        // path goes on along the branch it has reached.
        signLastDeterminant = committedSignLastDeterminant;
        // Starting from the committed pair means that an attempt which was never committed has no
        // influence on the direction of the next one. With a committed sign of 1 and direction of
        // 1, a determinant sign of -1 turns the direction to -1; if the sign is still -1 after a
        // commit, the direction stays -1.
        direction = committedDirection;
        if (sign != signLastDeterminant)
            direction = -direction;
        signLastDeterminant = sign;
        dLambda *= direction;
    } else {
        signLastDeltaLambdaStep = lastConvergedSign();
        dLambda *= signLastDeltaLambdaStep;
    }

    // The factor 0.0 discards the old content: the first displacement increment is just dLambda
    // times the reference response.
    deltaU.addVector(0.0, deltaUhat, dLambda);
    // The totals of the step and its iteration count restart before advance() applies the first
    // increment. The count must not be cleared any earlier, since the adaptation above reads it.
    deltaUstep.Zero();
    deltaLambdaStep = 0.0;
    numIncrLastStep = 0.0;
    if (advance(dLambda) < 0) {
        *consoleStream << "MinUnbalDispNorm::newStep - model failed to update for new dU\n";
        return -1;
    }
    return 0;
}

int MinUnbalDispNorm::update(const Vector &dU) {
    if (!linked(updateHead) || !ready(updateHead))
        return -1;

    // dU may be a reference to the system's own solution, as Linear passes it, so it is taken
    // before solveReference() turns to the system again.
    takeCorrection(dU);
    if (solveReference(updateHead) < 0)
        return -1;

    // The squared length of deltaUbar + d * deltaUhat is smallest where a + d * b = 0, hence d =
    // -a / b. For deltaUhat = (1, 0) and deltaUbar = (2, 3), a = 2 and b = 1 give d = -2, and the
    // correction becomes (0, 3).
    double a = deltaUhat ^ deltaUbar;
    double b = deltaUhat ^ deltaUhat;
    // b is the squared length of deltaUhat; at 0 the reference load moves nothing and no load
    // factor can shorten the correction.
    if (b == 0.0) {
        *consoleStream << "MinUnbalDispNorm::update() - zero denominator\n";
        return -1;
    }
    // The correction is then orthogonal to deltaUhat, the smallest possible.
    double dLambda = -a / b;
    if (!finite(dLambda, updateHead, "the load-factor correction"))
        return -1;

    deltaU = deltaUbar;
    deltaU.addVector(1.0, deltaUhat, dLambda);
    if (advance(dLambda) < 0) {
        *consoleStream << "MinUnbalDispNorm::update - model failed to update for new dU\n";
        return -1;
    }
    reportCorrection();
    // Counted only after the model accepted the correction; the next newStep() scales its
    // increment by this number.
    numIncrLastStep += 1.0;
    return 0;
}

int MinUnbalDispNorm::commit() {
    int result = PathFollowingIntegrator::commit();
    // Direction and determinant sign are kept as a pair, and only when the base class commit
    // succeeded, so a failed commit leaves the previous pair in force.
    if (result >= 0) {
        committedDirection = direction;
        committedSignLastDeterminant = signLastDeterminant;
    }
    return result;
}

int MinUnbalDispNorm::sendSelf(int commitTag, ObjectChannel &theChannel) {
    Vector data(8);
    data(0) = dLambda1LastStep;
    data(1) = specNumIncr;
    data(2) = numIncrLastStep;
    data(3) = deltaLambdaStep;
    data(4) = currentLambda;
    // The sign travels as 1.0 for +1 and 0.0 otherwise; recvSelf() turns anything other than 1.0
    // back into -1.
    data(5) = signLastDeltaLambdaStep == 1 ? 1.0 : 0.0;
    data(6) = dLambda1min;
    data(7) = dLambda1max;
    if (theChannel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "MinUnbalDispNorm::sendSelf() - failed to send the data\n";
        return -1;
    }
    return 0;
}

int MinUnbalDispNorm::recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &) {
    Vector data(8);
    if (theChannel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "MinUnbalDispNorm::sendSelf() - failed to send the data\n";
        return -1;
    }
    dLambda1LastStep = data(0);
    specNumIncr = data(1);
    numIncrLastStep = data(2);
    deltaLambdaStep = data(3);
    // The received step increment also serves as the last committed one.
    committedDeltaLambdaStep = deltaLambdaStep;
    currentLambda = data(4);
    signLastDeltaLambdaStep = data(5) == 1.0 ? 1 : -1;
    dLambda1min = data(6);
    dLambda1max = data(7);
    return 0;
}

void MinUnbalDispNorm::Print(MessageStream &s, int) {
    AnalysisModel *theModel = getAnalysisModel();
    if (theModel == nullptr) {
        s << "\t MinUnbalDispNorm - no associated AnalysisModel\n";
        return;
    }
    s << "\t MinUnbalDispNorm - currentLambda: " << theModel->getCurrentDomainTime();
}
