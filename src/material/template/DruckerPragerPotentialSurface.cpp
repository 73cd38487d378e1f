/*
 * Differentiates the Drucker-Prager potential once and twice by stress; both derivatives divide by
 * sqrt(J2D), so both treat the hydrostatic axis apart.
 */
#include "material/template/DruckerPragerPotentialSurface.h"

#include <cmath>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "material/template/EPState.h"
#include "material/template/TemplateTensors.h"

using namespace template_tensors;

DruckerPragerPotentialSurface::DruckerPragerPotentialSurface(double alfa2) : alfa2(alfa2) {}

TemplatePotentialSurface *DruckerPragerPotentialSurface::getCopy() const {
    return new DruckerPragerPotentialSurface(alfa2);
}

// A pure shear of 3 has J2D = 9, so the deviator is scaled by 1/6 and its shear components become
// 0.5. On the axis, or when J2D is not a number, the alfa2 term alone is returned.
stresstensor DruckerPragerPotentialSurface::dQods(const EPState *state) const {
    const stresstensor sigma = state->getStress();
    const double j2d = sigma.J2D();
    if (j2d > 0.0)
        return combine(alfa2, delta(), 1.0 / (2.0 * std::sqrt(j2d)), sigma.deviator());
    return scaled(alfa2, delta());
}

VKtensor DruckerPragerPotentialSurface::d2Qods2(const EPState *state) const {
    const stresstensor sigma = state->getStress();
    const double j2d = sigma.J2D();
    const VKtensor idev = deviatoricProjector();
    // The apex has no curvature to speak of.
    if (!(j2d > 0.0))
        return scaled(0.0, idev);
    const double r = std::sqrt(j2d);
    const stresstensor s = sigma.deviator();
    // The two terms cancel along s: applied to s, with s:s = 2 J2D, both have the size 0.5 s / r,
    // so scaling the deviator leaves the gradient unchanged.
    return combine(0.5 / r, idev, -0.25 / j2d / r, outer(s, s));
}

void DruckerPragerPotentialSurface::print() const {
    *consoleStream << "Drucker-Prager Potential Surface Parameters: "
                   << "\n"
                   << "alfa2 = " << alfa2 << "\n";
}

int DruckerPragerPotentialSurface::getClassTag() const {
    return classTags::templatePotentialSurface::DruckerPrager;
}

void DruckerPragerPotentialSurface::getParameters(double *values) const {
    values[0] = alfa2;
}

void DruckerPragerPotentialSurface::setParameters(const double *values) {
    alfa2 = values[0];
}
