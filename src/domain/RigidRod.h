#ifndef TARVELIN_DOMAIN_RIGIDROD_H
#define TARVELIN_DOMAIN_RIGIDROD_H

// Ties the translations of a constrained node to those of a retained node
// with a multi-point constraint added to the domain. The constructor does all
// the work; failures are messages and no constraint.

class Domain;

class RigidRod {
public:
    // The constraint's tag is mpTag, or the first free tag above it.
    RigidRod(Domain &theDomain, int nodeR, int nodeC, int mpTag);
    ~RigidRod();
};

#endif
