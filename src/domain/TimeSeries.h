#ifndef TARVELIN_DOMAIN_TIMESERIES_H
#define TARVELIN_DOMAIN_TIMESERIES_H

// A load factor as a function of the (pseudo-)time of the Domain. Load
// patterns scale their loads by it; ground motions read their histories from
// series. A series belongs to whoever holds it.

#include "core/TransmittableObject.h"

class MessageStream;
class Information;

class TimeSeries : public TransmittableObject {
public:
    explicit TimeSeries(int classTag);
    ~TimeSeries() override;

    virtual double getFactor(double pseudoTime) = 0;
    virtual double getDuration() = 0;
    virtual double getPeakFactor() = 0;
    virtual double getTimeIncr() = 0;
    virtual void Print(MessageStream &s, int flag = 0) = 0;

    // Parameters of the sensitivity layer; the plain series have none.
    virtual int setParameter(const char **argv, int argc, Information &info);
    virtual int updateParameter(int parameterID, Information &info);
    virtual int activateParameter(int parameterID);
    virtual double getFactorSensitivity(double pseudoTime);
};

#endif
