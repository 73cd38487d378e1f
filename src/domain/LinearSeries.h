#ifndef TARVELIN_DOMAIN_LINEARSERIES_H
#define TARVELIN_DOMAIN_LINEARSERIES_H

#include "domain/FactorSeries.h"

// A factor growing in proportion to time: cFactor * t.

class LinearSeries : public FactorSeries {
public:
    explicit LinearSeries(double cFactor = 1.0);
    ~LinearSeries() override;

    double getFactor(double pseudoTime) override;
    void Print(MessageStream &s, int flag = 0) override;
};

#endif
