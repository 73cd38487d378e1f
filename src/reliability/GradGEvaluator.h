#ifndef TARVELIN_RELIABILITY_GRADGEVALUATOR_H
#define TARVELIN_RELIABILITY_GRADGEVALUATOR_H

// Computes the gradient of the active limit-state function with respect to
// the random variables, in their own space, at a point x where g was just
// evaluated, and keeps the derivatives of g with respect to the script
// parameters ({par_i}) that the expression names.

#include <string>
#include <vector>

#include <tcl.h>

#include "core/Matrix.h"
#include "core/Vector.h"

class ReliabilityModel;

class GradGEvaluator {
public:
    GradGEvaluator(ReliabilityModel *passedReliabilityModel, Tcl_Interp *passedTclInterp);
    virtual ~GradGEvaluator();

    GradGEvaluator(const GradGEvaluator &) = delete;
    GradGEvaluator &operator=(const GradGEvaluator &) = delete;

    // 0, or -1 after a message. g is the active function's value at x and
    // the model is in the state of x.
    virtual int evaluate_grad_g(double g, const Vector &x) = 0;
    // The gradients of every limit-state function; gValues(k-1) is g of
    // function k at x.
    virtual int evaluate_all_grad_g(const Vector &gValues, const Vector &x) = 0;
    virtual Vector get_grad_g() = 0;
    // Random variables by limit-state functions, one column per function.
    virtual Matrix get_all_grad_g() = 0;
    virtual Matrix getDgDdispl();
    // Rows (parameter number, dg/dpar); 1 x 1 zero when no {par_i} was met.
    Matrix getDgDpar();

    // dg/dpar of every {par_i} of the active function by a forward
    // difference of the expression; -1, after a message, when a parameter
    // variable cannot be read or the expression cannot be evaluated.
    int computeParameterDerivatives(double g);

protected:
    ReliabilityModel *theReliabilityModel;
    Tcl_Interp *theTclInterp;

private:
    std::vector<double> parameterRows;
    std::vector<std::string> pieces;
};

#endif
