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

#include "material/continuum/MultiYieldBase.h"

class PressureIndependMultiYield final : public MultiYieldBase<PressureIndependMultiYield> {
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

    const Matrix &getTangent() override;
    const Matrix &getInitialTangent() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    // The shear and bulk moduli in use (the set's, scaled to confinement).
    double getShearModulus() const;
    double getBulkModulus() const;

private:
    friend class MultiYieldBase<PressureIndependMultiYield>;
    static constexpr const char *modelName = "PressureIndependMultiYield";
    static constexpr const char *dimensionFailure = "Fatal:D2PressDepMYS:: Material dimension is: ";
    // Its record's messages name PressureDependMultiYield, as they always have.
    static constexpr const char *recvIdFailure =
        "PressureDependMultiYield::recvSelf -- could not recv ID\n";
    static CommonParameters &commonParameters(int setIndex);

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
    void correctStress(int crossed);
    int updateActiveSurface();
    void scaleDeviatorOntoSurface(T2Vector &stress, const std::vector<MultiYieldSurface> &list,
                                  int k) const;
    double yieldFunction(const T2Vector &stress, const std::vector<MultiYieldSurface> &list,
                         int k) const;
    void formTangent(Matrix &D6);

    // The surfaces are von Mises cylinders whose sizes are stresses: the
    // stress ratio is sqrt(3/2) |s| over the outer size, and a surface's
    // strength scales with the modulus factor of the confinement.
    double deviatorMeasure() const;
    double backboneShearModulus() const { return getShearModulus(); }
    double backboneStrength(double f, double, double, double size) const { return f * size; }
    void resetExtra() { confinementFactor = 1.0; }

    // The factor the moduli and plastic moduli were scaled by at the switch
    // to plasticity (1 before).
    double confinementFactor;
};

#endif
