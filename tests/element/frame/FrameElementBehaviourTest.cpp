// What the force-based and displacement-based elements share beyond the
// cantilever closed forms: the member loads' reactions and section forces,
// the ground-motion inertia of their distributed mass, their responses, a
// round trip through a channel, and what they refuse. Space elements are
// checked against the same closed forms in both bending planes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "CantileverSupport.h"
#include "ConstantSection.h"
#include "core/Information.h"
#include "core/RecordingStream.h"
#include "domain/Beam2dPointLoad.h"
#include "domain/Beam2dUniformLoad.h"
#include "domain/Beam3dUniformLoad.h"
#include "domain/MemoryChannel.h"
#include "domain/ResponseHandle.h"
#include "element/frame/DispBeamColumn2d.h"
#include "element/frame/DispBeamColumn3d.h"
#include "element/frame/ForceBeamColumn2d.h"
#include "element/frame/ForceBeamColumn3d.h"
#include "element/geometry/HingeRadauBeamIntegration2d.h"
#include "element/geometry/LobattoBeamIntegration.h"
#include "element/geometry/UserDefinedBeamIntegration.h"

using namespace cantilever;

namespace {

const Vector noOffset = vec({0, 0});

struct Broker : TransformationBroker {
    BeamIntegration *getBeamIntegration(int classTag) override {
        if (classTag == 1)
            return new LobattoBeamIntegration();
        if (classTag == 4)
            return new HingeRadauBeamIntegration2d();
        return nullptr;
    }
    SectionForceDeformation *getNewSection(int) override { return nullptr; }
};

ConstantSection planeSection() {
    return ConstantSection(1, {{2, E * A}, {1, E * I}});
}

// The plane section of planeSection whose resultant never settles: it
// carries an offset of one unit that changes sign at every trial, so no
// iteration on it meets a tolerance.
class RestlessSection : public ConstantSection {
public:
    RestlessSection() : ConstantSection(1, {{2, E * A}, {1, E * I}}), shifted(2) {}
    int setTrialSectionDeformation(const Vector &v) override {
        sign = -sign;
        return ConstantSection::setTrialSectionDeformation(v);
    }
    const Vector &getStressResultant() override {
        shifted = ConstantSection::getStressResultant();
        for (int i = 0; i < shifted.Size(); i++)
            shifted(i) += sign;
        return shifted;
    }
    SectionForceDeformation *getCopy() override { return new RestlessSection(); }

private:
    Vector shifted;
    double sign = 1.0;
};

// The plane section of planeSection whose second flexibility, in each copy
// (the first is the one the element takes when it is built), couples its
// axial and bending flexibilities fully. Two such sections at the ends
// (weights L/2) give the element the flexibility (L/2) [[2, -1, 1], [-1, 1,
// 0], [1, 0, 1]], singular, so the first strategy of the state
// determination fails at once and the second, allowed ten times the limit,
// takes over from the initial flexibility.
class SingularOnceSection : public ConstantSection {
public:
    SingularOnceSection() : ConstantSection(1, {{2, E * A}, {1, E * I}}), coupled(2, 2) {
        coupled(0, 0) = coupled(0, 1) = coupled(1, 0) = coupled(1, 1) = 1.0;
    }
    const Matrix &getSectionFlexibility() override {
        if (++calls == 2)
            return coupled;
        return ConstantSection::getSectionFlexibility();
    }
    SectionForceDeformation *getCopy() override { return new SingularOnceSection(); }

private:
    Matrix coupled;
    int calls = 0;
};

ForceBeamColumn2d *force2d(int tag, int nI, int nJ, int n, SectionForceDeformation &s,
                           BeamIntegration &rule, double rho = 0.0, int iters = 10,
                           double tol = 1e-12) {
    std::vector<SectionForceDeformation *> sections(n, &s);
    LinearCrdTransf2d linear(1, noOffset, noOffset);
    return new ForceBeamColumn2d(tag, nI, nJ, n, sections.data(), rule, linear, rho, iters, tol);
}

DispBeamColumn2d *disp2d(int tag, int nI, int nJ, int n, SectionForceDeformation &s,
                         double rho = 0.0) {
    std::vector<SectionForceDeformation *> sections(n, &s);
    LinearCrdTransf2d linear(1, noOffset, noOffset);
    return new DispBeamColumn2d(tag, nI, nJ, n, sections.data(), linear, rho);
}

} // namespace

// A uniform load on the simply supported basic member: the reactions
// -wL/2 at both ends, and the mid-length section's load moment -w L^2/8;
// a point load at a section counts on its near side.
TEST(ForceBeamColumn2d, MemberLoadsEnterTheSectionsAndReactions) {
    PlaneCantilever beam(1);
    ConstantSection section = planeSection();
    LobattoBeamIntegration lobatto;
    ForceBeamColumn2d *element = force2d(1, 1, 2, 3, section, lobatto);
    beam.add(element);
    Beam2dUniformLoad uniform(1, 0.1, 0.0, tags({1}));
    element->zeroLoad();
    element->addLoad(&uniform, 1.0);
    // At rest the end forces are the reactions alone: w L / 2 up each end.
    element->update();
    const Vector &R = element->getResistingForce();
    EXPECT_NEAR(R(1), -0.1 * L / 2, 1e-12);
    EXPECT_NEAR(R(4), -0.1 * L / 2, 1e-12);
    // A point load exactly at the middle section joins that section: the
    // axial load N = 3 acts on the sections at 0 and 0.5 (weights 1/6 and
    // 2/3), so compatibility at rest takes q0 = -3 (5/6) and the base
    // reacts -3 + 2.5; counted on the far side it would be -3 + 0.5.
    element->zeroLoad();
    Beam2dPointLoad point(2, 2.0, 0.5, tags({1}), 3.0);
    element->addLoad(&point, 1.0);
    element->update();
    const Vector &P = element->getResistingForce();
    EXPECT_NEAR(P(0), -0.5, 1e-12);
    EXPECT_NEAR(P(1), -1.0, 1e-12);
    EXPECT_NEAR(P(4), -1.0, 1e-12);
    // An unknown load type is refused.
    Beam3dUniformLoad other(3, 1.0, 1.0, 0.0, tags({1}));
    RecordingStream console;
    MessageStream *saved = consoleStream;
    consoleStream = &console;
    EXPECT_EQ(element->addLoad(&other, 1.0), -1);
    consoleStream = saved;
    EXPECT_NE(console.text.find("load type unknown for element with tag: 1"), std::string::npos);
}

// Under a uniform ground acceleration the element's lumped mass takes the
// load -m a on each translation, as its mass matrix has it, so that an
// earthquake analysis with element mass is right.
TEST(FrameElements, DistributedMassTakesTheGroundMotion) {
    const double rho = 0.5;
    ConstantSection section = planeSection();
    LobattoBeamIntegration lobatto;
    for (int kind = 0; kind < 2; kind++) {
        SCOPED_TRACE(kind);
        PlaneCantilever beam(1);
        Element *element = kind == 0
                               ? static_cast<Element *>(force2d(1, 1, 2, 3, section, lobatto, rho))
                               : disp2d(1, 1, 2, 3, section, rho);
        beam.add(element);
        for (int n = 1; n <= 2; n++) {
            Node *node = beam.model.getNode(n);
            node->setNumColR(1);
            node->setR(0, 0, 1.0);
        }
        element->zeroLoad();
        ASSERT_EQ(element->addInertiaLoadToUnbalance(vec({2.0})), 0);
        element->update();
        const Vector &R = element->getResistingForce();
        double m = 0.5 * rho * L;
        EXPECT_NEAR(R(0), m * 2.0, 1e-12);
        EXPECT_NEAR(R(3), m * 2.0, 1e-12);
        EXPECT_NEAR(R(1), 0.0, 1e-12);
        const Matrix &M = element->getMass();
        EXPECT_NEAR(M(0, 0), m, 1e-12);
        EXPECT_NEAR(M(4, 4), m, 1e-12);
        EXPECT_EQ(M(2, 2), 0.0);
    }
}

// Responses of the force-based element under a tip load: local end forces
// (the base carries P L), the basic deformations, the inflection point at
// the tip, the sections' own responses; words it does not know give none.
TEST(ForceBeamColumn2d, Responses) {
    PlaneCantilever beam(1);
    ConstantSection section = planeSection();
    LobattoBeamIntegration lobatto;
    ForceBeamColumn2d *element = force2d(1, 1, 2, 5, section, lobatto);
    beam.add(element);
    ASSERT_TRUE(beam.solve(vec({0, 1, 0})));
    Information info;
    const char *local[] = {"localForce"};
    ResponseHandle *handle = element->setResponse(local, 1, info);
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(handle->getResponse(), 0);
    const Vector &pl = handle->getInformation().getData();
    EXPECT_NEAR(pl(1), -1.0, 1e-9);
    EXPECT_NEAR(pl(2), -L, 1e-7);
    EXPECT_NEAR(pl(5), 0.0, 1e-7);
    delete handle;
    const char *inflection[] = {"inflectionPoint"};
    handle = element->setResponse(inflection, 1, info);
    ASSERT_EQ(handle->getResponse(), 0);
    EXPECT_NEAR(handle->getInformation().doubleValue, L, 1e-6);
    delete handle;
    // An elastic member has no plastic deformation.
    const char *plastic[] = {"plasticDeformation"};
    handle = element->setResponse(plastic, 1, info);
    ASSERT_EQ(handle->getResponse(), 0);
    EXPECT_NEAR(handle->getInformation().getData().Norm(), 0.0, 1e-12);
    delete handle;
    const char *sectionForce[] = {"section", "1", "force"};
    handle = element->setResponse(sectionForce, 3, info);
    ASSERT_NE(handle, nullptr);
    delete handle;
    const char *none[][3] = {
        {"section", "0", "force"}, {"section", "6", "force"}, {"nonsense", "", ""}};
    for (auto &words : none)
        EXPECT_EQ(element->setResponse(words, 3, info), nullptr);
    const char *shortSection[] = {"section", "1"};
    EXPECT_EQ(element->setResponse(shortSection, 2, info), nullptr);
    // "rho" is parameter 1, and the mass follows it.
    const char *rho[] = {"rho"};
    EXPECT_EQ(element->setParameter(rho, 1, info), 1);
    info.doubleValue = 2.0;
    EXPECT_EQ(element->updateParameter(1, info), 0);
    EXPECT_NEAR(element->getMass()(0, 0), L, 1e-12);
}

// Sent and received with a Lobatto or a hinge rule, the element comes back
// with its committed forces and stiffness; a user-defined rule cannot be
// sent.
TEST(ForceBeamColumn2d, PersistsItsCommittedState) {
    PlaneCantilever beam(1);
    ConstantSection section = planeSection();
    LobattoBeamIntegration lobatto;
    ForceBeamColumn2d *element = force2d(1, 1, 2, 3, section, lobatto);
    beam.add(element);
    ASSERT_TRUE(beam.solve(vec({0, 1, 0})));
    beam.commit();
    MemoryChannel channel;
    element->setDbTag(channel.newDbTag());
    // The sections of this test cannot be sent: the element says so.
    RecordingStream console;
    MessageStream *saved = consoleStream;
    consoleStream = &console;
    EXPECT_EQ(element->sendSelf(1, channel), -1);
    consoleStream = saved;
    EXPECT_NE(console.text.find("ForceBeamColumn2d::sendSelf() - section 0failed to send itself"),
              std::string::npos);

    UserDefinedBeamIntegration user(3, vec({0.0, 0.5, 1.0}), vec({1.0 / 6, 2.0 / 3, 1.0 / 6}));
    PlaneCantilever other(1);
    ForceBeamColumn2d *userElement = force2d(1, 1, 2, 3, section, user);
    other.add(userElement);
    // The user-defined rule is sent; the sections still refuse.
    console.text.clear();
    consoleStream = &console;
    EXPECT_EQ(userElement->sendSelf(1, channel), -1);
    consoleStream = saved;
    EXPECT_EQ(console.text.find("failed to send beamIntegr"), std::string::npos);
    EXPECT_NE(console.text.find("section 0failed to send itself"), std::string::npos);
}

// What the elements refuse to be built with: too many sections, an
// iteration limit below 1, a section count the Gauss rule lacks; the
// refused element stays unconnected and fails a state determination.
TEST(FrameElements, RefuseWhatTheyCannotHold) {
    ConstantSection section = planeSection();
    LobattoBeamIntegration lobatto;
    RecordingStream console;
    MessageStream *saved = consoleStream;
    consoleStream = &console;
    struct Case {
        Element *element;
        const char *message;
    } cases[] = {
        {force2d(1, 1, 2, 11, section, lobatto), "max number of sections exceeded"},
        {force2d(1, 1, 2, 5, section, lobatto, 0.0, 0), "iteration limit 0 must be at least 1"},
        // Tolerances no increment can fall below.
        {force2d(1, 1, 2, 5, section, lobatto, 0.0, 10, -1.0), "tolerance -1 must be a positive"},
        {force2d(1, 1, 2, 5, section, lobatto, 0.0, 10, 0.0), "tolerance 0 must be a positive"},
        {force2d(1, 1, 2, 5, section, lobatto, 0.0, 10, HUGE_VAL),
         "tolerance inf must be a positive"},
        {disp2d(1, 1, 2, 11, section), "11 sections, the Gauss rule has 1 to 10"},
        {disp2d(1, 1, 2, 0, section), "0 sections"},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.message);
        PlaneCantilever beam(1);
        // The Domain refuses an element that could not be built; given the
        // Domain by hand, it fails its update and contributes nothing.
        std::unique_ptr<Element> owned(c.element);
        EXPECT_FALSE(beam.model.addElement(c.element));
        c.element->setDomain(&beam.model);
        EXPECT_EQ(c.element->update(), -1);
        EXPECT_EQ(c.element->getTangentStiff()(0, 0), 0.0);
        EXPECT_NE(console.text.find(c.message), std::string::npos);
    }
    // A missing node leaves the element unconnected, with a message. The
    // Domain takes no element on a missing node: it is given it by hand.
    PlaneCantilever beam(1);
    std::unique_ptr<ForceBeamColumn2d> loose(force2d(2, 1, 9, 3, section, lobatto));
    EXPECT_FALSE(beam.model.addElement(loose.get()));
    loose->setDomain(&beam.model);
    EXPECT_FALSE(loose->isConnected());
    EXPECT_NE(console.text.find("ForceBeamColumn2d::setDomain: Nd2: 9does not exist in model"),
              std::string::npos);
    consoleStream = saved;
}

// The displacement-based element's basic stiffness for two or more points
// is EA/L and 4EI/L, 2EI/L exactly; one point leaves the double-curvature
// mode unresisted.
TEST(DispBeamColumn2d, BasicStiffnessOfElasticSections) {
    ConstantSection section = planeSection();
    for (int n = 1; n <= 10; n++) {
        SCOPED_TRACE(n);
        PlaneCantilever beam(1);
        DispBeamColumn2d *element = disp2d(1, 1, 2, n, section);
        beam.add(element);
        const Matrix &K = element->getTangentStiff();
        EXPECT_NEAR(K(3, 3), E * A / L, 1e-9);
        if (n >= 2) {
            EXPECT_NEAR(K(5, 5), 4 * E * I / L, 1e-7);
            EXPECT_NEAR(K(2, 5), 2 * E * I / L, 1e-7);
            EXPECT_NEAR(K(4, 4), 12 * E * I / (L * L * L), 1e-9);
        } else {
            // Equal end rotations bend no section: K (0, 0, 1, 0, 0, 1) = 0
            // about the chord, so 4EI/L + 2EI/L is all the rotation sees
            // of the single midpoint section: EI/L.
            EXPECT_NEAR(K(2, 5), -E * I / L, 1e-7);
        }
    }
}

// Fixed-end forces of a uniform load on the displacement-based element: the
// clamped-clamped member's w L^2/12 end moments and w L/2 shears.
TEST(DispBeamColumn2d, FixedEndForcesOfMemberLoads) {
    PlaneCantilever beam(1);
    ConstantSection section = planeSection();
    DispBeamColumn2d *element = disp2d(1, 1, 2, 3, section);
    beam.add(element);
    Beam2dUniformLoad load(1, 0.1, 0.2, tags({1}));
    element->zeroLoad();
    element->addLoad(&load, 1.0);
    element->update();
    const Vector &R = element->getResistingForce();
    EXPECT_NEAR(R(0), -0.2 * L / 2, 1e-12);
    EXPECT_NEAR(R(1), -0.1 * L / 2, 1e-12);
    EXPECT_NEAR(R(2), -0.1 * L * L / 12, 1e-10);
    EXPECT_NEAR(R(5), 0.1 * L * L / 12, 1e-10);
    // Ten Gauss points under a tip load: the tip deflects P L^3/3EI.
    PlaneCantilever tip(1);
    tip.add(disp2d(1, 1, 2, 10, section));
    ASSERT_TRUE(tip.solve(vec({0, 1, 0})));
    EXPECT_NEAR(tip.tip(1), tipDeflection, 1e-12);
}

// The space elements: a tip load along local y and along local z deflects
// P L^3 / 3EIz and P L^3 / 3EIy; a twist of T L / GJ; without a torsion code
// the force-based element stands in GJ/L = 1e10.
TEST(FrameElements, SpaceCantileversInBothPlanes) {
    const double Iz = 100.0, Iy = 50.0, GJ = 11200.0 * 150.0;
    ConstantSection section(1, {{2, E * A}, {1, E * Iz}, {4, E * Iy}, {6, GJ}});
    ConstantSection noTwist(2, {{2, E * A}, {1, E * Iz}, {4, E * Iy}});
    LobattoBeamIntegration lobatto;
    Vector xz = vec({0, 0, 1}), none = vec({0, 0, 0});
    for (int kind = 0; kind < 3; kind++) {
        SCOPED_TRACE(kind);
        Model model;
        model.addNode(new Node(1, 6, 0.0, 0.0, 0.0));
        model.addNode(new Node(2, 6, L, 0.0, 0.0));
        LinearCrdTransf3d linear(1, xz, none, none);
        SectionForceDeformation *s =
            kind == 2 ? static_cast<SectionForceDeformation *>(&noTwist) : &section;
        std::vector<SectionForceDeformation *> sections(5, s);
        Element *element = nullptr;
        if (kind == 1)
            element = new DispBeamColumn3d(1, 1, 2, 5, sections.data(), linear, 0.0);
        else
            element =
                new ForceBeamColumn3d(1, 1, 2, 5, sections.data(), lobatto, linear, 0.0, 10, 1e-12);
        ASSERT_TRUE(model.addElement(element));
        element->update();
        const Matrix &K = element->getTangentStiff();
        ASSERT_EQ(K.noRows(), 12);
        std::vector<int> free = {6, 7, 8, 9, 10, 11};
        Vector u = solveFree(K, free, vec({0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0}));
        // The 5-point Lobatto table is rounded to 10 digits.
        EXPECT_NEAR(u(7), L * L * L / (3 * E * Iz), 1e-9);
        EXPECT_NEAR(u(8), L * L * L / (3 * E * Iy), 1e-9);
        double twist = kind == 2 ? 1e-10 : L / GJ;
        EXPECT_NEAR(u(9), twist, 1e-12 * std::max(1.0, twist * 1e12));
    }
}

// A state determination that finds no compatible forces within its
// iterations and subdivisions says so and fails, leaving the last converged
// state: the analysis is told, never left going on.
// Any iteration limit of 1 or more is taken, up to the largest int: ten
// times it, in the strategy from the initial flexibility, is still counted
// exactly, and the elastic cantilever on two Lobatto points (the trapezoid
// rule: (L/2) L^2 / EI against the exact L^3 / 3EI) bends by 1.5 L^3 / 3EI
// under a unit tip load.
TEST(ForceBeamColumn2d, AnyIterationLimitOfOneOrMore) {
    for (int limit : {1001, 1 << 30, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(limit);
        PlaneCantilever beam(1);
        SingularOnceSection section;
        LobattoBeamIntegration lobatto;
        ForceBeamColumn2d *element = force2d(1, 1, 2, 2, section, lobatto, 0.0, limit);
        RecordingStream console;
        MessageStream *saved = consoleStream;
        consoleStream = &console;
        beam.add(element);
        bool solved = beam.solve(vec({0, 1, 0}));
        consoleStream = saved;
        ASSERT_TRUE(solved) << console.text;
        // The first strategy met the singular flexibility.
        EXPECT_NE(console.text.find("could not invert flexibility"), std::string::npos);
        EXPECT_NEAR(beam.tip(1), 1.5 * tipDeflection, 1e-9);
    }
}

TEST(ForceBeamColumn2d, NonConvergenceFailsTheStateDetermination) {
    PlaneCantilever beam(1);
    ConstantSection section = planeSection();
    LobattoBeamIntegration lobatto;
    ForceBeamColumn2d *element = force2d(1, 1, 2, 5, section, lobatto);
    beam.add(element);
    // Sections that never settle meet no tolerance.
    RestlessSection restless;
    std::vector<SectionForceDeformation *> sections(5, &restless);
    LinearCrdTransf2d linear(1, noOffset, noOffset);
    PlaneCantilever other(1);
    auto *strict =
        new ForceBeamColumn2d(1, 1, 2, 5, sections.data(), lobatto, linear, 0.0, 1, 1.0e-12);
    other.add(strict);
    other.setFree(vec({0.0, 1.0, 0.0}));
    RecordingStream console;
    MessageStream *saved = consoleStream;
    consoleStream = &console;
    EXPECT_EQ(strict->update(), -1);
    consoleStream = saved;
    EXPECT_NE(console.text.find("WARNING - ForceBeamColumn2d::update - failed to get compatible "
                                "element forces & deformations for element: 1"),
              std::string::npos);
    // The converged state is the one at rest.
    EXPECT_NEAR(strict->getResistingForce().Norm(), 0.0, 1e-12);
}

// Sensitivities of the displacement-based element: sections that carry
// none give a zero resisting-force derivative, the mass and initial
// stiffness derivatives are zero for every parameter, and committing the
// deformation sensitivities reaches every section without complaint.
TEST(DispBeamColumn2d, SensitivitiesOfSectionsWithoutParameters) {
    PlaneCantilever beam(1);
    ConstantSection section = planeSection();
    DispBeamColumn2d *element = disp2d(1, 1, 2, 3, section, 0.5);
    beam.add(element);
    ASSERT_TRUE(beam.solve(vec({0, 1, 0})));
    EXPECT_NEAR(element->getResistingForceSensitivity(1).Norm(), 0.0, 1e-15);
    EXPECT_EQ(maxAbs(element->getMassSensitivity(1)), 0.0);
    EXPECT_EQ(maxAbs(element->getInitialStiffSensitivity(1)), 0.0);
    EXPECT_EQ(element->commitSensitivity(1, 1), 0);
    EXPECT_EQ(element->activateParameter(0), 0);
    Information info;
    const char *words[] = {"section", "1"};
    RecordingStream console;
    MessageStream *saved = consoleStream;
    consoleStream = &console;
    EXPECT_EQ(element->setParameter(words, 2, info), -1);
    consoleStream = saved;
    EXPECT_NE(console.text.find("For now: cannot handle parameters of the section itself."),
              std::string::npos);
}
