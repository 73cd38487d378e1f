#ifndef TARVELIN_ANALYSIS_HANDLERSUPPORT_H
#define TARVELIN_ANALYSIS_HANDLERSUPPORT_H

// Steps that the constraint handlers share: taking the constraints out of
// the Domain, marking the nodes numbered last, the message of the two
// handlers that keep a penalty or multiplier factor for each kind of
// constraint, and the equation numbers of the MP constraint elements.

#include <vector>

class DOF_Group;
class Domain;
class ID;
class MP_Constraint;
class Node;
class ObjectChannel;
class SP_Constraint;

// The constraints an analysis set up now can enforce, each list in the
// Domain's order: the SPs of the Domain and of its load patterns (its own
// first), and the MPs. Taken into lists so that building the constraint
// elements cannot disturb the Domain's one SP iterator.
struct EnforcedConstraints {
    std::vector<SP_Constraint *> sps;
    std::vector<MP_Constraint *> mps;
};

// Gathers the constraints the handler is to enforce. A constraint that names
// a node the Domain does not have (an SP's node, an MP's constrained or
// retained node) is left out, with one warning after
// "WARNING <handlerName>::handle() - " that names the constraint, its dofs
// and the node: a node removed in a later stage of a script leaves its fix
// or equalDOF behind, a generated list of fixes may name nodes a mesh leaves
// out, and a fix may come before its node. Such a constraint constrains
// nothing that is there; it holds again once its node exists. False, after
// the message, when an MP on nodes that are there names a dof twice or one
// its node lacks: a constraint element or group made for it would be sized
// wrongly.
bool gatherEnforcedConstraints(Domain &theDomain, const char *handlerName,
                               EnforcedConstraints &constraints);

// Whether an MP constraint ties its dofs one to one (a square identity
// matrix), the only kind the plain handler and its numbering enforce; the
// plain handler ignores any other with a warning.
bool tiesByIdentity(MP_Constraint &mp);

// Marks every still-free dof (-2) of the listed nodes' groups to be numbered
// last (-3) and returns how many were marked; a dof that is not free writes
// the boundary warning under the handler's prefix. Tags naming no node, or a
// node without a group, are skipped. A null list marks nothing.
int markNodesNumberedLast(Domain &theDomain, const ID *nodesNumberedLast,
                          const char *handlerPrefix);

// One Vector [alphaSP, alphaMP] under the handler's database tag and the
// commit tag; a non-zero result of the channel is returned after
// "<handlerName>::sendSelf() - error sending Vector\n". On receiving, a
// failed channel leaves the factors as they were after
// "<handlerName>::recvSelf() - error receiving Vector\n".
int sendFactors(const char *handlerName, ObjectChannel &theChannel, int dbTag, int commitTag,
                double alphaSP, double alphaMP);
int recvFactors(const char *handlerName, ObjectChannel &theChannel, int dbTag, int commitTag,
                double &alphaSP, double &alphaMP);

// The part of the setID of an MP constraint element (LagrangeMP_FE,
// PenaltyMP_FE) that one of the constraint's two nodes fills: the equation
// numbers of the listed dofs, read from the node's group, go into id from
// position start on. A missing node (-1) or group (-2) leaves every entry
// without an equation (-1), and so does a dof outside the node (-3) or
// outside its group (-4) for its entry; the walk goes on and the code of the
// last problem met is returned, 0 when there was none. The messages begin
// with the element's prefix ("WARNING LagrangeMP_FE::setID(void)") and name
// the node by its role ("Constrained" or "Retained"). group is set to the
// node's group, null when there is none.
int copyNodeEquations(ID &id, int start, const ID &dofs, Node *node, const char *prefix,
                      const char *role, DOF_Group *&group);

#endif
