/*
 * Scales the flow direction of a potential surface into the hardening rate of a tensorial
 * variable. The constant a is all the law stores, so copying it or passing it through the
 * parameter array restores the whole law.
 */
#include "material/template/LinearTensorialEvolutionLaw.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "material/template/TemplatePotentialSurface.h"
#include "material/template/TemplateTensors.h"

LinearTensorialEvolutionLaw::LinearTensorialEvolutionLaw(double a) : a(a) {}

TensorialEvolutionLaw *LinearTensorialEvolutionLaw::getCopy() const {
    return new LinearTensorialEvolutionLaw(a);
}

void LinearTensorialEvolutionLaw::print() const {
    *consoleStream << "\n"
                   << "Linear Tensorial Evolution Law's parameters:"
                   << "\n"
                   << "a = " << a << "; "
                   << "\n";
}

stresstensor LinearTensorialEvolutionLaw::h_t(const EPState *state,
                                              const TemplatePotentialSurface *potential) const {
    // The full gradient is used, with no deviator taken, so a volumetric part of the flow also
    // moves the variable: with a = 100, a diagonal term of 0.1 contributes 10.
    return template_tensors::scaled(a, potential->dQods(state));
}

int LinearTensorialEvolutionLaw::getClassTag() const {
    return classTags::templateEvolutionLaw::LinearTensorial;
}

void LinearTensorialEvolutionLaw::getParameters(double *values) const {
    values[0] = a;
}

void LinearTensorialEvolutionLaw::setParameters(const double *values) {
    a = values[0];
}
