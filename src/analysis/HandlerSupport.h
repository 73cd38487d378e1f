#ifndef TARVELIN_ANALYSIS_HANDLERSUPPORT_H
#define TARVELIN_ANALYSIS_HANDLERSUPPORT_H

// Steps that the constraint handlers which add constraint elements share:
// taking the constraints out of the Domain, marking the nodes numbered last,
// and detaching the nodes from their groups when the groups go.

#include <vector>

class Domain;
class ID;
class MP_Constraint;
class SP_Constraint;

// Every SP constraint of the Domain and of its load patterns, in the
// Domain's order (its own first); taken into a list so that building the
// constraint elements cannot disturb the Domain's one SP iterator.
std::vector<SP_Constraint *> allSingleConstraints(Domain &theDomain);

// Every MP constraint of the Domain, in its order.
std::vector<MP_Constraint *> allMultiConstraints(Domain &theDomain);

// Marks every still-free dof (-2) of the listed nodes' groups to be numbered
// last (-3) and returns how many were marked; a dof that is not free writes
// the boundary warning under the handler's prefix. Tags naming no node, or a
// node without a group, are skipped. A null list marks nothing.
int markNodesNumberedLast(Domain &theDomain, const ID *nodesNumberedLast,
                          const char *handlerPrefix);

// Tells every node of the Domain that it has no group any more.
void detachNodesFromGroups(Domain &theDomain);

#endif
