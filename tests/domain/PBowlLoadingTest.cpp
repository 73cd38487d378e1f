// The plastic-bowl loading on a two-node bowl element with one dof per
// node: node 1 lies on the boundary face x = xPlus, node 2 inside, so the
// forces are the coupling terms F1 = m12 a2 + k12 u2 and F2 = m12 a1 +
// k12 u1 of the element, applied with a minus sign at the boundary node.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "domain/Domain.h"
#include "domain/MemoryChannel.h"
#include "domain/Node.h"
#include "domain/PBowlLoading.h"
#include "domain/StubElement.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

namespace fs = std::filesystem;

class PBowlLoadingTest : public ::testing::Test {
protected:
    PBowlLoadingTest() {
        // One folder per test and process: the tests run in parallel.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = fs::temp_directory_path() / ("pbowl-" + name + "-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    ~PBowlLoadingTest() override {
        domain.clearAll();
        fs::remove_all(folder);
    }

    std::string file(const std::string &name, const std::string &text) {
        const std::string path = (folder / name).string();
        std::ofstream(path) << text;
        return path;
    }

    // The bowl model: nodes 1 (0,0,0) on the face x = 0 and 2 (-1,0,0)
    // inside, one element between them.
    void model(double k12, double m12) {
        domain.addNode(new Node(1, 1, 0.0, 0.0, 0.0));
        domain.addNode(new Node(2, 1, -1.0, 0.0, 0.0));
        ID nodes(2);
        nodes(0) = 1;
        nodes(1) = 2;
        Matrix K(2, 2), M(2, 2);
        K(0, 0) = K(1, 1) = 5.0;
        K(0, 1) = K(1, 0) = k12;
        M(0, 0) = M(1, 1) = 3.0;
        M(0, 1) = M(1, 0) = m12;
        domain.addElement(new StubElement(7, nodes, K, M));
    }

    PBowlLoading *pattern(const std::string &elements, const std::string &disp,
                          const std::string &accel, double dt = 0.1, double factor = 2.0) {
        auto *p = new PBowlLoading(3, elements.c_str(), disp.c_str(), accel.c_str(), dt, factor,
                                   0.0, -10.0, 1.0, -1.0, 1.0, -1.0);
        if (p->isComplete()) {
            EXPECT_TRUE(domain.addLoadPattern(p));
        }
        return p;
    }

    double unbalance(int node) { return domain.getNode(node)->getunbalLoad()(0); }

    fs::path folder;
    Domain domain;
    ConsoleRecorder console;
};

TEST_F(PBowlLoadingTest, HistoriesAreReadColumnByColumn) {
    model(-4.0, 0.5);
    PBowlLoading *p =
        pattern(file("ele", "1 7"), file("disp", "3 1 2 3 4 5 6"), file("acc", "3 1 2 3 4 5 6 7"));
    ASSERT_TRUE(p->isComplete());
    ASSERT_NE(p->getDispHistory(), nullptr);
    const Matrix &d = *p->getDispHistory();
    ASSERT_EQ(d.noRows(), 2);
    ASSERT_EQ(d.noCols(), 3);
    EXPECT_EQ(d(0, 0), 1.0);
    EXPECT_EQ(d(1, 0), 2.0);
    EXPECT_EQ(d(0, 2), 5.0);
    EXPECT_EQ(d(1, 2), 6.0);
    // Seven values for three steps: two rows, the seventh unused.
    EXPECT_NE(console.text().find(" - Input data not sufficient...Patched with zeros "),
              std::string::npos);
    EXPECT_EQ(p->getAccelHistory()->noRows(), 2);
}

TEST_F(PBowlLoadingTest, ForcesAreTheCouplingTermsInterpolatedInTime) {
    const double k12 = -4.0, m12 = 0.5, dt = 0.1, factor = 2.0;
    model(k12, m12);
    // Displacements (u1, u2) and accelerations (a1, a2) at t = dt, 2dt, 3dt.
    const double u[3][2] = {{1, 2}, {3, 4}, {5, 6}};
    const double a[3][2] = {{10, 20}, {30, 40}, {50, 60}};
    std::string disp = "3", acc = "3";
    for (int j = 0; j < 3; j++) {
        disp += " " + std::to_string(u[j][0]) + " " + std::to_string(u[j][1]);
        acc += " " + std::to_string(a[j][0]) + " " + std::to_string(a[j][1]);
    }
    PBowlLoading *p = pattern(file("ele", "1 7"), file("disp", disp), file("acc", acc), dt, factor);
    ASSERT_TRUE(p->isComplete());
    auto F1 = [&](int j) { return m12 * a[j][1] + k12 * u[j][1]; };
    auto F2 = [&](int j) { return m12 * a[j][0] + k12 * u[j][0]; };
    struct Case {
        double time;
        double f1, f2; // the interpolated forces before the factor
    };
    const Case cases[] = {
        {0.5 * dt, 0.5 * F1(0), 0.5 * F2(0)}, // growing from zero at time 0
        {1.5 * dt, 0.5 * (F1(0) + F1(1)), 0.5 * (F2(0) + F2(1))},
        {2.25 * dt, 0.75 * F1(1) + 0.25 * F1(2), 0.75 * F2(1) + 0.25 * F2(2)},
        {3.0 * dt, F1(2), F2(2)}, // the last step
        {4.5 * dt, 0.0, 0.0},     // beyond it
    };
    for (const Case &c : cases) {
        domain.getNode(1)->zeroUnbalLoad();
        domain.getNode(2)->zeroUnbalLoad();
        p->applyLoad(c.time);
        EXPECT_NEAR(unbalance(1), -factor * c.f1, 1e-9) << c.time;
        EXPECT_NEAR(unbalance(2), factor * c.f2, 1e-9) << c.time;
    }
    ASSERT_NE(p->getBoundaryNodes(), nullptr);
    EXPECT_EQ(p->getBoundaryNodes()->Size(), 1);
    EXPECT_EQ((*p->getBoundaryNodes())(0), 1);
    EXPECT_EQ((*p->getBowlNodes())(0), 2);
    // A node the Domain does not have.
    console.clear();
    EXPECT_EQ(p->getNodalLoad(9, 0.1).Size(), 0);
    EXPECT_NE(console.text().find("no nodes associtated to the nodeTag 9"), std::string::npos);
}

// A saved pattern, received into a blank one without its files, applies
// the same forces: those it had assembled or, saved before its first
// application, those it assembles then.
TEST_F(PBowlLoadingTest, AReceivedPatternAppliesTheSavedForces) {
    const double k12 = -4.0, m12 = 0.5, dt = 0.1, factor = 2.0;
    model(k12, m12);
    const std::string elements = file("ele", "1 7"), disp = file("disp", "2 1 2 3 4"),
                      acc = file("acc", "2 10 20 30 40");
    // F1 = m12 a2 + k12 u2 and F2 = m12 a1 + k12 u1 at each of the two steps.
    const double F1[2] = {m12 * 20 + k12 * 2, m12 * 40 + k12 * 4};
    const double F2[2] = {m12 * 10 + k12 * 1, m12 * 30 + k12 * 3};
    const double times[3] = {0.5 * dt, 1.5 * dt, 2.0 * dt};
    const double f1[3] = {0.5 * F1[0], 0.5 * (F1[0] + F1[1]), F1[1]};
    const double f2[3] = {0.5 * F2[0], 0.5 * (F2[0] + F2[1]), F2[1]};

    FEM_ObjectBroker noBroker;
    for (bool applied : {true, false}) {
        SCOPED_TRACE(applied ? "saved after its first application" : "saved before it");
        PBowlLoading *p = pattern(elements, disp, acc, dt, factor);
        ASSERT_TRUE(p->isComplete());
        if (applied)
            p->applyLoad(dt);
        MemoryChannel channel;
        p->setDbTag(9);
        ASSERT_EQ(p->sendSelf(4, channel), 0);
        delete domain.removeLoadPattern(3);

        auto *restored = new PBowlLoading;
        restored->setDbTag(9);
        ASSERT_EQ(restored->recvSelf(4, channel, noBroker), 0);
        EXPECT_EQ(restored->getTag(), 3);
        EXPECT_TRUE(restored->isComplete());
        ASSERT_TRUE(domain.addLoadPattern(restored));
        for (int c = 0; c < 3; c++) {
            domain.getNode(1)->zeroUnbalLoad();
            domain.getNode(2)->zeroUnbalLoad();
            restored->applyLoad(times[c]);
            EXPECT_NEAR(unbalance(1), -factor * f1[c], 1e-9) << times[c];
            EXPECT_NEAR(unbalance(2), factor * f2[c], 1e-9) << times[c];
        }
        delete domain.removeLoadPattern(3);
    }

    // A damaged message is refused and leaves the blank pattern as it was.
    MemoryChannel channel;
    ID header(23);
    header(4) = -5;
    ASSERT_EQ(channel.sendID(9, 4, header), 0);
    ASSERT_EQ(channel.sendVector(9, 4, Vector(8)), 0);
    PBowlLoading blank;
    blank.setDbTag(9);
    console.clear();
    EXPECT_LT(blank.recvSelf(4, channel, noBroker), 0);
    EXPECT_EQ(console.text(), "PBowlLoading::recvSelf() - the saved pattern is damaged\n");
    EXPECT_FALSE(blank.isComplete());
}

TEST_F(PBowlLoadingTest, NodesBeyondTheHistoriesTakeNothing) {
    // Node 5 has no row in the files; the element still loads node 1.
    domain.addNode(new Node(1, 1, 0.0, 0.0, 0.0));
    domain.addNode(new Node(5, 1, -1.0, 0.0, 0.0));
    ID nodes(2);
    nodes(0) = 1;
    nodes(1) = 5;
    Matrix K(2, 2), M(2, 2);
    K(0, 1) = K(1, 0) = -1.0;
    domain.addElement(new StubElement(7, nodes, K, M));
    PBowlLoading *p = pattern(file("ele", "2 7 8"), file("disp", "1 1 2"), file("acc", "1 0 0"));
    ASSERT_TRUE(p->isComplete());
    p->applyLoad(0.1);
    EXPECT_EQ(unbalance(5), 0.0);
    EXPECT_EQ(unbalance(1), 0.0);
    EXPECT_NE(console.text().find("no element 8 in the domain"), std::string::npos);
}

TEST_F(PBowlLoadingTest, ABoxThatMissesTheBowlIsReported) {
    model(-1.0, 0.0);
    // The face x = 5 passes no node: nothing couples, and the user is told.
    auto *p =
        new PBowlLoading(3, file("ele", "1 7").c_str(), file("disp", "1 1 2").c_str(),
                         file("acc", "1 1 2").c_str(), 0.1, 1.0, 5.0, -10.0, 1.0, -1.0, 1.0, -1.0);
    ASSERT_TRUE(p->isComplete());
    ASSERT_TRUE(domain.addLoadPattern(p));
    console.clear();
    p->applyLoad(0.1);
    EXPECT_EQ(unbalance(1), 0.0);
    EXPECT_EQ(unbalance(2), 0.0);
    EXPECT_EQ(console.text(), "PBowlLoading::CompPBLoads() - no bowl node lies on the faces of "
                              "the box; the pattern applies no loads\n");
}

TEST_F(PBowlLoadingTest, UnusableInputIsRefused) {
    model(-1.0, 0.0);
    const std::string elements = file("ele", "1 7");
    const std::string disp = file("disp", "2 1 2 3 4");
    const std::string acc = file("acc", "2 1 2 3 4");
    struct Case {
        std::string elements, disp, accel;
        const char *message;
    };
    const Case cases[] = {
        {elements, (folder / "none").string(), acc, " - could not open file "},
        {elements, file("zero", "0 1 2"), acc, " - Time steps for displacement equal to zero... "},
        {elements, disp, (folder / "none").string(), " - could not open file "},
        {(folder / "none").string(), disp, acc, " - could not open file "},
        {file("short", "4 7 8 9"), disp, acc,
         " - Number of plastic bowl elements not equal to the number of elements provided... "},
    };
    for (const Case &c : cases) {
        console.clear();
        PBowlLoading p(3, c.elements.c_str(), c.disp.c_str(), c.accel.c_str());
        EXPECT_FALSE(p.isComplete()) << c.message;
        EXPECT_NE(
            console.text().find(std::string("WARNING - PBowlLoading::PBowlLoading()") + c.message),
            std::string::npos)
            << console.text();
    }
    PBowlLoading flat(3, elements.c_str(), disp.c_str(), acc.c_str(), 0.1, 1.0, 1.0, 1.0, 1.0, -1.0,
                      1.0, -1.0);
    EXPECT_TRUE(flat.isComplete());
    console.clear();
    EXPECT_TRUE(flat.boxIsDegenerate());
    EXPECT_EQ(console.text(),
              "PBowlLoading::CompPBLoads() - Boundary node specification not correct...\n");
    // Neither copied nor stored.
    EXPECT_EQ(flat.getCopy(), nullptr);
}

// A history cut short by an item that is not a number keeps the values
// before it and says where it stopped.
TEST_F(PBowlLoadingTest, AHistoryCutShortSaysWhere) {
    model(-4.0, 0.5);
    std::string disp = file("disp", "3 1 2 3\n4 inf 6");
    PBowlLoading *p = pattern(file("ele", "1 7"), disp, file("acc", "3 1 2 3 4 5 6"));
    ASSERT_TRUE(p->isComplete());
    const Matrix &d = *p->getDispHistory();
    EXPECT_EQ(d(0, 0), 1.0);
    EXPECT_NE(console.text().find("WARNING PBowlLoading::PBowlLoading() - file " + disp +
                                  ", line 2: item 6, \"inf\", is not a number; the 5 values "
                                  "before it are kept and the rest of the file is not read\n"),
              std::string::npos)
        << console.text();
}

} // namespace
