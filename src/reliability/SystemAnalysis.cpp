/*
 * Bounds the probability that at least one limit-state function fails, using results that a FORM
 * analysis left in the functions. analyze copies each beta, failure probability and alpha vector,
 * integrates a joint failure probability for each pair, combines these into a lower and an upper
 * bound, and writes both to the results file. The getters return 0 until an analysis has got as
 * far as computing the bounds.
 */
#include "reliability/SystemAnalysis.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "reliability/LimitStateFunction.h"
#include "reliability/NormalRV.h"
#include "reliability/ReliabilityModel.h"

namespace {

// P(both fail) of two linearised functions with indices b1, b2 and
// correlation rho: Phi(-b1) Phi(-b2) plus the integral of the bivariate
// standard normal density over the correlation from 0 to rho (Simpson, 800
// intervals). At rho = +-1 the density is singular at the end of the
// integral, so the limits are taken instead.
double jointFailureProbability(const NormalRV &standardNormal, double b1, double b2, double rho) {
    const double p1 = standardNormal.getCDFvalue(-b1);
    const double p2 = standardNormal.getCDFvalue(-b2);
    // Closer to +-1 than this, 1 - r * r in the density's denominators is practically zero, so the
    // integration is bypassed.
    const double nearOne = 1.0 - 1.0e-12;
    // At full correlation the less likely failure happens only together with the other: 0.01 and
    // 0.03 give 0.01.
    if (rho >= nearOne)
        return std::min(p1, p2);
    // At full negative correlation the failures overlap only by what their sum exceeds 1: 0.7 and
    // 0.6 give 0.3, while 0.1 and 0.2 give 0.
    if (rho <= -nearOne)
        return std::max(0.0, p1 + p2 - 1.0);

    const double twoPi = 6.28318530717958;
    auto density = [&](double r) {
        return std::exp(-(b1 * b1 + b2 * b2 - 2.0 * r * b1 * b2) / (2.0 * (1.0 - r * r))) /
               (twoPi * std::sqrt(1.0 - r * r));
    };
    const int intervals = 800;
    // The factor is 1 / 800, so it has to change together with intervals. A negative rho makes h
    // negative and the integral lowers the product; rho = 0 leaves exactly p1 * p2.
    const double h = rho * 0.00125;
    double sumOdd = 0.0, sumEven = 0.0;
    for (int k = 1; k < intervals; k++) {
        if (k % 2 == 1)
            sumOdd += density(k * h);
        else
            sumEven += density(k * h);
    }
    const double integral = h / 3.0 * (density(0.0) + 4.0 * sumOdd + 2.0 * sumEven + density(rho));
    return p1 * p2 + integral;
}

} // namespace

SystemAnalysis::SystemAnalysis(ReliabilityModel *passedReliabilityModel, const char *passedFileName)
    : theReliabilityModel(passedReliabilityModel), fileName(passedFileName) {}

int SystemAnalysis::analyze() {
    *consoleStream << "System Reliability Analysis is running ... "
                   << "\n";
    const char *const who = "SystemAnalysis::analyze()";
    std::ofstream file;
    if (!openResults(file, fileName, who))
        return -1;
    NormalRV standardNormal(1, 0.0, 1.0);

    const int m = theReliabilityModel->getNumberOfLimitStateFunctions();
    const int n = theReliabilityModel->getNumberOfRandomVariables();

    Vector beta(m), pf(m);
    Matrix alphas(n, m);
    for (int i = 1; i <= m; i++) {
        LimitStateFunction *lsf = theReliabilityModel->getLimitStateFunction(i);
        // An alpha without n entries is taken as a sign that FORM has not run. The copy below
        // relies on this length.
        if (lsf == nullptr || lsf->alpha.Size() != n) {
            *consoleStream << "SystemAnalysis::analyze() - limit-state function " << i
                           << " holds no FORM results;"
                           << "\n"
                           << " a FORM analysis of the model must run first."
                           << "\n";
            return -1;
        }
        beta(i - 1) = lsf->formReliabilityIndexBeta;
        pf(i - 1) = lsf->formProbabilityOfFailure;
        for (int k = 0; k < n; k++)
            alphas(k, i - 1) = lsf->alpha(k);
    }

    Matrix joint(m, m);
    // Only entries with the row below the column index are filled, so the bounds must read
    // joint(j, i) with j < i.
    for (int i = 0; i < m; i++) {
        for (int j = i + 1; j < m; j++) {
            double rho = 0.0;
            for (int k = 0; k < n; k++)
                rho += alphas(k, i) * alphas(k, j);
            joint(i, j) = jointFailureProbability(standardNormal, beta(i), beta(j), rho);
        }
    }

    double lower = 1.0, upper = 0.0;
    if (m > 0) {
        lower = pf(0);
        upper = 0.0;
        for (int i = 0; i < m; i++)
            upper += pf(i);
        // Each further function adds what its joint failures with the earlier ones leave over.
        // With pf 0.1, 0.2, 0.1 and joints 0.05 (first and second), 0.02 (first and third) and
        // 0.03 (second and third), lower is 0.1 + 0.15 + 0.05 = 0.30 and upper is 0.4 - 0.05 -
        // 0.03 = 0.32.
        for (int i = 1; i < m; i++) {
            double sum = 0.0, largest = 0.0;
            for (int j = 0; j < i; j++) {
                sum += joint(j, i);
                largest = std::max(largest, joint(j, i));
            }
            // The subtracted joints can together exceed pf(i); the floor at 0 keeps such a
            // function from lowering the bound already reached.
            lower += std::max(0.0, pf(i) - sum);
            upper -= largest;
        }
    }
    lowerBound = std::min(1.0, lower);
    upperBound = std::max(0.0, upper);

    writeBoxStart(file);
    writeBlankLine(file);
    file << "#  SYSTEM ANALYSIS RESULTS                                            #"
         << "\n";
    writeBlankLine(file);
    setScientific(file);
    writeValueLine(file, "#  Lower probability bound: ........................... ", lowerBound);
    writeValueLine(file, "#  Upper probability bound: ........................... ", upperBound);
    writeBlankLine(file);
    file << "#  Warning: All permutations of the limit-state functions should      #"
         << "\n";
    file << "#           be checked. Currently, this is not done automatically.    #"
         << "\n";
    file << "#           The user is therefore advised to do this manually.        #"
         << "\n";
    file << "#           Contact the developer for further details/plans.          #"
         << "\n";
    writeBlankLine(file);
    writeBoxEnd(file);
    // The bounds are already stored here, so a failed close changes the return value but not what
    // the getters give.
    if (!closeResults(file, fileName, who))
        return -1;

    *consoleStream << "System reliability analysis completed."
                   << "\n";
    return 0;
}
