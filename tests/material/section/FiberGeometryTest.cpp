// The geometry a fiber section is cut from: cells of quadrilateral and
// circular patches, bars of straight and circular layers, and the
// representation that collects them.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "core/Matrix.h"
#include "core/Vector.h"
#include "material/section/CircPatch.h"
#include "material/section/CircReinfLayer.h"
#include "material/section/FiberSectionRepr.h"
#include "material/section/QuadCell.h"
#include "material/section/QuadPatch.h"
#include "material/section/ReinfBar.h"
#include "material/section/StraightReinfLayer.h"
#include "material/section/UniaxialFiber2d.h"
#include "material/uniaxial/ElasticMaterial.h"

namespace {

Matrix vertices(std::initializer_list<double> yz) {
    Matrix m(4, 2);
    auto it = yz.begin();
    for (int i = 0; i < 4; i++) {
        m(i, 0) = *it++;
        m(i, 1) = *it++;
    }
    return m;
}

Vector point(double y, double z) {
    Vector v(2);
    v(0) = y;
    v(1) = z;
    return v;
}

// Takes over a patch's cell array and frees it.
struct Cells {
    Cell **cells;
    int n;
    Cells(const Patch &patch) : cells(patch.getCells()), n(patch.getNumCells()) {}
    ~Cells() {
        if (cells == nullptr)
            return;
        for (int i = 0; i < n; i++)
            delete cells[i];
        delete[] cells;
    }
};

TEST(QuadCell, AreaIsSignedByOrientationAndTheCentroidIsNot) {
    QuadCell ccw(vertices({0, 0, 1, 0, 1, 1, 0, 1}));
    EXPECT_DOUBLE_EQ(ccw.getArea(), 1.0);
    EXPECT_DOUBLE_EQ(ccw.getCentroidPosition()(0), 0.5);
    EXPECT_DOUBLE_EQ(ccw.getCentroidPosition()(1), 0.5);

    QuadCell cw(vertices({0, 0, 0, 1, 1, 1, 1, 0}));
    EXPECT_DOUBLE_EQ(cw.getArea(), -1.0);
    EXPECT_DOUBLE_EQ(cw.getCentroidPosition()(0), 0.5);
    EXPECT_DOUBLE_EQ(cw.getCentroidPosition()(1), 0.5);

    // A trapezoid (0,0), (4,0), (3,2), (1,2): area 6, centroid z = 8/9.
    QuadCell trapezoid(vertices({0, 0, 4, 0, 3, 2, 1, 2}));
    EXPECT_DOUBLE_EQ(trapezoid.getArea(), 6.0);
    EXPECT_NEAR(trapezoid.getCentroidPosition()(0), 2.0, 1e-15);
    EXPECT_NEAR(trapezoid.getCentroidPosition()(1), 8.0 / 9.0, 1e-15);
}

TEST(QuadPatch, CellsFollowTheIJDirectionFirst) {
    QuadPatch patch(1, 2, 3, vertices({0, 0, 2, 0, 2, 3, 0, 3}));
    ASSERT_EQ(patch.getNumCells(), 6);
    Cells cells(patch);
    ASSERT_NE(cells.cells, nullptr);
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 2; j++) {
            Cell *cell = cells.cells[i * 2 + j];
            EXPECT_DOUBLE_EQ(cell->getArea(), 1.0);
            const Vector &c = cell->getCentroidPosition();
            EXPECT_DOUBLE_EQ(c(0), j + 0.5);
            EXPECT_DOUBLE_EQ(c(1), i + 0.5);
        }
    }
    QuadPatch empty(1, 0, 3, vertices({0, 0, 2, 0, 2, 3, 0, 3}));
    EXPECT_EQ(empty.getCells(), nullptr);
}

// The (area, y, z) of every cell of a patch, sorted, so that two patches
// can be compared whatever order their cells come in.
std::vector<std::array<double, 3>> fibersOf(const Patch &patch) {
    Cells cells(patch);
    std::vector<std::array<double, 3>> fibers;
    for (int i = 0; i < cells.n; i++) {
        const Vector &c = cells.cells[i]->getCentroidPosition();
        // Rounded so that round-off in the centroids does not reorder them.
        fibers.push_back({cells.cells[i]->getArea(), std::round(c(0) * 1e9) / 1e9,
                          std::round(c(1) * 1e9) / 1e9});
    }
    std::sort(fibers.begin(), fibers.end(), [](const auto &a, const auto &b) {
        return a[1] != b[1] ? a[1] < b[1] : a[2] < b[2];
    });
    return fibers;
}

void expectSameFibers(const Patch &a, const Patch &b, const char *what) {
    auto fa = fibersOf(a);
    auto fb = fibersOf(b);
    ASSERT_EQ(fa.size(), fb.size()) << what;
    for (size_t i = 0; i < fa.size(); i++)
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(fa[i][k], fb[i][k], 1e-12) << what << " fiber " << i << " entry " << k;
}

TEST(QuadPatch, TheCornerOrderDoesNotChangeTheCells) {
    // The 2 x 2 patch over the square of side 2 centred at the origin: four
    // cells of area 1 at (+-0.5, +-0.5), however its corners are written.
    QuadPatch ccw(1, 2, 2, vertices({-1, -1, 1, -1, 1, 1, -1, 1}));
    auto fibers = fibersOf(ccw);
    ASSERT_EQ(fibers.size(), 4u);
    const double expected[4][2] = {{-0.5, -0.5}, {-0.5, 0.5}, {0.5, -0.5}, {0.5, 0.5}};
    for (int i = 0; i < 4; i++) {
        EXPECT_DOUBLE_EQ(fibers[i][0], 1.0) << i;
        EXPECT_DOUBLE_EQ(fibers[i][1], expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(fibers[i][2], expected[i][1]) << i;
    }
    const struct {
        const char *what;
        Matrix corners;
    } others[] = {
        {"clockwise", vertices({-1, -1, -1, 1, 1, 1, 1, -1})},
        {"clockwise from another corner", vertices({1, 1, 1, -1, -1, -1, -1, 1})},
        {"counter-clockwise from another corner", vertices({1, 1, -1, 1, -1, -1, 1, -1})},
    };
    for (const auto &other : others)
        expectSameFibers(ccw, QuadPatch(1, 2, 2, other.corners), other.what);

    // A skewed patch: clockwise it keeps the cells of the counter-clockwise
    // one (the divisions along IJ and JK trade places with the corners).
    QuadPatch skew(1, 3, 2, vertices({0, 0, 4, 0, 5, 2, 0, 3}));
    QuadPatch skewCw(1, 2, 3, vertices({0, 0, 0, 3, 5, 2, 4, 0}));
    expectSameFibers(skew, skewCw, "a skewed patch given clockwise");
}

TEST(CircPatch, ReversedAnglesGiveTheSameCells) {
    // A ring 0.5 < r < 1 in 8 sectors: each cell is the trapezoid between
    // two inscribed chords, area (1 - 0.25) / 2 sin(45 deg).
    Vector centre = point(0.0, 0.0);
    CircPatch forward(1, 8, 1, centre, 0.5, 1.0, 0.0, 360.0);
    CircPatch backward(1, 8, 1, centre, 0.5, 1.0, 360.0, 0.0);
    CircPatch inside(1, 8, 1, centre, 1.0, 0.5, 0.0, 360.0);
    for (const auto &fiber : fibersOf(backward))
        EXPECT_NEAR(fiber[0], 0.375 * std::sin(std::acos(-1.0) / 4), 1e-15);
    expectSameFibers(forward, backward, "angles reversed");
    expectSameFibers(forward, inside, "radii reversed");
}

TEST(CircPatch, AFullDiscAddsUpToItsAreaAndTheCentreCellsAreTriangles) {
    // 8 sectors, 2 rings over a disc of radius 2: the cells are polygons
    // inscribed in the circle, total area 8 * (1/2) r^2 sin(45 deg).
    Vector centre = point(1.0, -1.0);
    CircPatch patch(1, 8, 2, centre, 0.0, 2.0, 0.0, 360.0);
    ASSERT_EQ(patch.getNumCells(), 16);
    Cells cells(patch);
    double total = 0.0;
    for (int i = 0; i < 16; i++)
        total += cells.cells[i]->getArea();
    EXPECT_NEAR(total, 8 * 0.5 * 4.0 * std::sin(std::acos(-1.0) / 4), 1e-12);

    // The innermost cell is the triangle centre - r1 - r1': its centroid is
    // the mean of its three corners.
    Cell *first = cells.cells[0];
    double t = std::acos(-1.0) / 4;
    const Vector &c = first->getCentroidPosition();
    EXPECT_NEAR(c(0), 1.0 + (1.0 + std::cos(t)) / 3.0, 1e-12);
    EXPECT_NEAR(c(1), -1.0 + std::sin(t) / 3.0, 1e-12);
    EXPECT_GT(first->getArea(), 0.0); // counter-clockwise
}

TEST(ReinfLayers, BarPositions) {
    StraightReinfLayer one(1, 1, 0.5, point(0, 0), point(4, 2));
    std::unique_ptr<ReinfBar[]> bars(one.getReinfBars());
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars[0].getPosition()(0), 2.0);
    EXPECT_EQ(bars[0].getPosition()(1), 1.0);
    EXPECT_EQ(bars[0].getArea(), 0.5);

    StraightReinfLayer two(1, 2, 0.5, point(0, 0), point(4, 2));
    bars.reset(two.getReinfBars());
    EXPECT_EQ(bars[0].getPosition()(0), 0.0);
    EXPECT_EQ(bars[1].getPosition()(0), 4.0);
    StraightReinfLayer none(1, 0, 0.5, point(0, 0), point(4, 2));
    EXPECT_EQ(none.getReinfBars(), nullptr);

    CircReinfLayer circle(1, 4, 1.0, point(0, 0), 1.0);
    bars.reset(circle.getReinfBars());
    ASSERT_NE(bars, nullptr);
    const double expected[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int i = 0; i < 4; i++) {
        EXPECT_NEAR(bars[i].getPosition()(0), expected[i][0], 1e-15) << i;
        EXPECT_NEAR(bars[i].getPosition()(1), expected[i][1], 1e-15) << i;
    }
    CircReinfLayer lonely(1, 1, 1.0, point(0, 0), 1.0);
    EXPECT_EQ(lonely.getReinfBars(), nullptr);

    std::unique_ptr<ReinfLayer> copy(circle.getCopy());
    bars.reset(copy->getReinfBars());
    EXPECT_NEAR(bars[3].getPosition()(1), -1.0, 1e-15);

    circle.setReinfBarDiameter(2.0);
    EXPECT_DOUBLE_EQ(circle.getReinfBarArea(), 3.141592653589793);
}

TEST(FiberSectionRepr, KeepsEverythingItIsGivenInOrderAsItGrows) {
    FiberSectionRepr repr(1, 30, 30);
    ElasticMaterial m(1, 1.0, 0.0);
    for (int i = 0; i < 70; i++) {
        ASSERT_EQ(repr.addFiber(*new UniaxialFiber2d(i, m, 1.0, i)), 0);
    }
    for (int i = 0; i < 61; i++)
        ASSERT_EQ(repr.addPatch(QuadPatch(i, 1, 1, vertices({0, 0, 1, 0, 1, 1, 0, 1}))), 0);
    for (int i = 0; i < 31; i++)
        ASSERT_EQ(repr.addReinLayer(StraightReinfLayer(i, 2, 1.0, point(0, 0), point(1, 1))), 0);

    ASSERT_EQ(repr.getNumFibers(), 70);
    ASSERT_EQ(repr.getNumPatches(), 61);
    ASSERT_EQ(repr.getNumReinfLayers(), 31);
    for (int i = 0; i < 70; i++)
        EXPECT_EQ(repr.getFibers()[i]->getTag(), i);
    for (int i = 0; i < 61; i++)
        EXPECT_EQ(repr.getPatches()[i]->getMaterialID(), i);
    for (int i = 0; i < 31; i++)
        EXPECT_EQ(repr.getReinfLayers()[i]->getMaterialID(), i);
    EXPECT_EQ(repr.getType(), 1);
    // The representation owns the single fibers: the leak checker of the
    // debug build sees them freed exactly once, here.
}

} // namespace
