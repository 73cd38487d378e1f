#ifndef TARVELIN_MATERIAL_SECTION_GENERICSECTION1D_H
#define TARVELIN_MATERIAL_SECTION_GENERICSECTION1D_H

// A one-component section: its own copy of a uniaxial material acting on
// one chosen response code (for example Vy for a shear spring).
//
// Deformation, resultant, tangent and code live in storage the whole class
// shares; the tangent and both flexibilities are one matrix.

#include "material/section/SectionForceDeformation.h"

class UniaxialMaterial;

class GenericSection1d : public SectionForceDeformation {
public:
    // Ends the process when the material cannot be copied.
    GenericSection1d(int tag, UniaxialMaterial &m, int code);
    GenericSection1d(); // a blank section for the object broker
    ~GenericSection1d() override;

    void Print(MessageStream &s, int flag = 0) override;

    int setTrialSectionDeformation(const Vector &deformations) override;
    const Vector &getSectionDeformation() override;
    const Vector &getStressResultant() override;
    const Matrix &getSectionTangent() override;
    const Matrix &getInitialTangent() override;
    // 1/tangent; a tangent of exactly 0 gives 1.0e12.
    const Matrix &getSectionFlexibility() override;
    const Matrix &getInitialFlexibility() override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    SectionForceDeformation *getCopy() override;
    const ID &getType() override;
    int getOrder() const override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    UniaxialMaterial *theModel;
    int code;
};

#endif
