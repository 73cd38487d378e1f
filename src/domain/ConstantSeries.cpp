#include "domain/ConstantSeries.h"

#include "core/MessageStream.h"
#include "core/Vector.h"
#include "output/ObjectChannel.h"

ConstantSeries::ConstantSeries(double factor) : TimeSeries(5), cFactor(factor) {}

ConstantSeries::~ConstantSeries() = default;

double ConstantSeries::getFactor(double /*pseudoTime*/) {
    return cFactor;
}

double ConstantSeries::getDuration() {
    return 0.0;
}

double ConstantSeries::getPeakFactor() {
    return cFactor;
}

double ConstantSeries::getTimeIncr() {
    return 1.0;
}

void ConstantSeries::Print(MessageStream &s, int) {
    s << "Constant Series: factor: " << cFactor << "\n";
}

int ConstantSeries::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(1);
    data(0) = cFactor;
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "ConstantSeries::sendSelf() - channel failed to send data\n";
        return res;
    }
    return 0;
}

int ConstantSeries::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(1);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "ConstantSeries::sendSelf() - channel failed to receive data\n";
        cFactor = 1.0;
        return res;
    }
    cFactor = data(0);
    return 0;
}
