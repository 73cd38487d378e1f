/*
 * Evolves a two-dimensional yield surface by changing a scale per axis and a translation as
 * plastic flow accumulates. evolveSurface hands the plastic deformation to the concrete rule,
 * reads back its stiffnesses, and tests whether the moved force point leaves the reference surface
 * to choose between growth, shrinkage and freezing. The trial factors and translation it writes
 * become the base of the next step through commitState, while restoreTrial puts the committed ones
 * back. A freeze set during evolution lasts across further trials until commitState clears it.
 */
#include "yieldsurface/YS_Evolution2D.h"

#include <cmath>

#include "core/MessageStream.h"
#include "yieldsurface/PlasticHardeningMaterial.h"
#include "yieldsurface/YieldSurface_BC.h"

namespace {

// -1 for a negative value or one that is not a number.
double signOf(double a) {
    // A NaN fails the comparison with zero, so it needs its own test to count as negative.
    return (a < 0.0 || std::isnan(a)) ? -1.0 : 1.0;
}

} // namespace

YS_Evolution2D::YS_Evolution2D(int tag, int classTag, double minIsoFactor, double isoRatio,
                               double kinRatio)
    : YS_Evolution(tag, classTag, isoRatio, kinRatio, 2, 0.5, 0.5),
      minIsotropicFactor(minIsoFactor), continuingTrial(false), movedPoint(2), directionPoint(2) {}

int YS_Evolution2D::increment(PlasticHardeningMaterial *material, double dx) {
    return continuingTrial ? material->addTrialIncrement(dx) : material->setTrialIncrement(dx);
}

Vector &YS_Evolution2D::sharedPair() {
    static Vector pair(2);
    return pair;
}

void YS_Evolution2D::printBlock(MessageStream &s, const char *classLine) {
    s << classLine << "iso_Ratio = " << iso_Ratio << "\n"
      << "isotropicFactor_hist = " << isotropicFactor_hist << "translateX       = " << translate(0)
      << ",\ttranslateY = " << translate(1) << "\n"
      << "\n";
}

int YS_Evolution2D::restoreTrial(int) {
    isotropicFactor = isotropicFactor_hist;
    translate = translate_hist;
    return 0;
}

int YS_Evolution2D::commitState() {
    YS_Evolution::commitState();
    frozen = false;
    shrinkMessage.rearm();
    return 0;
}

int YS_Evolution2D::revertToLastCommit() {
    YS_Evolution::revertToLastCommit();
    shrinkMessage.rearm();
    return 0;
}

int YS_Evolution2D::revertToStart() {
    YS_Evolution::revertToStart();
    shrinkMessage.rearm();
    return 0;
}

int YS_Evolution2D::displaySelf(Renderer &, int, float) {
    return -1;
}

int YS_Evolution2D::evolveSurface(YieldSurface_BC *ys, double magPlasticDefo, Vector &G,
                                  Vector &F_Surface, int flag) {
    // A continued evolution adds its plastic deformation to the trial's.
    continuingTrial = flag == 1;
    // This must run before the stiffnesses are read and while continuingTrial is set, because
    // increment() uses that flag to add to the trial value or replace it. A frozen rule is still
    // handed the deformation; only its factors and translation stay put.
    setTrialPlasticDeformation(magPlasticDefo, F_Surface, G);
    continuingTrial = false;
    if (frozen)
        return 0;

    double Fx = F_Surface(0), Fy = F_Surface(1);
    double Gx = G(0), Gy = G(1);
    double m = magPlasticDefo;

    double kx = getKinPlasticStiffness(0) * Gx / ys->getCap(0);
    double ky = getKinPlasticStiffness(1) * Gy / ys->getCap(1);
    double ix = getIsoPlasticStiffness(0) * Gx / ys->getCap(0);
    double iy = getIsoPlasticStiffness(1) * Gy / ys->getCap(1);

    double dKx = m * kin_Ratio * kx, dKy = m * kin_Ratio * ky;
    double dIx = m * iso_Ratio * ix, dIy = m * iso_Ratio * iy;

    // The force point is tried with both increments and with the isotropic one alone. Zero drift
    // counts as outside, so a point exactly on the surface does not shrink it.
    double px = Fx + dIx + dKx, py = Fy + dIy + dKy;
    mapToReference(px, py);
    double qx = Fx + dIx, qy = Fy + dIy;
    mapToReference(qx, qy);
    bool outside = ys->getDrift(px, py) >= 0.0;
    bool isoOutside = ys->getDrift(qx, qy) >= 0.0;

    if (!outside) {
        // The moved point falls inside: the surface would shrink.
        if (signOf(Fx) != signOf(px)) {
            *consoleStream << "Condition happened..\n";
            ys->Print(*consoleStream, 0);
            frozen = true;
            return 0;
        }
        // The shrink ratios, 0.5 each from the constructor, replace the normal ones only when both
        // differ. With ratios 1.0 and 0.0 both become 0.5; if either is already 0.5, the
        // increments stay as computed.
        if (kin_Ratio != kin_ShrinkRatio && iso_Ratio != iso_ShrinkRatio) {
            dKx = m * kin_ShrinkRatio * kx;
            dKy = m * kin_ShrinkRatio * ky;
            dIx = m * iso_ShrinkRatio * ix;
            dIy = m * iso_ShrinkRatio * iy;
            px = Fx + dIx + dKx;
            py = Fy + dIy + dKy;
            mapToReference(px, py);
            if (ys->getDrift(px, py) > 0.0 && shrinkMessage.first())
                *consoleStream << "oops: YS_Evolution2D::evolveSurface() - softens->hardens\n";
        }
    }

    double sx = getIsoPlasticStiffness(0) < 0.0 ? -1.0 : 1.0;
    double sy = getIsoPlasticStiffness(1) < 0.0 ? -1.0 : 1.0;

    double Bx = flag == 1 ? isotropicFactor(0) : isotropicFactor_hist(0);
    double By = flag == 1 ? isotropicFactor(1) : isotropicFactor_hist(1);

    double Dx, Dy;
    if (deformable) {
        Dx = std::fabs(dIx) * sx;
        Dy = std::fabs(dIy) * sy;
    } else {
        // Without independent axes both factors change by one length: increments 0.03 and 0.04
        // give 0.05, or -0.05 when the isotropic point lies inside.
        double r = std::sqrt(dIx * dIx + dIy * dIy);
        if (!isoOutside)
            r = -r;
        Dx = Dy = r;
    }

    // With a limit of 0.1, a factor of 0.12 and a change of -0.05 give 0.07, so the rule freezes.
    // A non-deformable rule returns with its geometry untouched; a deformable one drops this
    // axis's increments and goes on with the other.
    if (isotropicFactor(0) + Dx <= minIsotropicFactor) {
        Dx = 0.0;
        dKx = 0.0;
        frozen = true;
        if (!deformable)
            return 0;
    }
    if (isotropicFactor(1) + Dy <= minIsotropicFactor) {
        Dy = 0.0;
        dKy = 0.0;
        frozen = true;
        if (!deformable)
            return 0;
    }

    // The kinematically moved point, and the translation that puts it on
    // the surface along the line from the direction point.
    double kxr = Fx + dKx, kyr = Fy + dKy;
    mapToReference(kxr, kyr);
    movedPoint(0) = kxr;
    movedPoint(1) = kyr;
    directionPoint = getDirectionPoint(movedPoint);
    const Vector &Tr = ys->translationTo(movedPoint, directionPoint);

    double baseX = flag == 1 ? translate(0) : translate_hist(0);
    double baseY = flag == 1 ? translate(1) : translate_hist(1);
    // Tr is in reference space, so the factor scales it to the deformed one: factor 1.2, Tr 0.05
    // and base 0.1 give 0.16. The factors are updated last because this product and the mapping
    // above need the old ones.
    translate(0) = isotropicFactor(0) * Tr(0) + baseX;
    translate(1) = isotropicFactor(1) * Tr(1) + baseY;

    isotropicFactor(0) = Bx + Dx;
    isotropicFactor(1) = By + Dy;
    return 0;
}
