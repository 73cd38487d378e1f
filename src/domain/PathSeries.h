#ifndef TARVELIN_DOMAIN_PATHSERIES_H
#define TARVELIN_DOMAIN_PATHSERIES_H

#include "domain/TimeSeries.h"

class Vector;

// Values at a constant time increment, interpolated linearly; zero before
// time 0 and from the time of the last value on.
class PathSeries : public TimeSeries {
public:
    PathSeries(const Vector &thePath, double pathTimeIncr = 1.0, double cFactor = 1.0);
    PathSeries(const char *fileName, double pathTimeIncr = 1.0, double cFactor = 1.0);
    PathSeries(); // blank, for the broker
    ~PathSeries() override;

    PathSeries(const PathSeries &) = delete;
    PathSeries &operator=(const PathSeries &) = delete;

    double getFactor(double pseudoTime) override;
    double getDuration() override;
    double getPeakFactor() override;
    double getTimeIncr() override;
    void Print(MessageStream &s, int flag = 0) override;

    // True when the series holds no values: the file could not be read, it
    // held no number, or the path given was empty. Such a series is always 0.
    bool isEmpty() const;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    Vector *thePath;
    double pathTimeIncr;
    double cFactor;
    int otherDbTag;
    int lastSendCommitTag;
};

#endif
