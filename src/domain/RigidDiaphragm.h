#ifndef TARVELIN_DOMAIN_RIGIDDIAPHRAGM_H
#define TARVELIN_DOMAIN_RIGIDDIAPHRAGM_H

// Ties a set of nodes to a retained node as a rigid floor in a coordinate
// plane (perpDirn is the axis normal to it: 0 x, 1 y, 2 z): the two in-plane
// translations and the rotation about the normal, one multi-point constraint
// per node. The constructor does all the work; nodes that do not qualify are
// skipped with a message.

class Domain;
class ID;

class RigidDiaphragm {
public:
    // The constraint of the node at position i takes the tag startMPtag + i,
    // or the first free tag above it.
    RigidDiaphragm(Domain &theDomain, int nodeR, const ID &nodeC, int perpDirn, int startMPtag);
    ~RigidDiaphragm();
};

#endif
