#ifndef TARVELIN_YIELDSURFACE_EXPONREDUCINGPLASTICMATERIAL_H
#define TARVELIN_YIELDSURFACE_EXPONREDUCINGPLASTICMATERIAL_H

// Plastic stiffness Kp0 (1 - exp(-Alpha v)) of the accumulated plastic
// deformation v, never below the floor Kp0 * res_fact.

#include "yieldsurface/OncePerStep.h"
#include "yieldsurface/PlasticHardeningMaterial.h"

class ExponReducingPlasticMaterial : public PlasticHardeningMaterial {
public:
    ExponReducingPlasticMaterial(int tag, double Kp0, double Alpha);
    ExponReducingPlasticMaterial(int tag, double Kp0, double Alpha, double res_fact);

    void Print(MessageStream &s, int flag = 0) override;
    double getTangent() override;
    PlasticHardeningMaterial *getCopy() override;
    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

private:
    double Kp0;
    double Alpha;
    double res_fact;
    OncePerStep negativeMessage;
};

#endif
