/*
 * Gives the acceleration response of a damped oscillator at a given time, computed afresh at each
 * call from the frequency and damping handed to the base class.
 */
#include "reliability/StandardAccelerationFilter.h"

#include <cmath>

#include "core/MessageStream.h"

namespace {
const int standardAccelerationFilterClassTag = 0;
}

StandardAccelerationFilter::StandardAccelerationFilter(int tag, double freq_wn, double damping)
    : Filter(tag, standardAccelerationFilterClassTag, freq_wn, damping) {}

double StandardAccelerationFilter::getAmplitude(double time) {
    // Written negated so that a NaN time also gives 0, like a time before the impulse.
    if (!(time >= 0.0))
        return 0.0;
    const double wd = dampedFrequency();
    const double s = std::sin(wd * time);
    // The second time derivative of exp(-xi wn t) sin(wd t); at time 0 it is -2 xi wn wd, not 0.
    return (xi * xi * wn * wn * s - 2.0 * xi * wn * wd * std::cos(wd * time) - wd * wd * s) *
           std::exp(-xi * wn * time);
}

double StandardAccelerationFilter::getMaxAmplitude() {
    *consoleStream
        << "ERROR: The getMaxAmplitude() method is not implemented for acceleration filter."
        << "\n";
    return 0.0;
}

double StandardAccelerationFilter::getTimeOfMaxAmplitude() {
    *consoleStream
        << "ERROR: The getTimeOfMaxAmplitude() method is not implemented for acceleration filter."
        << "\n";
    return 0.0;
}
