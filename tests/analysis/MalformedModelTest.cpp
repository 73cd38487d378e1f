// Models no handler can build an analysis from: an element whose node was
// removed, an MP that names a dof twice or one its node does not have. Every
// handler refuses them with a message and a failure code, before it builds
// anything from them. A constraint on a missing node is no such model: every
// handler leaves it out with a warning and builds nothing for it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestElements.h"
#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/DOF_GrpIter.h"
#include "analysis/FE_EleIter.h"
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

// What handle made of the domain: its result and messages, the groups and
// FE elements it gave the model, its count of equations, and the IDs of the
// node groups (by node tag) as it left them.
struct Handled {
    int result = 0;
    std::string text;
    int groups = 0;
    int elements = 0;
    int equations = 0;
    std::vector<std::pair<int, std::vector<int>>> nodeIDs;
};

Handled handleOf(Domain &domain, const HandlerCase &c) {
    std::unique_ptr<ConstraintHandler> handler(c.make());
    AnalysisModel model;
    LoadControl integrator(1.0, 1, 1.0, 1.0);
    handler->setLinks(domain, model, integrator);
    ConsoleRecorder console;
    Handled h;
    h.result = handler->handle(nullptr);
    h.text = console.text();
    h.groups = model.getNumDOF_Groups();
    FE_EleIter &fes = model.getFEs();
    while (fes() != nullptr)
        h.elements++;
    h.equations = model.getNumEqn();
    DOF_GrpIter &groups = model.getDOFs();
    DOF_Group *group;
    while ((group = groups()) != nullptr) {
        if (group->getNodeTag() < 0)
            continue;
        const ID &id = group->getID();
        std::vector<int> entries;
        for (int i = 0; i < id.Size(); i++)
            entries.push_back(id(i));
        h.nodeIDs.emplace_back(group->getNodeTag(), entries);
    }
    model.clearAll();
    handler->clearAll();
    return h;
}

// Runs handle on the domain with the handler; the message text and the code.
std::pair<int, std::string> handled(Domain &domain, const HandlerCase &c) {
    Handled h = handleOf(domain, c);
    return {h.result, h.text};
}

std::size_t occurrences(const std::string &text, const std::string &part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        count++;
    return count;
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

// A constraint on a node that is not there (a node removed in a later stage,
// a fix or a tie given for a node a mesh leaves out) constrains nothing that
// is: every handler leaves it out with one warning naming the constraint and
// the node, and builds exactly what it builds for the model without it (no
// multiplier, no constraint element, no transformed group, no marked dof).
TEST(MalformedModel, AConstraintOnAMissingNodeIsLeftOutByEveryHandler) {
    struct Absent {
        const char *what;
        std::function<void(Chain &)> shape; // done to the model with and without it
        std::function<void(Chain &)> add;
        const char *message;
    };
    const Absent cases[] = {
        {"an SP on a removed node",
         [](Chain &d) {
             delete d.removeElement(2);
             delete d.removeNode(3);
         },
         [](Chain &d) { d.addSP_Constraint(new SP_Constraint(2, 3, 1, 0.0, true)); },
         "SP_Constraint 2 (dof 2) is on node 3, which is not in the Domain: the constraint is "
         "left out of the analysis\n"},
        {"an MP to a missing retained node", [](Chain &) {},
         [](Chain &d) {
             d.addTie(9, 3, makeID({0, 1}), makeID({0, 1}));
         },
         "MP_Constraint 0 (node 3 dofs 1 2 tied to node 9 dofs 1 2) names node 9, which is not "
         "in the Domain: the constraint is left out of the analysis\n"},
        {"an MP on a missing constrained node", [](Chain &) {},
         [](Chain &d) { d.addTie(2, 8, makeID({1}), makeID({1})); },
         "MP_Constraint 0 (node 8 dof 2 tied to node 2 dof 2) names node 8, which is not in the "
         "Domain: the constraint is left out of the analysis\n"},
        {"an MP between two missing nodes", [](Chain &) {},
         [](Chain &d) { d.addTie(7, 8, makeID({0}), makeID({0})); },
         "MP_Constraint 0 (node 8 dof 1 tied to node 7 dof 1) names nodes 8 and 7, which are not "
         "in the Domain: the constraint is left out of the analysis\n"},
    };
    for (const HandlerCase &c : handlers) {
        for (const Absent &a : cases) {
            SCOPED_TRACE(std::string(c.name) + ": " + a.what);
            Chain without;
            a.shape(without);
            Handled expected = handleOf(without, c);
            ASSERT_GE(expected.result, 0) << expected.text;

            Chain domain;
            a.shape(domain);
            a.add(domain);
            Handled h = handleOf(domain, c);
            EXPECT_GE(h.result, 0) << h.text;
            EXPECT_EQ(
                occurrences(h.text, std::string("WARNING ") + c.name + "::handle() - " + a.message),
                1u)
                << h.text;
            EXPECT_EQ(occurrences(h.text, "WARNING"), 1u) << h.text;
            EXPECT_EQ(h.groups, expected.groups);
            EXPECT_EQ(h.elements, expected.elements);
            EXPECT_EQ(h.equations, expected.equations);
            EXPECT_EQ(h.nodeIDs, expected.nodeIDs);
        }
    }
}

// Of two MPs on one node, one tied to a missing node, the other is kept:
// under the transformation method the first MP of a node is the one used,
// and a left-out one does not take its place.
TEST(MalformedModel, AnMPLeftOutDoesNotHideAnotherOnItsNode) {
    for (const HandlerCase &c : handlers) {
        SCOPED_TRACE(c.name);
        Chain domain;
        domain.addTie(9, 3, makeID({0}), makeID({0}));
        domain.addTie(2, 3, makeID({0}), makeID({0}));
        Handled h = handleOf(domain, c);
        EXPECT_GE(h.result, 0) << h.text;
        EXPECT_EQ(occurrences(h.text, "names node 9, which is not in the Domain"), 1u) << h.text;
        Chain alone;
        alone.addTie(2, 3, makeID({0}), makeID({0}));
        Handled expected = handleOf(alone, c);
        EXPECT_EQ(h.groups, expected.groups);
        EXPECT_EQ(h.elements, expected.elements);
        EXPECT_EQ(h.nodeIDs, expected.nodeIDs);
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
