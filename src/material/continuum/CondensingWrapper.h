#ifndef TARVELIN_MATERIAL_CONTINUUM_CONDENSINGWRAPPER_H
#define TARVELIN_MATERIAL_CONTINUUM_CONDENSINGWRAPPER_H

// The plane-stress, plate-fiber and beam-fiber wrappers are one algorithm:
// given some strain components, a Newton iteration finds the others that
// make their stresses in a three-dimensional material vanish, and the
// tangent is condensed. What a wrapper is, is one traits struct below: which
// components it is given and which it solves (localOf), its pass limit, the
// order its record keeps the solved strains in, and its words.
// CondensingWrapper<Form> is the one implementation; the classes the
// commands, the broker and stored files know are its thin leaves, which keep
// what really differs (initial tangent, printing, and the words a copy
// answers).
//
// A wrapper owns its three-dimensional copy of the material. Its iteration
// starts from the last trial values, stops on a tolerance relative to the
// stresses met, and fails the trial when it does not converge within the
// pass limit. Stress and tangent come back in storage shared by every
// wrapper of one form.

#include "core/ClassTags.h"
#include "core/Vector.h"
#include "material/continuum/NDMaterial.h"

class PlaneStressMaterial;
class PlateFiberMaterial;
class BeamFiberMaterial;

// localOf[i] is the local position of three-dimensional component i: the
// given components come first (local 0 .. order - 1), the solved ones after
// them in the order they are solved in.

// Given (e11, e22, g12); solves (e33, g23, g31).
struct PlaneStressWrapperForm {
    using Material = PlaneStressMaterial;
    static constexpr const char *name = "PlaneStressMaterial";
    static constexpr const char *type = "PlaneStress";
    static constexpr int classTag = classTags::ndMaterial::PlaneStressMaterial;
    static constexpr int order = 3;
    static constexpr int solved = 3;
    static constexpr int maxPasses = 25;
    static constexpr int localOf[6] = {0, 1, 3, 2, 4, 5};
    // The record keeps (e33, g31, g23): not the solving order.
    static constexpr int recorded[solved] = {0, 2, 1};
    static constexpr const char *materialFailure =
        "PlaneStressMaterial::setTrialStrain() - setTrialStrain in material failed with strain ";
    static constexpr const char *recvName = "PlaneStressMaterial";
};

// Given (e11, e22, g12, g23, g31); solves e33.
struct PlateFiberWrapperForm {
    using Material = PlateFiberMaterial;
    static constexpr const char *name = "PlateFiberMaterial";
    static constexpr const char *type = "PlateFiber";
    static constexpr int classTag = classTags::ndMaterial::PlateFiberMaterial;
    static constexpr int order = 5;
    static constexpr int solved = 1;
    static constexpr int maxPasses = 10;
    static constexpr int localOf[6] = {0, 1, 5, 2, 3, 4};
    static constexpr int recorded[solved] = {0};
    static constexpr const char *materialFailure =
        "PlateFiberMaterial::setTrialStrain - material failed in setTrialStrain() with strain ";
    // The receive messages name the beam-fiber wrapper, as they always have.
    static constexpr const char *recvName = "BeamFiberMaterial";
};

// Given (e11, g12, g31); solves (e22, e33, g23).
struct BeamFiberWrapperForm {
    using Material = BeamFiberMaterial;
    static constexpr const char *name = "BeamFiberMaterial";
    static constexpr const char *type = "BeamFiber";
    static constexpr int classTag = classTags::ndMaterial::BeamFiberMaterial;
    static constexpr int order = 3;
    static constexpr int solved = 3;
    static constexpr int maxPasses = 25;
    static constexpr int localOf[6] = {0, 3, 4, 1, 5, 2};
    static constexpr int recorded[solved] = {0, 1, 2};
    static constexpr const char *materialFailure =
        "BeamFiberMaterial::setTrialStrain - setStrain failed in material with strain ";
    static constexpr const char *recvName = "BeamFiberMaterial";
};

template <class Form> class CondensingWrapper : public NDMaterial {
public:
    ~CondensingWrapper() override;

    CondensingWrapper(const CondensingWrapper &) = delete;
    CondensingWrapper &operator=(const CondensingWrapper &) = delete;

    bool hasMaterial() const { return theMaterial != nullptr; }

    using NDMaterial::setTrialStrain;
    int setTrialStrain(const Vector &strain) override;
    const Vector &getStrain() override;
    const Vector &getStress() override;
    const Matrix &getTangent() override;

    double getDensity() override;
    double getElasticModulus() override { return 0.0; }
    double getPoissonRatio() override { return 0.0; }
    double getPsi() override { return 0.0; }

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    // One form only: every word gets it.
    NDMaterial *getCopy(const char *type) override;
    // The wrapped material starts afresh; the solved strains come along.
    NDMaterial *getCopy() override;
    const char *getType() const override;
    int getOrder() const override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

protected:
    // Takes the3DMaterial.getCopy("ThreeDimensional"); when that gives
    // nothing the wrapper holds no material and every trial fails (the
    // nDMaterial command refuses such a wrapper before building it).
    CondensingWrapper(int tag, NDMaterial &the3DMaterial);
    // A blank wrapper for the object broker.
    CondensingWrapper();

    const Matrix &condensedTangent(const Matrix &tangent3D);

    NDMaterial *theMaterial;
    Vector strain;

private:
    int refuseWithoutMaterial(const char *operation) const;

    // The solved strains, in solving order.
    double trialSolved[Form::solved];
    double committedSolved[Form::solved];
};

extern template class CondensingWrapper<PlaneStressWrapperForm>;
extern template class CondensingWrapper<PlateFiberWrapperForm>;
extern template class CondensingWrapper<BeamFiberWrapperForm>;

#endif
