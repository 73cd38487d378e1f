#ifndef TARVELIN_MATERIAL_CONTINUUM_SKELMMATERIAL_H
#define TARVELIN_MATERIAL_CONTINUUM_SKELMMATERIAL_H

// A continuum material whose stress and tangent come from a material
// routine of the Skelm library, chosen by the class tag. It keeps the
// strain, the data and a history with committed and trial halves; every
// stress or tangent request evaluates the routine afresh from the committed
// history and the current strain, so two requests without a commit agree.
//
// One object serves three formulations, chosen by getCopy(type): the
// three-dimensional one (6 entries), plane strain (xx, yy, xy) and
// axisymmetric (xx, yy, zz, xy). Stress and tangent are returned in work
// objects shared by every Skelm material: a result is valid until the next
// request of any of them.

#include <vector>

#include "material/continuum/NDMaterial.h"

class SkelmMaterial : public NDMaterial {
public:
    // Counts below zero count as zero.
    SkelmMaterial(int tag, int classTag, int historyCount, int dataCount, double density);
    ~SkelmMaterial() override;

    // Stores the strain of the formulation; evaluates nothing. -1 for a
    // vector shorter than the formulation's order.
    int setTrialStrain(const Vector &strain) override;
    int setTrialStrain(const Vector &strain, const Vector &rate) override;
    const Vector &getStrain() override;
    const Vector &getStress() override;
    const Matrix &getTangent() override;
    const Matrix &getInitialTangent() override;
    const Vector &getCommittedStress() override;
    const Vector &getCommittedStrain() override;
    double getDensity() override { return density; }

    int commitState() override;
    int revertToLastCommit() override;
    // Zeroes the history; the strain stays.
    int revertToStart() override;

    // The same model with its history and formulation; getCopy(type) then
    // sets the formulation of the type word, or gives none for a word that
    // is not one.
    NDMaterial *getCopy() override;
    NDMaterial *getCopy(const char *type) override;
    const char *getType() const override;
    int getOrder() const override;

    void Print(MessageStream &s, int flag = 0) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    // Evaluates the routine of the class tag into the shared stress and
    // tangent; -1 for a class tag without a routine.
    virtual int invokeSubroutine(int request);
    // Called before every evaluation to fill the routine data area.
    virtual void fillWorkArea();

protected:
    // The routine data area, shared by every Skelm material.
    static double *routineDataArea();

    std::vector<double> ud; // the material data

private:
    enum Formulation { threeDimensional = 1, planeStrain = 2, axiSymmetric = 3 };

    int historyCount;
    int dataCount;
    double density;
    std::vector<double> history; // committed half, then trial half
    double strain[6];
    int formulation;
};

// Isotropic linear elasticity (E, nu, density).
class SkelmElasticMaterial : public SkelmMaterial {
public:
    SkelmElasticMaterial(int tag, double E, double nu, double rho);
    SkelmElasticMaterial(); // the object broker's blank form
    void fillWorkArea() override;
};

// Linear viscoelasticity with one relaxing part in volume and one in shear.
class SkelmViscousMaterial : public SkelmMaterial {
public:
    SkelmViscousMaterial(int tag, double K, double G, double muK, double muG, double lamK,
                         double lamG, double theta);
    SkelmViscousMaterial(); // the object broker's blank form
};

// J2 plasticity with linear isotropic hardening; the blank form is the
// object broker's.
class SkelmJ2Material : public SkelmMaterial {
public:
    SkelmJ2Material(int tag, double K, double G, double sigY, double Hiso);
    SkelmJ2Material();
};

#endif
