#include "element/geometry/UserHingePoints.h"

#include "core/MessageStream.h"
#include "core/Vector.h"

namespace userHinge {

namespace {

bool inUnitInterval(double x) {
    return x >= 0.0 && x <= 1.0; // a value that is not a number fails
}

} // namespace

void copyPoints(const char *className, int n, const Vector &ptIn, const Vector &wtIn, Vector &pt,
                Vector &wt) {
    if (n < 0)
        n = 0;
    pt = Vector(n);
    wt = Vector(n);
    for (int i = 0; i < n; i++) {
        if (!inUnitInterval(ptIn(i)))
            *consoleStream << className << "::" << className << " -- point lies outside [0,1]\n";
        if (!inUnitInterval(wtIn(i)))
            *consoleStream << className << "::" << className << " -- weight lies outside [0,1]\n";
        pt(i) = ptIn(i);
        wt(i) = wtIn(i);
    }
}

void layOut(const Vector &left, const Vector &right, int numSections, double fill, double *out) {
    // Only the sections asked for: an array sized to them is never written
    // past, whatever the rule holds.
    int nL = left.Size(), nR = right.Size();
    for (int i = 0; i < numSections; i++)
        out[i] = i < nL ? left(i) : (i < nL + nR ? right(i - nL) : fill);
}

double sum(const Vector &values) {
    double total = 0.0;
    for (int i = 0; i < values.Size(); i++)
        total += values(i);
    return total;
}

void printVector(MessageStream &s, const char *label, const Vector &values) {
    s << label;
    for (int i = 0; i < values.Size(); i++)
        s << values(i) << " ";
    s << "\n";
}

} // namespace userHinge
