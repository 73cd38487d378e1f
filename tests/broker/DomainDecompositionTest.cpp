// The analysis of a subdomain that condenses its equations onto its external
// dofs, made by the broker and filled from a channel as it would arrive. A
// chain of three unit springs from a fixed support, node 4 external and the
// two nodes between interior, each node loaded by 1: the interior block is
// tridiag(-1, 2, -1), so the condensed stiffness is 1/3 (three springs in
// series) and the condensed load 1 + 1 = 2; the outer solution 2 / (1/3) = 6
// then gives back the interior displacements 3 and 5 of the whole chain.

#include <gtest/gtest.h>

#include <memory>

#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/DomainDecompAlgo.h"
#include "analysis/DomainDecompositionAnalysis.h"
#include "analysis/LoadControl.h"
#include "analysis/PlainHandler.h"
#include "analysis/RCM.h"
#include "analysis/Subdomain.h"
#include "broker/FEM_ObjectBrokerAllClasses.h"
#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/LinearSeries.h"
#include "domain/LoadPattern.h"
#include "domain/MemoryChannel.h"
#include "domain/NodalLoad.h"
#include "domain/Node.h"
#include "domain/SP_Constraint.h"
#include "element/truss/Truss.h"
#include "equations/ProfileSPDLinSOE.h"
#include "equations/ProfileSPDLinSubstrSolver.h"
#include "material/uniaxial/ElasticMaterial.h"

namespace {

class ChainSubdomain : public Subdomain {
public:
    ChainSubdomain() : external(1), lastExternal(1) {
        external(0) = 4;
        for (int n = 1; n <= 4; n++)
            addNode(new Node(n, 1, double(n - 1)));
        ElasticMaterial spring(1, 1.0, 0.0);
        for (int e = 1; e <= 3; e++)
            addElement(new Truss(e, 1, e, e + 1, spring, 1.0));
        addSP_Constraint(new SP_Constraint(1, 1, 0, 0.0, true));
        auto *pattern = new LoadPattern(1);
        pattern->setTimeSeries(new LinearSeries());
        addLoadPattern(pattern);
        Vector unit(1);
        unit(0) = 1.0;
        for (int n = 2; n <= 4; n++)
            addNodalLoad(new NodalLoad(n, n, unit), 1);
    }
    ~ChainSubdomain() override { clearAll(); }

    const ID &getExternalNodes() override { return external; }
    const Vector &getLastExternalSysResponse() override { return lastExternal; }
    void setDomainDecompAnalysis(DomainDecompositionAnalysis &analysis) override {
        theAnalysis = &analysis;
    }

    ID external;
    Vector lastExternal;
    DomainDecompositionAnalysis *theAnalysis = nullptr;
};

// The messages of an analysis as a sender writes them: the ID of the
// pieces' class and database tags, then each piece's own messages.
void sendPieces(MemoryChannel &channel, int analysisDbTag, int commitTag, int solverTag = 5) {
    PlainHandler handler;
    DOF_Numberer numberer(*new RCM(false));
    AnalysisModel model;
    DomainDecompAlgo algorithm;
    LoadControl integrator(1.0, 1, 1.0, 1.0);
    TransmittableObject *pieces[5] = {&handler, &numberer, &model, &algorithm, &integrator};
    ID data(14);
    for (int i = 0; i < 5; i++) {
        pieces[i]->setDbTag(10 + i);
        data(i) = pieces[i]->getClassTag();
        data(i + 7) = 10 + i;
        ASSERT_EQ(pieces[i]->sendSelf(commitTag, channel), 0) << i;
    }
    data(5) = classTags::linearSOE::ProfileSPDLinSOE;
    data(6) = solverTag;
    data(12) = 15;
    data(13) = 16;
    ASSERT_EQ(channel.sendID(analysisDbTag, commitTag, data), 0);
}

TEST(DomainDecompositionAnalysis, CondensesOntoTheExternalDofsAndRecoversTheInterior) {
    ChainSubdomain subdomain;
    FEM_ObjectBrokerAllClasses broker;
    MemoryChannel channel;
    sendPieces(channel, 3, 1);
    std::unique_ptr<DomainDecompositionAnalysis> analysis(
        broker.getNewDomainDecompAnalysis(1, subdomain));
    ASSERT_NE(analysis, nullptr);
    EXPECT_EQ(subdomain.theAnalysis, analysis.get());
    analysis->setDbTag(3);
    ConsoleRecorder console;
    ASSERT_EQ(analysis->recvSelf(1, channel, broker), 0) << console.text();

    // A static integrator takes no time step: the loads are the model's.
    ASSERT_EQ(analysis->newStep(0.0), 0);
    subdomain.applyLoad(1.0);
    ASSERT_EQ(analysis->formTangent(), 0) << console.text();
    EXPECT_EQ(analysis->getExternalEqnCount(), 1);
    EXPECT_EQ(analysis->getInternalEqnCount(), 2);
    const Matrix &tangent = analysis->getTangent();
    ASSERT_EQ(tangent.noRows(), 1);
    EXPECT_NEAR(tangent(0, 0), 1.0 / 3.0, 1e-14);
    const Vector &residual = analysis->getResidual();
    ASSERT_EQ(residual.Size(), 1);
    EXPECT_NEAR(residual(0), 2.0, 1e-14);

    subdomain.lastExternal(0) = residual(0) / tangent(0, 0);
    ASSERT_EQ(analysis->solveCurrentStep(), 0) << console.text();
    const double whole[4] = {0.0, 3.0, 5.0, 6.0};
    for (int n = 1; n <= 4; n++)
        EXPECT_NEAR(subdomain.getNode(n)->getTrialDisp()(0), whole[n - 1], 1e-12) << n;

    // Sent on, the analysis arrives whole in another and condenses alike.
    MemoryChannel onward;
    ASSERT_EQ(analysis->sendSelf(2, onward), 0) << console.text();
    ChainSubdomain second;
    DomainDecompositionAnalysis copy(second);
    copy.setDbTag(analysis->getDbTag());
    ASSERT_EQ(copy.recvSelf(2, onward, broker), 0) << console.text();
    second.applyLoad(1.0);
    EXPECT_NEAR(copy.getTangent()(0, 0), 1.0 / 3.0, 1e-14);
    EXPECT_NEAR(copy.getResidual()(0), 2.0, 1e-14);

    // The pieces arrive only through a channel.
    LoadControl spare(1.0, 1, 1.0, 1.0);
    console.clear();
    EXPECT_EQ(analysis->setIntegrator(spare), -1);
    EXPECT_EQ(console.text(), "DomainDecompositionAnalysis::setIntegrator() - not implemented\n");
}

TEST(DomainDecompositionAnalysis, RefusesWhatItCannotBe) {
    ChainSubdomain subdomain;
    FEM_ObjectBrokerAllClasses broker;
    ConsoleRecorder console;
    EXPECT_EQ(broker.getNewDomainDecompAnalysis(2, subdomain), nullptr);
    EXPECT_EQ(console.text(), "ObjectBroker::getNewDomainDecompAnalysis  - no "
                              "DomainDecompAnalysis type exists for class tag 2\n");

    // Not received: it has no pieces and refuses every operation.
    DomainDecompositionAnalysis blank(subdomain);
    console.clear();
    EXPECT_EQ(blank.formTangent(), -1);
    EXPECT_EQ(blank.getTangent().noRows(), 0);
    EXPECT_EQ(blank.solveCurrentStep(), -1);
    EXPECT_NE(console.text().find("the analysis has not been received"), std::string::npos);

    // A solver the broker cannot make with the profile system.
    MemoryChannel channel;
    sendPieces(channel, 3, 1, 4);
    blank.setDbTag(3);
    console.clear();
    EXPECT_EQ(blank.recvSelf(1, channel, broker), -1);
    EXPECT_NE(console.text().find("DomainDecompositionAnalysis::recvSelf - failed to get the "
                                  "LinearSOE and the DomainSolver \n"),
              std::string::npos)
        << console.text();
    EXPECT_EQ(blank.formResidual(), -1);
}

} // namespace
