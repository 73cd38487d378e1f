#ifndef TARVELIN_RELIABILITY_STANDARDDISPLACEMENTFILTER_H
#define TARVELIN_RELIABILITY_STANDARDDISPLACEMENTFILTER_H

// The displacement response of a damped oscillator to a unit pulse,
// sin(wd t) exp(-xi wn t), without the 1/wd of the textbook form.

#include "domain/Filter.h"

class StandardDisplacementFilter : public Filter {
public:
    StandardDisplacementFilter(int tag, double freq_wn, double damping);

    double getAmplitude(double time) override;
    double getMaxAmplitude() override;
    double getTimeOfMaxAmplitude() override;
};

#endif
