#ifndef TARVELIN_MATERIAL_SECTION_ELASTICSECTION2D_H
#define TARVELIN_MATERIAL_SECTION_ELASTICSECTION2D_H

// The elastic section of plane frames: P = EA * eps and Mz = EI * kappa.
// Non-positive properties are warned about and taken as 1.0.
//
// The resultant and one matrix for tangent, initial tangent and both
// flexibilities are shared by the whole class: asking for the flexibility
// overwrites a tangent obtained before, and the reverse.

#include "core/Vector.h"
#include "material/section/SectionForceDeformation.h"

class ElasticSection2d : public SectionForceDeformation {
public:
    ElasticSection2d(int tag, double E, double A, double I);
    ElasticSection2d(); // a blank section for the object broker
    ~ElasticSection2d() override;

    void Print(MessageStream &s, int flag = 0) override;

    int setTrialSectionDeformation(const Vector &deformations) override;
    const Vector &getSectionDeformation() override;
    const Vector &getStressResultant() override;
    const Matrix &getSectionTangent() override;
    const Matrix &getInitialTangent() override;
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

    double getE() const { return E; }
    double getA() const { return A; }
    double getI() const { return I; }

private:
    double E, A, I;
    Vector e;
    Vector eCommit;
};

#endif
