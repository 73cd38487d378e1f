/*
 * Gives the stress gradient of a modified Cam Clay ellipse, with M held in the object and p0 read
 * from the state at the time of the call, so the surface stores nothing about a state.
 */
#include "material/template/CamClayPotentialSurface.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "material/template/EPState.h"
#include "material/template/TemplateTensors.h"

using namespace template_tensors;

namespace {

const int dims4[4] = {3, 3, 3, 3};

} // namespace

CamClayPotentialSurface::CamClayPotentialSurface(double M) : M(M) {}

TemplatePotentialSurface *CamClayPotentialSurface::getCopy() const {
    return new CamClayPotentialSurface(M);
}

// With M = 1.2 and p0 = 200, the factor on dp/dsigma is -144 at p = 50, zero at the crest p = 100
// and +144 at p = 150.
stresstensor CamClayPotentialSurface::dQods(const EPState *state) const {
    const stresstensor sigma = state->getStress();
    const double p = sigma.p_mean();
    // Scalar variables count from 1; a state that holds none reports a range error and gives 0,
    // which makes p0 zero here.
    const double p0 = state->getScalarVar(1);
    // As the yield surface: 3 s for 2q dq/dsigma, finite on the axis.
    return combine(-M * M * (p0 - 2.0 * p), sigma.dp_dsigma(), 3.0, sigma.deviator());
}

VKtensor CamClayPotentialSurface::d2Qods2(const EPState *) const {
    return VKtensor(4, dims4, 0.0);
}

void CamClayPotentialSurface::print() const {
    *consoleStream << "Cam Clay Potential Surface Parameters: "
                   << "\n"
                   << "M = " << M << "\n";
}

int CamClayPotentialSurface::getClassTag() const {
    return classTags::templatePotentialSurface::CamClay;
}

void CamClayPotentialSurface::getParameters(double *values) const {
    values[0] = M;
}

void CamClayPotentialSurface::setParameters(const double *values) {
    M = values[0];
}
