/*
 * Corrects the load factor in each iteration from a single linear equation, so there is no
 * quadratic to solve and no root to choose as in the base class.
 */
#include "analysis/ArcLength1.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"

ArcLength1::ArcLength1(double arcLength, double alpha)
    : ArcLength(classTags::integrator::ArcLength1, "ArcLength1", arcLength, alpha) {}

ArcLength1::~ArcLength1() = default;

int ArcLength1::update(const Vector &dU) {
    const char *head = "WARNING ArcLength1::update() ";
    if (!linked(head) || !ready(head))
        return -1;

    takeCorrection(dU);
    if (solveReference(head) < 0)
        return -1;

    double a = deltaUstep ^ deltaUbar;
    double b = (deltaUstep ^ deltaUhat) + alpha2 * deltaLambdaStep;
    // b is the divisor below, so an exact zero has to leave before the division.
    if (b == 0.0) {
        *consoleStream << "ArcLength1::update() - zero denominator,"
                       << " alpha was set to 0.0 and zero reference load\n";
        return -1;
    }
    // With a = 2 and b = 4, dLambda is -0.5 and a + b dLambda is 0, which is the orthogonality
    // condition.
    double dLambda = -a / b;
    if (!finite(dLambda, head, "the load-factor correction"))
        return -1;

    deltaU = deltaUbar;
    deltaU.addVector(1.0, deltaUhat, dLambda);
    if (advance(dLambda) < 0) {
        *consoleStream << "ArcLength1::update - model failed to update for new dU\n";
        return -1;
    }
    reportCorrection();
    return 0;
}
