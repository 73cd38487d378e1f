#ifndef TARVELIN_RELIABILITY_STANDARDACCELERATIONFILTER_H
#define TARVELIN_RELIABILITY_STANDARDACCELERATIONFILTER_H

// The acceleration response: the second time derivative of the
// displacement filter. Like the velocity filter it has no peak here.

#include "domain/Filter.h"

class StandardAccelerationFilter : public Filter {
public:
    StandardAccelerationFilter(int tag, double freq_wn, double damping);

    double getAmplitude(double time) override;
    double getMaxAmplitude() override;
    double getTimeOfMaxAmplitude() override;
};

#endif
