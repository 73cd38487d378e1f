/*
 * Declares a time series that ignores the time; the factor itself is kept by FactorSeries and
 * defaults to 1.0.
 */
#ifndef TARVELIN_DOMAIN_CONSTANTSERIES_H
#define TARVELIN_DOMAIN_CONSTANTSERIES_H

#include "domain/FactorSeries.h"

// The same factor at every time.

class ConstantSeries : public FactorSeries {
public:
    explicit ConstantSeries(double cFactor = 1.0);
    ~ConstantSeries() override;

    double getFactor(double pseudoTime) override;
    void Print(MessageStream &s, int flag = 0) override;
};

#endif
