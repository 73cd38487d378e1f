/*
 * Computes a plastic stiffness that rises from zero towards a limit as the inherited val_trial
 * grows. getTangent derives it afresh on each call, while the commit and revert methods re-arm its
 * message before handing over to the base class.
 */
#include "yieldsurface/ExponReducingPlasticMaterial.h"

#include <cmath>
#include <new>

#include "core/ClassTags.h"
#include "core/MessageStream.h"

ExponReducingPlasticMaterial::ExponReducingPlasticMaterial(int tag, double kp0, double alpha)
    : ExponReducingPlasticMaterial(tag, kp0, alpha, 0.0) {}

ExponReducingPlasticMaterial::ExponReducingPlasticMaterial(int tag, double kp0, double alpha,
                                                           double resFact)
    : PlasticHardeningMaterial(tag, classTags::yieldSurface::notTransmitted), Kp0(kp0),
      Alpha(alpha), res_fact(resFact) {}

double ExponReducingPlasticMaterial::getTangent() {
    // With Kp0 = 100, Alpha = 2, val_trial = 0.5 and residualFactor = 1 this is 100 (1 - exp(-1)),
    // about 63.2.
    double K = Kp0 * residualFactor * (1.0 - std::exp(-Alpha * val_trial));
    // An sFactor other than exactly 1 replaces the whole curve, residualFactor included; the floor
    // still applies.
    if (sFactor != 1.0)
        K = Kp0 * sFactor;
    double floor = Kp0 * res_fact;
    if (K < floor)
        K = floor;
    // The floor is zero or more unless Kp0 or res_fact is negative, so the message needs one of
    // those.
    if (K < 0.0 && negativeMessage.first())
        *consoleStream << "Ri = " << val_trial << ", Factor = " << (Kp0 != 0.0 ? K / Kp0 : 0.0)
                       << ", res_fact = " << res_fact << "\n"
                       << '\a';
    return K;
}

PlasticHardeningMaterial *ExponReducingPlasticMaterial::getCopy() {
    return new (std::nothrow) ExponReducingPlasticMaterial(getTag(), Kp0, Alpha, res_fact);
}

int ExponReducingPlasticMaterial::commitState() {
    negativeMessage.rearm();
    return PlasticHardeningMaterial::commitState();
}

int ExponReducingPlasticMaterial::revertToLastCommit() {
    negativeMessage.rearm();
    return PlasticHardeningMaterial::revertToLastCommit();
}

int ExponReducingPlasticMaterial::revertToStart() {
    negativeMessage.rearm();
    return PlasticHardeningMaterial::revertToStart();
}

void ExponReducingPlasticMaterial::Print(MessageStream &s, int) {
    s << "ExponReducingPlasticMaterial, tag: " << getTag() << "\n"
      << "Kp0 = " << Kp0 << "\n"
      << "Alpha = " << Alpha << "\n";
}
