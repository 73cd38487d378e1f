/*
 * Looks up a density by scanning the frequency points in order, over the numPoints pairs the
 * constructor settled on.
 */
#include "reliability/PointsSpectrum.h"

#include "core/MessageStream.h"

namespace {
const int pointsSpectrumClassTag = 0;
}

PointsSpectrum::PointsSpectrum(int tag, Vector passedFrequencies, Vector passedAmplitudes)
    : Spectrum(tag, pointsSpectrumClassTag), frequencies(passedFrequencies),
      amplitudes(passedAmplitudes) {
    numPoints = frequencies.Size();
    if (amplitudes.Size() != numPoints) {
        *consoleStream << "Number of points to PointsSpectrum is not consistent!"
                       << "\n";
        if (amplitudes.Size() < numPoints)
            numPoints = amplitudes.Size();
    }
    for (int k = 1; k < numPoints; k++) {
        // Equal neighbours pass without a message.
        if (frequencies(k - 1) > frequencies(k))
            *consoleStream << "ERROR: The given Spectrum frequencies are not consequtive!"
                           << "\n";
    }
}

double PointsSpectrum::getMinFrequency() {
    return numPoints > 0 ? frequencies(0) : 0.0;
}

double PointsSpectrum::getMaxFrequency() {
    return numPoints > 0 ? frequencies(numPoints - 1) : 0.0;
}

double PointsSpectrum::getAmplitude(double w) {
    if (numPoints == 0 || w < frequencies(0) || w > frequencies(numPoints - 1))
        return 0.0;
    for (int k = 0; k < numPoints; k++) {
        // An exact hit is answered first, so of two equal frequencies the first one's density is
        // returned.
        if (w == frequencies(k))
            return amplitudes(k);
        if (k > 0 && frequencies(k - 1) < w && w < frequencies(k)) {
            // The strict comparisons above keep the divisor from being zero. Between (1, 10) and
            // (3, 20), w = 2 gives a slope of 5 and a density of 15.
            const double slope =
                (amplitudes(k) - amplitudes(k - 1)) / (frequencies(k) - frequencies(k - 1));
            return amplitudes(k - 1) + slope * (w - frequencies(k - 1));
        }
    }
    return 0.0;
}
