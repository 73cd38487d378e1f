#ifndef TARVELIN_MATERIAL_CONTINUUM_MULTIYIELDBASE_H
#define TARVELIN_MATERIAL_CONTINUUM_MULTIYIELDBASE_H

// What the two multi-yield soils share as materials: the state of a nest
// of yield surfaces driven by strain increments, the staging through the
// parameter set every copy of one construction shares, and every
// NDMaterial answer that does not depend on the shape of the surfaces
// (the trial from a strain or an increment, stresses, strains, commit and
// revert, copies, stage and modulus updates, responses and the backbone).
// The surfaces themselves are each model's own: cylinders in stress space
// for PressureIndependMultiYield, cones in stress-ratio space for
// PressureDependMultiYield, so their geometry, the stress update, the
// tangents and the record layouts stay in the models (which build their
// records from the pieces below that are alike).
//
// MultiYieldBase<Model> calls the model (Model is the leaf class) for
//   static CommonParameters &commonParameters(int setIndex)
//   static constexpr const char *modelName, *dimensionFailure, *recvIdFailure
//   int computeTrialStress()
//   double yieldFunction(const T2Vector &, const std::vector<MultiYieldSurface> &, int k) const
//   double deviatorMeasure() const    -- the committed stress ratio times the outer size
//   double backboneShearModulus() const
//   double backboneStrength(double f, double p, double pr, double size) const
//                                     -- tau sqrt 3 of a surface at confinement p
//   void resetExtra()                 -- the model's own virgin state
// and, where a model has more trial state than the surfaces, for
//   void commitPlasticExtra(), void revertExtra()
// whose defaults here do nothing. Results live in storage shared by every
// object of one model.

#include <vector>

#include "material/continuum/MultiYieldSurface.h"
#include "material/continuum/NDMaterial.h"
#include "material/continuum/T2Vector.h"

namespace multiyield {

// The members of a parameter set that both models have and that mean the
// same in both; each model's set adds its own.
struct CommonParameters {
    int stage = 0;
    int nd = 2;
    double rho = 0.0;
    double refShearModulus = 0.0;
    double refBulkModulus = 0.0;
    double frictionAngle = 0.0;
    double peakShearStrain = 0.0;
    double refPress = 0.0; // negated: compression negative
    double cohesion = 0.0;
    double pressDependCoe = 0.0;
    int numberOfSurfaces = 0;
    double residualPress = 0.0;
    std::vector<double> initialSizes;  // 1..n
    std::vector<double> initialModuli; // 1..n
};

} // namespace multiyield

template <class Model> class MultiYieldBase : public NDMaterial {
public:
    using CommonParameters = multiyield::CommonParameters;

    bool isComplete() const { return setIndex >= 0; }

    int setTrialStrain(const Vector &strain) override;
    int setTrialStrain(const Vector &strain, const Vector &rate) override;
    int setTrialStrainIncr(const Vector &increment) override;
    int setTrialStrainIncr(const Vector &increment, const Vector &rate) override;
    using NDMaterial::setTrialStrain;
    using NDMaterial::setTrialStrainIncr;

    const Vector &getStress() override;
    const Vector &getStrain() override;
    // The committed stress followed by the stress ratio (0 outside stage 1):
    // 7 values in three dimensions; xx, yy, zz, xy and the ratio in plane
    // strain.
    const Vector &getCommittedStress() override;
    const Vector &getCommittedStrain() override;

    int commitState() override;
    // Discards the trial state.
    int revertToLastCommit() override;
    // The virgin state: no stress or strain, the surfaces as built, and the
    // model's own state as at its start. The stage stays with the parameter
    // set.
    int revertToStart() override;

    NDMaterial *getCopy(const char *type) override;
    NDMaterial *getCopy() override;
    const char *getType() const override;
    int getOrder() const override;
    double getDensity() override;

    // id below 10: the stage of the parameter set; 10 and 11: the set's
    // reference shear and bulk moduli from the double of the Information
    // (-1 when it carries none); others ignored.
    int updateParameter(int responseID, Information &info) override;

    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

    void Print(MessageStream &s, int flag = 0) override;

    int getStage() const;
    int getNumberOfSurfaces() const;
    // A committed surface (1 innermost .. n outermost), for inspection.
    const MultiYieldSurface &getCommittedSurface(int i) const { return committedSurfaces[i]; }

protected:
    MultiYieldBase(int tag, int classTag);

    bool crossesNextSurface() const;
    // The trial stress of an elastic step with moduli G and K over the
    // strain increment; D is the caller's work matrix for the tangent.
    void elasticTrialStress(double G, double K, Matrix &D);

    // The parts of the two models' records that are alike; each model
    // places them in its own layout. The ID is [tag, n, stage, nd, set
    // index].
    int sendHeader(int commitTag, ObjectChannel &channel);
    // recvID's result, or -1 after a message when the ID cannot be a
    // model's (idData(1) is then the number of surfaces).
    int recvHeader(int commitTag, ObjectChannel &channel, ID &idData);
    int sendValues(int commitTag, ObjectChannel &channel, const Vector &data);
    int recvValues(int commitTag, ObjectChannel &channel, Vector &data);
    // The received active surface, or -1 after a message when it is not
    // one of the n surfaces (0 before the first yield).
    int receivedActiveSurface(double value, int n) const;
    // The committed surfaces 1..n from `at`, 8 values each: size, modulus,
    // centre.
    void putSurfaces(Vector &data, int at) const;
    void takeSurfaces(const Vector &data, int at, int n);
    // The set's initial surfaces 1..n from `at`, 2 values each: size and
    // modulus.
    void putInitialSurfaces(Vector &data, int at) const;
    static void takeInitialSurfaces(CommonParameters &set, const Vector &data, int at, int n);
    // A received object goes on from its committed state in `stage`.
    void resumeFromCommitted(int stage);
    void commitPlasticExtra() {}
    void revertExtra() {}

    int setIndex; // -1 in an incomplete or blank object
    int plasticSwitchDone;
    std::vector<MultiYieldSurface> surfaces;
    std::vector<MultiYieldSurface> committedSurfaces;
    int activeSurface;
    int committedActiveSurface;
    T2Vector currentStress;
    T2Vector trialStress;
    T2Vector currentStrain;
    T2Vector strainIncrement;
    // The stage the trial stress was computed in; -1 when it is out of date.
    int trialStage;

private:
    Model &model() { return static_cast<Model &>(*this); }
    const Model &model() const { return static_cast<const Model &>(*this); }
    const CommonParameters &parameters() const { return Model::commonParameters(setIndex); }
    // The six tensor components of an element's strain vector; false, after
    // a message, when its size is not the dimension's.
    bool readStrain(const Vector &strain, double full[6]) const;
    void backbone(Matrix &curve);
};

class PressureIndependMultiYield;
class PressureDependMultiYield;
extern template class MultiYieldBase<PressureIndependMultiYield>;
extern template class MultiYieldBase<PressureDependMultiYield>;

#endif
