/*
 * Sweeps one parameter for each limit-state function and writes a table row with the failure
 * probability and the density at each value. analyze() opens the file first, then at each point
 * sets the parameter, runs the search and reads the design point, alpha and gradient from the
 * algorithm object. Those results belong to the latest search, so the order within a point
 * matters. A failed search marks its row and the sweep goes on, whereas a missing limit-state
 * function ends the run at once.
 */
#include "reliability/ParametricReliabilityAnalysis.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/SystemReason.h"
#include "core/Vector.h"
#include "reliability/ExpressionTokens.h"
#include "reliability/FindDesignPointAlgorithm.h"
#include "reliability/GradGEvaluator.h"
#include "reliability/LimitStateFunction.h"
#include "reliability/NormalRV.h"
#include "reliability/ParameterPositioner.h"
#include "reliability/ReliabilityModel.h"

namespace {

const char *const header = "#  FORM ANALYSIS RESULTS, LIMIT-STATE FUNCTION NUMBER ";
const char *const headerEnd = "            #";

// The pieces of the text between the characters of "_}{", empty ones left
// out.
void splitAtSeparators(const std::string &text, std::vector<std::string> &pieces) {
    pieces.clear();
    // For "{x_1}-{par_2}" the pieces are x, 1, -, par and 2. Each character of the set separates
    // by itself, and two in a row leave no empty piece.
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find_first_of("_}{", start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// A value of the table: precision 3 in a field of 11, left-adjusted.
void writeEntry(std::ostream &file, double value) {
    file.setf(std::ios::left, std::ios::adjustfield);
    file.precision(3);
    // The width holds for the next output only, so it is set again for each value. In scientific
    // form -1.234e-03 takes 10 characters and still leaves a blank.
    file.width(11);
    file << value;
}

} // namespace

ParametricReliabilityAnalysis::ParametricReliabilityAnalysis(
    ReliabilityModel *passedReliabilityModel,
    FindDesignPointAlgorithm *passedFindDesignPointAlgorithm, GradGEvaluator *passedGradGEvaluator,
    int passedParameterNumber, double passedFirst, double passedLast, int passedNumberOfIntervals,
    const char *passedFileName, Tcl_Interp *passedTclInterp)
    : theReliabilityModel(passedReliabilityModel),
      theFindDesignPointAlgorithm(passedFindDesignPointAlgorithm),
      theGradGEvaluator(passedGradGEvaluator), fileName(passedFileName), first(passedFirst),
      last(passedLast), parameterNumber(passedParameterNumber),
      numberOfIntervals(passedNumberOfIntervals), theTclInterp(passedTclInterp) {}

void ParametricReliabilityAnalysis::setParameter(const char *expression, double value) {
    // A single positioner in the model rules out the interpreter route, even when none has this
    // parameter number; that case is reported and the parameter keeps its value.
    if (theReliabilityModel->getNumberOfParameterPositioners() > 0) {
        ParameterPositioner *positioner =
            theReliabilityModel->getParameterPositioner(parameterNumber);
        if (positioner == nullptr) {
            *consoleStream << "ParametricReliabilityAnalysis::analyze() -- The parameter number "
                              "in the "
                           << "\n"
                           << " fragility analysis object does not match the parameter number "
                           << "\n"
                           << " being set by the parameter positioner."
                           << "\n";
            return;
        }
        positioner->update(value);
        return;
    }
    std::vector<std::string> pieces;
    splitAtSeparators(expression, pieces);
    // Written as i + 1 < size, the bound also holds for an empty list, where size - 1 would wrap
    // around. With parameterNumber 2 the pair par, 2 sets par_2, while par, 3 only brings the
    // message.
    for (size_t i = 0; i + 1 < pieces.size(); i++) {
        if (pieces[i] != "par")
            continue;
        if (std::atoi(pieces[i + 1].c_str()) == parameterNumber) {
            // The value goes to the interpreter as the double itself.
            expressionTokens::setVariable(theTclInterp, "par_" + std::to_string(parameterNumber),
                                          value);
        } else {
            *consoleStream << "ParametricReliabilityAnalysis::analyze() -- The parameter number "
                           << "\n"
                           << " in the limit-state function does not match the parameter "
                           << "\n"
                           << " number in the fragility analysis object."
                           << "\n";
        }
    }
}

int ParametricReliabilityAnalysis::analyze() {
    *consoleStream << "Fragility Analysis is running ... "
                   << "\n";
    // Cleared so that the reason reported below stems from this open and not from an earlier call.
    errno = 0;
    // Truncation takes place here, so the previous results are gone even if the run fails later.
    std::ofstream file(fileName, std::ios::out | std::ios::trunc);
    // A curve nobody can read is no result.
    if (!file.is_open()) {
        // Saved before the message is written, since output may change errno.
        const int error = errno;
        *consoleStream << "ParametricReliabilityAnalysis::analyze() - could not open the results "
                          "file "
                       << fileName.c_str() << systemReason(error) << ".\n";
        return -1;
    }
    NormalRV standardNormal(1, 0.0, 1.0);

    const int m = theReliabilityModel->getNumberOfLimitStateFunctions();
    const int numberOfPoints = numberOfIntervals + 1;
    // From 0 to 2 in 4 intervals the step is 0.5 and the 5 points are 0, 0.5, 1, 1.5 and 2. With 0
    // intervals the guard avoids a division by zero and the only point is the first bound.
    const double step = numberOfIntervals > 0 ? (last - first) / numberOfIntervals : 0.0;
    bool anySearchFailed = false;

    for (int i = 1; i <= m; i++) {
        *consoleStream << "Limit-state function number: " << i << "\n";
        // The tags are taken to run from 1 to m without gaps; one missing in that range ends the
        // analysis below with -1.
        theReliabilityModel->setActiveLimitStateFunctionTag(i);
        const int lsf = theReliabilityModel->getActiveLimitStateFunctionTag();
        LimitStateFunction *theLimitStateFunction = theReliabilityModel->getLimitStateFunction(lsf);
        if (theLimitStateFunction == nullptr) {
            *consoleStream << "ParametricReliabilityAnalysis::analyze() - could not find"
                           << "\n"
                           << " limit-state function with tag #" << lsf << "."
                           << "\n";
            return -1;
        }

        writeBoxStart(file);
        writeHeader(file, header, lsf, headerEnd);
        writeBlankLine(file);
        writeBlankLine(file);
        file << "#                    Failure probability     Estimated probability    #"
             << "\n"
             << "#    Parameter       estimate (fragility)     densitity function      #"
             << "\n"
             << "#     value               (CDF)                    (PDF)              #"
             << "\n";
        setScientific(file);
        file.flush();

        for (int j = 0; j < numberOfPoints; j++) {
            // Each point from the first bound, so that no rounding piles up
            // along the sweep.
            const double value = first + j * step;
            setParameter(theLimitStateFunction->getExpression(), value);

            file << "#   ";
            writeEntry(file, value);
            file << "         ";
            // A failed search gives no design point to use, so the row is completed with marks and
            // the next value is tried. The flag makes analyze() return -1 at the end.
            if (theFindDesignPointAlgorithm->findDesignPoint(theReliabilityModel) < 0) {
                file << "--failed--              "
                     << "--failed--            #"
                     << "\n";
                file.flush();
                anySearchFailed = true;
                continue;
            }
            Vector uStar = theFindDesignPointAlgorithm->getDesignPoint_u();
            Vector alpha = theFindDesignPointAlgorithm->getAlpha();
            // The signed distance from the origin to the design point along alpha. A beta of 2
            // gives a probability of 0.0228, 0 gives 0.5, and a negative beta gives more than one
            // half.
            const double beta = alpha ^ uStar;
            const double probability = standardNormal.getCDFvalue(-beta);

            Matrix dGdPar = theGradGEvaluator->getDgDpar();
            bool haveDerivative = false;
            double derivative = 0.0;
            // A row holds a parameter number and the derivative of g with respect to that
            // parameter. The column test keeps an empty or narrower matrix from being read; if a
            // number occurs twice, the last row counts.
            for (int row = 0; row < dGdPar.noRows() && dGdPar.noCols() >= 2; row++) {
                if (static_cast<int>(dGdPar(row, 0)) == parameterNumber) {
                    derivative = dGdPar(row, 1);
                    haveDerivative = true;
                }
            }
            Vector gradient = theFindDesignPointAlgorithm->getGradientInStandardNormalSpace();
            // The divisor of the density. The test below is written as !(norm > 0.0) so that a NaN
            // is turned away along with zero.
            const double norm = gradient.Norm();

            writeEntry(file, probability);
            file << "             ";
            // Without the derivative of g with respect to the parameter, or
            // with a flat g, there is no density to give.
            if (!haveDerivative || !(norm > 0.0)) {
                *consoleStream << "ParametricReliabilityAnalysis::analyze() - no derivative of "
                                  "limit-state function "
                               << lsf << " with respect to parameter " << parameterNumber
                               << " is known; the density at " << value << " is not computed."
                               << "\n";
                // The probability already written stands. A row that lacks only its density does
                // not set anySearchFailed, so it does not by itself change the return value.
                file << "--failed--            #"
                     << "\n";
                file.flush();
                continue;
            }
            // Chain rule on Phi(-beta): the derivative of beta is dg/dpar divided by the gradient
            // norm. With beta = 2, a norm of 4 and a derivative of 2 the density is 0.0540 / 4 * 2
            // = 0.027. The absolute value keeps it non-negative whether the failure probability
            // rises or falls with the parameter.
            const double density = std::fabs(standardNormal.getPDFvalue(-beta) / norm * derivative);
            writeEntry(file, density);
            file << "           #"
                 << "\n";
            file.flush();
        }
        writeBlankLine(file);
        writeBoxEnd(file);
    }

    // Tested before the completion message, so a failure here returns -1 even when every search
    // succeeded.
    if (!closeResults(file, fileName, "ParametricReliabilityAnalysis::analyze()"))
        return -1;
    *consoleStream << "Fragility Analysis completed."
                   << "\n";
    // The table is complete all the same; its failed rows say where.
    if (anySearchFailed) {
        *consoleStream << "ParametricReliabilityAnalysis::analyze() - the design point was not "
                          "found at every parameter value."
                       << "\n";
        return -1;
    }
    return 0;
}
