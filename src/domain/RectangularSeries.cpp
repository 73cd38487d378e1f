/*
 * Gives a constant factor inside a time window and zero elsewhere, and moves its three numbers
 * through a channel as one vector. Duration, peak and time increment are worked out on request
 * from start, finish and factor, so a query changes no state. A blank object becomes useful once
 * recvSelf has filled it from what sendSelf packed.
 */
#include "domain/RectangularSeries.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/SeriesWindow.h"
#include "persistence/ObjectChannel.h"

RectangularSeries::RectangularSeries(double start, double finish, double factor)
    : TimeSeries(classTags::timeSeries::RectangularSeries), tStart(start), tFinish(finish),
      cFactor(factor) {}

RectangularSeries::RectangularSeries() : RectangularSeries(0.0, 0.0, 0.0) {}

RectangularSeries::~RectangularSeries() = default;

double RectangularSeries::getFactor(double pseudoTime) {
    if (SeriesWindow(tStart, tFinish, tFinish - tStart).contains(pseudoTime))
        return cFactor;
    return 0.0;
}

double RectangularSeries::getDuration() {
    return tFinish - tStart;
}

double RectangularSeries::getPeakFactor() {
    return cFactor;
}

double RectangularSeries::getTimeIncr() {
    return tFinish - tStart;
}

void RectangularSeries::Print(MessageStream &s, int) {
    s << "Rectangular Series: factor: " << cFactor << "  tStart: " << tStart
      << "  tFinish: " << tFinish << "\n";
}

int RectangularSeries::sendSelf(int commitTag, ObjectChannel &channel) {
    // The slots are factor, start, finish. recvSelf unpacks by the same positions, so the two must
    // change together.
    Vector data(3);
    data(0) = cFactor;
    data(1) = tStart;
    data(2) = tFinish;
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "RectangularSeries::sendSelf() - channel failed to send data\n";
        return res;
    }
    return 0;
}

int RectangularSeries::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(3);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "RectangularSeries::sendSelf() - channel failed to receive data\n";
        // A failed receive leaves factor 1 with start and finish both 0, so nothing from before
        // the call survives.
        cFactor = 1.0;
        tStart = 0.0;
        tFinish = 0.0;
        return res;
    }
    cFactor = data(0);
    tStart = data(1);
    tFinish = data(2);
    return 0;
}
