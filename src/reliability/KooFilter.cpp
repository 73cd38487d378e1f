/*
 * Evaluates a damped oscillating filter response in time, and passes the peak queries on to the
 * displacement formulas.
 */
#include "reliability/KooFilter.h"

#include <cmath>

namespace {
const int kooFilterClassTag = 0;
}

KooFilter::KooFilter(int tag, double freq_wn, double damping)
    : Filter(tag, kooFilterClassTag, freq_wn, damping) {}

double KooFilter::getAmplitude(double time) {
    // Written as a negation so that a time that is not a number also gives 0.
    if (!(time >= 0.0))
        return 0.0;
    const double wd = dampedFrequency();
    return -((wn / std::sqrt(1.0 - xi * xi)) * std::sin(wd * time) +
             2.0 * xi * wn * std::cos(wd * time)) *
           std::exp(-xi * wn * time);
}

double KooFilter::getMaxAmplitude() {
    return displacementPeakValue();
}

double KooFilter::getTimeOfMaxAmplitude() {
    return displacementPeakTime();
}
