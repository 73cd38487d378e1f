#ifndef TARVELIN_RELIABILITY_ADKZHANGMERITFUNCTIONCHECK_H
#define TARVELIN_RELIABILITY_ADKZHANGMERITFUNCTIONCHECK_H

// The merit function of Zhang and Der Kiureghian, u.u / 2 + c |g|, with the
// penalty c kept above |u| / |gradient| (times multi, plus add), and the
// Armijo-type test of its decrease along the direction.

#include "reliability/MeritFunctionCheck.h"

class AdkZhangMeritFunctionCheck : public MeritFunctionCheck {
public:
    AdkZhangMeritFunctionCheck(double multi, double add, double factor);

    int check(const Vector &u_old, double g_old, const Vector &gradient_old, double stepSize,
              const Vector &direction, double g_new) override;
    double getMeritFunctionValue(const Vector &u, double g, const Vector &gradient) override;
    int updateMeritParameters(const Vector &u, double g, const Vector &gradient) override;

private:
    double multi;
    double add;
    double factor;
    double c = 0.0;
};

#endif
