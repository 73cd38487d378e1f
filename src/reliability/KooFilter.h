#ifndef TARVELIN_RELIABILITY_KOOFILTER_H
#define TARVELIN_RELIABILITY_KOOFILTER_H

// The filter of the Koo modulation scheme:
// -((wn / sqrt(1 - xi^2)) sin(wd t) + 2 xi wn cos(wd t)) exp(-xi wn t).
// Its peak operations answer those of the displacement response with the
// same frequency and damping, not the peak of this h.

#include "domain/Filter.h"

class KooFilter : public Filter {
public:
    KooFilter(int tag, double freq_wn, double damping);

    double getAmplitude(double time) override;
    double getMaxAmplitude() override;
    double getTimeOfMaxAmplitude() override;
};

#endif
