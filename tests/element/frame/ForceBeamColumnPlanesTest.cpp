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
#include "PlanesSupport.h"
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

enum class Rule { Lobatto, HingeRadau };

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

    Member planar(3, L), spatial(6, L);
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
        Vector u3 = spatialDisplacements(plane, u2, twist);
        ASSERT_TRUE(planar.step(u2, &load2d));
        ASSERT_TRUE(spatial.step(u3, &load3d));
        expectSamePlaneAnswers(planar, spatial, plane);
        // The twist: GJ/L of the sections', or the stand-in's 1e10.
        Vector q3 = basicForces3d(spatial.response({"localForce"}));
        double torque = (plane.torsion ? GJ / L : 1e10) * twist;
        EXPECT_NEAR(q3(5), torque, 1e-9 * torque);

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
    Member planar(3, L), spatial(6, L);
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
