/*
 * Evaluates a damped sine as a function of time and takes the value and time of its peak from the
 * Filter base instead of searching for them.
 */
#include "reliability/StandardDisplacementFilter.h"

#include <cmath>

namespace {
const int standardDisplacementFilterClassTag = 0;
}

StandardDisplacementFilter::StandardDisplacementFilter(int tag, double freq_wn, double damping)
    : Filter(tag, standardDisplacementFilterClassTag, freq_wn, damping) {}

double StandardDisplacementFilter::getAmplitude(double time) {
    // Written so that a time that does not compare (NaN) gives 0 too.
    if (!(time >= 0.0))
        return 0.0;
    // The sine is 0 at time 0, so the response starts without a jump.
    return std::sin(dampedFrequency() * time) * std::exp(-xi * wn * time);
}

double StandardDisplacementFilter::getMaxAmplitude() {
    return displacementPeakValue();
}

double StandardDisplacementFilter::getTimeOfMaxAmplitude() {
    return displacementPeakTime();
}
