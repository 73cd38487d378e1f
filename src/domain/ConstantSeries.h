#ifndef TARVELIN_DOMAIN_CONSTANTSERIES_H
#define TARVELIN_DOMAIN_CONSTANTSERIES_H

#include "domain/TimeSeries.h"

// The same factor at every time.

class ConstantSeries : public TimeSeries {
public:
    explicit ConstantSeries(double cFactor = 1.0);
    ~ConstantSeries() override;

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
