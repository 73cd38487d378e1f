#ifndef TARVELIN_EQUATIONS_CONDITIONESTIMATE_H
#define TARVELIN_EQUATIONS_CONDITIONESTIMATE_H

// The reciprocal condition number, in the 1-norm, of a matrix whose factors
// are at hand, taken of the matrix scaled by its diagonal, S A S with
// s_i = 1 / sqrt|a_ii|: the scaling LAPACK's expert drivers apply before they
// judge a matrix singular to working precision. Unscaled, a penalty of 1e14
// on a support beside a soft beam would look singular; scaled, only a
// matrix that is singular whatever its units does. The norm of S A S is
// summed from the entries before the factorisation; the norm of its inverse
// is estimated by LAPACK's iteration (Hager's method as refined by Higham,
// DLACN2), which asks for a few solves with the factors - each costs what a
// substitution costs, unlike the band estimators of LAPACK, whose careful
// scaling makes every solve quadratic in the number of equations.

#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

class ConditionEstimate {
public:
    // Before the factorisation: the scales from the diagonal (1 where it is
    // 0 or not a number). False without memory: the estimate then refuses
    // nothing.
    bool prepare(int n, const std::function<double(int)> &diagonal);
    // Every stored entry, before the factorisation, into the norm; a
    // storage that keeps one triangle of a symmetric matrix gives each
    // entry off the diagonal twice, (i, j) and (j, i).
    void addToNorm(int row, int column, double value) {
        if (prepared)
            columnSum[column] += scale[row] * std::fabs(value) * scale[column];
    }
    // After: the reciprocal condition number of S A S. solve(x, transposed)
    // overwrites x with A^-1 x (A^-T x when transposed) and says whether it
    // could. 0 when a solve fails or the norm is not positive; 1 when the
    // estimate could not be prepared.
    double reciprocal(int n, const std::function<bool(double *, bool)> &solve);

    // The diagonal given to prepare (0 before).
    double assembledDiagonal(int i) const {
        return i >= 0 && i < static_cast<int>(diagonalValue.size()) ? diagonalValue[i] : 0.0;
    }
    // After reciprocal: the equation of the largest entry of the vector
    // that (S A S)^-1 magnified most, -1 when there is none. For a matrix
    // singular to working precision that vector is close to its null
    // vector, so the equation is one that moves most in the mechanism.
    int dominantEquation() const { return dominant; }
    // The equation a LAPACK factorisation ending with info failed at, with
    // this estimate prepared before it: info - 1 for a pivot that was
    // exactly 0 (LAPACK counts from 1), the dominant equation for a matrix
    // singular to working precision (info = n + 1, as the expert drivers
    // say it); -1 for anything else.
    int failedEquation(int info, int n) const {
        if (info >= 1 && info <= n)
            return info - 1;
        return info == n + 1 ? dominant : -1;
    }

private:
    std::vector<double> scale;
    std::vector<double> columnSum;
    std::vector<double> work; // DLACN2's v and x
    std::vector<int> signs;
    std::vector<double> diagonalValue;
    int dominant = -1;
    bool prepared = false;
};

#endif
