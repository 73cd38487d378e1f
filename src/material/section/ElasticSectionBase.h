#ifndef TARVELIN_MATERIAL_SECTION_ELASTICSECTIONBASE_H
#define TARVELIN_MATERIAL_SECTION_ELASTICSECTIONBASE_H

// What the plane and the spatial elastic section share, written once on a
// traits struct: uncoupled resultants, each its rigidity times its
// deformation, the rigidity being the product of two of the section's
// properties (EA, EI, GJ). Traits give `name`, `order`, `codes`, the number
// of properties (`numProperties`, in the order they are built, stored and
// sent) and, per resultant, the two properties of its rigidity
// (`rigidity`). The sections keep their constructors, copies and Print.
//
// The resultant and one matrix for tangent, initial tangent and both
// flexibilities are shared by the whole class (each instantiation): asking
// for the flexibility overwrites a tangent obtained before, and the reverse.

#include "core/Vector.h"
#include "material/section/SectionForceDeformation.h"

template <class Traits> class ElasticSectionBase : public SectionForceDeformation {
public:
    ~ElasticSectionBase() override;

    int setTrialSectionDeformation(const Vector &deformations) override;
    const Vector &getSectionDeformation() override { return e; }
    const Vector &getStressResultant() override;
    const Matrix &getSectionTangent() override;
    const Matrix &getInitialTangent() override;
    bool hasConstantTangent() const override { return true; }
    const Matrix &getSectionFlexibility() override;
    const Matrix &getInitialFlexibility() override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    const ID &getType() override;
    int getOrder() const override { return Traits::order; }

    // One Vector: the tag, the properties, the committed deformation.
    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

protected:
    // A blank section: every property 0.
    ElasticSectionBase(int tag, int classTag);
    ElasticSectionBase(int tag, int classTag, const double (&properties)[Traits::numProperties]);

    // The value, or 1.0 after a warning naming the property when it is not
    // positive.
    static double positiveOrOne(double value, const char *name);

    double rigidity(int i) const {
        return property[Traits::rigidity[i][0]] * property[Traits::rigidity[i][1]];
    }

    double property[Traits::numProperties];
    Vector e;
    Vector eCommit;
};

#endif
