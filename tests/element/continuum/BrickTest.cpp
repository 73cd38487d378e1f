/*
 * Checks the two eight-node bricks, Brick and BbarBrick, against closed-form results, against each
 * other and against differences of their own resisting forces, then exercises their failure,
 * printing and transfer paths. Mesh tests fill a ContinuumModel in a fixed order: nodes first,
 * then the elements that name them, then solve, after which displacements and point states are
 * read. Tests that impose displacements directly on the nodes skip solve, so update has to run
 * before strains are read. The mesh builders are templates on the brick class, which gives both
 * classes the same geometry and loads. Elements are handed to the model, which frees them, so a
 * pointer to one must not outlive its model.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/Information.h"
#include "core/RecordingStream.h"
#include "domain/MemoryChannel.h"
#include "domain/ResponseHandle.h"
#include "element/continuum/BbarBrick.h"
#include "element/continuum/Brick.h"
#include "element/continuum/ContinuumModel.h"
#include "element/continuum/TestMaterials.h"
#include "element/continuum/TrilinearShapeFunctions.h"
#include "material/continuum/ElasticIsotropic3D.h"
#include "material/continuum/ElasticIsotropicMaterial.h"
#include "material/continuum/J2Plasticity.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

// Spreads the node array over the eight constructor arguments. The result is a bare new, so the
// caller must hand it to ContinuumModel::element, which takes ownership.
template <class B>
B *brick(int tag, const int *n, NDMaterial &m, double b1 = 0, double b2 = 0, double b3 = 0) {
    return new B(tag, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], m, b1, b2, b3);
}

// The 3 x 3 x 3 node grid of a cube of eight bricks whose centre node is
// moved off the centre; node (i, j, k) has tag 1 + i + 3j + 9k.
int gridTag(int i, int j, int k) {
    return 1 + i + 3 * j + 9 * k;
}

template <class B> void brickPatch(const char *name) {
    // A uniaxial stress 1 along x in E = 1000, v = 0.25: e11 = 1e-3 and
    // e22 = e33 = -2.5e-4, imposed on the boundary of the cube.
    ContinuumModel model;
    ElasticIsotropicMaterial m(1, 1000.0, 0.25, 0.0);
    for (int k = 0; k < 3; k++)
        for (int j = 0; j < 3; j++)
            for (int i = 0; i < 3; i++) {
                double x = 0.5 * i, y = 0.5 * j, z = 0.5 * k;
                // The centre is the one node left free, so solve has three unknowns. Moving it off
                // (0.5, 0.5, 0.5) distorts all eight bricks, while the exact answer remains the
                // same linear field.
                const bool centre = i == 1 && j == 1 && k == 1;
                if (centre) {
                    x = 0.42;
                    y = 0.57;
                    z = 0.46;
                }
                const int tag = gridTag(i, j, k);
                model.node(tag, 3, x, y, z);
                if (!centre) {
                    model.fix(tag, 0, 1e-3 * x);
                    model.fix(tag, 1, -2.5e-4 * y);
                    model.fix(tag, 2, -2.5e-4 * z);
                }
            }
    std::vector<B *> elements;
    int tag = 1;
    for (int k = 0; k < 2; k++)
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 2; i++) {
                // Corner order is the lower face counter-clockwise seen from above, then the upper
                // face in the same order. The first brick gets tags 1, 2, 5, 4, 10, 11, 14, 13,
                // where 14 is the shared centre node.
                int n[8] = {gridTag(i, j, k),
                            gridTag(i + 1, j, k),
                            gridTag(i + 1, j + 1, k),
                            gridTag(i, j + 1, k),
                            gridTag(i, j, k + 1),
                            gridTag(i + 1, j, k + 1),
                            gridTag(i + 1, j + 1, k + 1),
                            gridTag(i, j + 1, k + 1)};
                B *e = brick<B>(tag++, n, m);
                model.element(e);
                elements.push_back(e);
            }
    // A solve that fails returns -1. The assertion leaves the function there, before unsolved
    // displacements and stresses are compared.
    ASSERT_GT(model.solve(), 0) << name;
    const int centre = gridTag(1, 1, 1);
    EXPECT_NEAR(model.disp(centre, 0), 1e-3 * 0.42, 1e-13) << name;
    EXPECT_NEAR(model.disp(centre, 1), -2.5e-4 * 0.57, 1e-13) << name;
    EXPECT_NEAR(model.disp(centre, 2), -2.5e-4 * 0.46, 1e-13) << name;
    // solve updates the elements before each correction, not after the last one. With a linear
    // material the first pass reaches the solution and the second evaluates the points there and
    // finds a negligible correction, so these stresses belong to the solved displacements.
    for (B *e : elements)
        for (int p = 0; p < 8; p++) {
            const Vector &s = e->getPointMaterial(p)->getStress();
            EXPECT_NEAR(s(0), 1.0, 1e-9) << name;
            for (int c = 1; c < 6; c++)
                EXPECT_NEAR(s(c), 0.0, 1e-9) << name;
            EXPECT_NEAR(e->getPointMaterial(p)->getStrain()(1), -2.5e-4, 1e-12);
        }
}

TEST(BrickPatch, BothBricksPassTheDistortedPatchTest) {
    brickPatch<Brick>("Brick");
    brickPatch<BbarBrick>("BbarBrick");
}

// The plane-strain thick cylinder of the quad tests as one layer of bricks
// with every z displacement held.
template <class B> double brickCylinderBore() {
    const double a = 1.0, b = 2.0, E = 1000.0, v = 0.4999, p = 1.0;
    const int nr = 8, nt = 8;
    ContinuumModel model;
    ElasticIsotropicMaterial m(1, E, v, 0.0);
    // The radial index runs fastest, then the angular one, then the layer. With nr = nt = 8 a
    // layer has 81 nodes, so tagOf(0, 0, 1) is 82. The lambda needs no capture because nr and nt
    // are constants known at compile time.
    auto tagOf = [](int ir, int it, int k) { return 1 + ir + (nr + 1) * (it + (nt + 1) * k); };
    for (int k = 0; k < 2; k++)
        for (int it = 0; it <= nt; it++)
            for (int ir = 0; ir <= nr; ir++) {
                // The products are formed in double before the division, so ir / nr and it / nt
                // are not truncated as integers.
                const double r = a + (b - a) * ir / nr, t = 0.5 * M_PI * it / nt;
                const int tag = tagOf(ir, it, k);
                model.node(tag, 3, r * std::cos(t), r * std::sin(t), k);
                model.fix(tag, 2);
                // The mesh is a quarter of the ring: the edge on the x axis may not move in y, and
                // the edge on the y axis may not move in x.
                if (it == 0)
                    model.fix(tag, 1);
                if (it == nt)
                    model.fix(tag, 0);
            }
    int tag = 1;
    for (int it = 0; it < nt; it++)
        for (int ir = 0; ir < nr; ir++) {
            int n[8] = {tagOf(ir, it, 0),         tagOf(ir + 1, it, 0), tagOf(ir + 1, it + 1, 0),
                        tagOf(ir, it + 1, 0),     tagOf(ir, it, 1),     tagOf(ir + 1, it, 1),
                        tagOf(ir + 1, it + 1, 1), tagOf(ir, it + 1, 1)};
            model.element(brick<B>(tag++, n, m));
        }
    // Turns the bore pressure into nodal forces, one flat facet at a time. For the edge (dx, dy)
    // the vector (dy, -dx) points away from the axis and has the edge's length. In the first facet
    // dy > 0 and dx < 0, so both force components are positive.
    for (int it = 0; it < nt; it++) {
        const Vector &p1 = model.domain.getNode(tagOf(0, it, 0))->getCoords();
        const Vector &p2 = model.domain.getNode(tagOf(0, it + 1, 0))->getCoords();
        const double dx = p2(0) - p1(0), dy = p2(1) - p1(1);
        for (int k = 0; k < 2; k++)
            for (int node : {tagOf(0, it, k), tagOf(0, it + 1, k)}) {
                // The facet has height 1, so its force p times edge length is split equally over
                // four nodes. load adds to what is there, which lets a node between two facets
                // collect both shares; shares on held dofs are skipped by solve.
                model.load(node, 0, 0.25 * p * dy);
                model.load(node, 1, -0.25 * p * dx);
            }
    }
    // An EXPECT rather than an ASSERT, since the fatal form returns without a value and cannot be
    // used in a function returning double.
    EXPECT_GT(model.solve(), 0);
    // The exact radial displacement at r = a in plane strain, about 2.0e-3 for these numbers. The
    // bore node on the x axis moves radially along x, so its dof 0 can be divided by this
    // directly, and 1 means exact.
    const double lame = (1 + v) * p * a * a / (E * (b * b - a * a)) * ((1 - 2 * v) * a + b * b / a);
    return model.disp(tagOf(0, 0, 0), 0) / lame;
}

TEST(BrickCylinder, BbarBrickMatchesLameWhileTheStandardBrickLocks) {
    // At v = 0.4999 the material is nearly incompressible. The averaged dilatation keeps the bore
    // within 1 % of the exact value, while the standard brick comes out more than 10 % too stiff.
    EXPECT_NEAR(brickCylinderBore<BbarBrick>(), 1.0, 0.01);
    EXPECT_LT(brickCylinderBore<Brick>(), 0.9);
}

// A unit cube with node 1 at the origin.
template <class B>
B *unitCube(ContinuumModel &model, NDMaterial &m, double b1 = 0, double b2 = 0, double b3 = 0) {
    const double c[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                            {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    int n[8];
    for (int a = 0; a < 8; a++) {
        n[a] = a + 1;
        model.node(a + 1, 3, c[a][0], c[a][1], c[a][2]);
    }
    B *e = brick<B>(1, n, m, b1, b2, b3);
    model.element(e);
    return e;
}

TEST(TrilinearShapeFunctions, UnitCubeGeometry) {
    // Indexed by component first and node second, the transpose of the corner table in unitCube.
    const double coords[3][8] = {
        {0, 1, 1, 0, 0, 1, 1, 0}, {0, 0, 1, 1, 0, 0, 1, 1}, {0, 0, 0, 0, 1, 1, 1, 1}};
    const double g = 0.5773502691896258;
    const double point[3] = {-g, -g, -g};
    double shape[4][8], detJ = 0.0;
    trilinearShapeFunctions(point, detJ, shape, coords);
    // The map from the natural cube of side 2 to the unit cube halves each direction, so detJ is
    // 0.5 cubed.
    EXPECT_NEAR(detJ, 0.125, 1e-15);
    double sum = 0.0, dx = 0.0;
    for (int a = 0; a < 8; a++) {
        // Row 3 holds the shape function values, which must sum to 1, and row 0 the x derivatives,
        // which must therefore sum to 0.
        sum += shape[3][a];
        dx += shape[0][a];
    }
    EXPECT_NEAR(sum, 1.0, 1e-15);
    EXPECT_NEAR(dx, 0.0, 1e-15);
    // Node 1 at the point nearest it: dN1/dx = -(1 + g)^2 / 4.
    EXPECT_NEAR(shape[0][0], -(1 + g) * (1 + g) / 4, 1e-15);
}

TEST(Brick, ConsistentMassAndBodyForces) {
    ContinuumModel model;
    ElasticIsotropicMaterial m(1, 1000.0, 0.25, 2.0);
    Brick *e = unitCube<Brick>(model, m, 0.0, 0.0, -9.81);
    const Matrix &M = e->getMass();
    // Each row sums to rho / 8 per translation, with no coupling of x, y, z.
    for (int r = 0; r < 24; r++) {
        double sum = 0.0;
        for (int c = 0; c < 24; c++) {
            sum += M(r, c);
            if (c % 3 != r % 3) {
                EXPECT_EQ(M(r, c), 0.0);
            }
        }
        EXPECT_NEAR(sum, 2.0 / 8.0, 1e-14);
    }
    // The body force: -N dV b summed gives -b V / 8 at every node.
    const Vector &P = e->getResistingForce();
    // The nodes are undisplaced, so the body force alone remains. It is taken per unit volume: the
    // density 2 does not enter, and each node gets 9.81 / 8 = 1.22625, positive because b3 is
    // negative.
    for (int a = 0; a < 8; a++)
        EXPECT_NEAR(P(3 * a + 2), 9.81 / 8.0, 1e-14);
}

TEST(Brick, ResponsesAndPrint) {
    ContinuumModel model;
    ElasticIsotropicMaterial m(1, 1000.0, 0.25, 0.0);
    Brick *e = unitCube<Brick>(model, m);
    Information info;
    // Points are numbered from 1 in a request, so 0 and 9 lie just outside the range and 8 is the
    // last one accepted.
    const char *zero[] = {"material", "0", "stress"};
    const char *nine[] = {"material", "9", "stress"};
    const char *eight[] = {"integrPoint", "8", "stress"};
    EXPECT_EQ(e->setResponse(zero, 3, info), nullptr);
    EXPECT_EQ(e->setResponse(nine, 3, info), nullptr);
    std::unique_ptr<ResponseHandle> point(e->setResponse(eight, 3, info));
    EXPECT_NE(point, nullptr);
    const char *stresses[] = {"stresses"};
    std::unique_ptr<ResponseHandle> all(e->setResponse(stresses, 1, info));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->getResponse(), 0);
    // Eight points with six stress components each.
    EXPECT_EQ(all->getInformation().vectorValue->Size(), 48);
    ConsoleRecorder console;
    e->Print(*consoleStream, 1);
    // The element tag comes first, followed by its eight node tags.
    EXPECT_EQ(console.text(), "1 1 2 3 4 5 6 7 8\n");
    EXPECT_EQ(e->setParameter(zero, 1, info), -1);
}

TEST(BbarBrick, AveragedDilatationKeepsUniformAndShearFields) {
    // A uniform dilatation and a pure shear give the same strains as Brick.
    for (int field = 0; field < 2; field++) {
        // Two models are needed because both cubes use node tags 1 to 8 and element tag 1.
        ContinuumModel bbarModel, brickModel;
        ElasticIsotropicMaterial m(1, 1000.0, 0.25, 0.0);
        BbarBrick *bbar = unitCube<BbarBrick>(bbarModel, m);
        Brick *plain = unitCube<Brick>(brickModel, m);
        for (ContinuumModel *model : {&bbarModel, &brickModel})
            for (int a = 1; a <= 8; a++) {
                Node *node = model->domain.getNode(a);
                const Vector &x = node->getCoords();
                // Field 0 gives three equal normal strains of 1e-3, a dilatation of 3e-3
                // everywhere. Field 1 moves x by 1e-3 y, a shear with no dilatation. In both the
                // dilatation is constant, so averaging it over the element changes nothing.
                if (field == 0)
                    for (int k = 0; k < 3; k++)
                        node->setTrialDisp(1e-3 * x(k), k);
                else
                    node->setTrialDisp(1e-3 * x(1), 0);
            }
        bbar->update();
        plain->update();
        for (int p = 0; p < 8; p++)
            for (int c = 0; c < 6; c++)
                EXPECT_NEAR(bbar->getPointMaterial(p)->getStrain()(c),
                            plain->getPointMaterial(p)->getStrain()(c), 1e-16);
    }
}

TEST(Bricks, TangentsAreForceDerivativesInThePlasticRange) {
    J2Plasticity j2(1, 0, 100.0, 50.0, 1.0, 1.5, 3.0, 5.0, 0.0);
    for (int kind = 0; kind < 2; kind++) {
        ContinuumModel model;
        // Skewed corners make the shape function derivatives vary from point to point, which a
        // unit cube would not test as hard.
        const double c[8][3] = {{0, 0, 0},     {1.1, 0, 0.1},   {1.2, 1.05, 0},  {0, 0.9, 0},
                                {0.1, 0, 1.0}, {1.0, 0.1, 1.1}, {1.1, 1.0, 1.0}, {0, 1.1, 0.9}};
        int n[8];
        for (int a = 0; a < 8; a++) {
            n[a] = a + 1;
            model.node(a + 1, 3, c[a][0], c[a][1], c[a][2]);
        }
        Element *e = kind == 0 ? static_cast<Element *>(brick<Brick>(1, n, j2))
                               : static_cast<Element *>(brick<BbarBrick>(1, n, j2));
        model.element(e);
        // The displacements are set as trial values and not committed. The check perturbs each dof
        // about them and puts it back afterwards.
        model.domain.getNode(7)->setTrialDisp(0.03, 0);
        model.domain.getNode(7)->setTrialDisp(-0.02, 2);
        model.domain.getNode(6)->setTrialDisp(0.02, 1);
        SCOPED_TRACE(kind == 0 ? "Brick" : "BbarBrick");
        // Steps of 1e-8 are tiny beside the imposed 0.02 and 0.03, so both sides of the difference
        // stay close to the state being tested. The tolerance is relative to the largest tangent
        // entry.
        expectTangentIsForceDerivative(*e, 1e-8, 1e-5);
    }
}

TEST(Bricks, FailuresOfMaterialsAndNodesAreReported) {
    MisbehavingMaterial failing(MisbehavingMaterial::failing);
    ContinuumModel model;
    Brick *e = unitCube<Brick>(model, failing);
    EXPECT_NE(e->update(), 0);

    ContinuumModel missing;
    ElasticIsotropicMaterial m(1, 1000.0, 0.25, 0.0);
    // Seven of the eight nodes are absent, so ContinuumModel::element attaches the brick to the
    // Domain by hand. Its update must then report failure, and its tangent must still be readable,
    // with a zero first entry.
    missing.node(1, 3, 0, 0, 0);
    int n[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ConsoleRecorder console;
    BbarBrick *lonely = brick<BbarBrick>(1, n, m);
    missing.element(lonely);
    EXPECT_NE(lonely->update(), 0);
    EXPECT_EQ(lonely->getTangentStiff()(0, 0), 0.0);

    // A material without a three-dimensional form of six components.
    class PlaneOnly : public MisbehavingMaterial {
    public:
        PlaneOnly() : MisbehavingMaterial(softTangent, 3) {}
        // Ignores the requested type, so a request for a three-dimensional copy still yields the
        // three-component material. The brick has to notice this and stay incomplete.
        NDMaterial *getCopy(const char *) override { return new PlaneOnly(); }
    } planeOnly;
    Brick refused(1, 1, 2, 3, 4, 5, 6, 7, 8, planeOnly);
    EXPECT_FALSE(refused.isComplete());
}

// A broker for the materials the bricks send.
class ContinuumBroker : public FEM_ObjectBroker {
public:
    NDMaterial *getNewNDMaterial(int classTag) override {
        return classTag == 16 ? new ElasticIsotropic3D() : nullptr;
    }
};

TEST(Brick, SendsAndReceivesItsNodesAndMaterials) {
    ContinuumModel model;
    ElasticIsotropicMaterial m(1, 1000.0, 0.25, 0.0);
    Brick *e = unitCube<Brick>(model, m);
    MemoryChannel channel;
    // The database tag is set before sending, and the receiving element gets the same tag 7 and
    // reads with the same first argument 3.
    e->setDbTag(7);
    ASSERT_EQ(e->sendSelf(3, channel), 0);
    Brick blank;
    blank.setDbTag(7);
    ContinuumBroker broker;
    ASSERT_EQ(blank.recvSelf(3, channel, broker), 0);
    EXPECT_EQ(blank.getTag(), 1);
    EXPECT_EQ(blank.getNodeTags()(7), 8);
    ASSERT_TRUE(blank.isComplete());
    // The material given to the brick was an ElasticIsotropicMaterial; its points hold the
    // three-dimensional form, and that is what travels and has to be rebuilt by the broker.
    EXPECT_STREQ(blank.getPointMaterial(0)->getType(), "ElasticIsotropic3D");

    // A broker that knows no continuum material: the receipt fails and the
    // element is left without materials, not with a partial set.
    Brick other;
    other.setDbTag(7);
    FEM_ObjectBroker none;
    ConsoleRecorder console;
    EXPECT_EQ(other.recvSelf(3, channel, none), -1);
    EXPECT_FALSE(other.isComplete());
}

// The two bricks share one frame and differ in a few of its messages: each
// must keep its own words (blanks included) and restore itself.
template <class B>
void checkOwnWords(const char *name, const char *unknownLoad, const char *idNotSent,
                   const char *noMaterial) {
    SCOPED_TRACE(name);
    ContinuumModel model;
    ElasticIsotropicMaterial m(1, 1000.0, 0.25, 0.0);
    B *e = unitCube<B>(model, m);
    ConsoleRecorder console;
    EXPECT_EQ(e->addLoad(nullptr, 1.0), -1);
    EXPECT_EQ(console.text(), unknownLoad);

    MemoryChannel failing;
    failing.failSends = true;
    // Cleared between steps so that each comparison sees the text of one call. Exact equality also
    // shows that a failed send of the ID produces no further message.
    console.clear();
    EXPECT_LT(e->sendSelf(3, failing), 0);
    EXPECT_EQ(console.text(), idNotSent);

    MemoryChannel channel;
    e->setDbTag(7);
    ASSERT_EQ(e->sendSelf(3, channel), 0);
    B blank;
    blank.setDbTag(7);
    ContinuumBroker broker;
    ASSERT_EQ(blank.recvSelf(3, channel, broker), 0);
    EXPECT_EQ(blank.getTag(), 1);
    EXPECT_EQ(blank.getNodeTags()(7), 8);
    EXPECT_EQ(blank.getClassTag(), e->getClassTag());
    ASSERT_TRUE(blank.isComplete());

    B other;
    other.setDbTag(7);
    FEM_ObjectBroker none;
    console.clear();
    // Reads the same stored data a second time. The expected text shows that the receipt gets as
    // far as creating a material before it fails.
    EXPECT_EQ(other.recvSelf(3, channel, none), -1);
    EXPECT_EQ(console.text(), noMaterial);
}

TEST(Bricks, EachKeepsItsOwnWordsForTheSharedSteps) {
    // The texts differ in small ways that must survive: "truss" against "ele", a blank or none
    // after the tag in the send warning, and "type 16" against "type16". Adjacent literals are
    // joined as they stand, so blanks at the breaks count.
    checkOwnWords<Brick>("Brick", "Brick::addLoad - load type unknown for truss with tag: 1\n",
                         "WARNING Brick::sendSelf() - 1 failed to send ID\n",
                         "Brick::recvSelf() - Broker could not create NDMaterial of class "
                         "type 16\n");
    checkOwnWords<BbarBrick>(
        "BbarBrick", "BbarBrick::addLoad - load type unknown for ele with tag: 1\n",
        "WARNING BbarBrick::sendSelf() - 1failed to send ID\n",
        "BbarBrick::recvSelf() - Broker could not create NDMaterial of class type16\n");
}

} // namespace
