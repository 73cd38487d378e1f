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

// Every SP constraint of the Domain and of its load patterns, in the
// Domain's order (its own first); taken into a list so that building the
// constraint elements cannot disturb the Domain's one SP iterator.
std::vector<SP_Constraint *> allSingleConstraints(Domain &theDomain);

// Every MP constraint of the Domain, in its order.
std::vector<MP_Constraint *> allMultiConstraints(Domain &theDomain);

// True when every node the constraints name is in the Domain: an SP's node,
// an MP's constrained and retained nodes; and when every MP names each
// constrained dof once and only dofs its nodes have. A constraint on a node
// that is not there (a fix given before a node that never came, a node
// removed after its constraint was added) would otherwise be dropped without
// a word and the analysis run without it; a constraint element or group made
// for it could not be assembled, and one made for a repeated or foreign dof
// would be sized wrongly. The first constraint found wanting is named after
// "WARNING <handlerName>::handle() - ".
bool constraintNodesPresent(Domain &theDomain, const std::vector<SP_Constraint *> &sps,
                            const std::vector<MP_Constraint *> &mps, const char *handlerName);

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
