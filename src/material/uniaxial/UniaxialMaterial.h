#ifndef TARVELIN_MATERIAL_UNIAXIAL_UNIAXIALMATERIAL_H
#define TARVELIN_MATERIAL_UNIAXIAL_UNIAXIALMATERIAL_H

// Interface of the one-dimensional stress-strain models. Elements, fibers and
// sections own copies (getCopy) and drive them through trials measured from
// the committed state: setTrialStrain any number of times, then commitState
// to accept the last trial or revertToLastCommit to discard it.

#include "material/uniaxial/Material.h"

class SectionForceDeformation;

class UniaxialMaterial : public Material {
public:
    UniaxialMaterial(int tag, int classTag);
    ~UniaxialMaterial() override;

    // Callers without a strain rate pass 0.0. 0 on success; anything else is
    // a failed trial that the caller must not accept.
    virtual int setTrialStrain(double strain, double strainRate = 0.0) = 0;
    // Sets the trial strain and returns stress and tangent in one call.
    virtual int setTrialStrainWithResult(double strain, double &stress, double &tangent,
                                         double strainRate = 0.0);

    virtual double getStrain() = 0;
    virtual double getTrialStrainRate();
    virtual double getStress() = 0;
    virtual double getTangent() = 0;
    virtual double getInitialTangent() = 0;
    // d(stress)/d(strain rate).
    virtual double getDampingTangent();
    // stress / strain; the tangent at exactly zero strain.
    virtual double getSecantStiffness();
    virtual double getDensity();
    // A model's promise that its tangent, initial tangent and damping
    // tangent never depend on its strain or its history: only on its
    // parameters. False unless a class can prove it.
    virtual bool hasConstantTangent() const;

    virtual int commitState() = 0;
    virtual int revertToLastCommit() = 0;
    virtual int revertToStart() = 0;

    // New objects of the same class, tag and parameters, owned by the caller.
    // A section asks through the first form; models that do not care answer
    // with the second.
    virtual UniaxialMaterial *getCopy(SectionForceDeformation *section);
    virtual UniaxialMaterial *getCopy() = 0;

    // Responses "stress" (1), "tangent" (2), "strain" (3) and
    // "stressStrain"/"stressANDstrain" (4, the Vector (stress, strain)).
    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

    // Response sensitivities (direct differentiation). The defaults are those
    // of a model that does not carry sensitivities.
    virtual int activateParameter(int parameterID);
    virtual double getStressSensitivity(int gradNumber, bool conditional);
    virtual double getInitialTangentSensitivity(int gradNumber);
    virtual int commitSensitivity(double strainGradient, int gradNumber, int numGrads);
};

#endif
