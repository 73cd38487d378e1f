#ifndef TARVELIN_EIGEN_ARPACKROUTES_H
#define TARVELIN_EIGEN_ARPACKROUTES_H

// The steps the two ARPACK solvers share around their Lanczos iterations:
// the scale of the pencil before it (see PencilScale), the dense solution
// for the models the iteration cannot serve (see DenseModes), and the
// eigenvalues and shapes of the scaled problem brought back to the model's.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <vector>

#include "eigen/CondensedModes.h"
#include "eigen/DenseModes.h"
#include "eigen/NonFiniteEntry.h"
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

// The most equations with mass whose modes are found by condensing A onto
// them (see CondensedModes): fewer than the basis the iteration takes for
// nev modes. The iteration would cut its basis to them and take about one
// solve with the factor for each, where the condensation takes one for each
// and one for each mode; past them the iteration takes fewer solves than
// there are equations with mass.
int condensationLimit(int nev);

// The scale of the pencil from the largest entries of A and M. False, after
// a message naming who, when either holds an entry that is not finite.
bool chooseScale(const char *who, double largestA, double largestM, PencilScale &scale);

// How the products with M go once the pencil is ready.
struct Pencil {
    int massRows = 0;           // the equations with mass
    bool massHeld = false;      // the assembled mass is complete and gives them, scaled in place
    double productFactor = 1.0; // else the model's products times this
};

// y = M x in the pencil's units, x and y of n entries in the model's
// numbering: from the assembled mass when it is held, else one product with
// the model. x is only read (the model's product reads it through a view).
void pencilMassTimes(const Pencil &pencil, const AssembledMass &mass, AnalysisModel &model,
                     double *x, double *y, int n);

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

// The message of more modes asked than the model's finite ones; returns -3.
int tooFewModes(const char *who, int nev, int finiteModes);

// The message of a condensation that gave no modes; returns its code for
// the solve.
int reportCondensed(const char *who, CondensedModes::Outcome outcome, int nev,
                    const CondensedModes &condensed);

// The message of a condensation onto the equations with mass that cannot
// give the modes asked (a stiffness singular or nearly so, or modes many
// orders of magnitude apart) when they are found densely instead.
void reportDenseInsteadOfCondensed(const char *who);

// The message of the dense route without memory for its matrices; returns -1.
int denseOutOfMemory(const char *who, int n);

// The message of an iteration that gave no modes (info = code) when they
// are found densely instead.
void reportDenseInstead(const char *who, int code);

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

// The steps on either ARPACK system, whose private members both hold
// alike (size, theModel, mass, pencilScale, scaled; largestEntry, scale,
// toDense, keepEntries); both systems are friends of these steps.
struct SystemSteps {
    // The system's pencil ready for a solve. The mass is assembled: its
    // places that hold nothing go before the factorisation takes its memory.
    // The pencil is brought to units where its largest entries are near 1,
    // once after assembly; factorKept says the system holds the factor of
    // the last solve, which is that of the scaled A already. False after a
    // message naming who.
    template <class System>
    static bool preparePencil(const char *who, System &system, bool factorKept, Pencil &pencil) {
        if (!factorKept && !finiteEntries(who, system))
            return false;
        system.mass.dropZeros();
        pencil.massRows = system.mass.rowsWithMass();
        PencilScale &scale = system.pencilScale;
        if (!system.scaled && !factorKept) {
            if (!chooseScale(who, system.largestEntry(), system.mass.largestEntry(), scale))
                return false;
            if (scale.scales())
                system.scale(scale.stiffnessFactor());
            system.scaled = true;
        }
        pencil.massHeld = system.mass.isComplete();
        system.mass.scaleTo(pencil.massHeld ? scale.massFactor() : 1.0);
        pencil.productFactor = pencil.massHeld ? 1.0 : scale.massFactor();
        return true;
    }

    // Every assembled entry of A and of the mass is finite; false after a
    // message naming who, the matrix and the equation. The entries are
    // looked at only where what was added says one of them may not be.
    template <class System> static bool finiteEntries(const char *who, System &system) {
        double value = 0.0;
        int equation = -1;
        if (system.entriesAdded().mayHoldNonFinite() &&
            (equation = system.nonFiniteEntry(value)) >= 0) {
            reportNonFiniteEntry(who, "stiffness", value, equation, *system.theModel);
            return false;
        }
        if (system.mass.mayHoldNonFinite() && (equation = system.mass.nonFiniteRow(value)) >= 0) {
            reportNonFiniteEntry(who, "mass", value, equation, *system.theModel);
            return false;
        }
        return true;
    }

    // The modes are found by condensing A onto the equations with mass
    // (see CondensedModes) where the mass lies on some equations only, and
    // on fewer than the iteration's basis needs: where the iteration has no
    // room for a basis beside the modes, and where its basis would be cut
    // to the rank of M, at which a mass with empty rows can break it down.
    // False, and the iteration or the dense route instead, when it does
    // not, or when the condensation would not be exact.
    template <class System>
    static bool condenses(System &system, int nev, const Pencil &pencil,
                          CondensedModes &condensed) {
        const int n = system.size;
        if (!pencil.massHeld || pencil.massRows >= n || pencil.massRows > condensationLimit(nev))
            return false;
        try {
            return condensed.prepare(system.mass, n);
        } catch (const std::bad_alloc &) {
            return false;
        }
    }

    // Where the mass has empty rows, or is not lumped (its rank may be below
    // its rows with mass), the iteration may still break down; A as
    // assembled is kept then for the dense route, when the model is small
    // enough for it. False when nothing is kept, also without memory for it.
    template <class System, class Kept>
    static bool keepForDenseRoute(System &system, int massRows, Kept &kept) {
        const int n = system.size;
        if (n > DenseModes::maximumEquations || (massRows >= n && system.mass.isDiagonal()))
            return false;
        try {
            system.keepEntries(kept);
        } catch (const std::bad_alloc &) {
            return false;
        }
        return true;
    }

    // The lowest nev modes of the system's scaled pencil by the dense route,
    // from A as assembled, or from the entries kept before the factorisation
    // overwrote them when kept is given. 0, or a negative code after a
    // message naming who.
    template <class System, class Kept>
    static int solveDensely(const char *who, System &system, int nev, const Kept *kept,
                            DenseModes &dense) {
        const int n = system.size;
        std::vector<double> denseA, denseM;
        try {
            if (kept != nullptr)
                system.toDense(denseA, *kept);
            else
                system.toDense(denseA);
            denseMass(system.mass, *system.theModel, n,
                      system.mass.isComplete() ? 1.0 : system.pencilScale.massFactor(), denseM);
        } catch (const std::bad_alloc &) {
            return denseOutOfMemory(who, n);
        }
        return arpack::solveDensely(who, n, denseA, denseM, nev, dense);
    }
};

} // namespace arpack

#endif
