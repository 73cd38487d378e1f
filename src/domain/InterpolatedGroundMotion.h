#ifndef TARVELIN_DOMAIN_INTERPOLATEDGROUNDMOTION_H
#define TARVELIN_DOMAIN_INTERPOLATEDGROUNDMOTION_H

// A ground motion that is the weighted sum of other motions, for instance a
// support between two recording stations. It holds its own copy of the
// pointer array and the weights; it deletes the motions only when told to.

#include "domain/GroundMotion.h"

class InterpolatedGroundMotion : public GroundMotion {
public:
    // As many motions are taken from the array as factors has entries.
    InterpolatedGroundMotion(GroundMotion **theMotions, const Vector &factors,
                             bool destroyMotions = false, double delta = 0.01);
    InterpolatedGroundMotion(); // blank, for the object broker
    ~InterpolatedGroundMotion() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    double getDuration() override;
    // The largest signed value sampled every delta from 0 below the duration,
    // never below 0.0.
    double getPeakAccel() override;
    double getPeakVel() override;
    double getPeakDisp() override;
    double getAccel(double time) override;
    double getVel(double time) override;
    double getDisp(double time) override;
    const Vector &getDispVelAccel(double time) override;

private:
    double peakOf(double (GroundMotion::*query)(double));
    double sumOf(double (GroundMotion::*query)(double), double time);

    GroundMotion **theMotions;
    Vector *factors;
    bool destroyMotions;
    Vector data;
    double delta;
};

#endif
