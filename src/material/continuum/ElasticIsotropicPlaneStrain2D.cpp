/*
 * The constructors only hand tag, E, v and rho to ElasticIsotropicForm; the blank object passes 0
 * for all four of them.
 */
#include "material/continuum/ElasticIsotropicPlaneStrain2D.h"

ElasticIsotropicPlaneStrain2D::ElasticIsotropicPlaneStrain2D(int tag, double E, double v,
                                                             double rho)
    : ElasticIsotropicForm(tag, E, v, rho) {}

ElasticIsotropicPlaneStrain2D::ElasticIsotropicPlaneStrain2D()
    : ElasticIsotropicForm(0, 0.0, 0.0, 0.0) {}

ElasticIsotropicPlaneStrain2D::~ElasticIsotropicPlaneStrain2D() = default;
