/*
 * Answers queries for ground acceleration, velocity and displacement from three time series,
 * filling in missing ones by integration. The public queries pass references to the motion's
 * series pointers to shared helpers, which take any such set and so also serve a class that keeps
 * its own series. A velocity or displacement query goes through velocitySeries or
 * displacementSeries, which may create and store a series before it is read, so even a query can
 * change the object. Sending writes a table of class and database tags first and then the parts,
 * and receiving follows the same order.
 */
#include "domain/GroundMotion.h"

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "domain/TimeSeries.h"
#include "domain/TimeSeriesIntegrator.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

// Takes displacement first and acceleration last, the reverse of the order in Histories. The
// destructor deletes each pointer, so the same series must not be passed twice.
GroundMotion::GroundMotion(TimeSeries *dispSeries, TimeSeries *velSeries, TimeSeries *accelSeries,
                           TimeSeriesIntegrator *integrator, double step)
    : TransmittableObject(classTags::groundMotion::GroundMotion), theAccelSeries(accelSeries),
      theVelSeries(velSeries), theDispSeries(dispSeries), theIntegrator(integrator), data(3),
      delta(step) {}

GroundMotion::GroundMotion(int classTag)
    : TransmittableObject(classTag), theAccelSeries(nullptr), theVelSeries(nullptr),
      theDispSeries(nullptr), theIntegrator(nullptr), data(3), delta(0.0) {}

// Series made by integration are stored in these same members, so they are released here too.
GroundMotion::~GroundMotion() {
    delete theAccelSeries;
    delete theVelSeries;
    delete theDispSeries;
    delete theIntegrator;
}

// ------------------------------------------------------------ integration

TimeSeries *GroundMotion::integrate(TimeSeries *theSeries, double step) {
    // A motion without an integrator is a normal case and gives null without a message, unlike a
    // missing series or a failed integration.
    if (theIntegrator == nullptr)
        return nullptr;
    if (theSeries == nullptr) {
        *consoleStream << "GroundMotion::integrate - no TimeSeries specified\n";
        return nullptr;
    }
    TimeSeries *result = theIntegrator->integrate(theSeries, step);
    if (result == nullptr)
        *consoleStream << "GroundMotion::integrate - no TimeSeriesIntegrator failed to integrate\n";
    return result;
}

TimeSeries *GroundMotion::velocitySeries(Histories h, double step) {
    // h is a copy, but its members are references to the owner's pointers, so this assignment
    // stores the new series in the motion itself.
    if (h.vel == nullptr && h.accel != nullptr)
        h.vel = integrate(h.accel, step);
    return h.vel;
}

TimeSeries *GroundMotion::displacementSeries(Histories h, double step) {
    if (h.disp == nullptr) {
        // With only an acceleration given, the first displacement query integrates twice and
        // leaves both the velocity and the displacement stored. A given velocity is used as it is.
        TimeSeries *vel = velocitySeries(h, step);
        if (vel != nullptr)
            h.disp = integrate(vel, step);
    }
    return h.disp;
}

double GroundMotion::accelAt(Histories h, double time) {
    // Only times below 0 are cut off; time 0 itself is read from the series.
    if (time < 0.0 || h.accel == nullptr)
        return 0.0;
    return h.accel->getFactor(time);
}

double GroundMotion::velAt(Histories h, double step, double time) {
    // Returning here first means that a query before time 0 never starts an integration.
    if (time < 0.0)
        return 0.0;
    TimeSeries *vel = velocitySeries(h, step);
    return vel != nullptr ? vel->getFactor(time) : 0.0;
}

double GroundMotion::dispAt(Histories h, double step, double time) {
    if (time < 0.0)
        return 0.0;
    TimeSeries *disp = displacementSeries(h, step);
    return disp != nullptr ? disp->getFactor(time) : 0.0;
}

double GroundMotion::peakVelOf(Histories h, double step) {
    // A peak query builds the missing series just as a query at a time does.
    TimeSeries *vel = velocitySeries(h, step);
    return vel != nullptr ? vel->getPeakFactor() : 0.0;
}

double GroundMotion::peakDispOf(Histories h, double step) {
    TimeSeries *disp = displacementSeries(h, step);
    return disp != nullptr ? disp->getPeakFactor() : 0.0;
}

void GroundMotion::dispVelAccelOf(Histories h, double step, double time, Vector &result) {
    if (time < 0.0) {
        result.Zero();
        return;
    }
    // With all three series present nothing has to be built, so the values are read directly.
    if (h.accel != nullptr && h.vel != nullptr && h.disp != nullptr) {
        result(0) = h.disp->getFactor(time);
        result(1) = h.vel->getFactor(time);
        result(2) = h.accel->getFactor(time);
        return;
    }
    // Acceleration first, so that the integrations happen in their order.
    result(2) = accelAt(h, time);
    result(1) = velAt(h, step, time);
    // Comes after the velocity, so a velocity series that velAt has just built is reused here.
    result(0) = dispAt(h, step, time);
}

// ---------------------------------------------------------------- queries

double GroundMotion::getDuration() {
    // Duration and peak acceleration come from the acceleration series alone: a motion given only
    // by its displacement reports 0 for both.
    return theAccelSeries != nullptr ? theAccelSeries->getDuration() : 0.0;
}

double GroundMotion::getPeakAccel() {
    return theAccelSeries != nullptr ? theAccelSeries->getPeakFactor() : 0.0;
}

double GroundMotion::getPeakVel() {
    return peakVelOf(histories(), delta);
}

double GroundMotion::getPeakDisp() {
    return peakDispOf(histories(), delta);
}

double GroundMotion::getAccel(double time) {
    return accelAt(histories(), time);
}

double GroundMotion::getVel(double time) {
    return velAt(histories(), delta, time);
}

double GroundMotion::getDisp(double time) {
    return dispAt(histories(), delta, time);
}

const Vector &GroundMotion::getDispVelAccel(double time) {
    dispVelAccelOf(histories(), delta, time, data);
    return data;
}

double GroundMotion::getAccelSensitivity(double time) {
    // Follows the same rule as accelAt: before time 0 or without a series the acceleration is
    // constantly 0, and so is its sensitivity.
    if (time < 0.0 || theAccelSeries == nullptr)
        return 0.0;
    return theAccelSeries->getFactorSensitivity(time);
}

int GroundMotion::setParameter(const char **argv, int argc, Information &info) {
    if (theAccelSeries == nullptr)
        return -1;
    return theAccelSeries->setParameter(argv, argc, info);
}

int GroundMotion::updateParameter(int parameterID, Information &info) {
    if (theAccelSeries == nullptr)
        return -1;
    return theAccelSeries->updateParameter(parameterID, info);
}

int GroundMotion::activateParameter(int parameterID) {
    // Having nothing to activate counts as success here, whereas setting or updating a parameter
    // without an acceleration series returns -1.
    if (theAccelSeries == nullptr)
        return 0;
    return theAccelSeries->activateParameter(parameterID);
}

// ------------------------------------------------------------ persistence

namespace {

// Writes the (class tag, database tag) pair of one part at position 2·i; an
// absent part has class tag -1 and keeps the database tag written before.
void describePart(TransmittableObject *part, int i, ID &pairs, ObjectChannel &channel) {
    if (part == nullptr) {
        pairs(2 * i) = -1;
        return;
    }
    // A database tag of 0 means that none has been assigned yet. The new tag stays with the part,
    // so later sends reuse it.
    if (part->getDbTag() == 0)
        part->setDbTag(channel.newDbTag());
    pairs(2 * i) = part->getClassTag();
    pairs(2 * i + 1) = part->getDbTag();
}

} // namespace

int GroundMotion::sendParts(Histories h, TimeSeriesIntegrator *integrator, ID &pairs, int commitTag,
                            ObjectChannel &channel) {
    TimeSeries *series[3] = {h.accel, h.vel, h.disp};
    for (int i = 0; i < 3; i++)
        describePart(series[i], i, pairs, channel);
    // The length of the table tells whether an integrator takes part: 8 entries leave positions 6
    // and 7 for its pair, 6 entries hold the three series only.
    if (pairs.Size() > 6)
        describePart(integrator, 3, pairs, channel);

    // The table goes ahead of the parts because the receiver needs the class tags to create the
    // right objects before it can read their data.
    int res = channel.sendID(getDbTag(), commitTag, pairs);
    if (res < 0) {
        *consoleStream << "GroundMotionRecord::sendSelf() - channel failed to send data\n";
        return res;
    }
    static const char *const failures[3] = {
        "GroundMotionRecord::sendSelf - failed to send accel series\n",
        "GroundMotionRecord::sendSelf - failed to send velocity series\n",
        "GroundMotionRecord::sendSelf - failed to send disp series\n"};
    for (int i = 0; i < 3; i++) {
        // No message is sent for an absent series; its class tag of -1 makes recvParts skip it as
        // well.
        if (series[i] == nullptr)
            continue;
        res = series[i]->sendSelf(commitTag, channel);
        if (res < 0) {
            *consoleStream << failures[i];
            return res;
        }
    }
    if (pairs.Size() > 6 && integrator != nullptr) {
        res = integrator->sendSelf(commitTag, channel);
        if (res < 0) {
            *consoleStream << failures[2];
            return res;
        }
    }
    return 0;
}

int GroundMotion::recvParts(Histories h, TimeSeriesIntegrator **integrator, ID &pairs,
                            int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker,
                            const char *noSeriesMessage) {
    int res = channel.recvID(getDbTag(), commitTag, pairs);
    if (res < 0) {
        *consoleStream << "UniformExcitation::sendSelf() - channel failed to send data\n";
        return res;
    }
    TimeSeries **series[3] = {&h.accel, &h.vel, &h.disp};
    for (int i = 0; i < 3; i++) {
        int classTag = pairs(2 * i);
        // An absent entry leaves the series already held here in place; it is not deleted.
        if (classTag == -1)
            continue;
        TimeSeries *&part = *series[i];
        // A part of the right class is kept and refilled; any other is replaced. Since part refers
        // to the owner's pointer, a failed creation leaves null there and not a deleted object.
        if (part == nullptr || part->getClassTag() != classTag) {
            delete part;
            part = broker.getPtrTimeSeries(classTag);
            if (part == nullptr) {
                *consoleStream << noSeriesMessage;
                return -2;
            }
        }
        // Must come before recvSelf, since a part reads its data under its own database tag, as
        // FactorSeries does.
        part->setDbTag(pairs(2 * i + 1));
        res = part->recvSelf(commitTag, channel, broker);
        if (res < 0) {
            *consoleStream << "UniformExcitation::sendSelf() - accel series failed to send data\n";
            return res;
        }
    }
    // The null test comes first because a caller without an integrator passes a table of 6
    // entries, which has no position 6.
    if (integrator != nullptr && pairs(6) != -1) {
        TimeSeriesIntegrator *&part = *integrator;
        if (part == nullptr || part->getClassTag() != pairs(6)) {
            delete part;
            part = broker.getPtrTimeSeriesIntegrator(pairs(6));
            if (part == nullptr) {
                *consoleStream << "GroundMotionRecord::sendSelf - could not create an Integrator "
                                  "object\n";
                return -2;
            }
        }
        part->setDbTag(pairs(7));
        res = part->recvSelf(commitTag, channel, broker);
        if (res < 0) {
            *consoleStream << "UniformExcitation::sendSelf() - accel series failed to send data\n";
            return res;
        }
    }
    return 0;
}

int GroundMotion::sendSelf(int commitTag, ObjectChannel &channel) {
    // Kept for the whole process: an absent part leaves its old entries.
    static ID pairs(8);
    return sendParts(histories(), theIntegrator, pairs, commitTag, channel);
}

int GroundMotion::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    ID pairs(8);
    return recvParts(histories(), &theIntegrator, pairs, commitTag, channel, broker,
                     "GroundMotionRecord::sendSelf - could not create a Series object\n");
}
