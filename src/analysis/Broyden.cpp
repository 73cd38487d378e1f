#include "analysis/Broyden.h"

#include <cmath>

#include "core/ClassTags.h"
#include "equations/LinearSOE.h"

namespace {
const double smallest = 1.0e-16;
} // namespace

Broyden::Broyden(ConvergenceTest &test, int kind, int count)
    : QuasiNewtonAlgo(classTags::algorithm::Broyden, "Broyden",
                      "WARNING Broyden::solveCurrentStep() -", "Broyden::solveCurrentStep() -",
                      test, kind, count) {}

Broyden::~Broyden() = default;

// With H the corrected inverse and z = -H y, each pair (s, z, p = s.z) turns
// H r into H r - (s + z)(s . H r)/p.
bool Broyden::correct(int j) {
    if (!solveFor(residualChange))
        return false;
    Vector &z = updates[j];
    takeSolution(z);
    z *= -1.0;
    for (int i = 1; i < j; i++) {
        double p = steps[i] ^ updates[i];
        if (std::fabs(p) < smallest)
            break;
        work = steps[i];
        work += updates[i];
        z.addVector(1.0, work, -(steps[i] ^ z) / p);
    }
    for (int i = 1; i <= j; i++) {
        double p = steps[i] ^ updates[i];
        if (std::fabs(p) < smallest)
            break;
        work = steps[i];
        work += updates[i];
        correctedStep.addVector(1.0, work, -(steps[i] ^ correctedStep) / p);
    }
    return true;
}
