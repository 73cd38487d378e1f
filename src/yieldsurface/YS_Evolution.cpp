/*
 * Holds the scale factors and translation that place a yield surface, and maps points between its
 * reference and deformed shapes. Both quantities exist as trial, committed and start values:
 * commitState copies trial to committed, revertToLastCommit goes the other way, and revertToStart
 * resets both from the start values. Derived rules supply the actual evolution.
 */
#include "yieldsurface/YS_Evolution.h"

#include "core/MessageStream.h"

YS_Evolution::YS_Evolution(int tag, int classTag, double isoRatio, double kinRatio, int dim,
                           double isoShrinkRatio, double kinShrinkRatio)
    : TaggedObject(tag), TransmittableObject(classTag), startFactors(dim), dimension(dim),
      isotropicFactor(dim), isotropicFactor_hist(dim), translate(dim), translate_hist(dim),
      translate_initial(dim), iso_Ratio(isoRatio), kin_Ratio(kinRatio),
      iso_ShrinkRatio(isoShrinkRatio), kin_ShrinkRatio(kinShrinkRatio), frozen(false),
      deformable(false), deformableGiven(false) {
    // Factors of 1 make the scaling neutral; a derived rule that starts from other values must
    // also set startFactors, or a reset loses them.
    for (int i = 0; i < dim; i++) {
        startFactors(i) = 1.0;
        isotropicFactor(i) = 1.0;
        isotropicFactor_hist(i) = 1.0;
    }
}

YS_Evolution::~YS_Evolution() = default;

void YS_Evolution::Print(MessageStream &s, int) {
    s << " YS_Evolution - tag = " << getTag() << "\n";
}

// The base has nothing to restore here; rules with trial data of their own override this.
int YS_Evolution::restoreTrial(int) {
    return 0;
}

int YS_Evolution::commitState() {
    isotropicFactor_hist = isotropicFactor;
    translate_hist = translate;
    return 0;
}

int YS_Evolution::revertToLastCommit() {
    isotropicFactor = isotropicFactor_hist;
    translate = translate_hist;
    return 0;
}

int YS_Evolution::revertToStart() {
    isotropicFactor = startFactors;
    isotropicFactor_hist = startFactors;
    translate = translate_initial;
    translate_hist = translate_initial;
    frozen = false;
    // Goes back to the given setting rather than to false.
    deformable = deformableGiven;
    return 0;
}

void YS_Evolution::setResidualFactor(double) {}

int YS_Evolution::sendSelf(int, ObjectChannel &) {
    return -1;
}

int YS_Evolution::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return -1;
}

void YS_Evolution::setInitialTranslation(Vector &newTranslate) {
    if (newTranslate.Size() > dimension)
        *consoleStream << "WARNING -  newTranslate" << newTranslate << " outside the dimensions\n";
    // Only the rule's own axes are kept, so that no mapping reads beyond them.
    for (int i = 0; i < dimension; i++) {
        // Missing components become 0: a single value 0.2 on a two-axis rule gives (0.2, 0).
        // Writing all three vectors makes the offset survive both a revert and a reset.
        double value = i < newTranslate.Size() ? newTranslate(i) : 0.0;
        translate(i) = value;
        translate_hist(i) = value;
        translate_initial(i) = value;
    }
}

void YS_Evolution::mapToDeformed(Vector &v) {
    // The shorter of the two lengths bounds the loop, so extra components of v pass through
    // unchanged.
    int n = v.Size() < dimension ? v.Size() : dimension;
    for (int i = 0; i < n; i++)
        v(i) = isotropicFactor(i) * v(i) + translate(i);
}

// Inverse of mapToDeformed, with the translation removed before the division. For factor 2 and
// translation 0.5, 1 maps to 2.5 and back to 1. The factors must not be zero.
void YS_Evolution::mapToReference(Vector &v) {
    int n = v.Size() < dimension ? v.Size() : dimension;
    for (int i = 0; i < n; i++)
        v(i) = (v(i) - translate(i)) / isotropicFactor(i);
}

void YS_Evolution::mapToDeformed(double &x, double &y) {
    x = isotropicFactor(0) * x + translate(0);
    // A one-axis rule has no second factor or translation to read, so y is left as it is.
    if (dimension > 1)
        y = isotropicFactor(1) * y + translate(1);
}

void YS_Evolution::mapToReference(double &x, double &y) {
    x = (x - translate(0)) / isotropicFactor(0);
    if (dimension > 1)
        y = (y - translate(1)) / isotropicFactor(1);
}
