#ifndef TARVELIN_ELEMENT_CONTINUUM_CONTINUUMELEMENTSUPPORT_H
#define TARVELIN_ELEMENT_CONTINUUM_CONTINUUMELEMENTSUPPORT_H

// What the quads, bricks and the shell share about their nodes and words.
// An element attaches only when every node exists with the dof count it
// needs; until then (and after a failed attach) it forms no result from its
// nodes and its update fails, so a model that slipped past the parser's
// checks fails its analysis step instead of reading a missing node.

class Domain;
class ID;
class Matrix;
class Node;

namespace continuum_support {

// Looks up the nodes of `tags`. True when all exist and each has `numDOF`
// dofs (any count when numDOF is 0); otherwise every pointer is null.
bool findNodes(Domain &domain, const ID &tags, Node **nodes, int numDOF);

// The first node of `tags` that is missing from the domain or has another
// dof count than numDOF (any when 0): its position, or -1 when all fit.
int firstUnfitNode(Domain &domain, const ID &tags, int numDOF);

// The corners an element draws: row r of `corners` is node nodes[order[r]]
// (nodes[r] when order is null) at its coordinates plus fact times its
// committed displacements, first `dims` components; the other columns stay
// 0. A node with fewer coordinates or dofs than dims counts 0 for the rest.
void deformedCorners(Node *const *nodes, const int *order, int dims, float fact, Matrix &corners);

// The point number of the response and parameter words: the word's leading
// decimal integer, 0 when it has none or is missing.
int pointNumber(const char *word);

} // namespace continuum_support

#endif
