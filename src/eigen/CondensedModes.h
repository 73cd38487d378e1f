#ifndef TARVELIN_EIGEN_CONDENSEDMODES_H
#define TARVELIN_EIGEN_CONDENSEDMODES_H

// The lowest modes of A x = mu M x when M holds values on a few equations
// only (the floors of a building modelled in detail, the lumped masses of a
// long chain), by condensing A onto them. Where the other equations' rows
// and columns of M are empty, their inertia forces are 0 and they follow the
// equations with mass statically: the condensation is exact. With the factor
// of A that the shift-invert iteration makes anyway, one solve per equation
// with mass gives the flexibility F = (A^-1)_mm on them, and with
// M_mm = V V^T (V the square roots of a lumped mass, or of the positive
// eigenvalues of a consistent one) the modes are those of the small
// symmetric matrix V^T F V:
//     x_m = mu F M_mm x_m,  y = V^T x_m:  V^T F V y = nu y,  nu = 1 / mu,
// whatever the definiteness of A and with as many finite modes as M has rank.
// Each mode's shape on every equation is the static response to its inertia
// forces, x = mu A^-1 M x, one more solve each; y^T y = 1 makes it
// mass-normalised (x^T M x = 1), as the ARPACK solvers give their shapes.
// No equation limit: the work is the solves, and (number of equations with
// mass)^3 for the small problem. The modes are those nearest the shift (the
// largest |nu|), as the shift-invert iteration finds them, in increasing
// order of mu. The one sharp edge: A must be well away from singular. A
// free body's K has a pivot of a rounding, F its rigid modes at a huge nu,
// and the roundings of that nu swamp the flexible modes in F: a mode whose
// nu is not well clear of those roundings is not resolved, and the solve
// says so rather than give it. The test cannot tell that from a sound
// stiffness whose modes lie many orders of magnitude apart (masses of 1e9
// and 1 on one chain): their higher modes are refused alike, some 1e8
// above the lowest.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <vector>

class AssembledMass;

class CondensedModes {
public:
    enum Outcome {
        solved = 0,
        noMemory = -1,
        tooFewModes = -3,   // fewer finite modes than asked: see finiteModes
        lapackFailure = -4, // see lapackInfo
        unresolved = -5,    // modes too far from the first: see resolvedModes
    };

    // The equations with mass and the factor V of M on them, from a complete
    // mass. False when the condensation would not be exact or cannot be
    // made: an incomplete mass, one on every equation, or one that is not
    // positive semi-definite on its equations. Throws std::bad_alloc.
    bool prepare(const AssembledMass &mass, int numEquations);
    // The equations with mass, increasing, and the finite modes (the rank of
    // M), after prepare.
    const std::vector<int> &equations() const { return massEquations; }
    int finiteModes() const { return rank; }
    // After unresolved: the modes that were resolved.
    int resolvedModes() const { return resolved; }

    // The numModes modes nearest the shift, once A is factorised:
    // solveColumns(x, count) sets each of the count columns of x (n entries
    // each, one after the other, in the equations' numbering) to A^-1
    // times it. After solved, values() holds mu of each mode and vectors() its
    // shape, n entries each, mode after mode.
    template <class Solve> Outcome solve(int numModes, Solve solveColumns);

    const std::vector<double> &values() const { return modeValues; }
    const std::vector<double> &vectors() const { return modeVectors; }
    int lapackInfo() const { return info; }

private:
    // The small problem from F (flexibility on the equations with mass):
    // the chosen modes' mu in modeValues and, for each, M x_m on the
    // equations with mass (m entries, mode after mode) in forces.
    Outcome condensedModes(int numModes, std::vector<double> &forces);
    // x_m^T M_mm x_m of the shape x (n entries).
    double massNorm(const double *x) const;

    int n = 0;
    std::vector<int> massEquations;
    std::vector<double> massMatrix; // M_mm, m x m, column-major
    bool lumped = false;            // M_mm is diagonal, V its square roots
    std::vector<double> factorV;    // V: m entries when lumped, else m x rank
    int rank = 0;
    int resolved = 0;
    std::vector<double> flexibility; // F, m x m
    std::vector<double> modeValues;
    std::vector<double> modeVectors;
    int info = 0;
};

template <class Solve>
CondensedModes::Outcome CondensedModes::solve(int numModes, Solve solveColumns) {
    modeValues.clear();
    modeVectors.clear();
    info = 0;
    if (numModes > rank)
        return tooFewModes;
    const std::size_t m = massEquations.size();
    const std::size_t size = static_cast<std::size_t>(n);
    // Unit forces on a block of the equations with mass at a time: a few
    // dozen columns make the factor's solves matrix products, and a few
    // million entries bound the memory they take.
    const std::size_t block =
        std::max<std::size_t>(1, std::min<std::size_t>({m, 32, (std::size_t(1) << 22) / size}));
    std::vector<double> x, forces;
    try {
        x.resize(size * block);
        flexibility.assign(m * m, 0.0);
    } catch (const std::bad_alloc &) {
        return noMemory;
    }
    // Column b of F: the displacements of the equations with mass under a
    // unit force on the b-th.
    for (std::size_t b0 = 0; b0 < m; b0 += block) {
        const std::size_t count = std::min(block, m - b0);
        std::fill(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(size * count), 0.0);
        for (std::size_t b = 0; b < count; b++)
            x[b * size + static_cast<std::size_t>(massEquations[b0 + b])] = 1.0;
        solveColumns(x.data(), static_cast<int>(count));
        for (std::size_t b = 0; b < count; b++)
            for (std::size_t a = 0; a < m; a++)
                flexibility[(b0 + b) * m + a] =
                    x[b * size + static_cast<std::size_t>(massEquations[a])];
    }
    std::vector<double>().swap(x);
    const Outcome outcome = condensedModes(numModes, forces);
    if (outcome != solved)
        return outcome;
    try {
        modeVectors.assign(size * static_cast<std::size_t>(numModes), 0.0);
    } catch (const std::bad_alloc &) {
        modeValues.clear();
        return noMemory;
    }
    // Each shape: the static response to its inertia forces, mu A^-1 M x,
    // every mode's at once.
    for (std::size_t k = 0; k < static_cast<std::size_t>(numModes); k++)
        for (std::size_t a = 0; a < m; a++)
            modeVectors[k * size + static_cast<std::size_t>(massEquations[a])] = forces[k * m + a];
    solveColumns(modeVectors.data(), numModes);
    for (std::size_t k = 0; k < static_cast<std::size_t>(numModes); k++) {
        double *shape = modeVectors.data() + k * size;
        const double mu = modeValues[k];
        for (std::size_t i = 0; i < size; i++)
            shape[i] *= mu;
        // Normalised in M to the last rounding.
        const double norm = massNorm(shape);
        if (norm > 0.0) {
            const double factor = 1.0 / std::sqrt(norm);
            for (std::size_t i = 0; i < size; i++)
                shape[i] *= factor;
        }
    }
    return solved;
}

#endif
