#ifndef TARVELIN_EQUATIONS_CONDITIONESTIMATE_H
#define TARVELIN_EQUATIONS_CONDITIONESTIMATE_H

// The reciprocal condition number, in the 1-norm, of a matrix whose factors
// are at hand: its norm is given, the norm of its inverse is estimated by
// LAPACK's iteration (Hager's method as refined by Higham, DLACN2), which
// asks for a few solves with the matrix or its transpose. Each solve costs
// what a substitution costs, so the estimate is cheap beside the
// factorisation - unlike the band estimators of LAPACK, whose careful
// scaling makes every solve quadratic in the number of equations.

#include <functional>
#include <vector>

class ConditionEstimate {
public:
    // solve(x, transposed) overwrites x with A^-1 x (A^-T x when transposed)
    // and says whether it could. 0 when a solve fails or the norm is not
    // positive; 1 when there is no memory for the estimate (nothing is then
    // refused on its account).
    double reciprocal(int n, double norm, const std::function<bool(double *, bool)> &solve);

private:
    std::vector<double> work; // DLACN2's v and x
    std::vector<int> signs;
};

#endif
