/*
 * Evaluates a scaled sine inside a time window and gives zero outside it. The phase is counted
 * from the start time, so moving the window moves the wave with it. The five parameters travel as
 * one vector, in an order that sendSelf and recvSelf must share.
 */
#include "domain/TrigSeries.h"

#include <cmath>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/SeriesWindow.h"
#include "persistence/ObjectChannel.h"

namespace {
// The arcsine of 1 is a quarter turn, so four of them make 2 pi.
const double twoPi = 4.0 * std::asin(1.0);
}

TrigSeries::TrigSeries(double start, double finish, double thePeriod, double phaseShift,
                       double factor)
    : TimeSeries(classTags::timeSeries::TrigSeries), tStart(start), tFinish(finish),
      period(thePeriod), shift(phaseShift), cFactor(factor) {
    // getFactor divides by the period, so zero is replaced by pi here.
    if (period == 0.0) {
        *consoleStream << "TrigSeries::TrigSeries -- input period is zero, setting period to PI\n";
        period = 2.0 * std::asin(1.0);
    }
}

TrigSeries::TrigSeries()
    : TimeSeries(classTags::timeSeries::TrigSeries), tStart(0.0), tFinish(0.0), period(1.0),
      shift(0.0), cFactor(1.0) {}

TrigSeries::~TrigSeries() = default;

double TrigSeries::getFactor(double pseudoTime) {
    // The window's width serves as its step. From 0 to 10 the room is the smaller of 1e-8 and
    // 0.01, so 10.000000001 still counts as inside.
    if (!SeriesWindow(tStart, tFinish, tFinish - tStart).contains(pseudoTime))
        return 0.0;
    // With start 1, period 4, no shift and factor 2, time 2 is a quarter period in and gives 2.
    return cFactor * std::sin(twoPi * (pseudoTime - tStart) / period + shift);
}

double TrigSeries::getDuration() {
    return tFinish - tStart;
}

double TrigSeries::getPeakFactor() {
    return cFactor;
}

// The series has no sampling step of its own, so the whole span is reported as one increment.
double TrigSeries::getTimeIncr() {
    return tFinish - tStart;
}

void TrigSeries::Print(MessageStream &s, int) {
    s << "Trig Series"
      << "\n";
    s << "\tFactor: " << cFactor << "\n";
    s << "\ttStart: " << tStart << "\n";
    s << "\ttFinish: " << tFinish << "\n";
    s << "\tPeriod: " << period << "\n";
    s << "\tPhase Shift: " << shift << "\n";
}

int TrigSeries::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(5);
    data(0) = cFactor;
    data(1) = tStart;
    data(2) = tFinish;
    data(3) = period;
    data(4) = shift;
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "TrigSeries::sendSelf() - channel failed to send data\n";
        return res;
    }
    return 0;
}

int TrigSeries::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(5);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "TrigSeries::sendSelf() - channel failed to receive data\n";
        // A failed receive puts back the blank series' values, whatever the object held before.
        cFactor = 1.0;
        tStart = 0.0;
        tFinish = 0.0;
        period = 1.0;
        shift = 0.0;
        return res;
    }
    cFactor = data(0);
    tStart = data(1);
    tFinish = data(2);
    period = data(3);
    shift = data(4);
    return 0;
}
