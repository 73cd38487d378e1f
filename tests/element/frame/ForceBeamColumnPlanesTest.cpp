// The spatial force-based element bent in either of its planes answers as
// the plane element does: the same fiber member, driven past yield and back
// by its end rotations under a uniform load, through the plane element and
// through the spatial one bent about local z (in the plane) or about local y
// (the section's bending code moved to My, its transverse axis mirrored).
// Basic forces, tangents and section forces agree to round-off at every
// step; a member whose sections carry no torque twists at GJ/L = 1e10.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "TestSections.h"
#include "core/Information.h"
#include "core/RecordingStream.h"
#include "domain/Beam2dUniformLoad.h"
#include "domain/Beam3dUniformLoad.h"
#include "domain/ResponseHandle.h"
#include "element/frame/ForceBeamColumn2d.h"
#include "element/frame/ForceBeamColumn3d.h"
#include "element/geometry/HingeRadauBeamIntegration2d.h"
#include "element/geometry/HingeRadauBeamIntegration3d.h"
#include "element/geometry/LobattoBeamIntegration.h"

namespace {

const double L = 120.0, E = 29000.0, b = 6.0, h = 12.0, sy = 36.0;
const int fibers = 24;
// The rectangle's bending rigidity (the fibers' own) stands for the other
// plane's and the hinge rules' interior.
const double EI = E * b * h * h * h / 12.0 * (1.0 - 1.0 / (fibers * fibers));
const double EA = E * b * h, GJ = 1.0e7;

// A plane section seen by the spatial element: its own components, the
// bending one about z or moved to y, plus an elastic bending in the other
// plane and, when GJ is given, an elastic twist.
class SpatialSection : public SectionForceDeformation {
public:
    SpatialSection(SectionForceDeformation *plane, bool aboutY, double otherEI, double GJ)
        : SectionForceDeformation(plane->getTag(), 9996), plane(plane), aboutY(aboutY),
          otherEI(otherEI), GJ(GJ) {
        const ID &own = plane->getType();
        n = own.Size();
        order = n + 1 + (GJ > 0.0 ? 1 : 0);
        codes = ID(order);
        for (int i = 0; i < n; i++)
            codes(i) = aboutY && own(i) == SECTION_RESPONSE_MZ ? SECTION_RESPONSE_MY : own(i);
        codes(n) = aboutY ? SECTION_RESPONSE_MZ : SECTION_RESPONSE_MY;
        if (GJ > 0.0)
            codes(n + 1) = SECTION_RESPONSE_T;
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
    int sendSelf(int, ObjectChannel &) override { return -1; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return -1; }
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
        into(n, n) = otherEI;
        if (GJ > 0.0)
            into(n + 1, n + 1) = GJ;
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
// its end displacements; every step re-applies the member load, as a load
// pattern does, and commits.
struct Member {
    Model model;
    Element *element = nullptr;
    int ndf;

    explicit Member(int ndf) : ndf(ndf) {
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
    bool step(const Vector &u, ElementalLoad &load) {
        setDisplacements(*model.getNode(1), *model.getNode(2), u);
        element->zeroLoad();
        element->addLoad(&load, 1.0);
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

const Plane planes[] = {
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

enum class Rule { Lobatto, HingeRadau };

// The basic forces from the local end forces: q0 at J's axial place, the
// moments at the ends' rotations.
Vector basicForces2d(const Vector &pl) {
    return vec({pl(3), pl(2), pl(5)});
}
Vector basicForces3d(const Vector &pl) {
    return vec({pl(6), pl(5), pl(11), pl(4), pl(10), pl(9)});
}

double relative(double a, double b, double scale) {
    return std::fabs(a - b) / scale;
}

class ForceBeamColumnPlanes : public ::testing::TestWithParam<std::tuple<int, Rule>> {};

TEST_P(ForceBeamColumnPlanes, SpatialElementInEitherPlaneMatchesThePlaneOne) {
    const Plane &plane = planes[std::get<0>(GetParam())];
    const Rule rule = std::get<1>(GetParam());
    SCOPED_TRACE(plane.name);
    SCOPED_TRACE(rule == Rule::Lobatto ? "Lobatto" : "hinge Radau");

    const int numSections = rule == Rule::Lobatto ? 5 : 2;
    const double lp = 0.1 * L;
    LobattoBeamIntegration lobatto;
    HingeRadauBeamIntegration2d radau2d(E, b * h, EI / E, lp, lp);
    HingeRadauBeamIntegration3d radau3d(E, b * h, EI / E, EI / E, GJ, 1.0, lp, lp);
    BeamIntegration &rule2d = rule == Rule::Lobatto ? static_cast<BeamIntegration &>(lobatto)
                                                    : static_cast<BeamIntegration &>(radau2d);
    BeamIntegration &rule3d = rule == Rule::Lobatto ? static_cast<BeamIntegration &>(lobatto)
                                                    : static_cast<BeamIntegration &>(radau3d);

    FiberRectangle section2d(1, b, h, fibers, E, sy);
    SpatialSection section3d(section2d.getCopy(), plane.aboutY, EI, plane.torsion ? GJ : 0.0);
    std::vector<SectionForceDeformation *> s2(numSections, &section2d), s3(numSections, &section3d);

    Member planar(3), spatial(6);
    LinearCrdTransf2d linear2d(1, vec({0, 0}), vec({0, 0}));
    LinearCrdTransf3d linear3d(1, vec({0, 0, 1}), vec({0, 0, 0}), vec({0, 0, 0}));
    planar.add(
        new ForceBeamColumn2d(1, 1, 2, numSections, s2.data(), rule2d, linear2d, 0.0, 50, 1e-16));
    RecordingStream console;
    MessageStream *saved = consoleStream;
    consoleStream = &console;
    spatial.add(
        new ForceBeamColumn3d(1, 1, 2, numSections, s3.data(), rule3d, linear3d, 0.0, 50, 1e-16));
    consoleStream = saved;
    EXPECT_EQ(console.text.find("no torsion detected") != std::string::npos, !plane.torsion);

    // The uniform load in the plane: the spatial wz of the same sense is
    // the mirror of wy, so it enters with the opposite sign.
    const double w = 2.0, wa = 0.5;
    Beam2dUniformLoad load2d(1, w, wa, tags({1}));
    Beam3dUniformLoad load3d(1, plane.aboutY ? 0.0 : w, plane.aboutY ? -w : 0.0, wa, tags({1}));

    // Double curvature through end rotations: the outer fibers at the ends
    // first yield near theta = 0.004 (My = sy b h^2 / 6 (1 + 1/24) against
    // q = 6 EI theta / L); the path goes to three times that and to the
    // reversed plateau, and back. The twist of 1e-6 at J is constant.
    const double path[] = {0.002, 0.006, 0.012, 0.006, -0.004, -0.012, 0.0};
    const double twist = 1e-6;
    for (double theta : path) {
        SCOPED_TRACE(theta);
        const double axial = 0.02 * theta;
        Vector u2 = vec({0, 0, theta, axial, 0, -0.5 * theta});
        Vector u3(12);
        for (int k = 0; k < 6; k++)
            u3(plane.dof[k]) = plane.sign[k] * u2(k);
        u3(9) = twist;
        ASSERT_TRUE(planar.step(u2, load2d));
        ASSERT_TRUE(spatial.step(u3, load3d));

        Vector q2 = basicForces2d(planar.response({"localForce"}));
        Vector q3 = basicForces3d(spatial.response({"localForce"}));
        double qScale = q2.Norm();
        for (int k = 0; k < 3; k++)
            EXPECT_LT(relative(q3(plane.basic[k]), q2(k), qScale), 1e-10) << "q" << k;
        // The other plane carries nothing.
        for (int k : {1, 2, 3, 4}) {
            if (k == plane.basic[1] || k == plane.basic[2])
                continue;
            EXPECT_LT(std::fabs(q3(k)) / qScale, 1e-10) << "q" << k << " of the other plane";
        }
        // The twist: GJ/L of the sections', or the stand-in's 1e10.
        double torque = (plane.torsion ? GJ / L : 1e10) * twist;
        EXPECT_NEAR(q3(5), torque, 1e-9 * torque);

        const Matrix &K2 = planar.element->getTangentStiff();
        Matrix K2copy(K2);
        const Matrix &K3 = spatial.element->getTangentStiff();
        double kScale = maxAbs(K2copy);
        for (int a = 0; a < 6; a++)
            for (int c = 0; c < 6; c++)
                EXPECT_LT(relative(plane.sign[a] * plane.sign[c] * K3(plane.dof[a], plane.dof[c]),
                                   K2copy(a, c), kScale),
                          1e-10)
                    << "K(" << a << ", " << c << ")";

        for (const char *n : {"1", "2"}) {
            Vector f2 = planar.response({"section", n, "force"});
            Vector f3 = spatial.response({"section", n, "force"});
            ASSERT_EQ(f2.Size(), 2);
            ASSERT_GE(f3.Size(), 3);
            double sScale = f2.Norm();
            EXPECT_LT(relative(f3(0), f2(0), sScale), 1e-10) << "section " << n << " P";
            EXPECT_LT(relative(f3(1), f2(1), sScale), 1e-10) << "section " << n << " M";
            EXPECT_LT(std::fabs(f3(2)) / sScale, 1e-10) << "section " << n << " other plane";
        }
    }
    // Past yield and back, the plastic rotations are not small: the path
    // left the elastic range (else the comparison proves little).
    Vector vp = planar.response({"plasticDeformation"});
    EXPECT_GT(std::fabs(vp(1)), 1e-3);
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, Rule>> &info) {
    const char *planeNames[] = {"AboutZWithTwist", "AboutZStandIn", "AboutYStandIn"};
    return std::string(planeNames[std::get<0>(info.param)]) +
           (std::get<1>(info.param) == Rule::Lobatto ? "Lobatto" : "HingeRadau");
}

INSTANTIATE_TEST_SUITE_P(Planes, ForceBeamColumnPlanes,
                         ::testing::Combine(::testing::Values(0, 1, 2),
                                            ::testing::Values(Rule::Lobatto, Rule::HingeRadau)),
                         caseName);

// The lumped mass of the spatial element sits on the three translations of
// each end, half the member's mass each, as on the plane one's two.
TEST(ForceBeamColumnPlanes, LumpedMassOnEveryTranslation) {
    const double rho = 0.25;
    LobattoBeamIntegration lobatto;
    FiberRectangle section2d(1, b, h, 4, E, sy);
    SpatialSection section3d(section2d.getCopy(), false, EI, GJ);
    std::vector<SectionForceDeformation *> s2(3, &section2d), s3(3, &section3d);
    Member planar(3), spatial(6);
    LinearCrdTransf2d linear2d(1, vec({0, 0}), vec({0, 0}));
    LinearCrdTransf3d linear3d(1, vec({0, 0, 1}), vec({0, 0, 0}), vec({0, 0, 0}));
    planar.add(new ForceBeamColumn2d(1, 1, 2, 3, s2.data(), lobatto, linear2d, rho, 10, 1e-12));
    spatial.add(new ForceBeamColumn3d(1, 1, 2, 3, s3.data(), lobatto, linear3d, rho, 10, 1e-12));
    const double m = 0.5 * rho * L; // 15
    const Matrix &M2 = planar.element->getMass();
    for (int d = 0; d < 6; d++)
        EXPECT_EQ(M2(d, d), d % 3 < 2 ? m : 0.0) << "plane dof " << d;
    const Matrix &M3 = spatial.element->getMass();
    for (int d = 0; d < 12; d++)
        EXPECT_EQ(M3(d, d), d % 6 < 3 ? m : 0.0) << "space dof " << d;
    EXPECT_EQ(maxAbs(M3), m);
}

} // namespace
