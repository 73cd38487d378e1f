/*
 * Construction goes straight to ElasticIsotropicForm, with the caller's values or, for the blank
 * object, with zeros.
 */
#include "material/continuum/ElasticIsotropicPlateFiber.h"

ElasticIsotropicPlateFiber::ElasticIsotropicPlateFiber(int tag, double E, double v, double rho)
    : ElasticIsotropicForm(tag, E, v, rho) {}

ElasticIsotropicPlateFiber::ElasticIsotropicPlateFiber() : ElasticIsotropicForm(0, 0.0, 0.0, 0.0) {}

ElasticIsotropicPlateFiber::~ElasticIsotropicPlateFiber() = default;
