#ifndef TARVELIN_DOMAIN_GROUNDMOTIONRECORD_H
#define TARVELIN_DOMAIN_GROUNDMOTIONRECORD_H

// A ground motion read from an acceleration record: one value per time step
// in a plain text file, scaled by a factor. The record keeps its own series;
// its velocity and displacement go through the base's integration, which a
// record made from a file has no integrator for, so they answer 0.0.

#include "domain/GroundMotion.h"

class GroundMotionRecord : public GroundMotion {
public:
    GroundMotionRecord(const char *fileName, double timeStep, double cFactor = 1.0,
                       double delta = 0.01);
    GroundMotionRecord(); // blank, for the broker
    ~GroundMotionRecord() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    double getDuration() override;
    double getPeakAccel() override;
    double getPeakVel() override;
    double getPeakDisp() override;
    double getAccel(double time) override;
    double getVel(double time) override;
    double getDisp(double time) override;
    const Vector &getDispVelAccel(double time) override;

    // True when no acceleration history could be made: the file was missing,
    // unreadable or held no number.
    bool isEmpty() const { return theAccelTimeSeries == nullptr; }

private:
    Histories histories() {
        return Histories{theAccelTimeSeries, theVelTimeSeries, theDispTimeSeries};
    }

    TimeSeries *theAccelTimeSeries;
    TimeSeries *theVelTimeSeries;
    TimeSeries *theDispTimeSeries;
    Vector data;
    double delta;
};

#endif
