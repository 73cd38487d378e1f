#ifndef TARVELIN_MATERIAL_CONTINUUM_ELASTICISOTROPICPLATEFIBER_H
#define TARVELIN_MATERIAL_CONTINUUM_ELASTICISOTROPICPLATEFIBER_H

// Plate-fiber form of the elastic isotropic material: strains (e11, e22, g12,
// g23, g31) of a fiber of a plate section, engineering shears.
// Its formulas and facts are PlateFiberElasticForm (ElasticIsotropicForm.h).

#include "material/continuum/ElasticIsotropicForm.h"

class ElasticIsotropicPlateFiber final : public ElasticIsotropicForm<PlateFiberElasticForm> {
public:
    ElasticIsotropicPlateFiber(int tag, double E, double v, double rho);
    // A blank form for the object broker.
    ElasticIsotropicPlateFiber();
    ~ElasticIsotropicPlateFiber() override;
};

#endif
