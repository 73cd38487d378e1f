#ifndef TARVELIN_OUTPUT_NODERESPONSE_H
#define TARVELIN_OUTPUT_NODERESPONSE_H

// What the two node recorders share: the response word they are given, the
// checks of their dof and node lists, and the gathering of one value per
// (node, dof) at a record. Messages start with the recorder's own name.

class Domain;
class ID;
class Vector;

namespace nodeResponse {

// Response codes; eigenvector k (from 1) is eigenBase + k.
enum Code {
    disp = 0,
    vel = 1,
    accel = 2,
    incrDisp = 3,
    incrDeltaDisp = 4,
    nothing = 6,
    eigenBase = 10
};

// The code of a response word. An unknown word (and none) gives `nothing`
// with the not-recognized message; "eigen" without a mode number >= 1 gives
// `nothing` silently.
int codeOf(const char *dataToStore, const char *who);

// The non-negative dofs of the list, in order; the others are reported.
ID validDofs(const ID &dofs, const char *who);

// The tags of the list that the domain has, in order; the others are reported.
ID existingNodes(const ID &nodes, Domain &theDomain, const char *who);

// Fills `values` (nodes x dofs, node by node) from the domain's nodes.
// A node that has gone keeps its previous values; a dof the node does not
// have gives 0. With a sensitivity index k > 0 the displacement code gives
// the displacement sensitivities of gradient k.
void collect(Domain &theDomain, const ID &nodes, const ID &dofs, int code, int sensitivity,
             Vector &values);

} // namespace nodeResponse

#endif
