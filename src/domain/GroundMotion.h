#ifndef TARVELIN_DOMAIN_GROUNDMOTION_H
#define TARVELIN_DOMAIN_GROUNDMOTION_H

// The movement of the ground (or of one support) in one direction, as
// acceleration, velocity and displacement histories held in time series.
// Any of the three may be given; a missing velocity is integrated from the
// acceleration and a missing displacement from the velocity, once, on the
// first query that needs it, and the integrated series serve every later one.
//
// The motion owns the series and the integrator it is given.

#include "core/TransmittableObject.h"
#include "core/Vector.h"

class ID;
class TimeSeries;
class TimeSeriesIntegrator;
class Information;

class GroundMotion : public TransmittableObject {
public:
    GroundMotion(TimeSeries *dispSeries, TimeSeries *velSeries, TimeSeries *accelSeries,
                 TimeSeriesIntegrator *theIntegrator = nullptr, double delta = 0.01);
    explicit GroundMotion(int classTag); // empty: for the variants and the broker
    ~GroundMotion() override;

    GroundMotion(const GroundMotion &) = delete;
    GroundMotion &operator=(const GroundMotion &) = delete;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    virtual double getDuration();
    virtual double getPeakAccel();
    virtual double getPeakVel();
    virtual double getPeakDisp();

    // Zero before time 0 and for a history that is missing and cannot be made.
    virtual double getAccel(double time);
    virtual double getVel(double time);
    virtual double getDisp(double time);
    // [displacement, velocity, acceleration] at the time; the same vector,
    // overwritten, at every call.
    virtual const Vector &getDispVelAccel(double time);

    virtual double getAccelSensitivity(double time);
    virtual int setParameter(const char **argv, int argc, Information &info);
    virtual int updateParameter(int parameterID, Information &info);
    virtual int activateParameter(int parameterID);

    // A new series (owned by the caller) holding the running integral of the
    // given one at the step delta; null without an integrator or on failure.
    TimeSeries *integrate(TimeSeries *theSeries, double delta);

protected:
    // The histories of one motion, shared by this class and the record, which
    // keeps its own series: the missing ones are built through integrate and
    // stored (a null result too, so that the next query tries again).
    struct Histories {
        TimeSeries *&accel;
        TimeSeries *&vel;
        TimeSeries *&disp;
    };
    TimeSeries *velocitySeries(Histories h, double step);
    TimeSeries *displacementSeries(Histories h, double step);
    double accelAt(Histories h, double time);
    double velAt(Histories h, double step, double time);
    double dispAt(Histories h, double step, double time);
    double peakVelOf(Histories h, double step);
    double peakDispOf(Histories h, double step);
    void dispVelAccelOf(Histories h, double step, double time, Vector &result);

    // Sends or receives the series of h (and the integrator when one is
    // passed) as (class tag, database tag) pairs followed by the parts.
    int sendParts(Histories h, TimeSeriesIntegrator *integrator, ID &pairs, int commitTag,
                  ObjectChannel &channel);
    int recvParts(Histories h, TimeSeriesIntegrator **integrator, ID &pairs, int commitTag,
                  ObjectChannel &channel, FEM_ObjectBroker &broker, const char *noSeriesMessage);

private:
    Histories histories() { return Histories{theAccelSeries, theVelSeries, theDispSeries}; }

    TimeSeries *theAccelSeries;
    TimeSeries *theVelSeries;
    TimeSeries *theDispSeries;
    TimeSeriesIntegrator *theIntegrator;
    Vector data;
    double delta;
};

#endif
