/*
 * Turns the flow direction supplied by a potential surface into the hardening rate of a scalar
 * variable. The law holds one constant and no history, so getCopy and the one-number parameter
 * array reproduce it completely.
 */
#include "material/template/LinearScalarEvolutionLaw.h"

#include <cmath>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "material/template/TemplatePotentialSurface.h"
#include "material/template/TemplateTensors.h"

LinearScalarEvolutionLaw::LinearScalarEvolutionLaw(double a) : a(a) {}

ScalarEvolutionLaw *LinearScalarEvolutionLaw::getCopy() const {
    return new LinearScalarEvolutionLaw(a);
}

void LinearScalarEvolutionLaw::print() const {
    *consoleStream << "\n"
                   << "Linear Scalar Evolution Law's parameters:"
                   << "\n"
                   << "a = " << a << "; "
                   << "\n";
}

double LinearScalarEvolutionLaw::h_s(const EPState *state,
                                     const TemplatePotentialSurface *potential) const {
    // Taking the deviator keeps volumetric flow from hardening the variable. For a deviator of
    // diag(2, -1, -1) the norm is sqrt(6) = 2.449, and the factor 0.8165 makes the result 2a.
    const stresstensor d = potential->dQods(state).deviator();
    return a * std::pow(0.6666666666666666, 0.5) * std::sqrt(template_tensors::ddot(d, d));
}

int LinearScalarEvolutionLaw::getClassTag() const {
    return classTags::templateEvolutionLaw::LinearScalar;
}

void LinearScalarEvolutionLaw::getParameters(double *values) const {
    values[0] = a;
}

void LinearScalarEvolutionLaw::setParameters(const double *values) {
    a = values[0];
}
