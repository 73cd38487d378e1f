#ifndef TARVELIN_RELIABILITY_HLRFSEARCHDIRECTION_H
#define TARVELIN_RELIABILITY_HLRFSEARCHDIRECTION_H

// The step to the Hasofer-Lind-Rackwitz-Fiessler point: the point of the
// linearised limit-state surface closest to the origin.

#include "reliability/SearchDirection.h"

class HLRFSearchDirection : public SearchDirection {
public:
    HLRFSearchDirection();

    int computeSearchDirection(int stepNumber, const Vector &u, double g,
                               const Vector &gradient) override;
    Vector getSearchDirection() override { return searchDirection; }

private:
    Vector searchDirection;
};

#endif
