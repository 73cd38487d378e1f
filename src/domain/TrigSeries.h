#ifndef TARVELIN_DOMAIN_TRIGSERIES_H
#define TARVELIN_DOMAIN_TRIGSERIES_H

#include "domain/TimeSeries.h"

// A sine of given period and phase shift between a start and a finish time,
// zero outside: cFactor sin(2 pi (t - tStart) / period + shift).
class TrigSeries : public TimeSeries {
public:
    TrigSeries(double tStart, double tFinish, double period, double shift, double cFactor = 1.0);
    TrigSeries(); // blank, for the broker
    ~TrigSeries() override;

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
    double period;
    double shift; // phase shift in radians
    double cFactor;
};

#endif
