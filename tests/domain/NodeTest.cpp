/*
 * Drives nodes through trial, commit and revert, and checks loads, mass, damping, eigenvectors,
 * sensitivities, parameters, drawing and sending against numbers worked by hand. Each test builds
 * its own nodes from a tag, a number of dofs and the coordinates, and needs no domain. Console
 * text is captured to check the messages, a recording renderer catches the draw calls, and a
 * MemoryChannel carries state from one node to another. Some getters return references to storage
 * shared between nodes, so such a result has to be read or copied before the next call that uses
 * the same storage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MemoryChannel.h"
#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/Node.h"
#include "output/RendererStub.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

Vector vec(std::initializer_list<double> values) {
    Vector v(static_cast<int>(values.size()));
    int i = 0;
    for (double x : values)
        v(i++) = x;
    return v;
}

// Only the diagonal is written; the rest relies on a new Matrix starting at zero.
Matrix diag(std::initializer_list<double> values) {
    int n = static_cast<int>(values.size());
    Matrix m(n, n);
    int i = 0;
    for (double x : values) {
        m(i, i) = x;
        i++;
    }
    return m;
}

// A renderer that remembers the last primitive it was asked to draw.
class RecordingRenderer : public RendererStub {
public:
    using RendererStub::drawLine;
    using RendererStub::drawPoint;
    // Each draw method returns a different number (7, 5 or 9), so a test can tell that displaySelf
    // hands back the renderer's own result.
    int drawPoint(const Vector &pos, float value, int width) override {
        last = "point";
        where = pos;
        pointValue = value;
        size = width;
        return 7;
    }
    int drawLine(const Vector &, const Vector &, float, float, int, int) override {
        last = "line";
        return 5;
    }
    int drawText(const Vector &pos, const char *text, int n, char h, char v) override {
        last = "text";
        where = pos;
        // The string is cut by the length n, not by a terminating null.
        words = std::string(text, static_cast<std::size_t>(n));
        justify = std::string{h, v};
        return 9;
    }
    std::string last, words, justify;
    Vector where;
    // Starts at -1 so that the value 0 expected of a drawn point cannot be mistaken for one that
    // was never set.
    float pointValue = -1.0f;
    int size = 0;
};

} // namespace

TEST(Node, IncrementsFollowTrialChangesAndVanishAtCommit) {
    Node node(1, 1, 0.0);
    EXPECT_EQ(node.setTrialDisp(1.0, 0), 0);
    EXPECT_EQ(node.setTrialDisp(1.5, 0), 0);
    EXPECT_DOUBLE_EQ(node.getTrialDisp()(0), 1.5);
    // The increment measures from the committed 0, giving 1.5, while the delta measures from the
    // trial before it, 1.5 - 1.0 = 0.5.
    EXPECT_DOUBLE_EQ(node.getIncrDisp()(0), 1.5);
    EXPECT_DOUBLE_EQ(node.getIncrDeltaDisp()(0), 0.5);

    // Committing makes 1.5 the new base and zeroes both increments, so the next step starts from
    // there.
    node.commitState();
    EXPECT_DOUBLE_EQ(node.getDisp()(0), 1.5);
    EXPECT_DOUBLE_EQ(node.getIncrDisp()(0), 0.0);
    EXPECT_DOUBLE_EQ(node.getIncrDeltaDisp()(0), 0.0);

    // A further trial change measures from the committed 1.5.
    node.setTrialDisp(vec({2.0}));
    EXPECT_DOUBLE_EQ(node.getIncrDisp()(0), 0.5);
    node.revertToLastCommit();
    EXPECT_DOUBLE_EQ(node.getTrialDisp()(0), 1.5);
    EXPECT_DOUBLE_EQ(node.getIncrDisp()(0), 0.0);
    EXPECT_DOUBLE_EQ(node.getIncrDeltaDisp()(0), 0.0);

    // This goes back past the commit: the committed displacement is cleared along with the trial
    // one.
    node.revertToStart();
    EXPECT_DOUBLE_EQ(node.getDisp()(0), 0.0);
    EXPECT_DOUBLE_EQ(node.getTrialDisp()(0), 0.0);
}

TEST(Node, IncrTrialDispOnFreshNodeSetsAllThree) {
    Node node(1, 2, 0.0, 0.0);
    node.incrTrialDisp(vec({0.3, -0.2}));
    for (const Vector *v : {&node.getTrialDisp(), &node.getIncrDisp(), &node.getIncrDeltaDisp()}) {
        EXPECT_DOUBLE_EQ((*v)(0), 0.3);
        EXPECT_DOUBLE_EQ((*v)(1), -0.2);
    }
    // The trial value and the increment add up over both calls, 0.3 + 0.1 = 0.4 and -0.2 + 0.1 =
    // -0.1, but the delta holds only the latest call's 0.1.
    node.incrTrialDisp(vec({0.1, 0.1}));
    EXPECT_DOUBLE_EQ(node.getTrialDisp()(0), 0.4);
    EXPECT_DOUBLE_EQ(node.getIncrDisp()(1), -0.1);
    EXPECT_DOUBLE_EQ(node.getIncrDeltaDisp()(0), 0.1);
}

TEST(Node, UnmovedNodeAnswersZeroResponses) {
    Node node(4, 3, 1.0, 2.0);
    // Nothing has been set on this node, yet the getters must return vectors with one entry per
    // dof, so that callers can read them without a check.
    const Vector &u = node.getDisp();
    ASSERT_EQ(u.Size(), 3);
    EXPECT_EQ(u.Norm(), 0.0);
    EXPECT_EQ(node.getTrialVel().Size(), 3);
    EXPECT_EQ(node.getAccel().Size(), 3);
}

TEST(Node, SettersRefuseWrongSizesAndDofs) {
    ConsoleRecorder console;
    Node node(1, 2, 0.0, 0.0);
    // The same code, -2, covers a vector of the wrong length and a dof outside 0 to 1.
    EXPECT_EQ(node.setTrialDisp(vec({1.0})), -2);
    EXPECT_EQ(node.setTrialDisp(1.0, 2), -2);
    EXPECT_EQ(node.setTrialDisp(1.0, -1), -2);
    EXPECT_EQ(node.setTrialVel(vec({1.0, 2.0, 3.0})), -2);
    EXPECT_EQ(node.setTrialAccel(vec({1.0})), -2);
    EXPECT_EQ(node.incrTrialDisp(vec({1.0})), -2);
    EXPECT_EQ(node.incrTrialVel(vec({1.0})), -2);
    EXPECT_EQ(node.incrTrialAccel(vec({1.0})), -2);
    EXPECT_NE(console.text().find("WARNING Node::setTrialDisp() - incompatable sizes\n"),
              std::string::npos);
    EXPECT_NE(console.text().find("WARNING Node::incrTrialAccel() - incompatable sizes\n"),
              std::string::npos);
    // The refused calls must leave the trial displacement untouched, not half updated.
    EXPECT_EQ(node.getTrialDisp().Norm(), 0.0);
}

TEST(Node, UnbalancedLoadAccumulatesScaledLoads) {
    ConsoleRecorder console;
    Node node(1, 2, 0.0, 0.0);
    // The second argument scales the load and counts as 1 when left out: 0.5 x 10 + 2 = 7 and 0.5
    // x -5 + 2 = -0.5.
    EXPECT_EQ(node.addunbalLoad(vec({10.0, -5.0}), 0.5), 0);
    EXPECT_EQ(node.addunbalLoad(vec({2.0, 2.0})), 0);
    EXPECT_DOUBLE_EQ(node.getunbalLoad()(0), 7.0);
    EXPECT_DOUBLE_EQ(node.getunbalLoad()(1), -0.5);
    EXPECT_EQ(node.addunbalLoad(vec({1.0}), 1.0), -1);
    EXPECT_EQ(console.text(), "Node::addunbalLoad - load to add of incorrect size 1 should be 2\n");
    node.zeroUnbalLoad();
    EXPECT_EQ(node.getunbalLoad().Norm(), 0.0);
}

TEST(Node, UnbalanceWithInertiaSubtractsMassTimesAccelerationAndDamping) {
    // P - M a - alphaM M v with M = diag(2, 3), a = (1, 2), v = (4, 5), alphaM = 0.1.
    Node node(1, 2, 0.0, 0.0);
    node.setMass(diag({2.0, 3.0}));
    node.addunbalLoad(vec({10.0, 20.0}));
    node.setTrialAccel(vec({1.0, 2.0}));
    node.setTrialVel(vec({4.0, 5.0}));
    node.setRayleighDampingFactor(0.1);
    const Vector &p = node.getunbalLoadWithInertia();
    // The damping terms are 0.1 x 2 x 4 = 0.8 on the first dof and 0.1 x 3 x 5 = 1.5 on the
    // second.
    EXPECT_DOUBLE_EQ(p(0), 10.0 - 2.0 - 0.8);
    EXPECT_DOUBLE_EQ(p(1), 20.0 - 6.0 - 1.5);
    // The damping matrix is alphaM M.
    EXPECT_DOUBLE_EQ(node.getDamp()(0, 0), 0.2);
    EXPECT_DOUBLE_EQ(node.getDamp()(1, 1), 0.3);
}

TEST(Node, SupportExcitationLoadIsMinusMassTimesRTimesGroundAcceleration) {
    // Node with 3 dofs, M = diag(2, 2, 5), R the first two unit columns:
    // the ground accelerations (3, -1) give -f M R a = -(12, -4, 0) for f = 2.
    ConsoleRecorder console;
    Node node(1, 3, 0.0, 0.0);
    // With nothing to multiply, the call succeeds, adds no load and prints nothing; the load and
    // console checks below would show otherwise.
    EXPECT_EQ(node.addInertiaLoadToUnbalance(vec({3.0, -1.0}), 2.0), 0); // no mass, no R
    node.setMass(diag({2.0, 2.0, 5.0}));
    // R must be given its columns before setR can fill it. Its third row stays zero, so the third
    // dof takes no load in spite of its mass of 5.
    node.setNumColR(2);
    EXPECT_EQ(node.setR(0, 0, 1.0), 0);
    EXPECT_EQ(node.setR(1, 1, 1.0), 0);
    EXPECT_EQ(node.addInertiaLoadToUnbalance(vec({3.0, -1.0}), 2.0), 0);
    EXPECT_DOUBLE_EQ(node.getunbalLoad()(0), -12.0);
    EXPECT_DOUBLE_EQ(node.getunbalLoad()(1), 4.0);
    EXPECT_DOUBLE_EQ(node.getunbalLoad()(2), 0.0);

    // R has two columns, so a ground acceleration with one entry does not fit.
    EXPECT_EQ(node.addInertiaLoadToUnbalance(vec({1.0}), 1.0), -1);
    EXPECT_EQ(console.text(), "Node::addInertiaLoadToUnbalance - accelG not of correct dimension");
}

TEST(Node, SetRChecksItsRange) {
    ConsoleRecorder console;
    Node node(1, 3, 0.0);
    EXPECT_EQ(node.setR(0, 0, 1.0), -1);
    EXPECT_EQ(console.text(), "Node:setR() - R has not been initialised\n");
    node.setNumColR(2);
    console.clear();
    // R is 3 x 2 here, so rows run from 0 to 2 and columns from 0 to 1; each of the three calls
    // breaks one bound.
    EXPECT_EQ(node.setR(3, 0, 1.0), -1);
    EXPECT_EQ(node.setR(0, 2, 1.0), -1);
    EXPECT_EQ(node.setR(-1, 0, 1.0), -1);
    std::string outOfRange = "Node:setR() - row, col index out of range\n";
    EXPECT_EQ(console.text(), outOfRange + outOfRange + outOfRange);
    // The last valid row and column. Multiplying by (0, 0.5) then gives 4 x 0.5 = 2 in that row.
    EXPECT_EQ(node.setR(2, 1, 4.0), 0);
    EXPECT_DOUBLE_EQ(node.getRV(vec({0.0, 0.5}))(2), 2.0);
}

TEST(Node, ScratchResultsAreSharedBetweenNodesOfOneSize) {
    Node a(1, 3, 0.0), b(2, 3, 1.0), c(3, 2, 1.0);
    // Addresses are compared, not values. Two nodes of 3 dofs return the same matrix object even
    // from different getters, so the damping call has already overwritten what the mass call
    // returned. The node with 2 dofs uses another matrix.
    const Matrix &massOfA = a.getMass();
    const Matrix &dampOfB = b.getDamp();
    EXPECT_EQ(&massOfA, &dampOfB);
    EXPECT_NE(&c.getMass(), &massOfA);
    EXPECT_EQ(massOfA.noRows(), 3);

    // getRV and the unbalance with inertia share one result vector.
    const Vector &first = a.getunbalLoadWithInertia();
    // From here on the first reference shows the result of this call, because both name one
    // vector.
    const Vector &second = a.getRV(vec({1.0}));
    EXPECT_EQ(&first, &second);
}

TEST(Node, MassMustMatchTheDofs) {
    ConsoleRecorder console;
    Node node(1, 2, 0.0);
    EXPECT_EQ(node.setMass(diag({1.0, 2.0, 3.0})), -1);
    EXPECT_EQ(console.text(), "Node::setMass - incompatable matrices\n");
    // After the refusal the node still answers with a zero matrix of its own size, 2 x 2, not with
    // the rejected 3 x 3 one.
    EXPECT_EQ(node.getMass().noRows(), 2);
    EXPECT_EQ(node.getMass()(1, 1), 0.0);
}

TEST(Node, EigenvectorsAreStoredByModeFromOne) {
    ConsoleRecorder console;
    Node node(1, 2, 0.0);
    EXPECT_EQ(node.getEigenvectors(), nullptr);
    EXPECT_EQ(console.text(), "Node::getEigenvectors() - eigenvectors have not been set\n");
    // No mode can be stored until setNumEigenvectors has made room, and that call in turn refuses
    // a count of zero.
    EXPECT_EQ(node.setEigenvectors(1, vec({1.0, 2.0})), -1);
    EXPECT_EQ(node.setNumEigenvectors(0), -1);
    ASSERT_EQ(node.setNumEigenvectors(2), 0);
    // With room for two modes, 0 and 3 are out of range and give -1; a valid mode with a vector of
    // the wrong length gives -2.
    EXPECT_EQ(node.setEigenvectors(3, vec({1.0, 2.0})), -1);
    EXPECT_EQ(node.setEigenvectors(0, vec({1.0, 2.0})), -1);
    EXPECT_EQ(node.setEigenvectors(2, vec({1.0})), -2);
    EXPECT_EQ(node.setEigenvectors(2, vec({0.5, -0.5})), 0);
    ASSERT_NE(node.getEigenvectors(), nullptr);
    // Modes count from 1 but columns from 0, so mode 2 is column 1, with one row per dof. Mode 1
    // was never stored and reads as zero.
    EXPECT_DOUBLE_EQ((*node.getEigenvectors())(1, 1), -0.5);
    EXPECT_DOUBLE_EQ((*node.getEigenvectors())(0, 0), 0.0);
}

TEST(Node, PrintWithFlagOneShowsTagAndCommittedDisplacements) {
    RecordingStream s;
    Node node(12, 2, 0.0);
    // Before any displacement has been set the output is the bare tag, without a space or a
    // newline.
    node.Print(s, 1);
    EXPECT_EQ(s.text, "12");
    node.setTrialDisp(vec({1.0, 2.0}));
    node.commitState();
    s.text.clear();
    node.Print(s, 1);
    EXPECT_EQ(s.text, "12  1 2 \n");
    s.text.clear();
    // A flag the node does not handle prints nothing, not even the tag.
    node.Print(s, 5);
    EXPECT_EQ(s.text, "");
}

TEST(Node, DisplaysItselfAtItsDeformedPosition) {
    RecordingRenderer viewer;
    Node node(8, 2, 1.0, 2.0);
    node.setTrialDisp(vec({0.5, -1.0}));
    node.commitState();

    // Modes 0 and -2 draw nothing and return 0, so the record of the last primitive stays empty.
    EXPECT_EQ(node.displaySelf(viewer, 0, 2.0f), 0);
    EXPECT_EQ(viewer.last, "");
    EXPECT_EQ(node.displaySelf(viewer, -2, 2.0f), 0);
    EXPECT_EQ(viewer.last, "");

    // A positive mode draws a point and passes the mode on as its size, here 4.
    EXPECT_EQ(node.displaySelf(viewer, 4, 2.0f), 7);
    EXPECT_EQ(viewer.last, "point");
    EXPECT_EQ(viewer.size, 4);
    EXPECT_EQ(viewer.pointValue, 0.0f);
    ASSERT_EQ(viewer.where.Size(), 3);
    // Each coordinate is moved by the displacement times the factor: 1 + 2 x 0.5 = 2 and 2 + 2 x
    // -1 = 0. The missing third coordinate is filled with zero, since the renderer is given three.
    EXPECT_DOUBLE_EQ(viewer.where(0), 2.0);
    EXPECT_DOUBLE_EQ(viewer.where(1), 0.0);
    EXPECT_DOUBLE_EQ(viewer.where(2), 0.0);

    // Mode -1 writes the tag as text. With a factor of 0 the text sits at the undeformed position,
    // so y is the original 2.
    EXPECT_EQ(node.displaySelf(viewer, -1, 0.0f), 9);
    EXPECT_EQ(viewer.words, "8");
    EXPECT_EQ(viewer.justify, "lb");
    EXPECT_DOUBLE_EQ(viewer.where(1), 2.0);
}

TEST(Node, ParametersNameMassAndCoordinates) {
    ConsoleRecorder console;
    Node node(1, 2, 3.0, 4.0);
    node.setMass(diag({1.0, 1.0}));
    Information info;
    const char *mass[] = {"-mass", "2"};
    const char *coord[] = {"-coord", "1"};
    const char *other[] = {"-foo"};
    // The ids 1 to 3 stand for the masses and 4 to 6 for the coordinates, so "-mass 2" gives 2 and
    // "-coord 1" gives 1 + 3 = 4. updateParameter and activateParameter take these same ids.
    EXPECT_EQ(node.setParameter(mass, 2, info), 2);
    EXPECT_EQ(info.kind, 2);
    EXPECT_EQ(node.setParameter(coord, 2, info), 4);
    // Both calls fail, but only one of them prints the warning, as the whole console text below
    // shows.
    EXPECT_EQ(node.setParameter(mass, 1, info), -1);
    EXPECT_EQ(node.setParameter(other, 1, info), -1);
    EXPECT_EQ(console.text(), "WARNING: Could not set parameter in Node. \n");
    // Only a dof and a coordinate the node has: -coord 0 would otherwise
    // name the mass of a third dof (and the last number would overflow).
    for (const char *number : {"0", "3", "4", "-1", "2147483647"}) {
        const char *badMass[] = {"-mass", number};
        const char *badCoord[] = {"-coord", number};
        EXPECT_EQ(node.setParameter(badMass, 2, info), -1) << number;
        EXPECT_EQ(node.setParameter(badCoord, 2, info), -1) << number;
    }

    // The new value travels in doubleValue: id 2 writes it to the second diagonal mass, id 5 to
    // the second coordinate.
    info.doubleValue = 9.0;
    node.updateParameter(2, info);
    EXPECT_DOUBLE_EQ(node.getMass()(1, 1), 9.0);
    node.updateParameter(3, info); // the node has no third dof: nothing happens
    node.updateParameter(5, info);
    EXPECT_DOUBLE_EQ(node.getCoords()(1), 9.0);
    node.updateParameter(6, info); // no z coordinate
    EXPECT_EQ(node.getCoords().Size(), 2);

    // The derivative of the mass matrix by its own second diagonal entry is 1 at that entry and 0
    // elsewhere.
    node.activateParameter(2);
    Matrix dM = node.getMassSensitivity();
    EXPECT_DOUBLE_EQ(dM(1, 1), 1.0);
    EXPECT_DOUBLE_EQ(dM(0, 0), 0.0);
    node.activateParameter(3); // beyond the dofs: a zero sensitivity
    EXPECT_DOUBLE_EQ(node.getMassSensitivity()(1, 1), 0.0);
    // The coordinate index counts from 1, so id 5 becomes 5 - 3 = 2.
    node.activateParameter(5);
    EXPECT_EQ(node.getCoordSensitivityIndex(), 2);
}

TEST(Node, SensitivitiesAreReadByDofAndGradientFromOne) {
    Node node(1, 2, 0.0);
    // Asking before anything has been stored is allowed and gives zero.
    EXPECT_EQ(node.getDispSensitivity(1, 1), 0.0);
    Vector du = vec({1.0, 2.0}), dv = vec({3.0, 4.0}), da = vec({5.0, 6.0});
    // The last two arguments are the gradient being stored and the number of gradients, here the
    // second of two. Gradient 1 is left at zero.
    EXPECT_EQ(node.storeSensitivity(&du, &dv, &da, 2, 2), 0);
    EXPECT_DOUBLE_EQ(node.getDispSensitivity(2, 2), 2.0);
    EXPECT_DOUBLE_EQ(node.getVelSensitivity(1, 2), 3.0);
    EXPECT_DOUBLE_EQ(node.getAccelSensitivity(2, 2), 6.0);
    EXPECT_DOUBLE_EQ(node.getDispSensitivity(1, 1), 0.0);
    // Outside the stored matrix there is no sensitivity rather than a stray read.
    EXPECT_EQ(node.getDispSensitivity(3, 1), 0.0);
    EXPECT_EQ(node.getDispSensitivity(0, 1), 0.0);
    EXPECT_EQ(node.getDispSensitivity(1, 3), 0.0);
    ConsoleRecorder console;
    // Gradient 3 does not fit a count of 2. The null pointers are not the reason, since the growth
    // test below stores a displacement with both of the others null.
    EXPECT_EQ(node.storeSensitivity(&du, nullptr, nullptr, 3, 2), -1);
    // Going back to the start clears the stored sensitivities as well as the responses.
    node.revertToStart();
    EXPECT_EQ(node.getDispSensitivity(2, 2), 0.0);
}

// Sized by the gradients asked so far; asking more later keeps what was
// stored for the earlier ones.
TEST(Node, SensitivityStorageGrowsWithTheGradientsAsked) {
    Node node(1, 2, 0.0);
    Vector first = vec({1.0, 2.0}), third = vec({5.0, 6.0});
    EXPECT_EQ(node.storeSensitivity(&first, &first, &first, 1, 1), 0);
    // Raising the count from 1 to 3 must carry over the values of gradient 1. Gradient 2, which
    // was skipped, reads as zero.
    EXPECT_EQ(node.storeSensitivity(&third, &third, &third, 3, 3), 0);
    EXPECT_DOUBLE_EQ(node.getDispSensitivity(2, 1), 2.0);
    EXPECT_DOUBLE_EQ(node.getVelSensitivity(1, 1), 1.0);
    EXPECT_DOUBLE_EQ(node.getAccelSensitivity(2, 3), 6.0);
    EXPECT_EQ(node.getDispSensitivity(1, 2), 0.0);
    // Fewer gradients asked later keep the storage as it is.
    EXPECT_EQ(node.storeSensitivity(&first, nullptr, nullptr, 1, 1), 0);
    EXPECT_DOUBLE_EQ(node.getDispSensitivity(1, 3), 5.0);
}

namespace {
FEM_ObjectBroker noBroker;
}

TEST(Node, SendAndReceiveRestoreTheCommittedState) {
    MemoryChannel channel;
    Node node(5, 2, 1.0, 2.0);
    // Sender and receiver need the same database tag, because the channel finds messages by it.
    node.setDbTag(3);
    node.setTrialDisp(vec({0.1, 0.2}));
    node.setTrialVel(vec({1.0, 2.0}));
    // The committed values are the ones restored, so the trial displacement and velocity have to
    // be committed before sending.
    node.commitState();
    node.setMass(diag({4.0, 5.0}));
    node.setNumColR(1);
    node.setR(1, 0, 1.0);
    node.addunbalLoad(vec({7.0, 8.0}));
    ASSERT_EQ(node.sendSelf(1, channel), 0);

    // The blank node starts with tag 1 and no coordinates; its tag, number of dofs and coordinates
    // are taken from the message.
    Node blank(1);
    blank.setDbTag(3);
    ASSERT_EQ(blank.recvSelf(1, channel, noBroker), 0);
    EXPECT_EQ(blank.getTag(), 5);
    EXPECT_EQ(blank.getNumDOF(), 2);
    EXPECT_DOUBLE_EQ(blank.getCoords()(1), 2.0);
    EXPECT_DOUBLE_EQ(blank.getDisp()(1), 0.2);
    // The receiver starts with its trial displacement equal to the committed one, ready for a next
    // step.
    EXPECT_DOUBLE_EQ(blank.getTrialDisp()(1), 0.2);
    EXPECT_DOUBLE_EQ(blank.getVel()(0), 1.0);
    EXPECT_DOUBLE_EQ(blank.getMass()(1, 1), 5.0);
    EXPECT_DOUBLE_EQ(blank.getRV(vec({2.0}))(1), 2.0);
    EXPECT_DOUBLE_EQ(blank.getunbalLoad()(0), 7.0);
}

TEST(Node, MassAndInfluenceMatrixOfOneShapeBothSurviveTheChannel) {
    // A one-dof node with one R column sends two 1 x 1 matrices; they must not
    // overwrite each other on a channel keyed by kind, size and key.
    MemoryChannel channel;
    Node node(2, 1, 0.0);
    node.setDbTag(4);
    node.setMass(diag({3.0}));
    node.setNumColR(1);
    node.setR(0, 0, 0.25);
    ASSERT_EQ(node.sendSelf(1, channel), 0);

    Node blank(1);
    blank.setDbTag(4);
    ASSERT_EQ(blank.recvSelf(1, channel, noBroker), 0);
    // If one matrix replaced the other, both would read back the same number: a mass of 0.25, or
    // an R of 3 and so 3 x 4 = 12 instead of 1.
    EXPECT_DOUBLE_EQ(blank.getMass()(0, 0), 3.0);
    EXPECT_DOUBLE_EQ(blank.getRV(vec({4.0}))(0), 1.0);
}

TEST(Node, BlankNodeReceivedWithoutMassAnswersZeroMass) {
    MemoryChannel channel;
    Node node(2, 3, 0.0, 0.0, 0.0);
    ASSERT_EQ(node.sendSelf(0, channel), 0);
    Node blank(1);
    EXPECT_EQ(blank.getCoords().Size(), 0); // a blank node has none yet
    ASSERT_EQ(blank.recvSelf(0, channel, noBroker), 0);
    // The zero matrix must follow the 3 dofs just received, not the size the node had when it was
    // built.
    const Matrix &m = blank.getMass();
    EXPECT_EQ(m.noRows(), 3);
    EXPECT_EQ(m.noCols(), 3);
    EXPECT_EQ(m(2, 2), 0.0);
    EXPECT_EQ(blank.getCoords().Size(), 3);
}

TEST(Node, ReceiveFailureIsReported) {
    ConsoleRecorder console;
    MemoryChannel empty;
    Node blank(1);
    // The integer data is read first, so an empty channel stops the receive there and a single
    // message is printed.
    EXPECT_LT(blank.recvSelf(0, empty, noBroker), 0);
    EXPECT_EQ(console.text(), "Node::recvSelf() - failed to receive ID data\n");

    MemoryChannel failing;
    // The same first step is tested on the sending side: the integer data is refused and nothing
    // after it is reported.
    failing.failSends = true;
    Node node(1, 1, 0.0);
    console.clear();
    EXPECT_LT(node.sendSelf(0, failing), 0);
    EXPECT_EQ(console.text(), " Node::sendSelf() - failed to send ID data\n");
}
