#ifndef TARVELIN_YIELDSURFACE_NULLPLASTICHARDENINGMATERIAL_H
#define TARVELIN_YIELDSURFACE_NULLPLASTICHARDENINGMATERIAL_H

// No plastic stiffness at all: the direction is perfectly plastic.

#include "yieldsurface/PlasticHardeningMaterial.h"

class NullPlasticHardeningMaterial : public PlasticHardeningMaterial {
public:
    explicit NullPlasticHardeningMaterial(int tag);

    double getTangent() override;
    PlasticHardeningMaterial *getCopy() override;
};

#endif
