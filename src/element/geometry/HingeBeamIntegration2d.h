#ifndef TARVELIN_ELEMENT_GEOMETRY_HINGEBEAMINTEGRATION2D_H
#define TARVELIN_ELEMENT_GEOMETRY_HINGEBEAMINTEGRATION2D_H

// What the plane plastic-hinge rules share: sections only in the two hinge
// regions of lengths lpI and lpJ (model units, not fractions) and an
// elastic interior of modulus E, area A and inertia I between them, whose
// deformations under member loads the rule adds for the element. The
// concrete rules place and weight the sections and form the interior's
// flexibility. The rule keeps its values as given; the element refuses
// hinges that are negative or together longer than the member, which it
// learns from getHingeLengths once its length is known.

#include "element/geometry/BeamIntegration.h"

class HingeBeamIntegration2d : public BeamIntegration {
public:
    ~HingeBeamIntegration2d() override;

    void addElasticDeformations(ElementalLoad *load, double loadFactor, double L,
                                double *vLoad) override;
    bool getHingeLengths(double L, double &lpI, double &lpJ) const override;

    // "E" 1, "A" 2, "I" or "Iz" 3, "lpI" 4, "lpJ" 5.
    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;
    int activateParameter(int parameterID) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;
    void Print(MessageStream &s, int flag = 0) override;

protected:
    // className names the rule in messages, printName in Print.
    HingeBeamIntegration2d(int classTag, const char *className, const char *printName, double E,
                           double A, double I, double lpI, double lpJ);

    // f(0,0) and the midpoint rule's bending block.
    void addAxialAndInteriorBending(double L, Matrix &f) const;

    double E;
    double A;
    double I;
    double lpI;
    double lpJ;

private:
    const char *className;
    const char *printName;
};

#endif
