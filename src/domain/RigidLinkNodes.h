#ifndef TARVELIN_DOMAIN_RIGIDLINKNODES_H
#define TARVELIN_DOMAIN_RIGIDLINKNODES_H

// The checks the rigid rod and the rigid beam make of their two nodes before
// they tie them: both in the domain, with the same number of coordinates and
// of dofs, and at least as many dofs as coordinates.

class Domain;
class Node;

namespace rigidlink {

struct LinkNodes {
    Node *retained;
    Node *constrained;
};

// The two nodes, or nulls after the builder's message. Every message begins
// with `prefix` (the builder's name); the two mismatch lines name the
// retained node after `retainedNode` (the builders differ in a blank).
LinkNodes findNodes(Domain &theDomain, int retainedTag, int constrainedTag, const char *prefix,
                    const char *retainedNode);

} // namespace rigidlink

#endif
