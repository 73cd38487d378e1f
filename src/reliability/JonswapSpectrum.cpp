/*
 * Evaluates a sea-state spectrum at one frequency from constants fixed at construction, cutting it
 * off outside the given band.
 */
#include "reliability/JonswapSpectrum.h"

#include <cmath>

namespace {
const int jonswapSpectrumClassTag = 0;
}

JonswapSpectrum::JonswapSpectrum(int tag, double passedMinFreq, double passedMaxFreq,
                                 double passedAlpha, double passedWp, double passedGamma)
    : Spectrum(tag, jonswapSpectrumClassTag), minFreq(passedMinFreq), maxFreq(passedMaxFreq),
      alpha(passedAlpha), wp(passedWp), gamma(passedGamma) {}

double JonswapSpectrum::getAmplitude(double w) {
    if (w < minFreq || w > maxFreq)
        return 0.0;
    const double sigma = w < wp ? 0.07 : 0.09;
    // r is 1 at w = wp and about 0.607 at a distance of sigma * wp, so gamma acts mainly around
    // the peak.
    const double r = std::exp(-(w - wp) * (w - wp) / (2.0 * sigma * sigma * wp * wp));
    return alpha * std::pow(w, -5.0) * std::exp(-1.25 * std::pow(w / wp, -4.0)) *
           std::pow(gamma, r);
}
