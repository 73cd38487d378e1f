#ifndef TARVELIN_RELIABILITY_STANDARDVELOCITYFILTER_H
#define TARVELIN_RELIABILITY_STANDARDVELOCITYFILTER_H

// The velocity response: the time derivative of the displacement filter.
// It has no peak of its own here; asking for one is answered with 0 and a
// message.

#include "domain/Filter.h"

class StandardVelocityFilter : public Filter {
public:
    StandardVelocityFilter(int tag, double freq_wn, double damping);

    double getAmplitude(double time) override;
    double getMaxAmplitude() override;
    double getTimeOfMaxAmplitude() override;
};

#endif
