/*
 * Evaluates an exponential variable from a single stored rate, which the constructors take
 * directly or derive from the mean. Density, both probabilities, their inverses and the moments
 * are all closed formulas in that rate. Values of x at or below 0 are answered before the formulas
 * are reached.
 */
#include "reliability/ExponentialRV.h"

#include <cmath>

#include "core/MessageStream.h"

namespace {
const int exponentialClassTag = 3;
}

ExponentialRV::ExponentialRV(int tag, double mean, double stdv, double startPt)
    : RandomVariable(tag, exponentialClassTag) {
    setFromMoments(mean, stdv);
    startPoint = startPt;
}

ExponentialRV::ExponentialRV(int tag, double mean, double stdv)
    : RandomVariable(tag, exponentialClassTag) {
    setFromMoments(mean, stdv);
    // The rate has to be set first, because getMean divides by it.
    startPoint = getMean();
}

ExponentialRV::ExponentialRV(int tag, double parameter1, double, double, double, double startPt)
    : RandomVariable(tag, exponentialClassTag), lambda(parameter1) {
    startPoint = startPt;
}

ExponentialRV::ExponentialRV(int tag, double parameter1, double, double, double)
    : RandomVariable(tag, exponentialClassTag), lambda(parameter1) {
    startPoint = getMean();
}

// Mean and deviation are both 1/lambda, so two given moments generally fit no
// exponential distribution. The variable keeps the mean and says so.
void ExponentialRV::setFromMoments(double mean, double) {
    *consoleStream << "WARNING: This type of random variable is not uniquely defined by mean and "
                      "stdv.\n";
    // A mean of 4 gives a rate of 0.25, and getStdv then returns 4 whatever deviation was passed.
    lambda = 1.0 / mean;
}

double ExponentialRV::getPDFvalue(double x) const {
    if (x <= 0.0)
        return 0.0;
    return lambda * std::exp(-lambda * x);
}

double ExponentialRV::getCDFvalue(double x) const {
    if (x <= 0.0)
        return 0.0;
    // Keeps small probabilities: with rate 1 and x = 1e-20 this gives 1e-20, where 1 - exp(-x)
    // would round to 0.
    return -std::expm1(-lambda * x);
}

double ExponentialRV::getInverseCDFvalue(double probability) const {
    return -std::log1p(-probability) / lambda;
}

double ExponentialRV::getComplementaryCDFvalue(double x) const {
    if (x <= 0.0)
        return 1.0;
    return std::exp(-lambda * x);
}

double ExponentialRV::getInverseComplementaryCDFvalue(double probability) const {
    // Works from the tail itself: 1e-20 at rate 1 gives about 46.05, while 1 - 1e-20 rounds to 1
    // and would send getInverseCDFvalue to infinity.
    return -std::log(probability) / lambda;
}

const char *ExponentialRV::getType() const {
    return "EXPONENTIAL";
}

double ExponentialRV::getMean() const {
    return 1.0 / lambda;
}

double ExponentialRV::getStdv() const {
    return 1.0 / lambda;
}

double ExponentialRV::getPar1() const {
    return lambda;
}
