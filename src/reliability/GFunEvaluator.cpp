/*
 * Turns the expression of the active limit-state function into a number through Tcl variables. A
 * derived class brings the model to a point, for which updatePositioners and evalCommand are the
 * shared tools. Then evaluate_g sets the response quantities, the random variables and the file
 * quantities under their token names and evaluates the tokenized expression. The value is stored
 * only when every step has succeeded and the number is finite.
 */
#include "reliability/GFunEvaluator.h"

#include <cerrno>
#include <cmath>
#include <fstream>
#include <sstream>

#include "core/MessageStream.h"
#include "core/SystemReason.h"
#include "core/Vector.h"
#include "reliability/ExpressionTokens.h"
#include "reliability/LimitStateFunction.h"
#include "reliability/RandomVariablePositioner.h"
#include "reliability/ReliabilityModel.h"

using namespace expressionTokens;

GFunEvaluator::GFunEvaluator(Tcl_Interp *passedTclInterp, ReliabilityModel *passedReliabilityModel)
    : theTclInterp(passedTclInterp), theReliabilityModel(passedReliabilityModel) {}

GFunEvaluator::~GFunEvaluator() = default;

// Default for evaluators without a step count: the request is refused with a message and a
// negative result, so a derived class that supports steps must override it.
int GFunEvaluator::set_nsteps(int) {
    *consoleStream << "GFunEvaluator::set_nsteps() -- This method is not "
                   << "\n"
                   << " implemented for the chosen type of GFunEvaluator."
                   << "\n";
    return -1;
}

// The 0.0 returned here accompanies the message and is no usable time step.
double GFunEvaluator::getDt() {
    *consoleStream << "GFunEvaluator::getDt() -- This method is not "
                   << "\n"
                   << " implemented for the chosen type of GFunEvaluator."
                   << "\n";
    return 0.0;
}

int GFunEvaluator::resetNumberOfEvaluations() {
    numberOfEvaluations = 0;
    return 0;
}

// Positioners and random variables are both numbered from 1, while x is indexed from 0: a
// positioner for variable 3 writes x(2). The loop stops at the first failure, and the positioners
// before it have then already written their values.
int GFunEvaluator::updatePositioners(const Vector &x) {
    int numberOfPositioners = theReliabilityModel->getNumberOfRandomVariablePositioners();
    for (int j = 1; j <= numberOfPositioners; j++) {
        RandomVariablePositioner *positioner = theReliabilityModel->getRandomVariablePositioner(j);
        if (positioner == nullptr) {
            *consoleStream << "GFunEvaluator::runAnalysis() - could not find random variable "
                              "positioner number "
                           << j << "."
                           << "\n";
            return -1;
        }
        int rvNumber = positioner->getRvNumber();
        if (rvNumber < 1 || rvNumber > x.Size()) {
            *consoleStream << "GFunEvaluator::runAnalysis() - random variable positioner " << j
                           << " positions random variable " << rvNumber
                           << ", which is not in the model."
                           << "\n";
            return -1;
        }
        // A value that reaches no parameter would leave the model at the
        // previous point and g silently wrong.
        if (positioner->update(x(rvNumber - 1)) < 0) {
            *consoleStream << "GFunEvaluator::runAnalysis() - random variable positioner " << j
                           << " could not set its parameter in the model."
                           << "\n";
            return -1;
        }
    }
    return 0;
}

// The interpreter's result string holds the reason only until the next command, so it is reported
// at once.
bool GFunEvaluator::evalCommand(const std::string &command, const char *who) {
    if (Tcl_Eval(theTclInterp, command.c_str()) == TCL_OK)
        return true;
    *consoleStream << who << " - the command \"" << command
                   << "\" failed: " << Tcl_GetStringResult(theTclInterp) << "\n";
    return false;
}

int GFunEvaluator::evaluate_g(const Vector &x) {
    // Counted on entry, so evaluations that fail are included in the total.
    numberOfEvaluations++;

    int lsf = theReliabilityModel->getActiveLimitStateFunctionTag();
    LimitStateFunction *theLimitStateFunction = theReliabilityModel->getLimitStateFunction(lsf);
    if (theLimitStateFunction == nullptr) {
        *consoleStream << "GFunEvaluator::evaluate_g() - could not find"
                       << "\n"
                       << " limit-state function with tag #" << lsf << "."
                       << "\n";
        return -1;
    }
    // A local copy keeps the text alive for the c_str pointer below and for the split into tokens.
    const std::string expression = theLimitStateFunction->getExpression();

    // Response quantities come first; the loop below adds only the names beginning with x or file
    // and passes over all other pieces.
    if (setResponseVariables(expression.c_str()) < 0)
        return -1;

    LimitStateFunction::splitAtBraces(expression, pieces);
    for (const std::string &token : pieces) {
        if (token[0] == 'x') {
            int i = 0;
            // The token x_3 takes x(2). The range test protects that index, and also catches a
            // name starting with x that has no valid number.
            if (!readIndices(token, "x_", 1, &i) || i < 1 || i > x.Size()) {
                *consoleStream << "GFunEvaluator::evaluate_g() - the name {" << token
                               << "} of limit-state function " << lsf
                               << " is no random variable x_i with i from 1 to " << x.Size() << "."
                               << "\n";
                return -1;
            }
            if (!setVariable(theTclInterp, token, x(i - 1))) {
                *consoleStream << "GFunEvaluator::evaluate_g() - could not set " << token << ": "
                               << Tcl_GetStringResult(theTclInterp) << "\n";
                return -1;
            }
        } else if (token.compare(0, 4, "file") == 0) {
            if (setFileQuantity(token) < 0)
                return -1;
        }
    }

    // A broken expression is a failure, never a g of 0.
    std::string problem;
    double value = 0.0;
    if (!evaluate(theTclInterp, theLimitStateFunction->getTokenizedExpression(), value, problem)) {
        *consoleStream << "GFunEvaluator::evaluate_g() - could not evaluate limit-state function "
                       << lsf << ": " << problem << "\n";
        return -1;
    }
    // An infinite g has no distance to the surface, and every reliability
    // index computed from it would be NaN.
    if (!std::isfinite(value)) {
        *consoleStream << "GFunEvaluator::evaluate_g() - limit-state function " << lsf
                       << " is not a finite number (" << value << ") at this point."
                       << "\n";
        return -1;
    }
    // The last step, so after a failure get_g still returns the value of the previous successful
    // evaluation; callers must test the result before reading it.
    g = value;
    return 0;
}

// file_name_line_col: word col of line line of the text file name.
int GFunEvaluator::setFileQuantity(const std::string &token) {
    // Gives every rejected token the same message with its own reason, and returns -1 so that a
    // check can report and leave in one statement.
    auto refuse = [&](const char *what) {
        *consoleStream << "ERROR: Could not find quantity in performance function file."
                       << "\n"
                       << " {" << token << "}: " << what << "\n";
        return -1;
    };
    if (token.compare(0, 5, "file_") != 0)
        return refuse("the name is not file_name_line_column");
    std::string::size_type nameEnd = token.find('_', 5);
    if (nameEnd == std::string::npos || nameEnd == 5)
        return refuse("the name is not file_name_line_column");
    const std::string fileName = token.substr(5, nameEnd - 5);
    int position[2] = {0, 0};
    if (!readIndices(token.substr(nameEnd + 1), "", 2, position) || position[0] < 1 ||
        position[1] < 1)
        return refuse("the line and column are not numbers from 1");

    // Cleared first so that an error left by an earlier call is not reported as the reason for
    // this one.
    errno = 0;
    // The file is read again at every evaluation, so values rewritten between two evaluations are
    // picked up.
    std::ifstream file(fileName);
    if (!file.is_open()) {
        const int error = errno;
        *consoleStream << "Could not open file with quantities for limit-state function."
                       << systemReason(error) << "\n";
        return refuse("the file cannot be opened");
    }
    std::string line;
    // Each pass overwrites the string, which leaves the wanted line in it at the end. Blank lines
    // count as lines.
    for (int i = 1; i <= position[0]; i++) {
        if (!std::getline(file, line))
            return refuse("the file has fewer lines");
    }
    // Words are separated by whitespace of any length, so aligned columns with several blanks
    // still count correctly.
    std::istringstream words(line);
    std::string word;
    for (int i = 1; i <= position[1]; i++) {
        if (!(words >> word))
            return refuse("the line has fewer words");
    }
    double value = 0.0;
    if (!readNumber(word, value))
        return refuse("the word is not a number");
    // The variable carries the full token as its name, the same name the expression uses between
    // its braces.
    if (!setVariable(theTclInterp, token, value)) {
        *consoleStream << "GFunEvaluator::evaluate_g() - could not set " << token << ": "
                       << Tcl_GetStringResult(theTclInterp) << "\n";
        return -1;
    }
    return 0;
}
