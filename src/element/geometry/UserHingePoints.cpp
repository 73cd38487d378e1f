#include "element/geometry/UserHingePoints.h"

#include "core/ID.h"
#include "persistence/ObjectChannel.h"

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

int sendRule(const char *className, int dbTag, int commitTag, ObjectChannel &channel,
             Vector *const *lists, int numLists, double *const *constants, int numConstants) {
    // Each list pairs with its weights, so the ID holds every other size.
    ID sizes(numLists / 2);
    int length = numConstants;
    for (int i = 0; i < numLists; i++) {
        if (i % 2 == 0)
            sizes(i / 2) = lists[i]->Size();
        length += lists[i]->Size();
    }
    if (channel.sendID(dbTag, commitTag, sizes) < 0) {
        *consoleStream << className << "::sendSelf() - failed to send ID data\n";
        return -1;
    }
    Vector data(length);
    int k = 0;
    for (int i = 0; i < numLists; i++)
        for (int j = 0; j < lists[i]->Size(); j++)
            data(k++) = (*lists[i])(j);
    for (int i = 0; i < numConstants; i++)
        data(k++) = *constants[i];
    if (channel.sendVector(dbTag, commitTag, data) < 0) {
        *consoleStream << className << "::sendSelf() - failed to send Vector data\n";
        return -1;
    }
    return 0;
}

int recvRule(const char *className, int dbTag, int commitTag, ObjectChannel &channel,
             Vector *const *lists, int numLists, double *const *constants, int numConstants) {
    ID sizes(numLists / 2);
    if (channel.recvID(dbTag, commitTag, sizes) < 0) {
        *consoleStream << className << "::recvSelf() - failed to receive ID data\n";
        return -1;
    }
    int length = numConstants;
    for (int i = 0; i < sizes.Size(); i++) {
        if (sizes(i) < 0 || sizes(i) > 1000000) {
            *consoleStream << className << "::recvSelf() - the stored rule is damaged\n";
            return -1;
        }
        length += 2 * sizes(i);
    }
    if (!channel.holdsVector(dbTag, commitTag, length)) {
        *consoleStream << className << "::recvSelf() - the stored rule is damaged\n";
        return -1;
    }
    Vector data(length);
    if (channel.recvVector(dbTag, commitTag, data) < 0) {
        *consoleStream << className << "::recvSelf() - failed to receive Vector data\n";
        return -1;
    }
    int k = 0;
    for (int i = 0; i < numLists; i++) {
        Vector values(sizes(i / 2));
        for (int j = 0; j < values.Size(); j++)
            values(j) = data(k++);
        *lists[i] = values;
    }
    for (int i = 0; i < numConstants; i++)
        *constants[i] = data(k++);
    return 0;
}

} // namespace userHinge
