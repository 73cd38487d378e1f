#include "domain/LinearSeries.h"

#include "core/MessageStream.h"

LinearSeries::LinearSeries(double factor) : FactorSeries(1, "LinearSeries", factor) {}

LinearSeries::~LinearSeries() = default;

double LinearSeries::getFactor(double pseudoTime) {
    return cFactor * pseudoTime;
}

void LinearSeries::Print(MessageStream &s, int) {
    s << "Linear Series: constant factor: " << cFactor << "\n";
}
