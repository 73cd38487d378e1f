#ifndef TARVELIN_MATERIAL_CONTINUUM_PRESSUREINDEPENDMULTIYIELD_H
#define TARVELIN_MATERIAL_CONTINUUM_PRESSUREINDEPENDMULTIYIELD_H

// Soil whose shear strength does not change with confinement during loading
// (clay under undrained loading): a nest of von-Mises yield surfaces of
// growing size in deviatoric stress space, translated by the Mroz rule,
// reproduces a nonlinear shear backbone and hysteretic damping, while the
// volumetric response stays linear elastic. Plane strain (nd 2) or three
// dimensions (nd 3).
//
// The material runs in stages: 0 is linear elastic (gravity), 1 elasto-
// plastic. The stage and the reference moduli belong to a parameter set
// that every copy made from one construction shares, so one
// updateMaterialStage or updateParameter reaches every element at once.
// At the first stage-1 request each object scales its moduli and (with a
// friction angle) its surfaces to the confinement it has reached.
//
// The stress is computed when the trial strain is set, so that a stress
// update that cannot be completed fails the trial; stress, strain and
// tangent results live in storage shared by the class.

#include <vector>

#include "material/continuum/MultiYieldSurface.h"
#include "material/continuum/NDMaterial.h"
#include "material/continuum/T2Vector.h"

class PressureIndependMultiYield : public NDMaterial {
public:
    // surfaceData: null, or numberOfYieldSurf pairs (shear strain, G/Gmax)
    // of a user backbone. Input the model cannot use leaves the object
    // incomplete (isComplete() false) after its message; input it can
    // correct is corrected with a warning.
    PressureIndependMultiYield(int tag, int nd, double rho, double refShearModul,
                               double refBulkModul, double cohesi, double peakShearStra,
                               double frictionAng = 0.0, double refPress = 100.0,
                               double pressDependCoe = 0.0, int numberOfYieldSurf = 20,
                               const double *surfaceData = nullptr);
    PressureIndependMultiYield(); // a blank object for the object broker
    ~PressureIndependMultiYield() override;

    bool isComplete() const { return setIndex >= 0; }

    int setTrialStrain(const Vector &strain) override;
    int setTrialStrain(const Vector &strain, const Vector &rate) override;
    int setTrialStrainIncr(const Vector &increment) override;
    int setTrialStrainIncr(const Vector &increment, const Vector &rate) override;
    using NDMaterial::setTrialStrain;
    using NDMaterial::setTrialStrainIncr;

    const Matrix &getTangent() override;
    const Matrix &getInitialTangent() override;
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
    // The virgin state: no stress or strain, the surfaces as built, the
    // moduli unscaled. The stage stays with the parameter set.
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
    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    int getStage() const;
    int getNumberOfSurfaces() const;
    // A committed surface (1 innermost .. n outermost), for inspection.
    const MultiYieldSurface &getCommittedSurface(int i) const { return committedSurfaces[i]; }
    // The shear and bulk moduli in use (the set's, scaled to confinement).
    double getShearModulus() const;
    double getBulkModulus() const;

private:
    struct Built; // the surfaces and derived strength of a construction
    bool buildSurfaces(int tag, double G, const double *curve, Built &built);

    int computeTrialStress();
    void switchToPlastic();
    void scaleToConfinement();
    void placeInitialSurfaces();
    void elasticPredictor(const T2Vector &base);
    bool isUnloading() const;
    void alignInnerSurfaces();
    int subdivideStrainIncrement();
    bool crossesNextSurface() const;
    void correctStress(int crossed);
    int updateActiveSurface();
    void scaleDeviatorOntoSurface(T2Vector &stress, const std::vector<MultiYieldSurface> &list,
                                  int k) const;
    double yieldFunction(const T2Vector &stress, const std::vector<MultiYieldSurface> &list,
                         int k) const;
    void formTangent(Matrix &D6);
    void backbone(Matrix &curve);

    int setIndex; // -1 in an incomplete or blank object
    int plasticSwitchDone;
    // The factor the moduli and plastic moduli were scaled by at the switch
    // to plasticity (1 before).
    double confinementFactor;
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
};

#endif
