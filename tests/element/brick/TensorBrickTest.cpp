#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "LineCounter.h"
#include "core/ID.h"
#include "core/Information.h"
#include "core/RecordingStream.h"
#include "domain/BrickSelfWeight.h"
#include "domain/MemoryChannel.h"
#include "domain/ResponseHandle.h"
#include "element/brick/BrickShapeFunctions.h"
#include "element/brick/EightNodeBrick.h"
#include "element/brick/TwentyNodeBrick.h"
#include "element/continuum/ContinuumModel.h"
#include "material/continuum/ElasticIsotropic3D.h"
#include "material/template/DruckerPragerPotentialSurface.h"
#include "material/template/DruckerPragerYieldSurface.h"
#include "material/template/EPState.h"
#include "material/template/LinearScalarEvolutionLaw.h"
#include "material/template/Template3Dep.h"
#include "material/template/VonMisesPotentialSurface.h"
#include "material/template/VonMisesYieldSurface.h"
#include "persistence/FEM_ObjectBroker.h"

using namespace brick_shape;

namespace {

// The nodes of a box [0, a] x [0, b] x [0, c] in the bricks' order: node K
// sits at ((1 + r_K) a/2, (1 + s_K) b/2, (1 + t_K) c/2).
void boxNodes(ContinuumModel &model, int numNodes, double a, double b, double c, int firstTag = 1) {
    for (int K = 1; K <= numNodes; K++) {
        double r, s, t;
        nodeNaturalCoordinates(K, r, s, t);
        model.node(firstTag + K - 1, 3, (1 + r) * a / 2, (1 + s) * b / 2, (1 + t) * c / 2);
    }
}

EightNodeBrick *brick8(int tag, const int *n, NDMaterial *m, double b3 = 0.0, double rho = 0.0) {
    return new EightNodeBrick(tag, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], m, 0.0, 0.0, b3,
                              rho, 0.0);
}

TwentyNodeBrick *brick20(int tag, const int *n, NDMaterial *m, double b3 = 0.0, double rho = 0.0) {
    return new TwentyNodeBrick(tag, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8], n[9],
                               n[10], n[11], n[12], n[13], n[14], n[15], n[16], n[17], n[18], n[19],
                               m, 0.0, 0.0, b3, rho, 0.0);
}

const int oneToTwenty[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

// Rollers on x = 0, y = 0 and z = 0, so that a single element takes a
// uniaxial stress along z.
void rollers(ContinuumModel &model, int numNodes) {
    for (int K = 1; K <= numNodes; K++) {
        const Vector &x = model.domain.getNode(K)->getCoords();
        for (int d = 0; d < 3; d++)
            if (x(d) == 0.0)
                model.fix(K, d);
    }
}

double responseValue(Element &e, const char *word, int entry) {
    Information info;
    const char *argv[1] = {word};
    std::unique_ptr<ResponseHandle> h(e.setResponse(argv, 1, info));
    if (h == nullptr)
        return NAN;
    h->getResponse();
    return h->getInformation().vectorValue != nullptr ? (*h->getInformation().vectorValue)(entry)
                                                      : NAN;
}

} // namespace

TEST(BrickShapeFunctions, InterpolateTheirNodesAndSumToOne) {
    for (int n : {8, 20}) {
        double h[20];
        for (int K = 1; K <= n; K++) {
            double r, s, t;
            nodeNaturalCoordinates(K, r, s, t);
            shapeFunctions(n, r, s, t, h);
            for (int L = 1; L <= n; L++)
                EXPECT_NEAR(h[L - 1], K == L ? 1.0 : 0.0, 1e-15) << n << " " << K << " " << L;
        }
        shapeFunctions(n, 0.3, -0.7, 0.45, h);
        double sum = 0.0;
        for (int K = 0; K < n; K++)
            sum += h[K];
        EXPECT_NEAR(sum, 1.0, 1e-15) << n;
    }
    double h[20];
    shapeFunctions(8, 0, 0, 0, h);
    for (int K = 0; K < 8; K++)
        EXPECT_DOUBLE_EQ(h[K], 0.125);
    shapeFunctions(20, 0, 0, 0, h);
    for (int K = 0; K < 20; K++)
        EXPECT_DOUBLE_EQ(h[K], K < 8 ? -0.25 : 0.25);
}

TEST(BrickShapeFunctions, DerivativesAreThoseOfTheFunctions) {
    const double r = 0.21, s = -0.63, t = 0.37, e = 1e-6;
    for (int n : {8, 20}) {
        double dh[60], up[20], down[20];
        naturalDerivatives(n, r, s, t, dh);
        for (int i = 0; i < 3; i++) {
            const double shift[3] = {i == 0 ? e : 0, i == 1 ? e : 0, i == 2 ? e : 0};
            shapeFunctions(n, r + shift[0], s + shift[1], t + shift[2], up);
            shapeFunctions(n, r - shift[0], s - shift[1], t - shift[2], down);
            for (int K = 0; K < n; K++)
                EXPECT_NEAR(dh[3 * K + i], (up[K] - down[K]) / (2 * e), 1e-9) << n << K << i;
        }
    }
    // Two of the published derivatives, of nodes 8 and 20.
    double dh8[24], dh20[60];
    naturalDerivatives(8, r, s, t, dh8);
    EXPECT_NEAR(dh8[3 * 7 + 0], (1 - s) * (1 - t) / 8, 1e-15);
    EXPECT_NEAR(dh8[3 * 7 + 1], -(1 + r) * (1 - t) / 8, 1e-15);
    naturalDerivatives(20, r, s, t, dh20);
    EXPECT_NEAR(dh20[3 * 19 + 2], -t * (1 + r) * (1 - s) / 2, 1e-15);
}

TEST(BrickShapeFunctions, GaussRulesIntegratePolynomialsToTheirOrder) {
    for (int order = 1; order <= 6; order++)
        for (int degree = 0; degree <= 2 * order - 1; degree++) {
            double sum = 0.0;
            for (int p = 1; p <= order; p++)
                sum += gaussWeight(order, p) * std::pow(gaussAbscissa(order, p), degree);
            const double exact = degree % 2 == 0 ? 2.0 / (degree + 1) : 0.0;
            EXPECT_NEAR(sum, exact, 1e-14) << order << " " << degree;
        }
    EXPECT_EQ(gaussAbscissa(2, 1), -0.577350269189626);
    EXPECT_EQ(gaussWeight(3, 2), 0.888888888888889);
    EXPECT_EQ(gaussWeight(7, 1), 0.0);
}

// On the unit cube J = I/2 at every point, and the weights of both rules
// add up to the volume 1.
TEST(TensorBrick, UnitCubeGeometry) {
    ElasticIsotropic3D m(1, 1000.0, 0.25, 0.0);
    for (int n : {8, 20}) {
        ContinuumModel model;
        boxNodes(model, n, 1, 1, 1);
        TensorBrick *e = n == 8 ? static_cast<TensorBrick *>(brick8(1, oneToTwenty, &m))
                                : brick20(1, oneToTwenty, &m);
        model.element(e);
        ASSERT_TRUE(e->isAttached());
        const BrickGeometry &geo = e->getGeometry();
        double volume = 0.0;
        for (int g = 0; g < geo.numPoints(); g++) {
            EXPECT_NEAR(geo.detJ(g), 0.125, 1e-15);
            volume += geo.weight(g);
        }
        EXPECT_NEAR(volume, 1.0, 1e-14) << n;
    }
    // The 8-node points sit at 0.5 +- 0.577350269189626/2.
    ContinuumModel model;
    boxNodes(model, 8, 1, 1, 1);
    EightNodeBrick *e = brick8(1, oneToTwenty, &m);
    model.element(e);
    EXPECT_EQ(responseValue(*e, "gausspoint", 0), 8.0);
    EXPECT_NEAR(responseValue(*e, "GaussPoint", 1), 0.5 - 0.577350269189626 / 2, 1e-15);
    EXPECT_NEAR(responseValue(*e, "gausspoint", 24), 0.5 + 0.577350269189626 / 2, 1e-15);
}

// A unit cube under a uniaxial stress 1 along z (E = 1000, nu = 0.25):
// strain 1e-3 along z, -2.5e-4 across, stress 1 at every point and a
// reaction of 1 on the supported face.
TEST(TensorBrick, UnitCubeUnderUniaxialStress) {
    ElasticIsotropic3D m(1, 1000.0, 0.25, 0.0);
    for (int n : {8, 20}) {
        ContinuumModel model;
        boxNodes(model, n, 1, 1, 1);
        rollers(model, n);
        TensorBrick *e = n == 8 ? static_cast<TensorBrick *>(brick8(1, oneToTwenty, &m))
                                : brick20(1, oneToTwenty, &m);
        model.element(e);
        // The consistent loads of a uniform traction: 1/4 at each corner of
        // a bilinear face; -1/12 at the corners and 1/3 at the mid-edge
        // nodes of a serendipity face.
        for (int K = 1; K <= n; K++) {
            const Vector &x = model.domain.getNode(K)->getCoords();
            if (x(2) != 1.0)
                continue;
            const bool corner = K <= 8;
            model.load(K, 2, n == 8 ? 0.25 : (corner ? -1.0 / 12 : 1.0 / 3));
        }
        ASSERT_GT(model.solve(), 0) << n;
        EXPECT_NEAR(model.disp(1, 2), 1e-3, 1e-15) << n;
        EXPECT_NEAR(model.disp(1, 0), -2.5e-4, 1e-15) << n;
        EXPECT_NEAR(model.disp(1, 1), -2.5e-4, 1e-15) << n;
        const Vector &P = e->getResistingForce();
        double reaction = 0.0;
        for (int K = 1; K <= n; K++)
            if (model.domain.getNode(K)->getCoords()(2) == 0.0)
                reaction += P(3 * (K - 1) + 2);
        EXPECT_NEAR(reaction, -1.0, 1e-12) << n;
        for (int g = 0; g < e->getGeometry().numPoints(); g++) {
            const stresstensor s = e->getPointMaterial(g)->getStressTensor();
            EXPECT_NEAR(s.value(3, 3), 1.0, 1e-12);
            EXPECT_NEAR(s.value(1, 1), 0.0, 1e-12);
            EXPECT_NEAR(s.value(1, 2), 0.0, 1e-12);
        }
        EXPECT_NEAR(responseValue(*e, "stresses", 3), 1.0, 1e-12);
    }
}

// Self-weight: the nodal loads add up to rho g V; a factor 2 doubles them.
TEST(TensorBrick, SelfWeightAddsUpToTheWeight) {
    ElasticIsotropic3D m(1, 1000.0, 0.25, 0.0);
    ID tags(1);
    tags(0) = 1;
    BrickSelfWeight weight(1, tags);
    for (int n : {8, 20}) {
        ContinuumModel model;
        boxNodes(model, n, 2, 1, 0.5);
        TensorBrick *e = n == 8 ? static_cast<TensorBrick *>(brick8(1, oneToTwenty, &m, -9.81, 1.8))
                                : brick20(1, oneToTwenty, &m, -9.81, 1.8);
        model.element(e);
        e->zeroLoad();
        ASSERT_EQ(e->addLoad(&weight, 2.0), 0);
        const Vector &P = e->getResistingForce();
        double z = 0.0, x = 0.0;
        for (int K = 0; K < n; K++) {
            z += P(3 * K + 2);
            x += P(3 * K);
        }
        // The resisting force is minus the load.
        EXPECT_NEAR(z, 2.0 * 9.81 * 1.8 * 1.0, 1e-12) << n;
        EXPECT_NEAR(x, 0.0, 1e-12);
        // The mass matrix carries the same weight.
        const Matrix &M = e->getMass();
        double mass = 0.0;
        for (int i = 0; i < 3 * n; i += 3)
            for (int j = 0; j < 3 * n; j += 3)
                mass += M(i, j);
        EXPECT_NEAR(mass, 1.8 * 1.0, 1e-12);
    }
    // Without a density the load adds nothing, and answers so.
    ContinuumModel model;
    boxNodes(model, 8, 1, 1, 1);
    EightNodeBrick *e = brick8(1, oneToTwenty, &m, -9.81, 0.0);
    model.element(e);
    EXPECT_EQ(e->addLoad(&weight, 1.0), 0);
    EXPECT_EQ(e->getResistingForce().Norm(), 0.0);
}

TEST(TensorBrick, StiffnessIsSymmetricAndBlindToRigidTranslation) {
    ElasticIsotropic3D m(1, 1000.0, 0.3, 0.0);
    ContinuumModel model;
    // A distorted brick.
    const double x[8][3] = {{1.1, 1, 1.2}, {0, 1.1, 1}, {-0.1, 0, 0.9}, {1, -0.1, 1},
                            {1, 1, 0},     {0, 1, 0.1}, {0, 0, 0},      {0.9, 0, 0}};
    for (int K = 0; K < 8; K++)
        model.node(K + 1, 3, x[K][0], x[K][1], x[K][2]);
    EightNodeBrick *e = brick8(1, oneToTwenty, &m);
    model.element(e);
    ASSERT_TRUE(e->isAttached());
    Matrix K(e->getTangentStiff());
    for (int i = 0; i < 24; i++)
        for (int j = 0; j < 24; j++)
            EXPECT_NEAR(K(i, j), K(j, i), 1e-10 * std::fabs(K(i, i)));
    for (int K2 = 1; K2 <= 8; K2++) {
        Node *node = model.domain.getNode(K2);
        node->setTrialDisp(0.01, 0);
        node->setTrialDisp(-0.02, 1);
        node->setTrialDisp(0.03, 2);
    }
    ASSERT_EQ(e->update(), 0);
    EXPECT_NEAR(e->getResistingForce().Norm(), 0.0, 1e-12);
}

// Forces follow the trial displacements: asking twice gives the same, past
// yield too (where the materials integrate from their committed state).
TEST(TensorBrick, ForcesFollowTheTrialDisplacements) {
    VonMisesYieldSurface ys;
    VonMisesPotentialSurface ps;
    LinearScalarEvolutionLaw law(100.0);
    EPState state(1000.0, 1000.0, 0.25, 0.0, stresstensor(0.0), straintensor(), straintensor(),
                  straintensor(), 1, std::vector<double>{5.0}.data(), 0, nullptr, 1, 0, 0, 0, 0.8,
                  0.75, 0.025, 0.5, 0.5);
    Template3Dep m(1, &ys, &ps, &state, &law);
    ContinuumModel model;
    boxNodes(model, 8, 1, 1, 1);
    EightNodeBrick *e = brick8(1, oneToTwenty, &m);
    model.element(e);
    for (int K = 1; K <= 8; K++) {
        const Vector &x = model.domain.getNode(K)->getCoords();
        model.domain.getNode(K)->setTrialDisp(0.02 * x(2) + 0.003 * x(0) * x(1), 0);
        model.domain.getNode(K)->setTrialDisp(-0.004 * x(2), 2);
    }
    Vector first(e->getResistingForce());
    Vector second(e->getResistingForce());
    ASSERT_EQ(e->update(), 0);
    Vector third(e->getResistingForce());
    for (int i = 0; i < 24; i++) {
        EXPECT_EQ(first(i), second(i));
        EXPECT_EQ(first(i), third(i));
    }
    EXPECT_GT(e->getPointMaterial(0)->getPlasticStrainTensor().q_deviatoric(), 0.0);
    // Set back and forth, the brick lands on the same forces.
    model.domain.getNode(1)->setTrialDisp(0.0, 0);
    e->getResistingForce();
    model.domain.getNode(1)->setTrialDisp(0.02 + 0.003, 0);
    Vector again(e->getResistingForce());
    for (int i = 0; i < 24; i++)
        EXPECT_NEAR(again(i), first(i), 1e-12);
}

// The tangent of a distorted 20-node brick is the derivative of its forces.
TEST(TensorBrick, TangentIsTheDerivativeOfTheForces) {
    ElasticIsotropic3D m(1, 1000.0, 0.3, 0.0);
    ContinuumModel model;
    for (int K = 1; K <= 20; K++) {
        double r, s, t;
        nodeNaturalCoordinates(K, r, s, t);
        model.node(K, 3, (1 + r) * (1 + 0.1 * s), (1 + s) * 0.8 + 0.05 * r * t, (1 + t) * 0.6);
    }
    TwentyNodeBrick *e = brick20(1, oneToTwenty, &m);
    model.element(e);
    ASSERT_TRUE(e->isAttached());
    expectTangentIsForceDerivative(*e, 1e-6, 1e-7);
}

// Von Mises (k = 5, linear hardening a = 100, E = 1000) in one brick under
// uniaxial compression: elastic to 5, then the slope E a / (E + a).
TEST(TensorBrick, VonMisesYieldsAtItsRadiusAndHardensAtTheElastoplasticSlope) {
    const double E = 1000.0, a = 100.0;
    VonMisesYieldSurface ys;
    VonMisesPotentialSurface ps;
    LinearScalarEvolutionLaw law(a);
    EPState state(E, E, 0.25, 0.0, stresstensor(0.0), straintensor(), straintensor(),
                  straintensor(), 1, std::vector<double>{5.0}.data(), 0, nullptr, 1, 0, 0, 0, 0.8,
                  0.75, 0.025, 0.5, 0.5);
    Template3Dep m(1, &ys, &ps, &state, &law);
    ContinuumModel model;
    boxNodes(model, 8, 1, 1, 1);
    rollers(model, 8);
    EightNodeBrick *e = brick8(1, oneToTwenty, &m);
    model.element(e);
    for (int step = 1; step <= 12; step++) {
        const double strain = 0.001 * step;
        for (int K = 1; K <= 4; K++)
            model.fix(K, 2, -strain);
        ASSERT_GT(model.solve(), 0) << step;
        model.domain.commit();
        const Vector &P = e->getResistingForce();
        double force = 0.0;
        for (int K = 0; K < 4; K++)
            force -= P(3 * K + 2);
        const double expected =
            strain <= 0.005 ? E * strain : 5.0 + E * a / (E + a) * (strain - 0.005);
        EXPECT_NEAR(force, expected, 1e-9) << step;
    }
}

// Drucker-Prager (alpha 0.1, k 10) without hardening in uniaxial
// compression: the plateau -0.1 s + s / sqrt(3) = 10, s = 20.949.
TEST(TensorBrick, DruckerPragerPlateausInCompression) {
    DruckerPragerYieldSurface ys;
    DruckerPragerPotentialSurface ps(0.1);
    EPState state(1000.0, 1000.0, 0.25, 0.0, stresstensor(0.0), straintensor(), straintensor(),
                  straintensor(), 2, std::vector<double>{0.1, 10.0}.data(), 0, nullptr, 1, 0, 0, 0,
                  0.8, 0.75, 0.025, 0.5, 0.5);
    Template3Dep m(1, &ys, &ps, &state);
    ContinuumModel model;
    boxNodes(model, 8, 1, 1, 1);
    rollers(model, 8);
    EightNodeBrick *e = brick8(1, oneToTwenty, &m);
    model.element(e);
    double force = 0.0;
    for (int step = 1; step <= 40; step++) {
        for (int K = 1; K <= 4; K++)
            model.fix(K, 2, -0.001 * step);
        ASSERT_GT(model.solve(), 0) << step;
        model.domain.commit();
        const Vector &P = e->getResistingForce();
        force = 0.0;
        for (int K = 0; K < 4; K++)
            force -= P(3 * K + 2);
        EXPECT_LE(force, 10.0 / (1.0 / std::sqrt(3.0) - 0.1) + 1e-9) << step;
    }
    EXPECT_NEAR(force, 20.949, 5e-4);
    EXPECT_NEAR(force, 10.0 / (1.0 / std::sqrt(3.0) - 0.1), 1e-9);
}

// A block of eight 20-node bricks with the pure bending field of a beam
// along z imposed on its boundary: the free interior nodes take the field
// exactly and the points carry sigma_zz = E kappa x only.
TEST(TensorBrick, TwentyNodePatchReproducesPureBending) {
    const double E = 1000.0, nu = 0.3, kappa = 1e-3;
    ElasticIsotropic3D m(1, E, nu, 0.0);
    ContinuumModel model;
    // Grid points at half steps of a 2 x 2 x 2 mesh of the box
    // [-1, 1] x [-0.5, 0.5] x [0, 3]; (i, j, k) from 0 to 4.
    auto tagOf = [](int i, int j, int k) { return 1 + i + 5 * j + 25 * k; };
    auto coord = [](int i, int j, int k, double *x) {
        x[0] = -1.0 + 0.5 * i;
        x[1] = -0.5 + 0.25 * j;
        x[2] = 0.75 * k;
    };
    auto field = [&](const double *x, double *u) {
        u[0] = -kappa / 2 * (x[2] * x[2] + nu * (x[0] * x[0] - x[1] * x[1]));
        u[1] = -kappa * nu * x[0] * x[1];
        u[2] = kappa * x[0] * x[2];
    };
    std::vector<int> used(125, 0);
    std::vector<TwentyNodeBrick *> elements;
    int tag = 1;
    for (int ek = 0; ek < 2; ek++)
        for (int ej = 0; ej < 2; ej++)
            for (int ei = 0; ei < 2; ei++) {
                int n[20];
                for (int K = 1; K <= 20; K++) {
                    double r, s, t;
                    nodeNaturalCoordinates(K, r, s, t);
                    const int i = 2 * ei + 1 + static_cast<int>(r);
                    const int j = 2 * ej + 1 + static_cast<int>(s);
                    const int k = 2 * ek + 1 + static_cast<int>(t);
                    n[K - 1] = tagOf(i, j, k);
                    if (!used[n[K - 1] - 1]) {
                        used[n[K - 1] - 1] = 1;
                        double x[3];
                        coord(i, j, k, x);
                        model.node(n[K - 1], 3, x[0], x[1], x[2]);
                        if (i == 0 || i == 4 || j == 0 || j == 4 || k == 0 || k == 4) {
                            double u[3];
                            field(x, u);
                            for (int d = 0; d < 3; d++)
                                model.fix(n[K - 1], d, u[d]);
                        }
                    }
                }
                TwentyNodeBrick *e = brick20(tag++, n, &m);
                model.element(e);
                elements.push_back(e);
            }
    ASSERT_GT(model.solve(), 0);
    for (int t = 1; t <= 125; t++) {
        if (!used[t - 1])
            continue;
        const Vector &x = model.domain.getNode(t)->getCoords();
        const double xs[3] = {x(0), x(1), x(2)};
        double u[3];
        field(xs, u);
        for (int d = 0; d < 3; d++)
            EXPECT_NEAR(model.disp(t, d), u[d], 1e-15) << t << " " << d;
    }
    for (TwentyNodeBrick *e : elements) {
        Information info;
        const char *word[1] = {"gausspoint"};
        std::unique_ptr<ResponseHandle> h(e->setResponse(word, 1, info));
        h->getResponse();
        const Vector positions(*h->getInformation().vectorValue);
        for (int g = 0; g < 27; g++) {
            const stresstensor s = e->getPointMaterial(g)->getStressTensor();
            const double xg = positions(3 * g + 1);
            EXPECT_NEAR(s.value(3, 3), E * kappa * xg, 1e-12);
            EXPECT_NEAR(s.value(1, 1), 0.0, 1e-12);
            EXPECT_NEAR(s.value(2, 2), 0.0, 1e-12);
            EXPECT_NEAR(s.value(1, 3), 0.0, 1e-12);
        }
    }
}

// The pile moment of an upright 20-node prism centred on x = 0 under
// sigma_zz = alpha x is 0.3333 * 3 * alpha * I, I = b a^3 / 12.
TEST(TwentyNodeBrick, PileMomentOfALinearVerticalStress) {
    const double E = 1000.0, kappa = 2e-3, a = 2.0, b = 0.6, h = 1.5;
    ElasticIsotropic3D m(1, E, 0.0, 0.0);
    ContinuumModel model;
    for (int K = 1; K <= 20; K++) {
        double r, s, t;
        nodeNaturalCoordinates(K, r, s, t);
        const double x = r * a / 2, y = s * b / 2, z = (1 + t) * h / 2;
        model.node(K, 3, x, y, z);
        // nu = 0: u_z = kappa x z, u_x = -kappa z^2 / 2 gives sigma_zz =
        // E kappa x only.
        model.domain.getNode(K)->setTrialDisp(-kappa * z * z / 2, 0);
        model.domain.getNode(K)->setTrialDisp(kappa * x * z, 2);
    }
    TwentyNodeBrick *e = brick20(1, oneToTwenty, &m);
    model.element(e);
    ASSERT_EQ(e->update(), 0);
    const double I = b * a * a * a / 12;
    EXPECT_NEAR(responseValue(*e, "PileM", 111), 0.3333 * 3 * E * kappa * I, 1e-6 * E * kappa * I);
    EXPECT_EQ(responseValue(*e, "PileM", 0), 27.0);
    // Another material: positions and stresses, no moment.
    VonMisesYieldSurface ys;
    VonMisesPotentialSurface ps;
    EPState state(E, E, 0.0, 0.0, stresstensor(0.0), straintensor(), straintensor(), straintensor(),
                  1, std::vector<double>{1e9}.data(), 0, nullptr, 1, 0, 0, 0, 0.8, 0.75, 0.025, 0.5,
                  0.5);
    Template3Dep t(2, &ys, &ps, &state);
    TwentyNodeBrick *other = brick20(2, oneToTwenty, &t);
    model.element(other);
    ASSERT_EQ(other->update(), 0);
    EXPECT_EQ(responseValue(*other, "PileM", 111), 0.0);
    EXPECT_NEAR(responseValue(*other, "PileM", 4), responseValue(*e, "PileM", 4), 1e-9);
}

// An element numbered inside out (faces swapped) or with a missing node is
// refused when it looks for its nodes, with the order it expects.
TEST(TensorBrick, InsideOutOrMissingNodesAreRefused) {
    ElasticIsotropic3D m(1, 1000.0, 0.25, 0.0);
    ContinuumModel model;
    boxNodes(model, 8, 1, 1, 1);
    ConsoleRecorder console;
    const int swapped[8] = {5, 6, 7, 8, 1, 2, 3, 4};
    EightNodeBrick *e = brick8(1, swapped, &m);
    e->setDomain(&model.domain);
    EXPECT_FALSE(e->isAttached());
    EXPECT_NE(console.text().find("EightNodeBrick (tag: 1): the Jacobian is not positive at Gauss "
                                  "point 1; the element needs nodes 1 to 4 counterclockwise"),
              std::string::npos);
    EXPECT_EQ(e->update(), -1);
    delete e;
    const int missing[8] = {1, 2, 3, 4, 5, 6, 7, 99};
    EightNodeBrick *f = brick8(2, missing, &m);
    f->setDomain(&model.domain);
    EXPECT_FALSE(f->isAttached());
    EXPECT_NE(console.text().find("FATAL ERROR EightNodeBrick (tag: 2), node not found in domain"),
              std::string::npos);
    EXPECT_EQ(f->getResistingForce().Norm(), 0.0);
    delete f;
    // A flat element (all nodes in one plane) is refused too, whatever its
    // size.
    ContinuumModel flat;
    for (int K = 1; K <= 8; K++) {
        double r, s, t;
        nodeNaturalCoordinates(K, r, s, t);
        flat.node(K, 3, 1e-6 * (1 + r), 1e-6 * (1 + s), 0.0);
    }
    EightNodeBrick *g = brick8(3, oneToTwenty, &m);
    g->setDomain(&flat.domain);
    EXPECT_FALSE(g->isAttached());
    delete g;
}

// A material that refuses its increment fails the element's state
// determination, named in each brick's own words, and the analysis goes on
// to fail the step rather than the program.
TEST(TensorBrick, MaterialThatRefusesItsIncrementFailsTheUpdate) {
    DruckerPragerYieldSurface ys;
    DruckerPragerPotentialSurface ps(0.1);
    // The cone reads its constants from scalar variables the state lacks.
    EPState state(1000.0, 1000.0, 0.25, 0.0, stresstensor(0.0), straintensor(), straintensor(),
                  straintensor(), 0, nullptr, 0, nullptr, 1, 0, 0, 0, 0.8, 0.75, 0.025, 0.5, 0.5);
    Template3Dep m(1, &ys, &ps, &state);
    struct Case {
        int numNodes;
        const char *message;
    };
    const Case cases[] = {
        {8, "EightNodeBrick::getStiffnessTensor (tag: 4), not converged\n"},
        {20, "TwentyNodeBrick::nodal_forces (tag: 4, not converged\n"},
    };
    for (const Case &c : cases) {
        ContinuumModel model;
        boxNodes(model, c.numNodes, 1, 1, 1);
        Element *e = c.numNodes == 8 ? static_cast<Element *>(brick8(4, oneToTwenty, &m))
                                     : brick20(4, oneToTwenty, &m);
        ConsoleRecorder console;
        model.element(e);
        EXPECT_EQ(e->update(), -1) << c.numNodes;
        EXPECT_NE(console.text().find(c.message), std::string::npos)
            << c.numNodes << ": " << console.text();
    }
}

TEST(TensorBrick, InitialStiffnessAndResponses) {
    VonMisesYieldSurface ys;
    VonMisesPotentialSurface ps;
    EPState state(1000.0, 1000.0, 0.25, 0.0, stresstensor(0.0), straintensor(), straintensor(),
                  straintensor(), 1, std::vector<double>{5.0}.data(), 0, nullptr, 1, 0, 0, 0, 0.8,
                  0.75, 0.025, 0.5, 0.5);
    Template3Dep m(1, &ys, &ps, &state);
    ContinuumModel model;
    boxNodes(model, 8, 1, 1, 1);
    EightNodeBrick *e = brick8(1, oneToTwenty, &m);
    model.element(e);
    const double k0 = e->getInitialStiff()(2, 2);
    for (int K = 1; K <= 4; K++)
        model.domain.getNode(K)->setTrialDisp(-0.05, 2);
    ASSERT_EQ(e->update(), 0);
    // Yielded: the tangent softens, the initial stiffness stays.
    EXPECT_LT(e->getTangentStiff()(2, 2), k0);
    EXPECT_EQ(e->getInitialStiff()(2, 2), k0);
    EXPECT_EQ(responseValue(*e, "pq", 0), responseValue(*e, "stresspq", 0));
    EXPECT_EQ(responseValue(*e, "PQ", 1), responseValue(*e, "stressespq", 1));
    EXPECT_GT(responseValue(*e, "plastic", 1), 0.0);
    EXPECT_EQ(responseValue(*e, "plasticGPC", 0), 8.0);
    EXPECT_NEAR(responseValue(*e, "pqall", 8), responseValue(*e, "pq", 0), 1e-12);
    Information info;
    const char *none[1] = {"nothing"};
    EXPECT_EQ(e->setResponse(none, 1, info), nullptr);
    EXPECT_EQ(e->getResponse(99, info), -1);
}

namespace {

class TemplateBroker : public FEM_ObjectBroker {
public:
    NDMaterial *getNewNDMaterial(int classTag) override {
        return classTag == 31 ? new Template3Dep() : nullptr;
    }
};

} // namespace

// A brick received from a channel carries on exactly like the one sent.
TEST(TensorBrick, ReceivedBrickContinuesAsTheOriginal) {
    VonMisesYieldSurface ys;
    VonMisesPotentialSurface ps;
    LinearScalarEvolutionLaw law(100.0);
    EPState state(1000.0, 1000.0, 0.25, 0.0, stresstensor(0.0), straintensor(), straintensor(),
                  straintensor(), 1, std::vector<double>{5.0}.data(), 0, nullptr, 1, 0, 0, 0, 0.8,
                  0.75, 0.025, 0.5, 0.5);
    Template3Dep m(1, &ys, &ps, &state, &law);
    ContinuumModel model;
    boxNodes(model, 8, 1, 1, 1);
    EightNodeBrick *e = brick8(1, oneToTwenty, &m);
    model.element(e);
    for (int K = 1; K <= 4; K++)
        model.domain.getNode(K)->setTrialDisp(-0.01, 2);
    ASSERT_EQ(e->update(), 0);
    e->getInitialStiff();
    e->commitState();
    model.domain.commit();
    MemoryChannel channel;
    e->setDbTag(5);
    ASSERT_EQ(e->sendSelf(1, channel), 0);
    EightNodeBrick received;
    received.setDbTag(5);
    TemplateBroker broker;
    ASSERT_EQ(received.recvSelf(1, channel, broker), 0);
    EXPECT_EQ(received.getTag(), 1);
    received.setDomain(&model.domain);
    ASSERT_TRUE(received.isAttached());
    for (int K = 1; K <= 4; K++)
        model.domain.getNode(K)->setTrialDisp(-0.02, 2);
    ASSERT_EQ(e->update(), 0);
    Vector original(e->getResistingForce());
    ASSERT_EQ(received.update(), 0);
    Vector copy(received.getResistingForce());
    for (int i = 0; i < 24; i++)
        EXPECT_NEAR(copy(i), original(i), 1e-12);
    EXPECT_EQ(received.getInitialStiff()(2, 2), e->getInitialStiff()(2, 2));
    // A broker that cannot make the material fails the receipt.
    EightNodeBrick blank;
    blank.setDbTag(5);
    FEM_ObjectBroker none;
    ConsoleRecorder console;
    EXPECT_LT(blank.recvSelf(1, channel, none), 0);
}

// The short print is the header, the node tags and the forces; the long one
// lists the nodes and the points. The picture is the 12 corner edges, of
// the 20-node brick too, at the displaced corners.
TEST(TensorBrick, PrintAndDisplay) {
    ElasticIsotropic3D m(1, 1000.0, 0.25, 0.0);
    ContinuumModel model;
    boxNodes(model, 20, 1, 1, 1);
    EightNodeBrick *e = brick8(1, oneToTwenty, &m, 0.0, 1.5);
    TwentyNodeBrick *f = brick20(2, oneToTwenty, &m);
    model.element(e);
    model.element(f);
    RecordingStream s;
    e->Print(s, 1);
    EXPECT_EQ(s.text.find("EightNodeBrick, element id:  1\nConnected external nodes:  "), 0u);
    EXPECT_EQ(s.text.find("Element mass density"), std::string::npos);
    s.text.clear();
    e->Print(s, 0);
    EXPECT_NE(s.text.find("Element mass density:  1.5\n\nMaterial model:  \n"), std::string::npos);
    EXPECT_NE(s.text.find("\n where = 7\n GP_c_r= 2GP_c_s = 2 GP_c_t = 2\n"), std::string::npos);
    model.domain.getNode(4)->setTrialDisp(0.5, 2);
    model.domain.commit();
    LineCounter lines;
    EXPECT_EQ(f->displaySelf(lines, 1, 2.0f), 0);
    EXPECT_EQ(lines.lines, 12);
    // The last edge runs from node 4 (moved up by 2 x 0.5) to node 8.
    EXPECT_DOUBLE_EQ(lines.last[0], 2.0);
    EXPECT_DOUBLE_EQ(lines.last[1], 0.0);
}
