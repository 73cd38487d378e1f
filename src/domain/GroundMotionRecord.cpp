/*
 * Provides a ground motion whose acceleration is read from a file into a PathSeries. It keeps its
 * own three series apart from those of the base, which stay null, and runs the base's shared
 * helpers on them. The queries and the persistence methods are therefore overridden to pass this
 * class's histories.
 */
#include "domain/GroundMotionRecord.h"

#include <new>

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "domain/PathSeries.h"

GroundMotionRecord::GroundMotionRecord(const char *fileName, double timeStep, double cFactor,
                                       double step)
    : GroundMotion(classTags::groundMotion::GroundMotionRecord), theAccelTimeSeries(nullptr),
      theVelTimeSeries(nullptr), theDispTimeSeries(nullptr), data(3), delta(step) {
    // The nothrow form turns a failed allocation of the series object into null, so it ends in the
    // same branch as an unusable file.
    PathSeries *record = new (std::nothrow) PathSeries(fileName, timeStep, cFactor);
    // A file that is missing or holds no number gives no usable history:
    // the record then has none rather than one that is silently zero.
    if (record == nullptr || record->isEmpty()) {
        // Deleting null does nothing, so both failures can share this line.
        delete record;
        *consoleStream
            << "GroundMotionRecord::GroundMotionRecord() - unable to create PathSeries\n";
        // The record still exists after a failure, with a null acceleration series, so getAccel,
        // getDuration and getPeakAccel return 0.
        return;
    }
    theAccelTimeSeries = record;
}

GroundMotionRecord::GroundMotionRecord()
    : GroundMotion(classTags::groundMotion::GroundMotionRecord), theAccelTimeSeries(nullptr),
      theVelTimeSeries(nullptr), theDispTimeSeries(nullptr), data(3), delta(0.0) {}

GroundMotionRecord::~GroundMotionRecord() {
    // Deletes only the series held here; the base destructor then deletes its own pointers.
    delete theAccelTimeSeries;
    delete theVelTimeSeries;
    delete theDispTimeSeries;
}

double GroundMotionRecord::getDuration() {
    return theAccelTimeSeries != nullptr ? theAccelTimeSeries->getDuration() : 0.0;
}

double GroundMotionRecord::getPeakAccel() {
    return theAccelTimeSeries != nullptr ? theAccelTimeSeries->getPeakFactor() : 0.0;
}

double GroundMotionRecord::getPeakVel() {
    return peakVelOf(histories(), delta);
}

double GroundMotionRecord::getPeakDisp() {
    return peakDispOf(histories(), delta);
}

double GroundMotionRecord::getAccel(double time) {
    return accelAt(histories(), time);
}

double GroundMotionRecord::getVel(double time) {
    return velAt(histories(), delta, time);
}

double GroundMotionRecord::getDisp(double time) {
    return dispAt(histories(), delta, time);
}

const Vector &GroundMotionRecord::getDispVelAccel(double time) {
    dispVelAccelOf(histories(), delta, time, data);
    return data;
}

int GroundMotionRecord::sendSelf(int commitTag, ObjectChannel &channel) {
    // Six entries are the pairs of three series, which makes sendParts leave out the integrator.
    static ID pairs(6);
    return sendParts(histories(), nullptr, pairs, commitTag, channel);
}

int GroundMotionRecord::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    // Must match the length used in sendSelf. The null integrator keeps recvParts from reading
    // past the sixth entry.
    ID pairs(6);
    return recvParts(histories(), nullptr, pairs, commitTag, channel, broker,
                     "GroundMotionRecord::sendSelf - could not create a TimeSeries object\n");
}
