#include "analysis/BFGS.h"

#include "core/ClassTags.h"
#include "equations/LinearSOE.h"

namespace {
const double smallest = 1.0e-16;
} // namespace

BFGS::BFGS(ConvergenceTest &test, int kind, int count)
    : QuasiNewtonAlgo(classTags::algorithm::BFGS, "BFGS", "WARNING BFGS::solveCurrentStep() -",
                      "BFGS::solveCurrentStep() -", test, kind, count),
      updateDotChange(steps.size(), 0.0), stepDotChange(steps.size(), 0.0) {}

BFGS::~BFGS() = default;

void BFGS::depthReached(int size) {
    updateDotChange.resize(size, 0.0);
    stepDotChange.resize(size, 0.0);
}

// With H the inverse of the tangent corrected by the earlier pairs, each pair
// (s, u = H y, sd = s.y, ud = u.y) turns H r into
//   H r + s (s.r)(1 + ud/sd)/sd - s (u.r)/sd - u (s.r)/sd.
bool BFGS::correct(int j) {
    // The unbalance the correction was solved for, before the system is
    // solved again for y.
    int n = getSystem()->getNumEqn();
    if (savedRhs.Size() != n)
        savedRhs = Vector(n);
    const Vector &b = getSystem()->getB();
    for (int i = 0; i < n; i++)
        savedRhs(i) = b(i);

    const Vector &y = residualChange;
    if (!solveFor(y))
        return false;
    Vector &u = updates[j];
    takeSolution(u);
    std::vector<double> &sd = stepDotChange;
    std::vector<double> &ud = updateDotChange;
    for (int i = 1; i < j; i++) {
        if (sd[i] < smallest)
            break;
        double bs = steps[i] ^ y;
        u.addVector(1.0, steps[i], bs * (ud[i] / sd[i] + 1.0) / sd[i]);
        u.addVector(1.0, steps[i], -(updates[i] ^ y) / sd[i]);
        u.addVector(1.0, updates[i], -bs / sd[i]);
    }
    sd[j] = steps[j] ^ y;
    ud[j] = u ^ y;

    for (int i = 1; i <= j; i++) {
        if (sd[i] < smallest)
            break;
        double bs = steps[i] ^ savedRhs;
        correctedStep.addVector(1.0, steps[i], bs * (ud[i] / sd[i] + 1.0) / sd[i]);
        correctedStep.addVector(1.0, steps[i], -(updates[i] ^ savedRhs) / sd[i]);
        correctedStep.addVector(1.0, updates[i], -bs / sd[i]);
    }
    return true;
}
