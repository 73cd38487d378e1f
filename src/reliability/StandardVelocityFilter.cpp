/*
 * Evaluates the slope of the damped sine in closed form; the two peak queries only print an error
 * and return 0.
 */
#include "reliability/StandardVelocityFilter.h"

#include <cmath>

#include "core/MessageStream.h"

namespace {
const int standardVelocityFilterClassTag = 0;
}

StandardVelocityFilter::StandardVelocityFilter(int tag, double freq_wn, double damping)
    : Filter(tag, standardVelocityFilterClassTag, freq_wn, damping) {}

double StandardVelocityFilter::getAmplitude(double time) {
    if (!(time >= 0.0))
        return 0.0;
    const double wd = dampedFrequency();
    // Product rule on sin(wd t) exp(-xi wn t): the cosine term comes from the sine, the other from
    // the exponential. At time 0 the result is wd.
    return (wd * std::cos(wd * time) - xi * wn * std::sin(wd * time)) * std::exp(-xi * wn * time);
}

double StandardVelocityFilter::getMaxAmplitude() {
    *consoleStream << "ERROR: The getMaxAmplitude() method is not implemented for velocity filter."
                   << "\n";
    return 0.0;
}

double StandardVelocityFilter::getTimeOfMaxAmplitude() {
    *consoleStream
        << "ERROR: The getTimeOfMaxAmplitude() method is not implemented for velocity filter."
        << "\n";
    return 0.0;
}
