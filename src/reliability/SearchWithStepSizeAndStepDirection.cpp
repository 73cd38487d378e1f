/*
 * Walks from a start point in standard normal space towards the point on the limit-state surface g
 * = 0 nearest the origin, one iteration at a time. Each pass maps u to x, gets g and its gradient
 * there, turns the gradient into u space and asks the convergence check whether to stop. If not,
 * the direction and step-size objects supply the next move. The values of the previous pass are
 * kept beside the current ones, for the Hessian update and for callers, so the order of the
 * assignments in the loop matters. The results behind the getters are complete only after a search
 * that returned 1.
 */
#include "reliability/SearchWithStepSizeAndStepDirection.h"

#include <cmath>
#include <fstream>
#include <iomanip>

#include "core/MessageStream.h"
#include "reliability/GFunEvaluator.h"
#include "reliability/GradGEvaluator.h"
#include "reliability/HessianApproximation.h"
#include "reliability/LogFiles.h"
#include "reliability/MatrixOperations.h"
#include "reliability/ProbabilityTransformation.h"
#include "reliability/ReliabilityConvergenceCheck.h"
#include "reliability/ReliabilityModel.h"
#include "reliability/SearchDirection.h"
#include "reliability/StepSizeRule.h"

namespace {

// One component per line: 1.5 becomes 1.50000e+00, padded to 15 characters. The width has to be
// set for each number because the stream drops it after one output. The flush keeps the points
// found so far on disk if a later analysis ends the run.
void writePoint(std::ostream &file, const Vector &point) {
    file.setf(std::ios::scientific, std::ios::floatfield);
    for (int i = 0; i < point.Size(); i++)
        file << std::setprecision(5) << std::setw(15) << point(i) << "\n";
    file.flush();
}

} // namespace

// The start point is kept as a pointer, not copied, so the vector must live until the last search
// and a change to it moves the start of the next one. The given file name counts only with a
// nonzero flag.
SearchWithStepSizeAndStepDirection::SearchWithStepSizeAndStepDirection(
    int passedMaxNumIter, GFunEvaluator *passedGFunEvaluator, GradGEvaluator *passedGradGEvaluator,
    StepSizeRule *passedStepSizeRule, SearchDirection *passedSearchDirection,
    ProbabilityTransformation *passedProbabilityTransformation,
    HessianApproximation *passedHessianApproximation,
    ReliabilityConvergenceCheck *passedConvergenceCheck, int passedPrintFlag, const char *fileName,
    const Vector *passedStartPoint)
    : maxNumIter(passedMaxNumIter), theGFunEvaluator(passedGFunEvaluator),
      theGradGEvaluator(passedGradGEvaluator), theStepSizeRule(passedStepSizeRule),
      theSearchDirection(passedSearchDirection),
      theProbabilityTransformation(passedProbabilityTransformation),
      theHessianApproximation(passedHessianApproximation),
      theReliabilityConvergenceCheck(passedConvergenceCheck), startPoint(passedStartPoint),
      printFlag(passedPrintFlag),
      printFileName(passedPrintFlag != 0 && fileName != nullptr ? fileName : "searchpoints.out") {}

// Returns -1 so that a failing step can report and leave the search in one statement.
int SearchWithStepSizeAndStepDirection::fail(const char *text) {
    *consoleStream << "SearchWithStepSizeAndStepDirection::doTheActualSearch() - "
                   << "\n"
                   << text << "\n";
    return -1;
}

// Scaled to unit length on the way out, so (3, 4) is returned as (0.6, 0.8). A gamma of zero
// length is returned as it is, which avoids a division by zero.
Vector SearchWithStepSizeAndStepDirection::getGamma() {
    double norm = gamma.Norm();
    return norm > 0.0 ? gamma / norm : gamma;
}

// Returns 1 when the convergence check accepts a point, and -1 on a failed step or when the
// iterations run out. After -1, gamma, the last g and the number of evaluations still hold what an
// earlier search left there.
int SearchWithStepSizeAndStepDirection::findDesignPoint(ReliabilityModel *theReliabilityModel) {
    const int n = theReliabilityModel->getNumberOfRandomVariables();
    x = Vector(n);
    u = Vector(n);
    Vector gradientInOriginalSpace(n);
    Vector gradientOld(n);
    Vector uOld(n);
    Matrix jacobian_x_u(n, n);
    double g = 1.0;
    double gOld = 1.0;
    double stepSize = 0.0;
    bool stepRuleEvaluatedG = false;
    theGFunEvaluator->resetNumberOfEvaluations();

    // Opened and emptied at every search, whatever the flag.
    std::ofstream printFile(printFileName, std::ios::out | std::ios::trunc);
    if (printFlag == 0) {
        printFile << "The user has not specified to store any search points."
                  << "\n";
        printFile << "This is just a dummy file. "
                  << "\n";
        printFile.flush();
    }

    if (startPoint != nullptr) {
        x = *startPoint;
        if (theProbabilityTransformation->set_x(x) < 0)
            return fail(" could not set x in the xu-transformation.");
        if (theProbabilityTransformation->transform_x_to_u() < 0)
            return fail(" could not transform from x to u.");
        u = theProbabilityTransformation->get_u();
    }

    bool converged = false;
    for (int iteration = 1; iteration <= maxNumIter; iteration++) {
        // The pass that converges makes no move, which is why getNumberOfSteps() subtracts one:
        // convergence in pass 1 means 0 steps.
        numberOfIterations = iteration;

        if (theProbabilityTransformation->set_u(u) < 0)
            return fail(" could not set u in the xu-transformation.");
        if (theProbabilityTransformation->transform_u_to_x_andComputeJacobian() < 0)
            return fail(" could not transform from u to x and compute Jacobian.");
        x = theProbabilityTransformation->get_x();
        jacobian_x_u = theProbabilityTransformation->getJacobian_x_u();

        if (printFlag == 1)
            writePoint(printFile, x);
        else if (printFlag == 2)
            writePoint(printFile, u);

        // When the step-size rule has already evaluated g at the new u, that value was taken over
        // at the end of the last pass and the analysis is not repeated.
        if (!stepRuleEvaluatedG) {
            if (theGFunEvaluator->runAnalysis(x) < 0)
                return fail(" could not run analysis to evaluate limit-state function. ");
            if (theGFunEvaluator->evaluate_g(x) < 0)
                return fail(" could not tokenize limit-state function. ");
            gOld = g;
            g = theGFunEvaluator->get_g();
        }
        stepRuleEvaluatedG = false;

        if (iteration == 1) {
            gFunValueAtStartPoint = g;
            *consoleStream << " Limit-state function value at start point, g=" << g << "\n";
            *consoleStream << " STEP #0: ";
            // The scale must be set from the first g before check() runs for the first time below.
            theReliabilityConvergenceCheck->setScaleValue(g);
        }

        if (theGradGEvaluator->evaluate_grad_g(g, x) < 0)
            return fail(" could not compute gradients of the limit-state function. ");
        gradientInOriginalSpace = theGradGEvaluator->get_grad_g();
        if (gradientInOriginalSpace.Size() != n)
            return fail(" could not compute gradients of the limit-state function. ");
        // This tests the gradient in x. The norm test further down is still needed, because the
        // product with the Jacobian can vanish on its own and alpha divides by that norm.
        bool allZero = true;
        for (int i = 0; i < n; i++)
            if (gradientInOriginalSpace(i) != 0.0)
                allZero = false;
        if (allZero)
            return fail(" all components of the gradient vector is zero. ");

        // Saved before it is overwritten, since the Hessian update needs both gradients.
        gradientOld = gradientInStandardNormalSpace;
        // Chain rule: dg/du is the transposed Jacobian dx/du times dg/dx. With a diagonal Jacobian
        // (2, 3) and dg/dx = (1, 1) this gives (2, 3).
        gradientInStandardNormalSpace = jacobian_x_u ^ gradientInOriginalSpace;
        double norm = gradientInStandardNormalSpace.Norm();
        if (norm == 0.0)
            return fail(" the norm of the gradient is zero. ");
        // Unit vector in the direction of steepest decrease of g: a gradient of (3, 4) has norm 5
        // and gives (-0.6, -0.8).
        alpha = gradientInStandardNormalSpace * (-1.0 / norm);

        // Tested before the move, so on success u, g and alpha belong to the same point and
        // secondLast_u still holds the point before it.
        if (theReliabilityConvergenceCheck->check(u, g, gradientInStandardNormalSpace) > 0) {
            converged = true;
            break;
        }

        secondLast_u = u;
        secondLastAlpha = alpha;
        *consoleStream << " STEP #" << iteration << ": ";

        // Must run before the new direction and step are computed: searchDirection and stepSize
        // still describe the move from uOld to u. The first pass has no such move.
        if (theHessianApproximation != nullptr && iteration != 1) {
            theHessianApproximation->updateHessianApproximation(uOld, gOld, gradientOld, stepSize,
                                                                searchDirection, g,
                                                                gradientInStandardNormalSpace);
        }

        if (theSearchDirection->computeSearchDirection(iteration, u, g,
                                                       gradientInStandardNormalSpace) < 0)
            return fail(" could not compute search direction. ");
        searchDirection = theSearchDirection->getSearchDirection();

        int stepResult = theStepSizeRule->computeStepSize(u, gradientInStandardNormalSpace, g,
                                                          searchDirection, iteration);
        if (stepResult < 0)
            return fail(" could not compute step size. ");
        // A result of 1 means the rule evaluated g at the point it steps to. The present g becomes
        // the old one here, because the next pass skips the block that would do it.
        if (stepResult == 1) {
            gOld = g;
            g = theStepSizeRule->getGFunValue();
            stepRuleEvaluatedG = true;
        }
        stepSize = theStepSizeRule->getStepSize();
        uOld = u;
        u = uOld + searchDirection * stepSize;
    }

    if (!converged) {
        *consoleStream << "Maximum number of iterations was reached before convergence."
                       << "\n";
        return -1;
    }

    *consoleStream << "Design point found!"
                   << "\n";
    if (printFlag == 3) {
        if (theProbabilityTransformation->set_u(u) < 0)
            return fail(" could not set u in the xu-transformation.");
        if (theProbabilityTransformation->transform_u_to_x() < 0)
            return fail(" could not transform from u to x.");
        x = theProbabilityTransformation->get_x();
        writePoint(printFile, x);
    } else if (printFlag == 4) {
        // One stream for every search of the run, opened on the file of the
        // first search that converges with this flag.
        static std::ofstream *designPointStream = nullptr;
        if (designPointStream == nullptr)
            designPointStream = &logFiles::stream(printFileName.c_str());
        writePoint(*designPointStream, u);
    }

    // The importance vector gamma = D' (J_ux^T alpha), with D' the standard
    // deviations of the linearised x, sqrt((J J^T)(i,i)).
    MatrixOperations operations(jacobian_x_u);
    if (operations.computeTranspose() < 0)
        return fail(" could not compute transpose of jacobian matrix. ");
    Matrix transpose = operations.getTranspose();
    Matrix product = jacobian_x_u * transpose;
    Matrix jacobian_u_x = theProbabilityTransformation->getJacobian_u_x();
    Vector scaled = jacobian_u_x ^ alpha;
    // With a diagonal Jacobian (2, 4) and alpha (0.6, 0.8), scaled is (0.3, 0.2) and the
    // deviations are 2 and 4, so gamma equals alpha. The two differ when the Jacobian couples the
    // variables.
    gamma = Vector(n);
    for (int i = 0; i < n; i++)
        gamma(i) = std::sqrt(product(i, i)) * scaled(i);

    gFunValueAtEndPoint = g;
    numberOfEvaluations = theGFunEvaluator->getNumberOfEvaluations();
    return 1;
}
