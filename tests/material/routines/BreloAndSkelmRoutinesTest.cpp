/*
 * Tests routines that exchange part of their data through shared areas: a load, fill or time call
 * stores the input, the update or element call works on it, and a later stiffness call reads the
 * tangent kept there. The order of the calls is therefore part of each test, and springUpdate and
 * TrussCall::run fix it for the spring and the two-node bar. The material tests call their routine
 * directly and check the trial history it writes against the committed one. Expected values are
 * worked by hand from small inputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/RecordingStream.h"
#include "material/routines/BreloHardeningRoutines.h"
#include "material/routines/SkelmElementRoutines.h"
#include "material/routines/SkelmMaterialRoutines.h"

namespace {

// One state update of the spring: force and tangent.
void springUpdate(const double *data, const double *state, double strain, double &force,
                  double &tangent) {
    const double history[3] = {0.0, 0.0, 0.0};
    // Must precede the update, which takes neither the material data nor the committed state as an
    // argument.
    breloHardeningLoad(data, history, state);
    double energy = 0, z1 = 0, z2 = 0;
    double f1[2], f2[2], f3[2];
    // The first end stays at zero, so the second end's displacement is the strain itself. Its
    // increment counts from the committed strain in state[0].
    const double inc[2] = {0.0, strain - state[0]};
    const double u[2] = {0.0, strain};
    const double v[2] = {0.0, 0.0};
    breloHardeningUpdate(2, 0, 0, 1, 2, 1, 2, energy, z1, z2, 0.0, f1, f2, f3, inc, u, v);
    double k[4];
    breloSpringStiffness(1, 1, 2, k);
    force = f1[1];
    // k is the 2 by 2 stiffness of both ends; its last entry is the moving end's own term, the
    // tangent with a positive sign.
    tangent = k[3];
    EXPECT_EQ(f1[0], -f1[1]);
}

TEST(BreloRoutines, SpringStateUpdate) {
    const double zero[4] = {0, 0, 0, 0};
    const double start[3] = {0, 0, 0};
    // Starting from 1 shows that the zeros expected below were really written.
    double f = 1, k = 1;
    springUpdate(zero, start, 0.0, f, k);
    EXPECT_EQ(f, 0.0);
    EXPECT_EQ(k, 0.0);

    // phi = 0 exactly: still elastic.
    const double data[4] = {200.0, 2.0, 0.0, 0.0};
    springUpdate(data, start, 0.01, f, k);
    EXPECT_DOUBLE_EQ(f, 2.0);
    EXPECT_EQ(k, 200.0);

    // The second stiffness call gives the committed tangent: the update's
    // tangent has been replaced by it.
    const double committed[3] = {0.0, 0.0, 123.0};
    // The trial force would be 200 * 0.005 = 1, below the limit of 2, so the tangent is elastic.
    // The committed 123 differs from it, which tells the two stiffness calls apart.
    springUpdate(data, committed, 0.005, f, k);
    EXPECT_EQ(k, 200.0);
    double again[4];
    breloSpringStiffness(1, 1, 2, again);
    EXPECT_EQ(again[0], 123.0);
    EXPECT_EQ(again[1], -123.0);
    breloSpringStiffness(1, -1, 2, again);
    EXPECT_EQ(again[0], 0.0);
}

TEST(SkelmMaterialRoutines, ViscousRelaxingVariablesWithoutTimeStep) {
    // dt = 0: every relaxing variable grows by the strain increment since
    // the commit.
    setTimeData(0.0, 1);
    const double data[7] = {300.0, 100.0, 0.5, 0.5, 1.0, 1.0, 0.5};
    // Slots 0 to 6 hold the strains of the last evaluation, with the volume strain in slot 6;
    // slots 7 to 13 hold the matching relaxing variables.
    std::vector<double> committed(14, 0.0), trial(14, 0.0);
    committed[7 + 3] = 0.004; // the xy relaxing variable
    committed[3] = 0.001;     // the xy strain it was evaluated at
    committed[13] = 0.002;
    committed[6] = 0.003;
    const double strain[6] = {0.001, 0.001, 0.001, 0.003, 0, 0};
    double tr = 0.003;
    const double pair[2] = {0.0, tr};
    double area[3];
    double stress[6] = {};
    double tangent[36] = {};
    matl02(strain, tr, pair, area, data, committed.data(), trial.data(), 14, stress, tangent, 3);
    EXPECT_NEAR(trial[7 + 3], 0.004 + (0.003 - 0.001), 1e-15);
    // The volume strain has not changed since the commit, so its variable stays at 0.002, while
    // the xy one grows to 0.006.
    EXPECT_NEAR(trial[13], 0.002 + (0.003 - 0.003), 1e-15);
}

TEST(SkelmMaterialRoutines, J2BelowYieldKeepsTheHistory) {
    const double data[4] = {1000.0, 500.0, 10.0, 0.0};
    std::vector<double> committed = {0.001, -0.0005, -0.0005, 0.0, 0.0, 0.0, 0.002};
    // Filled with 9 so that the comparison passes only if all seven values are copied from the
    // committed history.
    std::vector<double> trial(7, 9.0);
    const double strain[6] = {0.002, -0.001, -0.001, 0.0, 0.0, 0.0};
    const double pair[2] = {0.0, 0.0};
    double area[3];
    double stress[6] = {};
    double tangent[36] = {};
    matl03(strain, 0.0, pair, area, data, committed.data(), trial.data(), 7, stress, tangent, 3);
    EXPECT_EQ(trial, committed);
    // 2G (e - ep): 1000 (0.002 - 0.001).
    EXPECT_NEAR(stress[0], 1.0, 1e-12);
}

// Runs elmt02 on a bar from (0, 0) to (3, 4) (length 5), A = 2, E = 10,
// rho = 0.5, with the given nodal values.
struct TrussCall {
    double data[3] = {2.0, 10.0, 0.5};
    double values[24] = {};
    double coords[4] = {0.0, 0.0, 3.0, 4.0};
    int tags[2] = {7, 8};
    double extra[4] = {};
    double matrix[16] = {};
    double vector[4] = {};

    void run(int request, double f1, double f2, double f3) {
        const double factors[3] = {f1, f2, f3};
        // A failed ASSERT leaves only run, not the calling test, which would then go on to check
        // arrays that are still zero.
        ASSERT_TRUE(fillcommon(2, 3, 0, 0, 1, 1, 1, 0, nullptr, factors, 0));
        int nst = 4;
        elmt02(data, values, coords, tags, extra, matrix, vector, 2, 2, nst, request);
        EXPECT_EQ(nst, 4);
    }
};

TEST(SkelmElementRoutines, TrussRequests) {
    TrussCall mass;
    mass.run(3, 0.0, 0.0, 1.0);
    // Lumped: half of rho A L = 5 * 0.5 * 2 / 2 = 2.5 on each translation.
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_EQ(mass.matrix[i + 4 * j], i == j ? 2.5 : 0.0);

    TrussCall stiffness;
    // The first factor scales the stiffness and the third the mass, so each can be requested
    // alone. Here EA / L = 10 * 2 / 5 = 4.
    stiffness.run(3, 1.0, 0.0, 0.0);
    // EA / L c c^T with c = (0.6, 0.8).
    EXPECT_NEAR(stiffness.matrix[0], 4.0 * 0.36, 1e-12);
    EXPECT_NEAR(stiffness.matrix[1], 4.0 * 0.48, 1e-12);
    EXPECT_NEAR(stiffness.matrix[2 + 4 * 0], -4.0 * 0.36, 1e-12);

    TrussCall rest;
    rest.run(6, 0.0, 0.0, 0.0);
    for (double v : rest.vector)
        EXPECT_EQ(v, 0.0);

    // The same translation of both ends strains nothing.
    TrussCall moved;
    for (int i = 0; i < 4; i++)
        moved.values[i] = i % 2 == 0 ? 0.3 : -0.2;
    moved.run(6, 0.0, 0.0, 0.0);
    for (double v : moved.vector)
        EXPECT_NEAR(v, 0.0, 1e-15);

    // Stretching along the bar by 0.05: strain 0.01, force E A 0.01 = 0.2.
    TrussCall stretched;
    // The second end moves by 0.05 * (0.6, 0.8), exactly along the bar.
    stretched.values[2] = 0.03;
    stretched.values[3] = 0.04;
    stretched.run(6, 0.0, 0.0, 0.0);
    // The vector holds the pull of the stretched bar on its nodes: positive at the first end,
    // negative at the second.
    EXPECT_NEAR(stretched.vector[0], 0.2 * 0.6, 1e-15);
    EXPECT_NEAR(stretched.vector[3], -0.2 * 0.8, 1e-15);
}

TEST(SkelmElementRoutines, SharedAreasRefuseWhatTheyCannotHold) {
    // One value more than the shared history area holds, so fillcommon must return false and
    // report the size needed.
    std::vector<double> history(skelm::historyAreaSize + 1, 0.0);
    const double factors[3] = {0, 0, 0};
    testing::internal::CaptureStdout();
    EXPECT_FALSE(
        fillcommon(2, 1, 0, 0, 1, 1, 1, skelm::historyAreaSize + 1, history.data(), factors, 0));
    int nst = 4;
    elmt03(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 2, 2, nst, 3);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("fillCommon - allocated common block of"), std::string::npos);
    EXPECT_NE(out.find("needs to be of size: 10001"), std::string::npos);
    EXPECT_NE(out.find("WARNING: elmt03()-dummy subroutine, no elmt03() linked"),
              std::string::npos);
}

} // namespace
