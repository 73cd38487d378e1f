// How the continuum elements draw themselves: where the corners go (the
// node coordinates plus the factor times the committed displacements, never
// the trial ones), which values colour them in each display mode, in which
// order the corners and faces come, and what the element answers.

#include <gtest/gtest.h>

#include <vector>

#include "core/Matrix.h"
#include "core/Vector.h"
#include "element/continuum/BbarBrick.h"
#include "element/continuum/Brick.h"
#include "element/continuum/ConstantPressureVolumeQuad.h"
#include "element/continuum/ContinuumModel.h"
#include "element/continuum/EnhancedQuad.h"
#include "element/continuum/FourNodeQuad.h"
#include "element/continuum/NineNodeMixedQuad.h"
#include "element/continuum/ShellMITC4.h"
#include "material/continuum/ElasticIsotropicMaterial.h"
#include "material/continuum/NDMaterial.h"
#include "material/section/ElasticMembranePlateSection.h"
#include "output/RendererStub.h"

namespace {

struct DrawnPolygon {
    Matrix corners;
    Vector values;
};

// Keeps every polygon and answers 1 for the first, 2 for the second, ...,
// so that a caller's sum or pass-through of the results can be seen.
class PolygonRenderer : public RendererStub {
public:
    using RendererStub::drawPolygon;
    int drawPolygon(const Matrix &corners, const Vector &values) override {
        polygons.push_back({corners, values});
        return static_cast<int>(polygons.size());
    }
    std::vector<DrawnPolygon> polygons;
};

// Puts each node of the element at u(x) as its committed displacement, then
// leaves a different, uncommitted trial displacement on it: the drawing must
// show the committed one.
template <class Field> void commitField(Element &e, Field u) {
    Node **nodes = e.getNodePtrs();
    for (int a = 0; a < e.getNumNodes(); a++) {
        const Vector &x = nodes[a]->getCoords();
        Vector d(nodes[a]->getNumDOF());
        u(x, d);
        nodes[a]->setTrialDisp(d);
    }
    ASSERT_EQ(e.update(), 0);
    for (int a = 0; a < e.getNumNodes(); a++) {
        nodes[a]->commitState();
        Vector d(nodes[a]->getTrialDisp());
        d *= 5.0;
        nodes[a]->setTrialDisp(d);
    }
}

// Row r of the polygon is node order[r] at x + f u(x), in `dims` components
// with the rest 0.
template <class Field>
void expectCorners(const Matrix &corners, Element &e, const std::vector<int> &order, double f,
                   int dims, Field u) {
    ASSERT_EQ(corners.noRows(), static_cast<int>(order.size()));
    ASSERT_EQ(corners.noCols(), 3);
    Node **nodes = e.getNodePtrs();
    for (int r = 0; r < corners.noRows(); r++) {
        const Vector &x = nodes[order[r]]->getCoords();
        Vector d(nodes[order[r]]->getNumDOF());
        u(x, d);
        for (int i = 0; i < 3; i++)
            EXPECT_NEAR(corners(r, i), i < dims ? x(i) + f * d(i) : 0.0, 1e-12)
                << "corner " << r << " component " << i;
    }
}

void expectValues(const Vector &values, const std::vector<double> &expected, double tol) {
    ASSERT_EQ(values.Size(), static_cast<int>(expected.size()));
    for (int i = 0; i < values.Size(); i++)
        EXPECT_NEAR(values(i), expected[i], tol) << "value " << i;
}

// Plane stress E = 1000, v = 0.3 under the uniform strain (4e-4, 1.7e-3,
// 7.8e-3): s = E/(1 - v^2) (e11 + v e22, e22 + v e11) = (1, 2) and
// sxy = E/(2(1 + v)) gxy = 3.
void planeField(const Vector &x, Vector &d) {
    d(0) = 4e-4 * x(0) + 3.9e-3 * x(1);
    d(1) = 3.9e-3 * x(0) + 1.7e-3 * x(1);
}

enum class Quad { standard, enhanced, mixed, nineNode };

// One distorted quad over the corners (0, 0), (2, 0.2), (2.3, 1.7),
// (-0.1, 1.5); the nine-node quad has its mid-side and centre nodes on the
// bilinear map of those corners.
Element *singleQuad(ContinuumModel &model, Quad kind, NDMaterial &m) {
    const double cx[4] = {0.0, 2.0, 2.3, -0.1}, cy[4] = {0.0, 0.2, 1.7, 1.5};
    const double natural[9][2] = {{-1, -1}, {1, -1}, {1, 1},  {-1, 1}, {0, -1},
                                  {1, 0},   {0, 1},  {-1, 0}, {0, 0}};
    const int count = kind == Quad::nineNode ? 9 : 4;
    for (int n = 0; n < count; n++) {
        const double s = natural[n][0], t = natural[n][1];
        const double N[4] = {0.25 * (1 - s) * (1 - t), 0.25 * (1 + s) * (1 - t),
                             0.25 * (1 + s) * (1 + t), 0.25 * (1 - s) * (1 + t)};
        double x = 0.0, y = 0.0;
        for (int a = 0; a < 4; a++) {
            x += N[a] * cx[a];
            y += N[a] * cy[a];
        }
        model.node(n + 1, 2, x, y);
    }
    Element *e = nullptr;
    switch (kind) {
    case Quad::standard:
        e = new FourNodeQuad(1, 1, 2, 3, 4, m, "PlaneStress", 1.0);
        break;
    case Quad::enhanced:
        e = new EnhancedQuad(1, 1, 2, 3, 4, m, "PlaneStress");
        break;
    case Quad::mixed:
        e = new ConstantPressureVolumeQuad(1, 1, 2, 3, 4, m);
        break;
    case Quad::nineNode:
        e = new NineNodeMixedQuad(1, 1, 2, 3, 4, 5, 6, 7, 8, 9, m);
        break;
    }
    model.element(e);
    return e;
}

TEST(QuadDisplay, CornersAtTheCommittedShapeAndStressesPerMode) {
    struct Case {
        Quad kind;
        const char *name;
        bool showsStress; // otherwise every corner is 1.0 in every mode
        std::vector<int> outline;
    };
    const Case cases[] = {
        {Quad::standard, "FourNodeQuad", true, {0, 1, 2, 3}},
        {Quad::enhanced, "EnhancedQuad", true, {0, 1, 2, 3}},
        {Quad::mixed, "ConstantPressureVolumeQuad", false, {0, 1, 2, 3}},
        // Corner, mid-side, corner, ... round the element: nodes 1 5 2 6 3 7 4 8.
        {Quad::nineNode, "NineNodeMixedQuad", false, {0, 4, 1, 5, 2, 6, 3, 7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ContinuumModel model;
        ElasticIsotropicMaterial m(1, 1000.0, 0.3, 0.0);
        Element *e = singleQuad(model, c.kind, m);
        commitField(*e, planeField);

        PolygonRenderer renderer;
        // The renderer's answer (1, 2, ... here) is passed back.
        const int modes[] = {1, 2, 3, 0, 4};
        int drawn = 0;
        for (int mode : modes)
            EXPECT_EQ(e->displaySelf(renderer, mode, 10.0f), ++drawn);
        ASSERT_EQ(renderer.polygons.size(), 5u);
        for (const DrawnPolygon &p : renderer.polygons)
            expectCorners(p.corners, *e, c.outline, 10.0, 2, planeField);

        const size_t n = c.outline.size();
        if (c.showsStress) {
            const double expected[5] = {1.0, 2.0, 3.0, 0.0, 0.0};
            for (int k = 0; k < 5; k++)
                expectValues(renderer.polygons[k].values, std::vector<double>(n, expected[k]),
                             1e-9);
        } else {
            for (const DrawnPolygon &p : renderer.polygons)
                expectValues(p.values, std::vector<double>(n, 1.0), 0.0);
        }
    }
}

// A quad whose node is missing stays unattached: it draws nothing and reports
// nothing drawn instead of reading the missing node.
TEST(QuadDisplay, AnElementWithoutItsNodesDrawsNothing) {
    ElasticIsotropicMaterial m(1, 1000.0, 0.3, 0.0);
    ContinuumModel model;
    for (int n = 1; n <= 8; n++)
        model.node(n, 2, n, 0.5 * n * n);
    std::vector<Element *> elements = {
        new FourNodeQuad(1, 1, 2, 3, 99, m, "PlaneStress", 1.0),
        new EnhancedQuad(2, 1, 2, 3, 99, m, "PlaneStress"),
        new ConstantPressureVolumeQuad(3, 1, 2, 3, 99, m),
        new NineNodeMixedQuad(4, 1, 2, 3, 4, 5, 6, 7, 8, 99, m),
    };
    PolygonRenderer renderer;
    for (Element *e : elements) {
        model.element(e);
        for (int mode = 0; mode <= 3; mode++)
            EXPECT_EQ(e->displaySelf(renderer, mode, 1.0f), 0) << e->getTag();
    }
    EXPECT_TRUE(renderer.polygons.empty());
}

// The box [0, 2] x [0, 1] x [0, 3] with node 7 pulled out to (2.2, 1.3, 3.1).
template <class B> B *singleBrick(ContinuumModel &model, NDMaterial &m) {
    const double corners[8][3] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0},       {0, 1, 0},
                                  {0, 0, 3}, {2, 0, 3}, {2.2, 1.3, 3.1}, {0, 1, 3}};
    for (int a = 0; a < 8; a++)
        model.node(a + 1, 3, corners[a][0], corners[a][1], corners[a][2]);
    B *e = new B(1, 1, 2, 3, 4, 5, 6, 7, 8, m);
    model.element(e);
    return e;
}

// The faces and the order of their corners (node numbers from 1).
const std::vector<int> brickFaces[6] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 4, 8, 5},
                                        {2, 3, 7, 6}, {1, 2, 6, 5}, {4, 3, 7, 8}};

std::vector<int> fromZero(const std::vector<int> &nodes) {
    std::vector<int> order;
    for (int n : nodes)
        order.push_back(n - 1);
    return order;
}

// E = 1000, v = 0.25 under the strain (5e-4, 1.75e-3, -7.5e-4): the uniform
// stress s11 = 1, s22 = 2, the rest 0.
void solidField(const Vector &x, Vector &d) {
    d(0) = 5e-4 * x(0);
    d(1) = 1.75e-3 * x(1);
    d(2) = -7.5e-4 * x(2);
}

TEST(BrickDisplay, SixFacesAtTheCommittedShapeColouredByS11OrS22) {
    ContinuumModel model;
    ElasticIsotropicMaterial m(1, 1000.0, 0.25, 0.0);
    Brick *e = singleBrick<Brick>(model, m);
    commitField(*e, solidField);

    // Modes 1 and 2 show s11 and s22; every other mode (s33 would be 0)
    // shows 1.0. The six results 1 + 2 + ... + 6 come back summed.
    const int modes[] = {1, 2, 3, 0};
    const double shown[] = {1.0, 2.0, 1.0, 1.0};
    for (int k = 0; k < 4; k++) {
        SCOPED_TRACE(modes[k]);
        PolygonRenderer renderer;
        EXPECT_EQ(e->displaySelf(renderer, modes[k], 20.0f), 21);
        ASSERT_EQ(renderer.polygons.size(), 6u);
        for (int f = 0; f < 6; f++) {
            SCOPED_TRACE(f + 1);
            expectCorners(renderer.polygons[f].corners, *e, fromZero(brickFaces[f]), 20.0, 3,
                          solidField);
            expectValues(renderer.polygons[f].values, std::vector<double>(4, shown[k]),
                         modes[k] <= 2 ? 1e-9 : 0.0);
        }
    }
}

// With a stress that differs from point to point the faces show the points
// of their listing: point p is given s11 = p + 1 and s22 = -(p + 1) (v = 0).
TEST(BrickDisplay, EachFaceShowsItsListedPoints) {
    ContinuumModel model;
    ElasticIsotropicMaterial m(1, 1000.0, 0.0, 0.0);
    Brick *e = singleBrick<Brick>(model, m);
    Vector strain(6);
    for (int p = 0; p < 8; p++) {
        strain(0) = (p + 1) * 1e-3;
        strain(1) = -(p + 1) * 1e-3;
        ASSERT_EQ(e->getPointMaterial(p)->setTrialStrain(strain), 0);
    }
    const int listed[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 3, 7, 4},
                              {1, 2, 6, 5}, {0, 1, 5, 4}, {2, 3, 6, 7}};
    for (int mode = 1; mode <= 2; mode++) {
        PolygonRenderer renderer;
        e->displaySelf(renderer, mode, 1.0f);
        ASSERT_EQ(renderer.polygons.size(), 6u);
        for (int f = 0; f < 6; f++) {
            std::vector<double> expected;
            for (int p : listed[f])
                expected.push_back(mode == 1 ? p + 1.0 : -(p + 1.0));
            SCOPED_TRACE(f + 1);
            expectValues(renderer.polygons[f].values, expected, 1e-12);
        }
    }
}

TEST(BrickDisplay, TheBbarBrickDrawsTheSameFacesUncoloured) {
    ContinuumModel model;
    ElasticIsotropicMaterial m(1, 1000.0, 0.25, 0.0);
    BbarBrick *e = singleBrick<BbarBrick>(model, m);
    commitField(*e, solidField);
    for (int mode : {1, 2, 0}) {
        SCOPED_TRACE(mode);
        PolygonRenderer renderer;
        EXPECT_EQ(e->displaySelf(renderer, mode, 20.0f), 21);
        ASSERT_EQ(renderer.polygons.size(), 6u);
        for (int f = 0; f < 6; f++) {
            expectCorners(renderer.polygons[f].corners, *e, fromZero(brickFaces[f]), 20.0, 3,
                          solidField);
            expectValues(renderer.polygons[f].values, std::vector<double>(4, 1.0), 0.0);
        }
    }
}

TEST(BrickDisplay, ABrickWithoutItsNodesDrawsNothing) {
    ContinuumModel model;
    ElasticIsotropicMaterial m(1, 1000.0, 0.25, 0.0);
    for (int a = 1; a <= 7; a++)
        model.node(a, 3, a, 0.0, 0.0);
    Brick *brick = new Brick(1, 1, 2, 3, 4, 5, 6, 7, 99, m);
    BbarBrick *bbar = new BbarBrick(2, 1, 2, 3, 4, 5, 6, 7, 99, m);
    model.element(brick);
    model.element(bbar);
    PolygonRenderer renderer;
    EXPECT_EQ(brick->displaySelf(renderer, 1, 1.0f), 0);
    EXPECT_EQ(bbar->displaySelf(renderer, 1, 1.0f), 0);
    EXPECT_TRUE(renderer.polygons.empty());
}

// A membrane state of the plate section E = 1000, v = 0.25, h = 0.1
// (E h = 100, G h = 40): the strain (5e-4, 1.75e-3, 7.5e-3) gives
// N11 = E h/(1 - v^2) (e11 + v e22) = 0.1, N22 = 0.2, N12 = G h g12 = 0.3,
// with no moment or shear. The rotations are zero.
void membraneField(const Vector &x, Vector &d) {
    d.Zero();
    d(0) = 5e-4 * x(0) + 3.75e-3 * x(1);
    d(1) = 3.75e-3 * x(0) + 1.75e-3 * x(1);
}

ShellMITC4 *flatShell(ContinuumModel &model, SectionForceDeformation &s) {
    model.node(1, 6, 0.0, 0.0, 0.0);
    model.node(2, 6, 2.0, 0.0, 0.0);
    model.node(3, 6, 2.0, 1.0, 0.0);
    model.node(4, 6, 0.0, 1.0, 0.0);
    ShellMITC4 *e = new ShellMITC4(1, 1, 2, 3, 4, s);
    model.element(e);
    return e;
}

TEST(ShellDisplay, CornersAtTheCommittedShapeAndResultantsPerMode) {
    ContinuumModel model;
    ElasticMembranePlateSection section(1, 1000.0, 0.25, 0.1, 0.0);
    ShellMITC4 *e = flatShell(model, section);
    commitField(*e, membraneField);
    const double shown[9] = {0.0, 0.1, 0.2, 0.3, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (int mode = 0; mode <= 8; mode++) {
        SCOPED_TRACE(mode);
        PolygonRenderer renderer;
        EXPECT_EQ(e->displaySelf(renderer, mode, 10.0f), 1);
        ASSERT_EQ(renderer.polygons.size(), 1u);
        expectCorners(renderer.polygons[0].corners, *e, {0, 1, 2, 3}, 10.0, 3, membraneField);
        expectValues(renderer.polygons[0].values, std::vector<double>(4, shown[mode]), 1e-9);
    }
}

// A shell out of the coordinate planes, displaced and rotated: the corners
// take the three translations only.
TEST(ShellDisplay, CornersTakeTheTranslationsNotTheRotations) {
    ContinuumModel model;
    ElasticMembranePlateSection section(1, 1000.0, 0.25, 0.1, 0.0);
    model.node(1, 6, 1.0, 0.0, 0.5);
    model.node(2, 6, 3.0, 1.0, 1.0);
    model.node(3, 6, 2.5, 2.5, 2.0);
    model.node(4, 6, 0.5, 1.5, 1.5);
    ShellMITC4 *e = new ShellMITC4(1, 1, 2, 3, 4, section);
    model.element(e);
    auto field = [](const Vector &x, Vector &d) {
        for (int i = 0; i < 3; i++)
            d(i) = 1e-3 * (i + 1) * (x(0) - 2.0 * x(1) + x(2));
        for (int i = 3; i < 6; i++)
            d(i) = 0.5; // a rotation large enough to show if it leaked in
    };
    commitField(*e, field);
    PolygonRenderer renderer;
    EXPECT_EQ(e->displaySelf(renderer, 0, 4.0f), 1);
    ASSERT_EQ(renderer.polygons.size(), 1u);
    expectCorners(renderer.polygons[0].corners, *e, {0, 1, 2, 3}, 4.0, 3, field);
}

// Corner k shows section k: each section is given its own deformation, with
// every resultant non-zero, so that the component and the section are both
// seen; mode 8 would read the last resultant and shows 0.0 instead.
TEST(ShellDisplay, CornerKShowsSectionK) {
    ContinuumModel model;
    ElasticMembranePlateSection section(1, 1000.0, 0.25, 0.1, 0.0);
    ShellMITC4 *e = flatShell(model, section);
    Vector deformation(8);
    std::vector<std::vector<double>> resultants(4);
    for (int k = 0; k < 4; k++) {
        for (int i = 0; i < 8; i++)
            deformation(i) = 1e-3 * (k + 1) * (i + 1);
        SectionForceDeformation *s = e->getSection(k);
        ASSERT_EQ(s->setTrialSectionDeformation(deformation), 0);
        const Vector &r = s->getStressResultant();
        for (int i = 0; i < 8; i++) {
            ASSERT_NE(r(i), 0.0);
            resultants[k].push_back(r(i));
        }
    }
    // The membrane resultants by hand for section 1: e = (1, 2, 3) 1e-3,
    // E h/(1 - v^2) = 106.667, G h = 40.
    EXPECT_NEAR(resultants[0][0], 100.0 / 0.9375 * (1e-3 + 0.25 * 2e-3), 1e-12);
    EXPECT_NEAR(resultants[0][2], 40.0 * 3e-3, 1e-12);
    for (int mode = 1; mode <= 8; mode++) {
        SCOPED_TRACE(mode);
        PolygonRenderer renderer;
        e->displaySelf(renderer, mode, 1.0f);
        ASSERT_EQ(renderer.polygons.size(), 1u);
        std::vector<double> expected;
        for (int k = 0; k < 4; k++)
            expected.push_back(mode <= 7 ? resultants[k][mode - 1] : 0.0);
        expectValues(renderer.polygons[0].values, expected, 1e-12);
    }
}

} // namespace
