#ifndef TARVELIN_DOMAIN_FACTORSERIES_H
#define TARVELIN_DOMAIN_FACTORSERIES_H

#include "domain/TimeSeries.h"

// Base of the series that a constant factor alone describes (the constant
// and the linear series): no duration, the factor as the peak, a time
// increment of 1, and a message of the one factor. Each names itself in
// its messages.

class FactorSeries : public TimeSeries {
public:
    ~FactorSeries() override;

    double getDuration() override;
    double getPeakFactor() override;
    double getTimeIncr() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

protected:
    // className names the series in its messages.
    FactorSeries(int classTag, const char *className, double cFactor);

    double cFactor;

private:
    const char *className;
};

#endif
