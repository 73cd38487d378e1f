// Models no handler can build an analysis from: an element whose node was
// removed, a constraint on a missing node, an MP that names a dof twice or
// one its node does not have. Every handler refuses them with a message and
// a failure code, before it builds anything from them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "TestElements.h"
#include "analysis/AnalysisModel.h"
#include "analysis/LagrangeConstraintHandler.h"
#include "analysis/LoadControl.h"
#include "analysis/PenaltyConstraintHandler.h"
#include "analysis/PlainHandler.h"
#include "analysis/TransformationConstraintHandler.h"
#include "core/RecordingStream.h"
#include "domain/Domain.h"
#include "domain/MP_Constraint.h"
#include "domain/Node.h"
#include "domain/SP_Constraint.h"

namespace {

struct HandlerCase {
    const char *name;
    std::function<ConstraintHandler *()> make;
};

const HandlerCase handlers[] = {
    {"PlainHandler", [] { return new PlainHandler(); }},
    {"PenaltyConstraintHandler", [] { return new PenaltyConstraintHandler(1e12, 1e12); }},
    {"LagrangeConstraintHandler", [] { return new LagrangeConstraintHandler(1.0, 1.0); }},
    {"TransformationConstraintHandler", [] { return new TransformationConstraintHandler(); }},
};

// Nodes 1 - 2 - 3 with two dofs each, joined by springs; node 1 fixed.
struct Chain : Domain {
    Chain() {
        for (int i = 1; i <= 3; i++)
            addNode(new Node(i, 2, double(i), 0.0));
        addElement(new LinearElement(1, makeID({1, 2}), Matrix(4, 4)));
        addElement(new LinearElement(2, makeID({2, 3}), Matrix(4, 4)));
        addSP_Constraint(new SP_Constraint(0, 1, 0, 0.0, true));
        addSP_Constraint(new SP_Constraint(1, 1, 1, 0.0, true));
    }
    ~Chain() override { clearAll(); }

    void addTie(int retained, int constrained, const ID &constrainedDOF, const ID &retainedDOF) {
        Matrix C(constrainedDOF.Size(), retainedDOF.Size());
        for (int i = 0; i < C.noRows() && i < C.noCols(); i++)
            C(i, i) = 1.0;
        addMP_Constraint(
            new MP_Constraint(getNumMPs(), retained, constrained, C, constrainedDOF, retainedDOF));
    }
};

// Runs handle on the domain with the handler; the message text and the code.
std::pair<int, std::string> handled(Domain &domain, const HandlerCase &c) {
    std::unique_ptr<ConstraintHandler> handler(c.make());
    AnalysisModel model;
    LoadControl integrator(1.0, 1, 1.0, 1.0);
    handler->setLinks(domain, model, integrator);
    ConsoleRecorder console;
    int result = handler->handle(nullptr);
    model.clearAll();
    handler->clearAll();
    return {result, console.text()};
}

} // namespace

TEST(MalformedModel, AnMPNamingADofTwiceOrOneItsNodeLacksIsRefused) {
    struct Tie {
        ID constrained;
        ID retained;
        const char *message;
    };
    const Tie ties[] = {
        {makeID({0, 0}), makeID({0, 0}), "MP_Constraint 0 constrains twice dof 1 of node 3\n"},
        {makeID({0, 1, 0, 1, 1}), makeID({0, 1, 0, 1, 1}),
         "MP_Constraint 0 constrains twice dof 1 of node 3\n"},
        {makeID({2}), makeID({0}), "MP_Constraint 0 names dof 3 of node 3, which the node"},
        {makeID({0}), makeID({5}), "MP_Constraint 0 names dof 6 of node 2, which the node"},
        {makeID({-1}), makeID({0}), "MP_Constraint 0 names dof 0 of node 3, which the node"},
    };
    for (const HandlerCase &c : handlers) {
        for (const Tie &tie : ties) {
            SCOPED_TRACE(std::string(c.name) + " " + tie.message);
            Chain domain;
            domain.addTie(2, 3, tie.constrained, tie.retained);
            auto [result, text] = handled(domain, c);
            EXPECT_LT(result, 0);
            EXPECT_NE(text.find(std::string("WARNING ") + c.name + "::handle() - " + tie.message),
                      std::string::npos)
                << text;
        }
    }
}

TEST(MalformedModel, AnMPOnAMissingNodeIsRefusedByEveryHandler) {
    for (const HandlerCase &c : handlers) {
        SCOPED_TRACE(c.name);
        Chain domain;
        domain.addTie(9, 3, makeID({0}), makeID({0}));
        auto [result, text] = handled(domain, c);
        EXPECT_LT(result, 0);
        EXPECT_NE(text.find("MP_Constraint 0 names node 9, which is not in the Domain\n"),
                  std::string::npos)
            << text;
    }
}

// An SP on a node that is not there would be dropped without a word by the
// handlers that only mark dofs: every handler refuses it instead.
TEST(MalformedModel, AnSPOnARemovedNodeIsRefusedByEveryHandler) {
    for (const HandlerCase &c : handlers) {
        SCOPED_TRACE(c.name);
        Chain domain;
        domain.addSP_Constraint(new SP_Constraint(2, 3, 0, 0.0, true));
        delete domain.removeElement(2);
        delete domain.removeNode(3);
        auto [result, text] = handled(domain, c);
        EXPECT_LT(result, 0);
        EXPECT_NE(text.find("SP_Constraint 2 (dof 1) is on node 3, which is not in the Domain\n"),
                  std::string::npos)
            << text;
    }
}

// An element keeps the tags of its nodes; one whose node is taken out of
// the Domain behind its back cannot be given an FE_Element.
TEST(MalformedModel, AnElementOnARemovedNodeIsRefusedByEveryHandler) {
    for (const HandlerCase &c : handlers) {
        SCOPED_TRACE(c.name);
        Chain domain;
        delete domain.removeNode(3);
        auto [result, text] = handled(domain, c);
        EXPECT_EQ(result, -5);
        EXPECT_NE(text.find(std::string("WARNING ") + c.name +
                            "::handle() - element 2 names node 3, which is not in the Domain\n"),
                  std::string::npos)
            << text;
    }
}
