/*
 * Propagates means and covariances of the random variables through linearised limit-state
 * functions and writes the response statistics. One analysis at the means serves the g values of
 * all functions, and the gradients follow from those values at the same point. The covariance
 * matrix is then built once and shared by the variance of each function and by the correlation of
 * each pair. The first loop over the functions fills the response deviations that the pair table
 * divides by, so it has to finish first. A response without variance is reported but does not stop
 * the run.
 */
#include "reliability/FOSMAnalysis.h"

#include <cmath>
#include <fstream>

#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "reliability/CorrelationCoefficient.h"
#include "reliability/GFunEvaluator.h"
#include "reliability/GradGEvaluator.h"
#include "reliability/RandomVariable.h"
#include "reliability/ReliabilityModel.h"

FOSMAnalysis::FOSMAnalysis(ReliabilityModel *passedReliabilityModel,
                           GFunEvaluator *passedGFunEvaluator, GradGEvaluator *passedGradGEvaluator,
                           Tcl_Interp *passedTclInterp, const char *passedFileName)
    : theReliabilityModel(passedReliabilityModel), theGFunEvaluator(passedGFunEvaluator),
      theGradGEvaluator(passedGradGEvaluator), theTclInterp(passedTclInterp),
      fileName(passedFileName) {}

int FOSMAnalysis::analyze() {
    *consoleStream << "FOSM Analysis is running ... "
                   << "\n";
    const char *const who = "FOSMAnalysis::analyze()";
    std::ofstream file;
    if (!openResults(file, fileName, who))
        return -1;

    const int n = theReliabilityModel->getNumberOfRandomVariables();
    const int m = theReliabilityModel->getNumberOfLimitStateFunctions();

    Vector means(n), stdvs(n);
    for (int k = 1; k <= n; k++) {
        RandomVariable *rv = theReliabilityModel->getRandomVariable(k);
        if (rv == nullptr) {
            *consoleStream << "FOSMAnalysis::analyze() -- Could not find"
                           << "\n"
                           << " random variable with tag #" << k << "."
                           << "\n";
            return -1;
        }
        means(k - 1) = rv->getMean();
    }
    // No null check is needed, as the loop above has already found every variable from 1 to n.
    for (int k = 1; k <= n; k++)
        stdvs(k - 1) = theReliabilityModel->getRandomVariable(k)->getStdv();

    // This has to run before the loop below, which evaluates each function at the same point
    // without starting another analysis.
    if (theGFunEvaluator->runAnalysis(means) < 0) {
        *consoleStream << "FOSMAnalysis::analyze() - "
                       << "\n"
                       << " could not run analysis to evaluate limit-state function. "
                       << "\n";
        return -1;
    }
    Vector gValues(m);
    for (int j = 1; j <= m; j++) {
        // evaluate_g is given only the point, so the active number has to select the function
        // beforehand.
        theReliabilityModel->setActiveLimitStateFunctionTag(j);
        if (theGFunEvaluator->evaluate_g(means) < 0) {
            *consoleStream << "FOSMAnalysis::analyze() - "
                           << "\n"
                           << " could not tokenize limit-state function. "
                           << "\n";
            return -1;
        }
        gValues(j - 1) = theGFunEvaluator->get_g();
    }

    if (theGradGEvaluator->evaluate_all_grad_g(gValues, means) < 0) {
        *consoleStream << "FOSMAnalysis::analyze() -- could not"
                       << "\n"
                       << " compute gradients of the limit-state function. "
                       << "\n";
        return -1;
    }
    Matrix gradients = theGradGEvaluator->get_all_grad_g();
    // The matrix has a row per variable and a column per function. The column helper below indexes
    // it without checks, so a wrong shape has to be stopped here. With no functions there is no
    // column to read and the shape does not matter.
    if (m > 0 && (gradients.noRows() != n || gradients.noCols() != m)) {
        *consoleStream << "FOSMAnalysis::analyze() -- could not"
                       << "\n"
                       << " compute gradients of the limit-state function. "
                       << "\n";
        return -1;
    }

    // Pairs without a coefficient are never written, so they count as uncorrelated through the
    // zeros of a new matrix.
    Matrix covariance(n, n);
    for (int k = 0; k < n; k++)
        covariance(k, k) = stdvs(k) * stdvs(k);
    const int numberOfCorrelations = theReliabilityModel->getNumberOfCorrelationCoefficients();
    for (int c = 1; c <= numberOfCorrelations; c++) {
        CorrelationCoefficient *rho = theReliabilityModel->getCorrelationCoefficient(c);
        if (rho == nullptr)
            continue;
        int a = rho->getRv1(), b = rho->getRv2();
        // A coefficient between variables that are not in the model has no
        // entry to go to.
        if (a < 1 || a > n || b < 1 || b > n)
            continue;
        // Deviations of 2 and 3 with a coefficient of 0.5 give a covariance of 3. It goes into
        // both halves to keep the matrix symmetric, and a pair given twice keeps the later value.
        double value = stdvs(a - 1) * stdvs(b - 1) * rho->getCorrelation();
        covariance(a - 1, b - 1) = value;
        covariance(b - 1, a - 1) = value;
    }

    // Copies the gradient of one function out of the matrix so that it can be used in vector
    // products. The index starts at 0, so callers pass the function number less one.
    auto column = [&](int j) {
        Vector gradient(n);
        for (int k = 0; k < n; k++)
            gradient(k) = gradients(k, j);
        return gradient;
    };

    Vector responseStdv(m);
    for (int j = 1; j <= m; j++) {
        theReliabilityModel->setActiveLimitStateFunctionTag(j);
        Vector gradient = column(j - 1);
        // The quadratic form g.(C g). For g = (1, -1), deviations 2 and 3 and a coefficient of
        // 0.5, C is (4, 3; 3, 9), C g is (1, -6) and the variance is 7, a deviation of about 2.65.
        double variance = gradient ^ (covariance * gradient);
        // A constant function has variance 0, and rounding can push a tiny one below 0. Both skip
        // the square root and leave the deviation at its initial zero, which the pair table tests
        // for.
        if (variance > 0.0) {
            responseStdv(j - 1) = std::sqrt(variance);
        } else {
            *consoleStream << "ERROR: Response variance of limit-state function number " << j
                           << "\n"
                           << " is zero! "
                           << "\n";
        }

        Vector importance(n);
        // Weighting by the deviation makes slopes in different units comparable. Deviations 2 and
        // 3 with slopes 1 and -1 give (2, -3), scaled below to about (0.555, -0.832). Signs are
        // kept, and correlations play no part here.
        for (int k = 0; k < n; k++)
            importance(k) = stdvs(k) * gradient(k);
        double norm = importance.Norm();
        // A zero gradient keeps its zeros instead of being divided by a zero length.
        if (norm > 0.0)
            importance /= norm;

        writeBoxStart(file);
        writeHeader(file, "#  FOSM ANALYSIS RESULTS, LIMIT-STATE FUNCTION NUMBER   ", j,
                    "          #");
        writeBlankLine(file);
        writeValueLine(file, "#  Estimated mean: .................................... ",
                       gValues(j - 1));
        writeValueLine(file, "#  Estimated standard deviation: ...................... ",
                       responseStdv(j - 1));
        writeBlankLine(file);
        file << "#      R.v.         Importance measure (dgdx*stdv)                    #"
             << "\n";
        setScientific(file);
        for (int k = 1; k <= n; k++) {
            file << "#       ";
            file.setf(std::ios::left, std::ios::adjustfield);
            file.width(3);
            file << k;
            file << "              ";
            writeSigned(file, importance(k - 1), 3, 11);
            file << "                                 #"
                 << "\n";
        }
        writeBlankLine(file);
        writeBoxEnd(file);
    }

    writeBoxStart(file);
    file << "#  RESPONSE CORRELATION COEFFICIENTS                                  #"
         << "\n";
    writeBlankLine(file);
    if (m > 1) {
        file << "#   gFun   gFun     Correlation                                       #"
             << "\n";
        setFixed(file);
        for (int j = 1; j < m; j++) {
            // Starting at j + 1 lists each pair once and leaves out a function with itself: three
            // functions give 1-2, 1-3 and 2-3.
            for (int l = j + 1; l <= m; l++) {
                // The same form as the variance, with two different gradients. With the C of (4,
                // 3; 3, 9), gradients (1, -1) and (1, 0) give 4 - 3 = 1; divided by the deviations
                // 2.65 and 2, the correlation is about 0.19.
                double covarianceJL = column(j - 1) ^ (covariance * column(l - 1));
                double product = responseStdv(l - 1) * responseStdv(j - 1);
                // A response without spread correlates with nothing.
                double rho = product > 0.0 ? covarianceJL / product : 0.0;
                file << "#    ";
                file.setf(std::ios::left, std::ios::adjustfield);
                file.width(3);
                file << j;
                file << "    ";
                file.width(3);
                file << l;
                file << "     ";
                writeSigned(file, rho, 7, 11);
                file << "                                      #"
                     << "\n";
            }
        }
    } else {
        file << "#  Only one limit-state function!                                     #"
             << "\n";
    }
    writeBlankLine(file);
    writeBoxEnd(file);

    // A failure to finish the file fails the analysis, even though all the numbers were computed.
    if (!closeResults(file, fileName, who))
        return -1;
    *consoleStream << "FOSMAnalysis completed."
                   << "\n";
    return 0;
}
