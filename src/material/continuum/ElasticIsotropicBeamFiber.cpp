/*
 * Builds the beam-fiber leaf on ElasticIsotropicForm, which stores its strain and calls its
 * formulas; a blank one has zero constants.
 */
#include "material/continuum/ElasticIsotropicBeamFiber.h"

ElasticIsotropicBeamFiber::ElasticIsotropicBeamFiber(int tag, double E, double v, double rho)
    : ElasticIsotropicForm(tag, E, v, rho) {}

ElasticIsotropicBeamFiber::ElasticIsotropicBeamFiber() : ElasticIsotropicForm(0, 0.0, 0.0, 0.0) {}

ElasticIsotropicBeamFiber::~ElasticIsotropicBeamFiber() = default;
