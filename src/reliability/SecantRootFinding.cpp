/*
 * Moves a point along a fixed line until g is close to zero there, in either the space of the
 * random variables or standard normal space. The caller supplies g at the start point, so the
 * first pass costs no analysis; each later pass evaluates g at the point the last step reached and
 * derives the next step from the change. An analysis or transformation that fails yields an empty
 * vector, whereas a search that runs out of passes or finds no slope still returns its last point.
 */
#include "reliability/SecantRootFinding.h"

#include <cmath>

#include "core/MessageStream.h"
#include "reliability/GFunEvaluator.h"
#include "reliability/ProbabilityTransformation.h"
#include "reliability/RandomVariable.h"
#include "reliability/ReliabilityModel.h"

SecantRootFinding::SecantRootFinding(ReliabilityModel *passedReliabilityModel,
                                     ProbabilityTransformation *passedProbabilityTransformation,
                                     GFunEvaluator *passedGFunEvaluator, int passedMaxIter,
                                     double passedTol, double passedMaxStepLength)
    : theReliabilityModel(passedReliabilityModel),
      theProbabilityTransformation(passedProbabilityTransformation),
      theGFunEvaluator(passedGFunEvaluator), maxIter(passedMaxIter), tol(passedTol),
      maxStepLength(passedMaxStepLength) {}

Vector SecantRootFinding::findPointOnSurface(int space, double g, const Vector &direction,
                                             const Vector &passedPoint) {
    Vector point = passedPoint;
    // Convergence is judged relative to the starting g, unless that is so small that the ratio
    // would mean little; then g itself is compared. With g = 0.00005 and a tolerance of 0.001 the
    // start point is accepted at once.
    const double gRef = std::fabs(g) > 1.0e-4 ? g : 1.0;

    const double directionNorm = direction.Norm();
    if (directionNorm == 0.0 || direction.Size() != point.Size()) {
        *consoleStream << "\n"
                       << " the direction of the root finding has no length."
                       << "\n";
        return Vector();
    }
    Vector dir = direction / directionNorm;

    double p = maxStepLength;
    double pmax = maxStepLength;
    if (space == 1) {
        // In the space of the random variables the step is measured in the
        // deviation of the variable the direction moves most.
        double largest = 0.0;
        double stdvOfLargest = maxStepLength;
        // Random variables are numbered from 1, the components of dir from 0.
        for (int i = 1; i <= dir.Size(); i++) {
            RandomVariable *rv = theReliabilityModel->getRandomVariable(i);
            if (rv == nullptr)
                continue;
            double stdv = rv->getStdv();
            double ratio = dir(i - 1) / stdv;
            if (ratio > largest) {
                largest = ratio;
                stdvOfLargest = stdv;
            }
        }
        pmax = p = stdvOfLargest * maxStepLength;
    }

    if (maxIter < 0)
        return point;

    double gPrevious = g;
    bool converged = false;
    for (int i = 1; i <= maxIter && !converged; i++) {
        // The first pass uses the g passed in, which must therefore belong to passedPoint.
        double gi = g;
        if (i > 1) {
            Vector x;
            // In standard normal space the point must be mapped to x before the analysis; in the
            // other space it already is x.
            if (space == 2) {
                if (theProbabilityTransformation->set_u(point) < 0) {
                    *consoleStream << "\n"
                                   << " could not set u in the xu-transformation."
                                   << "\n";
                    return Vector();
                }
                if (theProbabilityTransformation->transform_u_to_x() < 0) {
                    *consoleStream << "\n"
                                   << " could not transform from u to x and compute Jacobian."
                                   << "\n";
                    return Vector();
                }
                x = theProbabilityTransformation->get_x();
            } else {
                x = point;
            }
            if (theGFunEvaluator->runAnalysis(x) < 0) {
                *consoleStream << "\n"
                               << " could not run analysis to evaluate limit-state function. "
                               << "\n";
                return Vector();
            }
            if (theGFunEvaluator->evaluate_g(x) < 0) {
                *consoleStream << "\n"
                               << " could not tokenize limit-state function. "
                               << "\n";
                return Vector();
            }
            gi = theGFunEvaluator->get_g();
        }

        if (std::fabs(gi / gRef) < tol) {
            // Ends the loop through its condition, with point still the one just evaluated.
            converged = true;
        } else if (i == maxIter) {
            *consoleStream << "WARNING: Projection scheme failed to find surface..."
                           << "\n";
        } else if (i == 1) {
            // A positive p moves against the direction, so a direction along which g grows leads
            // down to the surface from a positive g.
            point = point - dir * p;
        } else {
            // Change of g per unit of the last move. p is the length really moved, after any
            // limiting and with its sign, so the slope stays right.
            double slope = (gi - gPrevious) / p;
            // Two equal values of g give no secant, and the division below would fail.
            if (slope == 0.0) {
                *consoleStream << "WARNING: Projection scheme failed to find surface..."
                               << "\n";
                break;
            }
            // If g went from 0.4 to -0.1 over p = 1, the slope is -0.5 and the new p is -0.2: the
            // point overshot and goes back 0.2 along the direction.
            p = -gi / slope;
            // Limits the length but keeps the sign, so a flat secant cannot throw the point far
            // away.
            if (std::fabs(p) > pmax)
                p = pmax * (p < 0.0 ? -1.0 : 1.0);
            point = point - dir * p;
        }
        gPrevious = gi;
    }
    return point;
}
