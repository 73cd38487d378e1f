#ifndef TARVELIN_CORE_CLASSTAGS_H
#define TARVELIN_CORE_CLASSTAGS_H

// The class tag of every transmittable class, in one place: a class passes
// its constant to its base, and the object broker makes a blank object from
// the same constant. A tag only names a class within its family (the broker
// has one factory per family), so equal numbers in two families are not a
// clash. The families and numbers are the broker's list; classes the broker
// does not rebuild are listed with the family they would belong to.
//
// Where two classes of one family share a number, or a class has a number
// the broker does not know, the entry says so; these are kept as specified,
// so that stored files keep their meaning.

namespace classTags {

// Nodes, constraints and nodal loads.
namespace node {
constexpr int Node = 1;
}
namespace constraint {
constexpr int SP_Constraint = 1;
constexpr int MP_Constraint = 2;
constexpr int ImposedMotionSP = 3;  // single-point family
constexpr int ImposedMotionSP1 = 4; // single-point family
constexpr int MP_Joint2D = 5;       // multi-point family
} // namespace constraint
namespace nodalLoad {
constexpr int NodalLoad = 1;
}
namespace elementalLoad {
constexpr int Beam2dUniformLoad = 3;
constexpr int Beam2dPointLoad = 4;
constexpr int Beam3dUniformLoad = 5;
constexpr int Beam3dPointLoad = 6;
constexpr int BrickSelfWeight = 7;
constexpr int Beam2dTempLoad = 8;
} // namespace elementalLoad
namespace region {
constexpr int MeshRegion = 1;
}

// Load patterns, ground motions, time series and their integrators.
namespace pattern {
constexpr int LoadPattern = 1;
constexpr int UniformExcitation = 2;
constexpr int MultiSupportPattern = 3;
constexpr int PBowlLoading = 10;
} // namespace pattern
namespace groundMotion {
constexpr int GroundMotionRecord = 2;
constexpr int InterpolatedGroundMotion = 3;
constexpr int GroundMotion = 4;
} // namespace groundMotion
namespace timeSeries {
constexpr int LinearSeries = 1;
constexpr int RectangularSeries = 2;
constexpr int PathTimeSeries = 3;
constexpr int PathSeries = 4;
constexpr int ConstantSeries = 5;
constexpr int TrigSeries = 6;
constexpr int DiscretizedRandomProcessSeries = 7; // cannot be saved; not rebuilt by the broker
constexpr int SimulatedRandomProcessSeries = 8;
} // namespace timeSeries
namespace seriesIntegrator {
constexpr int TrapezoidalTimeSeriesIntegrator = 1;
}

// Elements.
namespace element {
constexpr int fTruss = 2; // never sent
constexpr int BeamWithHinges2d = 401;
constexpr int BeamWithHinges3d = 402;
constexpr int FourNodeQuad = 1010;
constexpr int ElasticBeam2d = 2000;
constexpr int ShellMITC4 = 2024;
constexpr int ElasticBeam3d = 3000;
constexpr int NineNodeMixedQuad = 3359;
constexpr int ConstantPressureVolumeQuad = 3456;
constexpr int BbarBrick = 3457;
constexpr int Brick = 3458;
constexpr int EnhancedQuad = 3459;
constexpr int Truss = 4001;
constexpr int CorotTruss = 4003;
constexpr int CorotTrussSection = 4004;
constexpr int TrussSection = 4005;
constexpr int BeamColumnJoint2D = 4444;
constexpr int BeamColumnJoint = 4445;
constexpr int ZeroLength = 5000;
constexpr int ZeroLengthSection = 5001;
constexpr int NLBeamColumn2d = 6000;
constexpr int NLBeamColumn3d = 6001;
constexpr int EightNodeBrick = 7001;
constexpr int TwentyNodeBrick = 7002;
constexpr int EightNodeBrick_u_p_U = 7003;
constexpr int TwentyNodeBrick_u_p_U = 7004;
constexpr int FourNodeQuadUP = 7005;
constexpr int DispBeamColumn2d = 9870;
constexpr int DispBeamColumn3d = 9871;
constexpr int ForceBeamColumn2d = 9878;
constexpr int ForceBeamColumn3d = 9879;
constexpr int Joint2D = 9902;
// The yield-surface and geometrically nonlinear beams are never sent.
constexpr int notTransmitted = -1;
} // namespace element

// Uniaxial materials.
namespace uniaxial {
constexpr int ElasticMaterial = 1;
constexpr int ElasticPPMaterial = 2;
constexpr int ParallelMaterial = 3;
constexpr int Concrete01 = 4;
constexpr int Steel01 = 5;
constexpr int HardeningMaterial = 6;
constexpr int HystereticMaterial = 7;
constexpr int EPPGapMaterial = 8;
constexpr int ViscousMaterial = 9;
constexpr int PathIndependentMaterial = 11;
constexpr int SeriesMaterial = 12;
constexpr int CableMaterial = 13;
constexpr int ENTMaterial = 14;
constexpr int MinMaxMaterial = 16;
constexpr int BoucWenMaterial = 17;
constexpr int Pinching4Material = 18;
constexpr int BarSlipMaterial = 19;
constexpr int FatigueMaterial = 20;
// The peak-oriented pinching model: once it shared PySimple1's 205, which
// stored files keep for the p-y spring.
constexpr int Pinching = 21;
constexpr int PySimple1 = 205;
constexpr int TzSimple1 = 206;
constexpr int QzSimple1 = 207;
constexpr int PyLiq1 = 208;
constexpr int TzLiq1 = 209;
constexpr int TorvaneBond1Material = 1001;
constexpr int TorvaneBond2Material = 1002;
constexpr int TorvaneConcr1Material = 1003;
constexpr int TorvaneConcr2Material = 1004;
constexpr int TorvaneConcr3Material = 1005;
constexpr int TorvaneHardeningMaterial = 1006;
constexpr int TorvaneHyster1Material = 1007;
constexpr int TorvaneHyster2Material = 1008;
constexpr int TorvaneSteel1Material = 1009;
constexpr int TorvaneSteel2Material = 1010;
constexpr int BreloHardeningMaterial = 2001;
constexpr int BreloBilinearMaterial = 2002;
constexpr int BreloClough1Material = 2003;
constexpr int BreloClough2Material = 2004;
constexpr int BreloPinch1Material = 2005;
} // namespace uniaxial

// Sections, continuum materials and fibers.
namespace section {
constexpr int ElasticSection2d = 3;
constexpr int ElasticSection3d = 4;
constexpr int GenericSection1d = 5;
constexpr int SectionAggregator = 7;
constexpr int FiberSection2d = 9;
constexpr int FiberSection3d = 10;
constexpr int FiberSectionGJ = 11;
constexpr int ElasticPlateSection = 13;
constexpr int ElasticMembranePlateSection = 14;
constexpr int MembranePlateFiberSection = 15;
constexpr int Bidirectional = 16;
} // namespace section
namespace ndMaterial {
constexpr int J2Plasticity = 0;              // the prototype; not rebuilt by the broker
constexpr int ElasticIsotropicMaterial = 10; // the prototype; not rebuilt by the broker
constexpr int ElasticIsotropicPlaneStrain2D = 11;
constexpr int ElasticIsotropicPlaneStress2D = 12;
constexpr int ElasticIsotropicAxiSymm = 13;
constexpr int ElasticIsotropicPlateFiber = 14;
constexpr int ElasticIsotropicBeamFiber = 15;
constexpr int ElasticIsotropic3D = 16;
constexpr int ElasticCrossAnisotropic = 17;
constexpr int PressureDependentElastic3D = 22;
constexpr int Template3Dep = 31;
constexpr int FluidSolidPorousMaterial = 100;
constexpr int PressureDependMultiYield = 101;
constexpr int PressureIndependMultiYield = 102;
constexpr int SkelmElasticMaterial = 1001;
constexpr int SkelmViscousMaterial = 1002;
constexpr int SkelmJ2Material = 1003;
constexpr int PlaneStressMaterial = 2000;
constexpr int PlateFiberMaterial = 2001;
constexpr int BeamFiberMaterial = 2002;
constexpr int J2PlaneStrain = 3005;
constexpr int J2PlaneStress = 3006;
constexpr int J2AxiSymm = 3007;
constexpr int J2ThreeDimensional = 3009;
constexpr int J2PlateFiber = 3010;
} // namespace ndMaterial
// The parts of the template elasto-plastic material, which sends them
// inside its own messages and makes them back from these numbers itself.
namespace templateYieldSurface {
constexpr int DruckerPrager = 1;
constexpr int VonMises = 2;
constexpr int RoundedMohrCoulomb = 3;
constexpr int ManzariDafalias = 4;
constexpr int CamClay = 5;
} // namespace templateYieldSurface
namespace templatePotentialSurface {
constexpr int DruckerPrager = 1;
constexpr int VonMises = 2;
constexpr int RoundedMohrCoulomb = 3;
constexpr int ManzariDafalias = 4;
constexpr int CamClay = 5;
} // namespace templatePotentialSurface
namespace templateEvolutionLaw {
constexpr int LinearScalar = 1;
constexpr int NonlinearScalar = 2;
constexpr int Tensorial = 3; // the base law: no hardening
constexpr int LinearTensorial = 4;
constexpr int NL_EijMD = 5;
} // namespace templateEvolutionLaw
namespace fiber {
constexpr int UniaxialFiber2d = 1;
constexpr int UniaxialFiber3d = 2;
} // namespace fiber
// Yield surfaces, their evolution rules, plastic hardening materials,
// cyclic models and the yield-surface sections: none is ever sent.
namespace yieldSurface {
constexpr int notTransmitted = -1;
}

// Frame geometry.
namespace crdTransf {
constexpr int LinearCrdTransf2d = 1;
constexpr int PDeltaCrdTransf2d = 2;
constexpr int CorotCrdTransf2d = 3;
constexpr int LinearCrdTransf3d = 4;
constexpr int PDeltaCrdTransf3d = 5;
constexpr int CorotCrdTransf3d = 6;
} // namespace crdTransf
namespace beamIntegration {
constexpr int LobattoBeamIntegration = 1;
constexpr int UserDefinedBeamIntegration = 2;
constexpr int HingeMidpointBeamIntegration2d = 3;
constexpr int HingeRadauBeamIntegration2d = 4;
constexpr int HingeRadauTwoBeamIntegration2d = 5;
constexpr int UserDefinedHingeIntegration2d = 6;
constexpr int HingeMidpointBeamIntegration3d = 7;
constexpr int HingeRadauBeamIntegration3d = 8;
constexpr int HingeRadauTwoBeamIntegration3d = 9;
constexpr int UserDefinedHingeIntegration3d = 10;
} // namespace beamIntegration

// The analysis framework.
namespace analysisModel {
constexpr int AnalysisModel = 1;
}
namespace graphNumberer {
constexpr int RCM = 1;
constexpr int SimpleNumberer = 2;
constexpr int MyRCM = 3;
} // namespace graphNumberer
namespace numberer {
constexpr int DOF_Numberer = 1;
constexpr int PlainNumberer = 2;
} // namespace numberer
namespace handler {
constexpr int PlainHandler = 1;
constexpr int LagrangeConstraintHandler = 2;
constexpr int PenaltyConstraintHandler = 3;
constexpr int TransformationConstraintHandler = 4; // not rebuilt by the broker
} // namespace handler
namespace algorithm {
constexpr int Linear = 1;
constexpr int NewtonRaphson = 2;
constexpr int ModifiedNewton = 3;
constexpr int Broyden = 4;
constexpr int BFGS = 5;
constexpr int KrylovNewton = 7;
constexpr int NewtonLineSearch = 8;
constexpr int PeriodicNewton = 9;
} // namespace algorithm
namespace lineSearch { // not rebuilt by the broker
constexpr int InitialInterpolatedLineSearch = 1;
constexpr int BisectionLineSearch = 2;
constexpr int RegulaFalsiLineSearch = 3;
constexpr int SecantLineSearch = 4;
} // namespace lineSearch
namespace eigenAlgorithm {
constexpr int FrequencyAlgo = 1;
constexpr int StandardEigenAlgo = 2;
} // namespace eigenAlgorithm
namespace convergenceTest {
constexpr int CTestNormUnbalance = 1;
constexpr int CTestNormDispIncr = 2;
constexpr int CTestEnergyIncr = 3;
constexpr int CTestRelativeNormUnbalance = 4; // not rebuilt by the broker
constexpr int CTestRelativeNormDispIncr = 5;  // not rebuilt by the broker
constexpr int CTestRelativeEnergyIncr = 6;    // not rebuilt by the broker
} // namespace convergenceTest
// Static, transient and incremental integrators share one numbering (the
// incremental factory knows Newmark, ArcLength and LoadControl by the same
// numbers as the other two).
namespace integrator {
constexpr int EigenIntegrator = 1;
constexpr int Newmark = 2;
constexpr int HHT = 3;
constexpr int WilsonTheta = 4;
constexpr int ArcLength = 5;
constexpr int LoadControl = 6;
constexpr int DisplacementControl = 7;
constexpr int Newmark1 = 9;
constexpr int HHT1 = 10;
constexpr int MinUnbalDispNorm = 11;
constexpr int ArcLength1 = 12;
constexpr int StaticSensitivityIntegrator = 13;
constexpr int HSConstraint = 14;
} // namespace integrator
// The domain decomposition analysis and its algorithm, which only the
// broker makes.
namespace domainDecompAlgo {
constexpr int DomainDecompAlgo = 1;
}
namespace domainDecompAnalysis {
constexpr int DomainDecompositionAnalysis = 1;
}
// Linear systems and their solvers: two families, which the broker pairs.
namespace linearSOE {
constexpr int FullGenLinSOE = 1;
constexpr int BandGenLinSOE = 2;
constexpr int BandSPDLinSOE = 3;
constexpr int ProfileSPDLinSOE = 4;
constexpr int SparseGenColLinSOE = 6;
constexpr int UmfpackGenLinSOE = 10; // not rebuilt by the broker
constexpr int SymSparseLinSOE = 11;  // not rebuilt by the broker
} // namespace linearSOE
namespace linearSolver {
constexpr int FullGenLinLapackSolver = 1;
constexpr int BandGenLinLapackSolver = 2;
constexpr int BandSPDLinLapackSolver = 3;
constexpr int ProfileSPDLinDirectSolver = 4;
constexpr int ProfileSPDLinSubstrSolver = 5; // 4 on its direct-solver side
constexpr int SuperLU = 11;
constexpr int UmfpackGenLinSolver = 14; // not rebuilt by the broker
constexpr int SymSparseLinSolver = 15;  // not rebuilt by the broker
} // namespace linearSolver

} // namespace classTags

#endif
