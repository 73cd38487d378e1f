/*
 * Advances load factor and displacements together so that each step has a set arc length. newStep
 * solves for the displacements of the reference load and scales them to the arc; each update then
 * adds a correction and finds the load-factor change that stays on the arc from a quadratic
 * equation. domainChanged comes first, as it sizes the vectors and forms the reference load. The
 * class tag selects the message texts and whether a zero reference load is refused there.
 */
#include "analysis/ArcLength.h"

#include <cmath>

#include "analysis/AnalysisModel.h"
#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "equations/LinearSOE.h"
#include "persistence/ObjectChannel.h"

ArcLength::ArcLength(double arcLength, double alpha)
    : ArcLength(classTags::integrator::ArcLength, "ArcLength", arcLength, alpha) {}

// Only the squares are kept, as the arc equation needs nothing else; the sign of either argument
// is lost, so an arcLength of -0.5 acts and prints as 0.5.
ArcLength::ArcLength(int classTag, const char *theName, double arcLength, double alpha)
    : PathFollowingIntegrator(classTag, theName), arcLength2(arcLength * arcLength),
      alpha2(alpha * alpha), signLastDeltaLambdaStep(1) {}

ArcLength::~ArcLength() = default;

const ArcLength::Words &ArcLength::words() const {
    static const Words arcLength = {"WARNING ArcLength::update() ",
                                    "WARNING ArcLength::newStep() ",
                                    "FATAL ArcLength::domainChanged() - ran out of memory for",
                                    "ArcLength::sendSelf() - failed to send the data\n",
                                    "\t ArcLength - currentLambda: ",
                                    "  arcLength: ",
                                    "\t ArcLength - no associated AnalysisModel\n"};
    static const Words arcLength1 = {"WARNING ArcLength1::update() ",
                                     "WARNING ArcLength1::newStep() ",
                                     "FATAL ArcLength1::domainChanged() - ran out of memory for",
                                     "ArcLength1::sendSelf() - failed to send the data\n",
                                     "\t ArcLength1 - currentLambda: ",
                                     "  ArcLength1: ",
                                     "\t ArcLength1 - no associated AnalysisModel\n"};
    return getClassTag() == classTags::integrator::ArcLength1 ? arcLength1 : arcLength;
}

int ArcLength::domainChanged() {
    // Cleared first, so that any early return below leaves the integrator marked as not prepared.
    prepared = false;
    const Words &w = words();
    if (!linked(w.update))
        return -1;
    sizeVectors(w.fatal, w.fatal);
    if (formReferenceLoad() < 0)
        return -1;
    // The linearised form has no check of its own here; its predictor then
    // finds that the reference load moves nothing.
    if (getClassTag() == classTags::integrator::ArcLength && referenceLoadIsZero()) {
        *consoleStream << "WARNING ArcLength::domainChanged() - zero reference load";
        return -1;
    }
    prepared = true;
    return 0;
}

int ArcLength::newStep() {
    const Words &w = words();
    if (!linked(w.newStep) || !ready(w.newStep))
        return -1;

    currentLambda = getAnalysisModel()->getCurrentDomainTime();
    signLastDeltaLambdaStep = lastConvergedSign();
    if (formTangentAndSolveReference(w.newStep) < 0)
        return -1;

    // Solves dLambda^2 * (deltaUhat ^ deltaUhat + alpha2) = arcLength2. With arcLength2 4, a
    // product of 3 and alpha2 1 the size is 1, and the sign makes it 1 or -1; a negative one lets
    // the load factor fall.
    double dLambda =
        signLastDeltaLambdaStep * std::sqrt(arcLength2 / ((deltaUhat ^ deltaUhat) + alpha2));
    // With alpha 0 and a reference load that moves nothing, the divisor is zero and the increment
    // is not finite.
    if (!finite(dLambda, w.newStep, "the load-factor increment"))
        return -1;

    deltaU.addVector(0.0, deltaUhat, dLambda);
    // The totals of the step start again from zero before the predictor is applied, because update
    // measures the arc from them.
    deltaUstep.Zero();
    deltaLambdaStep = 0.0;
    if (advance(dLambda) < 0) {
        *consoleStream << name << "::newStep - model failed to update for new dU\n";
        return -1;
    }
    return 0;
}

int ArcLength::update(const Vector &dU) {
    const char *head = words().update;
    if (!linked(head) || !ready(head))
        return -1;

    takeCorrection(dU);
    if (solveReference(head) < 0)
        return -1;

    // The step so far plus the correction stays on the arc.
    double a = (deltaUhat ^ deltaUhat) + alpha2;
    double b =
        2.0 * ((deltaUhat ^ deltaUbar) + (deltaUstep ^ deltaUhat) + alpha2 * deltaLambdaStep);
    // The terms of the step so far and the arc length cancel, as that step already lies on the
    // arc; c holds only what deltaUbar adds.
    double c = (deltaUbar ^ deltaUbar) + 2.0 * (deltaUstep ^ deltaUbar);
    double b24ac = b * b - 4.0 * a * c;
    // No real root means that no change of load factor brings the corrected step back to the arc.
    if (b24ac < 0.0) {
        *consoleStream << "ArcLength::update() - imaginary roots due to multiple instability"
                       << " directions - initial load increment was too large\n"
                       << "a: " << a << " b: " << b << " c: " << c << " b24ac: " << b24ac << "\n";
        return -1;
    }
    // A sum of squares, zero only without alpha and without deltaUhat. Then b is zero too, so the
    // check above lets it pass and the division has to be guarded here.
    if (2.0 * a == 0.0) {
        *consoleStream << "ArcLength::update() - zero denominator"
                       << " alpha was set to 0.0 and zero reference load\n";
        return -2;
    }
    double root = std::sqrt(b24ac);
    double dLambda1 = (root - b) / (2.0 * a);
    double dLambda2 = (-b - root) / (2.0 * a);
    // The root whose new step makes an acute angle with the step so far.
    double along = (deltaUstep ^ deltaUstep) + (deltaUbar ^ deltaUstep);
    // For scalars deltaUstep, deltaUhat, deltaLambdaStep and alpha2 all 1 and deltaUbar 0, a is 2,
    // b 4 and c 0, with roots 0 and -2. The test gives 1 + 0 * 1 > 0, so 0 is taken; -2 would turn
    // the step back to -1.
    double dLambda = along + dLambda1 * (deltaUhat ^ deltaUstep) > 0.0 ? dLambda1 : dLambda2;
    if (!finite(dLambda, head, "the load-factor correction"))
        return -1;

    deltaU = deltaUbar;
    deltaU.addVector(1.0, deltaUhat, dLambda);
    if (advance(dLambda) < 0) {
        *consoleStream << "ArcLength::update - model failed to update for new dU\n";
        return -1;
    }
    reportCorrection();
    return 0;
}

int ArcLength::sendSelf(int commitTag, ObjectChannel &theChannel) {
    // recvSelf reads the slots in this same order; the first two travel as squares.
    Vector data(5);
    data(0) = arcLength2;
    data(1) = alpha2;
    data(2) = deltaLambdaStep;
    data(3) = currentLambda;
    data(4) = signLastDeltaLambdaStep;
    if (theChannel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << words().sendFailure;
        return -1;
    }
    return 0;
}

int ArcLength::recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &) {
    Vector data(5);
    if (theChannel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << words().sendFailure;
        return -1;
    }
    // Assigned only after the vector has arrived, so a failed receive leaves these members as they
    // were.
    arcLength2 = data(0);
    alpha2 = data(1);
    deltaLambdaStep = data(2);
    committedDeltaLambdaStep = deltaLambdaStep;
    currentLambda = data(3);
    signLastDeltaLambdaStep = intFromReceived(data(4));
    return 0;
}

void ArcLength::Print(MessageStream &s, int) {
    const Words &w = words();
    AnalysisModel *theModel = getAnalysisModel();
    // The load factor printed is the Domain time read through the model, so without a model only a
    // notice appears.
    if (theModel == nullptr) {
        s << w.noModel;
        return;
    }
    s << w.print << theModel->getCurrentDomainTime() << w.printArcLength << std::sqrt(arcLength2)
      << "  alpha: " << std::sqrt(alpha2) << "\n";
}
