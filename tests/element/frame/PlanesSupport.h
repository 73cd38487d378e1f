#ifndef TARVELIN_TESTS_ELEMENT_FRAME_PLANESSUPPORT_H
#define TARVELIN_TESTS_ELEMENT_FRAME_PLANESSUPPORT_H

// What the tests of a spatial frame element against its plane twin share:
// a plane section turned into a spatial one, a member driven by its end
// displacements, the places of the plane's dofs and basic forces in either
// bending plane of the spatial element, and the comparison of the two.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "FrameTestSupport.h"
#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Element.h"
#include "domain/ElementalLoad.h"
#include "domain/ResponseHandle.h"
#include "material/section/SectionForceDeformation.h"

// A plane section seen by a spatial element: its own components, the
// bending one about z or moved to y, plus an elastic bending in the other
// plane (when otherEI is given) and an elastic twist (when GJ is given).
// With neither it is the plane section itself, as a plane element sees it.
// It has nothing of its own to send: a test broker that restores an
// element hands out copies of a prototype.
class SpatialSection : public SectionForceDeformation {
public:
    SpatialSection(SectionForceDeformation *plane, bool aboutY, double otherEI, double GJ)
        : SectionForceDeformation(plane->getTag(), 9996), plane(plane), aboutY(aboutY),
          otherEI(otherEI), GJ(GJ) {
        const ID &own = plane->getType();
        n = own.Size();
        order = n + (otherEI > 0.0 ? 1 : 0) + (GJ > 0.0 ? 1 : 0);
        codes = ID(order);
        for (int i = 0; i < n; i++)
            codes(i) = aboutY && own(i) == SECTION_RESPONSE_MZ ? SECTION_RESPONSE_MY : own(i);
        int next = n;
        if (otherEI > 0.0)
            codes(next++) = aboutY ? SECTION_RESPONSE_MZ : SECTION_RESPONSE_MY;
        if (GJ > 0.0)
            codes(next) = SECTION_RESPONSE_T;
        e = Vector(order);
        s = Vector(order);
        k = Matrix(order, order);
        k0 = Matrix(order, order);
        committed = Vector(order);
        fill(k0, plane->getInitialTangent());
        setTrialSectionDeformation(e);
    }
    ~SpatialSection() override { delete plane; }
    void Print(MessageStream &, int) override {}
    int sendSelf(int, ObjectChannel &) override { return 0; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return 0; }
    int setTrialSectionDeformation(const Vector &d) override {
        e = d;
        Vector own(n);
        for (int i = 0; i < n; i++)
            own(i) = d(i);
        plane->setTrialSectionDeformation(own);
        const Vector &sOwn = plane->getStressResultant();
        for (int i = 0; i < n; i++)
            s(i) = sOwn(i);
        for (int i = n; i < order; i++)
            s(i) = k0(i, i) * d(i);
        fill(k, plane->getSectionTangent());
        return 0;
    }
    const Vector &getSectionDeformation() override { return e; }
    const Vector &getStressResultant() override { return s; }
    const Matrix &getSectionTangent() override { return k; }
    const Matrix &getInitialTangent() override { return k0; }
    int commitState() override {
        committed = e;
        return plane->commitState();
    }
    int revertToLastCommit() override {
        int result = plane->revertToLastCommit();
        setTrialSectionDeformation(committed);
        return result;
    }
    int revertToStart() override {
        int result = plane->revertToStart();
        committed.Zero();
        setTrialSectionDeformation(committed);
        return result;
    }
    SectionForceDeformation *getCopy() override {
        auto *copy = new SpatialSection(plane->getCopy(), aboutY, otherEI, GJ);
        copy->e = e;
        copy->s = s;
        copy->k = k;
        copy->committed = committed;
        return copy;
    }
    const ID &getType() override { return codes; }
    int getOrder() const override { return order; }

private:
    // The plane part, then the elastic rigidities on the diagonal.
    void fill(Matrix &into, const Matrix &own) const {
        into.Zero();
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++)
                into(i, j) = own(i, j);
        int next = n;
        if (otherEI > 0.0) {
            into(next, next) = otherEI;
            next++;
        }
        if (GJ > 0.0)
            into(next, next) = GJ;
    }

    SectionForceDeformation *plane;
    bool aboutY;
    double otherEI, GJ;
    int n = 0, order = 0;
    ID codes;
    Vector e, s, committed;
    Matrix k, k0;
};

// One member from node 1 at the origin to node 2 at (L, 0[, 0]), driven by
// its end displacements; every step re-applies the member load (if any), as
// a load pattern does, and commits.
struct Member {
    Model model;
    Element *element = nullptr;
    int ndf;

    Member(int ndf, double L) : ndf(ndf) {
        if (ndf == 3) {
            model.addNode(new Node(1, 3, 0.0, 0.0));
            model.addNode(new Node(2, 3, L, 0.0));
        } else {
            model.addNode(new Node(1, 6, 0.0, 0.0, 0.0));
            model.addNode(new Node(2, 6, L, 0.0, 0.0));
        }
    }
    void add(Element *e) {
        element = e;
        ASSERT_TRUE(model.addElement(e));
    }
    bool step(const Vector &u, ElementalLoad *load) {
        setDisplacements(*model.getNode(1), *model.getNode(2), u);
        element->zeroLoad();
        if (load != nullptr && element->addLoad(load, 1.0) != 0)
            return false;
        if (element->update() != 0)
            return false;
        for (int n = 1; n <= 2; n++)
            model.getNode(n)->commitState();
        return element->commitState() == 0;
    }
    Vector response(std::vector<const char *> words) {
        Information info;
        std::unique_ptr<ResponseHandle> handle(
            element->setResponse(words.data(), static_cast<int>(words.size()), info));
        EXPECT_NE(handle, nullptr);
        if (handle == nullptr || handle->getResponse() != 0)
            return Vector();
        return handle->getInformation().getData();
    }
};

// How the plane element's dofs and basic forces sit in the spatial one: the
// plane's (ux, uy, rz) of each node are the space's (ux, uy, rz), or in the
// x-z plane (ux, -uz, ry), the minus since a rotation about y turns +x
// towards -z.
struct Plane {
    const char *name;
    bool aboutY;
    bool torsion; // the sections carry a twist, or the stand-in takes it
    int dof[6];
    double sign[6];
    int basic[3]; // q0, q1, q2 of the plane element among the spatial six
};

inline const Plane planes[] = {
    {"bent about z, sections with twist",
     false,
     true,
     {0, 1, 5, 6, 7, 11},
     {1, 1, 1, 1, 1, 1},
     {0, 1, 2}},
    {"bent about z, twist stand-in",
     false,
     false,
     {0, 1, 5, 6, 7, 11},
     {1, 1, 1, 1, 1, 1},
     {0, 1, 2}},
    {"bent about y, twist stand-in",
     true,
     false,
     {0, 2, 4, 6, 8, 10},
     {1, -1, 1, 1, -1, 1},
     {0, 3, 4}},
};

// The basic forces from the local end forces: q0 at J's axial place, the
// moments at the ends' rotations.
inline Vector basicForces2d(const Vector &pl) {
    return vec({pl(3), pl(2), pl(5)});
}
inline Vector basicForces3d(const Vector &pl) {
    return vec({pl(6), pl(5), pl(11), pl(4), pl(10), pl(9)});
}

inline double relative(double a, double b, double scale) {
    return std::fabs(a - b) / scale;
}

// The spatial element answers as the plane one in the plane's place: the
// basic forces (from the local end forces), nothing in the other plane, and
// the tangent, to round-off of the larger ones (of the forces, or of one
// unit of force when all are near zero).
inline void expectSamePlaneAnswers(Member &planar, Member &spatial, const Plane &plane) {
    Vector q2 = basicForces2d(planar.response({"localForce"}));
    Vector q3 = basicForces3d(spatial.response({"localForce"}));
    ASSERT_EQ(q2.Size(), 3);
    ASSERT_EQ(q3.Size(), 6);
    // Forces below one unit are round-off of the path's thousands.
    double qScale = std::max(q2.Norm(), 1.0);
    for (int k = 0; k < 3; k++)
        EXPECT_LT(relative(q3(plane.basic[k]), q2(k), qScale), 1e-10) << "q" << k;
    for (int k : {1, 2, 3, 4}) {
        if (k == plane.basic[1] || k == plane.basic[2])
            continue;
        EXPECT_LT(std::fabs(q3(k)) / qScale, 1e-10) << "q" << k << " of the other plane";
    }
    Matrix K2 = planar.element->getTangentStiff();
    const Matrix &K3 = spatial.element->getTangentStiff();
    double kScale = maxAbs(K2);
    for (int a = 0; a < 6; a++)
        for (int c = 0; c < 6; c++)
            EXPECT_LT(relative(plane.sign[a] * plane.sign[c] * K3(plane.dof[a], plane.dof[c]),
                               K2(a, c), kScale),
                      1e-10)
                << "K(" << a << ", " << c << ")";
}

// The end displacements of the plane element, and the same in the spatial
// one's plane (with a twist at J).
inline Vector spatialDisplacements(const Plane &plane, const Vector &u2, double twist) {
    Vector u3(12);
    for (int k = 0; k < 6; k++)
        u3(plane.dof[k]) = plane.sign[k] * u2(k);
    u3(9) = twist;
    return u3;
}

#endif
