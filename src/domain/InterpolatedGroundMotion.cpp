/*
 * Combines several ground motions into one by adding their responses, each multiplied by its
 * weight. The queries at a time go through sumOf, and the peak queries go through peakOf, which
 * samples the combined motion in steps of delta up to the longest duration. theMotions and factors
 * run in parallel, and the size of factors is the motion count wherever the array is walked.
 * Sending writes the count, the tags and weights, then the motions; receiving builds a complete
 * new set before it replaces the old one.
 */
#include "domain/InterpolatedGroundMotion.h"

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

InterpolatedGroundMotion::InterpolatedGroundMotion(GroundMotion **motions, const Vector &weights,
                                                   bool destroy, double step)
    : GroundMotion(classTags::groundMotion::InterpolatedGroundMotion), theMotions(nullptr),
      factors(new Vector(weights)), destroyMotions(destroy), data(3), delta(step) {
    int numMotions = weights.Size();
    // Only the pointers are copied, so the caller may discard its array but must keep the motions
    // alive unless destroy is true. One slot is allocated even for an empty weight vector.
    theMotions = new GroundMotion *[numMotions > 0 ? numMotions : 1];
    for (int i = 0; i < numMotions; i++)
        theMotions[i] = motions[i];
}

InterpolatedGroundMotion::~InterpolatedGroundMotion() {
    if (destroyMotions)
        for (int i = 0; i < factors->Size(); i++)
            delete theMotions[i];
    delete[] theMotions;
    delete factors;
}

// The longest of the motions counts, whatever its weight: durations of 10, 25 and 20 give 25.
// Without motions the result is 0.0, which also makes the peaks 0.0.
double InterpolatedGroundMotion::getDuration() {
    double duration = 0.0;
    for (int i = 0; i < factors->Size(); i++) {
        double d = theMotions[i]->getDuration();
        if (d > duration)
            duration = d;
    }
    return duration;
}

double InterpolatedGroundMotion::sumOf(double (GroundMotion::*query)(double), double time) {
    if (time < 0.0)
        return 0.0;
    double value = 0.0;
    // The member pointer names a virtual method of the base, so each motion answers with its own
    // version. Weights 0.25 and 0.75 on values 4 and 8 give 1 + 6 = 7.
    for (int i = 0; i < factors->Size(); i++)
        value += (*factors)(i) * (theMotions[i]->*query)(time);
    return value;
}

double InterpolatedGroundMotion::peakOf(double (GroundMotion::*query)(double)) {
    double duration = getDuration();
    if (duration <= 0.0)
        return 0.0;
    double peak = 0.0;
    double t = 0.0;
    // A step that does not advance the time would never end the search: the
    // value at time 0 is then the only sample.
    do {
        // Called on this object, the query runs the override here and so samples the weighted sum,
        // not the peaks of the separate motions. With delta 0.5 and duration 1.25 the samples fall
        // at 0, 0.5 and 1.0.
        double value = (this->*query)(t);
        if (value > peak)
            peak = value;
        // The negated test also catches a delta that is not a number, for which a plain comparison
        // with zero would be false.
        if (!(delta > 0.0))
            break;
        t += delta;
    } while (t < duration);
    return peak;
}

double InterpolatedGroundMotion::getPeakAccel() {
    return peakOf(&GroundMotion::getAccel);
}

double InterpolatedGroundMotion::getPeakVel() {
    return peakOf(&GroundMotion::getVel);
}

double InterpolatedGroundMotion::getPeakDisp() {
    return peakOf(&GroundMotion::getDisp);
}

double InterpolatedGroundMotion::getAccel(double time) {
    return sumOf(&GroundMotion::getAccel, time);
}

double InterpolatedGroundMotion::getVel(double time) {
    return sumOf(&GroundMotion::getVel, time);
}

double InterpolatedGroundMotion::getDisp(double time) {
    return sumOf(&GroundMotion::getDisp, time);
}

// The result is a reference to the member data, ordered displacement, velocity, acceleration, and
// the next call overwrites it. Before time 0 it is all zeros.
const Vector &InterpolatedGroundMotion::getDispVelAccel(double time) {
    data.Zero();
    if (time < 0.0)
        return data;
    for (int i = 0; i < factors->Size(); i++)
        data.addVector(1.0, theMotions[i]->getDispVelAccel(time), (*factors)(i));
    return data;
}

InterpolatedGroundMotion::InterpolatedGroundMotion()
    : GroundMotion(classTags::groundMotion::InterpolatedGroundMotion), theMotions(nullptr),
      factors(new Vector()), destroyMotions(false), data(3), delta(0.01) {}

// An ID of the number of motions and the class and database tags of each, a
// Vector of the factors and the sampling step, then every motion. A received
// motion owns the motions it is given.
int InterpolatedGroundMotion::sendSelf(int commitTag, ObjectChannel &channel) {
    const int n = factors->Size();
    // For two motions the ID reads 2, class tag, database tag, class tag, database tag, and the
    // Vector below holds the two factors followed by delta.
    ID idData(1 + 2 * n);
    idData(0) = n;
    for (int i = 0; i < n; i++) {
        if (theMotions[i]->getDbTag() == 0)
            theMotions[i]->setDbTag(channel.newDbTag());
        idData(1 + 2 * i) = theMotions[i]->getClassTag();
        idData(2 + 2 * i) = theMotions[i]->getDbTag();
    }
    // The count also travels alone in an ID of fixed size, because the receiver must know it
    // before it can size the other two messages.
    ID count(1);
    count(0) = n;
    Vector values(n + 1);
    for (int i = 0; i < n; i++)
        values(i) = (*factors)(i);
    values(n) = delta;
    if (channel.sendID(getDbTag(), commitTag, count) < 0 ||
        channel.sendID(getDbTag(), commitTag, idData) < 0 ||
        channel.sendVector(getDbTag(), commitTag, values) < 0) {
        *consoleStream << "InterpolatedGroundMotion::sendSelf() - failed to send its data\n";
        return -1;
    }
    for (int i = 0; i < n; i++)
        if (theMotions[i]->sendSelf(commitTag, channel) < 0) {
            *consoleStream << "InterpolatedGroundMotion::sendSelf() - a motion failed to send "
                              "itself\n";
            return -1;
        }
    return 0;
}

int InterpolatedGroundMotion::recvSelf(int commitTag, ObjectChannel &channel,
                                       FEM_ObjectBroker &broker) {
    ID count(1);
    if (channel.recvID(getDbTag(), commitTag, count) < 0 || count(0) < 0) {
        *consoleStream << "InterpolatedGroundMotion::recvSelf() - failed to receive its data\n";
        return -1;
    }
    const int n = count(0);
    // The count is checked against the stored sizes before anything is allocated from it. The long
    // long arithmetic keeps 1 + 2n from overflowing for a huge damaged count.
    if (!channel.holdsID(getDbTag(), commitTag, 1 + 2LL * n) ||
        !channel.holdsVector(getDbTag(), commitTag, n + 1LL)) {
        *consoleStream << "InterpolatedGroundMotion::recvSelf() - the saved motion count is "
                          "damaged\n";
        return -1;
    }
    ID idData(1 + 2 * n);
    Vector values(n + 1);
    if (channel.recvID(getDbTag(), commitTag, idData) < 0 ||
        channel.recvVector(getDbTag(), commitTag, values) < 0) {
        *consoleStream << "InterpolatedGroundMotion::recvSelf() - failed to receive its data\n";
        return -1;
    }
    // The trailing parentheses set the pointers to null, so the cleanup after a failure can delete
    // the whole array, slots not yet reached included.
    auto **received = new GroundMotion *[n > 0 ? n : 1]();
    bool ok = true;
    for (int i = 0; i < n && ok; i++) {
        received[i] = broker.getPtrGroundMotion(idData(1 + 2 * i));
        ok = received[i] != nullptr;
        if (ok) {
            received[i]->setDbTag(idData(2 + 2 * i));
            ok = received[i]->recvSelf(commitTag, channel, broker) >= 0;
        }
    }
    if (!ok) {
        *consoleStream << "InterpolatedGroundMotion::recvSelf() - a motion failed to receive "
                          "itself\n";
        for (int i = 0; i < n; i++)
            delete received[i];
        delete[] received;
        return -1;
    }
    // Nothing held has changed up to here, so a failed receive leaves the old motions in use. They
    // must be deleted before factors is replaced, as its size is still their count.
    if (destroyMotions)
        for (int i = 0; i < factors->Size(); i++)
            delete theMotions[i];
    delete[] theMotions;
    theMotions = received;
    destroyMotions = true;
    Vector weights(n);
    for (int i = 0; i < n; i++)
        weights(i) = values(i);
    *factors = weights;
    delta = values(n);
    return 0;
}
