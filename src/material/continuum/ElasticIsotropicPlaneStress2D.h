#ifndef TARVELIN_MATERIAL_CONTINUUM_ELASTICISOTROPICPLANESTRESS2D_H
#define TARVELIN_MATERIAL_CONTINUUM_ELASTICISOTROPICPLANESTRESS2D_H

// Plane-stress form of the elastic isotropic material: strains (e11, e22, g12)
// with the engineering shear g12.
// Its formulas and facts are PlaneStressElasticForm (ElasticIsotropicForm.h).

#include "material/continuum/ElasticIsotropicForm.h"

class ElasticIsotropicPlaneStress2D final : public ElasticIsotropicForm<PlaneStressElasticForm> {
public:
    ElasticIsotropicPlaneStress2D(int tag, double E, double v, double rho);
    // A blank form for the object broker.
    ElasticIsotropicPlaneStress2D();
    ~ElasticIsotropicPlaneStress2D() override;
};

#endif
