#ifndef TARVELIN_DOMAIN_RIGIDBEAM_H
#define TARVELIN_DOMAIN_RIGIDBEAM_H

// Ties every dof of a constrained node to a retained node as a rigid bar:
// u_C = u_R + theta_R x (x_C - x_R), with a multi-point constraint added to
// the domain. The constructor does all the work; failures are messages and
// no constraint.

class Domain;

class RigidBeam {
public:
    // The constraint's tag is mpTag, or the first free tag above it.
    RigidBeam(Domain &theDomain, int nodeR, int nodeC, int mpTag);
    ~RigidBeam();
};

#endif
