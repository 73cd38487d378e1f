#include "domain/TrapezoidalTimeSeriesIntegrator.h"

#include <climits>
#include <cmath>
#include <new>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/PathSeries.h"
#include "domain/SeriesWindow.h"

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
    const double duration = theSeries->getDuration();
    double steps = duration / delta + 1.0;
    int numSteps =
        (steps >= 1.0 && steps < static_cast<double>(INT_MAX)) ? static_cast<int>(steps) : 0;
    // A duration that is a whole number of steps but divides to just below
    // it (0.3 / 0.1 is 2.9999999999999996) keeps its last step.
    if (numSteps >= 1 && numSteps < INT_MAX &&
        SeriesWindow(0.0, duration, delta).contains(numSteps * delta))
        numSteps++;
    Vector *values = numSteps >= 1 ? new (std::nothrow) Vector(numSteps) : nullptr;
    if (values == nullptr || values->Size() != numSteps) {
        *consoleStream << "TrapezoidalTimeSeriesIntegrator::integrate() Ran out of memory "
                          "allocating Vector of size "
                       << numSteps << "\n";
        delete values;
        return nullptr;
    }

    // The times are i delta, not sums of steps: their round-off does not
    // grow along a long record.
    double previous = theSeries->getFactor(0.0);
    (*values)(0) = delta * previous * 0.5;
    for (int i = 1; i < numSteps; i++) {
        double current = theSeries->getFactor(i * delta);
        (*values)(i) = (*values)(i - 1) + delta * (current + previous) * 0.5;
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
