/*
 * Both constructors forward to ElasticIsotropicForm, one with the given tag and constants, the
 * other with zeros, and nothing else happens here.
 */
#include "material/continuum/ElasticIsotropicPlaneStress2D.h"

ElasticIsotropicPlaneStress2D::ElasticIsotropicPlaneStress2D(int tag, double E, double v,
                                                             double rho)
    : ElasticIsotropicForm(tag, E, v, rho) {}

ElasticIsotropicPlaneStress2D::ElasticIsotropicPlaneStress2D()
    : ElasticIsotropicForm(0, 0.0, 0.0, 0.0) {}

ElasticIsotropicPlaneStress2D::~ElasticIsotropicPlaneStress2D() = default;
