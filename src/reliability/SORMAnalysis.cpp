/*
 * Turns the failure probability that a first-order analysis left in each limit-state function into
 * a curvature-corrected one, and writes a result box per function. For one tag after another,
 * analyze() makes the function active, has the curvature finder work on the model, reads beta and
 * pf1 from the function, and multiplies pf1 by one factor per curvature. The first-order results
 * must therefore be stored before analyze() runs. A failure in the middle ends the run with -1,
 * while functions already handled keep their new values.
 */
#include "reliability/SORMAnalysis.h"

#include <cmath>
#include <fstream>

#include "core/MessageStream.h"
#include "core/Vector.h"
#include "reliability/FindCurvatures.h"
#include "reliability/LimitStateFunction.h"
#include "reliability/NormalRV.h"
#include "reliability/ReliabilityModel.h"

// The model and the curvature finder are kept as plain pointers and must outlive this object. The
// file name is copied into a string, so it must not be null.
SORMAnalysis::SORMAnalysis(ReliabilityModel *passedReliabilityModel,
                           FindCurvatures *passedFindCurvatures, const char *passedFileName)
    : theReliabilityModel(passedReliabilityModel), theFindCurvatures(passedFindCurvatures),
      fileName(passedFileName) {}

int SORMAnalysis::analyze() {
    *consoleStream << "SORM Analysis is running ... "
                   << "\n";
    NormalRV standardNormal(1, 0.0, 1.0);

    const int m = theReliabilityModel->getNumberOfLimitStateFunctions();
    const char *const who = "SORMAnalysis::analyze()";
    std::ofstream file;
    if (!openResults(file, fileName, who))
        return -1;

    for (int i = 1; i <= m; i++) {
        *consoleStream << "Limit-state function number: " << i << "\n";
        // computeCurvatures() is handed just the model, so the active tag has to be set first to
        // say which function is meant.
        theReliabilityModel->setActiveLimitStateFunctionTag(i);
        const int lsf = theReliabilityModel->getActiveLimitStateFunctionTag();
        LimitStateFunction *theLimitStateFunction = theReliabilityModel->getLimitStateFunction(lsf);
        if (theLimitStateFunction == nullptr) {
            *consoleStream << "SORMAnalysis::analyze() - could not find"
                           << "\n"
                           << " limit-state function with tag #" << lsf << "."
                           << "\n";
            return -1;
        }
        if (theFindCurvatures->computeCurvatures(theReliabilityModel) < 0) {
            *consoleStream << "SORMAnalysis::analyze() - failed while finding "
                           << "\n"
                           << " curvatures for limit-state function number " << lsf << "."
                           << "\n";
            return -1;
        }
        Vector curvatures = theFindCurvatures->getCurvatures();
        const int p = curvatures.Size();

        const double beta = theLimitStateFunction->formReliabilityIndexBeta;
        const double pf1 = theLimitStateFunction->formProbabilityOfFailure;

        // For a very large beta this tail probability underflows to zero, and psi below would
        // divide by it.
        const double denominator = standardNormal.getCDFvalue(-beta);
        if (denominator == 0.0) {
            *consoleStream << "SORMAnalysis::analyze() - denominator zero "
                           << "\n"
                           << " due to too large reliability index value."
                           << "\n";
            return -1;
        }
        // With beta = 3, psi = 0.004432 / 0.001350 = 3.28. One curvature of 0.1 gives the factor
        // 1.328 and the product 0.868, so a pf1 of 0.00135 becomes a pf2 of about 0.00117 and
        // beta2 about 3.04.
        const double psi = standardNormal.getPDFvalue(beta) / denominator;
        double product = 1.0;
        for (int j = 0; j < p; j++) {
            // A positive curvature lowers the probability and a negative one raises it: with psi =
            // 3.28, a curvature of -0.1 gives the factor 0.672 and multiplies pf1 by 1.22. The
            // negated comparison below also stops a NaN factor.
            const double factor = 1.0 + psi * curvatures(j);
            // The formula holds only while the surface bends less than the
            // sphere of radius 1/psi; beyond it the root is of a negative.
            if (!(factor > 0.0)) {
                *consoleStream << "SORMAnalysis::analyze() - the curvature " << curvatures(j)
                               << " of limit-state function number " << lsf << "\n"
                               << " is beyond the range of the improved Breitung formula (1 + "
                                  "psi kappa = "
                               << factor << ")."
                               << "\n";
                return -1;
            }
            product *= 1.0 / std::sqrt(factor);
        }
        // Without curvatures the loop does not run, the product stays 1 and pf2 equals pf1.
        const double pf2 = product * pf1;
        const double beta2 = -standardNormal.getInverseCDFvalue(pf2);

        theLimitStateFunction->sormReliabilityIndexBeta = beta2;
        theLimitStateFunction->sormProbabilityOfFailure = pf2;
        theLimitStateFunction->numberOfCurvaturesUsed = p;

        writeBoxStart(file);
        writeHeader(file, "#  SORM ANALYSIS RESULTS, LIMIT-STATE FUNCTION NUMBER ", lsf,
                    "            #");
        file << "#  (Curvatures found from search algorithm.)                          #"
             << "\n";
        writeBlankLine(file);
        writeValueLine(file, "#  Number of principal curvatures used: ............... ", p);
        writeValueLine(file, "#  Reliability index beta (impr. Breitung's formula):.. ", beta2);
        writeValueLine(file, "#  Corresponding estimated probability of failure pf2:..", pf2);
        writeBlankLine(file);
        writeBoxEnd(file);
    }

    // A failed close makes the run return -1 although the corrected values are already stored in
    // the functions.
    if (!closeResults(file, fileName, who))
        return -1;
    *consoleStream << "SORM analysis completed. "
                   << "\n";
    return 0;
}
