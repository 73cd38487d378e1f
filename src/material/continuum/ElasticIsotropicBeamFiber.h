#ifndef TARVELIN_MATERIAL_CONTINUUM_ELASTICISOTROPICBEAMFIBER_H
#define TARVELIN_MATERIAL_CONTINUUM_ELASTICISOTROPICBEAMFIBER_H

// Beam-fiber form of the elastic isotropic material: strains (e11, g12, g31)
// of a fiber of a beam section, engineering shears.
// Its formulas and facts are BeamFiberElasticForm (ElasticIsotropicForm.h).

#include "material/continuum/ElasticIsotropicForm.h"

class ElasticIsotropicBeamFiber final : public ElasticIsotropicForm<BeamFiberElasticForm> {
public:
    ElasticIsotropicBeamFiber(int tag, double E, double v, double rho);
    // A blank form for the object broker.
    ElasticIsotropicBeamFiber();
    ~ElasticIsotropicBeamFiber() override;
};

#endif
