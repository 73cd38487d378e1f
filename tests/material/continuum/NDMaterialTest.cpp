/*
 * Checks what a two-dimensional elastic material and a three-dimensional integration point give
 * back to their callers. The material tests set a trial strain, then read it back through response
 * handles or the committed getters. The integration point test builds one point with a material
 * and one without, and compares their reports, which are split between standard output and the
 * recorded console.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Information.h"
#include "core/RecordingStream.h"
#include "domain/ResponseHandle.h"
#include "material/continuum/ContinuumTestSupport.h"
#include "material/continuum/ElasticIsotropicMaterial.h"
#include "material/continuum/ElasticIsotropicPlaneStrain2D.h"
#include "material/continuum/GaussPoint3D.h"

namespace {

TEST(NDMaterial, ResponseWords) {
    ElasticIsotropicPlaneStrain2D m(1, 1000.0, 0.25, 0.0);
    m.setTrialStrain(vec({0.001, 0.0, 0.0}));
    Information info;
    const char *stress[] = {"stress"};
    const char *stresses[] = {"stresses"};
    const char *strains[] = {"strains"};
    const char *tangent[] = {"tangent"};
    const char *capital[] = {"Stress"};
    std::unique_ptr<ResponseHandle> a(m.setResponse(stress, 1, info));
    std::unique_ptr<ResponseHandle> b(m.setResponse(stresses, 1, info));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // getResponse() has to run before the handle's vectorValue is read; the ASSERT stops the test
    // if either call fails.
    ASSERT_EQ(a->getResponse(), 0);
    ASSERT_EQ(b->getResponse(), 0);
    EXPECT_EQ((*a->getInformation().vectorValue)(0), (*b->getInformation().vectorValue)(0));
    // Plane strain normal stiffness E(1 - nu) / ((1 + nu)(1 - 2 nu)) = 750 / 0.625 = 1200, so a
    // strain of 0.001 gives a stress of 1.2.
    EXPECT_NEAR((*a->getInformation().vectorValue)(0), 1000.0 * 0.75 / (1.25 * 0.5) * 0.001, 1e-9);
    std::unique_ptr<ResponseHandle> c(m.setResponse(strains, 1, info));
    ASSERT_EQ(c->getResponse(), 0);
    EXPECT_EQ((*c->getInformation().vectorValue)(0), 0.001);
    std::unique_ptr<ResponseHandle> d(m.setResponse(tangent, 1, info));
    ASSERT_EQ(d->getResponse(), 0);
    EXPECT_EQ(d->getInformation().matrixValue->noRows(), 3);
    // Response words are case-sensitive, and an unknown word or an empty argument list yields a
    // null handle.
    EXPECT_EQ(m.setResponse(capital, 1, info), nullptr);
    EXPECT_EQ(m.setResponse(capital, 0, info), nullptr);
    EXPECT_EQ(m.getResponse(4, info), -1);
}

TEST(NDMaterial, CommittedValuesDefaultToTheTrialOnes) {
    ElasticIsotropicPlaneStrain2D m(1, 1000.0, 0.25, 0.0);
    m.setTrialStrain(vec({0.001, 0.0, 0.0}));
    // No commitState() has been called, so the committed getters must follow the trial state.
    EXPECT_EQ(m.getCommittedStrain()(0), 0.001);
    EXPECT_EQ(m.getCommittedStress()(0), m.getStress()(0));
}

TEST(GaussPoint3D, ReportsItsHeaderAndMaterial) {
    ElasticIsotropicMaterial proto(5, 1.0, 0.2, 0.0);
    std::unique_ptr<NDMaterial> m3d(proto.getCopy("3D"));
    GaussPoint3D point(1, 2, 3, -0.5, 0.25, 0.125, 1.0, 0.5, 2.0, m3d.get());
    EXPECT_STREQ(point.getMaterialType(), "ElasticIsotropic3D");
    EXPECT_EQ(point.getMaterialTag(), 5);
    // The point works on its own copy, so m3d keeps ownership of the material passed in.
    EXPECT_NE(point.getMaterial(), m3d.get());
    ConsoleRecorder console;
    testing::internal::CaptureStdout();
    point.report("point 1");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("\n\t---Gauss point #r 1 #s 2  #t 3 \n"), 0u);
    EXPECT_NE(out.find("\tr->-5.00000000e-01   s->2.50000000e-01   t->1.25000000e-01  \n"),
              std::string::npos);
    // The label is joined to the material type with no separator.
    EXPECT_EQ(console.text().find("point 1ElasticIsotropic3D\n"), 0u);

    GaussPoint3D empty(0, 0, 0, 0, 0, 0, 1, 1, 1, nullptr);
    console.clear();
    testing::internal::CaptureStdout();
    empty.report(nullptr);
    // Ends the capture; only the console text matters here.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(console.text(), "Empty Material Model\n");
    EXPECT_EQ(empty.commitState(), -1);
}

} // namespace
