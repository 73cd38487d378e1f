#include "domain/InterpolatedGroundMotion.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"

InterpolatedGroundMotion::InterpolatedGroundMotion(GroundMotion **motions, const Vector &weights,
                                                   bool destroy, double step)
    : GroundMotion(classTags::groundMotion::InterpolatedGroundMotion), theMotions(nullptr),
      factors(new Vector(weights)), destroyMotions(destroy), data(3), delta(step) {
    int numMotions = weights.Size();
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
        double value = (this->*query)(t);
        if (value > peak)
            peak = value;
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

const Vector &InterpolatedGroundMotion::getDispVelAccel(double time) {
    data.Zero();
    if (time < 0.0)
        return data;
    for (int i = 0; i < factors->Size(); i++)
        data.addVector(1.0, theMotions[i]->getDispVelAccel(time), (*factors)(i));
    return data;
}

int InterpolatedGroundMotion::sendSelf(int, ObjectChannel &) {
    *consoleStream << "InterpolatedGroundMotion::sendSelf() -- not yet implemented"
                   << "\n";
    return -1;
}

int InterpolatedGroundMotion::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    *consoleStream << "InterpolatedGroundMotion::recvSelf() -- not yet impelemented"
                   << "\n";
    return -1;
}
