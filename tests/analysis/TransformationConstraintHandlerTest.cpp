/*
 * Checks how constraints are removed from the equations by transformation, from the numbering of
 * single dofs up to solved static models. Most tests build a Domain, let Handled run the handler
 * and then the numberer, and read the resulting groups and elements back through the nodes and the
 * model. Groups exist only after that run, and the handler has to be gone before the Domain is
 * cleared. The static tests take the longer way through a whole StaticAnalysis and compare the
 * committed displacements with hand solutions.
 */
#include <gtest/gtest.h>

#include <string>

#include "DynamicsModels.h"
#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/FE_EleIter.h"
#include "analysis/FE_Element.h"
#include "analysis/Linear.h"
#include "analysis/LoadControl.h"
#include "analysis/Newmark.h"
#include "analysis/RCM.h"
#include "analysis/StaticAnalysis.h"
#include "analysis/TransformationConstraintHandler.h"
#include "analysis/TransformationDOF_Group.h"
#include "analysis/TransformationFE.h"
#include "core/RecordingStream.h"
#include "domain/LinearSeries.h"
#include "domain/MP_Constraint.h"
#include "domain/SP_Constraint.h"

using namespace dynamics;

namespace {

// An element that counts the Domain's updates of it.
class CountingElement : public MassSpringElement {
public:
    using MassSpringElement::MassSpringElement;
    // Replaces the update of the base class by a count, so the number shows how often the Domain
    // went over its elements.
    int update() override {
        updates++;
        return 0;
    }
    int updates = 0;
};

// The handler, numberer and model of a Domain, handled and numbered.
struct Handled {
    // The links are set in the body, when all members exist: the handler takes the integrator,
    // which is declared after it.
    explicit Handled(Domain &domain) : numberer(*new RCM(true)), integrator(0.5, 0.25) {
        model.setLinks(domain);
        handler.setLinks(domain, model, integrator);
        numberer.setLinks(model);
    }
    // A Handled is a local of its test, so this runs before TearDown or a later clearAll empties
    // the Domain, while the nodes and elements are still there.
    ~Handled() {
        handler.clearAll();
        model.clearAll();
    }
    // Returns what handle counted, or its negative code. A failure of the numberer gives -100, so
    // the two stages can be told apart. Numbering needs the groups that handle makes, hence the
    // order.
    int run(const ID *last = nullptr) {
        int count = handler.handle(last);
        if (count < 0)
            return count;
        return numberer.numberDOF(-1) < 0 ? -100 : count;
    }
    AnalysisModel model;
    TransformationConstraintHandler handler;
    DOF_Numberer numberer;
    Newmark integrator;
};

// Node 1 retained, node 2 constrained in dofs 0 and 1 to node 1's dofs 0
// and 1 by an identity matrix; one 6-dof element joins them.
struct TiedNodes : ::testing::Test {
    // The Domain owns what is added here, and element stays valid until TearDown. A test adds its
    // further constraints before it runs a Handled, so that the handler sees them.
    void SetUp() override {
        domain.addNode(new Node(1, 3, 0.0, 0.0));
        domain.addNode(new Node(2, 3, 1.0, 0.0));
        Matrix K(6, 6);
        for (int i = 0; i < 6; i++)
            K(i, i) = 1.0;
        element = new CountingElement(1, ids({1, 2}), K, Matrix(6, 6));
        domain.addElement(element);
        domain.addMP_Constraint(
            new MP_Constraint(1, 1, 2, matrix(2, 2, {1, 0, 0, 1}), ids({0, 1}), ids({0, 1})));
    }
    void TearDown() override { domain.clearAll(); }
    // The cast is unchecked: call this only after a Handled has run, and while it is alive.
    TransformationDOF_Group &group(int nodeTag) {
        return *static_cast<TransformationDOF_Group *>(domain.getNode(nodeTag)->getDOF_Group());
    }
    Domain domain;
    CountingElement *element = nullptr;
};

TEST_F(TiedNodes, TheConstrainedNodeCarriesItsFreeDofsThenTheRetainedOnes) {
    Handled h(domain);
    ASSERT_EQ(h.run(), 0);
    TransformationDOF_Group &tied = group(2);
    const ID &retained = domain.getNode(1)->getDOF_Group()->getID();
    ASSERT_EQ(tied.getNumDOF(), 3);
    const ID &id = tied.getID();
    ASSERT_EQ(id.Size(), 3);
    // v = (own dof 2, retained dof 0, retained dof 1).
    EXPECT_GE(id(0), 0);
    // The tied dofs have no equations of their own; they borrow the numbers of node 1.
    EXPECT_EQ(id(1), retained(0));
    EXPECT_EQ(id(2), retained(1));
    // Three equations for node 1 and one for the free dof 2 of node 2.
    EXPECT_EQ(h.model.getNumEqn(), 4);

    const Matrix *T = tied.getT();
    ASSERT_NE(T, nullptr);
    // Rows are the node's dofs 0, 1, 2 and columns are the entries of v. Row 0 picks v(1), the
    // retained dof 0; row 2 picks v(0), the node's own dof 2.
    const double expected[3][3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            EXPECT_EQ((*T)(i, j), expected[i][j]) << i << "," << j;

    // The element's numbers are the transformed ones: node 1's, then v.
    FE_EleIter &fes = h.model.getFEs();
    FE_Element *fe = fes();
    ASSERT_NE(fe, nullptr);
    const ID &feID = fe->getID();
    ASSERT_EQ(feID.Size(), 6);
    // Entries 0 to 2 belong to node 1, so v starts at 3.
    EXPECT_EQ(feID(3), id(0));
    EXPECT_EQ(feID(4), retained(0));
}

// Dof 2 is the one dof of node 2 that the MP_Constraint leaves free.
TEST_F(TiedNodes, AnSpOnAFreeDofOfTheConstrainedNodeIsWrittenIntoTheNode) {
    domain.addSP_Constraint(new SP_Constraint(1, 2, 2, 0.25, true));
    Handled h(domain);
    ASSERT_EQ(h.run(), 0);
    // The own dof stands first in v, and -1 marks it as having no equation. That leaves the three
    // equations of node 1.
    EXPECT_EQ(group(2).getID()(0), -1);
    EXPECT_EQ(h.model.getNumEqn(), 3);
    // The value gets into the trial displacement through this call, with no solution step.
    EXPECT_EQ(h.handler.enforceSPs(), 0);
    EXPECT_EQ(domain.getNode(2)->getTrialDisp()(2), 0.25);
}

TEST_F(TiedNodes, AnSpOnATiedDofIsRefused) {
    domain.addSP_Constraint(new SP_Constraint(1, 2, 0, 0.5, true));
    ConsoleRecorder console;
    Handled h(domain);
    ASSERT_EQ(h.run(), 0);
    EXPECT_NE(console.text().find("is constrained by an MP_Constraint, SP_Constraint ignored"),
              std::string::npos)
        << console.text();
    // The free dof 2 still has an equation, so the refused SP has not struck out another dof in
    // its place.
    EXPECT_GE(group(2).getID()(0), 0);
}

TEST_F(TiedNodes, OnlyTheFirstMpOfANodeIsUsed) {
    // Had this second constraint been used, dof 2 of node 2 would follow 5 times dof 2 of node 1.
    domain.addMP_Constraint(new MP_Constraint(2, 1, 2, matrix(1, 1, {5.0}), ids({2}), ids({2})));
    Handled h(domain);
    ASSERT_EQ(h.run(), 0);
    const Matrix *T = group(2).getT();
    ASSERT_NE(T, nullptr);
    // The first constraint alone gives one own and two retained columns. The 1.0 in row 2, column
    // 0 shows that dof 2 is still the node's own.
    EXPECT_EQ(T->noCols(), 3);
    EXPECT_EQ((*T)(2, 0), 1.0);
}

TEST_F(TiedNodes, TheSpStepRunsOnceBeforeEverySweep) {
    // Three elements on the node with an SP: each sweep of residuals or
    // tangents over them writes the SP values (and updates the Domain) once.
    domain.addSP_Constraint(new SP_Constraint(1, 1, 2, 0.0, true));
    // Together with the element of the fixture, three elements touch node 1, so an update for each
    // element would raise the count by three per sweep.
    for (int tag = 2; tag <= 3; tag++) {
        Matrix K(3, 3);
        domain.addElement(new CountingElement(tag, ids({1}), K, Matrix(3, 3)));
    }
    Handled h(domain);
    ASSERT_EQ(h.run(), 0);
    // Taken after the run, so that updates made during handling do not count.
    int before = element->updates;
    for (int sweep = 1; sweep <= 2; sweep++) {
        FE_EleIter &fes = h.model.getFEs();
        FE_Element *fe;
        // The first sweep asks for residuals and the second for tangents; each may add one update,
        // which makes the difference equal to the sweep number.
        while ((fe = fes()) != nullptr)
            sweep == 1 ? (void)fe->getResidual(&h.integrator) : (void)fe->getTangent(&h.integrator);
        EXPECT_EQ(element->updates - before, sweep);
    }
}

// An eigen analysis runs its own handler beside the one of a running
// analysis: each handler's sweeps keep their own count.
TEST_F(TiedNodes, TwoHandlersAliveKeepTheirOwnSweeps) {
    domain.addSP_Constraint(new SP_Constraint(1, 1, 2, 0.0, true));
    Handled first(domain);
    ASSERT_EQ(first.run(), 0);
    // Both handlers work on the same Domain and stay alive together. As locals they are destroyed
    // in reverse order, the second one first.
    Handled second(domain);
    ASSERT_EQ(second.run(), 0);
    int before = element->updates;
    for (int sweep = 1; sweep <= 3; sweep++) {
        // Only the first model is swept. A count shared with the second handler could make a sweep
        // update twice or not at all.
        FE_EleIter &fes = first.model.getFEs();
        FE_Element *fe;
        while ((fe = fes()) != nullptr)
            fe->getResidual(&first.integrator);
        EXPECT_EQ(element->updates - before, sweep);
    }
}

TEST_F(TiedNodes, NodesNumberedLastAndTheBoundaryWarning) {
    domain.addSP_Constraint(new SP_Constraint(1, 1, 2, 0.0, true));
    ConsoleRecorder console;
    Handled h(domain);
    // The ID must outlive the handle call, which gets its address.
    ID last = ids({1});
    // Node 1 has three dofs and the SP takes one, which leaves the two that are counted. The
    // handler is called directly because the numbering plays no part here.
    ASSERT_EQ(h.handler.handle(&last), 2);
    EXPECT_NE(console.text().find("WARNING TransformationConstraintHandler::handle() "
                                  " - boundary sp constraint in subdomain"),
              std::string::npos);
}

// Static checks with closed forms: node 2 follows twice node 1
// (u2 = 2 u1), springs of 1 to the ground at both, load 1 on node 2:
// (1 + 4) u1 = 2, so u1 = 0.4 and u2 = 0.8.
TEST(TransformationStatics, AGeneralMpConstraintIsTransformed) {
    Domain domain;
    domain.addNode(new Node(1, 1, 0.0));
    domain.addNode(new Node(2, 1, 1.0));
    domain.addElement(new MassSpringElement(1, ids({1}), matrix(1, 1, {1.0}), Matrix(1, 1)));
    domain.addElement(new MassSpringElement(2, ids({2}), matrix(1, 1, {1.0}), Matrix(1, 1)));
    domain.addMP_Constraint(new MP_Constraint(1, 1, 2, matrix(1, 1, {2.0}), ids({0}), ids({0})));
    // The load grows with the time of the series. One LoadControl step of 1.0 brings it to its
    // full value of 1.
    LoadPattern *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new LinearSeries(1.0));
    domain.addLoadPattern(pattern);
    domain.addNodalLoad(new NodalLoad(1, 2, vector({1.0})), 1);

    // The pieces are passed by reference but live on the heap, since clearAll deletes them. The
    // Linear algorithm solves once, which is enough for a linear model.
    StaticAnalysis analysis(domain, *new TransformationConstraintHandler(),
                            *new DOF_Numberer(*new RCM(true)), *new AnalysisModel(), *new Linear(),
                            *new ProfileSPDLinSOE(*new ProfileSPDLinDirectSolver()),
                            *new LoadControl(1.0, 1, 1.0, 1.0));
    // The load on node 2 reaches u1 multiplied by 2, and the spring at node 2 by 2 * 2 = 4, as the
    // transformation T^T K T gives.
    ASSERT_EQ(analysis.analyze(1), 0);
    EXPECT_NEAR(domain.getNode(1)->getDisp()(0), 0.4, 1e-14);
    EXPECT_NEAR(domain.getNode(2)->getDisp()(0), 0.8, 1e-14);
    // The analysis lets go of its groups and elements while the nodes still exist; the Domain is
    // cleared after it.
    analysis.clearAll();
    domain.clearAll();
}

// A prescribed displacement 0.1 at node 1, springs of 1 from node 1 to node
// 2 and from node 2 to the ground: u2 = 0.05.
TEST(TransformationStatics, APrescribedValueIsImposed) {
    Domain domain;
    domain.addNode(new Node(1, 1, 0.0));
    domain.addNode(new Node(2, 1, 1.0));
    domain.addElement(
        new MassSpringElement(1, ids({1, 2}), matrix(2, 2, {1, -1, -1, 1}), Matrix(2, 2)));
    domain.addElement(new MassSpringElement(2, ids({2}), matrix(1, 1, {1.0}), Matrix(1, 1)));
    // No load is applied: the imposed value alone moves the model. Balance at node 2 reads (1 + 1)
    // u2 - 0.1 = 0.
    domain.addSP_Constraint(new SP_Constraint(1, 1, 0, 0.1, true));

    StaticAnalysis analysis(domain, *new TransformationConstraintHandler(),
                            *new DOF_Numberer(*new RCM(true)), *new AnalysisModel(), *new Linear(),
                            *new ProfileSPDLinSOE(*new ProfileSPDLinDirectSolver()),
                            *new LoadControl(1.0, 1, 1.0, 1.0));
    ASSERT_EQ(analysis.analyze(1), 0);
    EXPECT_NEAR(domain.getNode(1)->getDisp()(0), 0.1, 1e-15);
    EXPECT_NEAR(domain.getNode(2)->getDisp()(0), 0.05, 1e-14);
    analysis.clearAll();
    domain.clearAll();
}

} // namespace

// Groups and elements of the same transformed size work in the same modified
// tangent; a group of more transformed dofs than the tables hold owns its own.
TEST(TransformationWorkStorage, OneModifiedTangentPerSizeUpToTheLargestShared) {
    // The two sizes lie on either side of the limit of 16 dofs for shared group storage.
    for (int ndf : {3, 20}) {
        SCOPED_TRACE(ndf);
        Domain domain;
        for (int tag = 1; tag <= 3; tag++)
            domain.addNode(new Node(tag, ndf, double(tag), 0.0));
        // Nodes 2 and 3 are tied to node 1 in dof 0; a spring joins each to it.
        for (int tag = 2; tag <= 3; tag++) {
            domain.addElement(new MassSpringElement(tag, ids({1, tag}), Matrix(2 * ndf, 2 * ndf),
                                                    Matrix(2 * ndf, 2 * ndf)));
            domain.addMP_Constraint(
                new MP_Constraint(tag, 1, tag, matrix(1, 1, {1.0}), ids({0}), ids({0})));
        }
        {
            // The inner block ends the life of the Handled before domain.clearAll below.
            Handled h(domain);
            ASSERT_EQ(h.run(), 0);
            auto &second =
                *static_cast<TransformationDOF_Group *>(domain.getNode(2)->getDOF_Group());
            auto &third =
                *static_cast<TransformationDOF_Group *>(domain.getNode(3)->getDOF_Group());
            // One dof is tied and one retained dof takes its place, so the transformed size is
            // again ndf.
            ASSERT_EQ(second.getNumDOF(), ndf);
            // Addresses are compared, not values: where storage is shared, the second call
            // overwrites what the first one returned.
            const Matrix *a = &second.getTangent(&h.integrator);
            const Matrix *b = &third.getTangent(&h.integrator);
            EXPECT_EQ(a->noRows(), ndf);
            if (ndf <= 16) {
                EXPECT_EQ(a, b);
            } else {
                EXPECT_NE(a, b);
            }

            FE_EleIter &fes = h.model.getFEs();
            FE_Element *first = fes();
            FE_Element *other = fes();
            ASSERT_NE(other, nullptr);
            const Matrix *k1 = &first->getTangent(&h.integrator);
            const Matrix *k2 = &other->getTangent(&h.integrator);
            EXPECT_EQ(k1->noRows(), 2 * ndf);
            // The limit for elements is 64 dofs. Both rounds stay under it, with 6 and 40, so the
            // storage has to be shared even when the groups own theirs.
            if (2 * ndf <= 64) {
                EXPECT_EQ(k1, k2);
            }
        }
        domain.clearAll();
    }
}

TEST_F(TiedNodes, TheProductsNotFormedYetSaySoAndAnswerZero) {
    Handled h(domain);
    ASSERT_EQ(h.run(), 0);
    FE_EleIter &fes = h.model.getFEs();
    // The dynamic cast also proves that the handler made a transformation element for the one that
    // touches the tied node.
    auto *fe = dynamic_cast<TransformationFE *>(fes());
    ASSERT_NE(fe, nullptr);
    // The vector is as long as the system of equations, here 4, while the answers have the 6
    // transformed dofs of the element.
    Vector ones(h.model.getNumEqn());
    ones += 1.0;
    // Recording starts after the handling, so the exact comparison below sees the three messages
    // alone, in the order of the calls.
    ConsoleRecorder console;
    const Vector &force = fe->getTangForce(ones, 1.0);
    EXPECT_EQ(force.Size(), 6);
    EXPECT_EQ(force.Norm(), 0.0);
    EXPECT_EQ(fe->getM_Force(ones, 1.0).Norm(), 0.0);
    EXPECT_EQ(fe->getD_Force(ones, 1.0).Norm(), 0.0);
    EXPECT_EQ(console.text(), "TransformationFE::getTangForce() - not yet implemented\n"
                              "TransformationFE::getM_Force() - not yet implemented\n"
                              "TransformationFE::getD_Force() - not yet implemented\n");
}
