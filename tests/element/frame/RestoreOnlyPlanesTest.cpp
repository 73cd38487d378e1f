// The spatial restore-only elements bent in either of their planes answer
// as their plane twins: the older flexibility-based beam-column and the
// beam with hinges, restored with fiber sections, driven past yield and back
// by their end rotations, through the plane element and through the spatial
// one bent about local z or about local y. Basic forces and tangents agree
// to round-off at every step; the restored twist is the sections' GJ, the
// hinge rule's interior GJ or the stand-in's 1e10.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanesSupport.h"
#include "TestSections.h"
#include "core/RecordingStream.h"
#include "domain/Beam2dUniformLoad.h"
#include "domain/Beam3dUniformLoad.h"
#include "domain/MemoryChannel.h"
#include "element/frame/BeamWithHinges2d.h"
#include "element/frame/BeamWithHinges3d.h"
#include "element/frame/NLBeamColumn2d.h"
#include "element/frame/NLBeamColumn3d.h"

namespace {

const double L = 120.0, E = 29000.0, b = 6.0, h = 12.0, sy = 36.0;
const int fibers = 24;
const double EI = E * b * h * h * h / 12.0 * (1.0 - 1.0 / (fibers * fibers));
const double A = b * h, I = EI / E, GJ = 1.0e7;

// Restores hand out copies of one prototype section, which has nothing of
// its own to receive.
class PrototypeBroker : public TransformationBroker {
public:
    explicit PrototypeBroker(SectionForceDeformation &prototype) : prototype(prototype) {}
    SectionForceDeformation *getNewSection(int classTag) override {
        return classTag == prototype.getClassTag() ? prototype.getCopy() : nullptr;
    }

private:
    SectionForceDeformation &prototype;
};

// The saved form of a flexibility-based element under database tag 1:
// its ID, the transformation (tag 2), the section list and a zero committed
// state with the tolerance.
void saveFlexibilityElement(MemoryChannel &channel, int n, SectionForceDeformation &section,
                            CrdTransf &transformation, bool torsion, int basicSize) {
    transformation.setDbTag(2);
    ASSERT_EQ(transformation.sendSelf(0, channel), 0);
    ID id(9);
    const int values[9] = {1, 1, 2, n, 20, 0, transformation.getClassTag(), 2, torsion ? 1 : 0};
    for (int i = 0; i < 9; i++)
        id(i) = values[i];
    ASSERT_EQ(channel.sendID(1, 0, id), 0);
    ID pairs(2 * n);
    for (int i = 0; i < n; i++) {
        pairs(2 * i) = section.getClassTag();
        pairs(2 * i + 1) = 10 + i;
    }
    ASSERT_EQ(channel.sendID(1, 0, pairs), 0);
    Vector data(2 + basicSize + basicSize * basicSize + n * section.getOrder());
    data(1) = 1e-16;
    ASSERT_EQ(channel.sendVector(1, 0, data), 0);
}

// The saved form of a beam with hinges: its ID, the transformation, and its
// constants before a zero committed state.
void saveHingedElement(MemoryChannel &channel, SectionForceDeformation &section,
                       CrdTransf &transformation, const std::vector<double> &constants,
                       int basicSize) {
    transformation.setDbTag(2);
    ASSERT_EQ(transformation.sendSelf(0, channel), 0);
    ID id(11);
    const int cls = section.getClassTag();
    const int values[11] = {1, 1, 2, transformation.getClassTag(), 2, 0, 20, cls, 10, cls, 11};
    for (int i = 0; i < 11; i++)
        id(i) = values[i];
    ASSERT_EQ(channel.sendID(1, 0, id), 0);
    Vector data(static_cast<int>(constants.size()) + basicSize + basicSize * basicSize +
                2 * section.getOrder());
    for (std::size_t i = 0; i < constants.size(); i++)
        data(static_cast<int>(i)) = constants[i];
    ASSERT_EQ(channel.sendVector(1, 0, data), 0);
}

template <class T> T *receive(MemoryChannel &channel, FEM_ObjectBroker &broker) {
    T *element = new T();
    element->setDbTag(1);
    EXPECT_EQ(element->recvSelf(0, channel, broker), 0);
    return element;
}

enum class Kind { FlexibilityBased, WithHinges };

class RestoreOnlyPlanes : public ::testing::TestWithParam<std::tuple<int, Kind>> {};

TEST_P(RestoreOnlyPlanes, SpatialElementInEitherPlaneMatchesThePlaneOne) {
    const Plane &plane = planes[std::get<0>(GetParam())];
    const Kind kind = std::get<1>(GetParam());
    SCOPED_TRACE(plane.name);

    FiberRectangle rectangle(1, b, h, fibers, E, sy);
    SpatialSection section2d(rectangle.getCopy(), false, 0.0, 0.0);
    SpatialSection section3d(rectangle.getCopy(), plane.aboutY, EI, plane.torsion ? GJ : 0.0);
    PrototypeBroker broker2d(section2d), broker3d(section3d);
    MemoryChannel channel2d, channel3d;
    LinearCrdTransf2d linear2d(1, vec({0, 0}), vec({0, 0}));
    LinearCrdTransf3d linear3d(1, vec({0, 0, 1}), vec({0, 0, 0}), vec({0, 0, 0}));

    Member planar(3, L), spatial(6, L);
    // The twist the spatial element answers a unit rotation of J about x
    // with: the sections' GJ / L, the interior's of the hinge rule, or the
    // stand-in's 1e10.
    double twistStiffness = 0.0;
    const double alpha = 0.1;
    if (kind == Kind::FlexibilityBased) {
        saveFlexibilityElement(channel2d, 5, section2d, linear2d, false, 3);
        saveFlexibilityElement(channel3d, 5, section3d, linear3d, plane.torsion, 6);
        planar.add(receive<NLBeamColumn2d>(channel2d, broker2d));
        spatial.add(receive<NLBeamColumn3d>(channel3d, broker3d));
        twistStiffness = plane.torsion ? GJ / L : 1e10;
    } else {
        // E, A, I (or Iz, Iy, G, J), the hinge ratios, rho and the tolerance.
        saveHingedElement(channel2d, section2d, linear2d, {E, A, I, alpha, alpha, 0.0, 1e-16}, 3);
        saveHingedElement(channel3d, section3d, linear3d,
                          {E, A, I, I, GJ, 1.0, alpha, alpha, 0.0, 1e-16}, 6);
        planar.add(receive<BeamWithHinges2d>(channel2d, broker2d));
        spatial.add(receive<BeamWithHinges3d>(channel3d, broker3d));
        // The interior's (1 - 2 alpha) L / GJ, and the hinges' alpha L / GJ
        // each where their sections twist.
        double flexibility =
            (1.0 - 2.0 * alpha) * L / GJ + (plane.torsion ? 2.0 * alpha * L / GJ : 0.0);
        twistStiffness = 1.0 / flexibility;
    }

    // A uniform load in the plane of the plane element only: the spatial
    // elements do not agree on the sign of one across their x-z plane.
    const double w = 2.0, wa = 0.5;
    Beam2dUniformLoad load2d(1, w, wa, tags({1}));
    Beam3dUniformLoad load3d(1, w, 0.0, wa, tags({1}));
    ElementalLoad *planeLoad = plane.aboutY ? nullptr : &load2d;
    ElementalLoad *spaceLoad = plane.aboutY ? nullptr : &load3d;

    // End rotations theta at I and -theta/2 at J (q2 stays near zero): the
    // outer fibers at I first yield near theta = 0.0043 (My = sy b h^2 / 6
    // (1 + 1/24) against q1 = 3 EI theta / L, less the load's share in the
    // plane), and the path goes to 0.016, to the reversed plateau at -0.016
    // and back, in steps these elements take without subdividing.
    std::vector<double> path;
    for (int k = 1; k <= 8; k++)
        path.push_back(0.002 * k);
    for (int k = 7; k >= -8; k--)
        path.push_back(0.002 * k);
    for (int k = -7; k <= 0; k++)
        path.push_back(0.002 * k);
    const double twist = 1e-6;
    for (double theta : path) {
        SCOPED_TRACE(theta);
        Vector u2 = vec({0, 0, theta, 0.02 * theta, 0, -0.5 * theta});
        ASSERT_TRUE(planar.step(u2, planeLoad));
        ASSERT_TRUE(spatial.step(spatialDisplacements(plane, u2, twist), spaceLoad));
        expectSamePlaneAnswers(planar, spatial, plane);
        Vector q3 = basicForces3d(spatial.response({"localForce"}));
        EXPECT_NEAR(q3(5), twistStiffness * twist, 1e-8 * twistStiffness * twist);
    }
    // The path left the elastic range: back at zero rotation, the member
    // keeps the moments of its plastic deformation.
    Vector q2 = basicForces2d(planar.response({"localForce"}));
    EXPECT_GT(std::fabs(q2(1)), 100.0);
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, Kind>> &info) {
    const char *planeNames[] = {"AboutZWithTwist", "AboutZStandIn", "AboutYStandIn"};
    return std::string(planeNames[std::get<0>(info.param)]) +
           (std::get<1>(info.param) == Kind::FlexibilityBased ? "FlexibilityBased" : "WithHinges");
}

INSTANTIATE_TEST_SUITE_P(Planes, RestoreOnlyPlanes,
                         ::testing::Combine(::testing::Values(0, 1, 2),
                                            ::testing::Values(Kind::FlexibilityBased,
                                                              Kind::WithHinges)),
                         caseName);

} // namespace
