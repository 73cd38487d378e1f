/*
 * Turns integer class tags into new objects of the model and the analysis, so that a receiver can
 * build an object whose type it knows only by number. As a rule a method serves one family of
 * types: it compares the tag with that family's constants, builds the match through make, or
 * reports through refuse and returns null. The objects are not remembered, with the exception of
 * solvers, which are recorded while a linear system is built and read back by a later call. The
 * domain given at construction is passed on to the liquefiable springs.
 */
#include "broker/FEM_ObjectBrokerAllClasses.h"

#include <new>

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"

#include "domain/Beam2dPointLoad.h"
#include "domain/Beam2dTempLoad.h"
#include "domain/Beam2dUniformLoad.h"
#include "domain/Beam3dPointLoad.h"
#include "domain/Beam3dUniformLoad.h"
#include "domain/BrickSelfWeight.h"
#include "domain/ConstantSeries.h"
#include "domain/GroundMotion.h"
#include "domain/GroundMotionRecord.h"
#include "domain/ImposedMotionSP.h"
#include "domain/ImposedMotionSP1.h"
#include "domain/InterpolatedGroundMotion.h"
#include "domain/LinearSeries.h"
#include "domain/LoadPattern.h"
#include "domain/MP_Constraint.h"
#include "domain/MultiSupportPattern.h"
#include "domain/NodalLoad.h"
#include "domain/Node.h"
#include "domain/PBowlLoading.h"
#include "domain/PathSeries.h"
#include "domain/PathTimeSeries.h"
#include "domain/RectangularSeries.h"
#include "domain/SP_Constraint.h"
#include "domain/SimulatedRandomProcessSeries.h"
#include "domain/TrapezoidalTimeSeriesIntegrator.h"
#include "domain/TrigSeries.h"
#include "domain/UniformExcitation.h"

#include "element/brick/EightNodeBrick.h"
#include "element/brick/EightNodeBrick_u_p_U.h"
#include "element/brick/TwentyNodeBrick.h"
#include "element/brick/TwentyNodeBrick_u_p_U.h"
#include "element/continuum/BbarBrick.h"
#include "element/continuum/Brick.h"
#include "element/continuum/ConstantPressureVolumeQuad.h"
#include "element/continuum/EnhancedQuad.h"
#include "element/continuum/FourNodeQuad.h"
#include "element/continuum/FourNodeQuadUP.h"
#include "element/continuum/NineNodeMixedQuad.h"
#include "element/continuum/ShellMITC4.h"
#include "element/frame/BeamWithHinges2d.h"
#include "element/frame/BeamWithHinges3d.h"
#include "element/frame/DispBeamColumn2d.h"
#include "element/frame/DispBeamColumn3d.h"
#include "element/frame/ElasticBeam2d.h"
#include "element/frame/ElasticBeam3d.h"
#include "element/frame/ForceBeamColumn2d.h"
#include "element/frame/ForceBeamColumn3d.h"
#include "element/frame/NLBeamColumn2d.h"
#include "element/frame/NLBeamColumn3d.h"
#include "element/geometry/CorotCrdTransf2d.h"
#include "element/geometry/CorotCrdTransf3d.h"
#include "element/geometry/HingeMidpointBeamIntegration2d.h"
#include "element/geometry/HingeMidpointBeamIntegration3d.h"
#include "element/geometry/HingeRadauBeamIntegration2d.h"
#include "element/geometry/HingeRadauBeamIntegration3d.h"
#include "element/geometry/HingeRadauTwoBeamIntegration2d.h"
#include "element/geometry/HingeRadauTwoBeamIntegration3d.h"
#include "element/geometry/LinearCrdTransf2d.h"
#include "element/geometry/LinearCrdTransf3d.h"
#include "element/geometry/LobattoBeamIntegration.h"
#include "element/geometry/PDeltaCrdTransf2d.h"
#include "element/geometry/PDeltaCrdTransf3d.h"
#include "element/geometry/UserDefinedBeamIntegration.h"
#include "element/geometry/UserDefinedHingeIntegration2d.h"
#include "element/geometry/UserDefinedHingeIntegration3d.h"
#include "element/joint/BeamColumnJoint.h"
#include "element/joint/BeamColumnJoint2D.h"
#include "element/joint/Joint2D.h"
#include "element/joint/MP_Joint2D.h"
#include "element/truss/CorotTruss.h"
#include "element/truss/CorotTrussSection.h"
#include "element/truss/Truss.h"
#include "element/truss/TrussSection.h"
#include "element/truss/ZeroLength.h"
#include "element/truss/ZeroLengthSection.h"

#include "material/continuum/BeamFiberMaterial.h"
#include "material/continuum/ElasticCrossAnisotropic.h"
#include "material/continuum/ElasticIsotropic3D.h"
#include "material/continuum/ElasticIsotropicAxiSymm.h"
#include "material/continuum/ElasticIsotropicBeamFiber.h"
#include "material/continuum/ElasticIsotropicPlaneStrain2D.h"
#include "material/continuum/ElasticIsotropicPlaneStress2D.h"
#include "material/continuum/ElasticIsotropicPlateFiber.h"
#include "material/continuum/FluidSolidPorousMaterial.h"
#include "material/continuum/J2AxiSymm.h"
#include "material/continuum/J2PlaneStrain.h"
#include "material/continuum/J2PlaneStress.h"
#include "material/continuum/J2PlateFiber.h"
#include "material/continuum/J2ThreeDimensional.h"
#include "material/continuum/PlaneStressMaterial.h"
#include "material/continuum/PlateFiberMaterial.h"
#include "material/continuum/PressureDependMultiYield.h"
#include "material/continuum/PressureDependentElastic3D.h"
#include "material/continuum/PressureIndependMultiYield.h"
#include "material/continuum/SkelmMaterial.h"
#include "material/section/Bidirectional.h"
#include "material/section/ElasticMembranePlateSection.h"
#include "material/section/ElasticPlateSection.h"
#include "material/section/ElasticSection2d.h"
#include "material/section/ElasticSection3d.h"
#include "material/section/FiberSection2d.h"
#include "material/section/FiberSection3d.h"
#include "material/section/FiberSectionGJ.h"
#include "material/section/GenericSection1d.h"
#include "material/section/MembranePlateFiberSection.h"
#include "material/section/SectionAggregator.h"
#include "material/section/UniaxialFiber2d.h"
#include "material/section/UniaxialFiber3d.h"
#include "material/template/Template3Dep.h"
#include "material/uniaxial/BarSlipMaterial.h"
#include "material/uniaxial/BoucWenMaterial.h"
#include "material/uniaxial/BreloMaterial.h"
#include "material/uniaxial/CableMaterial.h"
#include "material/uniaxial/Concrete01.h"
#include "material/uniaxial/ENTMaterial.h"
#include "material/uniaxial/EPPGapMaterial.h"
#include "material/uniaxial/ElasticMaterial.h"
#include "material/uniaxial/ElasticPPMaterial.h"
#include "material/uniaxial/FatigueMaterial.h"
#include "material/uniaxial/HardeningMaterial.h"
#include "material/uniaxial/HystereticMaterial.h"
#include "material/uniaxial/MinMaxMaterial.h"
#include "material/uniaxial/ParallelMaterial.h"
#include "material/uniaxial/PathIndependentMaterial.h"
#include "material/uniaxial/Pinching.h"
#include "material/uniaxial/Pinching4Material.h"
#include "material/uniaxial/PyLiq1.h"
#include "material/uniaxial/PySimple1.h"
#include "material/uniaxial/QzSimple1.h"
#include "material/uniaxial/SeriesMaterial.h"
#include "material/uniaxial/Steel01.h"
#include "material/uniaxial/TorvaneMaterial.h"
#include "material/uniaxial/TzLiq1.h"
#include "material/uniaxial/TzSimple1.h"
#include "material/uniaxial/ViscousMaterial.h"

#include "analysis/AnalysisModel.h"
#include "analysis/ArcLength.h"
#include "analysis/CTestEnergyIncr.h"
#include "analysis/CTestNormDispIncr.h"
#include "analysis/CTestNormUnbalance.h"
#include "analysis/DOF_Numberer.h"
#include "analysis/DomainDecompAlgo.h"
#include "analysis/DomainDecompositionAnalysis.h"
#include "analysis/LagrangeConstraintHandler.h"
#include "analysis/Linear.h"
#include "analysis/LoadControl.h"
#include "analysis/ModifiedNewton.h"
#include "analysis/MyRCM.h"
#include "analysis/Newmark.h"
#include "analysis/NewtonRaphson.h"
#include "analysis/PenaltyConstraintHandler.h"
#include "analysis/PlainHandler.h"
#include "analysis/PlainNumberer.h"
#include "analysis/RCM.h"
#include "analysis/SimpleNumberer.h"
#include "equations/BandGenLinLapackSolver.h"
#include "equations/BandGenLinSOE.h"
#include "equations/BandSPDLinLapackSolver.h"
#include "equations/BandSPDLinSOE.h"
#include "equations/FullGenLinLapackSolver.h"
#include "equations/FullGenLinSOE.h"
#include "equations/ProfileSPDLinDirectSolver.h"
#include "equations/ProfileSPDLinSOE.h"
#include "equations/ProfileSPDLinSubstrSolver.h"
#include "equations/SparseGenColLinSOE.h"
#include "equations/SuperLU.h"

namespace ct = classTags;

namespace {

// "<prefix> - no <kind> type exists for class tag <tag>\n"
void refuse(const char *prefix, const char *kind, int classTag) {
    *consoleStream << prefix << " - no " << kind << " type exists for class tag " << classTag
                   << "\n";
}

// An allocation failure gives none; the caller reports the missing object.
template <class T, class... Args> T *make(Args &&...args) {
    // The nothrow form covers the memory of the object itself: it yields null instead of
    // std::bad_alloc. An exception thrown inside the constructor of T, such as a failed allocation
    // of its own arrays, still reaches the caller. Forwarding keeps lvalues as references, so an
    // argument taken by reference refers to the caller's object and not to a copy.
    return new (std::nothrow) T(std::forward<Args>(args)...);
}

} // namespace

// The domain is kept as given and used in getNewUniaxialMaterial alone, so it has to be right
// before the first liquefiable spring is requested. Both solver pointers start null, which is what
// their accessors return until a system has been built.
FEM_ObjectBrokerAllClasses::FEM_ObjectBrokerAllClasses(Domain *domain)
    : modelDomain(domain), lastLinearSolver(nullptr), lastDomainSolver(nullptr) {}

// Deletes neither the recorded solvers nor the domain. The solvers are in use by the systems built
// on them, and the domain came from outside.
FEM_ObjectBrokerAllClasses::~FEM_ObjectBrokerAllClasses() = default;

// The class tag is handed to the constructor as well as being tested. Null can mean two things
// here: an unknown tag, which has been reported, or failed allocation, which has not.
Node *FEM_ObjectBrokerAllClasses::getNewNode(int classTag) {
    if (classTag == ct::node::Node)
        return make<Node>(classTag);
    refuse("FEM_ObjectBroker::getNewNode - ", "Node", classTag);
    return nullptr;
}

// Every element is built by its default constructor, so it carries no nodes, materials or tag
// chosen by the caller; that state has to arrive afterwards. A new element type needs its header
// above, a constant in the element tags and a case here, or receiving it ends in the default
// branch with null.
Element *FEM_ObjectBrokerAllClasses::getNewElement(int classTag) {
    namespace e = ct::element;
    // Case labels within one switch must differ, so two element types sharing a tag value would
    // fail to compile. Nothing here checks values across families, which is why a tag has a
    // meaning only together with the method it is passed to.
    switch (classTag) {
    case e::BeamWithHinges2d:
        return make<BeamWithHinges2d>();
    case e::BeamWithHinges3d:
        return make<BeamWithHinges3d>();
    case e::FourNodeQuad:
        return make<FourNodeQuad>();
    case e::FourNodeQuadUP:
        return make<FourNodeQuadUP>();
    case e::ElasticBeam2d:
        return make<ElasticBeam2d>();
    case e::ShellMITC4:
        return make<ShellMITC4>();
    case e::ElasticBeam3d:
        return make<ElasticBeam3d>();
    case e::NineNodeMixedQuad:
        return make<NineNodeMixedQuad>();
    case e::ConstantPressureVolumeQuad:
        return make<ConstantPressureVolumeQuad>();
    case e::BbarBrick:
        return make<BbarBrick>();
    case e::Brick:
        return make<Brick>();
    case e::EnhancedQuad:
        return make<EnhancedQuad>();
    case e::Truss:
        return make<Truss>();
    case e::CorotTruss:
        return make<CorotTruss>();
    case e::CorotTrussSection:
        return make<CorotTrussSection>();
    case e::TrussSection:
        return make<TrussSection>();
    case e::ZeroLength:
        return make<ZeroLength>();
    case e::ZeroLengthSection:
        return make<ZeroLengthSection>();
    case e::NLBeamColumn2d:
        return make<NLBeamColumn2d>();
    case e::NLBeamColumn3d:
        return make<NLBeamColumn3d>();
    case e::DispBeamColumn2d:
        return make<DispBeamColumn2d>();
    case e::DispBeamColumn3d:
        return make<DispBeamColumn3d>();
    case e::ForceBeamColumn2d:
        return make<ForceBeamColumn2d>();
    case e::ForceBeamColumn3d:
        return make<ForceBeamColumn3d>();
    case e::Joint2D:
        return make<Joint2D>();
    case e::EightNodeBrick:
        return make<EightNodeBrick>();
    case e::TwentyNodeBrick:
        return make<TwentyNodeBrick>();
    case e::EightNodeBrick_u_p_U:
        return make<EightNodeBrick_u_p_U>();
    case e::TwentyNodeBrick_u_p_U:
        return make<TwentyNodeBrick_u_p_U>();
    case e::BeamColumnJoint2D:
        return make<BeamColumnJoint2D>();
    case e::BeamColumnJoint:
        return make<BeamColumnJoint>();
    // Reached for any tag without a case, including one whose constant exists but was not added
    // above. The report names the number, which can be looked up among the element tags.
    default:
        refuse("FEM_ObjectBroker::getNewElement - ", "Element", classTag);
        return nullptr;
    }
}

// The plain constraint takes the tag in its constructor, while the two imposed motion types are
// built without arguments. All three come back as SP_Constraint pointers, so the caller handles
// them alike.
SP_Constraint *FEM_ObjectBrokerAllClasses::getNewSP(int classTag) {
    switch (classTag) {
    case ct::constraint::SP_Constraint:
        return make<SP_Constraint>(classTag);
    case ct::constraint::ImposedMotionSP:
        return make<ImposedMotionSP>();
    case ct::constraint::ImposedMotionSP1:
        return make<ImposedMotionSP1>();
    default:
        refuse("FEM_ObjectBroker::getNewSP - ", "SP_Constraint", classTag);
        return nullptr;
    }
}

// The plain constraint takes two arguments, 0 first and the class tag second; swapping them would
// still compile if both are integers, so keep the order. The joint constraint is a separate type
// with its own default constructor, returned through the same base pointer.
MP_Constraint *FEM_ObjectBrokerAllClasses::getNewMP(int classTag) {
    if (classTag == ct::constraint::MP_Constraint)
        return make<MP_Constraint>(0, classTag);
    if (classTag == ct::constraint::MP_Joint2D)
        return make<MP_Joint2D>();
    refuse("FEM_ObjectBroker::getNewMP - ", "MP_Constraint", classTag);
    return nullptr;
}

// One type exists in this family, so a plain comparison serves instead of a switch. The tag goes
// on to the constructor, as in getNewNode.
NodalLoad *FEM_ObjectBrokerAllClasses::getNewNodalLoad(int classTag) {
    if (classTag == ct::nodalLoad::NodalLoad)
        return make<NodalLoad>(classTag);
    refuse("FEM_ObjectBroker::getNewNodalLoad - ", "NodalLoad", classTag);
    return nullptr;
}

// Loads on elements have their own tag family, apart from nodal loads: a nodal load tag belongs in
// getNewNodalLoad. The objects are built empty, without magnitudes or target elements supplied
// from here.
ElementalLoad *FEM_ObjectBrokerAllClasses::getNewElementalLoad(int classTag) {
    namespace l = ct::elementalLoad;
    switch (classTag) {
    case l::Beam2dUniformLoad:
        return make<Beam2dUniformLoad>();
    case l::Beam2dPointLoad:
        return make<Beam2dPointLoad>();
    case l::Beam3dUniformLoad:
        return make<Beam3dUniformLoad>();
    case l::Beam3dPointLoad:
        return make<Beam3dPointLoad>();
    case l::BrickSelfWeight:
        return make<BrickSelfWeight>();
    case l::Beam2dTempLoad:
        return make<Beam2dTempLoad>();
    default:
        refuse("FEM_ObjectBroker::getNewElementalLoad - ", "ElementalLoad", classTag);
        return nullptr;
    }
}

// The patterns are built without their series, motions or loads; nothing here creates those parts.
// They have methods of their own, such as getPtrTimeSeries and getPtrGroundMotion.
LoadPattern *FEM_ObjectBrokerAllClasses::getPtrLoadPattern(int classTag) {
    switch (classTag) {
    case ct::pattern::LoadPattern:
        return make<LoadPattern>();
    case ct::pattern::UniformExcitation:
        return make<UniformExcitation>();
    case ct::pattern::MultiSupportPattern:
        return make<MultiSupportPattern>();
    case ct::pattern::PBowlLoading:
        return make<PBowlLoading>();
    default:
        // The kind is reported as "Load" here and also for ground motions, time series and series
        // integrators. The method name in the prefix is what tells these four reports apart in a
        // log.
        refuse("FEM_ObjectBroker::getPtrLoadPattern - ", "Load", classTag);
        return nullptr;
    }
}

// The base type GroundMotion can itself be made and is given its tag; the record and the
// interpolated motion are built by default constructors. The match is on the exact tag, so the
// base is never a fallback for an unknown one.
GroundMotion *FEM_ObjectBrokerAllClasses::getPtrGroundMotion(int classTag) {
    switch (classTag) {
    case ct::groundMotion::GroundMotion:
        return make<GroundMotion>(classTag);
    case ct::groundMotion::GroundMotionRecord:
        return make<GroundMotionRecord>();
    case ct::groundMotion::InterpolatedGroundMotion:
        return make<InterpolatedGroundMotion>();
    default:
        refuse("FEM_ObjectBroker::getPtrGroundMotion - ", "Load", classTag);
        return nullptr;
    }
}

// Series are built without their path data. The linear and constant series are given an explicit
// 1.0, and the remaining types use their defaults.
TimeSeries *FEM_ObjectBrokerAllClasses::getPtrTimeSeries(int classTag) {
    namespace t = ct::timeSeries;
    switch (classTag) {
    case t::LinearSeries:
        return make<LinearSeries>(1.0);
    case t::RectangularSeries:
        return make<RectangularSeries>();
    case t::PathTimeSeries:
        return make<PathTimeSeries>();
    case t::PathSeries:
        return make<PathSeries>();
    case t::ConstantSeries:
        return make<ConstantSeries>(1.0);
    case t::TrigSeries:
        return make<TrigSeries>();
    case t::SimulatedRandomProcessSeries:
        return make<SimulatedRandomProcessSeries>();
    default:
        refuse("FEM_ObjectBroker::getPtrTimeSeries - ", "Load", classTag);
        return nullptr;
    }
}

// A single integrator type is supported. A further one needs a second comparison before the
// refusal, since anything that gets past the test is reported and answered with null.
TimeSeriesIntegrator *FEM_ObjectBrokerAllClasses::getPtrTimeSeriesIntegrator(int classTag) {
    if (classTag == ct::seriesIntegrator::TrapezoidalTimeSeriesIntegrator)
        return make<TrapezoidalTimeSeriesIntegrator>();
    refuse("FEM_ObjectBroker::getPtrTimeSeriesIntegrator - ", "Load", classTag);
    return nullptr;
}

// Most materials follow the plain pattern of a tag and a default constructor. Three groups depart
// from it: the liquefiable springs need the domain after construction, the Torvane tags share one
// factory, and one Brelo type stands for its family. A composite such as ParallelMaterial or
// SeriesMaterial is made on its own, without component materials from here.
UniaxialMaterial *FEM_ObjectBrokerAllClasses::getNewUniaxialMaterial(int classTag) {
    namespace u = ct::uniaxial;
    switch (classTag) {
    case u::ElasticMaterial:
        return make<ElasticMaterial>();
    case u::ElasticPPMaterial:
        return make<ElasticPPMaterial>();
    case u::ParallelMaterial:
        return make<ParallelMaterial>();
    case u::Concrete01:
        return make<Concrete01>();
    case u::Steel01:
        return make<Steel01>();
    case u::HardeningMaterial:
        return make<HardeningMaterial>();
    case u::HystereticMaterial:
        return make<HystereticMaterial>();
    case u::EPPGapMaterial:
        return make<EPPGapMaterial>();
    case u::ViscousMaterial:
        return make<ViscousMaterial>();
    case u::PathIndependentMaterial:
        return make<PathIndependentMaterial>();
    case u::SeriesMaterial:
        return make<SeriesMaterial>();
    case u::CableMaterial:
        return make<CableMaterial>();
    case u::ENTMaterial:
        return make<ENTMaterial>();
    case u::MinMaxMaterial:
        return make<MinMaxMaterial>();
    case u::BoucWenMaterial:
        return make<BoucWenMaterial>();
    case u::Pinching4Material:
        return make<Pinching4Material>();
    case u::BarSlipMaterial:
        return make<BarSlipMaterial>();
    case u::FatigueMaterial:
        return make<FatigueMaterial>();
    case u::Pinching:
        return make<Pinching>();
    case u::PySimple1:
        return make<PySimple1>();
    case u::TzSimple1:
        return make<TzSimple1>();
    case u::QzSimple1:
        return make<QzSimple1>();
    // A received liquefiable spring reads its soil elements in the model's
    // Domain, as the one the command made does; without it the spring would
    // go on as if the soil never lost strength.
    case u::PyLiq1: {
        // The braces around this case are required: without them the jump to a later label would
        // cross the initialization of spring, which C++ does not allow.
        auto *spring = make<PyLiq1>();
        // make can return null, so the domain is set only on a spring that exists; the null then
        // goes back to the caller like any other failed allocation.
        if (spring != nullptr)
            spring->setDomain(modelDomain);
        return spring;
    }
    // Ten tags lead to one call, and the tag is passed on because it is all that tells the factory
    // which type is wanted. This path goes round make, so the nothrow handling there does not
    // apply; what comes back is returned as it is.
    case u::TorvaneBond1Material:
    case u::TorvaneBond2Material:
    case u::TorvaneConcr1Material:
    case u::TorvaneConcr2Material:
    case u::TorvaneConcr3Material:
    case u::TorvaneHardeningMaterial:
    case u::TorvaneHyster1Material:
    case u::TorvaneHyster2Material:
    case u::TorvaneSteel1Material:
    case u::TorvaneSteel2Material:
        return TorvaneMaterial::newBlank(classTag);
    // The one type of its family that has a routine; the others are never
    // made, so nothing saves them.
    case u::BreloHardeningMaterial:
        return make<BreloHardeningMaterial>();
    // Needs the model's domain for the same reason as PyLiq1 above. The two cases must stay alike:
    // a spring returned without setDomain would have no access to its soil elements.
    case u::TzLiq1: {
        auto *spring = make<TzLiq1>();
        if (spring != nullptr)
            spring->setDomain(modelDomain);
        return spring;
    }
    default:
        refuse("FEM_ObjectBroker::getNewUniaxialMaterial - ", "UniaxialMaterial", classTag);
        return nullptr;
    }
}

// Covers materials for several stress states, each a class and a tag of its own. A plane strain
// tag therefore gives the plane strain class directly, with no later conversion from the
// three-dimensional one. Wrappers such as PlaneStressMaterial and PlateFiberMaterial are made
// without the material they wrap.
NDMaterial *FEM_ObjectBrokerAllClasses::getNewNDMaterial(int classTag) {
    namespace n = ct::ndMaterial;
    switch (classTag) {
    case n::ElasticIsotropicPlaneStrain2D:
        return make<ElasticIsotropicPlaneStrain2D>();
    case n::ElasticIsotropicPlaneStress2D:
        return make<ElasticIsotropicPlaneStress2D>();
    case n::ElasticIsotropicAxiSymm:
        return make<ElasticIsotropicAxiSymm>();
    case n::ElasticIsotropicPlateFiber:
        return make<ElasticIsotropicPlateFiber>();
    case n::ElasticIsotropicBeamFiber:
        return make<ElasticIsotropicBeamFiber>();
    case n::ElasticIsotropic3D:
        return make<ElasticIsotropic3D>();
    case n::ElasticCrossAnisotropic:
        return make<ElasticCrossAnisotropic>();
    case n::PressureDependentElastic3D:
        return make<PressureDependentElastic3D>();
    case n::BeamFiberMaterial:
        return make<BeamFiberMaterial>();
    case n::PlaneStressMaterial:
        return make<PlaneStressMaterial>();
    case n::PlateFiberMaterial:
        return make<PlateFiberMaterial>();
    case n::J2PlaneStrain:
        return make<J2PlaneStrain>();
    case n::J2PlaneStress:
        return make<J2PlaneStress>();
    case n::J2AxiSymm:
        return make<J2AxiSymm>();
    case n::J2ThreeDimensional:
        return make<J2ThreeDimensional>();
    case n::J2PlateFiber:
        return make<J2PlateFiber>();
    case n::Template3Dep:
        return make<Template3Dep>();
    case n::SkelmElasticMaterial:
        return make<SkelmElasticMaterial>();
    case n::SkelmViscousMaterial:
        return make<SkelmViscousMaterial>();
    case n::SkelmJ2Material:
        return make<SkelmJ2Material>();
    case n::FluidSolidPorousMaterial:
        return make<FluidSolidPorousMaterial>();
    case n::PressureDependMultiYield:
        return make<PressureDependMultiYield>();
    case n::PressureIndependMultiYield:
        return make<PressureIndependMultiYield>();
    // Uniaxial tags do not belong here even though both families are materials: the number would
    // be compared with the ndMaterial constants, and would either be refused or select an
    // unrelated type.
    default:
        refuse("FEM_ObjectBroker::getNewNDMaterial - ", "NDMaterial", classTag);
        return nullptr;
    }
}

// Sections come back without fibers or materials. The parts are requested separately, for example
// through getNewFiber and getNewUniaxialMaterial, each with the tag of its own family.
SectionForceDeformation *FEM_ObjectBrokerAllClasses::getNewSection(int classTag) {
    namespace s = ct::section;
    switch (classTag) {
    case s::ElasticSection2d:
        return make<ElasticSection2d>();
    case s::ElasticSection3d:
        return make<ElasticSection3d>();
    case s::GenericSection1d:
        return make<GenericSection1d>();
    case s::SectionAggregator:
        return make<SectionAggregator>();
    case s::FiberSection2d:
        return make<FiberSection2d>();
    case s::FiberSection3d:
        return make<FiberSection3d>();
    case s::FiberSectionGJ:
        return make<FiberSectionGJ>();
    case s::ElasticPlateSection:
        return make<ElasticPlateSection>();
    case s::ElasticMembranePlateSection:
        return make<ElasticMembranePlateSection>();
    case s::MembranePlateFiberSection:
        return make<MembranePlateFiberSection>();
    case s::Bidirectional:
        return make<Bidirectional>();
    default:
        refuse("FEM_ObjectBroker::getNewSection - ", "section", classTag);
        return nullptr;
    }
}

// Two- and three-dimensional fibers share one base class, so one method serves both, unlike the
// coordinate transformations below.
Fiber *FEM_ObjectBrokerAllClasses::getNewFiber(int classTag) {
    switch (classTag) {
    case ct::fiber::UniaxialFiber2d:
        return make<UniaxialFiber2d>();
    case ct::fiber::UniaxialFiber3d:
        return make<UniaxialFiber3d>();
    default:
        refuse("FEM_ObjectBroker::getNewFiber - ", "Fiber", classTag);
        return nullptr;
    }
}

// Transformations in two and three dimensions have unrelated return types here, so each gets its
// own method although their tags lie in one namespace. The tag of LinearCrdTransf3d passed to this
// method is refused, not converted.
CrdTransf2d *FEM_ObjectBrokerAllClasses::getCrdTransf2d(int classTag) {
    switch (classTag) {
    case ct::crdTransf::LinearCrdTransf2d:
        return make<LinearCrdTransf2d>();
    case ct::crdTransf::PDeltaCrdTransf2d:
        return make<PDeltaCrdTransf2d>();
    case ct::crdTransf::CorotCrdTransf2d:
        return make<CorotCrdTransf2d>();
    default:
        refuse("FEM_ObjectBroker::getCrdTransf2d - ", "CrdTransf2d", classTag);
        return nullptr;
    }
}

// The counterpart of getCrdTransf2d, with the same three kinds: linear, P-Delta and corotational.
// A kind added to one method does not appear in the other by itself.
CrdTransf3d *FEM_ObjectBrokerAllClasses::getCrdTransf3d(int classTag) {
    switch (classTag) {
    case ct::crdTransf::LinearCrdTransf3d:
        return make<LinearCrdTransf3d>();
    case ct::crdTransf::PDeltaCrdTransf3d:
        return make<PDeltaCrdTransf3d>();
    case ct::crdTransf::CorotCrdTransf3d:
        return make<CorotCrdTransf3d>();
    default:
        refuse("FEM_ObjectBroker::getCrdTransf3d - ", "CrdTransf3d", classTag);
        return nullptr;
    }
}

// Rules for both dimensions are returned through BeamIntegration, so the hinge rules appear twice,
// once for each dimension, under different tags. The Lobatto and the user-defined rule have one
// entry each, with no dimension in the type.
BeamIntegration *FEM_ObjectBrokerAllClasses::getBeamIntegration(int classTag) {
    namespace b = ct::beamIntegration;
    switch (classTag) {
    case b::LobattoBeamIntegration:
        return make<LobattoBeamIntegration>();
    case b::UserDefinedBeamIntegration:
        return make<UserDefinedBeamIntegration>();
    case b::HingeMidpointBeamIntegration2d:
        return make<HingeMidpointBeamIntegration2d>();
    case b::HingeRadauBeamIntegration2d:
        return make<HingeRadauBeamIntegration2d>();
    case b::HingeRadauTwoBeamIntegration2d:
        return make<HingeRadauTwoBeamIntegration2d>();
    case b::UserDefinedHingeIntegration2d:
        return make<UserDefinedHingeIntegration2d>();
    case b::HingeMidpointBeamIntegration3d:
        return make<HingeMidpointBeamIntegration3d>();
    case b::HingeRadauBeamIntegration3d:
        return make<HingeRadauBeamIntegration3d>();
    case b::HingeRadauTwoBeamIntegration3d:
        return make<HingeRadauTwoBeamIntegration3d>();
    case b::UserDefinedHingeIntegration3d:
        return make<UserDefinedHingeIntegration3d>();
    default:
        refuse("FEM_ObjectBroker::getBeamIntegration - ", "BeamIntegration", classTag);
        return nullptr;
    }
}

// The tests are made without tolerances or iteration limits supplied from here, so the caller has
// to fill them in before relying on a result. The three types differ in the quantity measured:
// unbalance, displacement increment or energy increment.
ConvergenceTest *FEM_ObjectBrokerAllClasses::getNewConvergenceTest(int classTag) {
    namespace c = ct::convergenceTest;
    switch (classTag) {
    case c::CTestNormUnbalance:
        return make<CTestNormUnbalance>();
    case c::CTestNormDispIncr:
        return make<CTestNormDispIncr>();
    case c::CTestEnergyIncr:
        return make<CTestEnergyIncr>();
    default:
        refuse("FEM_ObjectBroker::getNewConvergenceTest - ", "ConvergenceTest", classTag);
        return nullptr;
    }
}

// These number the vertices of a graph; the objects that number degrees of freedom come from
// getNewNumberer and have separate tags. Two of the three need constructor arguments, which are
// fixed here and cannot be chosen by the caller.
GraphNumberer *FEM_ObjectBrokerAllClasses::getPtrNewGraphNumberer(int classTag) {
    switch (classTag) {
    case ct::graphNumberer::RCM:
        return make<RCM>(true);
    case ct::graphNumberer::SimpleNumberer:
        return make<SimpleNumberer>();
    case ct::graphNumberer::MyRCM:
        return make<MyRCM>(-1, false);
    default:
        refuse("ObjectBroker::getPtrNewGraphNumberer - ", "GraphNumberer", classTag);
        return nullptr;
    }
}

// Matrix, Vector and ID have no constants among the class tags used here; each accepts the literal
// 1. The tag 1 thus gives three different types depending on the method called.
Matrix *FEM_ObjectBrokerAllClasses::getPtrNewMatrix(int classTag, int rows, int columns) {
    // Zero is a valid size and gives an empty matrix; a negative one is refused before it reaches
    // the constructor. The report mentions only the tag, so a message about class tag 1, as from a
    // call with (1, -1, 3), points to the sizes and not to the type.
    if (classTag == 1 && rows >= 0 && columns >= 0)
        return make<Matrix>(rows, columns);
    refuse("FEM_ObjectBroker::getPtrNewMatrix - ", "Matrix", classTag);
    return nullptr;
}

// Follows getPtrNewMatrix with one dimension: (1, 0) gives an empty vector, while (1, -2) and (2,
// 5) are both refused, the first for its size and the second for its tag.
Vector *FEM_ObjectBrokerAllClasses::getPtrNewVector(int classTag, int size) {
    if (classTag == 1 && size >= 0)
        return make<Vector>(size);
    refuse("FEM_ObjectBroker::getPtrNewVector - ", "Vector", classTag);
    return nullptr;
}

// Applies the same rule as getPtrNewVector to integer lists. The size is checked together with the
// tag, so either one being wrong leads to the same report and to null.
ID *FEM_ObjectBrokerAllClasses::getPtrNewID(int classTag, int size) {
    if (classTag == 1 && size >= 0)
        return make<ID>(size);
    refuse("FEM_ObjectBroker::getPtrNewID - ", "ID", classTag);
    return nullptr;
}

// The Lagrange and penalty handlers take two numbers each, set here because the tag alone carries
// none. A caller that needs others must set or receive them after the object is made. The plain
// handler takes none.
ConstraintHandler *FEM_ObjectBrokerAllClasses::getNewConstraintHandler(int classTag) {
    switch (classTag) {
    case ct::handler::PlainHandler:
        return make<PlainHandler>();
    case ct::handler::LagrangeConstraintHandler:
        return make<LagrangeConstraintHandler>(1.0, 1.0);
    case ct::handler::PenaltyConstraintHandler:
        return make<PenaltyConstraintHandler>(1.0e12, 1.0e12);
    default:
        refuse("FEM_ObjectBroker::getNewConstraintHandler - ", "ConstraintHandler", classTag);
        return nullptr;
    }
}

// The numberers are made without a graph numberer. One that is needed comes from
// getPtrNewGraphNumberer and has to be attached by the caller.
DOF_Numberer *FEM_ObjectBrokerAllClasses::getNewNumberer(int classTag) {
    switch (classTag) {
    case ct::numberer::DOF_Numberer:
        return make<DOF_Numberer>();
    case ct::numberer::PlainNumberer:
        return make<PlainNumberer>();
    default:
        refuse("FEM_ObjectBroker::getNewNumberer - ", "DOF_Numberer", classTag);
        return nullptr;
    }
}

// Gives an analysis model that is not yet linked to a domain or a handler; those links are for the
// caller to make.
AnalysisModel *FEM_ObjectBrokerAllClasses::getNewAnalysisModel(int classTag) {
    if (classTag == ct::analysisModel::AnalysisModel)
        return make<AnalysisModel>();
    refuse("FEM_ObjectBroker::getNewAnalysisModel - ", "AnalysisModel", classTag);
    return nullptr;
}

// The algorithms are made without a convergence test, which getNewConvergenceTest supplies
// separately. The two Newton types receive a fixed 0, whereas Linear has no argument.
EquiSolnAlgo *FEM_ObjectBrokerAllClasses::getNewEquiSolnAlgo(int classTag) {
    switch (classTag) {
    case ct::algorithm::Linear:
        return make<Linear>();
    case ct::algorithm::NewtonRaphson:
        return make<NewtonRaphson>(0);
    case ct::algorithm::ModifiedNewton:
        return make<ModifiedNewton>(0);
    default:
        refuse("FEM_ObjectBroker::getNewEquiSolnAlgo - ", "EquiSolnAlgo", classTag);
        return nullptr;
    }
}

// The algorithm for a substructure is kept apart from getNewEquiSolnAlgo, with its own tag family
// and return type, so a tag from one must not be passed to the other.
DomainDecompAlgo *FEM_ObjectBrokerAllClasses::getNewDomainDecompAlgo(int classTag) {
    if (classTag == ct::domainDecompAlgo::DomainDecompAlgo)
        return make<DomainDecompAlgo>();
    refuse("FEM_ObjectBroker::getNewDomainDecompAlgo - ", "DomainDecompAlgo", classTag);
    return nullptr;
}

// Serves static analyses only: the Newmark tag is refused here even though it lies in the same
// namespace, because the result must be a StaticIntegrator. A caller that does not know which kind
// it will get can use getNewIncrementalIntegrator.
StaticIntegrator *FEM_ObjectBrokerAllClasses::getNewStaticIntegrator(int classTag) {
    switch (classTag) {
    case ct::integrator::ArcLength:
        return make<ArcLength>(1.0, 1.0);
    case ct::integrator::LoadControl:
        return make<LoadControl>(1.0, 1, 1.0, 0.1);
    default:
        refuse("FEM_ObjectBroker::getNewStaticIntegrator - ", "StaticIntegrator", classTag);
        return nullptr;
    }
}

// Newmark is the one tag accepted. Any other integrator tag, static or transient, WilsonTheta's
// included, is reported and gives null.
TransientIntegrator *FEM_ObjectBrokerAllClasses::getNewTransientIntegrator(int classTag) {
    if (classTag == ct::integrator::Newmark)
        return make<Newmark>();
    refuse("FEM_ObjectBroker::getNewTransientIntegrator - ", "TransientIntegrator", classTag);
    return nullptr;
}

// Accepts static and transient integrators together, since both convert to IncrementalIntegrator.
// The caller loses the more specific type in exchange, so the two methods above are the ones to
// use where a StaticIntegrator or TransientIntegrator is required.
IncrementalIntegrator *FEM_ObjectBrokerAllClasses::getNewIncrementalIntegrator(int classTag) {
    switch (classTag) {
    case ct::integrator::Newmark:
        return make<Newmark>();
    case ct::integrator::ArcLength:
        return make<ArcLength>(1.0, 1.0);
    case ct::integrator::LoadControl:
        return make<LoadControl>(1.0, 1, 1.0, 1.0);
    default:
        refuse("FEM_ObjectBroker::getNewIncrementalIntegrator - ", "IncrementalIntegrator",
               classTag);
        return nullptr;
    }
}

// Builds a solver and then the system on top of it, because each system's constructor takes its
// solver by reference. The two tags must form a supported pair: the outer switch picks the system,
// and the test inside accepts the solvers that fit it. Plain new is used here, so running out of
// memory throws std::bad_alloc and does not return null as make does.
LinearSOE *FEM_ObjectBrokerAllClasses::getNewLinearSOE(int systemClassTag, int solverClassTag) {
    namespace s = ct::linearSOE;
    namespace v = ct::linearSolver;
    const char *prefix = "FEM_ObjectBroker::getNewLinearSOE - ";
    // Assigned in every known case, whether or not the solver matched, but read only when system
    // is still null. It names the kind of solver that was expected.
    const char *solverKind = nullptr;
    LinearSOE *system = nullptr;
    switch (systemClassTag) {
    case s::FullGenLinSOE:
        if (solverClassTag == v::FullGenLinLapackSolver) {
            auto *solver = new FullGenLinLapackSolver();
            // Recorded so that lastCreatedLinearSolver can hand out the solver, which the returned
            // LinearSOE pointer does not show. Each successful branch has to do this; one that
            // forgot would leave the solver of an earlier system in place.
            lastLinearSolver = solver;
            system = new FullGenLinSOE(*solver);
        }
        solverKind = "FullGenLinSOESolver";
        break;
    case s::BandGenLinSOE:
        if (solverClassTag == v::BandGenLinLapackSolver) {
            auto *solver = new BandGenLinLapackSolver();
            lastLinearSolver = solver;
            system = new BandGenLinSOE(*solver);
        }
        solverKind = "BandGenLinSolver";
        break;
    case s::BandSPDLinSOE:
        if (solverClassTag == v::BandSPDLinLapackSolver) {
            auto *solver = new BandSPDLinLapackSolver();
            lastLinearSolver = solver;
            system = new BandSPDLinSOE(*solver);
        }
        solverKind = "BandSPDLinSOESolver";
        break;
    case s::ProfileSPDLinSOE:
        // The one system here with two possible solvers. Both are built with the same argument,
        // and the tag decides between the direct and the substructuring one.
        if (solverClassTag == v::ProfileSPDLinDirectSolver) {
            auto *solver = new ProfileSPDLinDirectSolver(1.0e-12);
            lastLinearSolver = solver;
            system = new ProfileSPDLinSOE(*solver);
        } else if (solverClassTag == v::ProfileSPDLinSubstrSolver) {
            auto *solver = new ProfileSPDLinSubstrSolver(1.0e-12);
            // The cast fixes the route to the base class, going through ProfileSPDLinDirectSolver.
            // The same object also converts to DomainSolver, which getNewLinearSOEWithDomainSolver
            // relies on.
            lastLinearSolver = static_cast<ProfileSPDLinDirectSolver *>(solver);
            system = new ProfileSPDLinSOE(*solver);
        }
        solverKind = "ProfileSPD_LinSolver";
        break;
    case s::SparseGenColLinSOE:
        if (solverClassTag == v::SuperLU) {
            auto *solver = new SuperLU(0, 0.0, 6, 6);
            lastLinearSolver = solver;
            system = new SparseGenColLinSOE(*solver);
        }
        solverKind = "SparseGenLinSolverSolver";
        break;
    // An unknown system returns at once, since no solver kind is set for the report below. The
    // solver tag is not looked at in this case.
    default:
        *consoleStream << prefix << " - no LinearSOE type exists for class tag " << systemClassTag
                       << "\n";
        return nullptr;
    }
    // Reached with null when the system is known but the solver does not fit, for example
    // BandGenLinSOE with the SuperLU tag. No solver was made then, and lastLinearSolver keeps its
    // earlier value, so it should be read only after a non-null result.
    if (system == nullptr)
        refuse(prefix, solverKind, solverClassTag);
    return system;
}

// Creates nothing: it returns the solver of the latest system that getNewLinearSOE completed, or
// null if there has been none. Call it before the next system is requested, which replaces the
// pointer. The solver is the one the system uses, so it must not be treated as a separate object.
LinearSystemSolver *FEM_ObjectBrokerAllClasses::lastCreatedLinearSolver() {
    return lastLinearSolver;
}

// Accepts a single pair, the profile system with the substructuring solver, since that solver can
// also act as a DomainSolver. The system tag is tested first, so when both are wrong only the
// system is reported. The reports share their prefix with getNewLinearSOE.
LinearSOE *FEM_ObjectBrokerAllClasses::getNewLinearSOEWithDomainSolver(int systemClassTag,
                                                                       int solverClassTag) {
    const char *prefix = "FEM_ObjectBroker::getNewLinearSOE - ";
    if (systemClassTag != ct::linearSOE::ProfileSPDLinSOE) {
        *consoleStream << prefix << " - no LinearSOE type exists for class tag " << systemClassTag
                       << "\n";
        return nullptr;
    }
    if (solverClassTag != ct::linearSolver::ProfileSPDLinSubstrSolver) {
        refuse(prefix, "ProfileSPD Domain Solver", solverClassTag);
        return nullptr;
    }
    auto *solver = new ProfileSPDLinSubstrSolver(1.0e-12);
    // Only the domain solver pointer is updated. After this call lastCreatedLinearSolver still
    // gives the solver from the last getNewLinearSOE, not this one.
    lastDomainSolver = solver;
    return new ProfileSPDLinSOE(*solver);
}

// Returns the solver recorded by getNewLinearSOEWithDomainSolver, so that method has to be called
// first; before it the result is null. Calling this twice in a row yields the same object both
// times, and that object is already in use by its system.
DomainSolver *FEM_ObjectBrokerAllClasses::getNewDomainSolver() {
    return lastDomainSolver;
}

DomainDecompositionAnalysis *
FEM_ObjectBrokerAllClasses::getNewDomainDecompAnalysis(int classTag, Subdomain &theSubdomain) {
    // The subdomain is passed through make as a reference, so the analysis is constructed with the
    // caller's own subdomain. This is the one object here whose construction needs another model
    // object from the caller.
    if (classTag == ct::domainDecompAnalysis::DomainDecompositionAnalysis)
        return make<DomainDecompositionAnalysis>(theSubdomain);
    *consoleStream << "ObjectBroker::getNewDomainDecompAnalysis "
                   << " - no DomainDecompAnalysis type exists for class tag " << classTag << "\n";
    return nullptr;
}
