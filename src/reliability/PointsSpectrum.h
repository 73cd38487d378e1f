#ifndef TARVELIN_RELIABILITY_POINTSSPECTRUM_H
#define TARVELIN_RELIABILITY_POINTSSPECTRUM_H

// A spectrum given by points (frequency, density), interpolated linearly
// between neighbours over the band from the first frequency to the last.
// Frequencies that do not increase, or two lists of different lengths, are
// warned about and kept; only the pairs both lists have are used. With no
// points the band is empty and the density is 0 everywhere.

#include "core/Vector.h"
#include "domain/Spectrum.h"

class PointsSpectrum : public Spectrum {
public:
    PointsSpectrum(int tag, Vector frequencies, Vector amplitudes);

    double getMinFrequency() override;
    double getMaxFrequency() override;
    double getAmplitude(double frequency) override;

private:
    Vector frequencies;
    Vector amplitudes;
    int numPoints;
};

#endif
