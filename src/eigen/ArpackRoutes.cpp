/*
 * Supports a generalised eigenvalue solve around its Lanczos iteration: a scale is chosen first,
 * products with the mass and dense matrices are then formed in the scaled units, and unscale takes
 * the results back to the model's. A mass held in assembled form carries its factor in its
 * entries, while products taken from the model are multiplied by it afterwards, so the factor
 * enters once either way. The functions keep no state of their own; what lasts between steps lives
 * in the scale, pencil and mass passed in.
 */
#include "eigen/ArpackRoutes.h"

#include <algorithm>
#include <cmath>

#include "core/MessageStream.h"
#include "eigen/ArpackMassProduct.h"
#include "equations/AssembledMass.h"

namespace arpack {

int basisSize(int nev, int n, int massRows) {
    // With 3 modes, 100 equations and 5 of them with mass, max(6, 8) = 8 is cut to 5; with 10
    // modes and 1000 of both it is 20. The doubling is done in long long so that a large nev
    // cannot overflow, and the minimum with n fits an int again.
    return static_cast<int>(std::min<long long>({std::max(2LL * nev, 8LL), n, massRows}));
}

int condensationLimit(int nev) {
    // One below the uncut basis: 7 for 3 modes, 19 for 10. Up to this many equations with mass,
    // basisSize would be cut to massRows. Both formulas must change together.
    return std::max(2 * nev, 8) - 1;
}

bool chooseScale(const char *who, double largestA, double largestM, PencilScale &scale) {
    // Both entries are tested before the scale is touched, so a false return leaves it as it was.
    // When both are bad, only the stiffness is named.
    if (!std::isfinite(largestA)) {
        *consoleStream << "WARNING " << who << "::solve() - the stiffness holds an entry of "
                       << largestA << ": no modes\n";
        return false;
    }
    if (!std::isfinite(largestM)) {
        *consoleStream << "WARNING " << who << "::solve() - the mass holds an entry of " << largestM
                       << ": no modes\n";
        return false;
    }
    scale.choose(largestA, largestM);
    return true;
}

void pencilMassTimes(const Pencil &pencil, const AssembledMass &mass, AnalysisModel &model,
                     double *x, double *y, int n) {
    // The factor is already in the held entries; applying productFactor here as well would be a
    // second place for it.
    if (pencil.massHeld) {
        mass.multiply(x, y);
        return;
    }
    // y needs no initial values, but it must not overlap x: massTimes zeroes y before it reads x.
    massTimes(model, x, y, n);
    for (int i = 0; i < n; i++)
        y[i] *= pencil.productFactor;
}

void denseMass(AssembledMass &mass, AnalysisModel &model, int n, double massFactor,
               std::vector<double> &dense) {
    const std::size_t size = static_cast<std::size_t>(n);
    // The product is taken in size_t, since n * n can exceed an int: 50000 equations give 2.5e9
    // entries.
    dense.assign(size * size, 0.0);
    if (mass.isComplete()) {
        // Already scaled in place.
        mass.toDense(dense.data());
        return;
    }
    std::vector<double> unit(size, 0.0);
    // Column j of M is M times the j-th unit vector, written straight into its place: with n = 3,
    // column 2 starts at entry 6.
    for (std::size_t j = 0; j < size; j++) {
        unit[j] = 1.0;
        double *column = dense.data() + j * size;
        massTimes(model, unit.data(), column, n);
        for (std::size_t i = 0; i < size; i++)
            column[i] *= massFactor;
        // Restores the zero so that the next pass again has a single 1; otherwise the columns
        // would accumulate.
        unit[j] = 0.0;
    }
}

int solveDensely(const char *who, int n, std::vector<double> &A, std::vector<double> &M, int nev,
                 DenseModes &dense) {
    switch (dense.solve(n, A, M, nev)) {
    case DenseModes::solved:
        return 0;
    case DenseModes::tooFewModes:
        return tooFewModes(who, nev, dense.finiteModes());
    case DenseModes::notDefinite:
        *consoleStream << "WARNING " << who << "::solve() - neither the stiffness nor the mass "
                       << "is positive definite: the modes of the " << n
                       << " equations cannot be found densely\n";
        return -1;
    case DenseModes::lapackFailure:
        *consoleStream << "WARNING " << who << "::solve() - LAPACK dsygvx returned error code "
                       << dense.lapackInfo() << "\n";
        return -1;
    case DenseModes::unresolved:
        *consoleStream << "WARNING " << who << "::solve() - the dense solution of the " << n
                       << " equations resolves " << dense.resolvedModes() << " of the " << nev
                       << " modes asked: the others lie too many orders of magnitude above "
                          "the lowest for the digits of a double (a stiffness or masses many "
                          "orders apart)\n";
        return -1;
    // Shares the return after the switch, which also gives every path a result.
    case DenseModes::noMemory:
        break;
    }
    return denseOutOfMemory(who, n);
}

int tooFewModes(const char *who, int nev, int finiteModes) {
    *consoleStream << "WARNING " << who << "::solve() - " << nev << " modes asked of a model with "
                   << finiteModes << " finite modes\n";
    return -3;
}

int reportCondensed(const char *who, CondensedModes::Outcome outcome, int nev,
                    const CondensedModes &condensed) {
    switch (outcome) {
    case CondensedModes::solved:
        return 0;
    case CondensedModes::tooFewModes:
        // A shortage of finite modes gets the same message and -3 as in the dense route; the other
        // failures here give -1.
        return tooFewModes(who, nev, condensed.finiteModes());
    case CondensedModes::unresolved:
        *consoleStream << "WARNING " << who << "::solve() - the stiffness condensed onto the "
                       << condensed.equations().size() << " equations with mass resolves "
                       << condensed.resolvedModes() << " of the " << nev
                       << " modes asked: the others lie too many orders of magnitude above "
                          "the lowest for it (a stiffness singular or nearly so, as of a free "
                          "body or a mechanism, or masses many orders apart)\n";
        return -1;
    case CondensedModes::lapackFailure:
        *consoleStream << "WARNING " << who << "::solve() - LAPACK dsyev returned error code "
                       << condensed.lapackInfo() << " on the condensed stiffness\n";
        return -1;
    case CondensedModes::noMemory:
        break;
    }
    *consoleStream << "WARNING " << who << "::solve() - ran out of memory for the condensed "
                   << "stiffness of the " << condensed.equations().size()
                   << " equations with mass\n";
    return -1;
}

// Carries no WARNING and returns no code, because the solve goes on by another route.
void reportDenseInsteadOfCondensed(const char *who) {
    *consoleStream << who << "::solve() - the stiffness condensed onto the equations with mass "
                   << "does not resolve the modes asked (the stiffness is singular or nearly so, "
                      "or the modes lie many orders of magnitude apart): the modes are found "
                      "densely\n";
}

int denseOutOfMemory(const char *who, int n) {
    *consoleStream << "WARNING " << who << "::solve() - ran out of memory for the dense "
                   << "matrices of size " << n << "\n";
    return -1;
}

void reportDenseInstead(const char *who, int code) {
    *consoleStream << who << "::solve() - the Lanczos iteration gave no modes (info = " << code
                   << "): they are found densely\n";
}

int refuseDenseRoute(const char *who, int n, int nev, int massRows) {
    // M has no greater rank than its rows with mass, so more modes than that cannot exist. When
    // nev equals massRows they may exist, but the basis is cut to nev vectors and leaves the
    // iteration no room, which is the other message.
    if (nev > massRows)
        *consoleStream << "WARNING " << who << "::solve() - " << nev
                       << " modes asked of a model with at most " << massRows
                       << " finite modes (equations with mass)\n";
    else
        *consoleStream << "WARNING " << who << "::solve() - " << nev
                       << " modes asked of a model with " << massRows
                       << " equations with mass: the Lanczos iteration needs more, and the " << n
                       << " equations are more than the " << DenseModes::maximumEquations
                       << " the dense solution takes\n";
    return -3;
}

bool unscale(const char *who, const PencilScale &scale, double shift, double *values, int nev,
             double *vectors, std::size_t n) {
    // Values are converted in place one by one, and shapes only after all have passed. On a false
    // return the earlier values are already in the model's units and the shapes are not, so
    // neither array should be used.
    for (int k = 0; k < nev; k++) {
        if (!std::isfinite(values[k])) {
            *consoleStream << "WARNING " << who << "::solve() - the eigenvalue of mode " << k + 1
                           << " is " << values[k] << "\n";
            return false;
        }
        if (!scale.resolves(values[k])) {
            int exponent = 0;
            // The value is split into a fraction and a power of 2 so that the message can show a
            // number no double holds: 12 is 0.75 times 2 to the power 4, and a scale exponent of
            // 1020 makes that power 1024. The shift is not included.
            const double fraction = std::frexp(values[k], &exponent);
            *consoleStream << "WARNING " << who << "::solve() - the eigenvalue of mode " << k + 1
                           << " lies beyond what a double holds: " << fraction << " times 2 to "
                           << "the power " << exponent + scale.binaryExponent() << "\n";
            return false;
        }
        values[k] = scale.eigenvalue(values[k], shift);
    }
    if (scale.scales()) {
        // One factor serves all modes, so the shapes, stored one after another, are scaled in a
        // single pass.
        const double factor = scale.shapeFactor();
        std::transform(vectors, vectors + n * static_cast<std::size_t>(nev), vectors,
                       [factor](double v) { return v * factor; });
    }
    return true;
}

} // namespace arpack
