/*
 * Draws random points around a centre in standard normal space, maps them to the random variables
 * and evaluates the limit-state functions there. Analysis type 1 estimates failure probabilities
 * from density-weighted failures, type 2 gathers the mean, spread and correlation of the values,
 * and type 3 lists the raw values. Running sums are updated after every sample, and their largest
 * coefficient of variation can end the loop early. With print flag 2 the state is saved after each
 * sample, and a type 1 run can continue from it. The results file is emptied before the sampling;
 * for types 1 and 2 the result boxes are appended afterwards.
 */
#include "reliability/SamplingAnalysis.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/SystemReason.h"
#include "domain/RandomNumberGenerator.h"
#include "reliability/GFunEvaluator.h"
#include "reliability/LimitStateFunction.h"
#include "reliability/MatrixOperations.h"
#include "reliability/NormalRV.h"
#include "reliability/ProbabilityTransformation.h"
#include "reliability/ReliabilityModel.h"

namespace {

const char *const header = "#  SAMPLING ANALYSIS RESULTS, LIMIT-STATE FUNCTION NUMBER   ";
// The header of the box of a function that never failed, as the results
// files have always spelt it.
const char *const zeroHeader = "#  SAMPLING ANALYSIS RESULTS, LIMIT-STATEFUNCDTION NUMBER   ";
const char *const headerEnd = "      #";

// (u - u0)^T A (u - u0).
double quadraticForm(const Vector &u, const Vector &u0, const Matrix &A) {
    const int n = u.Size();
    double sum = 0.0;
    // Multiplies by one row at a time, so the product A (u - u0) needs no vector of its own.
    for (int i = 0; i < n; i++) {
        double row = 0.0;
        for (int j = 0; j < n; j++)
            row += A(i, j) * (u(j) - u0(j));
        sum += (u(i) - u0(i)) * row;
    }
    return sum;
}

// Reading and writing both take the name from here, so a later run with the same results file name
// finds the state.
std::string restartFileName(const std::string &fileName) {
    return fileName + "_restart";
}

} // namespace

// The start point is optional and is copied when given, so the caller's vector need not live on.
// The model, transformation, evaluator and generator are kept as pointers and must outlive the
// object.
SamplingAnalysis::SamplingAnalysis(ReliabilityModel *passedReliabilityModel,
                                   ProbabilityTransformation *passedProbabilityTransformation,
                                   GFunEvaluator *passedGFunEvaluator,
                                   RandomNumberGenerator *passedRandomNumberGenerator,
                                   int passedNumberOfSimulations, double passedTargetCOV,
                                   double passedSamplingVariance, int passedPrintFlag,
                                   const char *passedFileName, const Vector *passedStartPoint,
                                   int passedAnalysisTypeTag)
    : theReliabilityModel(passedReliabilityModel),
      theProbabilityTransformation(passedProbabilityTransformation),
      theGFunEvaluator(passedGFunEvaluator), theRandomNumberGenerator(passedRandomNumberGenerator),
      numberOfSimulations(passedNumberOfSimulations), targetCOV(passedTargetCOV),
      samplingVariance(passedSamplingVariance), printFlag(passedPrintFlag),
      fileName(passedFileName), haveStartPoint(passedStartPoint != nullptr),
      analysisTypeTag(passedAnalysisTypeTag) {
    if (passedStartPoint != nullptr)
        startPoint = *passedStartPoint;
}

// Reads what writeRestartFile() wrote: the sample count, the seed, then an estimate and a
// coefficient of variation per function. A file that cannot be opened counts as success and leaves
// the arguments untouched, so the caller's initial values act as the state of a fresh run. False
// means that the file opened but was too short or held something other than numbers.
bool SamplingAnalysis::readRestartFile(int m, int &k, int &seed, Vector &estimates, Vector &covs) {
    const std::string name = restartFileName(fileName);
    std::ifstream file(name);
    if (!file)
        return true;
    file >> k >> seed;
    for (int i = 0; i < m && file; i++)
        file >> estimates(i) >> covs(i);
    if (!file) {
        *consoleStream << "SamplingAnalysis::analyze() - the restart file " << name
                       << " does not hold the state of " << m << " limit-state functions."
                       << "\n";
        return false;
    }
    return true;
}

// Rewrites the whole state, since opening with "w" drops the previous one. False stops the run in
// analyze().
bool SamplingAnalysis::writeRestartFile(int k, int seed, const Vector &estimates,
                                        const Vector &covs) {
    const std::string name = restartFileName(fileName);
    errno = 0;
    std::FILE *file = std::fopen(name.c_str(), "w");
    // errno is taken only for a failed open; when a later write fails, the reason passed on is 0.
    const int openError = file == nullptr ? errno : 0;
    bool written = file != nullptr;
    if (written) {
        std::fprintf(file, "%d\n%d\n", k, seed);
        // Enough digits that a continued run restores its sums exactly.
        for (int i = 0; i < estimates.Size(); i++)
            std::fprintf(file, "%.17g  %.17g \n", estimates(i), covs(i));
        written = !std::ferror(file);
        // fclose() flushes what is still buffered, so it can be the call that reveals a full disk.
        // It stands first in the expression so that the file is closed even when a write has
        // already failed.
        written = std::fclose(file) == 0 && written;
    }
    // A run asked to be continuable that cannot save its state must not go
    // on as if it could.
    if (!written)
        *consoleStream << "SamplingAnalysis::analyze() - could not write the restart file "
                       << name.c_str() << systemReason(openError) << ".\n";
    return written;
}

// Brings the generator to where an interrupted run stood by drawing as many uniform numbers as
// that run used, starting from seed 1. True means that the seed reached equals the saved one and
// the sequence can simply go on. With nothing to draw it returns false. The count is a long long
// because samples times variables can exceed an int: 1,000,000 samples of 3,000 variables are
// 3,000,000,000 draws.
bool SamplingAnalysis::replaySequence(long long numberOfDraws, int savedSeed) {
    if (numberOfDraws <= 0)
        return false;
    const int chunk = 4096;
    int seed = 1;
    while (numberOfDraws > 0) {
        // Draws in blocks so that no single request needs storage for the whole run: 10,000 draws
        // become 4096, 4096 and 1808.
        const int draws = numberOfDraws < chunk ? static_cast<int>(numberOfDraws) : chunk;
        theRandomNumberGenerator->generate_nIndependentUniformNumbers(draws, 0.0, 1.0, seed);
        // The first block is seeded, and 0 makes the following ones continue the same sequence.
        seed = 0;
        numberOfDraws -= draws;
    }
    return theRandomNumberGenerator->getSeed() == savedSeed;
}

// Prepares the sampling density, restores a saved state if there is one, finds the centre, runs
// the sampling loop and writes the boxes. Returns 0, or -1 after a message. A failure while the
// boxes are written leaves the results of the functions handled before it stored. The active
// limit-state tag and the state of the generator are changed along the way.
int SamplingAnalysis::analyze() {
    *consoleStream << "Sampling Analysis is running ... "
                   << "\n";

    const int n = theReliabilityModel->getNumberOfRandomVariables();
    const int m = theReliabilityModel->getNumberOfLimitStateFunctions();
    NormalRV standardNormal(1, 0.0, 1.0, 0.0);

    // The sampling density: independent normals of spread samplingVariance.
    Matrix covariance(n, n);
    // The diagonal holds variances, so the spread is squared: a spread of 2 gives 4 here, 2 in the
    // Cholesky factor and 0.25 in the inverse.
    for (int i = 0; i < n; i++)
        covariance(i, i) = samplingVariance * samplingVariance;
    MatrixOperations operations(covariance);
    if (operations.computeLowerCholesky() < 0) {
        *consoleStream << "SamplingAnalysis::analyze() - could not compute"
                       << "\n"
                       << " the Cholesky decomposition of the covariance matrix."
                       << "\n";
        return -1;
    }
    Matrix lower = operations.getLowerCholesky();
    if (operations.computeInverse() < 0) {
        *consoleStream << "SamplingAnalysis::analyze() - could not compute"
                       << "\n"
                       << " the inverse of the covariance matrix."
                       << "\n";
        return -1;
    }
    Matrix inverse = operations.getInverse();
    if (operations.computeTrace() < 0) {
        *consoleStream << "SamplingAnalysis::analyze() - could not compute"
                       << "\n"
                       << " the trace of the covariance matrix."
                       << "\n";
        return -1;
    }
    const double determinant = operations.getTrace();
    // The standard normal density over the sampling density has the factor
    // sqrt(det) before the exponentials; the (2 pi)^(n/2) cancel.
    const double densityRatio = std::sqrt(determinant);

    // Running sums and estimates of every limit-state function.
    Vector sums(m), squares(m), estimates(m), covs(m), responseStdv(m), values(m);
    // The first failure weight of each function: the unit of its sums.
    Vector scales(m);
    // Only entries with the row below the column index are filled, one for each pair of functions.
    Matrix products(m, m), correlations(m, m);
    // Until this is set the coefficient of variation cannot end the loop.
    bool failureSeen = false;

    // k is the number of the sample about to be drawn, so k - 1 samples are complete at the top of
    // the loop.
    int k = 1;
    int seed = 1;
    if (analysisTypeTag == 1 && printFlag == 2) {
        int restartK = 1, restartSeed = 1;
        Vector restartEstimates(m), restartCovs(m);
        if (!readRestartFile(m, restartK, restartSeed, restartEstimates, restartCovs))
            return -1;
        // A count of 1 with seed 1 is the untouched default when no file could be opened, and the
        // run then starts afresh.
        if (restartK != 1 || restartSeed != 1) {
            // A state of no samples has no sums to add to; continuing would
            // silently start another run under the old one's name.
            if (restartK < 1) {
                for (int i = 0; i < m; i++)
                    *consoleStream << "WARNING: Zero number of samples read from restart file"
                                   << "\n";
                *consoleStream << "SamplingAnalysis::analyze() - the restart file "
                               << restartFileName(fileName) << " holds no samples to continue."
                               << "\n";
                return -1;
            }
            // Rebuilds the two sums from the saved estimate and its coefficient of variation by
            // inverting the formulas of the sampling loop. With the estimate as unit the mean
            // weight is 1, so the sum equals the sample count. For 100 samples and a coefficient
            // of 0.2 the squares become 100 * (1 + 100 * 0.04) = 500, and the loop's formula leads
            // back to sqrt((500 / 100 - 1) / 100) = 0.2.
            for (int i = 0; i < m; i++) {
                const double p = restartEstimates(i);
                const double cov = restartCovs(i);
                // In units of the estimate itself (see the sums below).
                scales(i) = p > 0.0 ? p : 0.0;
                sums(i) = p > 0.0 ? restartK : 0.0;
                squares(i) = p > 0.0 ? restartK * (1.0 + restartK * cov * cov) : 0.0;
                estimates(i) = p;
                covs(i) = cov;
                if (p > 0.0)
                    failureSeen = true;
            }
            // The saved count is that of the last completed sample, so the run goes on with the
            // next one.
            k = restartK + 1;
            seed = restartSeed;
            // Continue the interrupted run's own sequence when the saved
            // seed confirms where it stood; otherwise restart from the seed.
            if (replaySequence(static_cast<long long>(restartK) * n, restartSeed))
                seed = 0;
        }
    }

    // Without a start point the centre stays at the origin of standard normal space.
    Vector u0(n);
    if (haveStartPoint) {
        // The transformation works on state it holds: x has to be set before the transform, and u
        // is fetched after it.
        if (theProbabilityTransformation->set_x(startPoint) < 0) {
            *consoleStream << "SamplingAnalysis::analyze() - could not "
                           << "\n"
                           << " set the x-vector for xu-transformation. "
                           << "\n";
            return -1;
        }
        if (theProbabilityTransformation->transform_x_to_u() < 0) {
            *consoleStream << "SamplingAnalysis::analyze() - could not "
                           << "\n"
                           << " transform x to u. "
                           << "\n";
            return -1;
        }
        u0 = theProbabilityTransformation->get_u();
    }

    errno = 0;
    // Opening with "w" empties the file now, so the boxes appended later do not follow old
    // results, and an unusable name is found before any sample is paid for. The restart and
    // start-point steps come earlier, so a failure there leaves the old results in place.
    std::FILE *file = std::fopen(fileName.c_str(), "w");
    if (file == nullptr) {
        // Saved first, because the output below may change errno.
        const int error = errno;
        *consoleStream << "SamplingAnalysis::analyze() - could not open the results file "
                       << fileName << systemReason(error) << ".\n";
        return -1;
    }
    std::ofstream box;
    // 999 means that no coefficient of variation is known yet; it is meant to lie above any
    // target.
    double governingCOV = 999.0;

    Vector u(n), x(n);
    bool firstSample = true;
    // A fresh run takes at least two samples, even when one was asked for, because k must pass 2
    // before either limit counts. A run restored with 500 samples and a limit of 500 starts at k =
    // 501, skips the loop and goes straight to the boxes.
    while (!(k > 2 && (k > numberOfSimulations || governingCOV <= targetCOV))) {
        if (printFlag == 1 || printFlag == 2)
            *consoleStream << "Sample #" << k << ":"
                           << "\n";

        // The seed is used for the first sample only. Seeding again would repeat the same numbers,
        // so later calls pass 0 to continue the sequence.
        if (theRandomNumberGenerator->generate_nIndependentStdNormalNumbers(
                n, firstSample ? seed : 0) < 0) {
            *consoleStream << "SamplingAnalysis::analyze() - could not generate"
                           << "\n"
                           << " random numbers for simulation."
                           << "\n";
            std::fclose(file);
            return -1;
        }
        firstSample = false;
        // The seed after the draw is what the restart file needs, since it marks where the next
        // sample begins.
        seed = theRandomNumberGenerator->getSeed();
        Vector z = theRandomNumberGenerator->getGeneratedNumbers();

        // Shifts and scales the standard normal numbers: u = u0 + L z. L is lower triangular, so
        // the inner sum stops at the diagonal.
        for (int i = 0; i < n; i++) {
            double value = u0(i);
            for (int j = 0; j <= i; j++)
                value += lower(i, j) * z(j);
            u(i) = value;
        }
        if (theProbabilityTransformation->set_u(u) < 0) {
            *consoleStream << "SamplingAnalysis::analyze() - could not "
                           << "\n"
                           << " set the u-vector for xu-transformation. "
                           << "\n";
            std::fclose(file);
            return -1;
        }
        if (theProbabilityTransformation->transform_u_to_x() < 0) {
            *consoleStream << "SamplingAnalysis::analyze() - could not "
                           << "\n"
                           << " transform u to x. "
                           << "\n";
            std::fclose(file);
            return -1;
        }
        x = theProbabilityTransformation->get_x();

        // A sample the structure cannot be analysed for counts as a failure
        // of every limit-state function.
        const bool analysed = theGFunEvaluator->runAnalysis(x) >= 0;

        for (int i = 0; i < m; i++) {
            // The preset -1 is what makes a sample without an analysis count as failed. In types 2
            // and 3 the same -1 enters the statistics or the list as the value of the function.
            double g = -1.0;
            if (analysed) {
                // evaluate_g() receives only x, so the active tag selects the function. Tags run
                // from 1, the arrays from 0.
                theReliabilityModel->setActiveLimitStateFunctionTag(i + 1);
                if (theGFunEvaluator->evaluate_g(x) < 0) {
                    *consoleStream << "SamplingAnalysis::analyze() - could not "
                                   << "\n"
                                   << " tokenize limit-state function. "
                                   << "\n";
                    std::fclose(file);
                    return -1;
                }
                g = theGFunEvaluator->get_g();
            }

            if (analysisTypeTag == 1) {
                // The weight is 0 for a surviving sample, and g = 0 counts as surviving. For a
                // failed one it corrects for sampling away from the origin: with one variable,
                // spread 1, u0 = 3 and u = 3.5 it is exp(-0.5 * (12.25 - 0.25)) = 0.0025.
                double q = 0.0;
                if (g < 0.0) {
                    failureSeen = true;
                    // The density sampled for is the standard normal one,
                    // whatever the spread of the density sampled from.
                    // The ratio of the two densities as one exponential:
                    // far in the tail each density alone underflows.
                    q = densityRatio * std::exp(-0.5 * ((u ^ u) - quadraticForm(u, u0, inverse)));
                    // The unit is fixed once, because changing it later would make the sums
                    // already gathered meaningless. A weight that underflows to 0 leaves it open
                    // for the next failure.
                    if (scales(i) == 0.0)
                        scales(i) = q;
                }
                // The sums are kept in units of the first weight, so that
                // squares of weights near 1e-300 do not underflow.
                const double r = scales(i) > 0.0 ? q / scales(i) : 0.0;
                sums(i) += r;
                squares(i) += r * r;
                // Samples without failure still count through k. If sample 50 brings the first
                // failure, with weight 0.002, the mean is 1 / 50 = 0.02 in scaled units, the
                // estimate 0.002 * 0.02 = 0.00004 and the coefficient of variation about 0.99.
                if (sums(i) > 0.0) {
                    const double mean = sums(i) / k;
                    estimates(i) = scales(i) * mean;
                    // This is the variance of the mean, hence the second division by k. With
                    // nearly equal weights rounding can push it just below zero, where the square
                    // root would be NaN.
                    double variance = (squares(i) / k - mean * mean) / k;
                    if (variance < 0.0)
                        variance = 0.0;
                    covs(i) = std::sqrt(variance) / mean;
                }
            } else if (analysisTypeTag == 2) {
                // Here the flag just says that statistics exist, which lets the coefficient of
                // variation end the loop.
                failureSeen = true;
                sums(i) += g;
                squares(i) += g * g;
                values(i) = g;
                // A response whose mean is negative has statistics all the
                // same; only a zero mean has no coefficient of variation.
                if (sums(i) != 0.0) {
                    estimates(i) = sums(i) / k;
                    double variance = (squares(i) / k - estimates(i) * estimates(i)) / k;
                    if (variance < 0.0)
                        variance = 0.0;
                    covs(i) = std::sqrt(variance) / std::fabs(estimates(i));
                    // The spread of the response itself, unlike the variance of its mean above.
                    // For the values 2 and 4 it is (20 - 36 / 2) / 1 = 2, a standard deviation of
                    // 1.41, while the mean 3 has the coefficient of variation sqrt(0.5) / 3 =
                    // 0.24. One sample has no spread, so 1.0 is used until the second arrives.
                    const double responseVariance =
                        k > 1 ? (squares(i) - sums(i) * sums(i) / k) / (k - 1) : 1.0;
                    if (responseVariance <= 0.0) {
                        *consoleStream << "ERROR: Response variance of limit-state function "
                                          "number "
                                       << i + 1 << "\n"
                                       << " is zero! "
                                       << "\n";
                    } else {
                        responseStdv(i) = std::sqrt(responseVariance);
                    }
                }
            } else if (analysisTypeTag == 3) {
                // Type 3 writes one row per sample and one column per function. Flushing keeps the
                // values obtained so far in the file if a long run is interrupted.
                std::fprintf(file, "%12.6e  ", g);
                std::fflush(file);
            } else {
                *consoleStream << "ERROR: Invalid analysis type tag found in sampling analysis."
                               << "\n";
            }
            if ((printFlag == 1 || printFlag == 2) && analysisTypeTag != 3) {
                char line[128];
                std::snprintf(line, sizeof line, " GFun #%d, estimate:%15.10f, cov:%15.10f", i + 1,
                              estimates(i), covs(i));
                *consoleStream << line << "\n";
            }
        }

        if (analysisTypeTag == 3) {
            std::fprintf(file, "\n");
            std::fflush(file);
        } else if (analysisTypeTag == 2) {
            // Needs the values of every function for this sample, so it runs after the loop over
            // the functions.
            for (int i = 0; i < m; i++) {
                for (int j = 0; j < i; j++) {
                    products(j, i) += values(j) * values(i);
                    // Aj and Ai are sums of squared deviations from the mean. For the pairs (1, 2)
                    // and (3, 6) they are 2 and 8, the mixed term is 20 - 8 * 4 / 2 = 4, and the
                    // correlation is 4 / sqrt(16) = 1. After one sample both are 0 and the
                    // correlation is set to 0 instead of dividing by it.
                    const double Aj = squares(j) - sums(j) * sums(j) / k;
                    const double Ai = squares(i) - sums(i) * sums(i) / k;
                    correlations(j, i) = Aj * Ai > 0.0 ? (products(j, i) - sums(i) * sums(j) / k) /
                                                             std::sqrt(Aj * Ai)
                                                       : 0.0;
                }
            }
        }

        // The worst function governs, so the run stops early only when the largest coefficient has
        // reached the target. A function that has not failed yet has a coefficient of 0 and does
        // not hold the others back. If all are 0, as after a first sample, 999 keeps the loop
        // going. Type 3 leaves the flag unset and so runs to the requested number.
        governingCOV = 999.0;
        if (failureSeen) {
            double largest = 0.0;
            for (int i = 0; i < m; i++) {
                if (covs(i) > largest)
                    largest = covs(i);
            }
            governingCOV = largest == 0.0 ? 999.0 : largest;
        }

        // Written before k is raised, so the file holds the number of completed samples together
        // with the seed that follows them.
        if (printFlag == 2 && !writeRestartFile(k, seed, estimates, covs)) {
            std::fclose(file);
            return -1;
        }
        k++;
    }
    // The error flag has to be read before fclose(), after which the stream may no longer be used.
    const bool written = !std::ferror(file);
    if (std::fclose(file) != 0 || !written) {
        *consoleStream << "SamplingAnalysis::analyze() - could not write the results file "
                       << fileName.c_str() << "."
                       << "\n";
        return -1;
    }

    // k stands one past the last sample. In a continued run the count includes the restored
    // samples.
    const int taken = k - 1;
    *consoleStream << "\n";
    if (analysisTypeTag != 3) {
        errno = 0;
        // The first stream is closed by now, so the two do not write to the file at the same time.
        box.open(fileName, std::ios::out | std::ios::app);
        if (!box.is_open()) {
            const int error = errno;
            *consoleStream << "SamplingAnalysis::analyze() - could not open the results file "
                           << fileName.c_str() << systemReason(error) << ".\n";
            return -1;
        }
        if (!failureSeen)
            *consoleStream << "WARNING: Failure did not occur for any of the limit-state "
                              "functions. "
                           << "\n";
        for (int i = 1; i <= m; i++) {
            // A zero estimate has no finite reliability index, so the function gets a notice
            // instead, and the sampling results stored in it are left untouched.
            if (estimates(i - 1) == 0.0) {
                writeBoxStart(box);
                writeHeader(box, zeroHeader, i, headerEnd);
                writeBlankLine(box);
                box << "#  Failure did not occur, or zero response!                           #"
                    << "\n";
                writeBlankLine(box);
                writeBoxEnd(box);
                continue;
            }
            theReliabilityModel->setActiveLimitStateFunctionTag(i);
            LimitStateFunction *theLimitStateFunction =
                theReliabilityModel->getLimitStateFunction(i);
            if (theLimitStateFunction == nullptr) {
                *consoleStream << "SamplingAnalysis::analyze() - could not find"
                               << "\n"
                               << " limit-state function with tag #" << i << "."
                               << "\n";
                return -1;
            }
            writeBoxStart(box);
            writeHeader(box, header, i, headerEnd);
            writeBlankLine(box);
            if (analysisTypeTag == 1) {
                // The inverse is negative for probabilities below one half, so the sign is turned:
                // an estimate of 0.00135 gives beta = 3.
                const double beta = -standardNormal.getInverseCDFvalue(estimates(i - 1));
                theLimitStateFunction->samplingReliabilityIndexBeta = beta;
                theLimitStateFunction->samplingProbabilityOfFailure = estimates(i - 1);
                theLimitStateFunction->samplingCoefficientOfVariation = covs(i - 1);
                theLimitStateFunction->numberOfSimulations = taken;
                writeValueLine(box, "#  Reliability index beta: ............................ ",
                               beta);
                writeValueLine(box, "#  Estimated probability of failure pf_sim: ........... ",
                               estimates(i - 1));
                writeValueLine(box, "#  Number of simulations: ............................. ",
                               taken);
                writeValueLine(box, "#  Coefficient of variation (of pf): .................. ",
                               covs(i - 1));
            } else {
                // Mean and standard deviation go to the file only; nothing is stored in the
                // limit-state function for them.
                writeValueLine(box, "#  Estimated mean: .................................... ",
                               estimates(i - 1));
                writeValueLine(box, "#  Estimated standard deviation: ...................... ",
                               responseStdv(i - 1));
            }
            writeBlankLine(box);
            writeBoxEnd(box);
        }

        if (analysisTypeTag == 2) {
            writeBoxStart(box);
            box << "#  RESPONSE CORRELATION COEFFICIENTS                                  #"
                << "\n";
            writeBlankLine(box);
            if (m > 1) {
                box << "#   gFun   gFun     Correlation                                       #"
                    << "\n";
                setFixed(box);
                // Visits each pair once, matching the half of the matrix that was filled: for
                // three functions 1-2, 1-3 and 2-3.
                for (int j = 1; j < m; j++) {
                    for (int l = j + 1; l <= m; l++) {
                        box << "#    ";
                        box.setf(std::ios::left, std::ios::adjustfield);
                        // A stream drops its width after one number, so it is set again before the
                        // second to keep the columns aligned.
                        box.width(3);
                        box << j;
                        box << "    ";
                        box.width(3);
                        box << l;
                        box << "     ";
                        writeSigned(box, correlations(j - 1, l - 1), 7, 11);
                        box << "                                      #"
                            << "\n";
                    }
                }
            } else {
                box << "#  Only one limit-state function!                                     #"
                    << "\n";
            }
            writeBlankLine(box);
            writeBoxEnd(box);
        }
        // Type 3 skips this block because its file was already closed and checked after the loop.
        if (!closeResults(box, fileName, "SamplingAnalysis::analyze()"))
            return -1;
    }

    *consoleStream << "Simulation Analysis completed."
                   << "\n";
    return 0;
}
