#ifndef TARVELIN_EIGEN_DENSEMODES_H
#define TARVELIN_EIGEN_DENSEMODES_H

// The lowest modes of A x = mu M x by LAPACK on dense matrices, for the
// models the Lanczos iteration of the ARPACK solvers cannot serve: fewer
// equations, or fewer equations with mass, than the basis it needs beside
// the modes asked, and the breakdowns a mass matrix with empty rows brings.
// The definite pair (M, A) is solved for 1 / mu, so that a singular mass (a
// frame whose rotations carry none) is fine: each equation without mass is an
// infinite mode, at nu = 0. When A is not positive definite (a shift above
// the lowest mode), or the modes asked lie so far above the lowest that
// their nu are lost in the roundings of its nu (a stiffness of 1e308 beside
// one of 1), the pair (A, M) is tried instead, which needs a definite M. Modes come out in increasing order of mu, mass-normalised (x^T M x = 1)
// as the ARPACK solvers give them.

#include <vector>

class DenseModes {
public:
    // The most equations the route takes: its matrices are n x n and its
    // work grows as n^3.
    static constexpr int maximumEquations = 2000;

    enum Outcome {
        solved = 0,
        noMemory = -1,
        notDefinite = -2,   // neither A nor M is positive definite
        tooFewModes = -3,   // fewer finite modes than asked: see finiteModes
        lapackFailure = -4, // see lapackInfo
        unresolved = -5,    // modes too far above the lowest: see resolvedModes
    };

    // A and M: n x n, column-major, symmetric (the upper triangles are
    // used), M positive semi-definite; both are overwritten. The model has
    // as many finite modes as the rank of M.
    Outcome solve(int n, std::vector<double> &A, std::vector<double> &M, int numModes);

    // After solved: mu of mode k (from 0) and its shape, n entries each.
    const std::vector<double> &values() const { return modeValues; }
    const std::vector<double> &vectors() const { return modeVectors; }
    // After tooFewModes (and solved): the finite modes the model has.
    int finiteModes() const { return finite; }
    int lapackInfo() const { return info; }
    // After unresolved: how many of the lowest modes the digits of a double
    // tell from the roundings of the pair.
    int resolvedModes() const { return resolved; }

private:
    std::vector<double> modeValues;
    std::vector<double> modeVectors;
    int finite = 0;
    int info = 0;
    int resolved = 0;
};

#endif
