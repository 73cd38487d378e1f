// What the four constraint handlers share through HandlerObjects and the
// links check: each names itself in the shared messages, builds its objects
// anew at every handle, and lets them go (and its nodes with them) in
// clearAll and its destructor, also when a node has been deleted meanwhile.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestElements.h"
#include "analysis/AnalysisModel.h"
#include "analysis/DOF_Group.h"
#include "analysis/LagrangeConstraintHandler.h"
#include "analysis/LoadControl.h"
#include "analysis/PenaltyConstraintHandler.h"
#include "analysis/PlainHandler.h"
#include "analysis/TransformationConstraintHandler.h"
#include "core/RecordingStream.h"
#include "domain/Node.h"
#include "domain/SP_Constraint.h"

namespace {

struct Handler {
    const char *name;
    int classTag;
    std::function<ConstraintHandler *()> make;
};

class SharedHandling : public testing::TestWithParam<Handler> {};

// Nodes 1..n of one dof, a spring from each to the ground, node 1 fixed.
struct Springs {
    Springs(ConstraintHandler &handler, int n) : integrator(1.0, 1, 1.0, 1.0) {
        for (int i = 1; i <= n; i++) {
            domain.addNode(new Node(i, 1, double(i)));
            domain.addElement(new CubicSpring(i, i, 1.0, 0.0));
        }
        domain.addSP_Constraint(new SP_Constraint(1, 1, 0, 0.0, true));
        model.setLinks(domain);
        handler.setLinks(domain, model, integrator);
    }
    ModelDomain domain;
    AnalysisModel model;
    LoadControl integrator;
};

} // namespace

TEST_P(SharedHandling, TheMessagesNameTheHandler) {
    const Handler &h = GetParam();
    ConstraintHandler *handler = h.make();
    EXPECT_EQ(handler->getClassTag(), h.classTag);
    ConsoleRecorder console;
    EXPECT_EQ(handler->handle(), -1);
    EXPECT_EQ(console.text(),
              std::string("WARNING ") + h.name + "::handle() -  setLinks() has not been called\n");
    console.clear();
    delete handler;

    // Nothing to build at all: no nodes, no elements, no constraints.
    ModelDomain domain;
    AnalysisModel model;
    LoadControl integrator(1.0, 1, 1.0, 1.0);
    model.setLinks(domain);
    handler = h.make();
    handler->setLinks(domain, model, integrator);
    EXPECT_EQ(handler->handle(), -2);
    // Said as it is, not as a lack of memory for an array of size 0.
    EXPECT_EQ(console.text(), std::string("WARNING ") + h.name +
                                  "::handle() - the model has no elements: there is nothing to "
                                  "analyse (define elements before analyze or eigen)\n");
    delete handler;
}

TEST_P(SharedHandling, EveryHandleStartsAfreshAndClearAllDetachesTheNodes) {
    ConstraintHandler *handler = GetParam().make();
    Springs m(*handler, 3);
    ASSERT_GE(handler->handle(), 0);
    DOF_Group *first = m.domain.getNode(2)->getDOF_Group();
    ASSERT_NE(first, nullptr);
    int groups = m.model.getNumDOF_Groups();

    m.model.clearAll();
    ASSERT_GE(handler->handle(), 0);
    EXPECT_EQ(m.model.getNumDOF_Groups(), groups);
    EXPECT_NE(m.domain.getNode(2)->getDOF_Group(), nullptr);

    m.model.clearAll();
    handler->clearAll();
    handler->clearAll();
    for (int i = 1; i <= 3; i++)
        EXPECT_EQ(m.domain.getNode(i)->getDOF_Group(), nullptr);

    // The destructor lets the groups go and detaches the nodes as well.
    ASSERT_GE(handler->handle(), 0);
    m.model.clearAll();
    delete handler;
    for (int i = 1; i <= 3; i++)
        EXPECT_EQ(m.domain.getNode(i)->getDOF_Group(), nullptr);
}

TEST_P(SharedHandling, ANodeDeletedAfterHandlingIsNotTouchedAgain) {
    ConstraintHandler *handler = GetParam().make();
    Springs m(*handler, 3);
    ASSERT_GE(handler->handle(), 0);
    delete m.domain.removeElement(3);
    delete m.domain.removeNode(3);
    m.model.clearAll();
    handler->clearAll();
    ASSERT_GE(handler->handle(), 0);
    m.model.clearAll();
    delete handler;
}

INSTANTIATE_TEST_SUITE_P(
    ConstraintHandlers, SharedHandling,
    testing::Values(Handler{"PlainHandler", 1, [] { return new PlainHandler; }},
                    Handler{"LagrangeConstraintHandler", 2,
                            [] { return new LagrangeConstraintHandler(1.0, 1.0); }},
                    Handler{"PenaltyConstraintHandler", 3,
                            [] { return new PenaltyConstraintHandler(1.0e8, 1.0e8); }},
                    Handler{"TransformationConstraintHandler", 4,
                            [] { return new TransformationConstraintHandler; }}),
    [](const testing::TestParamInfo<Handler> &info) { return std::string(info.param.name); });
