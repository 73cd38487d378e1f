/*
 * Declares a Spectrum whose whole state is three numbers fixed at construction: the two band
 * limits, returned as they were passed, and the amplitude that getAmplitude gives between them.
 */
#ifndef TARVELIN_RELIABILITY_NARROWBANDSPECTRUM_H
#define TARVELIN_RELIABILITY_NARROWBANDSPECTRUM_H

// A constant spectral density over its band: band-limited white noise.

#include "domain/Spectrum.h"

class NarrowBandSpectrum : public Spectrum {
public:
    NarrowBandSpectrum(int tag, double minFreq, double maxFreq, double amplitude);

    double getMinFrequency() override { return minFreq; }
    double getMaxFrequency() override { return maxFreq; }
    double getAmplitude(double frequency) override;

private:
    double minFreq;
    double maxFreq;
    double amplitude;
};

#endif
