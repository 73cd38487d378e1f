/*
 * Builds small plane-element models around one fixture and checks four quadrilateral kinds against
 * closed-form answers: the patch test, a bending cantilever, a pressurised cylinder, mass,
 * pressure and element state. A kind value selects the concrete class, and the helpers turn it
 * into an element, a name, a point count or a point material, so one test body can loop over the
 * formulations. The common path is nodes first, then supports, elements and loads, then a solve
 * whose displacements or point stresses are compared. Other tests skip the solve: they set trial
 * displacements on nodes and call the element directly, where the order of update, commit and
 * revert calls decides what is reused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "core/Information.h"
#include "core/RecordingStream.h"
#include "domain/ResponseHandle.h"
#include "element/continuum/ConstantPressureVolumeQuad.h"
#include "element/continuum/ContinuumModel.h"
#include "element/continuum/EnhancedQuad.h"
#include "element/continuum/FourNodeQuad.h"
#include "element/continuum/NineNodeMixedQuad.h"
#include "element/continuum/TestMaterials.h"
#include "material/continuum/ElasticIsotropicMaterial.h"
#include "material/continuum/J2Plasticity.h"
#include "material/continuum/PlaneStressMaterial.h"

namespace {

// The first three kinds take four nodes and have four material points; nineNode takes nine of
// each. Code that branches on geometry therefore asks only whether the kind is nineNode.
enum class Kind { standard, enhanced, mixed, nineNode };

// nineNode is answered by the default branch, here and in the other switches on Kind. A new
// enumerator without its own case would silently be treated as the nine-node quad.
const char *nameOf(Kind k) {
    switch (k) {
    case Kind::standard:
        return "FourNodeQuad";
    case Kind::enhanced:
        return "EnhancedQuad";
    case Kind::mixed:
        return "ConstantPressureVolumeQuad";
    default:
        return "NineNodeMixedQuad";
    }
}

Element *makeQuad(Kind k, int tag, const int *n, NDMaterial &m, const char *type = "PlaneStress",
                  double thickness = 1.0) {
    switch (k) {
    case Kind::standard:
        return new FourNodeQuad(tag, n[0], n[1], n[2], n[3], m, type, thickness);
    case Kind::enhanced:
        return new EnhancedQuad(tag, n[0], n[1], n[2], n[3], m, type);
    case Kind::mixed:
        return new ConstantPressureVolumeQuad(tag, n[0], n[1], n[2], n[3], m);
    default:
        return new NineNodeMixedQuad(tag, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8], m);
    }
}

// The casts are unchecked, so k must be the kind that e was made with. The index i counts from 0
// and must stay below pointsOf(k).
NDMaterial *pointMaterial(Element *e, Kind k, int i) {
    switch (k) {
    case Kind::standard:
        return static_cast<FourNodeQuad *>(e)->getPointMaterials()[i];
    case Kind::enhanced:
        return static_cast<EnhancedQuad *>(e)->getPointMaterial(i);
    case Kind::mixed:
        return static_cast<ConstantPressureVolumeQuad *>(e)->getPointMaterial(i);
    default:
        return static_cast<NineNodeMixedQuad *>(e)->getPointMaterial(i);
    }
}

int pointsOf(Kind k) {
    return k == Kind::nineNode ? 9 : 4;
}

// The corners of the four-quad patch: a 3 x 3 grid over the unit square
// whose centre is moved to (0.4, 0.6).
void patchCorner(int i, int j, double &x, double &y) {
    x = 0.5 * i;
    y = 0.5 * j;
    // The centre is a corner of all four elements, so this one move makes each of them
    // non-rectangular. On the regular grid the patch test would say nothing about distorted
    // shapes.
    if (i == 1 && j == 1) {
        x = 0.4;
        y = 0.6;
    }
}

// Builds the four-element patch: four-node quads on the 3 x 3 grid, or
// nine-node quads on the 5 x 5 lattice of their corner, mid-side and centre
// points (straight sides). Prescribes u = 1e-3 x, v = -3e-4 y on the
// boundary; returns the element pointers.
std::vector<Element *> buildPatch(ContinuumModel &model, Kind k, NDMaterial &m) {
    std::vector<Element *> elements;
    const bool nine = k == Kind::nineNode;
    const int perSide = nine ? 5 : 3;
    // Tags start at 1 and run along x first. The centre of the 3 x 3 grid is 1 + 1 + 3 = 5, that
    // of the 5 x 5 lattice 1 + 2 + 5 x 2 = 13; the patch test computes the same numbers by hand,
    // so both must change together.
    auto tagOf = [perSide](int I, int J) { return 1 + I + perSide * J; };
    for (int J = 0; J < perSide; J++)
        for (int I = 0; I < perSide; I++) {
            double x, y;
            if (!nine) {
                patchCorner(I, J, x, y);
            } else {
                // Bilinear map of the element containing the lattice point.
                int ei = I / 2 - (I == 4 ? 1 : 0), ej = J / 2 - (J == 4 ? 1 : 0);
                // Lattice steps 0, 1, 2 inside an element become the natural coordinates -1, 0, 1.
                // I = 2 gives ei = 1 and s = -1. For I = 4 the subtraction of 1 keeps ei at 1, so
                // s = 4 - 2 - 1 = 1; without it ei would be 2 and patchCorner would be asked for a
                // corner outside the grid.
                double s = (I - 2 * ei) - 1.0, t = (J - 2 * ej) - 1.0;
                double cx[4], cy[4];
                patchCorner(ei, ej, cx[0], cy[0]);
                patchCorner(ei + 1, ej, cx[1], cy[1]);
                patchCorner(ei + 1, ej + 1, cx[2], cy[2]);
                patchCorner(ei, ej + 1, cx[3], cy[3]);
                // The weights follow the order of cx and cy: anticlockwise from the corner s = t =
                // -1. A lattice point on a shared edge gets the same position from either
                // neighbour, because along an edge only its two end corners have non-zero weight.
                const double N[4] = {0.25 * (1 - s) * (1 - t), 0.25 * (1 + s) * (1 - t),
                                     0.25 * (1 + s) * (1 + t), 0.25 * (1 - s) * (1 + t)};
                x = y = 0.0;
                for (int a = 0; a < 4; a++) {
                    x += N[a] * cx[a];
                    y += N[a] * cy[a];
                }
            }
            model.node(tagOf(I, J), 2, x, y);
            // Only interior nodes stay free: one of 9 for the four-node patch, 9 of 25 for the
            // nine-node patch. Their displacements are what the solve has to find.
            if (I == 0 || J == 0 || I == perSide - 1 || J == perSide - 1) {
                model.fix(tagOf(I, J), 0, 1e-3 * x);
                model.fix(tagOf(I, J), 1, -3e-4 * y);
            }
        }
    int tag = 1;
    for (int ej = 0; ej < 2; ej++)
        for (int ei = 0; ei < 2; ei++) {
            int n[9];
            if (!nine) {
                // Corners run anticlockwise from the lower left, the order used for every element
                // in these tests.
                n[0] = tagOf(ei, ej), n[1] = tagOf(ei + 1, ej), n[2] = tagOf(ei + 1, ej + 1),
                n[3] = tagOf(ei, ej + 1);
            } else {
                const int I = 2 * ei, J = 2 * ej;
                // Lattice offsets in node order: the four corners anticlockwise, then the
                // mid-sides of edges 1-2, 2-3, 3-4 and 4-1, then the centre. Swapping entries
                // would fold the element's mapping.
                const int order[9][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 0},
                                         {2, 1}, {1, 2}, {0, 1}, {1, 1}};
                for (int a = 0; a < 9; a++)
                    n[a] = tagOf(I + order[a][0], J + order[a][1]);
            }
            Element *e = makeQuad(k, tag++, n, m);
            model.element(e);
            elements.push_back(e);
        }
    return elements;
}

TEST(QuadPatch, EveryQuadPassesTheDistortedPatchTest) {
    // E = 1000, v = 0.3 under e = (1e-3, -3e-4, 0): plane stress gives
    // s = (1, 0, 0); the mixed quads are plane strain, where
    // s = (1.17308, 0.17308, 0) with s_zz = lambda (e11 + e22) = 0.40385.
    const double lam = 0.3 * 1000 / (1.3 * 0.4), mu2 = 1000 / 1.3;
    // With lam = 576.92 and mu2 = 769.23, the first entry is 1.34615 - 0.17308 and the second
    // 0.57692 - 0.40385. The lateral strain is -v times the axial one, which is why the second
    // stress vanishes in plane stress but not in plane strain.
    const double strainStress[3] = {(lam + mu2) * 1e-3 - lam * 3e-4,
                                    lam * 1e-3 - (lam + mu2) * 3e-4, 0.0};
    for (Kind k : {Kind::standard, Kind::enhanced, Kind::mixed, Kind::nineNode}) {
        ContinuumModel model;
        ElasticIsotropicMaterial m(1, 1000.0, 0.3, 0.0);
        std::vector<Element *> elements = buildPatch(model, k, m);
        // A positive return counts as success. The check is an ASSERT because the displacements
        // and stresses read below mean nothing without a solution.
        ASSERT_GT(model.solve(), 0) << nameOf(k);
        const bool nine = k == Kind::nineNode;
        const int centre = nine ? 1 + 2 + 5 * 2 : 5;
        const Vector &c = model.domain.getNode(centre)->getCoords();
        EXPECT_NEAR(model.disp(centre, 0), 1e-3 * c(0), 1e-12) << nameOf(k);
        EXPECT_NEAR(model.disp(centre, 1), -3e-4 * c(1), 1e-12) << nameOf(k);
        if (!nine) {
            // Literal values for the centre at (0.4, 0.6), 1e-3 x 0.4 and -3e-4 x 0.6, so the
            // check does not depend on the coordinates read back from the node.
            EXPECT_NEAR(model.disp(centre, 0), 4e-4, 1e-12);
            EXPECT_NEAR(model.disp(centre, 1), -1.8e-4, 1e-12);
        }
        const bool planeStress = k == Kind::standard || k == Kind::enhanced;
        for (Element *e : elements)
            for (int i = 0; i < pointsOf(k); i++) {
                const Vector &s = pointMaterial(e, k, i)->getStress();
                EXPECT_NEAR(s(0), planeStress ? 1.0 : strainStress[0], 1e-9) << nameOf(k);
                EXPECT_NEAR(s(1), planeStress ? 0.0 : strainStress[1], 1e-9) << nameOf(k);
                // Shear is the last component in both layouts: index 2 of three in plane stress,
                // index 3 of four for the mixed quads, where index 2 holds the out-of-plane
                // stress.
                EXPECT_NEAR(s(s.Size() - 1), 0.0, 1e-9) << nameOf(k);
                if (!planeStress) {
                    EXPECT_NEAR(s(2), lam * 7e-4, 1e-9);
                }
            }
    }
}

// A cantilever L = 10, h = 1, E = 1000, v = 0, thickness 1, clamped at
// x = 0 and loaded by a tip couple M = 1 (x forces -1 and +1 on the top and
// bottom tip nodes): the tip deflects M L^2 / (2 E I) = 0.6.
double cantileverTip(Kind k) {
    ContinuumModel model;
    ElasticIsotropicMaterial m(1, 1000.0, 0.0, 0.0);
    const bool nine = k == Kind::nineNode;
    const int columns = 11; // x = 0, 1, ..., 10
    const int rows = nine ? 3 : 2;
    // Here tags run up a column before moving along x, unlike in the patch. The tip column i = 10
    // holds tags 21 and 22 with two rows, and 31 to 33 with three.
    auto tagOf = [rows](int i, int j) { return 1 + j + rows * i; };
    for (int i = 0; i < columns; i++)
        for (int j = 0; j < rows; j++) {
            double y = -0.5 + j * (1.0 / (rows - 1));
            model.node(tagOf(i, j), 2, i, y);
            // Both directions are held over the whole end section. With v = 0 bending causes no
            // lateral strain, so this clamp does not disturb the pure bending state and the beam
            // formula can be matched closely.
            if (i == 0) {
                model.fix(tagOf(i, j), 0);
                model.fix(tagOf(i, j), 1);
            }
        }
    if (!nine) {
        for (int i = 0; i < 10; i++) {
            int n[4] = {tagOf(i, 0), tagOf(i + 1, 0), tagOf(i + 1, 1), tagOf(i, 1)};
            model.element(makeQuad(k, i + 1, n, m));
        }
    } else {
        // Each nine-node element spans two column spacings, so five elements of length 2 cover the
        // same beam; the last one uses columns 8, 9 and 10.
        for (int e = 0; e < 5; e++) {
            int i = 2 * e;
            int n[9] = {tagOf(i, 0),     tagOf(i + 2, 0), tagOf(i + 2, 2),
                        tagOf(i, 2),     tagOf(i + 1, 0), tagOf(i + 2, 1),
                        tagOf(i + 1, 2), tagOf(i, 1),     tagOf(i + 1, 1)};
            model.element(makeQuad(k, e + 1, n, m));
        }
    }
    // The two forces cancel axially and leave a couple of 1 over the unit height. They are also
    // the consistent nodal loads of a linear bending stress with peak 6: 6 x 1/2 x 1/3 = 1 at each
    // outer node and nothing at the middle node of the three-row mesh. Compression on top bends
    // the tip towards positive y.
    model.load(tagOf(10, rows - 1), 0, -1.0);
    model.load(tagOf(10, 0), 0, 1.0);
    EXPECT_GT(model.solve(), 0);
    // With I = 1/12 the expected value is 100 / (2 x 1000 / 12) = 0.6. Averaging the top and
    // bottom nodes gives the deflection at mid-height for either row count.
    return 0.5 * (model.disp(tagOf(10, 0), 1) + model.disp(tagOf(10, rows - 1), 1));
}

TEST(QuadCantilever, EnhancedAndNineNodeQuadsBendWithoutShearLocking) {
    EXPECT_NEAR(cantileverTip(Kind::enhanced), 0.6, 1e-6);
    EXPECT_NEAR(cantileverTip(Kind::nineNode), 0.6, 1e-6);
    // The plain bilinear quad locks in shear: for square elements and v = 0
    // it reaches 1 / (1 + (1 - v) / 2) = 2/3 of the deflection.
    const double standard = cantileverTip(Kind::standard);
    // The first bound shows that locking is present at all; the second pins it to the predicted
    // 0.4.
    EXPECT_LT(standard, 0.45);
    EXPECT_NEAR(standard, 0.6 * 2.0 / 3.0, 0.02);
}

// A quarter of a thick cylinder a = 1, b = 2 under internal pressure 1 in
// plane strain, E = 1000, v = 0.4999: Lame's bore displacement is
// (1 + v) p a^2 / (E (b^2 - a^2)) ((1 - 2v) a + b^2 / a).
double cylinderBore(Kind k) {
    const double a = 1.0, b = 2.0, E = 1000.0, v = 0.4999, p = 1.0;
    const int nr = 8, nt = 8;
    ContinuumModel model;
    ElasticIsotropicMaterial m(1, E, v, 0.0);
    // nr can be used without a capture because it is a const int initialised with a constant. Tags
    // run outwards along a ray first, so the bore nodes are those with ir = 0.
    auto tagOf = [](int ir, int it) { return 1 + ir + (nr + 1) * it; };
    for (int it = 0; it <= nt; it++)
        for (int ir = 0; ir <= nr; ir++) {
            const double r = a + (b - a) * ir / nr, t = 0.5 * M_PI * it / nt;
            model.node(tagOf(ir, it), 2, r * std::cos(t), r * std::sin(t));
            // Symmetry of the quarter model: nodes on the x axis may not move in y, and those on
            // the y axis may not move in x. This also removes the rigid body motions.
            if (it == 0)
                model.fix(tagOf(ir, it), 1);
            if (it == nt)
                model.fix(tagOf(ir, it), 0);
        }
    int tag = 1;
    for (int it = 0; it < nt; it++)
        for (int ir = 0; ir < nr; ir++) {
            // Inner, outer, then the next ray outer and inner, which is anticlockwise. Only four
            // tags are supplied, so k must be one of the four-node kinds.
            int n[4] = {tagOf(ir, it), tagOf(ir + 1, it), tagOf(ir + 1, it + 1), tagOf(ir, it + 1)};
            model.element(makeQuad(k, tag++, n, m, "PlaneStrain"));
        }
    // Each bore segment carries p times its length along its normal away
    // from the axis, half to each end.
    for (int it = 0; it < nt; it++) {
        const Vector &p1 = model.domain.getNode(tagOf(0, it))->getCoords();
        const Vector &p2 = model.domain.getNode(tagOf(0, it + 1))->getCoords();
        // The bore is walked anticlockwise, so (dy, -dx) points away from the axis and already has
        // the segment's length. On the first segment dx is negative and dy positive, which gives a
        // push in positive x and positive y.
        const double dx = p2(0) - p1(0), dy = p2(1) - p1(1);
        // An inner bore node is visited by two segments, so its total load is the sum of two calls
        // for each direction. The end nodes get a single half share.
        for (int node : {tagOf(0, it), tagOf(0, it + 1)}) {
            model.load(node, 0, 0.5 * p * dy);
            model.load(node, 1, -0.5 * p * dx);
        }
    }
    EXPECT_GT(model.solve(), 0);
    // About 2.0e-3 here: 1.4999 / 3000 x 4.0002.
    const double lame = (1 + v) * p * a * a / (E * (b * b - a * a)) * ((1 - 2 * v) * a + b * b / a);
    // The node at (1, 0) lies on the x axis, where the radial displacement is simply the x
    // displacement. A ratio of 1 means agreement with Lame, and a smaller one a mesh that is too
    // stiff.
    return model.disp(tagOf(0, 0), 0) / lame;
}

TEST(QuadCylinder, MixedQuadMatchesLameWhileTheStandardQuadLocks) {
    EXPECT_NEAR(cylinderBore(Kind::mixed), 1.0, 0.01);
    EXPECT_LT(cylinderBore(Kind::standard), 0.9);
}

TEST(FourNodeQuad, UnitSquareMassAndPressure) {
    ContinuumModel model;
    model.node(1, 2, 0, 0);
    model.node(2, 2, 1, 0);
    model.node(3, 2, 1, 1);
    model.node(4, 2, 0, 1);
    ElasticIsotropicMaterial m(1, 1000.0, 0.3, 0.0);
    auto *quad = new FourNodeQuad(1, 1, 2, 3, 4, m, "PlaneStrain2D", 0.2, 2.0, 1.0);
    model.element(quad);
    // The mass is lumped: density 1 x area 1 x thickness 0.2 is split equally over the corners,
    // 0.05 in each direction, and the entry coupling nodes 1 and 2 is exactly zero.
    const Matrix &M = quad->getMass();
    for (int k = 0; k < 8; k++)
        EXPECT_NEAR(M(k, k), 0.25 * 0.2, 1e-15);
    EXPECT_EQ(M(0, 2), 0.0);
    // Pressure 2 on the unit square pushes each corner outward by 1 in x
    // and y; the unloaded element's resisting force is its negative.
    const Vector &P = quad->getResistingForce();
    // Every corner ends one horizontal and one vertical edge, and each edge gives it 2 x 1 / 2 =
    // 1. The thickness 0.2 does not enter these values.
    const double expected[8] = {1, 1, -1, 1, -1, -1, 1, -1};
    for (int k = 0; k < 8; k++)
        EXPECT_NEAR(P(k), expected[k], 1e-15);

    Information info;
    // The return value is the id that updateParameter expects, and info receives the current
    // value. The temporary vector lives until the end of the full expression, long enough for the
    // call.
    EXPECT_EQ(quad->setParameter(std::vector<const char *>{"pressure"}.data(), 1, info), 2);
    EXPECT_EQ(info.doubleValue, 2.0);
    info.doubleValue = 4.0;
    EXPECT_EQ(quad->updateParameter(2, info), 0);
    // Doubling the pressure doubles the entry from 1 to 2 with no update() in between, so a
    // changed parameter has to reach the nodal load by itself.
    EXPECT_NEAR(quad->getResistingForce()(0), 2.0, 1e-15);
    info.doubleValue = 3.0;
    EXPECT_EQ(quad->updateParameter(1, info), 0);
    // Id 1 is the density: 3 x 0.2 / 4 = 0.15 per corner.
    EXPECT_NEAR(quad->getMass()(0, 0), 0.75 * 0.2, 1e-15);
    const char *unknown[] = {"E"};
    EXPECT_EQ(quad->setParameter(unknown, 1, info), -1);
}

TEST(FourNodeQuad, MaterialResponsesNeedAPointNumberInRange) {
    ContinuumModel model;
    model.node(1, 2, 0, 0);
    model.node(2, 2, 1, 0);
    model.node(3, 2, 1, 1);
    model.node(4, 2, 0, 1);
    ElasticIsotropicMaterial m(1, 1000.0, 0.3, 0.0);
    auto *quad = new FourNodeQuad(1, 1, 2, 3, 4, m, "PlaneStress", 1.0);
    model.element(quad);
    Information info;
    // Point numbers in requests count from 1, so 5 is just past the last of four points. The array
    // with only the keyword checks that a missing number is refused with a null pointer too.
    const char *five[] = {"material", "5", "stress"};
    const char *two[] = {"integrPoint", "2", "stress"};
    const char *none[] = {"material"};
    EXPECT_EQ(quad->setResponse(five, 3, info), nullptr);
    EXPECT_EQ(quad->setResponse(none, 1, info), nullptr);
    // The caller owns the returned handle, hence the unique_ptr.
    std::unique_ptr<ResponseHandle> handle(quad->setResponse(two, 3, info));
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->getResponse(), 0);
    const char *stresses[] = {"stresses"};
    std::unique_ptr<ResponseHandle> all(quad->setResponse(stresses, 1, info));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->getResponse(), 0);
    EXPECT_EQ(all->getInformation().vectorValue->Size(), 8);
}

TEST(FourNodeQuad, PrintWithFlagTwoWritesSevenLines) {
    ContinuumModel model;
    model.node(1, 2, 0, 0);
    model.node(2, 2, 1, 0);
    model.node(3, 2, 1, 1);
    model.node(4, 2, 0, 1);
    ElasticIsotropicMaterial m(1, 1000.0, 0.3, 0.0);
    auto *quad = new FourNodeQuad(1, 1, 2, 3, 4, m, "PlaneStress", 1.0);
    model.element(quad);
    ConsoleRecorder console;
    // The recorder has to exist before this call, since Print writes to the console stream whose
    // text is examined below.
    quad->Print(*consoleStream, 2);
    int lines = 0;
    for (char c : console.text())
        lines += c == '\n';
    EXPECT_EQ(lines, 7);
    // Finding the text at position 0 requires the output to begin with it, not merely to contain
    // it.
    EXPECT_EQ(console.text().find("#FourNodeQuad\n#NODE 0 0 \n"), 0u);
}

TEST(Quads, WrongTypesAndFailedCopiesLeaveTheElementIncomplete) {
    ElasticIsotropicMaterial m(1, 1000.0, 0.3, 0.0);
    ConsoleRecorder console;
    // The type words are case sensitive, so the lower-case spelling is refused. A refused type
    // shows only through isComplete() and the console; the constructor still returns an object.
    FourNodeQuad lower(1, 1, 2, 3, 4, m, "planestrain", 1.0);
    EXPECT_FALSE(lower.isComplete());
    FourNodeQuad axi(1, 1, 2, 3, 4, m, "AxiSymmetric2D", 1.0);
    EXPECT_FALSE(axi.isComplete());
    EXPECT_NE(console.text().find("FourNodeQuad::FourNodeQuad -- improper material type: "
                                  "AxiSymmetric2Dfor FourNodeQuad\n"),
              std::string::npos);
    EnhancedQuad enhanced(1, 1, 2, 3, 4, m, "AxiSymmetric2D");
    EXPECT_FALSE(enhanced.isComplete());
    // A plane-stress wrapper answers every word with itself: its copy for
    // "AxiSymmetric2D" has three components, not four, and is refused.
    PlaneStressMaterial planeStressOnly(2, m);
    ConstantPressureVolumeQuad mixed(1, 1, 2, 3, 4, planeStressOnly);
    EXPECT_FALSE(mixed.isComplete());
    NineNodeMixedQuad nine(1, 1, 2, 3, 4, 5, 6, 7, 8, 9, planeStressOnly);
    EXPECT_FALSE(nine.isComplete());
}

TEST(Quads, AFailingMaterialFailsTheUpdate) {
    MisbehavingMaterial failing(MisbehavingMaterial::failing);
    for (Kind k : {Kind::standard, Kind::enhanced, Kind::mixed, Kind::nineNode}) {
        ContinuumModel model;
        int n[9];
        // Corners, mid-sides, then the centre, matching the nine-node order. The four-node kinds
        // take the first four tags and leave the other nodes unconnected, which does not matter as
        // nothing is solved.
        const double xy[9][2] = {{0, 0},   {1, 0},   {1, 1},   {0, 1},    {0.5, 0},
                                 {1, 0.5}, {0.5, 1}, {0, 0.5}, {0.5, 0.5}};
        for (int a = 0; a < 9; a++) {
            n[a] = a + 1;
            model.node(a + 1, 2, xy[a][0], xy[a][1]);
        }
        Element *e = makeQuad(k, 1, n, failing, "PlaneStrain");
        model.element(e);
        // No displacement is set, so the failure has to come from the material's return code even
        // at zero strain. Only a non-zero result is required, not a particular code.
        EXPECT_NE(e->update(), 0) << nameOf(k);
    }
}

TEST(Quads, AnElementWithoutItsNodesFailsAndFormsNothing) {
    ElasticIsotropicMaterial m(1, 1000.0, 0.3, 0.0);
    for (Kind k : {Kind::standard, Kind::enhanced, Kind::mixed, Kind::nineNode}) {
        ContinuumModel model;
        model.node(1, 2, 0, 0);
        model.node(2, 3, 1, 0); // a node with the wrong dof count
        int n[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        Element *e = makeQuad(k, 1, n, m, "PlaneStrain");
        ConsoleRecorder console;
        model.element(e);
        // Node 1 exists and has the right dof count, yet its pointer must be null as well: an
        // element attaches to all its nodes or to none.
        EXPECT_EQ(e->getNodePtrs()[0], nullptr) << nameOf(k);
        EXPECT_NE(e->update(), 0);
        // The matrix must still be returned with its entries zero, so a caller that assembles it
        // adds nothing.
        const Matrix &K = e->getTangentStiff();
        EXPECT_EQ(K(0, 0), 0.0);
        EXPECT_EQ(e->getResistingForce()(0), 0.0);
    }
}

TEST(EnhancedQuad, ADivergingLocalIterationFailsTheUpdate) {
    ContinuumModel model;
    model.node(1, 2, 0, 0);
    model.node(2, 2, 2, 0);
    model.node(3, 2, 2, 1);
    model.node(4, 2, 0, 1);
    MisbehavingMaterial soft(MisbehavingMaterial::softTangent);
    auto *quad = new EnhancedQuad(1, 1, 2, 3, 4, soft, "PlaneStrain");
    model.element(quad);
    // The element is undeformed until this node moves; the displacement gives the local iteration
    // something to solve.
    model.domain.getNode(3)->setTrialDisp(0.01, 0);
    ConsoleRecorder console;
    EXPECT_EQ(quad->update(), -1);
    EXPECT_NE(console.text().find("Exceeded 10 iterations solving for enhanced strain "
                                  "parameters \n"),
              std::string::npos);
}

TEST(EnhancedQuad, ElasticTangentIsTheInitialStiffnessAndRevertToStartClearsTheModes) {
    ContinuumModel model;
    model.node(1, 2, 0, 0);
    model.node(2, 2, 2, 0.2);
    model.node(3, 2, 2.1, 1.3);
    model.node(4, 2, -0.2, 1);
    ElasticIsotropicMaterial m(1, 1000.0, 0.3, 0.0);
    auto *quad = new EnhancedQuad(1, 1, 2, 3, 4, m, "PlaneStress");
    model.element(quad);
    model.domain.getNode(3)->setTrialDisp(0.01, 0);
    model.domain.getNode(2)->setTrialDisp(-0.02, 1);
    ASSERT_EQ(quad->update(), 0);
    // Copied, because the next call also returns a reference and may reuse the same storage.
    Matrix K(quad->getTangentStiff());
    const Matrix &K0 = quad->getInitialStiff();
    for (int i = 0; i < 8; i++)
        for (int j = 0; j < 8; j++)
            EXPECT_NEAR(K(i, j), K0(i, j), 1e-9 * std::fabs(K0(0, 0)));
    // The modes must be non-zero here, otherwise the check after revertToStart() would pass
    // without proving anything.
    EXPECT_NE(quad->getEnhancedParameters().Norm(), 0.0);
    quad->revertToLastCommit();
    // Nothing was committed, yet a revert to the last commit keeps the enhanced parameters; only
    // revertToStart() sets them to zero.
    EXPECT_NE(quad->getEnhancedParameters().Norm(), 0.0);
    quad->revertToStart();
    EXPECT_EQ(quad->getEnhancedParameters().Norm(), 0.0);
    Information info;
    const char *rho[] = {"rho"};
    EXPECT_EQ(quad->setParameter(rho, 1, info), -1);
}

// update() determines the state: the tangent and the resisting force of
// the same displacements are formed from it without another local
// iteration (no material is given a trial strain), and equal what a
// determination from the committed state gives, also after another enhanced
// quad has used the shared work storage. Moved displacements, a commit or a
// revert make them determine the state again.
TEST(EnhancedQuad, TheTangentAndForceOfTheUpdatedDisplacementsReuseItsState) {
    // Declared before the material and the model, so the counter is destroyed after them.
    int trials = 0;
    CountingMaterial j2(new J2Plasticity(1, 0, 100.0, 50.0, 1.0, 1.5, 3.0, 5.0, 0.0), trials);
    ContinuumModel model;
    const double xy[6][2] = {{0, 0}, {1.1, 0.1}, {1.2, 1.0}, {-0.1, 0.9}, {2.0, 0.0}, {2.1, 1.1}};
    for (int a = 0; a < 6; a++)
        model.node(a + 1, 2, xy[a][0], xy[a][1]);
    auto *quad = new EnhancedQuad(1, 1, 2, 3, 4, j2, "PlaneStrain");
    // The second quad shares the edge between nodes 2 and 3, so the displacements set below deform
    // both elements.
    auto *other = new EnhancedQuad(2, 2, 5, 6, 3, j2, "PlaneStrain");
    model.element(quad);
    model.element(other);
    // Far enough to yield every point of the first quad.
    model.domain.getNode(3)->setTrialDisp(0.03, 0);
    model.domain.getNode(3)->setTrialDisp(-0.01, 1);
    model.domain.getNode(2)->setTrialDisp(0.02, 1);
    model.domain.getNode(6)->setTrialDisp(0.005, 1);
    ASSERT_EQ(quad->update(), 0);
    // Updating the other quad last leaves its values in the shared storage. The first quad's
    // results below are right only if it kept its own state.
    ASSERT_EQ(other->update(), 0);
    const int updated = trials;
    EXPECT_GT(updated, 0);
    Matrix K(quad->getTangentStiff());
    Vector P(quad->getResistingForce());
    EXPECT_EQ(trials, updated);

    // From the committed state again, with a local iteration.
    quad->revertToLastCommit();
    Matrix freshK(quad->getTangentStiff());
    EXPECT_GT(trials, updated);
    // A second revert is needed: the tangent call has just determined the state, and the force
    // would otherwise reuse it instead of making its own determination.
    quad->revertToLastCommit();
    Vector freshP(quad->getResistingForce());
    // The largest entries of the fresh results set the tolerances, so that entries near zero are
    // not compared relative to themselves.
    double scaleK = 0.0, scaleP = 0.0;
    for (int i = 0; i < 8; i++) {
        scaleP = std::fmax(scaleP, std::fabs(freshP(i)));
        for (int j = 0; j < 8; j++)
            scaleK = std::fmax(scaleK, std::fabs(freshK(i, j)));
    }
    for (int i = 0; i < 8; i++) {
        EXPECT_NEAR(P(i), freshP(i), 1e-9 * scaleP) << "entry " << i;
        for (int j = 0; j < 8; j++)
            EXPECT_NEAR(K(i, j), freshK(i, j), 1e-7 * scaleK) << "entry " << i << "," << j;
    }

    // Determined by the force above, then moved.
    int before = trials;
    quad->getTangentStiff();
    // Reuse works in both directions: here the tangent takes over the state that the resisting
    // force determined.
    EXPECT_EQ(trials, before);
    // Moving the node from 0.03 to 0.031 without calling update() must be noticed by the element
    // itself.
    model.domain.getNode(3)->setTrialDisp(0.031, 0);
    quad->getResistingForce();
    EXPECT_GT(trials, before);

    ASSERT_EQ(quad->update(), 0);
    ASSERT_EQ(quad->commitState(), 0);
    before = trials;
    quad->getTangentStiff();
    // The displacements are unchanged since update(), so it is the commit alone that forces the
    // new determination.
    EXPECT_GT(trials, before);
}

TEST(MixedQuads, TheDilatationIsSharedOverTheElement) {
    // A displacement with a varying divergence: u = x^2 / 2 gives
    // div u = x; the mixed quad gives every point the element's average
    // and an out-of-plane strain (theta - exx - eyy) / 3.
    ContinuumModel model;
    model.node(1, 2, 0, 0);
    model.node(2, 2, 2, 0);
    model.node(3, 2, 2, 1);
    model.node(4, 2, 0, 1);
    ElasticIsotropicMaterial m(1, 1000.0, 0.3, 0.0);
    auto *quad = new ConstantPressureVolumeQuad(1, 1, 2, 3, 4, m);
    model.element(quad);
    for (int node : {2, 3})
        model.domain.getNode(node)->setTrialDisp(2.0, 0);
    ASSERT_EQ(quad->update(), 0);
    // The bilinear field has exx = 1 everywhere: theta = 1, e33 = 0.
    for (int i = 0; i < 4; i++)
        EXPECT_NEAR(quad->getPointStrain(i)(2), 0.0, 1e-14);
    // A field whose divergence varies across the element.
    model.domain.getNode(2)->setTrialDisp(0.0, 0);
    model.domain.getNode(3)->setTrialDisp(0.0, 0);
    // With only this corner raised by 1, v = x y / 2 and eyy = x / 2, which runs from 0 at the
    // left edge to 1 at the right. The average dilatation is 0.5, so the out-of-plane strain (0.5
    // - x / 2) / 3 is non-zero away from x = 1.
    model.domain.getNode(3)->setTrialDisp(1.0, 1);
    ASSERT_EQ(quad->update(), 0);
    double trace = 0.0;
    for (int i = 0; i < 4; i++) {
        const Vector &e = quad->getPointStrain(i);
        if (i == 0)
            trace = e(0) + e(1) + e(2);
        // The first point supplies the reference trace. The single strains differ from point to
        // point, but their sum must not.
        EXPECT_NEAR(e(0) + e(1) + e(2), trace, 1e-14);
    }
    EXPECT_NE(quad->getPointStrain(0)(2), 0.0);
}

TEST(Quads, TangentsAreForceDerivativesInThePlasticRange) {
    J2Plasticity j2(1, 0, 100.0, 50.0, 1.0, 1.5, 3.0, 5.0, 0.0);
    for (Kind k : {Kind::standard, Kind::enhanced, Kind::mixed, Kind::nineNode}) {
        ContinuumModel model;
        // An irregular quad with straight sides: nodes 5 to 8 are the midpoints of the edges and
        // node 9 is the mean of the corners, for example (0 + 1.1) / 2 = 0.55. Moving a corner
        // means recomputing them.
        const double xy[9][2] = {{0, 0},       {1.1, 0.1},    {1.2, 1.0},
                                 {-0.1, 0.9},  {0.55, 0.05},  {1.15, 0.55},
                                 {0.55, 0.95}, {-0.05, 0.45}, {0.55, 0.5}};
        int n[9];
        for (int a = 0; a < 9; a++) {
            n[a] = a + 1;
            model.node(a + 1, 2, xy[a][0], xy[a][1]);
        }
        Element *e = makeQuad(k, 1, n, j2, "PlaneStrain");
        model.element(e);
        // Far enough to yield every point.
        model.domain.getNode(3)->setTrialDisp(0.03, 0);
        model.domain.getNode(3)->setTrialDisp(-0.01, 1);
        model.domain.getNode(2)->setTrialDisp(0.02, 1);
        // The derivative check sees only an element, so the trace adds the kind's name to failures
        // reported from inside it.
        SCOPED_TRACE(nameOf(k));
        expectTangentIsForceDerivative(*e, 1e-8, 1e-5);
    }
}

} // namespace
