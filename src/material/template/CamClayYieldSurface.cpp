/*
 * Evaluates the modified Cam Clay ellipse and its derivatives by stress and by p0, reading both
 * stress and p0 from the state passed in and keeping M alone in the object.
 */
#include "material/template/CamClayYieldSurface.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "material/template/EPState.h"
#include "material/template/TemplateTensors.h"

using namespace template_tensors;

CamClayYieldSurface::CamClayYieldSurface(double M) : M(M) {}

TemplateYieldSurface *CamClayYieldSurface::getCopy() const {
    return new CamClayYieldSurface(M);
}

// Negative inside the ellipse, zero on it and positive outside, in units of stress squared. With M
// = 1.2, p0 = 200, p = 50 and q = 120 it is 14400 - 10800 = 3600, outside.
double CamClayYieldSurface::f(const EPState *state) const {
    const stresstensor sigma = state->getStress();
    const double p = sigma.p_mean();
    const double q = sigma.q_deviatoric();
    const double p0 = state->getScalarVar(1);
    return q * q - M * M * p * (p0 - p);
}

stresstensor CamClayYieldSurface::dFods(const EPState *state) const {
    const stresstensor sigma = state->getStress();
    const double p = sigma.p_mean();
    const double p0 = state->getScalarVar(1);
    // 2q dq/dsigma is 3 s exactly, which stays finite on the hydrostatic
    // axis, where the ellipse is usually entered.
    return combine(-M * M * (p0 - 2.0 * p), sigma.dp_dsigma(), 3.0, sigma.deviator());
}

// p0 enters f through -M^2 p p0 alone, so this derivative does not need p0; M = 1.2 and p = 100
// give -144.
double CamClayYieldSurface::dFodScalar1(const EPState *state) const {
    return -M * M * state->getStress().p_mean();
}

void CamClayYieldSurface::print() const {
    *consoleStream << "Cam Clay Yield Surface Parameters: "
                   << "\n"
                   << "M = " << M << "\n";
}

int CamClayYieldSurface::getClassTag() const {
    return classTags::templateYieldSurface::CamClay;
}

void CamClayYieldSurface::getParameters(double *values) const {
    values[0] = M;
}

void CamClayYieldSurface::setParameters(const double *values) {
    M = values[0];
}
