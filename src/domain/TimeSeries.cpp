#include "domain/TimeSeries.h"

TimeSeries::TimeSeries(int classTag) : TransmittableObject(classTag) {}

TimeSeries::~TimeSeries() = default;

// The plain series have no parameters: every word is "not found".
int TimeSeries::setParameter(const char **, int, Information &) {
    return -1;
}

int TimeSeries::updateParameter(int, Information &) {
    return 0;
}

int TimeSeries::activateParameter(int) {
    return 0;
}

double TimeSeries::getFactorSensitivity(double) {
    return 0.0;
}
