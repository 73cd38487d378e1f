#ifndef TARVELIN_RELIABILITY_CORRELATIONCOEFFICIENT_H
#define TARVELIN_RELIABILITY_CORRELATIONCOEFFICIENT_H

// The correlation coefficient between two random variables, addressed by
// their numbers. Nothing checks the numbers or the range of the value here;
// the Nataf transformation reads these as the user gave them.

#include "domain/ReliabilityItem.h"

class CorrelationCoefficient : public ReliabilityItem {
public:
    CorrelationCoefficient(int tag, int rv1, int rv2, double correlation);

    void Print(MessageStream &s, int flag = 0) override;

    int getRv1() const { return rv1; }
    int getRv2() const { return rv2; }
    double getCorrelation() const { return correlation; }

private:
    int rv1;
    int rv2;
    double correlation;
};

#endif
