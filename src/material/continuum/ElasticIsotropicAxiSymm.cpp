/*
 * Passes the axisymmetric form's tag and constants to ElasticIsotropicForm; a blank one holds
 * zeros until recvSelf fills them.
 */
#include "material/continuum/ElasticIsotropicAxiSymm.h"

ElasticIsotropicAxiSymm::ElasticIsotropicAxiSymm(int tag, double E, double v, double rho)
    : ElasticIsotropicForm(tag, E, v, rho) {}

ElasticIsotropicAxiSymm::ElasticIsotropicAxiSymm() : ElasticIsotropicForm(0, 0.0, 0.0, 0.0) {}

ElasticIsotropicAxiSymm::~ElasticIsotropicAxiSymm() = default;
