/*
 * Feeds plastic increments to four owned hardening materials and reads stiffness and plastic
 * strain back from the active one of each axis. setTrialPlasticDeformation chooses the active
 * sides, so the getters answer for the signs of the latest trial. Restoring, committing and
 * reverting pass through the base first and then the four materials, which keeps surface and
 * accumulated deformation in step.
 */
#include "yieldsurface/PlasticHardening2D.h"

#include <cmath>
#include <new>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "yieldsurface/PlasticHardeningMaterial.h"

namespace {

// Not negative: a value that is not a number counts as negative.
bool notNegative(double a) {
    return a >= 0.0;
}

} // namespace

// The rule holds its own copies of the materials and deletes them in the destructor, so the
// arguments need not outlive the constructor.
PlasticHardening2D::PlasticHardening2D(int tag, int classTag, double minIsoFactor, double isoRatio,
                                       double kinRatio, PlasticHardeningMaterial &kpx_pos,
                                       PlasticHardeningMaterial &kpx_neg,
                                       PlasticHardeningMaterial &kpy_pos,
                                       PlasticHardeningMaterial &kpy_neg, double direction)
    : YS_Evolution2D(tag, classTag, minIsoFactor, isoRatio, kinRatio),
      materialXPos(kpx_pos.getCopy()), materialXNeg(kpx_neg.getCopy()),
      materialYPos(kpy_pos.getCopy()), materialYNeg(kpy_neg.getCopy()), xPositive(true),
      yPositive(true), dir(direction) {
    // Written as a negated range test so that a direction that is not a number is also replaced by
    // 0.
    if (!(dir >= -1.0 && dir <= 1.0)) {
        *consoleStream << "WARNING: PlasticHardening2D() - Dir should be between -1 and +1\n"
                       << "Set to 0 \n";
        dir = 0.0;
    }
}

PlasticHardening2D::~PlasticHardening2D() {
    delete materialXPos;
    delete materialXNeg;
    delete materialYPos;
    delete materialYNeg;
}

// Any axis other than 0 or 1 gives null, which callers taking an axis from outside must test for.
PlasticHardeningMaterial *PlasticHardening2D::activeMaterial(int direction) {
    if (direction == 0)
        return xPositive ? materialXPos : materialXNeg;
    if (direction == 1)
        return yPositive ? materialYPos : materialYNeg;
    return nullptr;
}

// With m = 0.002 and g = (3, -1), dx is 0.006 and dy is -0.002: the positive x and negative y
// materials become active. The x pair receives 0.006 and -0.006, the y pair -0.002 and 0.002.
int PlasticHardening2D::setTrialPlasticDeformation(double m, const Vector &, const Vector &g) {
    double dx = g(0) * m, dy = g(1) * m;
    xPositive = notNegative(dx);
    yPositive = notNegative(dy);
    increment(materialXPos, dx);
    increment(materialXNeg, -dx);
    increment(materialYPos, dy);
    return increment(materialYNeg, -dy);
}

double PlasticHardening2D::getIsoPlasticStiffness(int direction) {
    PlasticHardeningMaterial *material = activeMaterial(direction);
    if (material == nullptr) {
        *consoleStream << "WARNING: PlasticHardening2D::getPlasticStiffness(int dir) - incorrect "
                          "dir\n";
        return 0.0;
    }
    return material->getTangent();
}

double PlasticHardening2D::getKinPlasticStiffness(int direction) {
    return getIsoPlasticStiffness(direction);
}

const Vector &PlasticHardening2D::getEquiPlasticStiffness() {
    Vector &v = sharedPair();
    // A frozen rule reports no stiffness on either axis, whatever its materials would give.
    if (frozen) {
        v.Zero();
        return v;
    }
    v(0) = activeMaterial(0)->getTangent();
    v(1) = activeMaterial(1)->getTangent();
    return v;
}

double PlasticHardening2D::getTrialPlasticStrains(int direction) {
    PlasticHardeningMaterial *material = activeMaterial(direction);
    if (material == nullptr) {
        *consoleStream << "PlasticHardening2D::getTrialPlasticStrains(double dir) - incorrect "
                          "dir||condition \n";
        return 0.0;
    }
    return material->trialValue();
}

double PlasticHardening2D::getCommitPlasticStrains(int direction) {
    // The side is chosen by the latest trial signs, even though the value read is the committed
    // one.
    PlasticHardeningMaterial *material = activeMaterial(direction);
    if (material == nullptr) {
        *consoleStream << "PlasticHardening2D::getTrialPlasticStrains(double dir) - incorrect "
                          "dir||condition \n";
        return 0.0;
    }
    return material->committedValue();
}

const Vector &PlasticHardening2D::getDirectionPoint(const Vector &fNew) {
    Vector &v = sharedPair();
    // For dir = 0.5 and a force height of 0.8 the point is (0, 0.4). A negative dir scales the
    // initial translation instead, so the point does not follow the force.
    double y0 = dir >= 0.0 ? fNew(1) : translate_initial(1);
    v(0) = 0.0;
    v(1) = dir * y0;
    return v;
}

int PlasticHardening2D::restoreTrial(int flag) {
    YS_Evolution2D::restoreTrial(flag);
    // The materials drop their trial accumulation, but xPositive and yPositive stay as they were
    // until the next trial deformation sets them.
    materialXPos->revertToLastCommit();
    materialXNeg->revertToLastCommit();
    materialYPos->revertToLastCommit();
    materialYNeg->revertToLastCommit();
    return 0;
}

int PlasticHardening2D::commitState() {
    YS_Evolution2D::commitState();
    // The sum of the materials' results is 0 when each of them reports 0.
    return materialXPos->commitState() + materialXNeg->commitState() + materialYPos->commitState() +
           materialYNeg->commitState();
}

int PlasticHardening2D::revertToLastCommit() {
    YS_Evolution2D::revertToLastCommit();
    materialXPos->revertToLastCommit();
    materialXNeg->revertToLastCommit();
    materialYPos->revertToLastCommit();
    materialYNeg->revertToLastCommit();
    return 0;
}

int PlasticHardening2D::revertToStart() {
    YS_Evolution2D::revertToStart();
    materialXPos->revertToStart();
    materialXNeg->revertToStart();
    materialYPos->revertToStart();
    materialYNeg->revertToStart();
    // The positive sides become active again, as after construction.
    xPositive = yPositive = true;
    return 0;
}
