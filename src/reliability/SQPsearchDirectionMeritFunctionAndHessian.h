#ifndef TARVELIN_RELIABILITY_SQPSEARCHDIRECTIONMERITFUNCTIONANDHESSIAN_H
#define TARVELIN_RELIABILITY_SQPSEARCHDIRECTIONMERITFUNCTIONANDHESSIAN_H

// Sequential quadratic programming for the design point: the direction
// solves the KKT system of the quadratic model with a damped-BFGS Hessian
// approximation B, and the augmented-Lagrangian merit check uses the
// multiplier estimate lambda of that solve. The three roles share the
// multiplier and the penalty parameters, so they are one object.

#include "core/Matrix.h"
#include "reliability/HessianApproximation.h"
#include "reliability/MeritFunctionCheck.h"
#include "reliability/SearchDirection.h"

class SQPsearchDirectionMeritFunctionAndHessian : public SearchDirection,
                                                  public MeritFunctionCheck,
                                                  public HessianApproximation {
public:
    // c_bar below 1 and e_bar above 1 are reported and kept.
    SQPsearchDirectionMeritFunctionAndHessian(double c_bar, double e_bar);

    int computeSearchDirection(int stepNumber, const Vector &u, double g,
                               const Vector &gradient) override;
    Vector getSearchDirection() override { return searchDirection; }

    int check(const Vector &u_old, double g_old, const Vector &gradient_old, double stepSize,
              const Vector &direction, double g_new) override;
    double getMeritFunctionValue(const Vector &u, double g, const Vector &gradient) override;
    int updateMeritParameters(const Vector &u, double g, const Vector &gradient) override;

    Matrix getHessianApproximation() override { return B; }
    int setHessianToIdentity(int size) override;
    int updateHessianApproximation(const Vector &u_old, double g_old, const Vector &gradient_old,
                                   double stepSize, const Vector &direction, double g_new,
                                   const Vector &gradient_new) override;

    // The Hessian approximation the direction uses (its own, as the
    // commands set it).
    void setHessianApproximation(HessianApproximation *theHessian) {
        theHessianApproximation = theHessian;
    }
    // The merit factor; above 0.5 is reported and kept.
    int setAlpha(double alpha);

private:
    HessianApproximation *theHessianApproximation = nullptr;
    double c_bar;
    double e_bar;
    double alpha = 0.0;
    Vector searchDirection;
    Matrix B;
    double delta = 1.0;
    double c;
    double e = 1.0;
    double lambda = 0.0;
};

#endif
