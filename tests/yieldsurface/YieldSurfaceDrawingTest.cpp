// What a yield surface draws for the yield-surface display: its axes with
// their ticks, the committed force as a red cross, its centre, and its
// boundary as a polyline through points of the deformed surface.

#include <gtest/gtest.h>

#include <cmath>

#include "SurfaceDrawingRecorder.h"
#include "YieldSurfaceTestSupport.h"
#include "yieldsurface/ElTawil2D.h"
#include "yieldsurface/Kinematic2D02.h"
#include "yieldsurface/MultiLinear.h"
#include "yieldsurface/NullEvolution.h"
#include "yieldsurface/NullYS2D.h"
#include "yieldsurface/Orbison2D.h"

namespace {

TEST(YieldSurfaceDrawing, CurveOnlyOrWithAxesAndTheCommittedForce) {
    NullEvolution scaled(1, 2.0, 2.0);
    Orbison2D prototype(1, 100.0, 100.0, scaled);
    std::unique_ptr<YieldSurface_BC> ys = plainCopy(prototype);
    SurfaceDrawingRecorder r;
    ys->setRenderer(&r);

    // The curve alone: ten steps of 0.1 in y, mirrored into four quadrants,
    // black, through the deformed (twice as large) surface.
    EXPECT_EQ(ys->displaySelf(r, YieldSurface_BC::displayCurveOnly, 1.0f), 0);
    ASSERT_EQ(r.lines.size(), 40u);
    EXPECT_EQ(r.count(0, 0, 0), 40);
    EXPECT_DOUBLE_EQ(r.lines[0].x1, 2.0);
    EXPECT_DOUBLE_EQ(r.lines[0].y1, 0.0);
    double x = std::sqrt((1 - 1.15 * 0.01 + 0.15 * 1e-6) / (1 + 3.67 * 0.01));
    EXPECT_NEAR(r.lines[0].x2, 2.0 * x, 1e-12);
    EXPECT_NEAR(r.lines[0].y2, 0.2, 1e-12);
    EXPECT_TRUE(r.points.empty());

    // With the axes: two axes and 41 ticks on each, grey; a red cross at the
    // committed force; the centre as a black point of size 3.
    r.clear();
    ys->commitState(vec({50.0, 0.0}));
    EXPECT_EQ(ys->displaySelf(r, 1, 1.0f), 0);
    EXPECT_EQ(r.count(0.8, 0.8, 0.8), 84);
    EXPECT_EQ(r.count(1, 0, 0), 2);
    EXPECT_EQ(r.count(0, 0, 0), 40);
    ASSERT_EQ(r.points.size(), 1u);
    EXPECT_EQ(r.points[0].size, 3);
    // The cross is centred on the committed point in the deformed surface,
    // its bars 0.1 times the committed factor long each way.
    bool crossFound = false;
    for (const auto &l : r.lines)
        if (l.r == 1 && l.y1 == l.y2 && std::fabs(l.x1 - 0.3) < 1e-12 &&
            std::fabs(l.x2 - 0.7) < 1e-12)
            crossFound = true;
    EXPECT_TRUE(crossFound);
}

TEST(YieldSurfaceDrawing, TheLimitingSurfaceOfARuleAndTheNullSurface) {
    NullEvolution still(1, 1.0, 1.0);
    ElTawil2D limit(1, 100.0, 0.0, 1000.0, -1000.0, still);
    MultiLinear kp(1, vec({0.0, 1.0}), vec({1.0, 1.0}));
    Kinematic2D02 rule(2, 0.1, limit, kp, kp, 3, 1.0, 1.0, 0.0);
    Orbison2D prototype(2, 100.0, 1000.0, rule);
    std::unique_ptr<YieldSurface_BC> ys = plainCopy(prototype);
    SurfaceDrawingRecorder r;
    ys->displaySelf(r, 1, 1.0f);
    // The rule draws its limiting surface as a curve only, light blue.
    EXPECT_GT(r.count(0.7, 0.7, 1.0), 0);
    EXPECT_EQ(r.count(0, 0, 0), 40);

    NullYS2D never(3);
    std::unique_ptr<YieldSurface_BC> none = plainCopy(never);
    r.clear();
    EXPECT_EQ(none->displaySelf(r, 1, 1.0f), 0);
    EXPECT_TRUE(r.lines.empty());
}

} // namespace
