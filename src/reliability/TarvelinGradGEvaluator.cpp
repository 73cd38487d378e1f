/*
 * Turns the responses of an analysis already made into the gradient of the active limit-state
 * function by the chain rule. evaluate_grad_g walks the names in the expression, perturbs their
 * Tcl variables one at a time and re-evaluates the expression text, while the interpreter's
 * commands supply the response sensitivities. The Tcl variables are shared by these steps, so each
 * perturbation is undone before the next begins. The result is gathered in grad_g, which
 * evaluate_all_grad_g copies into a column before it moves to the next function.
 */
#include "reliability/TarvelinGradGEvaluator.h"

#include <cstdio>
#include <set>
#include <string>

#include "core/MessageStream.h"
#include "reliability/ExpressionTokens.h"
#include "reliability/LimitStateFunction.h"
#include "reliability/RandomVariable.h"
#include "reliability/ReliabilityModel.h"

using namespace expressionTokens;

namespace {
const char *const who = "TarvelinGradGEvaluator::evaluate_grad_g() - ";
}

// The model is used here to size grad_g, so it must not be null.
TarvelinGradGEvaluator::TarvelinGradGEvaluator(Tcl_Interp *passedTclInterp,
                                               ReliabilityModel *passedReliabilityModel,
                                               bool passedDoGradientCheck)
    : GradGEvaluator(passedReliabilityModel, passedTclInterp),
      grad_g(passedReliabilityModel->getNumberOfRandomVariables()),
      doGradientCheck(passedDoGradientCheck) {}

bool TarvelinGradGEvaluator::expressionDerivative(const std::string &name, double g,
                                                  double &derivative) {
    int lsf = theReliabilityModel->getActiveLimitStateFunctionTag();
    LimitStateFunction *theFunction = theReliabilityModel->getLimitStateFunction(lsf);
    std::string problem;
    double v = 0.0;
    // Reading "$name" takes the value the last analysis left in the interpreter; that value is the
    // base of the step and is what is put back afterwards.
    if (theFunction == nullptr || !evaluate(theTclInterp, ("$" + name).c_str(), v, problem)) {
        *consoleStream << who << "\n"
                       << " could not read {" << name << "}: " << problem << "\n";
        return false;
    }
    // A relative step has no size at a zero response; an absolute one of
    // the same order is taken there instead of dividing by zero.
    double h = v != 0.0 ? 0.001 * v : 0.001;
    // The step follows the sign of v: 2.0 gives h = 0.002 and -2.0 gives h = -0.002. The quotient
    // stays right because gp - g is divided by the same signed h.
    double gp = 0.0;
    bool evaluated = setVariable(theTclInterp, name, v + h) &&
                     evaluate(theTclInterp, theFunction->getTokenizedExpression(), gp, problem);
    // Restored before the outcome is looked at, so a failed evaluation does not leave the shifted
    // value for later names to be evaluated with.
    setVariable(theTclInterp, name, v);
    if (!evaluated) {
        *consoleStream << who << "\n"
                       << " could not evaluate the limit-state function with {" << name
                       << "} perturbed: " << problem << "\n";
        return false;
    }
    // g has to be the expression's value at the unperturbed variables; an error in it is magnified
    // by 1 / h.
    derivative = (gp - g) / h;
    return true;
}

bool TarvelinGradGEvaluator::responseSensitivity(const char *command, int node, int dof, int k,
                                                 double &value) {
    // For example "sensNodeDisp 3 1 2" asks for node 3, dof 1 and random variable 2.
    std::string text = std::string(command) + " " + std::to_string(node) + " " +
                       std::to_string(dof) + " " + std::to_string(k);
    if (Tcl_Eval(theTclInterp, text.c_str()) != TCL_OK ||
        !readNumber(Tcl_GetStringResult(theTclInterp), value)) {
        *consoleStream << who << "\n"
                       << " could not read the sensitivity: " << text << ": "
                       << Tcl_GetStringResult(theTclInterp) << "\n";
        // The reset comes after the message, which still prints the interpreter's result.
        Tcl_ResetResult(theTclInterp);
        return false;
    }
    Tcl_ResetResult(theTclInterp);
    return true;
}

// Expects g and the interpreter's variables to belong to x and the active limit-state function. On
// failure it returns -1, and grad_g may then hold a partial sum.
int TarvelinGradGEvaluator::evaluate_grad_g(double g, const Vector &x) {
    // Cleared before anything can fail, so getDgDdispl does not return rows of an earlier
    // evaluation.
    dgDdisplRows.clear();
    if (computeParameterDerivatives(g) < 0)
        return -1;

    // The response sensitivities of every random variable, into the nodes
    // (nothing to do when the algorithm computed them at every step).
    if (Tcl_Eval(theTclInterp, "computeGradients") != TCL_OK) {
        *consoleStream << who << "\n"
                       << " the response sensitivities could not be computed: "
                       << Tcl_GetStringResult(theTclInterp) << "\n";
        Tcl_ResetResult(theTclInterp);
        return -1;
    }
    Tcl_ResetResult(theTclInterp);

    int lsf = theReliabilityModel->getActiveLimitStateFunctionTag();
    LimitStateFunction *theFunction = theReliabilityModel->getLimitStateFunction(lsf);
    if (theFunction == nullptr) {
        *consoleStream << who << "\n"
                       << " could not find limit-state function with tag #" << lsf << "."
                       << "\n";
        return -1;
    }
    // The number of random variables may differ from the one seen by the constructor, so the size
    // is checked at each evaluation.
    const int n = theReliabilityModel->getNumberOfRandomVariables();
    if (grad_g.Size() != n)
        grad_g = Vector(n);
    grad_g.Zero();
    // The loop below reads x(i - 1) for i up to n; a shorter point would be read past its end.
    if (x.Size() < n) {
        *consoleStream << who << "\n"
                       << " the point has " << x.Size() << " entries for " << n
                       << " random variables."
                       << "\n";
        return -1;
    }

    std::vector<std::string> pieces;
    LimitStateFunction::splitAtBraces(theFunction->getExpression(), pieces);
    // A name written twice is one variable: its derivative already takes in
    // every place it appears, and counting it twice would double it.
    std::set<std::string> seen;
    for (const std::string &token : pieces) {
        // insert reports false in its second member for a name already met. Pieces matching none
        // of the forms below, such as an operator between two names, are skipped.
        if (token.empty() || !seen.insert(token).second)
            continue;
        int indices[2] = {0, 0};
        if (token[0] == 'x' && readIndices(token, "x_", 1, indices)) {
            // The expression's explicit dependence on x_i.
            int i = indices[0];
            RandomVariable *rv = theReliabilityModel->getRandomVariable(i);
            // The range test keeps x(i - 1) and grad_g(i - 1) inside their vectors, whatever index
            // the expression's author wrote.
            if (rv == nullptr || i < 1 || i > n) {
                *consoleStream << who << "\n"
                               << " could not find random variable with tag #" << i << "."
                               << "\n";
                return -1;
            }
            // The step is scaled by the variable's spread: a deviation of 5 gives h = 0.005. A
            // deviation of 0 gives no step and is refused below, before the division.
            double h = 0.001 * rv->getStdv();
            std::string problem;
            double gp = 0.0;
            bool evaluated =
                setVariable(theTclInterp, token, x(i - 1) + h) &&
                evaluate(theTclInterp, theFunction->getTokenizedExpression(), gp, problem);
            setVariable(theTclInterp, token, x(i - 1));
            if (!evaluated || h == 0.0) {
                *consoleStream << who << "\n"
                               << " could not differentiate the limit-state function by {" << token
                               << "}: " << problem << "\n";
                return -1;
            }
            // Added, not assigned, since a response in the same expression may depend on this
            // variable too. For {x_1} - {u_5_1}, entry 1 collects 1 from here and minus the
            // sensitivity of u_5_1 from the response branch.
            grad_g(i - 1) += (gp - g) / h;
            continue;
        }
        // Both response forms begin with u, so the velocity prefix is tested first and decides
        // which pattern the indices are read with.
        bool velocity = token.compare(0, 2, "ud") == 0;
        if (velocity ? !readIndices(token, "ud_", 2, indices)
                     : (token[0] != 'u' || !readIndices(token, "u_", 2, indices)))
            continue;
        double d = 0.0;
        // The derivative by the response does not depend on k, so it is formed once and multiplied
        // by n sensitivities.
        if (!expressionDerivative(token, g, d))
            return -1;
        for (int k = 1; k <= n; k++) {
            double sensitivity = 0.0;
            if (!responseSensitivity(velocity ? "sensNodeVel" : "sensNodeDisp", indices[0],
                                     indices[1], k, sensitivity))
                return -1;
            grad_g(k - 1) += d * sensitivity;
        }
        // Three entries are pushed together; getDgDdispl relies on this grouping. Velocities have
        // no row there.
        if (!velocity) {
            dgDdisplRows.push_back(indices[0]);
            dgDdisplRows.push_back(indices[1]);
            dgDdisplRows.push_back(d);
        }
    }

    if (!doGradientCheck)
        return 0;

    // The check lists the gradient and ends the evaluation.
    std::FILE *file = std::fopen("DDMgradients.out", "w");
    *consoleStream << "\n";
    // If the file could not be opened, the gradient is still listed on the console.
    for (int i = 1; i <= grad_g.Size(); i++) {
        *consoleStream << "DDM(" << i << ") = " << grad_g(i - 1) << "\n";
        if (file != nullptr)
            std::fprintf(file, "%20.16e \n", grad_g(i - 1));
    }
    if (file != nullptr)
        std::fclose(file);
    // With the check on, this also stops evaluate_all_grad_g after its first function and leaves
    // haveAllGradients false.
    return -1;
}

// Rows are random variables and columns are limit-state functions. Entry k - 1 of gValues belongs
// to tag k, so the tags must run from 1 to m. The active tag is left at the last function tried.
int TarvelinGradGEvaluator::evaluate_all_grad_g(const Vector &gValues, const Vector &x) {
    const int m = gValues.Size();
    if (grad_g_allLSF.noRows() != x.Size() || grad_g_allLSF.noCols() != m)
        grad_g_allLSF = Matrix(x.Size(), m);
    grad_g_allLSF.Zero();
    // Lowered until the loop has finished, so that get_all_grad_g does not hand out a matrix
    // filled only in part.
    haveAllGradients = false;
    for (int k = 1; k <= m; k++) {
        theReliabilityModel->setActiveLimitStateFunctionTag(k);
        if (evaluate_grad_g(gValues(k - 1), x) < 0)
            return -1;
        // x may be longer than grad_g; the rows beyond it keep the zeros set above.
        for (int i = 0; i < x.Size() && i < grad_g.Size(); i++)
            grad_g_allLSF(i, k - 1) = grad_g(i);
    }
    haveAllGradients = true;
    return 0;
}

// Returns a 1 by 1 matrix as a placeholder until evaluate_all_grad_g has succeeded.
Matrix TarvelinGradGEvaluator::get_all_grad_g() {
    if (!haveAllGradients)
        return Matrix(1, 1);
    return grad_g_allLSF;
}

// Unpacks the flat list row by row: entries 3, 4 and 5 become row 1. Without displacements in the
// expression the result is a 1 by 1 placeholder, so callers should check the column count.
Matrix TarvelinGradGEvaluator::getDgDdispl() {
    int count = static_cast<int>(dgDdisplRows.size() / 3);
    if (count == 0)
        return Matrix(1, 1);
    Matrix result(count, 3);
    for (int i = 0; i < count; i++)
        for (int c = 0; c < 3; c++)
            result(i, c) = dgDdisplRows[3 * i + c];
    return result;
}
