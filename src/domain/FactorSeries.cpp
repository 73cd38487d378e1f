/*
 * Answers the queries about a series from one stored factor, and sends or receives that factor as
 * a vector of length 1.
 */
#include "domain/FactorSeries.h"

#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

// The name is kept as a pointer, so its text must outlive the series, as a string literal does.
FactorSeries::FactorSeries(int classTag, const char *className, double factor)
    : TimeSeries(classTag), cFactor(factor), className(className) {}

FactorSeries::~FactorSeries() = default;

double FactorSeries::getDuration() {
    return 0.0;
}

double FactorSeries::getPeakFactor() {
    return cFactor;
}

double FactorSeries::getTimeIncr() {
    return 1.0;
}

int FactorSeries::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(1);
    data(0) = cFactor;
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << className << "::sendSelf() - channel failed to send data\n";
        return res;
    }
    return 0;
}

int FactorSeries::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(1);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        // The receive message also says sendSelf.
        *consoleStream << className << "::sendSelf() - channel failed to receive data\n";
        // After a failed receive the factor is 1.0, not its earlier value, and the channel's code
        // goes back to the caller.
        cFactor = 1.0;
        return res;
    }
    cFactor = data(0);
    return 0;
}
