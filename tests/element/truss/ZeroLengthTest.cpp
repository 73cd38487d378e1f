/*
 * Checks a spring element joining two nodes at one point against results worked out by hand. A
 * typical test fills a Model with nodes 1 and 2, builds the element from two orientation vectors,
 * an array of materials and a matching list of directions, and adds it to the domain, which links
 * it to its nodes before any stiffness is read. Displacements go on node 2, end J, and update()
 * carries them to the springs before forces or deformations are asked for. Other tests cover input
 * the element rejects, its console messages, its recorded responses, printing, drawing and
 * sending.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "TrussTestSupport.h"
#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/MemoryChannel.h"
#include "domain/Node.h"
#include "domain/ResponseHandle.h"
#include "element/truss/ZeroLength.h"
#include "material/uniaxial/ElasticMaterial.h"
#include "material/uniaxial/Steel01.h"

namespace {

Vector vec3(double a, double b, double c) {
    Vector v(3);
    v(0) = a;
    v(1) = b;
    v(2) = c;
    return v;
}

// Lists the direction of each spring, in the order of the materials array. Directions 0 to 2 are
// translations along local x, y and z, and 3 to 5 are rotations about them.
ID dirs(std::initializer_list<int> values) {
    ID d(static_cast<int>(values.size()));
    int i = 0;
    for (int v : values)
        d(i++) = v;
    return d;
}

// Two nodes at the origin with ndof dofs each.
void addCoincidentNodes(Domain &domain, int ndm, int ndof) {
    // The tags are fixed at 1 and 2, which the tests rely on when they name the element's ends and
    // fetch node 2 to move it.
    for (int tag = 1; tag <= 2; tag++) {
        Node *node = ndm == 1   ? new Node(tag, ndof, 0.0)
                     : ndm == 2 ? new Node(tag, ndof, 0.0, 0.0)
                                : new Node(tag, ndof, 0.0, 0.0, 0.0);
        // ASSERT_TRUE needs a function returning void, and on failure it leaves just this helper;
        // the calling test carries on.
        ASSERT_TRUE(domain.addNode(node));
    }
}

} // namespace

// The spring of the command tests by hand: local x = (1, 1)/sqrt2 with
// k = 1000, local y = (-1, 1)/sqrt2 with k = 2000. End J's block is
// 1000 x x' + 2000 y y' = [[1500, -500], [-500, 1500]]; under Fx = 10 it
// moves u = K^-1 (10, 0) = (0.0075, 0.0025), and there the springs push back
// with exactly (10, 0).
TEST(ZeroLength, RotatedPlaneSpringHasTheHandStiffness) {
    Model domain;
    addCoincidentNodes(domain, 2, 2);
    ElasticMaterial soft(1, 1000.0, 0.0);
    ElasticMaterial stiff(2, 2000.0, 0.0);
    UniaxialMaterial *materials[] = {&soft, &stiff};
    // Once addElement succeeds the Model deletes the element, so the tests keep a plain pointer
    // and never delete it themselves.
    auto *spring =
        new ZeroLength(7, 2, 1, 2, vec3(1, 1, 0), vec3(-1, 1, 0), 2, materials, dirs({0, 1}));
    ASSERT_TRUE(domain.addElement(spring));
    ASSERT_EQ(spring->getNumDOF(), 4);

    // Dofs 0 and 1 belong to end I, 2 and 3 to end J. Both diagonal blocks are equal and the
    // coupling blocks are their negative, because a spring pulls its two ends with opposite
    // forces.
    const Matrix &K = spring->getTangentStiff();
    // Each product of unit axis components is 0.5 in size: 1000 * 0.5 + 2000 * 0.5 = 1500 on the
    // diagonal, and 1000 * 0.5 - 2000 * 0.5 = -500 off it.
    const double expected[2][2] = {{1500.0, -500.0}, {-500.0, 1500.0}};
    for (int i = 0; i < 2; i++) {
        for (int j = 0; j < 2; j++) {
            EXPECT_NEAR(K(i + 2, j + 2), expected[i][j], 1e-9);
            EXPECT_NEAR(K(i, j), expected[i][j], 1e-9);
            EXPECT_NEAR(K(i, j + 2), -expected[i][j], 1e-9);
            // Symmetry is compared exactly, while the values above are allowed rounding from the
            // sqrt2 in the axes.
            EXPECT_EQ(K(i, j), K(j, i));
        }
    }

    // First row: 1500 * 0.0075 - 500 * 0.0025 = 11.25 - 1.25 = 10. Second row: -3.75 + 3.75 = 0.
    setDisp(*domain.getNode(2), {0.0075, 0.0025});
    ASSERT_EQ(spring->update(), 0);
    const Vector &P = spring->getResistingForce();
    EXPECT_NEAR(P(2), 10.0, 1e-12);
    EXPECT_NEAR(P(3), 0.0, 1e-12);
    EXPECT_NEAR(P(0), -10.0, 1e-12);
    EXPECT_NEAR(P(1), 0.0, 1e-12);
}

// Each direction on each kind of node gives its own row of the spring
// transformation; read it off as the force of a unit spring under a unit
// displacement of end J in each dof.
TEST(ZeroLength, SpringRowsForEveryElementType) {
    struct Case {
        int ndm, ndof, direction;
        std::vector<double> endJRow; // end I's is its negative
    };
    // The frame used below coincides with the global axes, so a direction lands directly on one
    // dof. In the plane with three dofs the only rotation is the third dof, which is why direction
    // 5 gives {0, 0, 1} there. A row of zeros means the spring has nothing to act on and the whole
    // K must vanish.
    const Case cases[] = {
        {1, 1, 0, {1}},
        {2, 2, 0, {1, 0}},
        {2, 2, 1, {0, 1}},
        {2, 2, 5, {0, 0}}, // no nodal rotation to act on
        {2, 3, 1, {0, 1, 0}},
        {2, 3, 5, {0, 0, 1}},
        {3, 3, 2, {0, 0, 1}},
        {3, 3, 3, {0, 0, 0}},
        {3, 6, 0, {1, 0, 0, 0, 0, 0}},
        {3, 6, 4, {0, 0, 0, 0, 1, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("ndm " + std::to_string(c.ndm) + " ndof " + std::to_string(c.ndof) + " dir " +
                     std::to_string(c.direction));
        Model domain;
        addCoincidentNodes(domain, c.ndm, c.ndof);
        ElasticMaterial unit(1, 1.0, 0.0);
        UniaxialMaterial *materials[] = {&unit};
        auto *spring = new ZeroLength(1, c.ndm, 1, 2, vec3(1, 0, 0), vec3(0, 1, 0), 1, materials,
                                      dirs({c.direction}));
        ASSERT_TRUE(domain.addElement(spring));
        int h = c.ndof;
        ASSERT_EQ(spring->getNumDOF(), 2 * h);
        // No displacement is applied: a column of K is already the force caused by a unit
        // displacement of that dof.
        const Matrix &K = spring->getTangentStiff();
        for (int i = 0; i < h; i++) {
            for (int j = 0; j < h; j++) {
                // With unit stiffness each block is the row times itself. For {2, 3, 1} only the
                // middle entry is 1, so K(4, 4) = K(1, 1) = 1 and K(1, 4) = -1. Where kij is zero,
                // -kij is a negative zero, which still compares equal.
                double kij = c.endJRow[i] * c.endJRow[j];
                EXPECT_EQ(K(i + h, j + h), kij);
                EXPECT_EQ(K(i, j), kij);
                EXPECT_EQ(K(i, j + h), -kij);
            }
        }
    }
}

// A general 3-D frame with several springs: K must be exactly symmetric and
// carry the spring stiffnesses along the frame's unit axes.
TEST(ZeroLength, SpatialFrameIsOrthonormalAndStiffnessSymmetric) {
    Model domain;
    addCoincidentNodes(domain, 3, 6);
    ElasticMaterial a(1, 3.0, 0.0), b(2, 5.0, 0.0), c(3, 7.0, 0.0), d(4, 11.0, 0.0);
    UniaxialMaterial *materials[] = {&a, &b, &c, &d};
    // The two vectors are neither both of unit length nor perpendicular: their lengths are 3 and 1
    // and their dot product is 2. The element has to build orthonormal axes from them; taking (0,
    // 0, 1) as local y unchanged would make e(1) below 2/3 instead of 0.
    auto *spring =
        new ZeroLength(1, 3, 1, 2, vec3(1, 2, 2), vec3(0, 0, 1), 4, materials, dirs({0, 1, 2, 5}));
    ASSERT_TRUE(domain.addElement(spring));

    const Matrix &K = spring->getTangentStiff();
    for (int i = 0; i < 12; i++)
        for (int j = 0; j < 12; j++)
            EXPECT_EQ(K(i, j), K(j, i));

    // x = (1, 2, 2)/3: a unit pull of end J along x stretches only spring 1.
    setDisp(*domain.getNode(2), {1.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0, 0, 0, 0});
    ASSERT_EQ(spring->update(), 0);
    // One entry for each of the four springs.
    Information defo(Vector(4));
    const char *words[] = {"deformations"};
    ResponseHandle *handle = spring->setResponse(words, 1, defo);
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(handle->getResponse(), 0);
    const Vector &e = handle->getInformation().getData();
    EXPECT_NEAR(e(0), 1.0, 1e-14);
    EXPECT_NEAR(e(1), 0.0, 1e-14);
    EXPECT_NEAR(e(2), 0.0, 1e-14);
    EXPECT_NEAR(e(3), 0.0, 1e-14);
    // The handle goes last because e may refer to data it holds.
    delete handle;
}

TEST(ZeroLength, GapWithinTheToleranceIsSilentBeyondItReported) {
    // The gaps lie a factor of ten on either side of the 1e-6 limit, so rounding in 1.0 + gap
    // cannot change the outcome.
    for (double gap : {1e-7, 1e-5}) {
        Model domain;
        ASSERT_TRUE(domain.addNode(new Node(1, 2, 1.0, 0.0)));
        ASSERT_TRUE(domain.addNode(new Node(2, 2, 1.0 + gap, 0.0)));
        ElasticMaterial unit(1, 100.0, 0.0);
        UniaxialMaterial *materials[] = {&unit};
        ConsoleRecorder console;
        auto *spring =
            new ZeroLength(4, 2, 1, 2, vec3(1, 0, 0), vec3(0, 1, 0), 1, materials, dirs({0}));
        ASSERT_TRUE(domain.addElement(spring));
        // The text is matched only up to "L= ", since the measured length follows.
        bool warned = console.text().find("WARNING ZeroLength::setDomain(): Element 4 has L= ") !=
                      std::string::npos;
        EXPECT_EQ(warned, gap > 1e-6) << console.text();
        // Either way the spring works.
        EXPECT_EQ(spring->getTangentStiff()(2, 2), 100.0);
    }
}

TEST(ZeroLength, WrongDirectionIsReportedAndBecomesLocalX) {
    Model domain;
    addCoincidentNodes(domain, 2, 2);
    ElasticMaterial unit(1, 1.0, 0.0);
    UniaxialMaterial *materials[] = {&unit};
    ConsoleRecorder console;
    auto *spring =
        new ZeroLength(1, 2, 1, 2, vec3(1, 0, 0), vec3(0, 1, 0), 1, materials, dirs({7}));
    // The report comes from the constructor, before the element has seen a domain.
    EXPECT_EQ(console.text(), "WARNING ZeroLength::checkDirection - incorrect direction 7 is set "
                              "to 0\n");
    ASSERT_TRUE(domain.addElement(spring));
    // The spring acts on end J's x dof and leaves y free, as direction 0 would in this frame.
    EXPECT_EQ(spring->getTangentStiff()(2, 2), 1.0);
    EXPECT_EQ(spring->getTangentStiff()(3, 3), 0.0);
}

TEST(ZeroLength, NodesItCannotUseLeaveItHarmless) {
    struct Case {
        int ndm;
        bool secondNode;
        int secondDofs;
        const char *message;
    };
    // One case for each way setDomain gives up: a node that is missing, ends whose dof counts
    // differ, and a dof count that does not suit the dimension. secondDofs is not used when there
    // is no second node.
    const Case cases[] = {
        {2, false, 2,
         "WARNING ZeroLength::setDomain() - Nd2: 2 does not exist in model for ZeroLength ele: "
         "3\n"},
        {2, true, 3,
         "WARNING ZeroLength::setDomain(): nodes 1 and 2have differing dof at ends "
         "for ZeroLength 3\n"},
        {3, true, 2, "WARNING ZeroLength::setDomain cannot handle 3dofs at nodes in 2 d problem\n"},
    };
    for (const Case &c : cases) {
        Model domain;
        ASSERT_TRUE(domain.addNode(new Node(1, 2, 0.0, 0.0)));
        if (c.secondNode) {
            ASSERT_TRUE(domain.addNode(new Node(2, c.secondDofs, 0.0, 0.0)));
        }
        ElasticMaterial unit(1, 1.0, 0.0);
        UniaxialMaterial *materials[] = {&unit};
        auto *spring =
            new ZeroLength(3, c.ndm, 1, 2, vec3(1, 0, 0), vec3(0, 1, 0), 1, materials, dirs({0}));
        ConsoleRecorder console;
        // The Domain takes no element on a node it does not have or on nodes
        // it cannot use; the element is given the Domain by hand to see what
        // it makes of that.
        EXPECT_FALSE(domain.addElement(spring));
        // The refused element still belongs to the test. Being declared after the Model, this
        // owner deletes it while the domain it was given still exists.
        std::unique_ptr<ZeroLength> owned(spring);
        // Drops whatever the refused addElement printed, so that the comparison sees the message
        // of setDomain alone.
        console.clear();
        spring->setDomain(&domain);
        EXPECT_EQ(console.text(), c.message);
        // After giving up, the element answers as one with 2 dofs, whatever its nodes have, and
        // its matrix and force of that size are zero.
        EXPECT_EQ(spring->getNumDOF(), 2);
        EXPECT_EQ(spring->update(), 0);
        const Matrix &K = spring->getTangentStiff();
        EXPECT_EQ(K.noRows(), 2);
        EXPECT_EQ(K(0, 0), 0.0);
        EXPECT_EQ(spring->getResistingForce().Norm(), 0.0);
        LineRenderer renderer;
        EXPECT_EQ(spring->displaySelf(renderer, 1, 1.0f), 0);
    }
}

TEST(ZeroLength, ParallelOrientationVectorsAreNoFrame) {
    EXPECT_TRUE(ZeroLength::isValidOrientation(vec3(1, 0, 0), vec3(0, 1, 0)));
    // The second vector is twice the first, so the pair spans no plane. The next two checks cover
    // a vector without length and one without three components.
    EXPECT_FALSE(ZeroLength::isValidOrientation(vec3(1, 1, 0), vec3(2, 2, 0)));
    EXPECT_FALSE(ZeroLength::isValidOrientation(vec3(0, 0, 0), vec3(0, 1, 0)));
    EXPECT_FALSE(ZeroLength::isValidOrientation(Vector(2), vec3(0, 1, 0)));

    ElasticMaterial unit(1, 1.0, 0.0);
    UniaxialMaterial *materials[] = {&unit};
    // The constructor ends the process here, so EXPECT_EXIT runs it in a child process and matches
    // the message on its standard error.
    EXPECT_EXIT(ZeroLength(1, 2, 1, 2, vec3(1, 1, 0), vec3(2, 2, 0), 1, materials, dirs({0})),
                testing::ExitedWithCode(255), "invalid vectors to constructor");
}

// Damping is the springs' viscous tangent; the resisting force never takes
// inertia or Rayleigh terms and there is no mass.
TEST(ZeroLength, DampingMassAndForcesWithInertia) {
    Model domain;
    addCoincidentNodes(domain, 1, 1);
    ElasticMaterial viscous(1, 50.0, 4.0);
    UniaxialMaterial *materials[] = {&viscous};
    auto *spring =
        new ZeroLength(1, 1, 1, 2, vec3(1, 0, 0), vec3(0, 1, 0), 1, materials, dirs({0}));
    ASSERT_TRUE(domain.addElement(spring));
    // All four factors are nonzero, so a Rayleigh term would show up as a damping other than 4 or
    // as a difference between the two forces below.
    spring->setRayleighDampingFactors(1.0, 1.0, 1.0, 1.0);

    EXPECT_EQ(spring->getDamp()(1, 1), 4.0);
    EXPECT_EQ(spring->getMass()(1, 1), 0.0);

    Node &end = *domain.getNode(2);
    setDisp(end, {0.01});
    Vector v(1);
    v(0) = 2.0;
    end.setTrialVel(v);
    end.setTrialAccel(v);
    ASSERT_EQ(spring->update(), 0);
    // Taken as a copy, because the next call may reuse the same storage and the comparison would
    // then hold trivially.
    Vector plain = spring->getResistingForce();
    const Vector &withInertia = spring->getResistingForceIncInertia();
    EXPECT_EQ(withInertia(0), plain(0));
    EXPECT_EQ(withInertia(1), plain(1));
    // 50 * 0.01 + 4 * 2 through the material's own viscosity.
    EXPECT_NEAR(plain(1), 8.5, 1e-12);

    ConsoleRecorder console;
    EXPECT_EQ(spring->addLoad(nullptr, 1.0), -1);
    EXPECT_EQ(console.text(), "ZeroLength::addLoad - load type unknown for truss with tag: 1\n");
}

TEST(ZeroLength, ResponsesByWord) {
    Model domain;
    addCoincidentNodes(domain, 2, 2);
    ElasticMaterial a(1, 10.0, 0.0), b(2, 20.0, 0.0);
    UniaxialMaterial *materials[] = {&a, &b};
    auto *spring =
        new ZeroLength(1, 2, 1, 2, vec3(1, 0, 0), vec3(0, 1, 0), 2, materials, dirs({0, 1}));
    ASSERT_TRUE(domain.addElement(spring));
    setDisp(*domain.getNode(2), {0.1, 0.2});
    ASSERT_EQ(spring->update(), 0);

    Information info;
    // Returns an empty Vector when setResponse recognises no response, so a size of 0 below means
    // refused. The data is copied out before the handle is deleted.
    auto data = [&](std::initializer_list<const char *> words) {
        std::vector<const char *> argv(words);
        ResponseHandle *h = spring->setResponse(argv.data(), static_cast<int>(argv.size()), info);
        Vector out;
        if (h != nullptr) {
            EXPECT_EQ(h->getResponse(), 0);
            out = h->getInformation().getData();
            delete h;
        }
        return out;
    };

    // 10 * 0.1 = 1 and 20 * 0.2 = 4.
    Vector force = data({"force"});
    ASSERT_EQ(force.Size(), 2);
    EXPECT_NEAR(force(0), 1.0, 1e-14);
    EXPECT_NEAR(force(1), 4.0, 1e-14);
    Vector defo = data({"deformation"});
    ASSERT_EQ(defo.Size(), 2);
    EXPECT_NEAR(defo(1), 0.2, 1e-14);
    // All deformations come first, then all forces, so index 3 is the force of the second spring.
    Vector both = data({"deformationsANDforces"});
    ASSERT_EQ(both.Size(), 4);
    EXPECT_NEAR(both(0), 0.1, 1e-14);
    EXPECT_NEAR(both(3), 4.0, 1e-14);
    // The four entries are a 2 by 2 matrix laid flat, with the spring stiffnesses at 0 and 3 and
    // no coupling between them.
    Vector stiff = data({"stiff"});
    ASSERT_EQ(stiff.Size(), 4);
    EXPECT_EQ(stiff(0), 10.0);
    EXPECT_EQ(stiff(1), 0.0);
    EXPECT_EQ(stiff(3), 20.0);

    // Springs are numbered from 1 in the words, so with two springs "0" and "3" are out of range.
    // A number with no response name after it is refused too.
    Vector second = data({"material", "2", "stress"});
    ASSERT_EQ(second.Size(), 1);
    EXPECT_NEAR(second(0), 4.0, 1e-14);
    EXPECT_EQ(data({"material", "0", "stress"}).Size(), 0);
    EXPECT_EQ(data({"material", "3", "stress"}).Size(), 0);
    EXPECT_EQ(data({"material", "1"}).Size(), 0);
    EXPECT_EQ(data({"velocity"}).Size(), 0);

    Information unknown;
    EXPECT_EQ(spring->getResponse(9, unknown), -1);
}

TEST(ZeroLength, CommitsAndRevertsItsSprings) {
    Model domain;
    addCoincidentNodes(domain, 1, 1);
    Steel01 steel(1, 60.0, 30000.0, 0.02, 0.0, 55.0, 0.0, 55.0);
    UniaxialMaterial *materials[] = {&steel};
    auto *spring =
        new ZeroLength(1, 1, 1, 2, vec3(1, 0, 0), vec3(0, 1, 0), 1, materials, dirs({0}));
    ASSERT_TRUE(domain.addElement(spring));
    Node &end = *domain.getNode(2);

    // Past yield: 60 + 0.02 * 30000 * (0.003 - 0.002) = 60.6.
    setDisp(end, {0.003});
    ASSERT_EQ(spring->update(), 0);
    EXPECT_NEAR(spring->getResistingForce()(1), 60.6, 1e-10);
    EXPECT_EQ(spring->commitState(), 0);
    // Unloading is elastic: the strain falls by 0.003, the force by 30000 * 0.003 = 90, to -29.4.
    // This step stays a trial.
    setDisp(end, {0.0});
    ASSERT_EQ(spring->update(), 0);
    EXPECT_NEAR(spring->getResistingForce()(1), 60.6 - 90.0, 1e-10);
    EXPECT_EQ(spring->revertToLastCommit(), 0);
    // Node 2 still sits at zero displacement, yet the force is 60.6 again: it comes from the state
    // of the spring, restored without another update().
    EXPECT_NEAR(spring->getResistingForce()(1), 60.6, 1e-10);
    EXPECT_EQ(spring->revertToStart(), 0);
    EXPECT_EQ(spring->getResistingForce()(1), 0.0);
}

TEST(ZeroLength, DrawsALineBetweenItsDisplacedEnds) {
    Model domain;
    addCoincidentNodes(domain, 2, 2);
    ElasticMaterial unit(1, 1.0, 0.0);
    UniaxialMaterial *materials[] = {&unit};
    auto *spring =
        new ZeroLength(1, 2, 1, 2, vec3(1, 0, 0), vec3(0, 1, 0), 1, materials, dirs({0}));
    ASSERT_TRUE(domain.addElement(spring));
    Node &end = *domain.getNode(2);
    setDisp(end, {1.0, 2.0});
    // Committing makes trial and committed displacements equal, so the test does not depend on
    // which of them is drawn.
    end.commitState();

    LineRenderer renderer;
    // Mode 3 draws nothing, as the single recorded line after both calls confirms. The 3 returned
    // for mode 1 is the renderer's own result passed on.
    EXPECT_EQ(spring->displaySelf(renderer, 3, 1.0f), 0);
    EXPECT_EQ(spring->displaySelf(renderer, 1, 2.0f), 3);
    ASSERT_EQ(renderer.lines.size(), 1u);
    // The displacement (1, 2) is magnified by the factor 2, and the missing third coordinate of a
    // plane node is filled with zero.
    EXPECT_EQ(renderer.lines[0].end2(0), 2.0);
    EXPECT_EQ(renderer.lines[0].end2(1), 4.0);
    EXPECT_EQ(renderer.lines[0].end2(2), 0.0);
    EXPECT_EQ(renderer.lines[0].value1, 0.0f);
    EXPECT_EQ(renderer.lines[0].width, 1);
}

TEST(ZeroLength, PrintsItsSprings) {
    ElasticMaterial a(8, 10.0, 0.0);
    UniaxialMaterial *materials[] = {&a};
    // Printing needs no domain, so nodes 3 and 4 need not exist.
    ZeroLength spring(5, 2, 3, 4, vec3(1, 0, 0), vec3(0, 1, 0), 1, materials, dirs({1}));
    RecordingStream full;
    spring.Print(full, 0);
    // rfind with position 0 tests for a prefix, leaving room for further output after the springs.
    EXPECT_EQ(full.text.rfind("Element: 5 type: ZeroLength  iNode: 3 jNode: 4\n"
                              "\tMaterial1d, tag: 8, dir: 1\n",
                              0),
              0u)
        << full.text;
    RecordingStream brief;
    spring.Print(brief, 1);
    EXPECT_EQ(brief.text, "5  0  ");
    RecordingStream none;
    spring.Print(none, 2);
    EXPECT_EQ(none.text, "");
}

TEST(ZeroLength, SendAndReceiveRestoreFrameSpringsAndState) {
    Model domain;
    addCoincidentNodes(domain, 2, 2);
    ElasticMaterial a(1, 1000.0, 0.0), b(2, 2000.0, 0.0);
    UniaxialMaterial *materials[] = {&a, &b};
    ZeroLength original(9, 2, 1, 2, vec3(1, 1, 0), vec3(-1, 1, 0), 2, materials, dirs({0, 1}));
    original.setDbTag(3);
    MemoryChannel channel;
    ASSERT_EQ(original.sendSelf(1, channel), 0);

    auto *copy = new ZeroLength();
    // The receiver must carry the sender's database tag, and the same commit tag, to find what was
    // sent through the channel.
    copy->setDbTag(3);
    TrussBroker broker;
    ASSERT_EQ(copy->recvSelf(1, channel, broker), 0);
    EXPECT_EQ(copy->getTag(), 9);
    EXPECT_EQ(copy->getNodeTags()(0), 1);
    EXPECT_EQ(copy->getNodeTags()(1), 2);
    // Adding comes after receiving, since the node tags that link the element to the domain arrive
    // with the data.
    ASSERT_TRUE(domain.addElement(copy));
    const Matrix &K = copy->getTangentStiff();
    EXPECT_NEAR(K(2, 2), 1500.0, 1e-9);
    EXPECT_NEAR(K(2, 3), -500.0, 1e-9);

    // A class the broker cannot make fails cleanly and leaves no springs.
    LoggingMaterial logging(4, 1.0, std::make_shared<MaterialLog>());
    UniaxialMaterial *unknown[] = {&logging};
    ZeroLength strange(10, 2, 1, 2, vec3(1, 0, 0), vec3(0, 1, 0), 1, unknown, dirs({0}));
    strange.setDbTag(5);
    MemoryChannel other;
    ConsoleRecorder console;
    // The element's own data is already in the channel when its material refuses, which lets the
    // receiver get as far as asking the broker for spring 0.
    ASSERT_EQ(strange.sendSelf(1, other), -1); // the logging material refuses to send
    ZeroLength target;
    target.setDbTag(5);
    EXPECT_EQ(target.recvSelf(1, other, broker), -1);
    EXPECT_NE(console.text().find("ZeroLength::recvSelf  -- failed to allocate new Material1d 0"),
              std::string::npos);
    // With no springs left there is nothing to commit, and the call still succeeds.
    EXPECT_EQ(target.commitState(), 0);
}
