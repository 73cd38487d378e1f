/*
 * Keeps a yield surface at fixed scale factors. Each constructor passes its number of axes to the
 * base and then stores its factors through setFactors, so the base's mapping functions scale by
 * them. Evolving and reverting change nothing, the plastic strains are zero, and the stiffness is
 * a zero vector of the rule's size.
 */
#include "yieldsurface/NullEvolution.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"

namespace {

// The zero stiffness of each dimension, shared by every null rule.
const Vector &zeroStiffness(int dimension) {
    // Function-local statics outlive the call, so the returned reference stays valid for the
    // caller.
    static const Vector zero1(1), zero2(2), zero3(3);
    switch (dimension) {
    case 1:
        return zero1;
    case 2:
        return zero2;
    default:
        return zero3;
    }
}

} // namespace

NullEvolution::NullEvolution(int tag, double isox)
    : YS_Evolution(tag, classTags::yieldSurface::notTransmitted, 0.0, 0.0, 1, 0.0, 0.0) {
    double f[] = {isox};
    setFactors(f);
}

NullEvolution::NullEvolution(int tag, double isox, double isoy)
    : YS_Evolution(tag, classTags::yieldSurface::notTransmitted, 0.0, 0.0, 2, 0.0, 0.0) {
    double f[] = {isox, isoy};
    setFactors(f);
}

NullEvolution::NullEvolution(int tag, double isox, double isoy, double isoz)
    : YS_Evolution(tag, classTags::yieldSurface::notTransmitted, 0.0, 0.0, 3, 0.0, 0.0) {
    double f[] = {isox, isoy, isoz};
    setFactors(f);
}

void NullEvolution::setFactors(const double *factors) {
    // Current, committed and start factors must agree: the base constructor left them at 1.0, and
    // its revertToStart would otherwise bring that value back.
    for (int i = 0; i < dimension; i++) {
        isotropicFactor(i) = factors[i];
        isotropicFactor_hist(i) = factors[i];
        startFactors(i) = factors[i];
    }
}

// Its trial state never differs from the committed one.
int NullEvolution::revertToLastCommit() {
    return 0;
}

YS_Evolution *NullEvolution::getCopy() {
    // The number of factors passed selects the constructor and with it the dimension of the copy.
    switch (dimension) {
    case 1:
        return new NullEvolution(getTag(), isotropicFactor(0));
    case 2:
        return new NullEvolution(getTag(), isotropicFactor(0), isotropicFactor(1));
    case 3:
        return new NullEvolution(getTag(), isotropicFactor(0), isotropicFactor(1),
                                 isotropicFactor(2));
    default:
        return nullptr;
    }
}

int NullEvolution::displaySelf(Renderer &, int, float) {
    return 0;
}

int NullEvolution::evolveSurface(YieldSurface_BC *, double, Vector &, Vector &, int) {
    return 0;
}

const Vector &NullEvolution::getEquiPlasticStiffness() {
    // A wrong dimension is reported, but the caller still gets a valid reference, since
    // zeroStiffness falls back to its three-component vector.
    if (dimension < 1 || dimension > 3)
        *consoleStream << "NullEvolution::getEquiPlasticStiffness() - error dimension\n";
    return zeroStiffness(dimension);
}

double NullEvolution::getTrialPlasticStrains(int) {
    return 0.0;
}

double NullEvolution::getCommitPlasticStrains(int) {
    return 0.0;
}
