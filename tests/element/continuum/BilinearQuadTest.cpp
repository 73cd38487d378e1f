// The bilinear quadrilateral both four-node plane quads are built on, on a
// distorted quad, against what any bilinear interpolation must do: unity
// and linear fields reproduced, the area integrated exactly, constant
// strains from linear displacements and no force from a rigid motion; then
// the solid part of FourNodeQuadUP against FourNodeQuad on that quad.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "element/continuum/BilinearQuad.h"
#include "element/continuum/FourNodeQuad.h"
#include "element/continuum/FourNodeQuadUP.h"
#include "material/continuum/ElasticIsotropicMaterial.h"
#include "material/continuum/NDMaterial.h"

namespace {

// Counter-clockwise, no two edges parallel. Its area by the shoelace
// formula: (2 * 1.5 + 2.5 * 1.2 - 0.3 * 1.5) / 2 = 2.775.
const double corners[4][2] = {{0.0, 0.0}, {2.0, 0.0}, {2.5, 1.5}, {0.3, 1.2}};
const double area = 2.775;

struct DistortedQuad {
    DistortedQuad() {
        for (int a = 0; a < 4; a++) {
            nodes[a] = std::make_unique<Node>(a + 1, 2, corners[a][0], corners[a][1]);
            pointers[a] = nodes[a].get();
        }
    }
    std::unique_ptr<Node> nodes[4];
    Node *pointers[4];
};

// The Domain gives up its nodes and elements only when it is cleared.
struct Model : Domain {
    ~Model() override { clearAll(); }
};

// Plane-strain elasticity, E = 1000, nu = 0.25.
Matrix planeStrainD() {
    const double E = 1000.0, nu = 0.25, f = E / ((1.0 + nu) * (1.0 - 2.0 * nu));
    Matrix D(3, 3);
    D(0, 0) = D(1, 1) = f * (1.0 - nu);
    D(0, 1) = D(1, 0) = f * nu;
    D(2, 2) = f * (1.0 - 2.0 * nu) / 2.0;
    return D;
}

} // namespace

TEST(BilinearQuad, ShapeFunctionsReproduceLinearFieldsAndIntegrateTheArea) {
    DistortedQuad quad;
    double integrated = 0.0;
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        double shp[3][4];
        const double detJ = bilinear_quad::evaluate(quad.pointers, bilinear_quad::points[i][0],
                                                    bilinear_quad::points[i][1], shp);
        integrated += bilinear_quad::weights[i] * detJ;
        // f = 3 + 2 x - 5 y at the nodes: its gradient is (2, -5) everywhere.
        double sumN = 0.0, dfdx = 0.0, dfdy = 0.0;
        for (int a = 0; a < 4; a++) {
            const double f = 3.0 + 2.0 * corners[a][0] - 5.0 * corners[a][1];
            sumN += shp[2][a];
            dfdx += shp[0][a] * f;
            dfdy += shp[1][a] * f;
        }
        EXPECT_NEAR(sumN, 1.0, 1e-15);
        EXPECT_NEAR(dfdx, 2.0, 1e-13);
        EXPECT_NEAR(dfdy, -5.0, 1e-13);
    }
    // detJ is linear in (xi, eta): the 2 x 2 rule integrates it exactly.
    EXPECT_NEAR(integrated, area, 1e-14);
}

// u = 0.1 + 0.02 x - 0.03 y, v = -0.2 + 0.05 x + 0.04 y: the strain is
// (0.02, 0.04, -0.03 + 0.05) at every point. A rigid motion (translation and
// small rotation) strains nothing, so B^T D B times it is zero on every dof,
// whatever the stride the solid dofs sit in.
TEST(BilinearQuad, LinearDisplacementsGiveConstantStrainAndRigidMotionsNoForce) {
    DistortedQuad quad;
    double u[2][4], rigid[2][4];
    for (int a = 0; a < 4; a++) {
        const double x = corners[a][0], y = corners[a][1];
        u[0][a] = 0.1 + 0.02 * x - 0.03 * y;
        u[1][a] = -0.2 + 0.05 * x + 0.04 * y;
        rigid[0][a] = 0.3 - 0.01 * y;
        rigid[1][a] = -0.7 + 0.01 * x;
    }
    const Matrix D = planeStrainD();
    for (int stride : {2, 3}) {
        SCOPED_TRACE(stride);
        Matrix K(4 * stride, 4 * stride);
        Vector eps(3);
        for (int i = 0; i < 4; i++) {
            double shp[3][4];
            const double detJ = bilinear_quad::evaluate(quad.pointers, bilinear_quad::points[i][0],
                                                        bilinear_quad::points[i][1], shp);
            bilinear_quad::strain(shp, u, eps);
            EXPECT_NEAR(eps(0), 0.02, 1e-15);
            EXPECT_NEAR(eps(1), 0.04, 1e-15);
            EXPECT_NEAR(eps(2), 0.02, 1e-15);
            bilinear_quad::addStiffness(K, D, shp, detJ, stride);
        }
        Vector motion(4 * stride);
        for (int a = 0; a < 4; a++) {
            motion(stride * a) = rigid[0][a];
            motion(stride * a + 1) = rigid[1][a];
            if (stride == 3)
                motion(stride * a + 2) = 1.0; // an extra dof takes no part
        }
        Vector force(4 * stride);
        force.addMatrixVector(0.0, K, motion, 1.0);
        for (int k = 0; k < 4 * stride; k++)
            EXPECT_NEAR(force(k), 0.0, 1e-10) << k;
        // The extra dof's rows and columns stay zero.
        if (stride == 3)
            for (int a = 0; a < 4; a++)
                for (int k = 0; k < 12; k++) {
                    EXPECT_EQ(K(3 * a + 2, k), 0.0);
                    EXPECT_EQ(K(k, 3 * a + 2), 0.0);
                }
    }
}

// Without fluid, body forces or pressure, the u-p quad's solid dofs behave as
// the plain quad's on the same nodes, to the last bit: stiffness, initial
// stiffness and point strains; the resisting force to round-off, which the
// plain quad of an elastic material takes as its stiffness times the
// displacements and the u-p quad from the points' stresses.
TEST(FourNodeQuadUP, ItsSolidPartIsTheFourNodeQuad) {
    Model plain, porous;
    for (int a = 0; a < 4; a++) {
        plain.addNode(new Node(a + 1, 2, corners[a][0], corners[a][1]));
        porous.addNode(new Node(a + 1, 3, corners[a][0], corners[a][1]));
    }
    ElasticIsotropicMaterial soil(1, 1000.0, 0.25, 1.5);
    auto *quad = new FourNodeQuad(1, 1, 2, 3, 4, soil, "PlaneStrain", 2.0);
    auto *up = new FourNodeQuadUP(1, 1, 2, 3, 4, soil, "PlaneStrain", 2.0, 2.2e6, 1.0, 1e-4, 2e-4);
    ASSERT_TRUE(plain.addElement(quad));
    ASSERT_TRUE(porous.addElement(up));

    const double moves[4][2] = {{0.0, 0.0}, {0.01, -0.002}, {0.013, 0.004}, {0.001, 0.003}};
    for (int a = 0; a < 4; a++) {
        Vector u2(2), u3(3);
        u2(0) = u3(0) = moves[a][0];
        u2(1) = u3(1) = moves[a][1];
        u3(2) = 5.0; // a pore-pressure dof the solid must not see
        plain.getNode(a + 1)->setTrialDisp(u2);
        porous.getNode(a + 1)->setTrialDisp(u3);
    }
    ASSERT_EQ(quad->update(), 0);
    ASSERT_EQ(up->update(), 0);
    for (int i = 0; i < 4; i++)
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(up->getPointMaterials()[i]->getStrain()(k),
                      quad->getPointMaterials()[i]->getStrain()(k));

    const Matrix Kquad = quad->getTangentStiff();
    const Matrix Kup = up->getTangentStiff();
    const Matrix K0quad = quad->getInitialStiff();
    const Matrix K0up = up->getInitialStiff();
    for (int a = 0; a < 4; a++)
        for (int b = 0; b < 4; b++)
            for (int r = 0; r < 2; r++)
                for (int s = 0; s < 2; s++) {
                    EXPECT_EQ(Kup(3 * a + r, 3 * b + s), Kquad(2 * a + r, 2 * b + s));
                    EXPECT_EQ(K0up(3 * a + r, 3 * b + s), K0quad(2 * a + r, 2 * b + s));
                }

    const Vector Pquad = quad->getResistingForce();
    const Vector Pup = up->getResistingForce();
    double largest = 0.0;
    for (int k = 0; k < 8; k++)
        largest = std::fmax(largest, std::fabs(Pquad(k)));
    EXPECT_GT(largest, 1.0);
    for (int a = 0; a < 4; a++)
        for (int r = 0; r < 2; r++)
            EXPECT_NEAR(Pup(3 * a + r), Pquad(2 * a + r), 4e-15 * largest);
}
