#ifndef TARVELIN_MATERIAL_CONTINUUM_ELASTICISOTROPICAXISYMM_H
#define TARVELIN_MATERIAL_CONTINUUM_ELASTICISOTROPICAXISYMM_H

// Axisymmetric form of the elastic isotropic material: strains (e11, e22, e33,
// g12) with the hoop strain e33 and the engineering shear g12.
// Its formulas and facts are AxiSymmElasticForm (ElasticIsotropicForm.h).

#include "material/continuum/ElasticIsotropicForm.h"

class ElasticIsotropicAxiSymm final : public ElasticIsotropicForm<AxiSymmElasticForm> {
public:
    ElasticIsotropicAxiSymm(int tag, double E, double v, double rho);
    // A blank form for the object broker.
    ElasticIsotropicAxiSymm();
    ~ElasticIsotropicAxiSymm() override;
};

#endif
