#ifndef TARVELIN_MATERIAL_SECTION_ELASTICPLATESECTION_H
#define TARVELIN_MATERIAL_SECTION_ELASTICPLATESECTION_H

// Elastic plate section of a homogeneous isotropic plate: bending and
// transverse shear (kappa11, kappa22, kappa12, gamma13, gamma23), integrated
// in closed form over the thickness with the shear factor 5/6. The moments
// carry the negative sign of this plate convention (a fiber at height z
// strains by -z kappa). No response codes.
// Results live in storage shared by every ElasticPlateSection.

#include "core/Vector.h"
#include "material/section/SectionForceDeformation.h"

class ElasticPlateSection : public SectionForceDeformation {
public:
    ElasticPlateSection(int tag, double E, double nu, double h);
    ElasticPlateSection(); // a blank section for the object broker
    ~ElasticPlateSection() override;

    int setTrialSectionDeformation(const Vector &deformations) override;
    const Vector &getSectionDeformation() override { return strain; }
    const Vector &getStressResultant() override;
    const Matrix &getSectionTangent() override;
    const Matrix &getInitialTangent() override;
    bool hasConstantTangent() const override { return true; }

    int commitState() override { return 0; }
    int revertToLastCommit() override { return 0; }
    int revertToStart() override { return 0; }

    SectionForceDeformation *getCopy() override;
    const ID &getType() override;
    int getOrder() const override { return 5; }

    void Print(MessageStream &s, int flag = 0) override;
    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    double E = 0.0;
    double nu = 0.0;
    double h = 0.0;
    Vector strain;
};

#endif
