// The program's object broker: every class tag of every family it serves
// gives a blank object of that very class tag, and a tag it does not know
// gives none with the factory's message.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/AnalysisModel.h"
#include "analysis/ConstraintHandler.h"
#include "analysis/ConvergenceTest.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/DomainDecompAlgo.h"
#include "analysis/EquiSolnAlgo.h"
#include "analysis/GraphNumberer.h"
#include "analysis/IncrementalIntegrator.h"
#include "analysis/StaticIntegrator.h"
#include "analysis/TransientIntegrator.h"
#include "broker/FEM_ObjectBrokerAllClasses.h"
#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "domain/ElementalLoad.h"
#include "domain/GroundMotion.h"
#include "domain/LoadPattern.h"
#include "domain/MP_Constraint.h"
#include "domain/MemoryChannel.h"
#include "domain/NodalLoad.h"
#include "domain/Node.h"
#include "domain/SP_Constraint.h"
#include "domain/TimeSeries.h"
#include "domain/TimeSeriesIntegrator.h"
#include "element/geometry/BeamIntegration.h"
#include "element/geometry/CrdTransf2d.h"
#include "element/geometry/CrdTransf3d.h"
#include "equations/LinearSOE.h"
#include "equations/LinearSystemSolver.h"
#include "equations/ProfileSPDLinSubstrSolver.h"
#include "material/continuum/NDMaterial.h"
#include "material/section/Fiber.h"
#include "material/section/SectionForceDeformation.h"
#include "material/uniaxial/PyLiq1.h"
#include "material/uniaxial/TzLiq1.h"
#include "material/uniaxial/UniaxialMaterial.h"

namespace {

namespace ct = classTags;

// A factory of one family, as a class tag to a transmittable object (null
// for none), with the name and type word of its refusal.
struct Family {
    // The broker method's name, used for the failure trace and for the expected refusal text, so
    // it must be spelled exactly as the broker prints it after "FEM_ObjectBroker::".
    const char *operation;
    // The word the refusal prints for the type, which is not always the C++ type returned: load
    // patterns, ground motions, time series and their integrators all print "Load", and sections
    // print "section" in lower case.
    const char *kind;
    // Calls the family's factory and hands back the result as the common base pointer, so that
    // methods with different return types fit in one table. The caller owns what it gets.
    std::function<TransmittableObject *(FEM_ObjectBrokerAllClasses &, int)> make;
    // Each tag serves twice: it is the argument of the factory and the value the new object's
    // getClassTag() must return.
    std::vector<int> tags;
};

// Wraps one broker method in the common signature. T is deduced from the method's return type, and
// its pointer converts implicitly to TransmittableObject*, so T has to be a complete type derived
// from that base where this is instantiated. A forward declaration of T would not be enough, which
// is why the headers of the family base classes are included above.
template <class T>
std::function<TransmittableObject *(FEM_ObjectBrokerAllClasses &, int)>
factory(T *(FEM_ObjectBroker::*get)(int)) {
    // The member pointer is captured by value because the lambda lives on in the table after
    // factory() has returned. A reference to the parameter would dangle by the time the test calls
    // it.
    return [get](FEM_ObjectBrokerAllClasses &b, int tag) -> TransmittableObject * {
        return (b.*get)(tag);
    };
}

// Builds the table of families and the tags each must serve. The lists are written out by hand, so
// a class added to the broker is covered by the loop below only once its tag stands here.
std::vector<Family> families() {
    namespace e = ct::element;
    namespace u = ct::uniaxial;
    namespace s = ct::section;
    namespace n = ct::ndMaterial;
    namespace bi = ct::beamIntegration;
    // A class tag identifies a class only together with its family: 1 is at once a convergence
    // test, a constraint handler, a numberer and an analysis model. The incremental integrators
    // accept 2, 5 and 6, which is the transient list {2} and the static list {5, 6} taken
    // together, so a new integrator tag in one of those lists may belong in the combined one too.
    return {
        {"getNewElement",
         "Element",
         factory(&FEM_ObjectBroker::getNewElement),
         {e::BeamWithHinges2d,  e::BeamWithHinges3d,
          e::FourNodeQuad,      e::ElasticBeam2d,
          e::ShellMITC4,        e::ElasticBeam3d,
          e::NineNodeMixedQuad, e::ConstantPressureVolumeQuad,
          e::BbarBrick,         e::Brick,
          e::EnhancedQuad,      e::Truss,
          e::CorotTruss,        e::CorotTrussSection,
          e::TrussSection,      e::ZeroLength,
          e::ZeroLengthSection, e::NLBeamColumn2d,
          e::NLBeamColumn3d,    e::DispBeamColumn2d,
          e::DispBeamColumn3d,  e::ForceBeamColumn2d,
          e::ForceBeamColumn3d, e::FourNodeQuadUP,
          e::Joint2D,           e::BeamColumnJoint2D,
          e::BeamColumnJoint}},
        {"getNewNode", "Node", factory(&FEM_ObjectBroker::getNewNode), {ct::node::Node}},
        {"getNewSP",
         "SP_Constraint",
         factory(&FEM_ObjectBroker::getNewSP),
         {ct::constraint::SP_Constraint, ct::constraint::ImposedMotionSP,
          ct::constraint::ImposedMotionSP1}},
        {"getNewMP",
         "MP_Constraint",
         factory(&FEM_ObjectBroker::getNewMP),
         {ct::constraint::MP_Constraint, ct::constraint::MP_Joint2D}},
        {"getNewNodalLoad",
         "NodalLoad",
         factory(&FEM_ObjectBroker::getNewNodalLoad),
         {ct::nodalLoad::NodalLoad}},
        {"getNewElementalLoad",
         "ElementalLoad",
         factory(&FEM_ObjectBroker::getNewElementalLoad),
         {3, 4, 5, 6, 7, ct::elementalLoad::Beam2dTempLoad}},
        {"getPtrLoadPattern",
         "Load",
         factory(&FEM_ObjectBroker::getPtrLoadPattern),
         {ct::pattern::LoadPattern, ct::pattern::UniformExcitation,
          ct::pattern::MultiSupportPattern, ct::pattern::PBowlLoading}},
        {"getPtrGroundMotion",
         "Load",
         factory(&FEM_ObjectBroker::getPtrGroundMotion),
         {ct::groundMotion::GroundMotion, ct::groundMotion::GroundMotionRecord,
          ct::groundMotion::InterpolatedGroundMotion}},
        {"getPtrTimeSeries",
         "Load",
         factory(&FEM_ObjectBroker::getPtrTimeSeries),
         {1, 2, 3, 4, 5, 6, ct::timeSeries::SimulatedRandomProcessSeries}},
        {"getPtrTimeSeriesIntegrator",
         "Load",
         factory(&FEM_ObjectBroker::getPtrTimeSeriesIntegrator),
         {1}},
        {"getNewUniaxialMaterial",
         "UniaxialMaterial",
         factory(&FEM_ObjectBroker::getNewUniaxialMaterial),
         {u::ElasticMaterial,
          u::ElasticPPMaterial,
          u::ParallelMaterial,
          u::Concrete01,
          u::Steel01,
          u::HardeningMaterial,
          u::HystereticMaterial,
          u::EPPGapMaterial,
          u::ViscousMaterial,
          u::PathIndependentMaterial,
          u::SeriesMaterial,
          u::CableMaterial,
          u::ENTMaterial,
          u::MinMaxMaterial,
          u::BoucWenMaterial,
          u::Pinching4Material,
          u::BarSlipMaterial,
          u::FatigueMaterial,
          u::Pinching,
          u::PySimple1,
          u::TzSimple1,
          u::QzSimple1,
          u::PyLiq1,
          u::TzLiq1,
          u::TorvaneBond1Material,
          u::TorvaneBond2Material,
          u::TorvaneConcr1Material,
          u::TorvaneConcr2Material,
          u::TorvaneConcr3Material,
          u::TorvaneHardeningMaterial,
          u::TorvaneHyster1Material,
          u::TorvaneHyster2Material,
          u::TorvaneSteel1Material,
          u::TorvaneSteel2Material,
          u::BreloHardeningMaterial}},
        {"getNewNDMaterial",
         "NDMaterial",
         factory(&FEM_ObjectBroker::getNewNDMaterial),
         {n::ElasticIsotropicPlaneStrain2D, n::ElasticIsotropicPlaneStress2D,
          n::ElasticIsotropicAxiSymm, n::ElasticIsotropicPlateFiber, n::ElasticIsotropicBeamFiber,
          n::ElasticIsotropic3D, n::ElasticCrossAnisotropic, n::PressureDependentElastic3D,
          n::PlaneStressMaterial, n::PlateFiberMaterial, n::BeamFiberMaterial, n::J2PlaneStrain,
          n::J2PlaneStress, n::J2AxiSymm, n::J2ThreeDimensional, n::J2PlateFiber,
          n::FluidSolidPorousMaterial, n::PressureDependMultiYield, n::PressureIndependMultiYield}},
        {"getNewSection",
         "section",
         factory(&FEM_ObjectBroker::getNewSection),
         {s::ElasticSection2d, s::ElasticSection3d, s::GenericSection1d, s::SectionAggregator,
          s::FiberSection2d, s::FiberSection3d, s::FiberSectionGJ, s::ElasticPlateSection,
          s::ElasticMembranePlateSection, s::MembranePlateFiberSection, s::Bidirectional}},
        {"getNewFiber", "Fiber", factory(&FEM_ObjectBroker::getNewFiber), {1, 2}},
        {"getCrdTransf2d", "CrdTransf2d", factory(&FEM_ObjectBroker::getCrdTransf2d), {1, 2, 3}},
        {"getCrdTransf3d", "CrdTransf3d", factory(&FEM_ObjectBroker::getCrdTransf3d), {4, 5, 6}},
        {"getBeamIntegration",
         "BeamIntegration",
         factory(&FEM_ObjectBroker::getBeamIntegration),
         {bi::LobattoBeamIntegration, bi::UserDefinedBeamIntegration,
          bi::HingeMidpointBeamIntegration2d, bi::HingeRadauBeamIntegration2d,
          bi::HingeRadauTwoBeamIntegration2d, bi::UserDefinedHingeIntegration2d,
          bi::HingeMidpointBeamIntegration3d, bi::HingeRadauBeamIntegration3d,
          bi::HingeRadauTwoBeamIntegration3d, bi::UserDefinedHingeIntegration3d}},
        {"getNewConvergenceTest",
         "ConvergenceTest",
         factory(&FEM_ObjectBroker::getNewConvergenceTest),
         {1, 2, 3}},
        {"getNewConstraintHandler",
         "ConstraintHandler",
         factory(&FEM_ObjectBroker::getNewConstraintHandler),
         {1, 2, 3}},
        {"getNewNumberer", "DOF_Numberer", factory(&FEM_ObjectBroker::getNewNumberer), {1, 2}},
        {"getNewAnalysisModel",
         "AnalysisModel",
         factory(&FEM_ObjectBroker::getNewAnalysisModel),
         {1}},
        {"getNewEquiSolnAlgo",
         "EquiSolnAlgo",
         factory(&FEM_ObjectBroker::getNewEquiSolnAlgo),
         {1, 2, 3}},
        {"getNewDomainDecompAlgo",
         "DomainDecompAlgo",
         factory(&FEM_ObjectBroker::getNewDomainDecompAlgo),
         {1}},
        {"getNewStaticIntegrator",
         "StaticIntegrator",
         factory(&FEM_ObjectBroker::getNewStaticIntegrator),
         {5, 6}},
        {"getNewTransientIntegrator",
         "TransientIntegrator",
         factory(&FEM_ObjectBroker::getNewTransientIntegrator),
         {2}},
        {"getNewIncrementalIntegrator",
         "IncrementalIntegrator",
         factory(&FEM_ObjectBroker::getNewIncrementalIntegrator),
         {2, 5, 6}},
    };
}

// Each tag of each family makes a new object of that class tag, which the
// caller owns; an unknown tag (9999) is refused with the family's message.
TEST(ObjectBroker, MakesEveryClassOfEveryFamilyItServes) {
    // One broker serves all the families in turn, so a factory that depended on what was made
    // before it would show up here.
    FEM_ObjectBrokerAllClasses broker;
    // The vector is a temporary, but the range-for keeps it alive until the loop ends, so the
    // references to its elements stay valid.
    for (const Family &family : families()) {
        // Adds the method's name to each failure in this pass; without it a failed tag such as 1
        // could belong to many families.
        SCOPED_TRACE(family.operation);
        for (int tag : family.tags) {
            // The object is destroyed through a TransmittableObject pointer, so the base class
            // needs a virtual destructor for the derived part to be released.
            std::unique_ptr<TransmittableObject> object(family.make(broker, tag));
            // Fatal because the next line dereferences the pointer. It leaves the whole test, so
            // the families after a missing class are not examined in that run.
            ASSERT_NE(object, nullptr) << "class tag " << tag;
            EXPECT_EQ(object->getClassTag(), tag);
        }
        // The recorder is made after the known tags have been tried and anew for each family, so
        // the exact comparison below sees the refusal message alone.
        ConsoleRecorder console;
        EXPECT_EQ(family.make(broker, 9999), nullptr);
        // The separator and the start of the next piece both carry a dash, which gives the doubled
        // " -  - " of the real message: for nodes, "FEM_ObjectBroker::getNewNode -  - no Node type
        // exists for class tag 9999". The first piece has to be a std::string, since two character
        // pointers cannot be added.
        EXPECT_EQ(console.text(), std::string("FEM_ObjectBroker::") + family.operation + " - " +
                                      " - no " + family.kind + " type exists for class tag 9999\n");
    }
}

// The cases the broker's own description singles out.
TEST(ObjectBroker, TheSpecialCases) {
    // A single broker is used throughout because several checks below depend on what it made
    // earlier: the last linear solver and the domain solver are remembered between calls.
    FEM_ObjectBrokerAllClasses broker;
    // The recorder gathers text over the whole test, so it is cleared before each refusal whose
    // message is compared exactly.
    ConsoleRecorder console;

    // An element must come back for 4001, while the very next number is refused, so the range
    // around it must not be accepted as a whole.
    std::unique_ptr<Element> truss(broker.getNewElement(4001));
    ASSERT_NE(truss, nullptr);
    EXPECT_EQ(truss->getClassTag(), 4001);
    EXPECT_EQ(broker.getNewElement(4002), nullptr);
    // The recorder has not been cleared since it was made, so this exact comparison also requires
    // that making element 4001 printed nothing.
    EXPECT_EQ(console.text(),
              "FEM_ObjectBroker::getNewElement -  - no Element type exists for class tag 4002\n");

    // The plain profile system with its direct solver, and with the
    // substructuring one, which is then the last solver made.
    std::unique_ptr<LinearSOE> direct(broker.getNewLinearSOE(4, 4));
    // The first argument is the class tag of the equation system and the second that of its
    // solver; the broker makes the two together.
    ASSERT_NE(direct, nullptr);
    // This has to stay the latest solver made until lastCreatedLinearSolver() is read below.
    // Another getNewLinearSOE call in between would replace the remembered solver.
    std::unique_ptr<LinearSOE> substr(broker.getNewLinearSOE(4, 5));
    ASSERT_NE(substr, nullptr);
    // Tag 4 is the system's own and is the same whichever solver was asked for, so it cannot tell
    // the two pairs apart; the check on the solver's type does that.
    EXPECT_EQ(substr->getClassTag(), 4);
    // The cast gives null both for a solver of another class and when no solver is remembered, so
    // one check covers both cases.
    EXPECT_NE(dynamic_cast<ProfileSPDLinSubstrSolver *>(broker.lastCreatedLinearSolver()), nullptr);
    // Each system is destroyed at the end of its own statement. The checks are not fatal, so one
    // missing pair does not hide the others.
    for (auto pair :
         {std::make_pair(1, 1), std::make_pair(2, 2), std::make_pair(3, 3), std::make_pair(6, 11)})
        EXPECT_NE(std::unique_ptr<LinearSOE>(broker.getNewLinearSOE(pair.first, pair.second)),
                  nullptr)
            << pair.first << ", " << pair.second;

    console.clear();
    // The refusal names the half of the pair that failed. System 6 was accepted with solver 11
    // just above, so here the 6 in the message is the solver's tag; with (7, 1) below it is the
    // system that is unknown, and the 7 is reported as a LinearSOE.
    EXPECT_EQ(broker.getNewLinearSOE(6, 6), nullptr);
    EXPECT_EQ(console.text(), "FEM_ObjectBroker::getNewLinearSOE -  - no SparseGenLinSolverSolver "
                              "type exists for class tag 6\n");
    console.clear();
    EXPECT_EQ(broker.getNewLinearSOE(7, 1), nullptr);
    EXPECT_EQ(console.text(),
              "FEM_ObjectBroker::getNewLinearSOE -  - no LinearSOE type exists for class tag 7\n");

    // The domain-solver form knows only the substructuring pair.
    EXPECT_EQ(broker.getNewDomainSolver(), nullptr);
    // The null just before shows that making the pair (4, 5) through getNewLinearSOE did not
    // provide a domain solver. Only after this form has been called does getNewDomainSolver() have
    // one to give, so the system must be requested first.
    std::unique_ptr<LinearSOE> condensing(broker.getNewLinearSOEWithDomainSolver(4, 5));
    ASSERT_NE(condensing, nullptr);
    EXPECT_NE(broker.getNewDomainSolver(), nullptr);
    console.clear();
    // The pair (4, 4) is accepted by getNewLinearSOE, but solver 4 is no domain solver. The tag in
    // the message is the solver's, and the text carries the name getNewLinearSOE although the
    // longer method was called.
    EXPECT_EQ(broker.getNewLinearSOEWithDomainSolver(4, 4), nullptr);
    EXPECT_EQ(console.text(), "FEM_ObjectBroker::getNewLinearSOE -  - no ProfileSPD Domain "
                              "Solver type exists for class tag 4\n");

    // The graph numberers' refusal names the broker's base.
    console.clear();
    // This factory is checked here and not in the table of families, because the loop over that
    // table builds its expected text with a fixed "FEM_ObjectBroker::" prefix that this message
    // lacks.
    EXPECT_EQ(broker.getPtrNewGraphNumberer(9), nullptr);
    EXPECT_EQ(console.text(), "ObjectBroker::getPtrNewGraphNumberer -  - no GraphNumberer type "
                              "exists for class tag 9\n");
    for (int tag : {1, 2, 3})
        EXPECT_NE(std::unique_ptr<GraphNumberer>(broker.getPtrNewGraphNumberer(tag)), nullptr);

    // The routine-backed hardening material is made; the other types of its
    // family have no routine and are never made, so nothing saves them.
    console.clear();
    EXPECT_NE(std::unique_ptr<UniaxialMaterial>(broker.getNewUniaxialMaterial(2001)), nullptr);
    // Only the null result is required here; the text of the refusal is left open.
    EXPECT_EQ(broker.getNewUniaxialMaterial(2002), nullptr);

    // Value objects of the requested size, zeroed.
    std::unique_ptr<Matrix> m(broker.getPtrNewMatrix(1, 2, 3));
    // The first argument is not part of the size: (1, 2, 3) gives a matrix with 3 columns, (1, 4)
    // a vector of length 4 and (1, 5) an ID of length 5.
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->noCols(), 3);
    std::unique_ptr<Vector> v(broker.getPtrNewVector(1, 4));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Size(), 4);
    // Indices start at zero, so 3 is the last of the four entries.
    EXPECT_EQ((*v)(3), 0.0);
    std::unique_ptr<ID> id(broker.getPtrNewID(1, 5));
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->Size(), 5);
}

} // namespace

namespace {

// The liquefiable springs a restore makes read their soil elements in the
// model's Domain, as the ones the command makes do: in the plastic stage a
// received spring whose elements are not in the Domain fails its trial,
// where a spring without a Domain would go on as if the soil kept its
// strength.
TEST(ObjectBroker, ReceivedLiquefiableSpringsLookInTheModel) {
    // The model is left empty on purpose, so a search for elements 11 and 12 must fail. It is
    // declared before the broker that keeps its address and is therefore destroyed after it.
    Domain model;
    FEM_ObjectBrokerAllClasses broker(&model);
    MemoryChannel channel;
    // The saved springs are given no Domain, so a received spring that looks for its elements in
    // one can only have got it from the broker.
    PyLiq1 py(1, ct::uniaxial::PyLiq1, 1, 10.0, 0.01, 0.3, 0.0, 1.0, 11, 12, nullptr);
    TzLiq1 tz(2, ct::uniaxial::TzLiq1, 1, 10.0, 0.01, 0.0, 11, 12, nullptr);
    // The addresses have different types, and a braced list in a range-for needs one element type,
    // hence the casts to the common base.
    for (UniaxialMaterial *saved :
         {static_cast<UniaxialMaterial *>(&py), static_cast<UniaxialMaterial *>(&tz)}) {
        SCOPED_TRACE(saved->getClassTag());
        // The blank spring below takes the same database tag, 5, and receives with the same commit
        // tag, 1, so that it asks for the messages this one sent.
        saved->setDbTag(5);
        ASSERT_EQ(saved->sendSelf(1, channel), 0);
        std::unique_ptr<UniaxialMaterial> spring(
            broker.getNewUniaxialMaterial(saved->getClassTag()));
        ASSERT_NE(spring, nullptr);
        spring->setDbTag(5);
        ASSERT_EQ(spring->recvSelf(1, channel, broker), 0);
        // The material tag, 1 or 2, is not passed to the factory, so agreement here shows that it
        // travelled in the message.
        EXPECT_EQ(spring->getTag(), saved->getTag());
        Information info;
        // Parameter 1 puts the spring into the plastic stage, which has to happen before the trial
        // strain because the missing elements matter only there. The Information is passed as
        // constructed.
        ASSERT_EQ(spring->updateParameter(1, info), 0);
        // Made only now, so the text searched below comes from the trial and not from sending or
        // receiving.
        ConsoleRecorder console;
        // A negative return alone could have another cause, so the message is checked as well to
        // tie the failure to the missing element.
        EXPECT_LT(spring->setTrialStrain(0.001), 0);
        EXPECT_NE(console.text().find("solid element not found"), std::string::npos)
            << console.text();
        // The stage is shared by every spring of the class.
        spring->revertToStart();
    }
}

} // namespace
