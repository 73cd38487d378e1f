#ifndef TARVELIN_MATERIAL_CONTINUUM_ELASTICISOTROPICFORM_H
#define TARVELIN_MATERIAL_CONTINUUM_ELASTICISOTROPICFORM_H

// The vector forms of the elastic isotropic material are one bookkeeping
// of a strain vector around two formulas. What a form is, is one traits
// struct below: its size, its words, its tangent and stress written out by
// hand from E and v, and, for the beam-fiber form, which of the strain's
// uses it leaves out. ElasticIsotropicForm<Form> is the one
// implementation; the classes the elements, the broker and the prototype
// know are its thin leaves. Stress and tangent follow from the constants
// on every request: the forms have no history, and commit and revert
// change nothing. Results come back in storage shared by every object of
// one form, valid until the next such call on any of them.

#include "core/ClassTags.h"
#include "core/Vector.h"
#include "material/continuum/ElasticIsotropicMaterial.h"

class ElasticIsotropicPlaneStrain2D;
class ElasticIsotropicPlaneStress2D;
class ElasticIsotropicAxiSymm;
class ElasticIsotropicPlateFiber;
class ElasticIsotropicBeamFiber;

// The strain's uses every form has but the beam-fiber one: an increment
// adds to it, a restart clears it, and a copy takes it along.
struct KeepsItsStrain {
    static constexpr bool takesIncrements = true;
    static constexpr bool restartClearsStrain = true;
    static constexpr bool copiesStrain = true;
};

// (e11, e22, g12), e33 = 0.
struct PlaneStrainElasticForm : KeepsItsStrain {
    using Material = ElasticIsotropicPlaneStrain2D;
    static constexpr const char *name = "ElasticIsotropicPlaneStrain2D";
    static constexpr const char *type = "PlaneStrain";
    static constexpr int classTag = classTags::ndMaterial::ElasticIsotropicPlaneStrain2D;
    static constexpr int order = 3;
    static void tangent(double E, double v, Matrix &D);
    static void stress(double E, double v, const Vector &epsilon, Vector &sigma);
};

// (e11, e22, g12), s33 = 0.
struct PlaneStressElasticForm : KeepsItsStrain {
    using Material = ElasticIsotropicPlaneStress2D;
    static constexpr const char *name = "ElasticIsotropicPlaneStress2D";
    static constexpr const char *type = "PlaneStress";
    static constexpr int classTag = classTags::ndMaterial::ElasticIsotropicPlaneStress2D;
    static constexpr int order = 3;
    static void tangent(double E, double v, Matrix &D);
    static void stress(double E, double v, const Vector &epsilon, Vector &sigma);
};

// (e11, e22, e33, g12), e33 the hoop strain.
struct AxiSymmElasticForm : KeepsItsStrain {
    using Material = ElasticIsotropicAxiSymm;
    static constexpr const char *name = "ElasticIsotropicAxiSymm";
    static constexpr const char *type = "AxiSymmetric";
    static constexpr int classTag = classTags::ndMaterial::ElasticIsotropicAxiSymm;
    static constexpr int order = 4;
    static void tangent(double E, double v, Matrix &D);
    static void stress(double E, double v, const Vector &epsilon, Vector &sigma);
};

// (e11, e22, g12, g23, g31), s33 = 0.
struct PlateFiberElasticForm : KeepsItsStrain {
    using Material = ElasticIsotropicPlateFiber;
    static constexpr const char *name = "ElasticIsotropicPlateFiber";
    static constexpr const char *type = "PlateFiber";
    static constexpr int classTag = classTags::ndMaterial::ElasticIsotropicPlateFiber;
    static constexpr int order = 5;
    static void tangent(double E, double v, Matrix &D);
    static void stress(double E, double v, const Vector &epsilon, Vector &sigma);
};

// (e11, g12, g31), s22 = s33 = s23 = 0. No section asks for this form: an
// increment leaves the strain as it is (and is not checked), a restart
// keeps it, and a copy starts from zero strain.
struct BeamFiberElasticForm {
    using Material = ElasticIsotropicBeamFiber;
    static constexpr const char *name = "ElasticIsotropicBeamFiber";
    static constexpr const char *type = "BeamFiber";
    static constexpr int classTag = classTags::ndMaterial::ElasticIsotropicBeamFiber;
    static constexpr int order = 3;
    static constexpr bool takesIncrements = false;
    static constexpr bool restartClearsStrain = false;
    static constexpr bool copiesStrain = false;
    static void tangent(double E, double v, Matrix &D);
    static void stress(double E, double v, const Vector &epsilon, Vector &sigma);
};

template <class Form> class ElasticIsotropicForm : public ElasticIsotropicMaterial {
public:
    ~ElasticIsotropicForm() override;

    using ElasticIsotropicMaterial::setTrialStrain;
    using ElasticIsotropicMaterial::setTrialStrainIncr;
    int setTrialStrain(const Vector &strain) override;
    int setTrialStrain(const Vector &strain, const Vector &rate) override;
    int setTrialStrainIncr(const Vector &increment) override;
    int setTrialStrainIncr(const Vector &increment, const Vector &rate) override;

    const Matrix &getTangent() override;
    const Matrix &getInitialTangent() override;
    bool hasConstantTangent() const override { return true; }
    bool hasLinearStress() const override { return true; }
    const Vector &getStress() override;
    const Vector &getStrain() override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    using ElasticIsotropicMaterial::getCopy;
    NDMaterial *getCopy() override;
    const char *getType() const override;
    int getOrder() const override;

protected:
    ElasticIsotropicForm(int tag, double E, double v, double rho);

private:
    Vector epsilon;
};

extern template class ElasticIsotropicForm<PlaneStrainElasticForm>;
extern template class ElasticIsotropicForm<PlaneStressElasticForm>;
extern template class ElasticIsotropicForm<AxiSymmElasticForm>;
extern template class ElasticIsotropicForm<PlateFiberElasticForm>;
extern template class ElasticIsotropicForm<BeamFiberElasticForm>;

#endif
