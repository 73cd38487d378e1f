#include "domain/TrapezoidalTimeSeriesIntegrator.h"

#include <climits>
#include <cmath>
#include <new>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/PathSeries.h"

TrapezoidalTimeSeriesIntegrator::TrapezoidalTimeSeriesIntegrator()
    : TimeSeriesIntegrator(classTags::seriesIntegrator::TrapezoidalTimeSeriesIntegrator) {}

TrapezoidalTimeSeriesIntegrator::~TrapezoidalTimeSeriesIntegrator() = default;

TimeSeries *TrapezoidalTimeSeriesIntegrator::integrate(TimeSeries *theSeries, double delta) {
    if (!(delta > 0.0)) {
        *consoleStream << "TrapezoidalTimeSeriesIntegrator::integrate() Attempting to integrate "
                          "time step"
                       << delta;
        return nullptr;
    }
    if (theSeries == nullptr) {
        *consoleStream << "TrapezoidalTimeSeriesIntegrator::integrate() - - no TimeSeries "
                          "passed\n";
        return nullptr;
    }

    // The count is formed in floating point first: a tiny step over a long
    // series must be refused, not wrapped around the integer range.
    double steps = theSeries->getDuration() / delta + 1.0;
    int numSteps =
        (steps >= 1.0 && steps < static_cast<double>(INT_MAX)) ? static_cast<int>(steps) : 0;
    Vector *values = numSteps >= 1 ? new (std::nothrow) Vector(numSteps) : nullptr;
    if (values == nullptr || values->Size() != numSteps) {
        *consoleStream << "TrapezoidalTimeSeriesIntegrator::integrate() Ran out of memory "
                          "allocating Vector of size "
                       << numSteps << "\n";
        delete values;
        return nullptr;
    }

    double previous = theSeries->getFactor(0.0);
    (*values)(0) = delta * previous * 0.5;
    double t = delta;
    for (int i = 1; i < numSteps; i++) {
        double current = theSeries->getFactor(t);
        (*values)(i) = (*values)(i - 1) + delta * (current + previous) * 0.5;
        t += delta;
        previous = current;
    }

    TimeSeries *result = new (std::nothrow) PathSeries(*values, delta, 1.0);
    delete values;
    if (result == nullptr)
        *consoleStream << "TrapezoidalTimeSeriesIntegrator::integrate() Ran out of memory "
                          "creating PathSeries\n";
    return result;
}

int TrapezoidalTimeSeriesIntegrator::sendSelf(int, ObjectChannel &) {
    return 0;
}

int TrapezoidalTimeSeriesIntegrator::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}
