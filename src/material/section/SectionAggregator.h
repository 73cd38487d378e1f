#ifndef TARVELIN_MATERIAL_SECTION_SECTIONAGGREGATOR_H
#define TARVELIN_MATERIAL_SECTION_SECTIONAGGREGATOR_H

// A section built from an optional base section and uniaxial materials that
// each add one uncoupled response under a code of its own, for example a
// bending section (P, Mz) with a shear spring on Vy. Its components are the
// base section's followed by one per addition; its tangent is block
// diagonal.
//
// Each aggregator keeps its results in storage of its own order, so an
// aggregator built on another aggregator reads its base's results without
// the two writing over each other. The order is limited to maxOrder.

#include "material/section/SectionForceDeformation.h"

class UniaxialMaterial;

class SectionAggregator : public SectionForceDeformation {
public:
    // The largest number of components an aggregator takes.
    static constexpr int maxOrder = 10;

    // The additions are copied; a section and additions of more than
    // maxOrder components in all are refused with a message and give an
    // aggregator without components. Copy failures end the process.
    SectionAggregator(int tag, SectionForceDeformation &theSection, int numAdditions,
                      UniaxialMaterial **theAdditions, const ID &addCodes);
    SectionAggregator(int tag, int numAdditions, UniaxialMaterial **theAdditions,
                      const ID &addCodes);
    SectionAggregator(); // a blank section for the object broker
    ~SectionAggregator() override;

    void Print(MessageStream &s, int flag = 0) override;

    int setTrialSectionDeformation(const Vector &deformations) override;
    const Vector &getSectionDeformation() override;
    const Vector &getStressResultant() override;
    const Matrix &getSectionTangent() override;
    const Matrix &getInitialTangent() override;
    // Constant when the section and every added material are.
    bool hasConstantTangent() const override;
    // The base section's flexibility and 1/tangent per addition; a zero
    // tangent gives 1.0e14 with a message.
    const Matrix &getSectionFlexibility() override;
    const Matrix &getInitialFlexibility() override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    SectionForceDeformation *getCopy() override;
    const ID &getType() override;
    int getOrder() const override;

    // The interface's words, then the base section's own.
    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;

    // "axialStrain" (1), "curvatureZ" (2) and "curvatureY" (3): the sums of
    // the deformations of codes P, Mz and My.
    int getVariableID(const char *variable) override;
    int getVariableValue(int variableID, double &value) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    void setUp(int numAdditions, UniaxialMaterial **theAdditions, const ID &addCodes);
    // Result storage of the given order, made afresh when the order changes.
    void sizeStorage(int order);
    void releaseAdditions();
    int baseOrder() const;

    SectionForceDeformation *theSection;
    UniaxialMaterial **theAdditions;
    ID *matCodes;
    int numMats;

    Vector *e;
    Vector *s;
    Matrix *ks;
    Matrix *fs;
    ID *theCode;
    Vector *baseDeformation;

    int otherDbTag;
};

#endif
