#ifndef TARVELIN_TESTS_ELEMENT_FRAME_CONSTANTSECTION_H
#define TARVELIN_TESTS_ELEMENT_FRAME_CONSTANTSECTION_H

// A section with a fixed diagonal tangent over the response codes it is
// given, for the elements and parsers that take their rigidities from a
// section.

#include <initializer_list>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "material/section/SectionForceDeformation.h"

class ConstantSection : public SectionForceDeformation {
public:
    // codes and rigidities in pairs: {code, rigidity}, ...
    ConstantSection(int tag, std::initializer_list<std::pair<int, double>> components)
        : SectionForceDeformation(tag, 9998),
          k(static_cast<int>(components.size()), static_cast<int>(components.size())),
          e(static_cast<int>(components.size())), s(static_cast<int>(components.size())),
          codes(static_cast<int>(components.size())) {
        int i = 0;
        // The position of a pair fixes the index shared by its code, deformation, resultant and
        // diagonal term. With rigidities 200 and 50, the deformation (0.01, 0.02) gives the
        // resultants (2, 1).
        for (const auto &component : components) {
            codes(i) = component.first;
            k(i, i) = component.second;
            i++;
        }
    }
    void Print(MessageStream &, int) override {}
    int sendSelf(int, ObjectChannel &) override { return -1; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return -1; }
    int setTrialSectionDeformation(const Vector &v) override {
        e = v;
        // The factor 0.0 drops the previous resultants, so trials do not accumulate.
        s.addMatrixVector(0.0, k, v, 1.0);
        return 0;
    }
    const Vector &getSectionDeformation() override { return e; }
    const Vector &getStressResultant() override { return s; }
    const Matrix &getSectionTangent() override { return k; }
    const Matrix &getInitialTangent() override { return k; }
    int commitState() override { return 0; }
    // Reverting leaves the last trial deformation and its resultants in place; only a new trial
    // replaces them.
    int revertToLastCommit() override { return 0; }
    int revertToStart() override { return 0; }
    SectionForceDeformation *getCopy() override {
        // Built with no components; the assignments below give the copy its size, rigidities,
        // codes and current trial state.
        auto *copy = new ConstantSection(getTag(), {});
        copy->k = k;
        copy->e = e;
        copy->s = s;
        copy->codes = codes;
        return copy;
    }
    const ID &getType() override { return codes; }
    int getOrder() const override { return codes.Size(); }

private:
    Matrix k;
    Vector e, s;
    ID codes;
};

#endif
