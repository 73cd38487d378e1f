#ifndef TARVELIN_MATERIAL_CONTINUUM_ELASTICISOTROPICPLANESTRAIN2D_H
#define TARVELIN_MATERIAL_CONTINUUM_ELASTICISOTROPICPLANESTRAIN2D_H

// Plane-strain form of the elastic isotropic material: strains (e11, e22, g12)
// with the engineering shear g12.
// Its formulas and facts are PlaneStrainElasticForm (ElasticIsotropicForm.h).

#include "material/continuum/ElasticIsotropicForm.h"

class ElasticIsotropicPlaneStrain2D final : public ElasticIsotropicForm<PlaneStrainElasticForm> {
public:
    ElasticIsotropicPlaneStrain2D(int tag, double E, double v, double rho);
    // A blank form for the object broker.
    ElasticIsotropicPlaneStrain2D();
    ~ElasticIsotropicPlaneStrain2D() override;
};

#endif
