// The dimension tables of the frame elements against the basic system
// worked by hand: the rows of b(x), the member-load rows, the mass dofs and
// the transformation each dimension asks the broker for.

#include <gtest/gtest.h>

#include <vector>

#include "element/frame/FrameTraits.h"

namespace {

const int P = SECTION_RESPONSE_P, MZ = SECTION_RESPONSE_MZ, VY = SECTION_RESPONSE_VY,
          MY = SECTION_RESPONSE_MY, VZ = SECTION_RESPONSE_VZ, T = SECTION_RESPONSE_T;

// A section a quarter along a 4 m member (x = 0.25, L = 4): the moments
// are (x - 1) = -0.75 of the end I moment and x = 0.25 of the end J one, the
// shear 1/L = 0.25 of each.
struct RowCase {
    int code;
    std::vector<double> row3d; // q0 .. q5
};

const RowCase quarterPoint[] = {
    {P, {1, 0, 0, 0, 0, 0}},        {MZ, {0, -0.75, 0.25, 0, 0, 0}},
    {VY, {0, 0.25, 0.25, 0, 0, 0}}, {MY, {0, 0, 0, -0.75, 0.25, 0}},
    {VZ, {0, 0, 0, 0.25, 0.25, 0}}, {T, {0, 0, 0, 0, 0, 1}},
    {0, {0, 0, 0, 0, 0, 0}},        {7, {0, 0, 0, 0, 0, 0}},
};

TEST(FrameTraitsTest, RowsOfBAtAQuarterPointMatchTheBasicSystem) {
    for (const RowCase &c : quarterPoint) {
        double row[Frame3d::numBasic];
        Frame3d::bRow(c.code, 0.25, 4.0, row);
        for (int k = 0; k < Frame3d::numBasic; k++)
            EXPECT_EQ(row[k], c.row3d[k]) << "3d code " << c.code << " basic force " << k;

        // The plane member has q0 .. q2 only: its rows are the spatial
        // ones cut there, and out-of-plane components get none.
        bool inPlane = c.code == P || c.code == MZ || c.code == VY;
        double row2[Frame2d::numBasic];
        Frame2d::bRow(c.code, 0.25, 4.0, row2);
        for (int k = 0; k < Frame2d::numBasic; k++)
            EXPECT_EQ(row2[k], inPlane ? c.row3d[k] : 0.0)
                << "2d code " << c.code << " basic force " << k;
    }
}

// Statics of the simply supported member with end moments q1 = 3 and
// q2 = 5 over L = 4: the moment at 1 m from I is -q1 + (q1 + q2) 1 / L = -1,
// the shear (q1 + q2) / L = 2; the same about y with q3 = -2, q4 = 6 gives
// 2 + 4 / 4 = 3 and 1.
TEST(FrameTraitsTest, RowsGiveTheSectionForcesOfTheFreeBody) {
    const double q[6] = {7.0, 3.0, 5.0, -2.0, 6.0, 0.5};
    struct Expected {
        int code;
        double force;
    } expected[] = {{P, 7.0}, {MZ, -1.0}, {VY, 2.0}, {MY, 3.0}, {VZ, 1.0}, {T, 0.5}};
    for (const Expected &e : expected) {
        double row[Frame3d::numBasic];
        Frame3d::bRow(e.code, 0.25, 4.0, row);
        double force = 0.0;
        for (int k = 0; k < Frame3d::numBasic; k++)
            force += row[k] * q[k];
        EXPECT_DOUBLE_EQ(force, e.force) << "code " << e.code;
    }
}

// The shear rows are the slopes of the moment rows along the member,
// in each plane: V = dM/dx.
TEST(FrameTraitsTest, ShearRowsAreTheSlopesOfTheMomentRows) {
    const double L = 2.5;
    const struct { int moment, shear; } planes[] = {{MZ, VY}, {MY, VZ}};
    for (auto plane : planes)
        for (double x : {0.0, 0.3, 1.0}) {
            double m0[6], m1[6], v[6];
            Frame3d::bRow(plane.moment, x, L, m0);
            Frame3d::bRow(plane.moment, x + 0.5, L, m1);
            Frame3d::bRow(plane.shear, x, L, v);
            for (int k = 0; k < 6; k++)
                EXPECT_NEAR((m1[k] - m0[k]) / (0.5 * L), v[k], 1e-14)
                    << "moment code " << plane.moment << " basic force " << k;
        }
}

TEST(FrameTraitsTest, MemberLoadRowsAreOnePerComponentButTheTorque) {
    const struct {
        int code, row2d, row3d;
    } cases[] = {{P, 0, 0},   {MZ, 1, 1},  {VY, 2, 2}, {MY, -1, 3},
                 {VZ, -1, 4}, {T, -1, -1}, {0, -1, -1}};
    for (auto c : cases) {
        EXPECT_EQ(Frame2d::loadRow(c.code), c.row2d) << "code " << c.code;
        EXPECT_EQ(Frame3d::loadRow(c.code), c.row3d) << "code " << c.code;
    }
    EXPECT_EQ(Frame2d::numLoadRows, 3);
    EXPECT_EQ(Frame3d::numLoadRows, 5);
}

// The lumped mass sits on each node's translations and nowhere else: ux,
// uy of a plane node (3 dofs), ux, uy, uz of a spatial one (6 dofs).
template <class F> void expectMassOnTranslations(int translations) {
    EXPECT_EQ(F::numDOF, 2 * F::nodeDOF);
    EXPECT_EQ(F::numCoords, translations);
    EXPECT_EQ(F::numMassDOFs, 2 * translations);
    std::vector<bool> mass(F::numDOF, false);
    for (int d : F::massDOFs)
        mass[d] = true;
    for (int d = 0; d < F::numDOF; d++)
        EXPECT_EQ(mass[d], d % F::nodeDOF < translations) << "dof " << d;
}

TEST(FrameTraitsTest, MassDofsAreTheNodalTranslations) {
    expectMassOnTranslations<Frame2d>(2);
    expectMassOnTranslations<Frame3d>(3);
    EXPECT_EQ(Frame2d::nodeDOF, 3);
    EXPECT_EQ(Frame3d::nodeDOF, 6);
    EXPECT_EQ(Frame2d::numBasic, 3);
    EXPECT_EQ(Frame3d::numBasic, 6);
}

// A broker that tells which kind of transformation it was asked for.
struct AskedBroker : FEM_ObjectBroker {
    int asked2d = 0, asked3d = 0, classTag = 0;
    CrdTransf2d *getCrdTransf2d(int tag) override {
        asked2d++;
        classTag = tag;
        return nullptr;
    }
    CrdTransf3d *getCrdTransf3d(int tag) override {
        asked3d++;
        classTag = tag;
        return nullptr;
    }
};

TEST(FrameTraitsTest, EachDimensionAsksTheBrokerForItsOwnTransformation) {
    AskedBroker broker;
    EXPECT_EQ(Frame2d::newTransf(broker, 41), nullptr);
    EXPECT_EQ(broker.asked2d, 1);
    EXPECT_EQ(broker.asked3d, 0);
    EXPECT_EQ(broker.classTag, 41);
    EXPECT_EQ(Frame3d::newTransf(broker, 43), nullptr);
    EXPECT_EQ(broker.asked2d, 1);
    EXPECT_EQ(broker.asked3d, 1);
    EXPECT_EQ(broker.classTag, 43);
}

} // namespace
