#ifndef TARVELIN_EQUATIONS_ASSEMBLEDMASS_H
#define TARVELIN_EQUATIONS_ASSEMBLEDMASS_H

// The mass matrix of an ARPACK eigen system, assembled once from the same
// element and nodal masses the system's addM receives, in compressed rows
// over the pattern of the graph of equation numbers (every diagonal
// included). Each product M x of the Lanczos iteration is then one pass over
// its entries instead of one over every element and node of the model. A
// mass entry that finds no place in the pattern (equations coupled by a mass
// but by no element) is not held: the matrix then says it is incomplete and
// the products must be formed from the model.

#include <cmath>
#include <vector>

#include "equations/SparsityPattern.h"

class Graph;
class ID;
class Matrix;

class AssembledMass {
public:
    // The pattern for n equations; false (and incomplete) without memory.
    bool setSize(Graph &theGraph, int n);
    // Every entry 0: a new mass is about to be assembled.
    void zero();
    // m(j, i) added at (id(j), id(i)); equations outside 0 .. n-1 are not
    // equations of the system and are skipped.
    void add(const Matrix &m, const ID &id);
    // Every entry added since zero found its place.
    bool isComplete() const { return complete; }
    // Lets go of the places that hold 0 once the mass is assembled (all but
    // the diagonal's for lumped masses), so that each product passes over
    // the values alone. An assembly after it finds places only where values
    // were: an entry elsewhere makes the matrix incomplete.
    void dropZeros();
    // y = M x, both indexed by equation number.
    void multiply(const double *x, double *y) const;
    // The equations whose row of M holds a value other than 0: a bound on
    // the rank of M, so on the modes the iteration can find (n when the
    // matrix is incomplete).
    int rowsWithMass() const;
    // Complete, and no held entry off the diagonal: a lumped mass, whose
    // rank is its rows with mass.
    bool isDiagonal() const;
    // The largest magnitude among the entries added since zero (held or
    // not); an entry that is not finite is returned instead.
    double largestEntry() const { return largest; }
    // Some assembled entry may not be finite: an entry added was not, or
    // the magnitudes added sum to more than a double holds (so that one
    // sum may too).
    bool mayHoldNonFinite() const { return !std::isfinite(total); }
    // The first equation (row) whose held entry is not finite, with that
    // entry in value; -1 when there is none, or the matrix is incomplete.
    int nonFiniteRow(double &value) const;
    // The held entries as assembled times factor (a power of two, so that
    // this is exact), whatever factor they were given before.
    void scaleTo(double factor);
    // The held entries into a full n x n column-major matrix of zeros.
    void toDense(double *dense) const;
    // The equations whose row or column holds a value other than 0, in
    // increasing order: every other equation's row and column are empty.
    // Empty when the matrix is incomplete, which cannot tell. Throws
    // std::bad_alloc.
    std::vector<int> equationsWithMass() const;
    // The held entries on the rows and columns of the given equations into
    // a column-major matrix of zeros with as many rows and columns: entry
    // (a, b) is M(equations[a], equations[b]). Throws std::bad_alloc.
    void toDense(const std::vector<int> &equations, double *dense) const;

private:
    SparsityPattern pattern;
    std::vector<double> values;
    int size = 0;
    bool complete = false;
    bool sized = false;
    double largest = 0.0;
    double total = 0.0;       // the sum of the magnitudes added
    double factorGiven = 1.0; // the held entries are those assembled times this
};

#endif
