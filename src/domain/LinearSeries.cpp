#include "domain/LinearSeries.h"

#include "core/MessageStream.h"
#include "core/Vector.h"
#include "output/ObjectChannel.h"

LinearSeries::LinearSeries(double factor) : TimeSeries(1), cFactor(factor) {}

LinearSeries::~LinearSeries() = default;

double LinearSeries::getFactor(double pseudoTime) {
    return cFactor * pseudoTime;
}

double LinearSeries::getDuration() {
    return 0.0;
}

double LinearSeries::getPeakFactor() {
    return cFactor;
}

double LinearSeries::getTimeIncr() {
    return 1.0;
}

void LinearSeries::Print(MessageStream &s, int) {
    s << "Linear Series: constant factor: " << cFactor << "\n";
}

int LinearSeries::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(1);
    data(0) = cFactor;
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "LinearSeries::sendSelf() - channel failed to send data\n";
        return res;
    }
    return 0;
}

int LinearSeries::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(1);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "LinearSeries::sendSelf() - channel failed to receive data\n";
        cFactor = 1.0;
        return res;
    }
    cFactor = data(0);
    return 0;
}
