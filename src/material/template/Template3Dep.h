#ifndef TARVELIN_MATERIAL_TEMPLATE_TEMPLATE3DEP_H
#define TARVELIN_MATERIAL_TEMPLATE_TEMPLATE3DEP_H

// The template elasto-plastic continuum material: a three-dimensional
// model assembled from a yield surface, a plastic potential, an EPState
// and up to four scalar and four tensorial evolution laws (law i drives
// hardening variable i). It speaks the tensor form of NDMaterial only, for
// the tensor bricks; its Vector forms do nothing.
//
// A strain increment is integrated in one explicit step from the current
// state: elastic while the predictor stays inside the surface (or moves
// back towards it); otherwise the part of the increment up to the surface
// (found by Brent's method along the elastic path) is elastic and the rest
// is plastic, with the flow and hardening taken at the crossing. Elements
// drive it from its committed state (revertToLastCommit, then the whole
// increment of the step), so that a repeated evaluation gives the same
// state.
//
// Every material owns copies of the parts it is given. A step that cannot
// be integrated (a hardening variable the state lacks, a vanishing plastic
// modulus, a stress that is not finite) fails with a message and leaves
// the state as it was.

#include "material/continuum/NDMaterial.h"
#include "tensor/VKtensor.h"

class EPState;
class TemplateYieldSurface;
class TemplatePotentialSurface;
class ScalarEvolutionLaw;
class TensorialEvolutionLaw;

class Template3Dep : public NDMaterial {
public:
    Template3Dep(int tag, const TemplateYieldSurface *YS, const TemplatePotentialSurface *PS,
                 const EPState *EPS);
    Template3Dep(int tag, const TemplateYieldSurface *YS, const TemplatePotentialSurface *PS,
                 const EPState *EPS, const ScalarEvolutionLaw *ELS1);
    Template3Dep(int tag, const TemplateYieldSurface *YS, const TemplatePotentialSurface *PS,
                 const EPState *EPS, const TensorialEvolutionLaw *ELT1);
    Template3Dep(int tag, const TemplateYieldSurface *YS, const TemplatePotentialSurface *PS,
                 const EPState *EPS, const ScalarEvolutionLaw *ELS1,
                 const TensorialEvolutionLaw *ELT1);
    Template3Dep(int tag, const TemplateYieldSurface *YS, const TemplatePotentialSurface *PS,
                 const EPState *EPS, const ScalarEvolutionLaw *ELS1, const ScalarEvolutionLaw *ELS2,
                 const TensorialEvolutionLaw *ELT1);
    Template3Dep(int tag, const TemplateYieldSurface *YS, const TemplatePotentialSurface *PS,
                 const EPState *EPS, const ScalarEvolutionLaw *ELS1, const ScalarEvolutionLaw *ELS2,
                 const TensorialEvolutionLaw *ELT1, const TensorialEvolutionLaw *ELT2);
    // Any law may be null. This form also sets the state's tangent to the
    // elastic stiffness.
    Template3Dep(int tag, const TemplateYieldSurface *YS, const TemplatePotentialSurface *PS,
                 const EPState *EPS, const ScalarEvolutionLaw *ELS1, const ScalarEvolutionLaw *ELS2,
                 const ScalarEvolutionLaw *ELS3, const ScalarEvolutionLaw *ELS4,
                 const TensorialEvolutionLaw *ELT1, const TensorialEvolutionLaw *ELT2,
                 const TensorialEvolutionLaw *ELT3, const TensorialEvolutionLaw *ELT4);
    // A blank material that receives its parts from a channel.
    Template3Dep();
    ~Template3Dep() override;

    Template3Dep(const Template3Dep &) = delete;
    Template3Dep &operator=(const Template3Dep &) = delete;

    // False when it was built without a yield surface, potential or state,
    // or when its state lacks hardening variables that its laws drive (law
    // i needs variable i; the sand model's law also scalars 1 and 2 and
    // tensors 1 to 3): such a material fails every step. (A surface that
    // reads a variable the state lacks fails the steps it is used in.)
    bool isComplete() const;

    TemplateYieldSurface *getYS() const { return YS; }
    TemplatePotentialSurface *getPS() const { return PS; }
    EPState *getEPS() const { return EPS; }
    ScalarEvolutionLaw *getELS1() const { return ELS[0]; }
    ScalarEvolutionLaw *getELS2() const { return ELS[1]; }
    ScalarEvolutionLaw *getELS3() const { return ELS[2]; }
    ScalarEvolutionLaw *getELS4() const { return ELS[3]; }
    TensorialEvolutionLaw *getELT1() const { return ELT[0]; }
    TensorialEvolutionLaw *getELT2() const { return ELT[1]; }
    TensorialEvolutionLaw *getELT3() const { return ELT[2]; }
    TensorialEvolutionLaw *getELT4() const { return ELT[3]; }
    // Copies the state field by field into the material's own.
    void setEPState(const EPState &state);

    double getPsi() override;

    // Stores the strain (without a stress update); the rate is not used.
    int setTrialStrain(const VKtensor &strain, const VKtensor &rate) override;
    int setTrialStrain(const VKtensor &strain) override;
    int setTrialStrain(const Vector &strain, const Vector &rate) override;
    int setTrialStrain(const Vector &strain) override;
    // The form with a rate adds the increment to the strain only; the form
    // without is the constitutive update.
    int setTrialStrainIncr(const VKtensor &increment, const VKtensor &rate) override;
    int setTrialStrainIncr(const VKtensor &increment) override;
    int setTrialStrainIncr(const Vector &increment, const Vector &rate) override;
    int setTrialStrainIncr(const Vector &increment) override;

    // Empty: the material has no Vector form.
    const Matrix &getTangent() override;
    const Matrix &getInitialTangent() override;
    const Vector &getStress() override;
    const Vector &getStrain() override;

    // The state's tangent, valid until the state next changes.
    const VKtensor &getTangentTensor() override;
    stresstensor getStressTensor() override;
    straintensor getStrainTensor() override;
    straintensor getPlasticStrainTensor() override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    // A copy in the current state; with the type "Template3Dep" a copy in
    // the initial state (any other type: none, with a message).
    NDMaterial *getCopy(const char *type) override;
    NDMaterial *getCopy() override;
    const char *getType() const override;
    int getOrder() const override;

    void Print(MessageStream &s, int flag = 0) override;

    // The parts, the constants and the committed and initial states.
    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    // The elastic stiffness and compliance at the current state.
    VKtensor ElasticStiffnessTensor() const;
    VKtensor ElasticComplianceTensor() const;

    // The stress integration (see the class comment). The update works on
    // copies and returns the new state; lastUpdateFailed() tells whether
    // it could be integrated.
    EPState ExplicitStressUpdate(const straintensor &increment);
    bool lastUpdateFailed() const { return updateFailed; }
    stresstensor YieldCrossingStress(const stresstensor &start, const stresstensor &end);
    double ZBRENTstress(const stresstensor &start, const stresstensor &end, double x1, double x2,
                        double tol);
    double YieldValueAlongPath(const stresstensor &start, const stresstensor &end, double x);

private:
    void build(const TemplateYieldSurface *ys, const TemplatePotentialSurface *ps,
               const EPState *eps, const ScalarEvolutionLaw *const *scalarLaws,
               const TensorialEvolutionLaw *const *tensorialLaws, bool setElasticTangent);
    void deleteParts();
    bool checkVariables() const;
    const char *missingVariables(bool surfaces) const;
    void reportMissing(const char *where, const char *part) const;

    TemplateYieldSurface *YS;
    TemplatePotentialSurface *PS;
    EPState *EPS;
    ScalarEvolutionLaw *ELS[4];
    TensorialEvolutionLaw *ELT[4];
    bool updateFailed;
    bool partsFit;
};

#endif
