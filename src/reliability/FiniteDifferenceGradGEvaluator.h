#ifndef TARVELIN_RELIABILITY_FINITEDIFFERENCEGRADGEVALUATOR_H
#define TARVELIN_RELIABILITY_FINITEDIFFERENCEGRADGEVALUATOR_H

// The gradient by forward differences: one more analysis and evaluation of
// g per random variable, each variable moved by its standard deviation over
// the perturbation factor. The model is left in the state of the last
// perturbed point.

#include "reliability/GradGEvaluator.h"

class GFunEvaluator;

class FiniteDifferenceGradGEvaluator : public GradGEvaluator {
public:
    FiniteDifferenceGradGEvaluator(GFunEvaluator *passedGFunEvaluator,
                                   ReliabilityModel *passedReliabilityModel,
                                   Tcl_Interp *passedTclInterp, double perturbationFactor,
                                   bool doGradientCheck, bool reComputeG);

    int evaluate_grad_g(double g, const Vector &x) override;
    int evaluate_all_grad_g(const Vector &gValues, const Vector &x) override;
    Vector get_grad_g() override { return grad_g; }
    Matrix get_all_grad_g() override;
    // dg/du of every {u_node_dof} of the active function, from the current
    // interpreter variables: rows (node, dof, dg/du).
    Matrix getDgDdispl() override;

private:
    // Standard deviation of random variable i over the factor; 0 after a
    // message when the variable is missing.
    double perturbation(int i);
    int runAndEvaluate(const Vector &x, bool run);

    GFunEvaluator *theGFunEvaluator;
    Vector grad_g;
    Matrix grad_g_allLSF;
    bool haveAllGradients = false;
    double perturbationFactor;
    bool doGradientCheck;
    bool reComputeG;
    Vector perturbed;
};

#endif
