/*
 * Evaluates the density, both tail probabilities and their inverses for a normal variable by
 * scaling x to (x - mu) / sigma and leaving the rest to the error functions. The moment
 * constructors and the parameter constructors fill the same two fields, mu and sigma, which the
 * other methods read. Each tail has its own formula, so that a small probability is found directly
 * and not as 1 minus a number close to 1.
 */
#include "reliability/NormalRV.h"

#include <cmath>

#include "core/MessageStream.h"
#include "reliability/SpecialFunctions.h"

namespace {
const int normalClassTag = 8;
}

NormalRV::NormalRV(int tag, double mean, double stdv, double startPt)
    : RandomVariable(tag, normalClassTag) {
    setFromMoments(mean, stdv);
    startPoint = startPt;
}

NormalRV::NormalRV(int tag, double mean, double stdv) : RandomVariable(tag, normalClassTag) {
    setFromMoments(mean, stdv);
    // Has to follow setFromMoments: getMean returns mu, which is 0 until then.
    startPoint = getMean();
}

NormalRV::NormalRV(int tag, double parameter1, double parameter2, double, double, double startPt)
    : RandomVariable(tag, normalClassTag), mu(parameter1), sigma(parameter2) {
    startPoint = startPt;
}

NormalRV::NormalRV(int tag, double parameter1, double parameter2, double, double)
    : RandomVariable(tag, normalClassTag), mu(parameter1), sigma(parameter2) {
    startPoint = getMean();
}

void NormalRV::setFromMoments(double mean, double stdv) {
    mu = mean;
    sigma = stdv;
}

double NormalRV::getPDFvalue(double x) const {
    double t = (x - mu) / sigma;
    return std::exp(-0.5 * t * t) / (sigma * std::sqrt(6.28318530717958));
}

double NormalRV::getCDFvalue(double x) const {
    // (erf + 1) / 2 written as erfc(-t) / 2: the same value, but one that
    // keeps the lower tail instead of rounding it to 0 below about -8.3.
    return 0.5 * SpecialFunctions::complementaryErrorFunction(-(x - mu) / sigma / std::sqrt(2.0));
}

double NormalRV::getInverseCDFvalue(double probability) const {
    // An illegal value is reported but not stopped: it fails the range test of the lower-tail
    // branch and goes on to the last return.
    if (probability < 0.0 || probability > 1.0)
        *consoleStream << "WARNING: Illegal probability value input to "
                          "NormalRV::getInverseCDFvalue()\n";
    // Below one half from the lower tail itself: 2p - 1 rounds a p far
    // below 1e-16 to -1, and the quantile to minus infinity.
    if (probability >= 0.0 && probability < 0.5)
        return mu - sigma * std::sqrt(2.0) *
                        SpecialFunctions::inverseComplementaryErrorFunction(2.0 * probability);
    // From one half up 2p - 1 runs from 0 to 1: p = 0.5 gives mu, and p = 0.975 gives mu + 1.96
    // sigma.
    return mu +
           sigma * std::sqrt(2.0) * SpecialFunctions::inverseErrorFunction(2.0 * probability - 1.0);
}

double NormalRV::getComplementaryCDFvalue(double x) const {
    // The argument of getCDFvalue with its sign turned, which keeps the upper tail of an x far
    // above mu.
    return 0.5 * SpecialFunctions::complementaryErrorFunction((x - mu) / sigma / std::sqrt(2.0));
}

double NormalRV::getInverseComplementaryCDFvalue(double probability) const {
    if (probability < 0.0 || probability > 1.0)
        *consoleStream << "WARNING: Illegal probability value input to "
                          "NormalRV::getInverseComplementaryCDFvalue()\n";
    // The upper tail needs no second branch for small values: p = 0.025 gives mu + 1.96 sigma, and
    // a p above one half gives a point below mu.
    return mu + sigma * std::sqrt(2.0) *
                    SpecialFunctions::inverseComplementaryErrorFunction(2.0 * probability);
}

const char *NormalRV::getType() const {
    return "NORMAL";
}

double NormalRV::getMean() const {
    return mu;
}

double NormalRV::getStdv() const {
    return sigma;
}

double NormalRV::getPar1() const {
    return mu;
}

double NormalRV::getPar2() const {
    return sigma;
}
