/*
 * Forms the full step from g and its gradient alone, and stores it for getSearchDirection() to
 * read after a return of 0.
 */
#include "reliability/HLRFSearchDirection.h"

#include "core/MessageStream.h"

HLRFSearchDirection::HLRFSearchDirection() = default;

int HLRFSearchDirection::computeSearchDirection(int, const Vector &u, double g,
                                                const Vector &gradient) {
    double norm = gradient.Norm();
    if (norm == 0.0) {
        *consoleStream << "HLRFSearchDirection::computeSearchDirection() - "
                       << "\n"
                       << " the norm of the gradient is zero. "
                       << "\n";
        return -1;
    }
    Vector alpha = gradient * (-1.0 / norm);
    // From u = (0, 0) with g = 3 and gradient = (0, -2), alpha is (0, 1) and the step is (0, 1.5).
    searchDirection = alpha * ((alpha ^ u) + g / norm) - u;
    return 0;
}
