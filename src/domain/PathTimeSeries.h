#ifndef TARVELIN_DOMAIN_PATHTIMESERIES_H
#define TARVELIN_DOMAIN_PATHTIMESERIES_H

#include "domain/TimeSeries.h"

class Vector;

// Values at given times, interpolated linearly; zero before the first and
// after the last time. The interval of the last call is kept, so successive
// calls at nearby times cost one or two comparisons.
class PathTimeSeries : public TimeSeries {
public:
    PathTimeSeries(const Vector &thePath, const Vector &theTime, double cFactor = 1.0);
    PathTimeSeries(const char *pathFileName, const char *timeFileName, double cFactor = 1.0);
    PathTimeSeries(const char *fileName, double cFactor = 1.0); // time/value pairs
    PathTimeSeries();                                           // blank, for the broker
    ~PathTimeSeries() override;

    PathTimeSeries(const PathTimeSeries &) = delete;
    PathTimeSeries &operator=(const PathTimeSeries &) = delete;

    double getFactor(double pseudoTime) override;
    double getDuration() override;
    double getPeakFactor() override;
    double getTimeIncr() override;
    void Print(MessageStream &s, int flag = 0) override;

    // True when the series holds no points: a file could not be read, the
    // counts differed, or the vectors given were empty or of unequal sizes.
    bool isEmpty() const;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    void release();

    Vector *thePath;
    Vector *time;
    int currentTimeLoc;
    double cFactor;
    int dbTag1;
    int dbTag2;
    int lastSendCommitTag;
};

#endif
