#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/RecordingStream.h"
#include "domain/MemoryChannel.h"
#include "material/continuum/BeamFiberMaterial.h"
#include "material/continuum/ContinuumTestSupport.h"
#include "material/continuum/ElasticIsotropic3D.h"
#include "material/continuum/ElasticIsotropicMaterial.h"
#include "material/continuum/J2Plasticity.h"
#include "material/continuum/PlaneStressMaterial.h"
#include "material/continuum/PlateFiberMaterial.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

using Owned = std::unique_ptr<NDMaterial>;

// A three-dimensional elastic material that reports a tangent twenty times
// too soft in the normal directions: a Newton iteration built on it
// overshoots and diverges.
class SoftTangentMaterial : public ElasticIsotropic3D {
public:
    SoftTangentMaterial() : ElasticIsotropic3D(1, 1.0, 0.25, 0.0) {}
    const Matrix &getTangent() override {
        soft = ElasticIsotropic3D::getTangent();
        for (int i = 0; i < 6; i++)
            for (int j = 0; j < 6; j++)
                soft(i, j) *= 0.05;
        return soft;
    }
    NDMaterial *getCopy(const char *) override { return new SoftTangentMaterial(); }
    NDMaterial *getCopy() override { return new SoftTangentMaterial(); }

private:
    Matrix soft{6, 6};
};

// A linear three-dimensional material whose stiffness couples every pair of
// components, so that a wrapper's solved strains are all non-zero and
// distinct.
class CoupledElasticMaterial : public ElasticIsotropic3D {
public:
    CoupledElasticMaterial() : ElasticIsotropic3D(1, 1.0, 0.25, 0.0) {
        for (int i = 0; i < 6; i++)
            for (int j = 0; j < 6; j++)
                D(i, j) = i == j ? 10.0 + i : 1.0 / (1.0 + i + j);
    }
    int setTrialStrain(const Vector &e) override {
        strain = e;
        return 0;
    }
    const Vector &getStress() override {
        stress = D * strain;
        return stress;
    }
    const Matrix &getTangent() override { return D; }
    const Matrix &getInitialTangent() override { return D; }
    NDMaterial *getCopy(const char *) override { return new CoupledElasticMaterial(); }
    NDMaterial *getCopy() override { return new CoupledElasticMaterial(); }

    Matrix D{6, 6};

private:
    Vector strain{6}, stress{6};
};

TEST(PlaneStressMaterial, CondensesAnElasticMaterialToPlaneStress) {
    ElasticIsotropicMaterial elastic(1, 1.0, 0.25, 3.0);
    PlaneStressMaterial m(2, elastic);
    ASSERT_TRUE(m.hasMaterial());
    ASSERT_EQ(m.setTrialStrain(vec({0.001, 0.0005, 0.002})), 0);
    const double c = 1.0 / (1 - 0.0625);
    const Matrix &D = m.getTangent();
    EXPECT_NEAR(D(0, 0), c, 1e-12);
    EXPECT_NEAR(D(0, 1), 0.25 * c, 1e-12);
    EXPECT_NEAR(D(2, 2), 0.75 / 2 * c, 1e-12);
    EXPECT_NEAR(D(0, 2), 0.0, 1e-12);
    EXPECT_NEAR(m.getStress()(0), c * (0.001 + 0.25 * 0.0005), 1e-12);
    EXPECT_EQ(m.getDensity(), 3.0);
    EXPECT_STREQ(m.getType(), "PlaneStress");
    EXPECT_EQ(m.getOrder(), 3);
}

TEST(BeamFiberMaterial, CondensesAnElasticMaterialToEAndG) {
    ElasticIsotropicMaterial elastic(1, 200.0, 0.25, 0.0);
    BeamFiberMaterial m(2, elastic);
    ASSERT_EQ(m.setTrialStrain(vec({0.001, 0.002, 0.003})), 0);
    const Matrix &D = m.getTangent();
    EXPECT_NEAR(D(0, 0), 200.0, 1e-9);
    EXPECT_NEAR(D(1, 1), 80.0, 1e-9);
    EXPECT_NEAR(D(2, 2), 80.0, 1e-9);
    EXPECT_NEAR(D(0, 1), 0.0, 1e-9);
    EXPECT_NEAR(m.getInitialTangent()(0, 0), 200.0, 1e-9);
    Owned other(m.getCopy("PlateFiber"));
    EXPECT_EQ(other, nullptr);
    Owned same(m.getCopy("BeamFiber"));
    EXPECT_NE(same, nullptr);
}

TEST(PlateFiberMaterial, CondensesAnElasticMaterialToThePlateFiberForm) {
    ElasticIsotropicMaterial elastic(1, 1.0, 0.25, 0.0);
    PlateFiberMaterial m(2, elastic);
    ASSERT_EQ(m.setTrialStrain(vec({0.001, 0.0, 0.0, 0.0, 0.0})), 0);
    const double c = 1.0 / (1 - 0.0625);
    EXPECT_NEAR(m.getTangent()(0, 0), c, 1e-12);
    EXPECT_NEAR(m.getTangent()(3, 3), 0.5 / 1.25, 1e-12);
    Owned any(m.getCopy("ThreeDimensional"));
    ASSERT_NE(any, nullptr);
    EXPECT_STREQ(any->getType(), "PlateFiber");
}

TEST(ContinuumWrappers, TangentsAreStressDerivativesAroundJ2) {
    J2Plasticity proto(1, 0, 100.0, 50.0, 1.0, 1.5, 3.0, 5.0, 0.0);
    PlaneStressMaterial planeStress(2, proto);
    expectTangentIsStressDerivative(planeStress, vec({0.012, -0.004, 0.015}), 1e-7, 1e-5);
    PlateFiberMaterial plateFiber(3, proto);
    expectTangentIsStressDerivative(plateFiber, vec({0.012, -0.004, 0.015, -0.006, 0.003}), 1e-7,
                                    1e-5);
    BeamFiberMaterial beamFiber(4, proto);
    expectTangentIsStressDerivative(beamFiber, vec({0.012, 0.015, -0.006}), 1e-7, 1e-5);
}

TEST(ContinuumWrappers, ADivergingIterationFailsTheTrial) {
    SoftTangentMaterial soft;
    ConsoleRecorder console;
    PlaneStressMaterial planeStress(1, soft);
    EXPECT_EQ(planeStress.setTrialStrain(vec({0.001, 0.0, 0.0})), -1);
    BeamFiberMaterial beamFiber(1, soft);
    EXPECT_EQ(beamFiber.setTrialStrain(vec({0.001, 0.0, 0.0})), -1);
    PlateFiberMaterial plateFiber(1, soft);
    EXPECT_EQ(plateFiber.setTrialStrain(vec({0.001, 0.0, 0.0, 0.0, 0.0})), -1);
    EXPECT_NE(console.text().find("PlateFiberMaterial::setTrialStrain - no convergence"),
              std::string::npos);
}

TEST(ContinuumWrappers, ConvergenceIsRelativeToTheStressLevel) {
    // Stresses of 1e8 (a modulus in pascals): an absolute 1e-8 on the
    // out-of-plane stress would be below the rounding of the stress itself.
    ElasticIsotropicMaterial elastic(1, 2.0e11, 0.3, 0.0);
    PlaneStressMaterial m(1, elastic);
    EXPECT_EQ(m.setTrialStrain(vec({0.001, 0.0007, 0.0003})), 0);
    EXPECT_NEAR(m.getStress()(0), 2.0e11 / 0.91 * (0.001 + 0.3 * 0.0007), 1e-3);
}

TEST(ContinuumWrappers, WithoutAThreeDimensionalCopyEveryTrialFails) {
    J2Plasticity proto(1, 0, 100.0, 50.0, 1.0, 1.0, 0.0, 0.0, 0.0);
    Owned plateForm(proto.getCopy("PlateFiber"));
    ConsoleRecorder console;
    // A plate-fiber J2 form has every form but "BeamFiber"; the cross
    // check is a wrapper around a material without a 3-D form.
    class NoThreeD : public ElasticIsotropic3D {
    public:
        NoThreeD() : ElasticIsotropic3D(1, 1.0, 0.2, 0.0) {}
        NDMaterial *getCopy(const char *) override { return nullptr; }
    } none;
    BeamFiberMaterial m(1, none);
    EXPECT_FALSE(m.hasMaterial());
    EXPECT_EQ(m.setTrialStrain(vec({0.001, 0.0, 0.0})), -1);
    EXPECT_EQ(m.getCopy(), nullptr);
    EXPECT_NE(console.text().find("BeamFiberMaterial::BeamFiberMaterial -- failed to get copy of "
                                  "material\n"),
              std::string::npos);
}

// Each wrapper solves the components it does not take for vanishing
// stresses and records the committed ones in its own order: plane stress
// (e33, g31, g23), plate fiber (e33), beam fiber (e22, e33, g23). With a
// linear material the solved strains are D_ss^-1 D_sg e_g, solved here by
// elimination; a record in another order would give a restored wrapper
// another state than the one saved.
TEST(ContinuumWrappers, RecordTheSolvedStrainsInTheirOwnOrder) {
    struct Case {
        const char *name;
        std::vector<int> given;    // 3-D positions of the wrapper's components
        std::vector<int> recorded; // 3-D positions of the record's values
    } cases[] = {
        {"PlaneStress", {0, 1, 3}, {2, 5, 4}},
        {"PlateFiber", {0, 1, 3, 4, 5}, {2}},
        {"BeamFiber", {0, 3, 5}, {1, 2, 4}},
    };
    CoupledElasticMaterial inner;
    for (const Case &c : cases) {
        std::unique_ptr<NDMaterial> m;
        if (std::string(c.name) == "PlaneStress")
            m = std::make_unique<PlaneStressMaterial>(2, inner);
        else if (std::string(c.name) == "PlateFiber")
            m = std::make_unique<PlateFiberMaterial>(2, inner);
        else
            m = std::make_unique<BeamFiberMaterial>(2, inner);
        const int n = static_cast<int>(c.given.size());
        double e[6] = {0, 0, 0, 0, 0, 0};
        Vector given(n);
        for (int i = 0; i < n; i++) {
            given(i) = 0.001 * (i + 1) * (i % 2 == 0 ? 1.0 : -1.0);
            e[c.given[i]] = given(i);
        }
        ASSERT_EQ(m->setTrialStrain(given), 0) << c.name;
        ASSERT_EQ(m->commitState(), 0);

        // Gaussian elimination of D_ss x = -D_sg e_g over the solved positions.
        std::vector<int> solved;
        for (int k = 0; k < 6; k++)
            if (std::find(c.given.begin(), c.given.end(), k) == c.given.end())
                solved.push_back(k);
        const int ns = static_cast<int>(solved.size());
        std::vector<std::vector<double>> a(ns, std::vector<double>(ns + 1, 0.0));
        for (int i = 0; i < ns; i++) {
            for (int j = 0; j < ns; j++)
                a[i][j] = inner.D(solved[i], solved[j]);
            for (int g : c.given)
                a[i][ns] -= inner.D(solved[i], g) * e[g];
        }
        for (int p = 0; p < ns; p++)
            for (int i = p + 1; i < ns; i++) {
                const double f = a[i][p] / a[p][p];
                for (int j = p; j <= ns; j++)
                    a[i][j] -= f * a[p][j];
            }
        for (int i = ns - 1; i >= 0; i--) {
            double sum = a[i][ns];
            for (int j = i + 1; j < ns; j++)
                sum -= a[i][j] * e[solved[j]];
            e[solved[i]] = sum / a[i][i];
        }

        MemoryChannel channel;
        m->setDbTag(9);
        ASSERT_EQ(m->sendSelf(1, channel), 0) << c.name;
        const std::vector<double> *record =
            channel.message('V', static_cast<int>(c.recorded.size()), 9, 1);
        ASSERT_NE(record, nullptr) << c.name;
        for (std::size_t k = 0; k < c.recorded.size(); k++) {
            EXPECT_NE(e[c.recorded[k]], 0.0);
            EXPECT_NEAR((*record)[k], e[c.recorded[k]], 1e-12 * 0.001) << c.name << " " << k;
        }
        // The condensed stress is the full stress of the solved strain.
        const Vector &stress = m->getStress();
        for (int i = 0; i < n; i++) {
            double expected = 0.0;
            for (int j = 0; j < 6; j++)
                expected += inner.D(c.given[i], j) * e[j];
            EXPECT_NEAR(stress(i), expected, 1e-14) << c.name << " " << i;
        }
    }
}

TEST(PlaneStressMaterial, CopiesKeepTheSolvedStrainsButTheMaterialStartsAfresh) {
    J2Plasticity proto(1, 0, 100.0, 50.0, 1.0, 1.0, 0.0, 0.0, 0.0);
    PlaneStressMaterial m(2, proto);
    m.setTrialStrain(vec({0.03, 0.0, 0.0}));
    m.commitState();
    Owned copy(m.getCopy());
    // The copy's J2 has no plastic strain: an elastic step from its virgin
    // state at the same strain gives a larger stress than the yielded one.
    copy->setTrialStrain(vec({0.001, 0.0, 0.0}));
    m.setTrialStrain(vec({0.001, 0.0, 0.0}));
    EXPECT_NE(copy->getStress()(0), m.getStress()(0));
}

TEST(PlaneStressMaterial, SendsTheCommittedSolvedStrainsAndItsMaterial) {
    ElasticIsotropicMaterial elastic(1, 1.0, 0.25, 0.0);
    PlaneStressMaterial m(2, elastic);
    m.setTrialStrain(vec({0.001, 0.0, 0.0}));
    m.commitState();
    MemoryChannel channel;
    m.setDbTag(9);
    ASSERT_EQ(m.sendSelf(1, channel), 0);
    EXPECT_EQ(channel.sends('I', 3), 1);
    EXPECT_EQ(channel.sends('V', 3), 1);
    EXPECT_EQ(channel.sends('V', 4), 1);

    // A broker that knows no continuum material: the receiver says so.
    PlaneStressMaterial blank;
    blank.setDbTag(9);
    FEM_ObjectBroker none;
    ConsoleRecorder console;
    EXPECT_EQ(blank.recvSelf(1, channel, none), -1);
    EXPECT_EQ(console.text(), "PlaneStressMaterial::recvSelf() - failed to get a material of "
                              "type: 16\n");
}

} // namespace
