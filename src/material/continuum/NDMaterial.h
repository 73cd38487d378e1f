#ifndef TARVELIN_MATERIAL_CONTINUUM_NDMATERIAL_H
#define TARVELIN_MATERIAL_CONTINUUM_NDMATERIAL_H

// Interface of the continuum (multi-dimensional) material models of quads,
// bricks, shells and plate-fiber sections. Strain and stress travel either
// as Vectors in engineering notation (shear strains are engineering strains)
// or as tensors of the tensor library. A model implements the family its
// elements need; every operation it leaves out answers with a "subclass
// responsibility" line and a neutral result, so a mismatch between element
// and material shows as messages and failed trials, never as a crash.
//
// A model comes in formulations named by type words: an element asks a
// prototype for the copy its formulation needs with getCopy(type), which
// returns null (with a message) for a word the model has no form for.

#include "material/uniaxial/Material.h"
#include "tensor/straintensor.h"
#include "tensor/stresstensor.h"

class Matrix;
class Vector;

class NDMaterial : public Material {
public:
    NDMaterial(int tag, int classTag);
    NDMaterial();
    ~NDMaterial() override;

    virtual double getDensity();
    virtual double getElasticModulus();
    virtual double getPoissonRatio();
    // The state parameter of the template elasto-plastic materials.
    virtual double getPsi();

    // 0 on success; anything else is a failed state determination.
    virtual int setTrialStrain(const VKtensor &strain, const VKtensor &rate);
    virtual int setTrialStrain(const VKtensor &strain);
    virtual int setTrialStrain(const Vector &strain, const Vector &rate);
    virtual int setTrialStrain(const Vector &strain);
    virtual int setTrialStrainIncr(const VKtensor &increment, const VKtensor &rate);
    virtual int setTrialStrainIncr(const VKtensor &increment);
    virtual int setTrialStrainIncr(const Vector &increment, const Vector &rate);
    virtual int setTrialStrainIncr(const Vector &increment);

    virtual const Matrix &getTangent();
    virtual const Matrix &getInitialTangent();
    // A model's promise that its tangent never depends on its strain or its
    // history: only on its parameters. False unless a class can prove it.
    virtual bool hasConstantTangent() const { return false; }
    // A stronger promise, which implies the constant tangent: the stress is
    // at every moment the tangent times the trial strain (getStrain), with
    // no initial stress, no viscous or rate part and no history, so that
    // the trial state is the trial strain alone and setting the same
    // trial strain again changes nothing. An element of such points may
    // take its force as its stiffness times the displacements its strains
    // came from. False unless a class can prove it.
    virtual bool hasLinearStress() const { return false; }
    virtual const Vector &getStress();
    virtual const Vector &getStrain();
    virtual const Vector &getCommittedStress();
    virtual const Vector &getCommittedStrain();

    virtual const VKtensor &getTangentTensor();
    virtual stresstensor getStressTensor();
    virtual straintensor getStrainTensor();
    virtual straintensor getPlasticStrainTensor();

    virtual int setTrialF(const straintensor &f, const straintensor &rate);
    virtual int setTrialF(const straintensor &f);
    virtual int setTrialFIncr(const straintensor &f, const straintensor &rate);
    virtual int setTrialFIncr(const straintensor &f);

    virtual int commitState() = 0;
    virtual int revertToLastCommit() = 0;
    virtual int revertToStart() = 0;

    // New objects owned by the caller: the form for the type word (null
    // when the model has none), or a copy of the same form.
    virtual NDMaterial *getCopy(const char *type) = 0;
    virtual NDMaterial *getCopy() = 0;
    virtual const char *getType() const = 0;
    virtual int getOrder() const = 0;

    // "stress"/"stresses" (1), "strain"/"strains" (2) and "tangent" (3).
    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

protected:
    // The neutral results of operations a model does not carry, shared by
    // all continuum materials and never changed.
    static const Matrix &zeroMatrix();
    static const Vector &zeroVector();
    static const VKtensor &zeroTensor();
    static const stresstensor &zeroStress();
    static const straintensor &zeroStrain();
};

#endif
