/*
 * Estimates gradients of limit-state functions by moving one random variable at a time, running
 * the model again and dividing the change in g by the move. The evaluator holds the g of its last
 * evaluation, so g is read with get_g directly after it, before another point replaces it. One
 * path fills grad_g for the active function, another fills a matrix for all functions from a
 * single analysis per variable. The displacement derivatives take a different route: they change
 * interpreter variables and evaluate the expression again without running an analysis.
 */
#include "reliability/FiniteDifferenceGradGEvaluator.h"

#include <cstdio>

#include "core/MessageStream.h"
#include "reliability/ExpressionTokens.h"
#include "reliability/GFunEvaluator.h"
#include "reliability/LimitStateFunction.h"
#include "reliability/RandomVariable.h"
#include "reliability/ReliabilityModel.h"

using namespace expressionTokens;

namespace {
const char *const who = "FiniteDifferenceGradGEvaluator::evaluate_grad_g() - ";
}

FiniteDifferenceGradGEvaluator::FiniteDifferenceGradGEvaluator(
    GFunEvaluator *passedGFunEvaluator, ReliabilityModel *passedReliabilityModel,
    Tcl_Interp *passedTclInterp, double passedPerturbationFactor, bool passedDoGradientCheck,
    bool passedReComputeG)
    : GradGEvaluator(passedReliabilityModel, passedTclInterp),
      theGFunEvaluator(passedGFunEvaluator),
      grad_g(passedReliabilityModel->getNumberOfRandomVariables()),
      perturbationFactor(passedPerturbationFactor), doGradientCheck(passedDoGradientCheck),
      reComputeG(passedReComputeG) {}

// The step scales with the spread of the variable: a deviation of 10 and a factor of 1000 give
// 0.01. Zero serves as the failure value, and it also results from a zero deviation, so a caller
// must test for it before dividing.
double FiniteDifferenceGradGEvaluator::perturbation(int i) {
    RandomVariable *rv = theReliabilityModel->getRandomVariable(i);
    if (rv == nullptr) {
        *consoleStream << who << "\n"
                       << " could not find random variable with tag #" << i << "."
                       << "\n";
        return 0.0;
    }
    return rv->getStdv() / perturbationFactor;
}

// With run true the model is first brought to x; with run false g is evaluated on whatever state
// the model already has. After 0 the result waits in get_g until the next evaluation.
int FiniteDifferenceGradGEvaluator::runAndEvaluate(const Vector &x, bool run) {
    if (run && theGFunEvaluator->runAnalysis(x) < 0) {
        *consoleStream << who << "\n"
                       << " could not run analysis to evaluate limit-state function. "
                       << "\n";
        return -1;
    }
    if (theGFunEvaluator->evaluate_g(x) < 0) {
        *consoleStream << who << "\n"
                       << " could not tokenize limit-state function. "
                       << "\n";
        return -1;
    }
    return 0;
}

int FiniteDifferenceGradGEvaluator::evaluate_grad_g(double g, const Vector &x) {
    // Comes before this method runs any analysis, so it meets the model in the state the caller
    // left, with the g the caller passed.
    if (computeParameterDerivatives(g) < 0)
        return -1;
    if (reComputeG) {
        // Replaces the caller's g by one from the same evaluator at x, so that both ends of each
        // difference are computed in the same way.
        if (runAndEvaluate(x, true) < 0)
            return -1;
        g = theGFunEvaluator->get_g();
    }

    const int n = x.Size();
    // The constructor sized grad_g from the model; a point of another length sets the size anew,
    // so the writes below stay within it.
    if (grad_g.Size() != n)
        grad_g = Vector(n);
    // Work on a copy, since x must keep the unperturbed values that are put back after each step.
    perturbed = x;
    for (int i = 1; i <= n; i++) {
        double h = perturbation(i);
        if (h == 0.0) {
            *consoleStream << who << "\n"
                           << " random variable " << i << " has no spread to perturb it by."
                           << "\n";
            return -1;
        }
        perturbed(i - 1) = x(i - 1) + h;
        int result = runAndEvaluate(perturbed, true);
        // Copying the value back instead of subtracting h leaves no rounding residue for the next
        // variable. It comes before the result is tested, so the copy is whole again on failure
        // too.
        perturbed(i - 1) = x(i - 1);
        if (result < 0)
            return -1;
        // Forward difference: with g = 3, h = 0.01 and 3.02 at the moved point, the entry is 2.
        grad_g(i - 1) = (theGFunEvaluator->get_g() - g) / h;
    }

    if (!doGradientCheck)
        return 0;

    // The check lists the gradient and ends the evaluation.
    std::FILE *file = std::fopen("FFDgradients.out", "w");
    *consoleStream << "\n";
    for (int i = 1; i <= n; i++) {
        *consoleStream << "FFD(" << i << ") = " << grad_g(i - 1) << "\n";
        // The file is optional: when it cannot be opened, the gradient is still listed in the
        // message stream.
        if (file != nullptr)
            std::fprintf(file, "%20.16e \n", grad_g(i - 1));
    }
    if (file != nullptr)
        std::fclose(file);
    // The negative result makes the caller stop, although grad_g is complete and get_grad_g can
    // return it.
    return -1;
}

// Row j - 1 belongs to random variable j and column k - 1 to limit-state function k. The caller
// supplies in gValues(k - 1) the value of function k at the unperturbed x; extra entries are
// ignored. The loop changes the active function tag, which stays at the last function evaluated.
int FiniteDifferenceGradGEvaluator::evaluate_all_grad_g(const Vector &gValues, const Vector &x) {
    const int n = theReliabilityModel->getNumberOfRandomVariables();
    const int m = theReliabilityModel->getNumberOfLimitStateFunctions();
    if (x.Size() != n || gValues.Size() < m) {
        *consoleStream << "FiniteDifferenceGradGEvaluator::evaluate_all_grad_g() - the point has "
                       << x.Size() << " entries and " << gValues.Size()
                       << " values of g are given, for " << n << " random variables and " << m
                       << " limit-state functions."
                       << "\n";
        return -1;
    }
    if (grad_g_allLSF.noRows() != n || grad_g_allLSF.noCols() != m)
        grad_g_allLSF = Matrix(n, m);
    grad_g_allLSF.Zero();
    // Cleared before the first analysis and set only after the last column, so a run that fails
    // halfway does not offer its partly filled matrix as a result.
    haveAllGradients = false;

    perturbed = x;
    for (int j = 1; j <= n; j++) {
        double h = perturbation(j);
        if (h == 0.0) {
            *consoleStream << who << "\n"
                           << " random variable " << j << " has no spread to perturb it by."
                           << "\n";
            return -1;
        }
        perturbed(j - 1) = x(j - 1) + h;
        // One analysis per variable serves every function.
        if (theGFunEvaluator->runAnalysis(perturbed) < 0) {
            *consoleStream << who << "\n"
                           << " could not run analysis to evaluate limit-state function. "
                           << "\n";
            return -1;
        }
        for (int k = 1; k <= m; k++) {
            // evaluate_g finds its function through the active tag, so the tag has to be set
            // before each evaluation.
            theReliabilityModel->setActiveLimitStateFunctionTag(k);
            if (theGFunEvaluator->evaluate_g(perturbed) < 0) {
                *consoleStream << who << "\n"
                               << " could not tokenize limit-state function. "
                               << "\n";
                return -1;
            }
            grad_g_allLSF(j - 1, k - 1) = (theGFunEvaluator->get_g() - gValues(k - 1)) / h;
        }
        perturbed(j - 1) = x(j - 1);
    }
    haveAllGradients = true;
    return 0;
}

// A 1 by 1 matrix stands for no result, until a run of evaluate_all_grad_g has succeeded.
Matrix FiniteDifferenceGradGEvaluator::get_all_grad_g() {
    if (!haveAllGradients)
        return Matrix(1, 1);
    return grad_g_allLSF;
}

// Each displacement variable is moved in the interpreter alone, so the result is the direct
// dependence of the expression on it, with the other variables held. Names that are not of the
// form u_node_dof, or cannot be evaluated, are passed over; when no row remains, a 1 by 1 matrix
// is returned.
Matrix FiniteDifferenceGradGEvaluator::getDgDdispl() {
    int lsf = theReliabilityModel->getActiveLimitStateFunctionTag();
    LimitStateFunction *theLimitStateFunction = theReliabilityModel->getLimitStateFunction(lsf);
    if (theLimitStateFunction == nullptr)
        return Matrix(1, 1);
    std::vector<std::string> pieces;
    LimitStateFunction::splitAtBraces(theLimitStateFunction->getExpression(), pieces);
    std::vector<double> rows;
    for (const std::string &token : pieces) {
        int indices[2] = {0, 0};
        if (token[0] != 'u' || !readIndices(token, "u_", 2, indices))
            continue;
        std::string problem;
        double g0 = 0.0, v = 0.0, gp = 0.0;
        if (!evaluate(theTclInterp, theLimitStateFunction->getTokenizedExpression(), g0, problem) ||
            !evaluate(theTclInterp, ("$" + token).c_str(), v, problem))
            continue;
        // The step is a thousandth of the value, or 0.001 at zero, where a relative step would
        // vanish. A value of -2 gives h = -0.002; the sign is harmless because the quotient
        // divides by the same h.
        double h = v != 0.0 ? 0.001 * v : 0.001;
        bool evaluated =
            setVariable(theTclInterp, token, v + h) &&
            evaluate(theTclInterp, theLimitStateFunction->getTokenizedExpression(), gp, problem);
        // The old value goes back before success is tested, so neither the next token nor a later
        // evaluation sees the moved displacement.
        setVariable(theTclInterp, token, v);
        if (!evaluated)
            continue;
        // Three numbers are appended per derivative, so entry c of row i is later found at 3 * i +
        // c.
        rows.push_back(indices[0]);
        rows.push_back(indices[1]);
        rows.push_back((gp - g0) / h);
    }
    int count = static_cast<int>(rows.size() / 3);
    if (count == 0)
        return Matrix(1, 1);
    Matrix result(count, 3);
    for (int i = 0; i < count; i++)
        for (int c = 0; c < 3; c++)
            result(i, c) = rows[3 * i + c];
    return result;
}
