#ifndef TARVELIN_RELIABILITY_SEARCHDIRECTION_H
#define TARVELIN_RELIABILITY_SEARCHDIRECTION_H

// The direction in which the design-point search moves from the point u of
// standard normal space, given g and its gradient there.

#include "core/Vector.h"

class SearchDirection {
public:
    virtual ~SearchDirection() = default;

    // 0, or -1 after a message.
    virtual int computeSearchDirection(int stepNumber, const Vector &u, double g,
                                       const Vector &gradient) = 0;
    virtual Vector getSearchDirection() = 0;
};

#endif
