#ifndef TARVELIN_MATERIAL_CONTINUUM_PRESSUREDEPENDMULTIYIELD_H
#define TARVELIN_MATERIAL_CONTINUUM_PRESSUREDEPENDMULTIYIELD_H

// Sand and other frictional soils, whose stiffness and strength grow with
// confinement and which contract, dilate and liquefy under cyclic shear.
// The yield surfaces are cones: each has a size that is a stress ratio and
// a centre in stress-ratio space, so the nest scales with the mean stress.
// The flow is non-associative: its deviatoric part follows the surface
// normal, its volumetric part the contraction and dilation rules, and at low
// confinement a perfectly plastic zone in strain space locks the stress
// while shear strain accumulates (cyclic mobility). Plane strain (nd 2) or
// three dimensions (nd 3).
//
// Stages belong to the parameter set shared by every copy of one
// construction: 0 elastic with the reference moduli, 1 plastic, 2 elastic
// with moduli frozen at the confinement of the switch. The stress update of
// stage 1 is explicit and sub-stepped; it runs when the trial strain is set,
// so that an update that cannot be completed (a sub-step count beyond
// multiyield::maxSubSteps, a surface that cannot be moved) fails the trial.
// Results live in storage shared by the class.

#include <vector>

#include "material/continuum/MultiYieldBase.h"

class PressureDependMultiYield final : public MultiYieldBase<PressureDependMultiYield> {
public:
    // surfaceData: null, or numberOfYieldSurf pairs (shear strain, G/Gmax).
    // Input the model cannot use leaves the object incomplete (isComplete()
    // false) after its message; input it can correct is corrected with a
    // warning.
    PressureDependMultiYield(int tag, int nd, double rho, double refShearModul, double refBulkModul,
                             double frictionAng, double peakShearStra, double refPress,
                             double pressDependCoe, double phaseTransformAngle,
                             double contractionParam1, double dilationParam1, double dilationParam2,
                             double liquefactionParam1, double liquefactionParam2,
                             double liquefactionParam4, int numberOfYieldSurf = 20,
                             const double *surfaceData = nullptr, double e = 0.6,
                             double volLimit1 = 0.9, double volLimit2 = 0.02,
                             double volLimit3 = 0.7, double atm = 101.0, double cohesi = 0.3,
                             double Hv = 0.0, double Pv = 1.0);
    PressureDependMultiYield(); // a blank object for the object broker
    ~PressureDependMultiYield() override;

    const Matrix &getTangent() override;
    const Matrix &getInitialTangent() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    double getResidualPress() const;
    double getPhaseTransformRatio() const;
    // The last count of sub-steps of a plastic trial (0 without one).
    int getLastSubStepCount() const { return lastSubSteps; }

private:
    friend class MultiYieldBase<PressureDependMultiYield>;
    static constexpr const char *modelName = "PressureDependMultiYield";
    static constexpr const char *dimensionFailure =
        "Fatal:PressureDependMultiYield:: Material dimension is: ";
    // "recvelf": the message as it has always read.
    static constexpr const char *recvIdFailure =
        "PressureDependMultiYield::recvelf -- could not recv ID\n";
    static CommonParameters &commonParameters(int setIndex);

    struct Built;
    bool buildSurfaces(int tag, const double *curve, Built &built);

    // The trial and committed members of the dilatancy and liquefaction
    // state, assigned whole.
    struct DilatancyState {
        double onsetPress = 0.0;
        T2Vector onsetStress;
        int ppzState = -1;
        double ppzSize = 0.0;
        double cumDilationStrain = 0.0;
        double maxCumDilationStrain = 0.0;
        double translateStrain = 0.0;
        double prePPZStrain = 0.0;
        double priorPPZStrain = 0.0;
        T2Vector ppzPivot;
        T2Vector ppzCenter;
        T2Vector lockStress;
    };

    int computeTrialStress();
    int plasticStress();
    void elasticStress(double factor);
    double stage2Factor();
    double modulusFactor(const T2Vector &stress) const;
    void switchToPlastic();
    void placeInitialSurfaces();
    void elasticPredictor(const T2Vector &base);
    bool isUnloading(const T2Vector &stress) const;
    void alignInnerSurfaces();
    int subdivideStrainIncrement();
    int correctStress(int crossed);
    int updateActiveSurface();
    void contactStress(T2Vector &contact) const;
    void surfaceNormal(const T2Vector &stress, const std::vector<MultiYieldSurface> &list, int k,
                       T2Vector &normal) const;
    double loadingFunction(const T2Vector &contact, const T2Vector &normal, double x,
                           int crossed) const;
    void scaleDeviatorOntoSurface(T2Vector &stress, const std::vector<MultiYieldSurface> &list,
                                  int k) const;
    double yieldFunction(const T2Vector &stress, const std::vector<MultiYieldSurface> &list,
                         int k) const;
    double plasticPotential(const T2Vector &contact, const T2Vector &normal);
    double getPPZLimits(int which, const T2Vector &contact) const;
    void updatePPZ(const T2Vector &contact);
    void translatePPZ(const T2Vector &contact);
    bool isCriticalState(const T2Vector &contact) const;
    double strainSince(const T2Vector &member) const;
    void formTangent(Matrix &D6);

    // The surfaces are cones whose sizes are stress ratios: the committed
    // ratio is the stress's own over the outer size, and a surface's
    // strength grows with the confinement itself. The dilatancy state and
    // the most compressive mean commit, revert and restart with the
    // surfaces.
    double deviatorMeasure() const;
    double backboneShearModulus() const;
    double backboneStrength(double, double p, double pr, double size) const {
        return (p + pr) * size;
    }
    void commitPlasticExtra();
    void revertExtra() { trial = committed; }
    void resetExtra();

    double modulusFactorValue;
    double elasticReferenceMean;
    double ptStrain;
    DilatancyState trial;
    DilatancyState committed;
    double minCommittedMean;
    int lastSubSteps;
};

#endif
