#ifndef TARVELIN_TESTS_ELEMENT_FRAME_TESTSECTIONS_H
#define TARVELIN_TESTS_ELEMENT_FRAME_TESTSECTIONS_H

// A rectangle of elastic-perfectly-plastic fibers through the depth, with
// the hand-checkable properties the plastic frame tests need: for n fibers
// of equal depth (n even) the outer fiber yields at M = sy b h^2/6 (1 + 1/n)
// and the moment saturates at Mp = sy b h^2/4 exactly. Codes P and Mz, or
// (in space) P, Mz, My and an elastic twist.

#include <cmath>
#include <vector>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "material/section/SectionForceDeformation.h"

class FiberRectangle : public SectionForceDeformation {
public:
    // space: add My (fibers also across the width) and a twist of rigidity GJ.
    FiberRectangle(int tag, double b, double h, int n, double E, double sy, bool space = false,
                   double GJ = 0.0)
        : SectionForceDeformation(tag, 9997), b(b), h(h), n(n), E(E), sy(sy), space(space), GJ(GJ),
          order(space ? 4 : 2), codes(order), e(order), s(order), k(order, order),
          k0(order, order) {
        codes(0) = 2;
        codes(1) = 1;
        if (space) {
            codes(2) = 4;
            codes(3) = 6;
        }
        int count = space ? n * n : n;
        for (int i = 0; i < count; i++) {
            Fiber f;
            f.y = -h / 2 + (i % n + 0.5) * h / n;
            f.z = space ? -b / 2 + (i / n + 0.5) * b / n : 0.0;
            f.A = b * h / count;
            fibers.push_back(f);
        }
        committedE = Vector(order);
        setTrialSectionDeformation(committedE);
        k0 = k;
    }
    void Print(MessageStream &, int) override {}
    int sendSelf(int, ObjectChannel &) override { return -1; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return -1; }
    int setTrialSectionDeformation(const Vector &d) override {
        e = d;
        s.Zero();
        k.Zero();
        for (Fiber &f : fibers) {
            // The section's y axis points up and a positive Mz compresses
            // the top: strain = eps - y kz + z ky.
            double strain = e(0) - f.y * e(1) + (space ? f.z * e(2) : 0.0);
            double stress = E * (strain - f.plastic);
            double tangent = E;
            f.trialPlastic = f.plastic;
            if (std::fabs(stress) > sy) {
                double sign = stress > 0 ? 1.0 : -1.0;
                f.trialPlastic = strain - sign * sy / E;
                stress = sign * sy;
                tangent = 0.0;
            }
            double a[3] = {1.0, -f.y, f.z};
            int m = space ? 3 : 2;
            for (int r = 0; r < m; r++) {
                s(r) += a[r] * stress * f.A;
                for (int c = 0; c < m; c++)
                    k(r, c) += a[r] * a[c] * tangent * f.A;
            }
        }
        if (space) {
            s(3) = GJ * e(3);
            k(3, 3) = GJ;
        }
        return 0;
    }
    const Vector &getSectionDeformation() override { return e; }
    const Vector &getStressResultant() override { return s; }
    const Matrix &getSectionTangent() override { return k; }
    const Matrix &getInitialTangent() override { return k0; }
    int commitState() override {
        for (Fiber &f : fibers)
            f.plastic = f.trialPlastic;
        committedE = e;
        return 0;
    }
    int revertToLastCommit() override {
        setTrialSectionDeformation(committedE);
        return 0;
    }
    int revertToStart() override {
        for (Fiber &f : fibers)
            f.plastic = f.trialPlastic = 0.0;
        committedE.Zero();
        setTrialSectionDeformation(committedE);
        return 0;
    }
    SectionForceDeformation *getCopy() override {
        auto *copy = new FiberRectangle(getTag(), b, h, n, E, sy, space, GJ);
        copy->fibers = fibers;
        copy->committedE = committedE;
        copy->setTrialSectionDeformation(e);
        return copy;
    }
    const ID &getType() override { return codes; }
    int getOrder() const override { return order; }

private:
    struct Fiber {
        double y, z, A;
        double plastic = 0.0, trialPlastic = 0.0;
    };
    double b, h;
    int n;
    double E, sy;
    bool space;
    double GJ;
    int order;
    ID codes;
    Vector e, s;
    Matrix k, k0;
    Vector committedE;
    std::vector<Fiber> fibers;
};

#endif
