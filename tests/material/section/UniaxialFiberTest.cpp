// The plane and spatial uniaxial fibers: strain from the section
// deformation, contributions, copies, responses and persistence.

#include <gtest/gtest.h>

#include <memory>

#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/ResponseHandle.h"
#include "material/section/SectionTestSupport.h"
#include "material/section/UniaxialFiber2d.h"
#include "material/section/UniaxialFiber3d.h"
#include "material/uniaxial/ElasticMaterial.h"
#include "material/uniaxial/Steel01.h"

namespace {

// Lets a test write a section deformation inline. The Vector gets its size from the list before it
// is filled, and a running index supplies the positions that the range loop does not give.
Vector vec(std::initializer_list<double> values) {
    Vector v(static_cast<int>(values.size()));
    int i = 0;
    for (double x : values)
        v(i++) = x;
    return v;
}

TEST(UniaxialFiber2d, StrainsByMinusYTimesCurvatureAndGivesBackItsLocation) {
    ElasticMaterial steel(1, 200.0, 0.0);
    UniaxialFiber2d fiber(7, steel, 0.5, 2.5);
    // z starts at 1.0 so that reading back 0.0 proves getLocation writes it, although a plane
    // fiber is given only y.
    double y = 0.0, z = 1.0;
    fiber.getLocation(y, z);
    EXPECT_EQ(y, 2.5);
    EXPECT_EQ(z, 0.0);

    // Unit curvature about z: eps - y*kappa = -2.5.
    ASSERT_EQ(fiber.setTrialFiberStrain(vec({0.0, 1.0})), 0);
    EXPECT_DOUBLE_EQ(fiber.getMaterial()->getStrain(), -2.5);
    const Vector &f = fiber.getStressResultantContribution();
    // The stress is 200 * -2.5 = -500, so the force is -500 * 0.5 = -250 and the moment -2.5 *
    // -250 = 625.
    EXPECT_DOUBLE_EQ(f(0), 200.0 * -2.5 * 0.5); // P
    EXPECT_DOUBLE_EQ(f(1), -2.5 * f(0));        // Mz = -y * force
    const Matrix &k = fiber.getTangentContribution();
    // With EA = 200 * 0.5 = 100, the entries are EA, -y * EA = -250 and y * y * EA = 625. The
    // factor -y is the one that turns curvature into strain.
    EXPECT_DOUBLE_EQ(k(0, 0), 100.0);
    EXPECT_DOUBLE_EQ(k(0, 1), -250.0);
    EXPECT_DOUBLE_EQ(k(1, 1), 625.0);
    EXPECT_EQ(fiber.getType()(0), 2);
    EXPECT_EQ(fiber.getType()(1), 1);
}

TEST(UniaxialFiber2d, CopiesOfCopiesKeepTheLocationAndTheirOwnMaterial) {
    ElasticMaterial steel(1, 200.0, 0.0);
    UniaxialFiber2d fiber(7, steel, 0.5, 2.5);
    std::unique_ptr<Fiber> copy(fiber.getCopy());
    // The second copy is made from the first, so everything getCopy reads must itself have
    // survived a copy.
    std::unique_ptr<Fiber> copyOfCopy(copy->getCopy());
    double y = 0.0, z = 0.0;
    copyOfCopy->getLocation(y, z);
    EXPECT_EQ(y, 2.5);
    EXPECT_EQ(copyOfCopy->getArea(), 0.5);
    EXPECT_EQ(copyOfCopy->getTag(), 7);
    // Each fiber needs a material of its own, or a trial strain set in one would show up in the
    // other.
    EXPECT_NE(copyOfCopy->getMaterial(), fiber.getMaterial());
}

TEST(UniaxialFiber3d, StrainsByBothCurvatures) {
    ElasticMaterial steel(1, 100.0, 0.0);
    UniaxialFiber3d fiber(3, steel, 2.0, vec({1.5, -2.0}));
    double y = 0.0, z = 0.0;
    fiber.getLocation(y, z);
    EXPECT_EQ(y, 1.5);
    EXPECT_EQ(z, -2.0);
    // eps - y*kz + z*ky = 0.01 - 1.5*0.002 + (-2)*0.003 = 0.001
    ASSERT_EQ(fiber.setTrialFiberStrain(vec({0.01, 0.002, 0.003})), 0);
    EXPECT_NEAR(fiber.getMaterial()->getStrain(), 0.001, 1e-16);
    const Vector &f = fiber.getStressResultantContribution();
    // The force is 0.2, so the moments are -0.3 and -0.4. They use the same factors as the strain,
    // -y and +z; changing one sign alone would break the match between strain and force.
    double force = 100.0 * 0.001 * 2.0;
    EXPECT_NEAR(f(0), force, 1e-14);
    EXPECT_NEAR(f(1), -1.5 * force, 1e-14);
    EXPECT_NEAR(f(2), -2.0 * force, 1e-14);
    const Matrix &k = fiber.getTangentContribution();
    // The coupling term is EA * (-y) * z = 200 * -1.5 * -2 = 600, and the tangent has to stay
    // symmetric.
    EXPECT_DOUBLE_EQ(k(1, 2), 200.0 * -1.5 * -2.0);
    EXPECT_DOUBLE_EQ(k(2, 1), k(1, 2));
    std::unique_ptr<Fiber> copy(fiber.getCopy());
    copy->getLocation(y, z);
    EXPECT_EQ(y, 1.5);
    EXPECT_EQ(z, -2.0);
}

TEST(UniaxialFiber, ResponsesOfTheFiberAndOfItsMaterial) {
    ElasticMaterial steel(1, 200.0, 0.0);
    UniaxialFiber2d fiber(7, steel, 0.5, 2.5);
    fiber.setTrialFiberStrain(vec({0.01, 0.0}));
    Information info;
    // With a count of 0 there is no word to read, so the null array must give no handle.
    EXPECT_EQ(fiber.setResponse(nullptr, 0, info), nullptr);

    for (const char *word : {"force", "forces"}) {
        const char *words[] = {word};
        std::unique_ptr<ResponseHandle> handle(fiber.setResponse(words, 1, info));
        ASSERT_NE(handle, nullptr) << word;
        ASSERT_EQ(handle->getResponse(), 0);
        // Strain 0.01 gives stress 2, and the area 0.5 makes the axial force 1.
        EXPECT_DOUBLE_EQ((*handle->getInformation().vectorValue)(0), 1.0);
    }
    const char *stress[] = {"stress"};
    std::unique_ptr<ResponseHandle> handle(fiber.setResponse(stress, 1, info));
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(handle->getResponse(), 0);
    // A material's stress arrives in doubleValue, not in vectorValue, and without the area: 200 *
    // 0.01 = 2.
    EXPECT_DOUBLE_EQ(handle->getInformation().doubleValue, 2.0);
}

TEST(UniaxialFiber, RoundTripRecreatesTheMaterialAndTheGeometry) {
    Steel01 steel(4, 60.0, 29000.0, 0.02, 0.0, 1.0, 0.0, 1.0);
    UniaxialFiber3d fiber(9, steel, 0.44, vec({3.0, -1.0}));
    fiber.getMaterial()->setDbTag(0);
    std::unique_ptr<Fiber> back = roundTrip(fiber);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getTag(), 9);
    EXPECT_EQ(back->getArea(), 0.44);
    double y = 0.0, z = 0.0;
    back->getLocation(y, z);
    EXPECT_EQ(y, 3.0);
    EXPECT_EQ(z, -1.0);
    ASSERT_NE(back->getMaterial(), nullptr);
    EXPECT_EQ(back->getMaterial()->getClassTag(), steel.getClassTag());
    // Compared with the sender's present tag and not with the 0 set above, so the check holds
    // whether or not sending gives the material a tag.
    EXPECT_EQ(back->getMaterial()->getDbTag(), fiber.getMaterial()->getDbTag());

    UniaxialFiber2d plane(2, steel, 1.5, -4.0);
    std::unique_ptr<Fiber> planeBack = roundTrip(plane);
    ASSERT_NE(planeBack, nullptr);
    planeBack->getLocation(y, z);
    EXPECT_EQ(y, -4.0);
    EXPECT_EQ(planeBack->getArea(), 1.5);
}

} // namespace
