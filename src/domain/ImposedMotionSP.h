#ifndef TARVELIN_DOMAIN_IMPOSEDMOTIONSP_H
#define TARVELIN_DOMAIN_IMPOSEDMOTIONSP_H

// A support that follows a ground motion: at every application the node's
// trial displacement, velocity and acceleration in the constrained dof are
// set to the ground's. Held by a multiple-support pattern; cannot be saved.

#include "core/Vector.h"
#include "domain/SP_Constraint.h"

class GroundMotion;
class Node;

class ImposedMotionSP : public SP_Constraint {
public:
    // dof counts from 0; the motion is deleted with the constraint only when
    // destroyMotion is true.
    ImposedMotionSP(int tag, int node, int dof, GroundMotion *theMotion, bool destroyMotion);
    ImposedMotionSP(); // blank, for the object broker
    ~ImposedMotionSP() override;

    ImposedMotionSP(const ImposedMotionSP &) = delete;
    ImposedMotionSP &operator=(const ImposedMotionSP &) = delete;

    void Print(MessageStream &s, int flag = 0) override;
    // 0; -1 when the node is not in the domain (the last value is kept).
    int applyConstraint(double time) override;
    // The ground displacement at the last application.
    double getValue() override;
    bool isHomogeneous() const override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    // The database tag of a shared motion received, and the motion found
    // for it: the multi-support pattern links its constraints with these.
    int getMotionDbTag() const;
    void setGroundMotion(GroundMotion *theMotion);

private:
    GroundMotion *theGroundMotion;
    Vector *theNodeResponse;
    Vector theGroundMotionResponse;
    bool destroyMotion;
    int motionDbTag;
};

#endif
