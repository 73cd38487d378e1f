#ifndef TARVELIN_MATERIAL_UNIAXIAL_SERIESMATERIAL_H
#define TARVELIN_MATERIAL_UNIAXIAL_SERIESMATERIAL_H

// Components in a chain: every component carries the same stress and the
// strains add. The component strains are found by a local iteration that
// spreads the stress residual by the component flexibilities; the
// model-building command asks for a single pass per trial.

#include <vector>

#include "material/uniaxial/CombinationMaterial.h"

class SeriesMaterial : public CombinationMaterial {
public:
    SeriesMaterial(int tag, int numMaterials, UniaxialMaterial **materials, int maxIter,
                   double tol);
    SeriesMaterial();
    ~SeriesMaterial() override;

    int setTrialStrain(double strain, double strainRate = 0.0) override;
    double getStrain() override { return Tstrain; }
    double getStress() override { return Tstress; }
    double getTangent() override { return Ttangent; }
    double getInitialTangent() override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    using UniaxialMaterial::getCopy;
    UniaxialMaterial *getCopy() override;

    // Recorders reach the component strains with "strains".
    int getResponse(int responseID, Information &info) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    void Print(MessageStream &s, int flag = 0) override;

private:
    bool resizeComponents(int n);
    void discardIncompleteComponents();

    double Tstrain;
    double Cstrain;
    double Tstress;
    double Cstress;
    double Ttangent;
    double Ctangent;

    int maxIterations;
    double tolerance;

    std::vector<double> stress; // per component
    std::vector<double> flex;   // per component: 1 / tangent, bounded
    std::vector<double> strain; // per component
    bool initialFlag;           // false until the first trial
};

#endif
