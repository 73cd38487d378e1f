// The geomTransf command and the elasticBeamColumn element forms: what they
// build from each word list, and the refusal of every wrong one with its
// own warning, nothing left behind.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ParserTestSupport.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Beam2dTempLoad.h"
#include "domain/Node.h"
#include "element/frame/ConstantSection.h"
#include "element/frame/ElasticBeam2d.h"
#include "element/frame/ElasticBeam3d.h"
#include "element/geometry/CrdTransf2d.h"
#include "element/geometry/CrdTransf3d.h"

namespace {

// Pairs a bad command with the whole text it must produce, so blanks and a missing final newline
// count. It holds bare pointers: a message built at run time has to live in a named string that
// outlasts the table, because c_str() of a temporary would dangle.
struct Refusal {
    const char *command;
    const char *message;
};

class FrameParsersTest : public ParserTest {
protected:
    // Nodes 1 and 3 share the origin on purpose: a beam between them has zero length, which the
    // refusal test needs. Node 2 lies 10 up the Y axis. A failed ASSERT in this helper returns
    // from the helper alone; the calling test would carry on.
    void planeFrame() {
        makeBuilder(2, 3);
        ASSERT_EQ(run("node 1 0 0; node 2 0 10; node 3 0 0"), TCL_OK) << messages();
    }
    // Node 2 lies along X and node 3 along Z, so one x-z plane vector can suit the first member
    // and be parallel to the second.
    void spaceFrame() {
        makeBuilder(3, 6);
        ASSERT_EQ(run("node 1 0 0 0; node 2 5 0 0; node 3 0 0 4"), TCL_OK) << messages();
    }
    // Uses EXPECT so that one wrong case does not hide the rest, and prints the command to
    // identify it. The comparison is for equality, so it relies on messages() holding just the
    // text of the command last run. Cases run in order on one model: anything a refused command
    // left behind could change the outcome of the next.
    void expectRefusals(const Refusal *cases, int count) {
        for (int i = 0; i < count; i++) {
            EXPECT_EQ(run(cases[i].command), TCL_ERROR) << cases[i].command;
            EXPECT_EQ(messages(), cases[i].message) << cases[i].command;
        }
    }
};

// The plane usage text ends with a newline and the spatial one does not, so the tests append the
// spatial newline themselves. Both are compared exactly, down to the double blanks.
const char *const usage2d = "geomTransf type? tag? <-jntOffset dXi? dYi? dXj? dYj?>\n";
const char *const usage3d = "geomTransf type? tag? vecxzPlaneX? vecxzPlaneY? vecxzPlaneZ?  "
                            "<-jntOffset dXi? dYi? dZi? dXj? dYj? dZj? >";

} // namespace

TEST_F(FrameParsersTest, PlaneTransformations) {
    planeFrame();
    ASSERT_EQ(run("geomTransf Linear 1"), TCL_OK) << messages();
    ASSERT_EQ(run("geomTransf PDelta 2 -jntOffset 0.0 0.5 0.0 -0.5"), TCL_OK) << messages();
    ASSERT_EQ(run("geomTransf LinearWithPDelta 3"), TCL_OK) << messages();
    ASSERT_EQ(run("geomTransf Corotational 4"), TCL_OK) << messages();
    EXPECT_EQ(result(), "");
    // Expected class tags, indexed by tag - 1. PDelta (tag 2) and LinearWithPDelta (tag 3) both
    // expect 2, as the two words build the same class.
    const int classes[] = {1, 2, 2, 3};
    for (int tag = 1; tag <= 4; tag++) {
        ASSERT_NE(builder->getCrdTransf2d(tag), nullptr);
        EXPECT_EQ(builder->getCrdTransf2d(tag)->getClassTag(), classes[tag - 1]);
    }
    // The offsets shorten the chord from node 1 (0, 0) to node 2 (0, 10).
    Node *n1 = domain.getNode(1);
    Node *n2 = domain.getNode(2);
    // initialize() binds a transformation to two nodes, so it is called on a copy and the one in
    // the builder stays as the command left it. The unique_ptr frees the copy.
    std::unique_ptr<CrdTransf2d> withOffsets(builder->getCrdTransf2d(2)->getCopy());
    ASSERT_EQ(withOffsets->initialize(n1, n2), 0);
    // The offsets move the ends to (0, 0 + 0.5) and (0, 10 - 0.5), so the length is 9.5 - 0.5 = 9.
    // Reading dX and dY in the wrong order would tilt the chord instead and give another length.
    EXPECT_DOUBLE_EQ(withOffsets->getInitialLength(), 9.0);
    std::unique_ptr<CrdTransf2d> without(builder->getCrdTransf2d(1)->getCopy());
    ASSERT_EQ(without->initialize(n1, n2), 0);
    EXPECT_DOUBLE_EQ(without->getInitialLength(), 10.0);

    // A repeated tag keeps the first transformation; the builder's message
    // (with the refused transformation's printout) and the command's warning
    // each have their own line.
    EXPECT_EQ(run("geomTransf PDelta 1"), TCL_ERROR);
    // A search rather than an equality, since the builder's own text comes first. The newline
    // between the class name and WARNING is the point: it shows that the printout ends its line
    // before the warning starts.
    EXPECT_NE(
        messages().find(
            "PDeltaCrdTransf2d\nWARNING TclElmtBuilder - addGeomTransf  - could not add geometric "
            "transformation to model Builder\n"),
        std::string::npos)
        << messages();
    // 1 is the Linear class tag; had the PDelta command replaced the entry, this would be 2.
    EXPECT_EQ(builder->getCrdTransf2d(1)->getClassTag(), 1);
}

TEST_F(FrameParsersTest, PlaneTransformationRefusals) {
    planeFrame();
    // These strings are named locals because the table below keeps their c_str() pointers.
    const std::string want2d = std::string(" - want: ") + usage2d;
    const std::string insufficient = "WARNING insufficient arguments" + want2d;
    const std::string tag = "WARNING invalid tag" + want2d;
    // Serves two cases: three offset values where four are needed, and a fourth that is not a
    // number. The command gives both the same warning.
    const std::string offset = "WARNING invalid jntOffset value" + want2d;
    const std::string bad = "WARNING bad command" + want2d + "invalid: -offset\n";
    const Refusal cases[] = {
        {"geomTransf", "WARNING insufficient number of geomTransf arguments\nWant: geomTransf "
                       "type? tag? <specific transf args>\n"},
        {"geomTransf Linear", insufficient.c_str()},
        {"geomTransf Linear one", tag.c_str()},
        {"geomTransf Linear 1 -jntOffset 0.0 0.5 0.0", offset.c_str()},
        {"geomTransf Linear 1 -jntOffset 0.0 0.5 0.0 x", offset.c_str()},
        {"geomTransf Linear 1 -offset 1 2 3 4", bad.c_str()},
        {"geomTransf Elastic 1", "WARNING TclElmtBuilder - addGeomTransf - invalid Type\n"
                                 "Elastic\n"},
    };
    expectRefusals(cases, static_cast<int>(sizeof(cases) / sizeof(cases[0])));
    // The refused commands that name a tag use 1 or no number at all, so a null here shows that
    // none of them stored a transformation.
    EXPECT_EQ(builder->getCrdTransf2d(1), nullptr);

    // Two dofs per node do not suit a plane frame. The words are the same good ones as before, so
    // the refusal can come from the model's dimensions alone.
    makeBuilder(2, 2);
    EXPECT_EQ(run("geomTransf Linear 1"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING NDM = 2 and NDF = 2is imcompatible with available frame "
                          "elements\n");
}

TEST_F(FrameParsersTest, SpatialTransformations) {
    spaceFrame();
    ASSERT_EQ(run("geomTransf Linear 1 0 0 1"), TCL_OK) << messages();
    ASSERT_EQ(run("geomTransf PDelta 2 0 1 0 -jntOffset 0.5 0 0 -0.5 0 0"), TCL_OK) << messages();
    ASSERT_EQ(run("geomTransf Corotational 3 0 0 1"), TCL_OK) << messages();
    // The spatial classes have tags of their own, 4 to 6, distinct from the plane ones 1 to 3. The
    // index is again tag - 1.
    const int classes[] = {4, 5, 6};
    for (int tag = 1; tag <= 3; tag++) {
        ASSERT_NE(builder->getCrdTransf3d(tag), nullptr);
        EXPECT_EQ(builder->getCrdTransf3d(tag)->getClassTag(), classes[tag - 1]);
    }
    std::unique_ptr<CrdTransf3d> linear(builder->getCrdTransf3d(1)->getCopy());
    ASSERT_EQ(linear->initialize(domain.getNode(1), domain.getNode(2)), 0);
    Vector x(3), y(3), z(3);
    linear->getLocalAxes(x, y, z);
    // The member runs along X and the plane vector is (0, 0, 1). Local y is that vector crossed
    // with x, (0, 1, 0), and local z is x crossed with y, (0, 0, 1). Indices count from zero, so
    // y(1) is the Y component and z(2) the Z component.
    EXPECT_EQ(y(1), 1.0);
    EXPECT_EQ(z(2), 1.0);
    std::unique_ptr<CrdTransf3d> offset(builder->getCrdTransf3d(2)->getCopy());
    ASSERT_EQ(offset->initialize(domain.getNode(1), domain.getNode(2)), 0);
    // The ends move from X = 0 and 5 to 0.5 and 4.5, which leaves 4. The six offsets are read as
    // three for the first node, then three for the second.
    EXPECT_DOUBLE_EQ(offset->getInitialLength(), 4.0);

    const std::string want3d = std::string(" - want: ") + usage3d;
    // The spatial usage text has no newline of its own, hence the one added here; the bad-command
    // warning instead continues on the same line with a blank and the refused word.
    const std::string insufficient = "WARNING insufficient arguments" + want3d + "\n";
    const std::string vecY = "WARNING invalid vecxzPlaneY" + want3d + "\n";
    const std::string bad = "WARNING bad command" + want3d + " invalid: -offset\n";
    const std::string offsetValue = "WARNING invalid jntOffset value" + want3d + "\n";
    // Tags 1 to 3 are taken, so these use 4, and the null check after them covers the whole table.
    // The -jntOffset case gives five of the six values. The unknown type is answered without
    // repeating the word, unlike in the plane model.
    const Refusal cases[] = {
        {"geomTransf Linear 4 0 0", insufficient.c_str()},
        {"geomTransf Linear 4 0 y 1", vecY.c_str()},
        {"geomTransf Linear 4 0 0 1 -offset 1", bad.c_str()},
        {"geomTransf Linear 4 0 0 1 -jntOffset 1 2 3 4 5", offsetValue.c_str()},
        {"geomTransf Elastic 4 0 0 1", "WARNING TclElmtBuilder - addGeomTransf - invalid Type\n"},
    };
    expectRefusals(cases, static_cast<int>(sizeof(cases) / sizeof(cases[0])));
    EXPECT_EQ(builder->getCrdTransf3d(4), nullptr);
}

TEST_F(FrameParsersTest, PlaneElasticBeams) {
    planeFrame();
    ASSERT_EQ(run("geomTransf Linear 3"), TCL_OK);
    // Ten words from the type word: alpha 0.01 and d 0.5 before the
    // transformation. A uniform temperature change of 1 on the held member
    // takes E A alpha = 200 * 10 * 0.01 = 20 at each end, pushing them
    // together along the chord (+Y at node 1).
    ASSERT_EQ(run("element elasticBeamColumn 1 1 2 10.0 200.0 50.0 0.01 0.5 3"), TCL_OK)
        << messages();
    EXPECT_EQ(result(), "");
    // The cast yields null both when the domain has no element 1 and when it is of another class,
    // so one check covers the two.
    auto *beam = dynamic_cast<ElasticBeam2d *>(domain.getElement(1));
    ASSERT_NE(beam, nullptr);
    EXPECT_TRUE(beam->isConnected());
    // The load takes the list of elements it acts on, here just beam 1.
    ID tags(1);
    tags(0) = 1;
    Beam2dTempLoad uniform(1, 1.0, tags);
    ASSERT_EQ(beam->addLoad(&uniform, 1.0), 0);
    const Vector &P = beam->getResistingForce();
    // Each node has three dofs, so index 1 is Y at node 1 and index 4 is Y at node 2. The member
    // lies along Y, which is why the axial force shows there and not in the X entries. The two
    // values are equal and opposite, as equilibrium requires.
    EXPECT_NEAR(P(1), 20.0, 1e-12);
    EXPECT_NEAR(P(4), -20.0, 1e-12);

    // Nine words: the last is ignored and word s+7 is the transformation.
    ASSERT_EQ(run("element elasticBeamColumn 2 1 2 10.0 200.0 50.0 3 99"), TCL_OK) << messages();
    // No transformation 99 exists. Had the command taken its last word as the transformation tag,
    // it would have been refused, so success shows that 3 was read.
    EXPECT_NE(domain.getElement(2), nullptr);
}

TEST_F(FrameParsersTest, PlaneElasticBeamRefusals) {
    planeFrame();
    ASSERT_EQ(run("geomTransf Linear 3"), TCL_OK);
    const char *props = " iNode jNode A E I\n";
    // The echo puts a blank after each word, the last one included, so the text ends in "200 " and
    // a newline.
    const std::string badCommand = "WARNING bad command - want: elasticBeamColumn beamId iNode "
                                   "jNode A E I <alpha> <d> transTag\nInput command: element "
                                   "elasticBeamColumn 1 1 2 10 200 \n";
    const std::string iNode = std::string("WARNING invalid iNode - elasticBeamColumn 1") + props;
    const std::string E = std::string("WARNING invalid E - elasticBeam 1") + props;
    // The number of words picks the form: the cases with ten words from the type word go through
    // alpha and d, the shorter ones do not. Apart from the beamId case, all use tag 1, so a beam
    // left by one case would disturb those after it. A d of 0 is a valid number and is refused by
    // a check of its own, after transTag has been read.
    const Refusal cases[] = {
        {"element elasticBeamColumn 1 1 2 10 200", badCommand.c_str()},
        {"element elasticBeamColumn b 1 2 10 200 50 3",
         "WARNING invalid beamId: b - elasticBeamColumn beamId iNode jNode A E I\n"},
        {"element elasticBeamColumn 1 i 2 10 200 50 3", iNode.c_str()},
        {"element elasticBeamColumn 1 1 2 10 E 50 3", E.c_str()},
        {"element elasticBeamColumn 1 1 2 10 200 50 0.01 d 3",
         "WARNING invalid d - elasticBeamColumn 1 iNode jNode A E I alpha d \n"},
        {"element elasticBeamColumn 1 1 2 10 200 50 0.01 0.5 t",
         "WARNING invalid transTag - elasticBeamColumn 1 iNode jNode A E I alpha d transTag\n"},
        {"element elasticBeamColumn 1 1 2 10 200 50 0.01 0 3",
         "WARNING section depth d must not be zero - elasticBeamColumn 1 iNode jNode A E I "
         "alpha d transTag\n"},
        {"element elasticBeamColumn 1 1 2 10 200 50 7",
         "WARNING transformation object not found - elasticBeamColumn 1"},
        // A node that does not exist (the Domain takes no element on it),
        // and two nodes at one place.
        {"element elasticBeamColumn 1 1 9 10 200 50 3",
         "Domain::addElement - element 1 names node 9 which is not in the model\n"
         "WARNING TclModelBuilder - addBeam - could not add beam to domain \nElasticBeam2d: 1\n"
         "\tConnected Nodes: 1 9 \n\tCoordTransf: 3\n\tmass density:  0\n"
         "\tEnd 1 Forces (P V M): 0 0 0\n\tEnd 2 Forces (P V M): 0 0 0\n"},
        {"element elasticBeamColumn 1 1 3 10 200 50 3",
         "\nLinearCrdTransf2d::computeElemtLengthAndOrien: 0 length\nElasticBeam2d::setDomain -- "
         "Error initializing coordinate transformation\nWARNING elasticBeamColumn 1 - could not "
         "be set up on its nodes and transformation\n"},
    };
    expectRefusals(cases, static_cast<int>(sizeof(cases) / sizeof(cases[0])));
    // The last two cases fail after all their words have been read, one on a missing node and one
    // on the zero length between nodes 1 and 3. A warning alone would not show that the domain is
    // still empty, so the tag and the count are both checked.
    EXPECT_EQ(domain.getElement(1), nullptr);
    EXPECT_EQ(domain.getNumElements(), 0);

    // The model stays usable: the same tag works with good words, and a
    // second element with it is refused by the Domain.
    ASSERT_EQ(run("element elasticBeamColumn 1 1 2 10 200 50 3"), TCL_OK) << messages();
    // The words are identical to the line above; the tag now in use is the sole difference.
    EXPECT_EQ(run("element elasticBeamColumn 1 1 2 10 200 50 3"), TCL_ERROR);
    EXPECT_NE(messages().find("WARNING TclModelBuilder - addBeam - could not add beam to domain "),
              std::string::npos);
    // One element remains: the duplicate was neither added nor allowed to remove the first.
    EXPECT_EQ(domain.getNumElements(), 1);

    // The whole text is compared, so the dimension warning must be the only one.
    makeBuilder(2, 2);
    EXPECT_EQ(run("element elasticBeamColumn 5 1 2 10 200 50 3"), TCL_ERROR);
    EXPECT_EQ(messages(),
              "WARNING invalid ndf: 2, for plane problem need 3 - elasticBeamColumn \n");
    // One dimension has no beam form at all, so the warning reports ndm rather than ndf.
    makeBuilder(1, 1);
    EXPECT_EQ(run("element elasticBeamColumn 5 1 2 10 200 50 3"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING elasticBeamColumn command only works when ndm is 2 or 3, ndm: "
                          "1\n");
}

TEST_F(FrameParsersTest, SpatialElasticBeams) {
    spaceFrame();
    // Two transformations are needed because member 1-3 runs along Z. The vector (0, 0, 1) of the
    // first is parallel to it and defines no plane; the second uses (1, 0, 0).
    ASSERT_EQ(run("geomTransf Linear 1 0 0 1; geomTransf Linear 2 1 0 0"), TCL_OK) << messages();
    // After the nodes come A = 10, E = 29000, G = 11200, Jx = 150, Iy = 50 and Iz = 100, then
    // transformation 1.
    ASSERT_EQ(run("element elasticBeamColumn 1 1 2 10 29000 11200 150 50 100 1"), TCL_OK)
        << messages();
    auto *beam = dynamic_cast<ElasticBeam3d *>(domain.getElement(1));
    ASSERT_NE(beam, nullptr);
    // E A / L = 29000 * 10 / 5 on the axial dofs.
    EXPECT_NEAR(beam->getTangentStiff()(0, 0), 58000.0, 1e-9);

    const char *props = " iNode jNode A E G Jx Iy Iz\n";
    // One word short of the full form and too long for the section form, so it matches neither.
    const std::string badCommand =
        "WARNING bad command - want: elasticBeamColumn beamId iNode jNode A E G Jx Iy Iz "
        "transTag\nInput command: element elasticBeamColumn 2 1 2 10 29000 11200 150 50 \n";
    const std::string jx = std::string("WARNING invalid Jx - elasticBeamColumn 2") + props;
    // Five words after the type word select the section form. There the fourth is a section tag
    // and not an area, so 5 is looked up and not found: section 5 is added further down. That case
    // has to stay ahead of the addition.
    const Refusal cases[] = {
        {"element elasticBeamColumn 2 1 2 10 29000 11200 150 50", badCommand.c_str()},
        {"element elasticBeamColumn b 1 2 10 29000 11200 150 50 100 1",
         "WARNING invalid beamId: b - elasticBeamColumn beamId iNode jNode A E G Jx Iy Iz\n "},
        {"element elasticBeamColumn 2 1 2 10 29000 11200 J 50 100 1", jx.c_str()},
        {"element elasticBeamColumn 2 1 2 5 1",
         "WARNING section not found\nsection tag: 5\nelasticBeamColumn element: 2\n"},
        {"element elasticBeamColumn 2 1 2 10 29000 11200 150 50 100 9",
         "WARNING transformation object not found - elasticBeamColumn 2"},
        // The x-z plane vector of transformation 1 is parallel to this member.
        {"element elasticBeamColumn 2 1 3 10 29000 11200 150 50 100 1",
         "\nLinearCrdTransf3d::getLocalAxes\nvector v that defines plane xz is parallel to x "
         "axis\nElasticBeam3d::setDomain -- Error initializing coordinate transformation\n"
         "WARNING elasticBeamColumn 2 - could not be set up on its nodes and transformation\n"},
    };
    expectRefusals(cases, static_cast<int>(sizeof(cases) / sizeof(cases[0])));
    // Element 1 was added before the table, so a count of 1 means the refusals added nothing.
    EXPECT_EQ(domain.getNumElements(), 1);
    // The same member as in the last refusal, with a plane vector that is not parallel to it. It
    // also shows that tag 2 stayed free.
    ASSERT_EQ(run("element elasticBeamColumn 2 1 3 10 29000 11200 150 50 100 2"), TCL_OK)
        << messages();

    // The section form: the rigidities of section 5, the refusals of its
    // own words.
    ASSERT_EQ(builder->addSection(*new ConstantSection(5, {{SECTION_RESPONSE_P, 290000.0},
                                                           {SECTION_RESPONSE_MZ, 2.9e6},
                                                           {SECTION_RESPONSE_MY, 1.45e6},
                                                           {SECTION_RESPONSE_T, 1.68e6}})),
              0);
    // The section holds products where the long form holds factors: 290000 = 29000 * 10, 2.9e6 =
    // 29000 * 100, 1.45e6 = 29000 * 50 and 1.68e6 = 11200 * 150. It describes the same beam as
    // element 1.
    ASSERT_EQ(run("element elasticBeamColumn 3 1 2 5 1"), TCL_OK) << messages();
    auto *fromSection = dynamic_cast<ElasticBeam3d *>(domain.getElement(3));
    ASSERT_NE(fromSection, nullptr);
    // 290000 / 5 gives the same axial stiffness as element 1, so both forms lead to one result.
    EXPECT_NEAR(fromSection->getTangentStiff()(0, 0), 58000.0, 1e-9);
    // Section 5 exists by now, so the second and third cases get past the section lookup and fail
    // on the transformation word.
    const Refusal sectionCases[] = {
        {"element elasticBeamColumn 4 1 2 s 1",
         "WARNING invalid secTag - elasticBeamColumn iNode jNode sectionTag? transfTag?\n"},
        {"element elasticBeamColumn 4 1 2 5 t",
         "WARNING invalid transTag - elasticBeamColumn 4 iNode jNode sectionTag? transfTag?\n"},
        {"element elasticBeamColumn 4 1 2 5 9",
         "WARNING transformation object not found - elasticBeamColumn 4"},
    };
    expectRefusals(sectionCases, static_cast<int>(sizeof(sectionCases) / sizeof(sectionCases[0])));
    EXPECT_EQ(domain.getElement(4), nullptr);

    // A spatial model with three dofs per node is refused even though the words are complete.
    makeBuilder(3, 3);
    EXPECT_EQ(run("element elasticBeamColumn 5 1 2 10 29000 11200 150 50 100 1"), TCL_ERROR);
    EXPECT_EQ(messages(), "WARNING invalid ndof: 3, for 3d problem  need 6 - elasticBeamColumn \n");
}
