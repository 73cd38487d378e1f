#ifndef TARVELIN_MATERIAL_CONTINUUM_FLUIDSOLIDPOROUSMATERIAL_H
#define TARVELIN_MATERIAL_CONTINUUM_FLUIDSOLIDPOROUSMATERIAL_H

// A saturated soil whose pore water cannot drain: it owns a copy of a soil
// skeleton material, forwards the strains to it and, outside stage 0, adds
// the excess pore pressure that the volumetric strain drives (the combined
// bulk modulus of fluid and grains times the volumetric strain increment)
// to the normal stresses and that modulus to the normal block of the
// tangent. The excess pore pressure is negative in compression, like
// stresses; the liquefiable pile springs read its trial value.
//
// The stage and the combined bulk modulus belong to a parameter set shared
// by every copy of one construction. Results live in storage shared by the
// class.

#include "material/continuum/NDMaterial.h"

class FluidSolidPorousMaterial : public NDMaterial {
public:
    // A negative combined bulk modulus is warned about and taken as 0. A
    // skeleton with no copy of its own leaves the object incomplete.
    FluidSolidPorousMaterial(int tag, int nd, NDMaterial &soilMaterial, double combinedBulkModul,
                             double atm = 101.0);
    FluidSolidPorousMaterial(); // a blank object for the object broker
    FluidSolidPorousMaterial(const FluidSolidPorousMaterial &other);
    FluidSolidPorousMaterial &operator=(const FluidSolidPorousMaterial &) = delete;
    ~FluidSolidPorousMaterial() override;

    bool isComplete() const { return skeleton != nullptr && setIndex >= 0; }

    int setTrialStrain(const Vector &strain) override;
    int setTrialStrain(const Vector &strain, const Vector &rate) override;
    int setTrialStrainIncr(const Vector &increment) override;
    int setTrialStrainIncr(const Vector &increment, const Vector &rate) override;
    using NDMaterial::setTrialStrain;
    using NDMaterial::setTrialStrainIncr;

    const Matrix &getTangent() override;
    // The skeleton's, without the fluid.
    const Matrix &getInitialTangent() override;
    const Vector &getStress() override;
    const Vector &getStrain() override;
    // The skeleton's committed stress and strain.
    const Vector &getCommittedStress() override;
    const Vector &getCommittedStrain() override;
    double getDensity() override;

    int commitState() override;
    // The skeleton's, and the fluid's trial state is discarded.
    int revertToLastCommit() override;
    // The skeleton's start, with no volumetric strain or excess pressure.
    int revertToStart() override;

    NDMaterial *getCopy(const char *type) override;
    NDMaterial *getCopy() override;
    const char *getType() const override;
    int getOrder() const override;

    // id below 10: the stage of the set; 11: the combined bulk modulus from
    // the double of the Information. Other ids (the reference shear modulus
    // among them) the material cannot take: -1.
    int updateParameter(int responseID, Information &info) override;

    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

    void Print(MessageStream &s, int flag = 0) override;
    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    // The excess pore pressure of the last trial stress (negative in
    // compression), and of the last commit.
    double getTrialExcessPressure() const { return trialExcessPressure; }
    double getCommittedExcessPressure() const { return committedExcessPressure; }
    int getStage() const;
    NDMaterial *getSkeleton() { return skeleton; }

private:
    int setIndex; // -1 in a blank object
    NDMaterial *skeleton;
    double trialExcessPressure;
    double committedExcessPressure;
    double trialVolumeStrain;
    double committedVolumeStrain;
    double initialMinStress;
    int initialMinStressSet;
};

#endif
