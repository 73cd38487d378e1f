/*
 * Multiplies the time by a constant, with no limits: a factor of 2 gives 3 at time 1.5 and -2 at
 * time -1.
 */
#include "domain/LinearSeries.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"

LinearSeries::LinearSeries(double factor)
    : FactorSeries(classTags::timeSeries::LinearSeries, "LinearSeries", factor) {}

LinearSeries::~LinearSeries() = default;

double LinearSeries::getFactor(double pseudoTime) {
    return cFactor * pseudoTime;
}

void LinearSeries::Print(MessageStream &s, int) {
    s << "Linear Series: constant factor: " << cFactor << "\n";
}
