#ifndef TARVELIN_DOMAIN_TIMESERIESINTEGRATOR_H
#define TARVELIN_DOMAIN_TIMESERIESINTEGRATOR_H

// Turns one time series into a new series holding its running integral;
// ground motions use it to get velocities from accelerations and
// displacements from velocities.

#include "core/TransmittableObject.h"

class TimeSeries;

class TimeSeriesIntegrator : public TransmittableObject {
public:
    explicit TimeSeriesIntegrator(int classTag);
    ~TimeSeriesIntegrator() override;

    // A new series owned by the caller, or null; the input stays with its owner.
    virtual TimeSeries *integrate(TimeSeries *theSeries, double delta) = 0;
};

#endif
