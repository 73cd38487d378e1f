#ifndef TARVELIN_ANALYSIS_HHT1_H
#define TARVELIN_ANALYSIS_HHT1_H

// The variant of the HHT alpha method whose iteration matrix takes the
// stiffness with weight 1.0; gamma and beta always follow from alpha. A
// failed step is undone like any other.

#include "analysis/HHT.h"

class HHT1 : public HHT {
public:
    explicit HHT1(double alpha);
    HHT1(double alpha, double alphaM, double betaK, double betaKi, double betaKc);
    ~HHT1() override;

    void Print(MessageStream &s, int flag = 0) override;
};

#endif
