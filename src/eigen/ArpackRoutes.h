#ifndef TARVELIN_EIGEN_ARPACKROUTES_H
#define TARVELIN_EIGEN_ARPACKROUTES_H

// The steps the two ARPACK solvers share around their Lanczos iterations:
// the scale of the pencil before it (see PencilScale), the dense solution
// for the models the iteration cannot serve (see DenseModes), and the
// eigenvalues and shapes of the scaled problem brought back to the model's.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "eigen/DenseModes.h"
#include "eigen/PencilScale.h"

class AnalysisModel;
class AssembledMass;

namespace arpack {

// The Lanczos basis for nev modes: the library's usual twice the modes,
// never fewer than 8 vectors (with one new vector per restart one or two
// modes would need thousands of restarts), never more than the equations,
// nor than those that carry mass: beyond the rank of M the iteration breaks
// down. The iteration needs more vectors than modes; a basis of no more
// than nev leaves the modes to the dense route.
int basisSize(int nev, int n, int massRows);

// The scale of the pencil from the largest entries of A and M. False, after
// a message naming who, when either holds an entry that is not finite.
bool chooseScale(const char *who, double largestA, double largestM, PencilScale &scale);

// M times the mass factor of the scale as a full n x n column-major matrix:
// from the assembled mass when it is complete, else one product with the
// model for each column. Throws std::bad_alloc.
void denseMass(AssembledMass &mass, AnalysisModel &model, int n, double massFactor,
               std::vector<double> &dense);

// The lowest nev modes of the scaled pencil (A, M) by the dense route; A and
// M are overwritten. 0, or a negative code after a message naming who
// (-3 when the model has fewer finite modes than asked).
int solveDensely(const char *who, int n, std::vector<double> &A, std::vector<double> &M, int nev,
                 DenseModes &dense);

// The message of a model too large for the dense route whose modes the
// iteration cannot give; returns -3.
int refuseDenseRoute(const char *who, int n, int nev, int massRows);

// Each mode of the iteration (values, and shapes of n entries mode after
// mode, of the scaled pencil) checked against the operator it came from:
// apply(x, y) sets y = A^-1 M x, which must be x / value. A mass whose rank
// is below the basis breaks the iteration down, and the breakdown can also
// hand out Ritz pairs that are no modes at all; the first mode that misses
// is returned (from 1), 0 when all hold.
template <class Apply>
int missingMode(int n, int nev, const double *values, const double *shapes, Apply apply) {
    std::vector<double> y(static_cast<std::size_t>(n));
    double largest = 0.0;
    for (int k = 0; k < nev; k++)
        largest = std::max(largest, std::fabs(1.0 / values[k]));
    for (int k = 0; k < nev; k++) {
        const double *x = shapes + static_cast<std::size_t>(k) * static_cast<std::size_t>(n);
        apply(x, y.data());
        const double theta = 1.0 / values[k];
        double residual = 0.0, size = 0.0;
        for (int i = 0; i < n; i++) {
            residual += (y[i] - theta * x[i]) * (y[i] - theta * x[i]);
            size += x[i] * x[i];
        }
        // The iteration converges to the roundings of the largest theta;
        // a pair that is no mode misses by a share of it.
        if (!(std::sqrt(residual) <= 1e-6 * largest * std::sqrt(size)))
            return k + 1;
    }
    return 0;
}

// values[0 .. nev) from the scaled pencil's to the model's, each shape of
// n entries (vectors, mode after mode) normalised in the unscaled M. False,
// after a message naming who, when an eigenvalue lies beyond what a double
// holds.
bool unscale(const char *who, const PencilScale &scale, double shift, double *values, int nev,
             double *vectors, std::size_t n);

} // namespace arpack

#endif
