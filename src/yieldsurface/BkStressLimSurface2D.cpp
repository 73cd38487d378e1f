/*
 * Hardens a yield surface while keeping its back stress within a second surface. Each trial feeds
 * the plastic deformation to the isotropic materials, maps the committed translation into the
 * limiting surface's axes and turns its drift into a residual for both kinematic materials. The
 * stiffness queries then read the tangents this left behind, so they must follow
 * setTrialPlasticDeformation. Committing and reverting carry the base class and all six materials
 * along together, so that the translation and the hardening stay at the same step.
 */
#include "yieldsurface/BkStressLimSurface2D.h"

#include <cmath>
#include <new>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "yieldsurface/PlasticHardeningMaterial.h"
#include "yieldsurface/YS_Evolution.h"
#include "yieldsurface/YieldSurface_BC.h"

namespace {

// Zero counts as positive and NaN as negative, so there is no neutral sign.
double signOf(double a) {
    return (a < 0.0 || std::isnan(a)) ? -1.0 : 1.0;
}

} // namespace

// The limiting surface and the materials are copied, and the destructor deletes those copies; the
// caller keeps its own. A dirGiven above 1 marks a variable direction: dir then starts at 0 and is
// worked out again in each trial.
BkStressLimSurface2D::BkStressLimSurface2D(
    int tag, int classTag, double minIsoFactor, double isoRatio, double kinRatio,
    YieldSurface_BC &limit, PlasticHardeningMaterial &kinX, PlasticHardeningMaterial &kinY,
    PlasticHardeningMaterial &isoXPos, PlasticHardeningMaterial &isoXNeg,
    PlasticHardeningMaterial &isoYPos, PlasticHardeningMaterial &isoYNeg, int algo,
    double limFactor, double retFactor, double direction)
    : YS_Evolution2D(tag, classTag, minIsoFactor, isoRatio, kinRatio), kinMaterialX(kinX.getCopy()),
      kinMaterialY(kinY.getCopy()), isoMaterialXPos(isoXPos.getCopy()),
      isoMaterialXNeg(isoXNeg.getCopy()), isoMaterialYPos(isoYPos.getCopy()),
      isoMaterialYNeg(isoYNeg.getCopy()), limitSurface(limit.getCopy()), xPositive(true),
      yPositive(true), residualAlgo(algo), limitFactor(limFactor), returnFactor(retFactor),
      dir(direction), dirGiven(direction) {
    if (dir < -1.0 || std::isnan(dir)) {
        *consoleStream << "WARNING: BkStressLimSurface2D() - Dir should be between -1 and +1\n"
                       << "Set to variable \n";
        dirGiven = 10.0;
    }
    if (dirGiven > 1.0)
        dir = 0.0;
    if (limitSurface != nullptr)
        limitSurface->setTransformation(0, 1, 1, 1);
}

BkStressLimSurface2D::~BkStressLimSurface2D() {
    delete kinMaterialX;
    delete kinMaterialY;
    delete isoMaterialXPos;
    delete isoMaterialXNeg;
    delete isoMaterialYPos;
    delete isoMaterialYNeg;
    delete limitSurface;
}

// The side comes from the sign of the last trial's plastic deformation, where zero counts as
// negative. Any direction other than 0 or 1 gives null, which callers taking a direction from
// outside must check.
PlasticHardeningMaterial *BkStressLimSurface2D::activeIsoMaterial(int direction) {
    if (direction == 0)
        return xPositive ? isoMaterialXPos : isoMaterialXNeg;
    if (direction == 1)
        return yPositive ? isoMaterialYPos : isoMaterialYNeg;
    return nullptr;
}

int BkStressLimSurface2D::setTrialPlasticDeformation(double m, const Vector &, const Vector &g) {
    double dx = g(0) * m, dy = g(1) * m;
    xPositive = dx > 0.0;
    yPositive = dy > 0.0;
    // Both sides of an axis get the same step with opposite signs.
    increment(isoMaterialXPos, dx);
    increment(isoMaterialXNeg, -dx);
    increment(isoMaterialYPos, dy);
    increment(isoMaterialYNeg, -dy);

    // The committed back stress in the limiting surface's own axes.
    double tx = translate_hist(0), ty = translate_hist(1);
    limitSurface->getEvolutionModel()->mapToReference(tx, ty);
    double drift = limitSurface->getDrift(tx, ty);

    // A variable direction follows the height of the back stress in the limiting surface, and from
    // 0.8 upwards dir is 1 in either mode.
    if (dirGiven > 1.0)
        dir = std::fabs(ty);
    if (std::fabs(ty) >= 0.8)
        dir = 1.0;

    double R = std::fabs(drift);
    // Only the x components decide whether the flow pushes the back stress further out (same) or
    // brings it back.
    bool same = signOf(g(0)) == signOf(translate_hist(0));
    int algo = residualAlgo;
    if (algo < 1 || algo > 4) {
        if (residualMessage.first()) {
            *consoleStream << "WARNING - Unknown residual algo\n";
            Print(*consoleStream, 0);
        }
        algo = 3;
    }
    // At or beyond the limit the residual is 0 while flow continues outwards. On the way back,
    // algorithm 1 gives drift + 1.5 and algorithm 4 gives the drift itself, while 2 and 3 stay at
    // 0.
    if (drift >= 0.0) {
        if (algo == 1)
            R = same ? 0.0 : drift + 1.5;
        else if (algo == 4)
            R = same ? 0.0 : std::fabs(drift);
        else
            R = 0.0;
    } else if ((algo == 1 || algo == 2) && !same) {
        // Inside the limit and heading back, the distance is measured to the far side through x =
        // 0: a drift of -0.9 there and -0.3 here gives 2 * 0.9 - 0.3 = 1.5.
        R = 2.0 * std::fabs(limitSurface->getDrift(0.0, ty)) - std::fabs(drift);
    }

    double s = 1.0;
    if (drift >= 0.0 && algo > 1)
        s = same ? limitFactor : returnFactor;
    kinMaterialX->setTrialSum(R, s);
    return kinMaterialY->setTrialSum(R, s);
}

double BkStressLimSurface2D::getIsoPlasticStiffness(int direction) {
    PlasticHardeningMaterial *material = activeIsoMaterial(direction);
    if (material == nullptr) {
        *consoleStream << "BkStressLimSurface2D::getIsoPlasticStiffness(double dir) - incorrect "
                          "dir/condition \n";
        return 0.0;
    }
    return material->getTangent();
}

double BkStressLimSurface2D::getKinPlasticStiffness(int direction) {
    if (direction == 0)
        return kinMaterialX->getTangent();
    if (direction == 1)
        return kinMaterialY->getTangent();
    *consoleStream << "BkStressLimSurface2D::getKinPlasticStiffness(double dir) - incorrect dir\n";
    return 0.0;
}

const Vector &BkStressLimSurface2D::getEquiPlasticStiffness() {
    Vector &v = sharedPair();
    // An axis whose isotropic factor has fallen to the minimum contributes no stiffness. Otherwise
    // shares of 0.3 and 0.7 with tangents of 100 and 200 give 30 + 140 = 170.
    v(0) = isotropicFactor(0) > minIsotropicFactor
               ? iso_Ratio * activeIsoMaterial(0)->getTangent() +
                     kin_Ratio * kinMaterialX->getTangent()
               : 0.0;
    v(1) = isotropicFactor(1) > minIsotropicFactor
               ? iso_Ratio * activeIsoMaterial(1)->getTangent() +
                     kin_Ratio * kinMaterialY->getTangent()
               : 0.0;
    return v;
}

double BkStressLimSurface2D::getTrialPlasticStrains(int direction) {
    PlasticHardeningMaterial *material = activeIsoMaterial(direction);
    if (material == nullptr) {
        *consoleStream << "BkStressLimSurface2D::getTrialPlasticStrains(double dir) - incorrect "
                          "dir||condition \n";
        return 0.0;
    }
    return material->trialValue();
}

double BkStressLimSurface2D::getCommitPlasticStrains(int direction) {
    PlasticHardeningMaterial *material = activeIsoMaterial(direction);
    // An invalid direction goes through the trial version for its message and its 0.
    if (material == nullptr)
        return getTrialPlasticStrains(direction);
    return material->committedValue();
}

const Vector &BkStressLimSurface2D::getDirectionPoint(const Vector &fNew) {
    Vector &v = sharedPair();
    v(0) = 0.0;
    // With dir = 0.5 and fNew(1) = 40 the point is (0, 20); dir = 0 gives the origin, and a
    // negative dir scales the initial translation instead.
    v(1) = dir >= 0.0 ? dir * fNew(1) : dir * translate_initial(1);
    return v;
}

void BkStressLimSurface2D::setResidualFactor(double factor) {
    kinMaterialX->setResidualFactor(factor);
    kinMaterialY->setResidualFactor(factor);
}

int BkStressLimSurface2D::displaySelf(Renderer &theViewer, int, float factor) {
    limitSurface->displaySelf(theViewer, YieldSurface_BC::displayCurveOnly, factor);
    return 0;
}

// The materials must go back too, because setTrialPlasticDeformation adds increments to them and
// repeated trials would otherwise pile up.
int BkStressLimSurface2D::restoreTrial(int flag) {
    YS_Evolution2D::restoreTrial(flag);
    kinMaterialX->revertToLastCommit();
    kinMaterialY->revertToLastCommit();
    isoMaterialXPos->revertToLastCommit();
    isoMaterialXNeg->revertToLastCommit();
    isoMaterialYPos->revertToLastCommit();
    isoMaterialYNeg->revertToLastCommit();
    return 0;
}

int BkStressLimSurface2D::commitState() {
    YS_Evolution2D::commitState();
    residualMessage.rearm();
    return kinMaterialX->commitState() + kinMaterialY->commitState() +
           isoMaterialXPos->commitState() + isoMaterialXNeg->commitState() +
           isoMaterialYPos->commitState() + isoMaterialYNeg->commitState();
}

int BkStressLimSurface2D::revertToLastCommit() {
    YS_Evolution2D::revertToLastCommit();
    residualMessage.rearm();
    kinMaterialX->revertToLastCommit();
    kinMaterialY->revertToLastCommit();
    isoMaterialXPos->revertToLastCommit();
    isoMaterialXNeg->revertToLastCommit();
    isoMaterialYPos->revertToLastCommit();
    isoMaterialYNeg->revertToLastCommit();
    return 0;
}

int BkStressLimSurface2D::revertToStart() {
    YS_Evolution2D::revertToStart();
    residualMessage.rearm();
    kinMaterialX->revertToStart();
    kinMaterialY->revertToStart();
    isoMaterialXPos->revertToStart();
    isoMaterialXNeg->revertToStart();
    isoMaterialYPos->revertToStart();
    isoMaterialYNeg->revertToStart();
    xPositive = yPositive = true;
    // A trial may have changed dir, so it is rebuilt from dirGiven.
    dir = dirGiven > 1.0 ? 0.0 : dirGiven;
    return 0;
}
