#ifndef TARVELIN_ELEMENT_GEOMETRY_USERDEFINEDHINGEINTEGRATION3D_H
#define TARVELIN_ELEMENT_GEOMETRY_USERDEFINEDHINGEINTEGRATION3D_H

// The space-frame rule with user-chosen hinge points; the interior is
// elastic with E, A, Iz, Iy, G and J in both bending planes and in twist.

#include "core/Vector.h"
#include "element/geometry/BeamIntegration.h"

class UserDefinedHingeIntegration3d : public BeamIntegration {
public:
    UserDefinedHingeIntegration3d(int npL, const Vector &ptL, const Vector &wtL, int npR,
                                  const Vector &ptR, const Vector &wtR, double E, double A,
                                  double Iz, double Iy, double G, double J);
    UserDefinedHingeIntegration3d(); // blank, for the object broker
    ~UserDefinedHingeIntegration3d() override;

    void getSectionLocations(int numSections, double L, double *xi) override;
    void getSectionWeights(int numSections, double L, double *wt) override;
    int addElasticFlexibility(double L, Matrix &fe) override;
    // A hinge's length is its weights' sum times L.
    bool getHingeLengths(double L, double &lpI, double &lpJ) const override;
    BeamIntegration *getCopy() override;

    // "E" 1, "A" 2, "Iz" 3, "Iy" 4, "G" 5, "J" 6.
    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;
    int activateParameter(int parameterID) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;
    void Print(MessageStream &s, int flag = 0) override;

private:
    Vector ptL;
    Vector wtL;
    Vector ptR;
    Vector wtR;
    double E;
    double A;
    double Iz;
    double Iy;
    double G;
    double J;
};

#endif
