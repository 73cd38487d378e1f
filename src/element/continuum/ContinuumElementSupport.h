#ifndef TARVELIN_ELEMENT_CONTINUUM_CONTINUUMELEMENTSUPPORT_H
#define TARVELIN_ELEMENT_CONTINUUM_CONTINUUMELEMENTSUPPORT_H

// What the quads, bricks and the shell share about their nodes and words.
// An element attaches only when every node exists with the dof and
// coordinate counts it needs; otherwise its setDomain leaves it outside the
// Domain, which refuses it, and until then it forms no result from its
// nodes and its update fails.

#include "core/Matrix.h"

class Domain;
class ID;
class Node;

namespace continuum_support {

// Looks up the nodes of `tags`. True when all exist, each with `numDOF`
// dofs and `numCoords` coordinates (any count where 0); otherwise every
// pointer is null and, when className is given, a line names the element,
// the first node that does not fit and why.
bool findNodes(Domain &domain, const ID &tags, Node **nodes, int numDOF, int numCoords,
               const char *className = nullptr, int tag = 0);

// The first node of `tags` that is missing from the domain or has another
// dof or coordinate count (any where 0): its position, or -1 when all fit.
int firstUnfitNode(Domain &domain, const ID &tags, int numDOF, int numCoords);

// The corners an element draws: row r of `corners` is node nodes[order[r]]
// (nodes[r] when order is null) at its coordinates plus fact times its
// committed displacements, first `dims` components; the other columns stay
// 0. A node with fewer coordinates or dofs than dims counts 0 for the rest.
void deformedCorners(Node *const *nodes, const int *order, int dims, float fact, Matrix &corners);

// The point number of the response and parameter words: the word's leading
// decimal integer, 0 when it has none or is missing.
int pointNumber(const char *word);

// p = K w, K an element's kept n x n matrix: a product too small to pay for
// the BLAS call, column after column into the caller's array.
// Unrolled whole, so that p stays in registers.
template <int n> void multiply(const Matrix &K, const double (&w)[n], double (&p)[n]) {
    for (int i = 0; i < n; i++)
        p[i] = 0.0;
#pragma GCC unroll 64
    for (int j = 0; j < n; j++) {
        const double wj = w[j];
#pragma GCC unroll 64
        for (int i = 0; i < n; i++)
            p[i] += K(i, j) * wj;
    }
}

} // namespace continuum_support

#endif
