#ifndef TARVELIN_RELIABILITY_POLAKHESEARCHDIRECTIONANDMERITFUNCTION_H
#define TARVELIN_RELIABILITY_POLAKHESEARCHDIRECTIONANDMERITFUNCTION_H

// Polak and He's direction for the constrained minimum-distance problem,
// found from a small quadratic programme on the pair (u, gradient), together
// with the merit check that goes with it. theta of the last direction is
// what the check uses, so the two roles must come from one object.

#include "reliability/MeritFunctionCheck.h"
#include "reliability/SearchDirection.h"

class PolakHeSearchDirectionAndMeritFunction : public SearchDirection, public MeritFunctionCheck {
public:
    PolakHeSearchDirectionAndMeritFunction(double gamma, double delta);

    int computeSearchDirection(int stepNumber, const Vector &u, double g,
                               const Vector &gradient) override;
    Vector getSearchDirection() override { return searchDirection; }

    int check(const Vector &u_old, double g_old, const Vector &gradient_old, double stepSize,
              const Vector &direction, double g_new) override;
    double getMeritFunctionValue(const Vector &u, double g, const Vector &gradient) override;
    int updateMeritParameters(const Vector &u, double g, const Vector &gradient) override;

    // The merit factor (the meritFunctionCheck command's -factor).
    int setAlpha(double alpha);

private:
    Vector searchDirection;
    double theta = 0.0;
    double alpha = 0.0;
    double gamma;
    double delta;
};

#endif
