#ifndef TARVELIN_DOMAIN_UNIFORMEXCITATION_H
#define TARVELIN_DOMAIN_UNIFORMEXCITATION_H

// Every support moves with the same ground motion in one direction: each
// node gets one influence column with 1.0 in the excited dof, and the ground
// acceleration becomes inertia loads on all nodes and elements. An initial
// velocity, when given, is imposed once on every node as the pattern joins
// the domain.

#include "domain/EarthquakePattern.h"

class UniformExcitation : public EarthquakePattern {
public:
    // Takes the motion; dof counts from 0.
    UniformExcitation(GroundMotion &theMotion, int dof, int tag, double vel0 = 0.0);
    UniformExcitation(); // blank, for the broker
    ~UniformExcitation() override;

    void Print(MessageStream &s, int flag = 0) override;
    void setDomain(Domain *theDomain) override;
    void applyLoad(double time) override;
    void applyLoadSensitivity(double time) override;
    // Shares the motion with this pattern; the initial velocity is not copied.
    LoadPattern *getCopy() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    void setInfluence();

    GroundMotion *theMotion; // the pattern's first motion
    int dof;
    double vel0;
};

#endif
