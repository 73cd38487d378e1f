/*
 * Passes the class tag to the base class and holds no state.
 */
#include "domain/TimeSeriesIntegrator.h"

TimeSeriesIntegrator::TimeSeriesIntegrator(int classTag) : TransmittableObject(classTag) {}

TimeSeriesIntegrator::~TimeSeriesIntegrator() = default;
