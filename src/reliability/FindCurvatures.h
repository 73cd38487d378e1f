#ifndef TARVELIN_RELIABILITY_FINDCURVATURES_H
#define TARVELIN_RELIABILITY_FINDCURVATURES_H

// The principal curvatures of the active limit-state surface at its design
// point, from what the last FORM analysis stored in the function.

#include "core/Vector.h"

class ReliabilityModel;

class FindCurvatures {
public:
    virtual ~FindCurvatures() = default;

    // 0, or -1 after a message.
    virtual int computeCurvatures(ReliabilityModel *theReliabilityModel) = 0;
    virtual Vector getCurvatures() = 0;

protected:
    // The first principal curvature from the last two points and alphas of
    // the search: -(alpha - alpha').(u* - u') / |u* - u'|^2, positive when
    // the surface bends away from the origin. -1 after a message when the
    // function holds no usable FORM results.
    static int firstPrincipalCurvature(ReliabilityModel *theReliabilityModel, double &kappa);
};

#endif
