/*
 * Judges a search point u by two measures: how small g is relative to a scale, and how nearly u
 * lies on the line of the gradient. A nonzero scale must be in place before the first check, from
 * the constructor or from setScaleValue. The check stores both measures, and getCriteriaValue
 * reports those of the latest one.
 */
#include "reliability/StandardReliabilityConvergenceCheck.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/MessageStream.h"
#include "reliability/LogFiles.h"

namespace {

std::string criteriaLine(double criterion1, double criterion2, double distance) {
    const char *format = "check1=(%11.3e), check2=(%10.3e), dist=%16.14f";
    // The first call only measures the text. The second writes it, and its size includes the
    // terminating null, which lands on the string's own.
    int length = std::snprintf(nullptr, 0, format, criterion1, criterion2, distance);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, ' ');
    std::snprintf(&text[0], text.size() + 1, format, criterion1, criterion2, distance);
    return text;
}

} // namespace

StandardReliabilityConvergenceCheck::StandardReliabilityConvergenceCheck(double passedE1,
                                                                         double passedE2,
                                                                         double passedScaleValue,
                                                                         int passedPrintFlag)
    : e1(passedE1), e2(passedE2), scaleValue(passedScaleValue), printFlag(passedPrintFlag) {}

int StandardReliabilityConvergenceCheck::setScaleValue(double passedScaleValue) {
    // Zero stands for "not set yet", so the first nonzero value stays and later calls change
    // nothing.
    if (scaleValue == 0.0)
        scaleValue = passedScaleValue;
    return 0;
}

int StandardReliabilityConvergenceCheck::check(const Vector &u, double g, const Vector &gradient) {
    if (scaleValue == 0.0) {
        *consoleStream << "StandardReliabilityConvergenceCheck::check() --"
                       << "\n"
                       << " scale value has not been set!"
                       << "\n";
    }
    Vector alpha = gradient * (-1.0 / gradient.Norm());
    double un = u.Norm();
    if (un < 1.0)
        un = 1.0;
    Vector us = u / un;

    criterion1 = std::fabs(g / scaleValue);
    // Taking away the projection on the unit vector alpha leaves the perpendicular part: us =
    // (0.6, 0.8) with alpha = (1, 0) leaves (0, 0.8), a criterion of 0.8.
    criterion2 = (us - alpha * (alpha ^ us)).Norm();

    std::string line = criteriaLine(criterion1, criterion2, u.Norm());
    std::ofstream &log = logFiles::stream("ConvergenceCheckLog.txt");
    log << line << "\n";
    log.flush();
    if (printFlag != 0)
        *consoleStream << line << "\n";

    // Both measures must be strictly below their limits to converge; one that equals its limit
    // gives -1.
    return (criterion1 >= e1 || criterion2 >= e2) ? -1 : 1;
}

double StandardReliabilityConvergenceCheck::getCriteriaValue(int whichCriterion) {
    if (whichCriterion == 1)
        return criterion1;
    if (whichCriterion == 2)
        return criterion2;
    *consoleStream << "StandardReliabilityConvergenceCheck::getCriteriaValue() -- "
                   << "\n"
                   << " criterium number " << whichCriterion << " does not exist!"
                   << "\n";
    return 0.0;
}
