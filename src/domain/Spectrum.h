#ifndef TARVELIN_DOMAIN_SPECTRUM_H
#define TARVELIN_DOMAIN_SPECTRUM_H

// A one-sided power spectral density S(w) over a closed band of circular
// frequencies, 0 outside it; the simulated random-process series sums
// cosines over equal intervals of the band.
//
// The random-process series of the Domain call these through this header
// alone.

#include "domain/ReliabilityItem.h"

class Spectrum : public ReliabilityItem {
public:
    Spectrum(int tag, int classTag) : ReliabilityItem(tag, classTag) {}

    void Print(MessageStream &, int = 0) override {}

    virtual double getMinFrequency() = 0;
    virtual double getMaxFrequency() = 0;
    virtual double getAmplitude(double frequency) = 0;
};

#endif
