#ifndef TARVELIN_EQUATIONS_SYMSPARSEORDERINGS_H
#define TARVELIN_EQUATIONS_SYMSPARSEORDERINGS_H

// Fill-reducing orderings of the symmetric sparse package: multiple minimum
// degree, nested dissection and reverse Cuthill-McKee, with the rooted level
// structures the last two share.
//
// Every routine reads the graph as zero-based compressed adjacency: the
// neighbours of equation i are adjncy[xadj[i]] .. adjncy[xadj[i+1]-1]. The
// adjacency must be symmetric, without the equation itself and without
// repeated entries. The results are a permutation `perm` (new position ->
// equation) and, for minimum degree, its inverse `inv` (equation -> new
// position). A graph of several unconnected pieces is ordered piece by piece.
//
// `mask` holds 0 for an equation still to be numbered and -1 for one already
// numbered; the level-structure routines only walk unmasked equations.

// Multiple-elimination minimum degree on the quotient graph, with supernodes
// of indistinguishable equations and external degrees. Isolated equations are
// numbered first. `delta` widens the degree window of one elimination pass
// (1 by default), `maxint` bounds the marker values.
void multipleMinimumDegree(int n, const int *xadj, const int *adjncy, int *perm, int *inv,
                           int delta = 1, int maxint = 9999999);

// Nested dissection on level structures: the first separator found is
// numbered last. Prints one "breaking out at i ..." line on the message
// stream.
void nestedDissection(int n, const int *xadj, const int *adjncy, int *perm);

// Reverse Cuthill-McKee from a pseudo-peripheral root of every piece.
void reverseCuthillMcKee(int n, const int *xadj, const int *adjncy, int *perm);

// The entries of the factor L (diagonal included) of the matrix with this
// pattern taken in the order perm (position -> equation), from the column
// counts of its elimination tree; nothing of the factor is built, and the
// time is about that of reading the pattern.
long long factorEntries(int n, const int *xadj, const int *adjncy, const int *perm);

// The libraries' orderings of the same graph, for the symbolic phase to take
// when they leave less fill than the ones above: approximate minimum degree
// (SuiteSparse's AMD) and multilevel nested dissection (METIS). Each fills
// perm (position -> equation) and returns false, perm untouched, when the
// library refuses the graph or runs out of memory.
bool approximateMinimumDegree(int n, const int *xadj, const int *adjncy, int *perm);
bool multilevelNestedDissection(int n, const int *xadj, const int *adjncy, int *perm);

// The level structure rooted at `root` over the unmasked equations: ls holds
// the equations level by level, xls[k] the start of level k in ls and, after
// the last level, the number of equations reached. Returns the index of the
// last level (0 for an equation without unmasked neighbours). The mask is
// left as it was found.
int rootedLevelStructure(int root, const int *xadj, const int *adjncy, int *mask, int *xls,
                         int *ls);

// A root of (nearly) largest eccentricity in the piece of `root`; its level
// structure is left in xls and ls and the index of its last level in
// lastLevel.
int pseudoPeripheralRoot(int root, const int *xadj, const int *adjncy, int *mask, int &lastLevel,
                         int *xls, int *ls);

// The number of equations in the unmasked piece of `root`; ls receives them in
// breadth-first order and degree[i] their number of unmasked neighbours.
// `work` must be zero on entry and is zero again on return.
int componentDegrees(int root, const int *xadj, const int *adjncy, const int *mask, int *degree,
                     int *ls, int *work);

#endif
