/*
 * Evaluates a uniform distribution held as its two end points a and b. Two constructors turn a
 * mean and a standard deviation into the end points through setFromMoments, the other two store
 * them as given, and getMean and getStdv calculate the moments back from them. The start point is
 * set last because its default, getMean, needs both end points.
 */
#include "reliability/UniformRV.h"

#include <cmath>

namespace {
const int uniformClassTag = 17;
}

UniformRV::UniformRV(int tag, double mean, double stdv, double startPt)
    : RandomVariable(tag, uniformClassTag) {
    setFromMoments(mean, stdv);
    startPoint = startPt;
}

UniformRV::UniformRV(int tag, double mean, double stdv) : RandomVariable(tag, uniformClassTag) {
    setFromMoments(mean, stdv);
    startPoint = getMean();
}

UniformRV::UniformRV(int tag, double parameter1, double parameter2, double, double, double startPt)
    : RandomVariable(tag, uniformClassTag), a(parameter1), b(parameter2) {
    startPoint = startPt;
}

UniformRV::UniformRV(int tag, double parameter1, double parameter2, double, double)
    : RandomVariable(tag, uniformClassTag), a(parameter1), b(parameter2) {
    startPoint = getMean();
}

// The deviation of a uniform density is its width over 2 sqrt(3), so each end lies sqrt(3) stdv
// from the mean: mean 10 and stdv 2 give a = 6.536 and b = 13.464.
void UniformRV::setFromMoments(double mean, double stdv) {
    a = mean - std::sqrt(3.0) * stdv;
    b = mean + std::sqrt(3.0) * stdv;
}

double UniformRV::getPDFvalue(double x) const {
    if (a <= x && x <= b)
        return 1.0 / (b - a);
    return 0.0;
}

double UniformRV::getCDFvalue(double x) const {
    if (x < a)
        return 0.0;
    if (x > b)
        return 1.0;
    return (x - a) / (b - a);
}

double UniformRV::getInverseCDFvalue(double probability) const {
    return a + (probability * b - probability * a);
}

double UniformRV::getComplementaryCDFvalue(double x) const {
    if (x < a)
        return 1.0;
    if (x > b)
        return 0.0;
    return (b - x) / (b - a);
}

// Counts the probability down from b, so 0 gives b and 1 gives a.
double UniformRV::getInverseComplementaryCDFvalue(double probability) const {
    return b - (probability * b - probability * a);
}

const char *UniformRV::getType() const {
    return "UNIFORM";
}

double UniformRV::getMean() const {
    return (a + b) / 2.0;
}

double UniformRV::getStdv() const {
    return (b - a) / (2.0 * std::sqrt(3.0));
}

double UniformRV::getPar1() const {
    return a;
}

double UniformRV::getPar2() const {
    return b;
}
