#ifndef TARVELIN_DOMAIN_LINEARSERIES_H
#define TARVELIN_DOMAIN_LINEARSERIES_H

#include "domain/TimeSeries.h"

// A factor growing in proportion to time: cFactor * t.

class LinearSeries : public TimeSeries {
public:
    explicit LinearSeries(double cFactor = 1.0);
    ~LinearSeries() override;

    double getFactor(double pseudoTime) override;
    double getDuration() override;
    double getPeakFactor() override;
    double getTimeIncr() override;
    void Print(MessageStream &s, int flag = 0) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    double cFactor;
};

#endif
