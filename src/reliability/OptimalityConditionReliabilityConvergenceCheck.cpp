/*
 * Decides whether a design-point search has converged, from the size of g relative to a scale and
 * from how closely u lines up with the gradient. check() computes the two criteria, keeps them for
 * getCriteriaValue(), logs them and returns the verdict. The scale has to be set, by the
 * constructor or by setScaleValue(), before the first check, because g is divided by it.
 */
#include "reliability/OptimalityConditionReliabilityConvergenceCheck.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/MessageStream.h"
#include "reliability/LogFiles.h"

namespace {

std::string criteriaLine(double criterion1, double criterion2, double distance) {
    const char *format = "check1=(%11.3e), check2=(%10.3e), dist=%16.14f";
    // The first call only measures the text and the second writes it; size() + 1 there leaves room
    // for the terminating null.
    int length = std::snprintf(nullptr, 0, format, criterion1, criterion2, distance);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, ' ');
    std::snprintf(&text[0], text.size() + 1, format, criterion1, criterion2, distance);
    return text;
}

} // namespace

OptimalityConditionReliabilityConvergenceCheck::OptimalityConditionReliabilityConvergenceCheck(
    double passedE1, double passedE2, double passedScaleValue, int passedPrintFlag)
    : e1(passedE1), e2(passedE2), scaleValue(passedScaleValue), printFlag(passedPrintFlag) {}

int OptimalityConditionReliabilityConvergenceCheck::setScaleValue(double passedScaleValue) {
    // A nonzero scale stays, whether from the constructor or an earlier call, so that g is
    // measured against one scale throughout.
    if (scaleValue == 0.0)
        scaleValue = passedScaleValue;
    return 0;
}

int OptimalityConditionReliabilityConvergenceCheck::check(const Vector &u, double g,
                                                          const Vector &gradient) {
    if (scaleValue == 0.0) {
        *consoleStream << "OptimalityConditionReliabilityConvergenceCheck::check() --"
                       << "\n"
                       << " scale value has not been set!"
                       << "\n";
    }
    criterion1 = std::fabs(g / scaleValue);
    // 1 - |cos| of the angle between u and the gradient. At the origin u has
    // no direction; it is taken as parallel there, as the standard check's
    // perpendicular part is zero there.
    const double uNorm = u.Norm();
    const double gradientNorm = gradient.Norm();
    // A zero gradient takes this branch too, as the quotient below would be 0 / 0.
    if (uNorm == 0.0 || gradientNorm == 0.0)
        criterion2 = 0.0;
    else
        criterion2 = 1.0 - std::fabs((gradient ^ u) / (gradientNorm * uNorm));

    std::string line = criteriaLine(criterion1, criterion2, u.Norm());
    std::ofstream &log = logFiles::stream("SearchLog.out");
    log << line << "\n";
    log.flush();
    if (printFlag != 0)
        *consoleStream << line << "\n";

    // A criterion equal to its limit is not yet met. With both limits 1e-3, criteria of 5e-4 and
    // 2e-3 give -1.
    return (criterion1 >= e1 || criterion2 >= e2) ? -1 : 1;
}

// Criteria count from 1 and hold the values of the last check, or 0 before the first.
double OptimalityConditionReliabilityConvergenceCheck::getCriteriaValue(int whichCriterion) {
    if (whichCriterion == 1)
        return criterion1;
    if (whichCriterion == 2)
        return criterion2;
    *consoleStream << "OptimalityConditionReliabilityConvergenceCheck::getCriteriaValue() -- "
                   << "\n"
                   << " criterium number " << whichCriterion << " does not exist!"
                   << "\n";
    return 0.0;
}
