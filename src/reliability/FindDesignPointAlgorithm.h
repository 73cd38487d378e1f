#ifndef TARVELIN_RELIABILITY_FINDDESIGNPOINTALGORITHM_H
#define TARVELIN_RELIABILITY_FINDDESIGNPOINTALGORITHM_H

// The search for the design point, the point of the limit-state surface
// g = 0 closest to the origin of standard normal space, and what the
// analyses read of it afterwards.

#include "core/Vector.h"

class ReliabilityModel;

class FindDesignPointAlgorithm {
public:
    virtual ~FindDesignPointAlgorithm() = default;

    // 1 when the design point was found, -1 otherwise (after a message).
    virtual int findDesignPoint(ReliabilityModel *theReliabilityModel) = 0;
    virtual Vector getDesignPoint_x() = 0;
    virtual Vector getDesignPoint_u() = 0;
    virtual Vector getAlpha() = 0;
    // The importance vector, scaled to unit length.
    virtual Vector getGamma() = 0;
    // Iterations less one.
    virtual int getNumberOfSteps() = 0;
    virtual Vector getSecondLast_u() = 0;
    virtual Vector getSecondLast_alpha() = 0;
    virtual Vector getLastSearchDirection() = 0;
    virtual double getFirstGFunValue() = 0;
    virtual double getLastGFunValue() = 0;
    virtual Vector getGradientInStandardNormalSpace() = 0;
    virtual int getNumberOfEvaluations() = 0;
};

#endif
