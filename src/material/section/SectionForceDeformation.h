#ifndef TARVELIN_MATERIAL_SECTION_SECTIONFORCEDEFORMATION_H
#define TARVELIN_MATERIAL_SECTION_SECTIONFORCEDEFORMATION_H

// Interface of the section models: a relation between the generalized
// deformations of a cross-section (axial strain, curvatures, shear strains,
// twist) and its stress resultants (axial force, moments, shears, torque).
// Frame elements, zero-length sections and section trusses own copies and
// drive them like uniaxial materials, one vector instead of one number:
// setTrialSectionDeformation any number of times, then commitState or
// revertToLastCommit.
//
// Each section names its components by response codes (getType), one per
// entry of its deformation and resultant vectors, in their order:
//   1 Mz (curvature about z), 2 P (axial strain), 3 Vy (shear in y),
//   4 My (curvature about y), 5 Vz (shear in z), 6 T (twist).
// Elements find the components they need by these codes.
//
// Results come back by reference and many sections keep them in storage
// shared by their whole class: a reference is good until the next call of
// the same kind on any section of that class, so callers copy what they keep.

#include "material/uniaxial/Material.h"

class ID;
class Matrix;
class Vector;

// The response codes of the section components.
enum SectionResponseCode {
    SECTION_RESPONSE_MZ = 1,
    SECTION_RESPONSE_P = 2,
    SECTION_RESPONSE_VY = 3,
    SECTION_RESPONSE_MY = 4,
    SECTION_RESPONSE_VZ = 5,
    SECTION_RESPONSE_T = 6
};

class SectionForceDeformation : public Material {
public:
    SectionForceDeformation(int tag, int classTag);
    ~SectionForceDeformation() override;

    SectionForceDeformation(const SectionForceDeformation &) = delete;
    SectionForceDeformation &operator=(const SectionForceDeformation &) = delete;

    // 0 on success; anything else is a failed trial.
    virtual int setTrialSectionDeformation(const Vector &deformations) = 0;
    virtual const Vector &getSectionDeformation() = 0;
    virtual const Vector &getStressResultant() = 0;
    // order x order.
    virtual const Matrix &getSectionTangent() = 0;
    virtual const Matrix &getInitialTangent() = 0;
    // A section's promise that its tangent never depends on its deformation
    // or its history: only on its parameters. False unless a class can
    // prove it.
    virtual bool hasConstantTangent() const { return false; }

    // The defaults invert the (initial) tangent into one work matrix that
    // both share: a flexibility taken from one is overwritten by the next
    // call of either. A singular tangent of order 1 leaves the last
    // flexibility in place.
    virtual const Matrix &getSectionFlexibility();
    virtual const Matrix &getInitialFlexibility();

    // Mass per unit length as the elements use it; 0 by default.
    virtual double getDensity();

    virtual int commitState() = 0;
    virtual int revertToLastCommit() = 0;
    virtual int revertToStart() = 0;

    // A new section of the same class, tag and parameters, owned by the caller.
    virtual SectionForceDeformation *getCopy() = 0;
    // The response codes, one per component.
    virtual const ID &getType() = 0;
    // The number of components.
    virtual int getOrder() const = 0;

    // Responses "deformations"/"deformation" (1), "forces"/"force" (2),
    // "stiff"/"stiffness" (3) and "forceAndDeformation" (4: the
    // deformations, then the resultants, in one Vector of 2 x order).
    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

    // Response sensitivities (direct differentiation). The defaults are those
    // of a section that carries none: shared zero results of size 1.
    virtual int activateParameter(int parameterID);
    virtual const Vector &getStressResultantSensitivity(int gradNumber, bool conditional);
    virtual const Vector &getSectionDeformationSensitivity(int gradNumber);
    virtual const Matrix &getSectionTangentSensitivity(int gradNumber);
    virtual double getDensitySensitivity(int gradNumber);
    virtual int commitSensitivity(const Vector &deformationSensitivity, int gradNumber,
                                  int numGrads);

private:
    // The work matrix of both flexibility defaults, sized to the order.
    Matrix &flexibilityWorkMatrix(const char *caller);

    Matrix *fDefault;
};

#endif
