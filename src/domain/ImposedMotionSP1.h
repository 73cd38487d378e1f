#ifndef TARVELIN_DOMAIN_IMPOSEDMOTIONSP1_H
#define TARVELIN_DOMAIN_IMPOSEDMOTIONSP1_H

// A support that follows a ground motion's displacement through the
// constraint handler: each application reads the ground response, and the
// handler imposes getValue (the ground displacement) on the dof as a
// prescribed, non-homogeneous value. Cannot be saved.

#include "core/Vector.h"
#include "domain/SP_Constraint.h"

class GroundMotion;

class ImposedMotionSP1 : public SP_Constraint {
public:
    // dof counts from 0; the motion is deleted with the constraint only when
    // destroyMotion is true.
    ImposedMotionSP1(int tag, int node, int dof, GroundMotion *theMotion, bool destroyMotion);
    ImposedMotionSP1(); // blank, for the object broker
    ~ImposedMotionSP1() override;

    ImposedMotionSP1(const ImposedMotionSP1 &) = delete;
    ImposedMotionSP1 &operator=(const ImposedMotionSP1 &) = delete;

    void Print(MessageStream &s, int flag = 0) override;
    // 0; -1 when the node is not in the domain (the last value is kept).
    int applyConstraint(double time) override;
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
    Vector theGroundMotionResponse;
    bool destroyMotion;
    int motionDbTag;
};

#endif
