/*
 * Supplies what a section does unless its class overrides it: flexibilities by inverting the
 * tangents, recorder responses, and sensitivities that carry nothing. Both flexibility getters
 * take one work matrix, made on demand and sized by getOrder, and fill it through invertInto.
 * Responses run in two steps: setResponse matches a word and returns a handle holding a number and
 * a sample result, and getResponse later takes that number and asks the section afresh. The
 * numbers themselves come from the virtual getters of the derived class.
 */
#include "material/section/SectionForceDeformation.h"

#include <cstring>
#include <new>

#include "core/Fatal.h"
#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/SmallMatrixInversion.h"
#include "core/Vector.h"
#include "material/uniaxial/MaterialResponseHandle.h"

SectionForceDeformation::SectionForceDeformation(int tag, int classTag)
    : Material(tag, classTag), fDefault(nullptr) {}

SectionForceDeformation::~SectionForceDeformation() {
    delete fDefault;
}

Matrix &SectionForceDeformation::flexibilityWorkMatrix(const char *caller) {
    int order = getOrder();
    // A section whose order changed (a received aggregator) gets a matrix of
    // its new order instead of one it would write past.
    if (fDefault != nullptr && (fDefault->noRows() != order || fDefault->noCols() != order)) {
        delete fDefault;
        // Cleared so that the allocation below runs; otherwise the deleted matrix would be
        // returned.
        fDefault = nullptr;
    }
    if (fDefault == nullptr) {
        fDefault = new (std::nothrow) Matrix(order, order);
        // A Matrix object without the requested rows is as unusable as none, so both cases end the
        // process before anything is written.
        if (fDefault == nullptr || fDefault->noRows() != order) {
            fatal(std::string("SectionForceDeformation::") + caller +
                  " -- failed to allocate flexibility matrix\n");
        }
    }
    return *fDefault;
}

namespace {

// An order of 0 or less matches no branch and leaves f untouched.
void invertInto(const Matrix &k, Matrix &f, int order) {
    // A stiffness of 4 gives 0.25; a stiffness of 0 is skipped to avoid dividing by it, so f keeps
    // its previous entry.
    if (order == 1) {
        if (k(0, 0) != 0.0)
            f(0, 0) = 1.0 / k(0, 0);
    } else if (order == 2 || order == 3) {
        invertSmallMatrix(k, f);
    } else if (order > 3) {
        invertSquareMatrix(order, k, f);
    }
}

} // namespace

const Matrix &SectionForceDeformation::getSectionFlexibility() {
    Matrix &f = flexibilityWorkMatrix("getSectionFlexibility");
    // The tangent may lie in storage shared by the class, while f belongs to this section, so the
    // inversion never reads and writes the same matrix.
    const Matrix &k = getSectionTangent();
    invertInto(k, f, getOrder());
    return f;
}

const Matrix &SectionForceDeformation::getInitialFlexibility() {
    Matrix &f = flexibilityWorkMatrix("getInitialFlexibility");
    const Matrix &k = getInitialTangent();
    invertInto(k, f, getOrder());
    return f;
}

double SectionForceDeformation::getDensity() {
    return 0.0;
}

ResponseHandle *SectionForceDeformation::setResponse(const char **argv, int argc, Information &) {
    if (argc < 1 || argv == nullptr || argv[0] == nullptr)
        return nullptr;
    const char *word = argv[0];
    if (std::strcmp(word, "deformations") == 0 || std::strcmp(word, "deformation") == 0)
        return new MaterialResponseHandle(this, 1, getSectionDeformation());
    if (std::strcmp(word, "forces") == 0 || std::strcmp(word, "force") == 0)
        return new MaterialResponseHandle(this, 2, getStressResultant());
    if (std::strcmp(word, "stiff") == 0 || std::strcmp(word, "stiffness") == 0)
        return new MaterialResponseHandle(this, 3, getSectionTangent());
    // For a section of order 2 the record has 4 entries: e0, e1, s0, s1. The Vector made here only
    // sets that size; getResponse fills it.
    if (std::strcmp(word, "forceAndDeformation") == 0)
        return new MaterialResponseHandle(this, 4, Vector(2 * getOrder()));
    return nullptr;
}

int SectionForceDeformation::getResponse(int responseID, Information &info) {
    switch (responseID) {
    case 1:
        return info.setVector(getSectionDeformation());
    case 2:
        return info.setVector(getStressResultant());
    case 3:
        return info.setMatrix(getSectionTangent());
    case 4: {
        // Filled in place in the record setResponse shaped; a record of
        // another size (the order changed since) is refused, not overrun.
        Vector *theVector = info.vectorValue;
        int order = getOrder();
        if (theVector == nullptr || theVector->Size() != 2 * order)
            return -1;
        // The deformations are copied out before the resultants are asked for, so e need not stay
        // valid across the second getter.
        const Vector &e = getSectionDeformation();
        for (int i = 0; i < order; i++)
            (*theVector)(i) = e(i);
        const Vector &s = getStressResultant();
        for (int i = 0; i < order; i++)
            (*theVector)(i + order) = s(i);
        return info.setVector(*theVector);
    }
    default:
        return -1;
    }
}

int SectionForceDeformation::activateParameter(int) {
    return -1;
}

const Vector &SectionForceDeformation::getStressResultantSensitivity(int, bool) {
    static Vector dummy(1);
    dummy.Zero();
    return dummy;
}

const Vector &SectionForceDeformation::getSectionDeformationSensitivity(int) {
    static Vector dummy(1);
    dummy.Zero();
    return dummy;
}

const Matrix &SectionForceDeformation::getSectionTangentSensitivity(int) {
    static Matrix dummy(1, 1);
    dummy.Zero();
    return dummy;
}

double SectionForceDeformation::getDensitySensitivity(int) {
    return 0.0;
}

// Refused with -1 rather than silently accepted, as in activateParameter: this class has nowhere
// to keep a sensitivity.
int SectionForceDeformation::commitSensitivity(const Vector &, int, int) {
    return -1;
}
