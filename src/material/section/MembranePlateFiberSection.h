#ifndef TARVELIN_MATERIAL_SECTION_MEMBRANEPLATEFIBERSECTION_H
#define TARVELIN_MATERIAL_SECTION_MEMBRANEPLATEFIBERSECTION_H

// The layered membrane-plate section: five "PlateFiber" copies of a
// continuum material integrated through the thickness with the five-point
// Lobatto rule (held to the rule's eight decimal digits), the same eight
// components as the elastic membrane-plate section. The transverse shears
// are carried by the fibers scaled by sqrt(5/6). Results live in storage
// shared by every MembranePlateFiberSection.

#include "core/Vector.h"
#include "material/section/SectionForceDeformation.h"

class NDMaterial;

class MembranePlateFiberSection : public SectionForceDeformation {
public:
    // A material without a five-component plate-fiber form leaves the
    // section without fibers (isComplete() false), with the material's
    // message written; the section command refuses such a section.
    MembranePlateFiberSection(int tag, double thickness, NDMaterial &fiber);
    MembranePlateFiberSection(); // a blank section for the object broker
    ~MembranePlateFiberSection() override;

    bool isComplete() const { return theFibers[0] != nullptr; }

    int setTrialSectionDeformation(const Vector &deformations) override;
    const Vector &getSectionDeformation() override { return strainResultant; }
    const Vector &getStressResultant() override;
    const Matrix &getSectionTangent() override;
    const Matrix &getInitialTangent() override;
    double getDensity() override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    SectionForceDeformation *getCopy() override;
    const ID &getType() override;
    int getOrder() const override { return 8; }

    void Print(MessageStream &s, int flag = 0) override;
    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    double h = 0.0;
    // False only in a blank section until a received record gives it a
    // thickness.
    bool hasThickness = false;
    NDMaterial *theFibers[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    Vector strainResultant;
};

#endif
