// The frame elements that only a restore makes: the older flexibility-based
// beam-columns and the beams with hinges. Each is filled from a channel that
// holds the messages its saved form would have, then analysed like any
// element: the elastic cantilever of the frame tests (P L^3 / 3EI =
// 0.198621), a fiber cantilever pushed past yield against the force-based
// element of the same sections, and a beam with hinges of ratio 0 against the
// elastic beam.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CantileverSupport.h"
#include "FrameTestSupport.h"
#include "core/Information.h"
#include "core/RecordingStream.h"
#include "domain/MemoryChannel.h"
#include "domain/ResponseHandle.h"
#include "element/frame/BeamWithHinges2d.h"
#include "element/frame/BeamWithHinges3d.h"
#include "element/frame/ElasticBeam2d.h"
#include "element/frame/ElasticBeam3d.h"
#include "element/frame/ForceBeamColumn2d.h"
#include "element/frame/NLBeamColumn2d.h"
#include "element/frame/NLBeamColumn3d.h"
#include "element/geometry/LobattoBeamIntegration.h"
#include "material/section/ElasticSection2d.h"
#include "material/section/ElasticSection3d.h"
#include "material/section/FiberSection2d.h"
#include "material/section/UniaxialFiber2d.h"
#include "material/uniaxial/ElasticPPMaterial.h"

namespace {

using namespace cantilever;

const Vector noOffset2 = vec({0, 0});
const Vector noOffset3 = vec({0, 0, 0});

// What the restored elements ask a broker for.
class RestoreBroker : public TransformationBroker {
public:
    SectionForceDeformation *getNewSection(int classTag) override {
        switch (classTag) {
        case 3:
            return new ElasticSection2d();
        case 4:
            return new ElasticSection3d();
        case 9:
            return new FiberSection2d();
        default:
            return nullptr;
        }
    }
    Fiber *getNewFiber(int classTag) override {
        return classTag == 1 ? new UniaxialFiber2d() : nullptr;
    }
    UniaxialMaterial *getNewUniaxialMaterial(int classTag) override {
        return classTag == 2 ? new ElasticPPMaterial() : nullptr;
    }
};

// The messages of a flexibility-based element under database tag 1 at
// commit 0: its ID, the transformation (tag 2), the section list (tags 10
// on), every section and the Vector of density, tolerance and a zero
// committed state.
void saveFlexibilityElement(MemoryChannel &channel, int tag, int nI, int nJ,
                            const std::vector<SectionForceDeformation *> &sections,
                            CrdTransf &transformation, bool torsion, int basicSize) {
    transformation.setDbTag(2);
    ASSERT_EQ(transformation.sendSelf(0, channel), 0);
    const int n = static_cast<int>(sections.size());
    ID id(9);
    const int values[9] = {tag, nI, nJ, n, 20, 0, transformation.getClassTag(), 2, torsion ? 1 : 0};
    for (int i = 0; i < 9; i++)
        id(i) = values[i];
    ASSERT_EQ(channel.sendID(1, 0, id), 0);
    ID pairs(2 * n);
    int total = 0;
    for (int i = 0; i < n; i++) {
        sections[static_cast<std::size_t>(i)]->setDbTag(10 + i);
        pairs(2 * i) = sections[static_cast<std::size_t>(i)]->getClassTag();
        pairs(2 * i + 1) = 10 + i;
        total += sections[static_cast<std::size_t>(i)]->getOrder();
        ASSERT_EQ(sections[static_cast<std::size_t>(i)]->sendSelf(0, channel), 0);
    }
    ASSERT_EQ(channel.sendID(1, 0, pairs), 0);
    Vector data(2 + basicSize + basicSize * basicSize + total);
    data(1) = 1e-16; // the tolerance on the work increment
    ASSERT_EQ(channel.sendVector(1, 0, data), 0);
}

// The messages of a beam with hinges: its ID, the transformation, the two
// hinge sections and the Vector of its constants and a zero committed state.
void saveHingedElement(MemoryChannel &channel, int nI, int nJ, SectionForceDeformation &hingeI,
                       SectionForceDeformation &hingeJ, CrdTransf &transformation,
                       const std::vector<double> &constants, int basicSize) {
    transformation.setDbTag(2);
    ASSERT_EQ(transformation.sendSelf(0, channel), 0);
    hingeI.setDbTag(10);
    hingeJ.setDbTag(11);
    ASSERT_EQ(hingeI.sendSelf(0, channel), 0);
    ASSERT_EQ(hingeJ.sendSelf(0, channel), 0);
    ID id(11);
    const int values[11] = {1,  nI,
                            nJ, transformation.getClassTag(),
                            2,  0,
                            20, hingeI.getClassTag(),
                            10, hingeJ.getClassTag(),
                            11};
    for (int i = 0; i < 11; i++)
        id(i) = values[i];
    ASSERT_EQ(channel.sendID(1, 0, id), 0);
    const int size = static_cast<int>(constants.size()) + basicSize + basicSize * basicSize +
                     hingeI.getOrder() + hingeJ.getOrder();
    Vector data(size);
    for (std::size_t i = 0; i < constants.size(); i++)
        data(static_cast<int>(i)) = constants[i];
    ASSERT_EQ(channel.sendVector(1, 0, data), 0);
}

template <class T> T *receive(MemoryChannel &channel, FEM_ObjectBroker &broker) {
    T *element = new T();
    element->setDbTag(1);
    EXPECT_EQ(element->recvSelf(0, channel, broker), 0);
    return element;
}

// One Newton iteration from rest under a unit transverse tip load: the tip
// deflection and the unbalance left.
double tipDeflectionOnce(PlaneCantilever &beam) {
    Vector F(3);
    F(1) = 1.0;
    beam.updateAll();
    Vector du(3);
    beam.tangent().Solve(F, du);
    beam.u = du;
    beam.setFree(du);
    beam.updateAll();
    Vector r = F;
    r -= beam.resisting();
    EXPECT_NEAR(r.Norm(), 0.0, 1e-9);
    return du(1);
}

// The Lobatto rules of 3 to 10 points integrate the elastic flexibility
// exactly, so the restored element deflects P L^3 / 3EI.
TEST(NLBeamColumn2d, RestoredElasticCantileverDeflectsByTheBeamFormula) {
    for (int n = 3; n <= 10; n++) {
        SCOPED_TRACE(n);
        MemoryChannel channel;
        RestoreBroker broker;
        ElasticSection2d section(1, E, A, I);
        LinearCrdTransf2d linear(1, noOffset2, noOffset2);
        saveFlexibilityElement(channel, 7, 1, 2,
                               std::vector<SectionForceDeformation *>(n, &section), linear, false,
                               3);
        PlaneCantilever beam(1);
        auto *element = receive<NLBeamColumn2d>(channel, broker);
        EXPECT_EQ(element->getTag(), 7);
        EXPECT_EQ(element->getNumSections(), n);
        beam.add(element);
        ASSERT_TRUE(element->isConnected());
        EXPECT_NEAR(tipDeflectionOnce(beam), 0.198621, 1e-6);
        EXPECT_NEAR(beam.tip(1), tipDeflection, 1e-9);
    }
}

// A rectangle of elastic-perfectly-plastic fibers pushed past yield at the
// tip: the restored element and the force-based element of the same
// sections and Lobatto points follow the same load path, up to the
// plastic moment.
TEST(NLBeamColumn2d, PushedPastYieldLikeTheForceBasedElement) {
    const double b = 2.0, h = 6.0, sy = 50.0;
    const int numFibers = 10;
    ElasticPPMaterial steel(1, E, sy / E);
    std::vector<std::unique_ptr<UniaxialFiber2d>> fibers;
    std::vector<Fiber *> pointers;
    for (int i = 0; i < numFibers; i++) {
        fibers.push_back(std::make_unique<UniaxialFiber2d>(i, steel, b * h / numFibers,
                                                           -h / 2 + (i + 0.5) * h / numFibers));
        pointers.push_back(fibers.back().get());
    }
    FiberSection2d section(1, numFibers, pointers.data());

    MemoryChannel channel;
    RestoreBroker broker;
    LinearCrdTransf2d linear(1, noOffset2, noOffset2);
    saveFlexibilityElement(channel, 1, 1, 2, std::vector<SectionForceDeformation *>(5, &section),
                           linear, false, 3);
    PlaneCantilever restored(1);
    restored.add(receive<NLBeamColumn2d>(channel, broker));

    PlaneCantilever reference(1);
    LobattoBeamIntegration lobatto;
    std::vector<SectionForceDeformation *> sections(5, &section);
    reference.add(
        new ForceBeamColumn2d(1, 1, 2, 5, sections.data(), lobatto, linear, 0.0, 20, 1e-16));

    const double Mp = sy * b * h * h / 4.0;
    double load = 0.0;
    for (double tip : {0.5, 1.0, 2.0, 4.0, 6.0}) {
        SCOPED_TRACE(tip);
        ASSERT_TRUE(restored.pushTip(tip));
        ASSERT_TRUE(reference.pushTip(tip));
        EXPECT_NEAR(restored.tipLoad(), reference.tipLoad(), 1e-6 * Mp / L);
        load = restored.tipLoad();
        restored.commit();
        reference.commit();
    }
    // Past yield: the tip load approaches Mp / L from below.
    EXPECT_GT(load, 0.9 * Mp / L);
    EXPECT_LT(load, Mp / L * (1.0 + 1e-9));
}

// The space element bends along its local y (about z) by P L^3 / 3EIz.
TEST(NLBeamColumn3d, RestoredElasticCantileverDeflectsByTheBeamFormula) {
    const double G = 11200.0, J = 50.0, Iy = 2 * I;
    MemoryChannel channel;
    RestoreBroker broker;
    ElasticSection3d section(1, E, A, I, Iy, G, J);
    LinearCrdTransf3d linear(1, vec({0, 0, 1}), noOffset3, noOffset3);
    saveFlexibilityElement(channel, 3, 1, 2, std::vector<SectionForceDeformation *>(4, &section),
                           linear, true, 6);
    Model model;
    model.addNode(new Node(1, 6, 0.0, 0.0, 0.0));
    model.addNode(new Node(2, 6, L, 0.0, 0.0));
    auto *element = receive<NLBeamColumn3d>(channel, broker);
    ASSERT_TRUE(model.addElement(element));
    ASSERT_TRUE(element->isConnected());
    ASSERT_EQ(element->update(), 0);

    Vector F(12);
    F(7) = 1.0;
    Vector u = solveFree(element->getTangentStiff(), {6, 7, 8, 9, 10, 11}, F);
    EXPECT_NEAR(u(7), 0.198621, 1e-6);
    EXPECT_NEAR(u(11), L * L / (2.0 * E * I), 1e-10);
}

// A ratio of 0 leaves no hinge: the interior reaches both nodes and the
// element is the elastic beam of E, A and I.
TEST(BeamWithHinges2d, RatioZeroIsTheElasticBeam) {
    MemoryChannel channel;
    RestoreBroker broker;
    ElasticSection2d hingeI(1, E, A, I), hingeJ(2, E, A, I);
    LinearCrdTransf2d linear(1, noOffset2, noOffset2);
    // E, A, I, ratios, rho, tolerance.
    saveHingedElement(channel, 1, 2, hingeI, hingeJ, linear, {E, A, I, 0.0, 0.0, 0.0, 1e-16}, 3);
    PlaneCantilever beam(1);
    auto *element = receive<BeamWithHinges2d>(channel, broker);
    beam.add(element);
    ASSERT_TRUE(element->isConnected());
    EXPECT_NEAR(tipDeflectionOnce(beam), 0.198621, 1e-6);

    Model model;
    model.addNode(new Node(1, 3, 0.0, 0.0));
    model.addNode(new Node(2, 3, L, 0.0));
    auto *elastic = new ElasticBeam2d(2, A, E, I, 1, 2, linear, 0.0, 0.0, 0.0);
    ASSERT_TRUE(model.addElement(elastic));
    Matrix K1 = element->getTangentStiff();
    const Matrix &K2 = elastic->getTangentStiff();
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 6; j++)
            EXPECT_NEAR(K1(i, j), K2(i, j), 1e-9 * maxAbs(K2)) << i << ", " << j;
}

// Elastic hinges of the interior's own rigidities, integrated at their
// midpoints, keep the cantilever elastic: within the midpoint rule's error
// of the beam formula.
TEST(BeamWithHinges2d, ElasticHingesNearlyKeepTheBeamFormula) {
    MemoryChannel channel;
    RestoreBroker broker;
    ElasticSection2d hingeI(1, E, A, I), hingeJ(2, E, A, I);
    LinearCrdTransf2d linear(1, noOffset2, noOffset2);
    saveHingedElement(channel, 1, 2, hingeI, hingeJ, linear, {E, A, I, 0.05, 0.05, 0.0, 1e-16}, 3);
    PlaneCantilever beam(1);
    beam.add(receive<BeamWithHinges2d>(channel, broker));
    EXPECT_NEAR(tipDeflectionOnce(beam), tipDeflection, 1e-3 * tipDeflection);
}

TEST(BeamWithHinges3d, RatioZeroIsTheElasticBeam) {
    const double G = 11200.0, J = 50.0, Iy = 2 * I;
    MemoryChannel channel;
    RestoreBroker broker;
    ElasticSection3d hingeI(1, E, A, I, Iy, G, J), hingeJ(2, E, A, I, Iy, G, J);
    LinearCrdTransf3d linear(1, vec({0, 0, 1}), noOffset3, noOffset3);
    // E, A, Iz, Iy, G, J, ratios, rho, tolerance.
    saveHingedElement(channel, 1, 2, hingeI, hingeJ, linear,
                      {E, A, I, Iy, G, J, 0.0, 0.0, 0.0, 1e-16}, 6);
    Model model;
    model.addNode(new Node(1, 6, 0.0, 0.0, 0.0));
    model.addNode(new Node(2, 6, L, 0.0, 0.0));
    auto *element = receive<BeamWithHinges3d>(channel, broker);
    ASSERT_TRUE(model.addElement(element));
    ASSERT_TRUE(element->isConnected());
    ASSERT_EQ(element->update(), 0);
    auto *elastic = new ElasticBeam3d(2, A, E, G, J, Iy, I, 1, 2, linear, 0.0, 0);
    ASSERT_TRUE(model.addElement(elastic));
    Matrix K1 = element->getTangentStiff();
    const Matrix &K2 = elastic->getTangentStiff();
    for (int i = 0; i < 12; i++)
        for (int j = 0; j < 12; j++)
            EXPECT_NEAR(K1(i, j), K2(i, j), 1e-9 * maxAbs(K2)) << i << ", " << j;
}

// A linear step forms the tangent and the resisting force at the state it
// starts from, solves, updates and forms nothing after; the responses a
// recorder then reads are those of the updated state. These twins
// determine their state in the update, so under a unit tip load their local
// end forces are (0, -1, -L) at I and (0, 1, 0) at J, and the hinged
// one's plastic deformations are zero.
TEST(RestoreOnlyElements, RespondWithTheStateOfAnUpdateThatFormedNoForce) {
    ElasticSection2d section(1, E, A, I), hingeI(1, E, A, I), hingeJ(2, E, A, I);
    LinearCrdTransf2d linear(1, noOffset2, noOffset2);
    for (int kind = 0; kind < 2; kind++) {
        SCOPED_TRACE(kind == 0 ? "NLBeamColumn2d" : "BeamWithHinges2d");
        MemoryChannel channel;
        RestoreBroker broker;
        PlaneCantilever beam(1);
        Element *element = nullptr;
        if (kind == 0) {
            saveFlexibilityElement(channel, 1, 1, 2,
                                   std::vector<SectionForceDeformation *>(3, &section), linear,
                                   false, 3);
            element = receive<NLBeamColumn2d>(channel, broker);
        } else {
            saveHingedElement(channel, 1, 2, hingeI, hingeJ, linear,
                              {E, A, I, 0.0, 0.0, 0.0, 1e-16}, 3);
            element = receive<BeamWithHinges2d>(channel, broker);
        }
        beam.add(element);
        beam.updateAll();
        Vector F(3);
        F(1) = 1.0;
        F -= beam.resisting();
        Vector du(3);
        beam.tangent().Solve(F, du);
        beam.u = du;
        beam.setFree(du);
        beam.updateAll();
        beam.commit();

        auto response = [&](const char *word) {
            const char *words[] = {word};
            Information info;
            std::unique_ptr<ResponseHandle> handle(element->setResponse(words, 1, info));
            EXPECT_NE(handle, nullptr) << word;
            if (handle == nullptr)
                return Vector(1);
            EXPECT_EQ(handle->getResponse(), 0) << word;
            return Vector(handle->getInformation().getData());
        };
        const Vector local = response("localForce");
        const double expected[6] = {0.0, -1.0, -L, 0.0, 1.0, 0.0};
        for (int k = 0; k < 6; k++)
            EXPECT_NEAR(local(k), expected[k], 1e-9 * L) << k;
        if (kind == 1) {
            const Vector plastic = response("plasticDeformation");
            for (int k = 0; k < 3; k++)
                EXPECT_NEAR(plastic(k), 0.0, 1e-12) << k;
        }
    }
}

// Sent again and received into another blank, the element carries its
// committed state: the second copy answers as the first.
TEST(RestoreOnlyElements, SendAndReceiveTheirCommittedState) {
    MemoryChannel channel;
    RestoreBroker broker;
    ElasticSection2d section(1, E, A, I);
    LinearCrdTransf2d linear(1, noOffset2, noOffset2);
    saveFlexibilityElement(channel, 1, 1, 2, std::vector<SectionForceDeformation *>(4, &section),
                           linear, false, 3);
    PlaneCantilever first(1);
    auto *element = receive<NLBeamColumn2d>(channel, broker);
    first.add(element);
    ASSERT_TRUE(first.pushTip(0.1));
    first.commit();
    MemoryChannel again;
    element->setDbTag(1);
    ASSERT_EQ(element->sendSelf(0, again), 0);

    PlaneCantilever second(1);
    second.u = first.u;
    second.setFree(first.u);
    for (int n = 1; n <= 2; n++)
        second.model.getNode(n)->commitState();
    second.add(receive<NLBeamColumn2d>(again, broker));
    second.updateAll();
    EXPECT_NEAR(second.tipLoad(), first.tipLoad(), 1e-12);
}

// A saved form that is not one: a missing record, a transformation or a
// section count the element cannot take. Each fails the receive with its
// message; nothing ends the program.
TEST(RestoreOnlyElements, RefuseWhatTheyCannotReceive) {
    RestoreBroker broker;
    ConsoleRecorder console;
    {
        MemoryChannel empty;
        NLBeamColumn2d blank;
        blank.setDbTag(1);
        EXPECT_EQ(blank.recvSelf(0, empty, broker), -1);
        EXPECT_EQ(console.text(), "NLBeamColumn2d::recvSelf() - failed to recv ID data\n");
    }
    {
        MemoryChannel channel;
        ID id(9);
        const int values[9] = {1, 1, 2, 4, 20, 0, 99, 2, 0};
        for (int i = 0; i < 9; i++)
            id(i) = values[i];
        channel.sendID(1, 0, id);
        console.clear();
        NLBeamColumn2d blank;
        blank.setDbTag(1);
        EXPECT_EQ(blank.recvSelf(0, channel, broker), -2);
        EXPECT_EQ(console.text(),
                  "NLBeamColumn2d::recvSelf() - failed to obtain a CrdTrans object with classTag "
                  "99\n");
        id(3) = 40;
        channel.sendID(1, 0, id);
        console.clear();
        EXPECT_EQ(blank.recvSelf(0, channel, broker), -1);
        EXPECT_EQ(console.text(),
                  "NLBeamColumn2d::recvSelf() - 40 sections: the element takes 2 to 10\n");
    }
    {
        MemoryChannel empty;
        BeamWithHinges3d blank;
        blank.setDbTag(1);
        console.clear();
        EXPECT_EQ(blank.recvSelf(0, empty, broker), -1);
        EXPECT_EQ(console.text(), "NLBeamColumn3d::recvSelf() - failed to recv ID data\n");
    }
    // An element that was never received cannot be set up, and says so.
    Model model;
    model.addNode(new Node(1, 3, 0.0, 0.0));
    model.addNode(new Node(2, 3, L, 0.0));
    auto *unreceived = new NLBeamColumn2d();
    unreceived->setDbTag(1);
    console.clear();
    // The model refuses it: it names no nodes of the model.
    const bool added = model.addElement(unreceived);
    EXPECT_FALSE(unreceived->isConnected());
    EXPECT_EQ(unreceived->update(), -1);
    if (!added)
        delete unreceived;
}

} // namespace
