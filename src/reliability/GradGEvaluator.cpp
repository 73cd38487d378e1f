/*
 * Supplies what gradient evaluators share: the derivatives of the active limit-state function with
 * respect to script parameters, found by perturbing Tcl variables one at a time.
 * computeParameterDerivatives() fills a list that getDgDpar() later shapes into a matrix, so it
 * has to run first. The gradient with respect to the random variables is left to derived classes.
 */
#include "reliability/GradGEvaluator.h"

#include <cmath>

#include "core/MessageStream.h"
#include "reliability/ExpressionTokens.h"
#include "reliability/LimitStateFunction.h"
#include "reliability/ReliabilityModel.h"

using namespace expressionTokens;

GradGEvaluator::GradGEvaluator(ReliabilityModel *passedReliabilityModel,
                               Tcl_Interp *passedTclInterp)
    : theReliabilityModel(passedReliabilityModel), theTclInterp(passedTclInterp) {}

GradGEvaluator::~GradGEvaluator() = default;

Matrix GradGEvaluator::getDgDdispl() {
    *consoleStream << "GradGEvaluator::getDgDdispl() -- This method is not "
                   << "\n"
                   << " implemented for the chosen type of GradGEvaluator."
                   << "\n";
    // A caller that ignores the message still gets a valid matrix, of size 1 x 1.
    return Matrix(1, 1);
}

Matrix GradGEvaluator::getDgDpar() {
    // The list is flat, a parameter number followed by its derivative, so four entries make two
    // rows.
    int rows = static_cast<int>(parameterRows.size() / 2);
    if (rows == 0)
        return Matrix(1, 1);
    Matrix result(rows, 2);
    for (int i = 0; i < rows; i++) {
        result(i, 0) = parameterRows[2 * i];
        result(i, 1) = parameterRows[2 * i + 1];
    }
    return result;
}

int GradGEvaluator::computeParameterDerivatives(double g) {
    // Clearing first means that an early return cannot leave the rows of a previous call behind. A
    // failure at a later parameter keeps the rows already finished in this call.
    parameterRows.clear();
    int lsf = theReliabilityModel->getActiveLimitStateFunctionTag();
    LimitStateFunction *theLimitStateFunction = theReliabilityModel->getLimitStateFunction(lsf);
    if (theLimitStateFunction == nullptr) {
        *consoleStream << "GradGEvaluator::computeParameterDerivatives() - could not find"
                       << "\n"
                       << " limit-state function with tag #" << lsf << "."
                       << "\n";
        return -1;
    }
    // The split drops the braces, so {par_2} arrives as par_2. The text between the names arrives
    // as pieces too and is passed over below.
    LimitStateFunction::splitAtBraces(theLimitStateFunction->getExpression(), pieces);
    for (const std::string &token : pieces) {
        if (token.compare(0, 3, "par") != 0)
            continue;
        int p = 0;
        if (!readIndices(token, "par_", 1, &p)) {
            *consoleStream << "GradGEvaluator::computeParameterDerivatives() - the name {" << token
                           << "} is not par_i."
                           << "\n";
            return -1;
        }
        std::string problem;
        double v = 0.0;
        if (!evaluate(theTclInterp, ("$" + token).c_str(), v, problem)) {
            *consoleStream << "GradGEvaluator::computeParameterDerivatives() - could not read "
                           << token << ": " << problem << "\n";
            return -1;
        }
        // A relative step has no size at a zero parameter; an absolute one
        // of the same order is taken there instead of dividing by zero.
        double h = v != 0.0 ? 0.001 * v : 0.001;
        double gp = 0.0;
        // The expression is evaluated only if the perturbed value could be set.
        bool evaluated =
            setVariable(theTclInterp, token, v + h) &&
            evaluate(theTclInterp, theLimitStateFunction->getTokenizedExpression(), gp, problem);
        // The parameter goes back to exactly its old value.
        setVariable(theTclInterp, token, v);
        // Tested only after the restore, so that a failed evaluation does not leave the script
        // variable perturbed.
        if (!evaluated) {
            *consoleStream << "GradGEvaluator::computeParameterDerivatives() - could not evaluate "
                              "the limit-state function with "
                           << token << " perturbed: " << problem << "\n";
            return -1;
        }
        // A name that occurs twice in the expression is perturbed twice and gives two rows with
        // the same number.
        parameterRows.push_back(p);
        // The passed g is the unperturbed value, so each parameter costs one evaluation. For v = 2
        // the step is 0.002; for a negative v the step is negative too, and the quotient keeps the
        // right sign.
        parameterRows.push_back((gp - g) / h);
    }
    return 0;
}
