#ifndef TARVELIN_RELIABILITY_TARVELINGRADGEVALUATOR_H
#define TARVELIN_RELIABILITY_TARVELINGRADGEVALUATOR_H

// The gradient of the limit-state function from response sensitivities
// found by direct differentiation: no analysis beyond the one that gave g.
// The chain rule joins the derivatives of the expression with respect to
// each displacement {u_node_dof} and velocity {ud_node_dof} it names
// (forward differences of the expression) with the sensitivities of those
// responses to every random variable (sensNodeDisp, sensNodeVel after
// computeGradients), and adds the expression's explicit dependence on
// {x_i}. It needs a sensitivity algorithm that differentiates with respect
// to the random variables.

#include "reliability/GradGEvaluator.h"

class TarvelinGradGEvaluator : public GradGEvaluator {
public:
    TarvelinGradGEvaluator(Tcl_Interp *passedTclInterp, ReliabilityModel *passedReliabilityModel,
                           bool doGradientCheck);

    int evaluate_grad_g(double g, const Vector &x) override;
    int evaluate_all_grad_g(const Vector &gValues, const Vector &x) override;
    Vector get_grad_g() override { return grad_g; }
    Matrix get_all_grad_g() override;
    // Rows (node, dof, dg/du) of the {u_node_dof} of the last evaluation.
    Matrix getDgDdispl() override;

private:
    // dg/dv of the expression's variable name by a forward difference about
    // its present value; false after a message when it cannot be formed.
    bool expressionDerivative(const std::string &name, double g, double &derivative);
    // The sensitivity of a node's response to random variable k, asked of
    // the interpreter; false after a message.
    bool responseSensitivity(const char *command, int node, int dof, int k, double &value);

    Vector grad_g;
    Matrix grad_g_allLSF;
    bool haveAllGradients = false;
    std::vector<double> dgDdisplRows;
    bool doGradientCheck;
};

#endif
