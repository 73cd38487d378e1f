/*
 * Runs one design-point search per limit-state function and turns its result into a reliability
 * index, a failure probability and a box in the results file. Each pass makes a function active,
 * searches, copies the results out of the search object, computes optional sensitivities, stores
 * everything in the function and then prints it. A failed search only marks the run as failed,
 * while a missing function or random variable ends it at once. Later curvature calculations read
 * the stored points and alphas, so these have to come from the same search.
 */
#include "reliability/FORMAnalysis.h"

#include <fstream>

#include "core/MessageStream.h"
#include "core/Vector.h"
#include "reliability/FindDesignPointAlgorithm.h"
#include "reliability/LimitStateFunction.h"
#include "reliability/NormalRV.h"
#include "reliability/ProbabilityTransformation.h"
#include "reliability/RandomVariable.h"
#include "reliability/ReliabilityModel.h"

namespace {
// The two ends of a title line; the function number is written between them.
const char *const header = "#  FORM ANALYSIS RESULTS, LIMIT-STATE FUNCTION NUMBER ";
const char *const headerEnd = "            #";
} // namespace

FORMAnalysis::FORMAnalysis(ReliabilityModel *passedReliabilityModel,
                           FindDesignPointAlgorithm *passedFindDesignPointAlgorithm,
                           ProbabilityTransformation *passedProbabilityTransformation,
                           const char *passedFileName, int passedRelSensTag)
    : theReliabilityModel(passedReliabilityModel),
      theFindDesignPointAlgorithm(passedFindDesignPointAlgorithm),
      theProbabilityTransformation(passedProbabilityTransformation), fileName(passedFileName),
      relSensTag(passedRelSensTag) {}

int FORMAnalysis::analyze() {
    *consoleStream << "FORM Analysis is running ... "
                   << "\n";

    const int n = theReliabilityModel->getNumberOfRandomVariables();
    const int m = theReliabilityModel->getNumberOfLimitStateFunctions();
    NormalRV standardNormal(1, 0.0, 1.0);

    const char *const who = "FORMAnalysis::analyze()";
    std::ofstream file;
    // The file is opened before the first search, so a file that cannot be opened is reported
    // before any costly work.
    if (!openResults(file, fileName, who))
        return -1;
    bool anySearchFailed = false;

    for (int d = 1; d <= m; d++) {
        *consoleStream << "Limit-state function number: " << d << "\n";
        // The search is handed only the model, so the function it is to work on has to be made
        // active first.
        theReliabilityModel->setActiveLimitStateFunctionTag(d);
        const int lsf = theReliabilityModel->getActiveLimitStateFunctionTag();
        LimitStateFunction *theLimitStateFunction = theReliabilityModel->getLimitStateFunction(lsf);
        if (theLimitStateFunction == nullptr) {
            *consoleStream << "FORMAnalysis::analyze() - could not find"
                           << "\n"
                           << " limit-state function with tag #" << lsf << "."
                           << "\n";
            return -1;
        }

        if (theFindDesignPointAlgorithm->findDesignPoint(theReliabilityModel) < 0) {
            *consoleStream << "FORMAnalysis::analyze() - failed while finding the"
                           << "\n"
                           << " design point for limit-state function number " << lsf << "."
                           << "\n";
            writeBoxStart(file);
            writeHeader(file, header, lsf, headerEnd);
            writeBlankLine(file);
            file << "#  No convergence!                                                    #"
                 << "\n";
            writeBlankLine(file);
            writeBoxEnd(file);
            anySearchFailed = true;
            // Nothing is stored on this path: the fields of this function keep the values they had
            // before the run.
            continue;
        }

        // The results are taken into locals here because the next pass runs its search on the same
        // algorithm object.
        Vector xStar = theFindDesignPointAlgorithm->getDesignPoint_x();
        Vector uStar = theFindDesignPointAlgorithm->getDesignPoint_u();
        Vector alpha = theFindDesignPointAlgorithm->getAlpha();
        Vector gamma = theFindDesignPointAlgorithm->getGamma();
        int numberOfSteps = theFindDesignPointAlgorithm->getNumberOfSteps();
        double startValue = theFindDesignPointAlgorithm->getFirstGFunValue();
        double endValue = theFindDesignPointAlgorithm->getLastGFunValue();
        Vector secondLast_u = theFindDesignPointAlgorithm->getSecondLast_u();
        Vector secondLastAlpha = theFindDesignPointAlgorithm->getSecondLast_alpha();
        Vector lastSearchDirection = theFindDesignPointAlgorithm->getLastSearchDirection();
        int numberOfEvaluations = theFindDesignPointAlgorithm->getNumberOfEvaluations();

        // The ^ operator is the dot product. With alpha = (0.6, 0.8) and u* = (1.8, 2.4), beta is
        // 1.08 + 1.92 = 3 and pf1 below is about 0.00135. The sign is kept, so a negative beta
        // gives a probability above 0.5.
        const double beta = alpha ^ uStar;
        // From the tail itself: 1 - Phi(beta) rounds to 0 from beta near 8.3.
        const double pf1 = standardNormal.getCDFvalue(-beta);

        // Filled and printed only when relSensTag is 1.
        Vector delta(n), eta(n);
        if (relSensTag == 1) {
            for (int k = 1; k <= n; k++) {
                RandomVariable *rv = theReliabilityModel->getRandomVariable(k);
                // Variables are looked up by the numbers 1 to n, so a gap in the numbering ends
                // the whole analysis here, before anything of this function is stored.
                if (rv == nullptr) {
                    *consoleStream << "FORMAnalysis::analyze() - could not find"
                                   << "\n"
                                   << " random variable with tag #" << k << "."
                                   << "\n";
                    return -1;
                }
                const double stdv = rv->getStdv();
                Vector a = theProbabilityTransformation->meanSensitivity_u(xStar, k);
                Vector b = theProbabilityTransformation->stdvSensitivity_u(xStar, k);
                // The chain rule: alpha is the gradient of beta in u, and a tells how u moves with
                // the mean of variable k. Multiplying by the standard deviation removes the unit
                // of the variable, so the entries can be compared. A dot product of -0.3 and a
                // deviation of 2 give -0.6. The next line does the same for the standard
                // deviation.
                delta(k - 1) = stdv * (alpha ^ a);
                eta(k - 1) = stdv * (alpha ^ b);
            }
        }

        // Stored only once the search and the sensitivities have succeeded, so the values set here
        // belong together. FindCurvatures takes the difference of the last two points and of their
        // alphas, and mixing two searches would make its result meaningless.
        theLimitStateFunction->formReliabilityIndexBeta = beta;
        theLimitStateFunction->formProbabilityOfFailure = pf1;
        theLimitStateFunction->designPoint_x = xStar;
        theLimitStateFunction->designPoint_u = uStar;
        theLimitStateFunction->alpha = alpha;
        theLimitStateFunction->gamma = gamma;
        theLimitStateFunction->gFunValueAtStartPoint = startValue;
        theLimitStateFunction->gFunValueAtEndPoint = endValue;
        theLimitStateFunction->numberOfSteps = numberOfSteps;
        theLimitStateFunction->secondLast_u = secondLast_u;
        theLimitStateFunction->secondLastAlpha = secondLastAlpha;
        theLimitStateFunction->lastSearchDirection = lastSearchDirection;

        writeBoxStart(file);
        writeHeader(file, header, lsf, headerEnd);
        writeBlankLine(file);
        writeValueLine(file, "#  Limit-state function value at start point: ......... ",
                       startValue);
        writeValueLine(file, "#  Limit-state function value at end point: ........... ", endValue);
        writeValueLine(file, "#  Number of steps: ................................... ",
                       numberOfSteps);
        writeValueLine(file, "#  Number of g-function evaluations: .................. ",
                       numberOfEvaluations);
        writeValueLine(file, "#  Reliability index beta: ............................ ", beta);
        writeValueLine(file, "#  FO approx. probability of failure, pf1: ............ ", pf1);
        writeBlankLine(file);
        file << "# rv#     x*          u*         alpha    gamma    delta    eta       #"
             << "\n";
        setScientific(file);
        // Variable numbers start at 1 and vector entries at 0. The second condition ends the table
        // early if the design point has fewer entries than the model has variables; u*, alpha and
        // gamma need to be as long as x*.
        for (int k = 1; k <= n && k <= xStar.Size(); k++) {
            file << "#  ";
            file.setf(std::ios::left, std::ios::adjustfield);
            // A stream width holds for one output only, so it is set again in each row; it keeps
            // the columns aligned for numbers of up to three digits.
            file.width(3);
            file << k;
            file << " ";
            // The previous row ended in fixed notation, so scientific has to be restored for the
            // two points.
            setScientific(file);
            writeSigned(file, xStar(k - 1), 3, 11);
            writeSigned(file, uStar(k - 1), 3, 11);
            setFixed(file);
            writeSigned(file, alpha(k - 1), 5, 8);
            writeSigned(file, gamma(k - 1), 5, 8);
            if (relSensTag == 1) {
                writeSigned(file, delta(k - 1), 5, 8);
                writeSigned(file, eta(k - 1), 5, 8);
            } else {
                // Dashes stand in for delta and eta, which were not computed and would otherwise
                // look like real zeros.
                file << "    -        -    ";
            }
            file << "   #"
                 << "\n";
        }
        writeBlankLine(file);
        writeBoxEnd(file);

        *consoleStream << "Done analyzing limit-state function " << lsf << ", beta=" << beta
                       << "\n";
    }

    // The file is closed before failed searches are reported, so the boxes of the functions that
    // did converge are finished even when the run returns -1.
    if (!closeResults(file, fileName, who))
        return -1;
    *consoleStream << "FORMAnalysis completed."
                   << "\n";
    if (anySearchFailed) {
        *consoleStream << "FORMAnalysis::analyze() - the design point of at least one "
                          "limit-state function was not found."
                       << "\n";
        return -1;
    }
    return 0;
}
