#ifndef TARVELIN_MATERIAL_CONTINUUM_J2FORM_H
#define TARVELIN_MATERIAL_CONTINUUM_J2FORM_H

// The dimensional forms of J2 plasticity are one return map seen through
// different components. What a form is, is one traits struct below: the
// tensor entry of each vector component, whether it condenses the
// through-thickness stress (and over which entries, to what tolerance),
// whether it takes strain increments, its record layout and its words.
// J2Form<Form> is the one implementation of the vector side; the classes
// the elements, the broker and stored files know (J2PlaneStrain, ...) are
// its thin leaves. Stress, strain and tangent come back in storage shared
// by every object of one form, valid until the next such call on any of
// them.

#include "core/ClassTags.h"
#include "material/continuum/J2Plasticity.h"

class J2PlaneStrain;
class J2PlaneStress;
class J2AxiSymm;
class J2PlateFiber;
class J2ThreeDimensional;

struct J2PlaneStrainForm {
    using Material = J2PlaneStrain;
    static constexpr const char *name = "J2PlaneStrain";
    static constexpr const char *type = "PlaneStrain2D";
    static constexpr int classTag = classTags::ndMaterial::J2PlaneStrain;
    static constexpr int order = 3;
    static constexpr int pairs[order][2] = {{0, 0}, {1, 1}, {0, 1}};
    static constexpr bool condenses = false;
    static constexpr bool takesIncrements = true;
    static constexpr bool sendsEps33 = false;
    static constexpr bool sendsPlasticStrain = true;
    static constexpr bool plasticStrainMayBeMissing = false;
    static constexpr const char *sendFailure =
        "J2PlaneStrain::sendSelf - failed to send vector to channel\n";
    // "sned vectorto": the message as it has always read.
    static constexpr const char *recvFailure =
        "J2PlaneStrain::recvSelf - failed to sned vectorto channel\n";
};

// e33 is solved for a vanishing through-thickness stress; the first three
// entries of `map` are the condensed ones.
struct J2PlaneStressForm {
    using Material = J2PlaneStress;
    static constexpr const char *name = "J2PlaneStress";
    static constexpr const char *type = "PlaneStress2D";
    static constexpr int classTag = classTags::ndMaterial::J2PlaneStress;
    static constexpr int order = 3;
    static constexpr int pairs[order][2] = {{0, 0}, {1, 1}, {0, 1}};
    static constexpr bool condenses = true;
    static constexpr double tolerance = 1e-12;
    static constexpr int map[6][2] = {{0, 0}, {1, 1}, {0, 1}, {2, 2}, {1, 2}, {2, 0}};
    static constexpr bool takesIncrements = true;
    static constexpr bool sendsEps33 = true;
    static constexpr bool sendsPlasticStrain = true;
    static constexpr bool plasticStrainMayBeMissing = false;
    static constexpr const char *sendFailure =
        "J2PlaneStress::sendSelf - failed to send vector to channel\n";
    static constexpr const char *recvFailure =
        "J2PlaneStress::recvSelf - failed to recv vector from channel\n";
};

struct J2AxiSymmForm {
    using Material = J2AxiSymm;
    static constexpr const char *name = "J2AxiSymm";
    static constexpr const char *type = "AxiSymmetric2D";
    static constexpr int classTag = classTags::ndMaterial::J2AxiSymm;
    static constexpr int order = 4;
    static constexpr int pairs[order][2] = {{0, 0}, {1, 1}, {2, 2}, {0, 1}};
    static constexpr bool condenses = false;
    static constexpr bool takesIncrements = false;
    static constexpr bool sendsEps33 = false;
    static constexpr bool sendsPlasticStrain = true;
    static constexpr bool plasticStrainMayBeMissing = false;
    // The send failure names recvSelf: the message as it has always read.
    static constexpr const char *sendFailure =
        "J2AxiSymm::recvSelf - failed to send vector to channel\n";
    static constexpr const char *recvFailure =
        "J2AxiSymm::recvSelf - failed to recv vector from channel\n";
};

// e33 is solved for a vanishing through-thickness stress; the first five
// entries of `map` are the condensed ones.
struct J2PlateFiberForm {
    using Material = J2PlateFiber;
    static constexpr const char *name = "J2PlateFiber";
    static constexpr const char *type = "PlateFiber";
    static constexpr int classTag = classTags::ndMaterial::J2PlateFiber;
    static constexpr int order = 5;
    static constexpr int pairs[order][2] = {{0, 0}, {1, 1}, {0, 1}, {1, 2}, {2, 0}};
    static constexpr bool condenses = true;
    static constexpr double tolerance = 1e-8;
    static constexpr int map[6][2] = {{0, 0}, {1, 1}, {0, 1}, {1, 2}, {2, 0}, {2, 2}};
    static constexpr bool takesIncrements = false;
    static constexpr bool sendsEps33 = true;
    static constexpr bool sendsPlasticStrain = true;
    static constexpr bool plasticStrainMayBeMissing = false;
    // Both messages name J2Plasticity::recvSelf, as they always have.
    static constexpr const char *sendFailure =
        "J2Plasticity::recvSelf - failed to recv vector from channel\n";
    static constexpr const char *recvFailure =
        "J2Plasticity::recvSelf - failed to recv vector from channel\n";
};

struct J2ThreeDimensionalForm {
    using Material = J2ThreeDimensional;
    static constexpr const char *name = "J2ThreeDimensional";
    static constexpr const char *type = "ThreeDimensional";
    static constexpr int classTag = classTags::ndMaterial::J2ThreeDimensional;
    static constexpr int order = 6;
    static constexpr int pairs[order][2] = {{0, 0}, {1, 1}, {2, 2}, {0, 1}, {1, 2}, {2, 0}};
    static constexpr bool condenses = false;
    static constexpr bool takesIncrements = true;
    static constexpr bool sendsEps33 = false;
    // The plastic strain follows the nine values of the other forms' head;
    // records saved before it was saved hold the head alone.
    static constexpr bool sendsPlasticStrain = true;
    static constexpr bool plasticStrainMayBeMissing = true;
    static constexpr const char *sendFailure =
        "J2Plasticity::sendSelf - failed to send vector to channel\n";
    static constexpr const char *recvFailure =
        "J2Plasticity::recvSelf - failed to recv vector from channel\n";
};

template <class Form> class J2Form : public J2Plasticity {
public:
    ~J2Form() override;

    int setTrialStrain(const Vector &strain) override;
    int setTrialStrain(const Vector &strain, const Vector &rate) override;
    // -1 in a form that does not take increments.
    int setTrialStrainIncr(const Vector &increment) override;
    int setTrialStrainIncr(const Vector &increment, const Vector &rate) override;
    // The forms serve Vector elements only: tensor trials fail.
    int setTrialStrain(const VKtensor &strain) override;
    int setTrialStrain(const VKtensor &strain, const VKtensor &rate) override;
    int setTrialStrainIncr(const VKtensor &increment) override;
    int setTrialStrainIncr(const VKtensor &increment, const VKtensor &rate) override;
    const VKtensor &getTangentTensor() override;

    const Vector &getStrain() override;
    const Vector &getStress() override;
    const Matrix &getTangent() override;
    const Matrix &getInitialTangent() override;

    // A condensing form also keeps its through-thickness strain.
    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    using J2Plasticity::getCopy;
    NDMaterial *getCopy() override;
    const char *getType() const override;
    int getOrder() const override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

protected:
    J2Form(int tag, double K, double G, double sig0, double sigInf, double delta, double H,
           double eta);

    void componentIndices(int m, int &i, int &j) const override;

private:
    static Vector &sharedStrain();
    static Vector &sharedStress();
    static Matrix &sharedTangent();
};

extern template class J2Form<J2PlaneStrainForm>;
extern template class J2Form<J2PlaneStressForm>;
extern template class J2Form<J2AxiSymmForm>;
extern template class J2Form<J2PlateFiberForm>;
extern template class J2Form<J2ThreeDimensionalForm>;

#endif
