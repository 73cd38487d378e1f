// The space displacement-based element against the plane one: bent about
// local z it is the plane element, and bent about local y it is the plane
// element turned about the member's axis; a fiber cantilever driven past
// yield and back must give the same end forces, tangent, section forces and
// plastic deformations either way. Also its closed forms of its own: the
// fixed-end forces of member loads in both planes, the lumped mass and its
// ground-motion load, the basic stiffness with and without a torsion code,
// and a round trip of both elements through a channel.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "CantileverSupport.h"
#include "ConstantSection.h"
#include "TestSections.h"
#include "core/ClassTags.h"
#include "core/Information.h"
#include "domain/Beam2dPointLoad.h"
#include "domain/Beam2dUniformLoad.h"
#include "domain/Beam3dPointLoad.h"
#include "domain/Beam3dUniformLoad.h"
#include "domain/MemoryChannel.h"
#include "domain/ResponseHandle.h"
#include "element/frame/DispBeamColumn2d.h"
#include "element/frame/DispBeamColumn3d.h"
#include "material/section/ElasticSection2d.h"
#include "material/section/ElasticSection3d.h"

using namespace cantilever;

namespace {

// Where the plane element's end dofs (ux, uy, rz at I, then J) stand among
// the space element's twelve, with their signs. About y, z takes the place
// of y and a rotation about y the place of one about z, reversed: a member
// rising along +z turns about -y. Its section forces follow: P stays, Mz
// becomes -My. The local end forces, ordered as the end dofs, map the same
// way but for the z-shears, which take the sign of the y-moments:
// Vz = (My1 + My2) / L.
struct Plane {
    const char *name;
    int dof[6];
    double sign[6];
    int moment; // the section row of the bending moment
    double localSign[6];
};

const Plane planar = {
    "plane element", {0, 1, 2, 3, 4, 5}, {1, 1, 1, 1, 1, 1}, 1, {1, 1, 1, 1, 1, 1}};
const Plane spatial[] = {
    {"about z", {0, 1, 5, 6, 7, 11}, {1, 1, 1, 1, 1, 1}, 1, {1, 1, 1, 1, 1, 1}},
    {"about y", {0, 2, 4, 6, 8, 10}, {1, 1, -1, 1, 1, -1}, 2, {1, -1, -1, 1, -1, -1}},
};

// A member from the origin along x, with node I fixed: node J's trial
// displacements drive it.
struct Member {
    explicit Member(bool space) : space(space) {
        int ndf = space ? 6 : 3;
        model.addNode(new Node(1, ndf, 0.0, 0.0, 0.0));
        tip = new Node(2, ndf, L, 0.0, 0.0);
        model.addNode(tip);
    }

    Element *add(int n, SectionForceDeformation &section, double rho = 0.0) {
        std::vector<SectionForceDeformation *> sections(n, &section);
        if (space) {
            LinearCrdTransf3d linear(1, vec({0, 0, 1}), vec({0, 0, 0}), vec({0, 0, 0}));
            element = new DispBeamColumn3d(1, 1, 2, n, sections.data(), linear, rho);
        } else {
            LinearCrdTransf2d linear(1, vec({0, 0}), vec({0, 0}));
            element = new DispBeamColumn2d(1, 1, 2, n, sections.data(), linear, rho);
        }
        EXPECT_TRUE(model.addElement(element));
        return element;
    }

    // Node J's plane displacements (ux, uy, rz) put where the plane puts them.
    void moveTip(const Plane &plane, double ux, double uy, double rz) {
        Vector u(tip->getNumDOF());
        double planeU[3] = {ux, uy, rz};
        for (int k = 0; k < 3; k++)
            u(plane.dof[3 + k] - (space ? 6 : 3)) = plane.sign[3 + k] * planeU[k];
        tip->setTrialDisp(u);
        element->update();
    }

    Vector response(const char *word, const char *more = nullptr, const char *last = nullptr) {
        const char *words[] = {word, more, last};
        Information info;
        std::unique_ptr<ResponseHandle> handle(
            element->setResponse(words, more == nullptr ? 1 : 3, info));
        EXPECT_NE(handle, nullptr);
        if (handle == nullptr)
            return Vector(1);
        EXPECT_EQ(handle->getResponse(), 0);
        return handle->getInformation().getData();
    }

    bool space;
    Model model;
    Node *tip = nullptr;
    Element *element = nullptr;
};

double largest(const Vector &v) {
    double m = 0.0;
    for (int i = 0; i < v.Size(); i++)
        m = std::max(m, std::fabs(v(i)));
    return m;
}

// a (entry of the space element) against b (the plane one's), to 1e-10 of
// the plane quantity's scale.
void expectSame(double a, double b, double scale, const char *what, int i) {
    EXPECT_NEAR(a, b, 1e-10 * scale) << what << " " << i;
}

} // namespace

TEST(DispBeamColumn3d, BendsInEitherPlaneAsThePlaneElement) {
    // Square, so that it bends alike about y and z: first yield at a tip
    // displacement of about 1.4, driven here to about three times that.
    const double b = 12.0, sy = 50.0;
    FiberRectangle plane(1, b, b, 8, E, sy);
    FiberRectangle space(1, b, b, 8, E, sy, true, 1.0e6);
    std::vector<double> path;
    for (int k = 1; k <= 8; k++)
        path.push_back(0.5 * k);
    for (int k = 1; k <= 16; k++)
        path.push_back(4.0 - 0.5 * k);
    for (int k = 1; k <= 10; k++)
        path.push_back(-4.0 + 0.5 * k);
    for (const Plane &p : spatial) {
        SCOPED_TRACE(p.name);
        Member reference(false), member(true);
        reference.add(5, plane);
        member.add(5, space);
        for (double uy : path) {
            SCOPED_TRACE(uy);
            double ux = 1e-3 * uy, rz = 1.5 * uy / L;
            reference.moveTip(planar, ux, uy, rz);
            member.moveTip(p, ux, uy, rz);
            const Matrix &K2 = reference.element->getTangentStiff();
            Matrix K2copy = K2;
            const Matrix &K3 = member.element->getTangentStiff();
            double kScale = maxAbs(K2copy);
            for (int i = 0; i < 6; i++)
                for (int j = 0; j < 6; j++)
                    expectSame(p.sign[i] * p.sign[j] * K3(p.dof[i], p.dof[j]), K2copy(i, j), kScale,
                               "tangent", 6 * i + j);
            Vector P2 = reference.element->getResistingForce();
            const Vector &P3 = member.element->getResistingForce();
            for (int i = 0; i < 6; i++)
                expectSame(p.sign[i] * P3(p.dof[i]), P2(i), largest(P2), "force", i);
            Vector local2 = reference.response("localForce");
            Vector local3 = member.response("localForce");
            for (int i = 0; i < 6; i++)
                expectSame(p.localSign[i] * local3(p.dof[i]), local2(i), largest(local2),
                           "local force", i);
            Vector s2 = reference.response("section", "1", "force");
            Vector s3 = member.response("section", "1", "force");
            expectSame(s3(0), s2(0), largest(s2), "section axial force", 0);
            expectSame(p.sign[2] * s3(p.moment), s2(1), largest(s2), "section moment", 1);
            // The plastic deformations: axial, then the end rotations, which
            // take the rotation's sign.
            Vector vp2 = reference.response("plasticDeformation");
            Vector vp3 = member.response("plasticDeformation");
            int rotation = p.moment == 1 ? 1 : 3;
            double vpScale = std::max(largest(vp2), 1e-6);
            expectSame(vp3(0), vp2(0), vpScale, "plastic deformation", 0);
            expectSame(p.sign[2] * vp3(rotation), vp2(1), vpScale, "plastic deformation", 1);
            expectSame(p.sign[2] * vp3(rotation + 1), vp2(2), vpScale, "plastic deformation", 2);
            reference.element->commitState();
            member.element->commitState();
        }
        // Far past yield and back, the member keeps a plastic rotation.
        EXPECT_GT(largest(reference.response("plasticDeformation")), 1e-4);
    }
}

// Member loads with the ends held, in the plane and in either plane of the
// space element: a uniform load w gives the clamped-clamped end shears
// -w L / 2 and moments -+w L^2 / 12 (so about y, +w L^2 / 12 at I); a point
// load P at a = L/4 (b = 3L/4) the shears -P b^2 (3a + b) / L^3 and
// -P a^2 (a + 3b) / L^3 and moments -P a b^2 / L^2 and +P a^2 b / L^2; an
// axial load N at a the axial reactions -N b / L and -N a / L.
TEST(DispBeamColumn3d, MemberLoadsInBothPlanes) {
    ConstantSection plane(1, {{2, E * A}, {1, E * I}});
    ConstantSection space(1, {{2, E * A}, {1, E * I}, {4, E * I}, {6, 1.0e6}});
    const double w = 0.1, wa = 0.2, P = 2.0, N = 3.0;
    const double a = 0.25 * L, bb = 0.75 * L, L3 = L * L * L;
    std::vector<const Plane *> all = {&planar, &spatial[0], &spatial[1]};
    for (const Plane *p : all) {
        SCOPED_TRACE(p->name);
        bool isSpace = p != &planar;
        bool aboutY = p == &spatial[1];
        Member member(isSpace);
        Element *element = member.add(3, isSpace ? static_cast<SectionForceDeformation &>(space)
                                                 : static_cast<SectionForceDeformation &>(plane));
        std::unique_ptr<ElementalLoad> uniform, point;
        if (!isSpace) {
            uniform = std::make_unique<Beam2dUniformLoad>(1, w, wa, tags({1}));
            point = std::make_unique<Beam2dPointLoad>(2, P, 0.25, tags({1}), N);
        } else if (!aboutY) {
            uniform = std::make_unique<Beam3dUniformLoad>(1, w, 0.0, wa, tags({1}));
            point = std::make_unique<Beam3dPointLoad>(2, P, 0.0, 0.25, tags({1}), N);
        } else {
            uniform = std::make_unique<Beam3dUniformLoad>(1, 0.0, w, wa, tags({1}));
            point = std::make_unique<Beam3dPointLoad>(2, 0.0, P, 0.25, tags({1}), N);
        }
        struct Expected {
            ElementalLoad *load;
            double R[6];
        } cases[] = {
            {uniform.get(),
             {-wa * L / 2, -w * L / 2, -w * L * L / 12, -wa * L / 2, -w * L / 2, w * L * L / 12}},
            {point.get(),
             {-N * bb / L, -P * bb * bb * (3 * a + bb) / L3, -P * a * bb * bb / (L * L), -N * a / L,
              -P * a * a * (a + 3 * bb) / L3, P * a * a * bb / (L * L)}},
        };
        for (Expected &c : cases) {
            element->zeroLoad();
            ASSERT_EQ(element->addLoad(c.load, 1.0), 0);
            element->update();
            const Vector &R = element->getResistingForce();
            for (int i = 0; i < 6; i++)
                EXPECT_NEAR(p->sign[i] * R(p->dof[i]), c.R[i], 1e-10) << i;
            // Nothing out of the plane, and no torque.
            double inPlane = 0.0;
            for (int i = 0; i < 6; i++)
                inPlane += R(p->dof[i]) * R(p->dof[i]);
            EXPECT_NEAR(R.Norm(), std::sqrt(inPlane), 1e-12);
        }
    }
}

// Half the member's mass on each end's three translations, none on the
// rotations; a ground acceleration along z loads both ends with -m a.
TEST(DispBeamColumn3d, LumpedMassTakesTheGroundMotion) {
    const double rho = 0.5, m = 0.5 * rho * L;
    ConstantSection space(1, {{2, E * A}, {1, E * I}, {4, E * I}, {6, 1.0e6}});
    Member member(true);
    Element *element = member.add(3, space, rho);
    const Matrix &M = element->getMass();
    for (int i = 0; i < 12; i++) {
        bool translation = i % 6 < 3;
        EXPECT_EQ(M(i, i), translation ? m : 0.0) << i;
    }
    EXPECT_EQ(maxAbs(M), m);
    for (int n = 1; n <= 2; n++) {
        Node *node = member.model.getNode(n);
        node->setNumColR(1);
        node->setR(2, 0, 1.0);
    }
    element->zeroLoad();
    ASSERT_EQ(element->addInertiaLoadToUnbalance(vec({2.0})), 0);
    element->update();
    const Vector &R = element->getResistingForce();
    for (int i = 0; i < 12; i++)
        EXPECT_NEAR(R(i), i == 2 || i == 8 ? m * 2.0 : 0.0, 1e-12) << i;
}

// The basic stiffness of elastic sections, for two to ten points: EA/L,
// [4 2; 2 4] EIz/L and EIy/L, GJ/L; a section without a torsion code leaves
// the twist unresisted.
TEST(DispBeamColumn3d, BasicStiffnessOfElasticSections) {
    const double Iz = 100.0, Iy = 50.0, GJ = 1.0e6;
    ConstantSection full(1, {{2, E * A}, {1, E * Iz}, {4, E * Iy}, {6, GJ}});
    ConstantSection noTwist(2, {{2, E * A}, {1, E * Iz}, {4, E * Iy}});
    for (int n = 2; n <= 10; n++) {
        SCOPED_TRACE(n);
        for (ConstantSection *section : {&full, &noTwist}) {
            Member member(true);
            const Matrix &K = member.add(n, *section)->getTangentStiff();
            EXPECT_NEAR(K(6, 6), E * A / L, 1e-9);
            EXPECT_NEAR(K(11, 11), 4 * E * Iz / L, 1e-7);
            EXPECT_NEAR(K(5, 11), 2 * E * Iz / L, 1e-7);
            EXPECT_NEAR(K(10, 10), 4 * E * Iy / L, 1e-7);
            EXPECT_NEAR(K(4, 10), 2 * E * Iy / L, 1e-7);
            EXPECT_NEAR(K(7, 7), 12 * E * Iz / (L * L * L), 1e-9);
            EXPECT_NEAR(K(8, 8), 12 * E * Iy / (L * L * L), 1e-9);
            EXPECT_NEAR(K(9, 9), section == &full ? GJ / L : 0.0, 1e-9);
            EXPECT_NEAR(K(3, 9), -K(9, 9), 1e-9);
        }
    }
}

namespace {

struct SectionBroker : TransformationBroker {
    SectionForceDeformation *getNewSection(int classTag) override {
        if (classTag == classTags::section::ElasticSection2d)
            return new ElasticSection2d();
        if (classTag == classTags::section::ElasticSection3d)
            return new ElasticSection3d();
        return nullptr;
    }
};

} // namespace

// Sent and received, each element comes back on the same nodes with its
// sections and transformation, and so with the same stiffness; a received
// element with another number of sections takes the sent number.
TEST(DispBeamColumn3d, BothElementsSurviveAChannel) {
    ElasticSection2d plane(1, E, A, I);
    ElasticSection3d space(1, E, A, I, 50.0, 11200.0, 150.0);
    for (bool isSpace : {false, true}) {
        SCOPED_TRACE(isSpace);
        Member member(isSpace);
        Element *element =
            member.add(4, isSpace ? static_cast<SectionForceDeformation &>(space) : plane);
        const Plane &inPlane = isSpace ? spatial[0] : planar;
        member.moveTip(inPlane, 0.01, 0.5, 0.004);
        Matrix K = element->getTangentStiff();
        MemoryChannel channel;
        element->setDbTag(channel.newDbTag());
        ASSERT_EQ(element->sendSelf(1, channel), 0);

        // Received into an element that has other sections already.
        Member other(isSpace);
        other.add(2, isSpace ? static_cast<SectionForceDeformation &>(space) : plane);
        other.model.removeElement(1);
        std::unique_ptr<Element> received(other.element);
        received->setDbTag(element->getDbTag());
        SectionBroker broker;
        ASSERT_EQ(received->recvSelf(1, channel, broker), 0);
        EXPECT_EQ(received->getTag(), 1);
        EXPECT_EQ(received->getNodeTags()(0), 1);
        EXPECT_EQ(received->getNodeTags()(1), 2);
        int sections = isSpace ? static_cast<DispBeamColumn3d &>(*received).getNumSections()
                               : static_cast<DispBeamColumn2d &>(*received).getNumSections();
        EXPECT_EQ(sections, 4);
        Member again(isSpace);
        ASSERT_TRUE(again.model.addElement(received.get()));
        Element *restored = received.release();
        again.element = restored;
        again.moveTip(inPlane, 0.01, 0.5, 0.004);
        const Matrix &K2 = restored->getTangentStiff();
        for (int i = 0; i < K.noRows(); i++)
            for (int j = 0; j < K.noCols(); j++)
                EXPECT_EQ(K2(i, j), K(i, j)) << i << " " << j;
    }
}
