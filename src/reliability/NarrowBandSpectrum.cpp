/*
 * Answers a frequency query with the constant amplitude inside the band and zero outside it; both
 * edges count as inside, so a query at exactly minFreq or maxFreq returns the amplitude.
 */
#include "reliability/NarrowBandSpectrum.h"

namespace {
const int narrowBandSpectrumClassTag = 0;
}

NarrowBandSpectrum::NarrowBandSpectrum(int tag, double passedMinFreq, double passedMaxFreq,
                                       double passedAmplitude)
    : Spectrum(tag, narrowBandSpectrumClassTag), minFreq(passedMinFreq), maxFreq(passedMaxFreq),
      amplitude(passedAmplitude) {}

double NarrowBandSpectrum::getAmplitude(double frequency) {
    if (frequency < minFreq || frequency > maxFreq)
        return 0.0;
    return amplitude;
}
