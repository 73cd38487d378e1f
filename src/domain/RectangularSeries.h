#ifndef TARVELIN_DOMAIN_RECTANGULARSERIES_H
#define TARVELIN_DOMAIN_RECTANGULARSERIES_H

#include "domain/TimeSeries.h"

// A constant factor between a start and a finish time (both included), zero
// outside.
class RectangularSeries : public TimeSeries {
public:
    RectangularSeries(double tStart, double tFinish, double cFactor = 1.0);
    RectangularSeries(); // blank, for the broker
    ~RectangularSeries() override;

    double getFactor(double pseudoTime) override;
    double getDuration() override;
    double getPeakFactor() override;
    double getTimeIncr() override;
    void Print(MessageStream &s, int flag = 0) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    double tStart;
    double tFinish;
    double cFactor;
};

#endif
