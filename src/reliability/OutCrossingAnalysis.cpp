/*
 * Estimates how often a limit state is passed over a time span, from design-point searches at
 * evenly spaced time points. Each point gives a reliability index and the probability that the
 * limit state is not passed at that time but is passed littleDt later; divided by littleDt this is
 * the mean out-crossing rate. The later event comes from a second search on an extended expression
 * or, without one, from a shifted copy of the alpha vector. The points of a limit-state function
 * are then summed into an excursion bound and the mean and variance of the occupancy time.
 */
#include "reliability/OutCrossingAnalysis.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/SystemReason.h"
#include "core/Vector.h"
#include "reliability/ExpressionTokens.h"
#include "reliability/FindDesignPointAlgorithm.h"
#include "reliability/GFunEvaluator.h"
#include "reliability/GradGEvaluator.h"
#include "reliability/LimitStateFunction.h"
#include "reliability/NormalRV.h"
#include "reliability/ReliabilityModel.h"

namespace {

const char *const header = "#  OUT-CROSSING RESULTS, LIMIT-STATE FUNCTION NUMBER      ";
const char *const headerEnd = "        #";

// The bivariate standard normal density with correlation r at (b1, b2). At
// r = +1 and r = -1 the density lies on a line and is taken as 0, its limit
// away from that line.
double bivariateDensity(double r, double b1, double b2) {
    // Within 1e-8 of either end 1 - r * r is almost 0, and both the exponent and the root below
    // would divide by it.
    if (std::fabs(r - 1.0) < 1.0e-8 || std::fabs(r + 1.0) < 1.0e-8)
        return 0.0;
    const double oneMinusRSquared = 1.0 - r * r;
    return std::exp(-(b1 * b1 + b2 * b2 - 2.0 * r * b1 * b2) / (2.0 * oneMinusRSquared)) /
           (6.28318530717958 * std::sqrt(oneMinusRSquared));
}

// The integral of the density over r from a to b by Simpson's rule with an
// even number of intervals.
double simpson(double a, double b, int intervals, double b1, double b2) {
    // The step carries a sign: with b below a it is negative and so is the integral. analyze()
    // relies on this, since its correlations may lie on either side of 0.
    const double h = (b - a) / intervals;
    double sum = bivariateDensity(a, b1, b2) + bivariateDensity(b, b1, b2);
    // The weights run 1, 4, 2, 4, 1 for four intervals; an odd count would end on a 2 next to the
    // last point.
    for (int i = 1; i < intervals; i++)
        sum += (i % 2 == 1 ? 4.0 : 2.0) * bivariateDensity(a + i * h, b1, b2);
    return h / 3.0 * sum;
}

void failedSearchMessage(int lsf) {
    *consoleStream << "OutCrossingAnalysis::analyze() - failed while finding the"
                   << "\n"
                   << " design point for limit-state function number " << lsf << "."
                   << "\n";
}

} // namespace

OutCrossingAnalysis::OutCrossingAnalysis(ReliabilityModel *passedReliabilityModel,
                                         GFunEvaluator *passedGFunEvaluator,
                                         GradGEvaluator *passedGradGEvaluator,
                                         FindDesignPointAlgorithm *passedFindDesignPointAlgorithm,
                                         int passedAnalysisType, int passedStepsToStart,
                                         int passedStepsToEnd, int passedSampleFreq,
                                         double passedLittleDt, const char *passedFileName)
    : theReliabilityModel(passedReliabilityModel), theGFunEvaluator(passedGFunEvaluator),
      theGradGEvaluator(passedGradGEvaluator),
      theFindDesignPointAlgorithm(passedFindDesignPointAlgorithm), analysisType(passedAnalysisType),
      stepsToStart(passedStepsToStart), stepsToEnd(passedStepsToEnd), sampleFreq(passedSampleFreq),
      littleDt(passedLittleDt), fileName(passedFileName) {}

// Bad time points, a results file that does not open and an unknown limit-state function end the
// analysis at once with -1. A failed search only marks its limit-state function: the remaining
// points and functions are still run, and -1 is returned at the end.
int OutCrossingAnalysis::analyze() {
    *consoleStream << "Out-Crossing Analysis is running ... "
                   << "\n";
    const int n = theReliabilityModel->getNumberOfRandomVariables();
    const int m = theReliabilityModel->getNumberOfLimitStateFunctions();
    const double dt = theGFunEvaluator->getDt();
    // The rates are per unit time: without a time step there are none.
    if (!(dt > 0.0) || sampleFreq < 1 || stepsToEnd < stepsToStart) {
        *consoleStream << "OutCrossingAnalysis::analyze() - the time points need a time-history "
                          "analysis with a fixed time step and steps to the last point not "
                          "fewer than to the first."
                       << "\n";
        return -1;
    }
    // The division rounds down, so the last point may fall short of stepsToEnd. From step 10 to
    // 100 with sampleFreq 20, 90 / 20 gives 4 and N is 5: steps 10, 30, 50, 70 and 90. With dt =
    // 0.01 each point stands for Dt = 0.2, and T is 1.0.
    const int N = (stepsToEnd - stepsToStart) / sampleFreq + 1;
    const double Dt = sampleFreq * dt;
    const double T = static_cast<double>(N) * sampleFreq * dt;
    NormalRV standardNormal(1, 0.0, 1.0);

    // Cleared so that the reason reported below cannot be left over from an earlier call.
    errno = 0;
    std::ofstream file(fileName, std::ios::out | std::ios::trunc);
    if (!file.is_open()) {
        // Saved before the message is written, since output may itself change errno.
        const int error = errno;
        *consoleStream << "OutCrossingAnalysis::analyze() - could not open the results file "
                       << fileName.c_str() << systemReason(error) << ".\n";
        return -1;
    }
    bool anySearchFailed = false;

    // Shared by the limit-state functions and overwritten by each. A failed point leaves an older
    // entry in place, so a function with such a point must not reach the sums below.
    Vector beta(N), pf(N), rate(N);
    Matrix alphas(n, N);

    for (int i = 1; i <= m; i++) {
        *consoleStream << "Limit-state function number: " << i << "\n";
        writeBoxStart(file);
        writeHeader(file, header, i, headerEnd);
        writeBlankLine(file);

        theReliabilityModel->setActiveLimitStateFunctionTag(i);
        const int lsf = theReliabilityModel->getActiveLimitStateFunctionTag();
        LimitStateFunction *theLimitStateFunction = theReliabilityModel->getLimitStateFunction(lsf);
        if (theLimitStateFunction == nullptr) {
            *consoleStream << "OutCrossingAnalysis::analyze() - could not find"
                           << "\n"
                           << " limit-state function with tag #" << lsf << "."
                           << "\n";
            return -1;
        }

        bool failed = false;
        for (int p = 1; p <= N; p++) {
            const int steps = stepsToStart + (p - 1) * sampleFreq;
            const double tp = steps * dt;
            // Has to come before the search, so that g is evaluated at this time point.
            theGFunEvaluator->set_nsteps(steps);
            char time[32];
            std::snprintf(time, sizeof time, "%5.3f", tp);
            if (analysisType == 1)
                *consoleStream << " ...evaluating -G1=" << theLimitStateFunction->getExpression()
                               << " at time " << time << " ..."
                               << "\n";
            else
                *consoleStream << " ...evaluating performance function at time " << time << " ..."
                               << "\n";

            const bool found =
                theFindDesignPointAlgorithm->findDesignPoint(theReliabilityModel) >= 0;
            if (!found) {
                failedSearchMessage(lsf);
                failed = true;
            }
            // The column heading is written once, after the first search and whether or not that
            // search succeeded. This is why a failure is noted above but the point is left only
            // after this block.
            if (p == 1) {
                file << "#         Reliability    Estimated         Mean         Duration      #"
                     << "\n"
                     << "#           index         failure       out-crossing    of single     #"
                     << "\n"
                     << "#  Time      beta        probability       rate         excursion     #"
                     << "\n";
                writeBlankLine(file);
                file.flush();
            }
            if (!found) {
                file << "#  First limit-state function did not converge.                       #"
                     << "\n";
                continue;
            }

            Vector uStar = theFindDesignPointAlgorithm->getDesignPoint_u();
            Vector alpha = theFindDesignPointAlgorithm->getAlpha();
            // Column p - 1 keeps this alpha for the correlations between time points in the
            // variance.
            for (int k = 0; k < n && k < alpha.Size(); k++)
                alphas(k, p - 1) = alpha(k);
            // The index has a sign. With alpha = (0.6, 0.8) and u* = (1.8, 2.4) it is 1.08 + 1.92
            // = 3, and pf is about 1.35e-3; if u* points against alpha it is negative and pf
            // exceeds one half.
            beta(p - 1) = alpha ^ uStar;
            pf(p - 1) = standardNormal.getCDFvalue(-beta(p - 1));
            // The first event is that the limit state is not yet passed, the failure of -G1, so
            // the index changes sign and Phi(-beta1) is 1 - pf.
            const double beta1 = -beta(p - 1);
            double beta2 = 0.0, rho = 0.0, parallel = 0.0;

            if (analysisType == 1) {
                // g a little later, to first order in the nodal velocities;
                // the numbers go into the expression at full precision.
                Matrix dGdu = theGradGEvaluator->getDgDdispl();
                std::string added;
                // Each row holds the two numbers that name a nodal velocity and the derivative of
                // g. With littleDt = 0.01 the row (5, 1, -2) adds the term 0.01 * (-2) * {ud_5_1}.
                // A matrix of fewer than three columns adds nothing, as column 2 could not be
                // read.
                for (int row = 0; dGdu.noCols() >= 3 && row < dGdu.noRows(); row++) {
                    added += "+(" + expressionTokens::fullPrecision(littleDt) + ")*(" +
                             expressionTokens::fullPrecision(dGdu(row, 2)) + ")*{ud_" +
                             std::to_string(static_cast<int>(dGdu(row, 0))) + "_" +
                             std::to_string(static_cast<int>(dGdu(row, 1))) + "}";
                }
                theLimitStateFunction->addExpression(added.c_str());
                *consoleStream << " ...evaluating G2=" << theLimitStateFunction->getExpression()
                               << "\n";
                const bool secondFound =
                    theFindDesignPointAlgorithm->findDesignPoint(theReliabilityModel) >= 0;
                // Taken off before the outcome is looked at, so that a failed search cannot carry
                // the added terms into the next time point.
                theLimitStateFunction->removeAddedExpression();
                if (!secondFound) {
                    failedSearchMessage(lsf);
                    failed = true;
                    file
                        << "#  Second limit-state function did not converge.                      #"
                        << "\n";
                    continue;
                }
                Vector u2 = theFindDesignPointAlgorithm->getDesignPoint_u();
                Vector alpha2 = theFindDesignPointAlgorithm->getAlpha();
                beta2 = alpha2 ^ u2;
                // The minus sign belongs to -G1, whose alpha is the reverse of the one found for
                // G1. For a small littleDt the two alphas nearly agree and rho is close to -1.
                rho = -(alpha ^ alpha2);
                // The probability that both events occur is the product of the single ones plus
                // the integral of the density over the correlation from 0 to rho. Here the limits
                // are exchanged and the integral subtracted, which is the same. Near rho = -1 the
                // two parts almost cancel.
                parallel = standardNormal.getCDFvalue(-beta1) * standardNormal.getCDFvalue(-beta2) -
                           simpson(rho, 0.0, 1200, beta1, beta2);
            } else {
                // No second search here: the later event takes the same index, and its alpha is
                // the present one moved along its coordinates by the fraction littleDt / Dt. This
                // reads neighbouring coordinates as values Dt apart in time. With a fraction of
                // 0.05, alpha = (0.6, 0.8) becomes (0.57, 0.79), and rho is about -0.9998.
                beta2 = beta(p - 1);
                Vector shifted(alpha.Size());
                const double shift = littleDt / Dt;
                for (int k = 0; k < alpha.Size(); k++)
                    shifted(k) = alpha(k) - (alpha(k) - (k > 0 ? alpha(k - 1) : 0.0)) * shift;
                // A shift of a whole interval empties a lone coordinate: the
                // vector then has no direction to compare with.
                const double shiftedNorm = shifted.Norm();
                if (!(shiftedNorm > 0.0)) {
                    *consoleStream << "OutCrossingAnalysis::analyze() - the alpha vector "
                                      "shifted by littleDt vanishes at time "
                                   << time << "; there is no rate there."
                                   << "\n";
                    failed = true;
                    continue;
                }
                rho = -(alpha ^ shifted) / shiftedNorm;
                // Closed form of the density integrated over the correlation from -1, where the
                // two events exclude each other, up to rho. The exponent is held at its value for
                // -1, so it suits a rho close to -1. The constants are pi / 2 and 1 / (2 pi).
                parallel = std::exp(-beta(p - 1) * beta(p - 1) / 2.0) *
                           (std::asin(rho) + 1.570796326794897) * 0.1591549430918955;
            }

            if (parallel < 1.0e-10)
                *consoleStream << "WARNING: Zero or negative parallel probability: "
                               << "\n"
                               << " The correlation is probably too high! "
                               << "\n";
            rate(p - 1) = parallel / littleDt;
            // The share of time spent beyond the limit state divided by the crossings per unit
            // time: pf = 1e-3 and a rate of 0.02 give 0.05. A rate of almost 0 would blow the
            // quotient up, so 999999 is printed instead.
            const double duration =
                std::fabs(rate(p - 1)) >= 1.0e-9 ? pf(p - 1) / rate(p - 1) : 999999.0;

            // Formats stay set on the stream, so each row chooses its own: fixed for the time and
            // beta, scientific for the small numbers, and fixed again at the end.
            setFixed(file);
            file << "#  ";
            file.setf(std::ios::left, std::ios::adjustfield);
            file.precision(2);
            file.width(9);
            file << tp;
            writeSigned(file, beta(p - 1), 2, 11);
            setScientific(file);
            writeSigned(file, pf(p - 1), 4, 16);
            writeSigned(file, rate(p - 1), 5, 13);
            writeSigned(file, duration, 3, 10);
            setFixed(file);
            file << "    #"
                 << "\n";
            file.flush();

            char line[160];
            // The console shows beta1, so its sign is the opposite of the beta column in the file.
            std::snprintf(line, sizeof line,
                          " ... beta(G1)=%5.3f, beta(G2)=%5.3f, rate=%10.3e, rho=%10.4e", beta1,
                          beta2, rate(p - 1), rho);
            *consoleStream << line << "\n";
        }

        // The accumulated results need every point.
        if (failed) {
            anySearchFailed = true;
            continue;
        }

        // Rectangle sums, each point standing for an interval Dt: the rates add up to the expected
        // number of crossings, the pf to the expected time beyond the limit state.
        double bound = 0.0, occupancy = 0.0;
        for (int p = 0; p < N; p++) {
            bound += Dt * rate(p);
            occupancy += Dt * pf(p);
        }
        // An expected number of crossings may exceed 1, a probability may not: five intervals of
        // 0.2 at a rate of 1.5 sum to 1.5 and are cut to 1.
        if (bound >= 1.0)
            bound = 1.0;
        // 1 - exp(-bound) without the cancellation that rounds a small bound to 0.
        double approximation = -std::expm1(-bound);
        if (approximation >= 1.0)
            approximation = 1.0;
        // Becomes the mean square of the occupancy time: the sum over pairs of time points of the
        // probability that the limit state is passed at both, times Dt squared.
        double joint = 0.0;
        for (int p = 0; p < N; p++) {
            for (int q = 0; q < N; q++) {
                double rhoPQ = 0.0;
                for (int k = 0; k < n; k++)
                    rhoPQ += alphas(k, p) * alphas(k, q);
                // The product alone would hold for uncorrelated points; the integral adds the
                // effect of rhoPQ and lowers the result when rhoPQ is negative.
                const double P =
                    standardNormal.getCDFvalue(-beta(p)) * standardNormal.getCDFvalue(-beta(q)) +
                    simpson(0.0, rhoPQ, 200, beta(p), beta(q));
                joint += Dt * Dt * P;
            }
        }
        const double variance = joint - occupancy * occupancy;

        writeBlankLine(file);
        writeBlankLine(file);
        file << "#  ACCUMULATED RESULTS:                                               #"
             << "\n";
        writeBlankLine(file);
        writeValueLine(file, "#  Total time T: ...................................... ", T);
        // The values from here on may be too small for fixed decimals; T above is still written in
        // the fixed format left by the last row.
        setScientific(file);
        writeValueLine(file, "#  Upper bound to probability of excursion during T:... ", bound);
        writeValueLine(file, "#  Approximation to true failure probability:.......... ",
                       approximation);
        writeValueLine(file, "#  Mean occupancy time: ............................... ", occupancy);
        writeValueLine(file, "#  Variance of occupancy time: ........................ ", variance);
        writeBlankLine(file);
        writeBoxEnd(file);
    }

    // Buffered output may fail only when the file is closed, so completion is announced after
    // that.
    if (!closeResults(file, fileName, "OutCrossingAnalysis::analyze()"))
        return -1;
    *consoleStream << "Out-Crossing Analysis completed."
                   << "\n";
    // Limit-state functions whose points were all found have their full results in the file even
    // when -1 is returned here.
    if (anySearchFailed) {
        *consoleStream << "OutCrossingAnalysis::analyze() - a design point was not found at "
                          "every time point."
                       << "\n";
        return -1;
    }
    return 0;
}
