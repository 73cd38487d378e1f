#ifndef TARVELIN_DOMAIN_TRAPEZOIDALTIMESERIESINTEGRATOR_H
#define TARVELIN_DOMAIN_TRAPEZOIDALTIMESERIESINTEGRATOR_H

#include "domain/TimeSeriesIntegrator.h"

// Integrates a series with the trapezoidal rule at a constant step into a
// PathSeries. The integral starts at half a step's area of the first value, as
// if the input were zero one step before time 0.
class TrapezoidalTimeSeriesIntegrator : public TimeSeriesIntegrator {
public:
    TrapezoidalTimeSeriesIntegrator();
    ~TrapezoidalTimeSeriesIntegrator() override;

    TimeSeries *integrate(TimeSeries *theSeries, double delta) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;
};

#endif
