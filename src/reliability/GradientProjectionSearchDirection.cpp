/*
 * Chooses a line in the space of u, lets the root finding locate the limit-state surface on it,
 * and turns the point found into a search direction. The first step aims by linearising g at u,
 * while later steps slide along the tangent plane and return along the gradient. The result is
 * kept for getSearchDirection() and changes only on success.
 */
#include "reliability/GradientProjectionSearchDirection.h"

#include "core/MessageStream.h"
#include "reliability/RootFinding.h"
#include "reliability/StepSizeRule.h"

GradientProjectionSearchDirection::GradientProjectionSearchDirection(
    StepSizeRule *passedStepSizeRule, ProbabilityTransformation *passedProbabilityTransformation,
    GFunEvaluator *passedGFunEvaluator, RootFinding *passedRootFindingAlgorithm)
    : theStepSizeRule(passedStepSizeRule),
      theProbabilityTransformation(passedProbabilityTransformation),
      theGFunEvaluator(passedGFunEvaluator), theRootFindingAlgorithm(passedRootFindingAlgorithm) {}

int GradientProjectionSearchDirection::computeSearchDirection(int stepNumber, const Vector &u,
                                                              double g, const Vector &gradient) {
    // Both values are divisors further down, hence the test for zero.
    const double s0 = theStepSizeRule->getInitialStepSize();
    const double norm = gradient.Norm();
    if (norm == 0.0 || s0 == 0.0) {
        *consoleStream << "GradientProjectionSearchDirection::computeSearchDirection() - "
                       << "\n"
                       << (norm == 0.0 ? " the norm of the gradient is zero. "
                                       : " the initial step size is zero. ")
                       << "\n";
        return -1;
    }

    Vector start, direction;
    if (stepNumber == 1) {
        Vector alpha = gradient * (-1.0 / norm);
        start = u;
        // The line joins u to the closest point of the linearised surface. For u = (2, 1), g = 1
        // and gradient = (-1, 0), alpha is (1, 0), that point is (3, 0) and the direction is (-1,
        // 1).
        direction = u - alpha * ((alpha ^ u) + g / norm);
    } else {
        // p = u - s0 P u with the projection P = I - grad grad^T / (grad . grad).
        Vector projected = u - gradient * ((gradient ^ u) / (norm * norm));
        // Only the part of u tangent to the surface shrinks: u = (3, 1), gradient = (0, 2) and s0
        // = 0.5 give projected = (3, 0) and start = (1.5, 1).
        start = u - projected * s0;
        direction = gradient;
    }

    Vector onSurface = theRootFindingAlgorithm->findPointOnSurface(2, g, direction, start);
    // A result whose length differs from that of u is treated as a failed root finding.
    if (onSurface.Size() != u.Size()) {
        *consoleStream << "GradientProjectionSearchDirection::computeSearchDirection() - "
                       << "\n"
                       << " could not project the point onto the limit-state surface. "
                       << "\n";
        return -1;
    }
    // Scaled so that a step of size s0 from u lands exactly on the point found.
    searchDirection = (onSurface - u) / s0;
    return 0;
}
