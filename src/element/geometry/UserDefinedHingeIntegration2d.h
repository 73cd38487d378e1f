#ifndef TARVELIN_ELEMENT_GEOMETRY_USERDEFINEDHINGEINTEGRATION2D_H
#define TARVELIN_ELEMENT_GEOMETRY_USERDEFINEDHINGEINTEGRATION2D_H

// A plane hinge rule whose hinge points the user chooses: for each end the
// positions and weights of its points as fractions of the member length.
// A hinge's weights sum to its length as a fraction of the member; the rest
// is elastic with E, A and I, as in the midpoint rule. Member loads give no
// interior deformation through this rule. Values outside [0, 1] are
// reported and kept.

#include "core/Vector.h"
#include "element/geometry/BeamIntegration.h"

class UserDefinedHingeIntegration2d : public BeamIntegration {
public:
    // The vectors hold at least npL and npR entries.
    UserDefinedHingeIntegration2d(int npL, const Vector &ptL, const Vector &wtL, int npR,
                                  const Vector &ptR, const Vector &wtR, double E, double A,
                                  double I);
    UserDefinedHingeIntegration2d(); // blank, for the object broker
    ~UserDefinedHingeIntegration2d() override;

    // The left points, then the right ones, then 0.0 (weights 1.0).
    void getSectionLocations(int numSections, double L, double *xi) override;
    void getSectionWeights(int numSections, double L, double *wt) override;
    int addElasticFlexibility(double L, Matrix &fe) override;
    // A hinge's length is its weights' sum times L.
    bool getHingeLengths(double L, double &lpI, double &lpJ) const override;
    BeamIntegration *getCopy() override;

    // "E" 1, "A" 2, "I" or "Iz" 3.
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
    double I;
};

#endif
