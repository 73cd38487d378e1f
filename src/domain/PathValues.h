#ifndef TARVELIN_DOMAIN_PATHVALUES_H
#define TARVELIN_DOMAIN_PATHVALUES_H

// What the two path series (values at a constant increment, values at given
// times) share: the peak of their values, and the rule that a datastore
// keeps the values once, with the first commit tag they are sent under,
// while any other channel gets them with every send.

#include <cmath>

#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

namespace pathvalues {

// The largest absolute value of the path times the factor; without a path,
// the warning (which names the series) and 0.
inline double peakFactor(const Vector *path, double cFactor, const char *emptyWarning) {
    if (path == nullptr) {
        *consoleStream << emptyWarning << "\n";
        return 0.0;
    }
    double peak = 0.0;
    for (int i = 0; i < path->Size(); i++)
        peak = std::fmax(peak, std::fabs((*path)(i)));
    return peak * cFactor;
}

// Before the first send to a datastore: the commit tag the values go with.
inline void noteFirstSend(ObjectChannel &channel, int commitTag, int &lastSendCommitTag) {
    if (lastSendCommitTag == -1 && channel.isDatastore() == 1)
        lastSendCommitTag = commitTag;
}

// Whether this send carries the values as well as the data.
inline bool valuesGoWith(ObjectChannel &channel, int commitTag, int lastSendCommitTag) {
    return !(channel.isDatastore() == 1 && commitTag != lastSendCommitTag);
}

} // namespace pathvalues

#endif
