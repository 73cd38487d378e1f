#ifndef TARVELIN_ELEMENT_GEOMETRY_HINGEBEAMINTEGRATION3D_H
#define TARVELIN_ELEMENT_GEOMETRY_HINGEBEAMINTEGRATION3D_H

// The space-frame plastic-hinge rules' common part: the plane rules' layout
// of sections in the two hinge regions, with an interior of modulus E, area
// A, inertias Iz and Iy, shear modulus G and torsion constant J. Both
// bending planes and the twist get the interior's flexibility; member loads
// about local z and local y give interior deformations whose section
// moments carry the signs of the element's own load interpolation (the y
// plane's moment is opposite to the z plane's for a load of the same sign).

#include "element/geometry/BeamIntegration.h"

class HingeBeamIntegration3d : public BeamIntegration {
public:
    ~HingeBeamIntegration3d() override;

    void addElasticDeformations(ElementalLoad *load, double loadFactor, double L,
                                double *vLoad) override;
    bool getHingeLengths(double L, double &lpI, double &lpJ) const override;

    // "E" 1, "A" 2, "Iz" 3, "Iy" 4, "G" 5, "J" 6, "lpI" 7, "lpJ" 8.
    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;
    int activateParameter(int parameterID) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;
    void Print(MessageStream &s, int flag = 0) override;

protected:
    HingeBeamIntegration3d(int classTag, const char *className, const char *printName, double E,
                           double A, double Iz, double Iy, double G, double J, double lpI,
                           double lpJ);

    // The axial and torsional entries, and both bending blocks of the
    // midpoint layout.
    void addAxialAndTorsion(double L, Matrix &f) const;
    void addInteriorBending(double L, Matrix &f) const;

    double E;
    double A;
    double Iz;
    double Iy;
    double G;
    double J;
    double lpI;
    double lpJ;

private:
    const char *className;
    const char *printName;
};

#endif
