/*
 * Supplies the hardening rate of one scalar variable for the plastic step of a template material.
 * The material asks h_s for the rate at the yield crossing and scales it by its plastic
 * multiplier; the remaining methods copy the three constants, print them or move them through a
 * flat array.
 */
#include "material/template/NonlinearScalarEvolutionLaw.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "material/template/EPState.h"
#include "material/template/TemplatePotentialSurface.h"

NonlinearScalarEvolutionLaw::NonlinearScalarEvolutionLaw(double eo, double lambda, double kappa)
    : eo(eo), lambda(lambda), kappa(kappa) {}

ScalarEvolutionLaw *NonlinearScalarEvolutionLaw::getCopy() const {
    return new NonlinearScalarEvolutionLaw(eo, lambda, kappa);
}

void NonlinearScalarEvolutionLaw::print() const {
    *consoleStream << "\n"
                   << "Nonlinear Scalar Evolution Law(Cam Clay model)'s parameters:"
                   << "\n"
                   << "eo = " << eo << "; "
                   << "\n"
                   << "lambda = " << lambda << "; "
                   << "\n"
                   << "kappa = " << kappa << "; "
                   << "\n";
}

double NonlinearScalarEvolutionLaw::h_s(const EPState *state,
                                        const TemplatePotentialSurface *potential) const {
    // With eo = 0.8, lambda = 0.2, kappa = 0.05 and p0 = 100 the factor is 1.8 * 100 / 0.15 = 1200
    // times pdQ. Equal lambda and kappa would divide by zero.
    const double p0 = state->getScalarVar(1);
    const double pdQ = potential->dQods(state).p_mean();
    return (1.0 + eo) * p0 / (lambda - kappa) * pdQ;
}

int NonlinearScalarEvolutionLaw::getClassTag() const {
    return classTags::templateEvolutionLaw::NonlinearScalar;
}

// This order must match setParameters.
void NonlinearScalarEvolutionLaw::getParameters(double *values) const {
    values[0] = eo;
    values[1] = lambda;
    values[2] = kappa;
}

void NonlinearScalarEvolutionLaw::setParameters(const double *values) {
    eo = values[0];
    lambda = values[1];
    kappa = values[2];
}
