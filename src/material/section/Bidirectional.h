#ifndef TARVELIN_MATERIAL_SECTION_BIDIRECTIONAL_H
#define TARVELIN_MATERIAL_SECTION_BIDIRECTIONAL_H

// A two-component elastic-plastic section with one circular yield surface
// in the plane of its two resultants (codes Vy and P) and linear isotropic
// and kinematic hardening: the vector sum of the two forces is limited, not
// each on its own. Typically the section of a zero-length bearing that yields
// in two shear directions.
//
// Stress and tangent are evaluated from the committed plastic state at every
// call (radial return); getStressResultant is where the trial plastic state
// is written. The resultant and the deformation come back in one 2-vector
// the whole class shares, and the tangent in one shared 2 x 2 matrix.

#include "material/section/SectionForceDeformation.h"

class Bidirectional : public SectionForceDeformation {
public:
    Bidirectional(int tag, double E, double sigY, double Hiso, double Hkin);
    Bidirectional(); // a blank section for the object broker
    ~Bidirectional() override;

    void Print(MessageStream &s, int flag = 0) override;

    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;
    int activateParameter(int parameterID) override;

    int setTrialSectionDeformation(const Vector &deformations) override;
    const Vector &getSectionDeformation() override;
    const Vector &getStressResultant() override;
    const Matrix &getSectionTangent() override;
    const Matrix &getInitialTangent() override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    SectionForceDeformation *getCopy() override;
    const ID &getType() override;
    int getOrder() const override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    // Plastic history; trial and committed are assigned whole.
    struct PlasticState {
        double eP[2] = {0.0, 0.0};
        double q[2] = {0.0, 0.0};
        double alpha = 0.0;
    };
    // The elastic predictor and, on yielding, the return: the trial force s,
    // the plastic multiplier increment dg, the flow direction n and the
    // norm r of the relative force. False for an elastic step.
    bool returnMap(double s[2], double &dg, double n[2], double &r) const;

    double E, sigY, Hiso, Hkin;
    double e[2];
    PlasticState committed;
    PlasticState trial;
};

#endif
