#ifndef TARVELIN_ANALYSIS_HANDLERSUPPORT_H
#define TARVELIN_ANALYSIS_HANDLERSUPPORT_H

// Steps that the constraint handlers share: taking the constraints out of
// the Domain, marking the nodes numbered last, and the message of the two
// handlers that keep a penalty or multiplier factor for each kind of
// constraint.

#include <vector>

class Domain;
class ID;
class MP_Constraint;
class ObjectChannel;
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

// One Vector [alphaSP, alphaMP] under the handler's database tag and the
// commit tag; a non-zero result of the channel is returned after
// "<handlerName>::sendSelf() - error sending Vector\n". On receiving, a
// failed channel leaves the factors as they were after
// "<handlerName>::recvSelf() - error receiving Vector\n".
int sendFactors(const char *handlerName, ObjectChannel &theChannel, int dbTag, int commitTag,
                double alphaSP, double alphaMP);
int recvFactors(const char *handlerName, ObjectChannel &theChannel, int dbTag, int commitTag,
                double &alphaSP, double &alphaMP);

#endif
