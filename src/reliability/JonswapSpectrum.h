#ifndef TARVELIN_RELIABILITY_JONSWAPSPECTRUM_H
#define TARVELIN_RELIABILITY_JONSWAPSPECTRUM_H

// The JONSWAP spectrum of wind-driven sea states:
// alpha w^-5 exp(-1.25 (w/wp)^-4) gamma^r, r = exp(-(w - wp)^2 / (2 s^2 wp^2)),
// with the peak width s = 0.07 below the peak frequency wp and 0.09 from it
// on; 0 outside the band.

#include "domain/Spectrum.h"

class JonswapSpectrum : public Spectrum {
public:
    JonswapSpectrum(int tag, double minFreq, double maxFreq, double alpha, double wp, double gamma);

    double getMinFrequency() override { return minFreq; }
    double getMaxFrequency() override { return maxFreq; }
    double getAmplitude(double frequency) override;

private:
    double minFreq;
    double maxFreq;
    double alpha;
    double wp;
    double gamma;
};

#endif
