#ifndef TARVELIN_PERSISTENCE_FEM_OBJECTBROKER_H
#define TARVELIN_PERSISTENCE_FEM_OBJECTBROKER_H

// Creates blank objects from class tags so that recvSelf can fill them.
// Each factory hands back a new object owned by the caller, or null for a
// class tag it does not know. The factories of this interface return null;
// the broker of all classes, above every family, makes the real objects.

class Node;
class Element;
class SP_Constraint;
class MP_Constraint;
class NodalLoad;
class ElementalLoad;
class LoadPattern;
class TimeSeries;
class TimeSeriesIntegrator;
class GroundMotion;

class UniaxialMaterial;
class NDMaterial;
class SectionForceDeformation;
class Fiber;
class CrdTransf2d;
class CrdTransf3d;
class BeamIntegration;
class ConvergenceTest;
class GraphNumberer;
class Matrix;
class Vector;
class ID;
class ConstraintHandler;
class DOF_Numberer;
class AnalysisModel;
class EquiSolnAlgo;
class DomainDecompAlgo;
class StaticIntegrator;
class TransientIntegrator;
class IncrementalIntegrator;
class LinearSOE;
class LinearSystemSolver;
class DomainSolver;
class DomainDecompositionAnalysis;
class Subdomain;

class FEM_ObjectBroker {
public:
    virtual ~FEM_ObjectBroker() = default;

    virtual Node *getNewNode(int /*classTag*/) { return nullptr; }
    virtual Element *getNewElement(int /*classTag*/) { return nullptr; }
    virtual SP_Constraint *getNewSP(int /*classTag*/) { return nullptr; }
    virtual MP_Constraint *getNewMP(int /*classTag*/) { return nullptr; }
    virtual NodalLoad *getNewNodalLoad(int /*classTag*/) { return nullptr; }
    virtual ElementalLoad *getNewElementalLoad(int /*classTag*/) { return nullptr; }
    virtual LoadPattern *getPtrLoadPattern(int /*classTag*/) { return nullptr; }
    virtual TimeSeries *getPtrTimeSeries(int /*classTag*/) { return nullptr; }
    virtual TimeSeriesIntegrator *getPtrTimeSeriesIntegrator(int /*classTag*/) { return nullptr; }
    virtual GroundMotion *getPtrGroundMotion(int /*classTag*/) { return nullptr; }

    // A blank uniaxial material of the class, owned by the caller; none for
    // a class tag the broker does not know (the concrete broker answers).
    virtual UniaxialMaterial *getNewUniaxialMaterial(int /*classTag*/) { return nullptr; }
    virtual NDMaterial *getNewNDMaterial(int /*classTag*/) { return nullptr; }
    // Blank sections and section fibers, likewise.
    virtual SectionForceDeformation *getNewSection(int /*classTag*/) { return nullptr; }
    virtual Fiber *getNewFiber(int /*classTag*/) { return nullptr; }

    // Blank coordinate transformations of frame elements, owned by the
    // caller; none for a class tag the broker does not know.
    virtual CrdTransf2d *getCrdTransf2d(int /*classTag*/) { return nullptr; }
    virtual CrdTransf3d *getCrdTransf3d(int /*classTag*/) { return nullptr; }
    // Blank beam-integration rules of force-based frame elements, likewise.
    virtual BeamIntegration *getBeamIntegration(int /*classTag*/) { return nullptr; }

    // The analysis pieces that algorithms and numberers rebuild on receipt.
    virtual ConvergenceTest *getNewConvergenceTest(int /*classTag*/) { return nullptr; }
    virtual GraphNumberer *getPtrNewGraphNumberer(int /*classTag*/) { return nullptr; }

    // Zeroed value objects of the requested size (class tag 1).
    virtual Matrix *getPtrNewMatrix(int /*classTag*/, int /*rows*/, int /*columns*/) {
        return nullptr;
    }
    virtual Vector *getPtrNewVector(int /*classTag*/, int /*size*/) { return nullptr; }
    virtual ID *getPtrNewID(int /*classTag*/, int /*size*/) { return nullptr; }

    // The pieces of an analysis that travels through a channel (the domain
    // decomposition analysis of a subdomain).
    virtual ConstraintHandler *getNewConstraintHandler(int /*classTag*/) { return nullptr; }
    virtual DOF_Numberer *getNewNumberer(int /*classTag*/) { return nullptr; }
    virtual AnalysisModel *getNewAnalysisModel(int /*classTag*/) { return nullptr; }
    virtual EquiSolnAlgo *getNewEquiSolnAlgo(int /*classTag*/) { return nullptr; }
    virtual DomainDecompAlgo *getNewDomainDecompAlgo(int /*classTag*/) { return nullptr; }
    virtual StaticIntegrator *getNewStaticIntegrator(int /*classTag*/) { return nullptr; }
    virtual TransientIntegrator *getNewTransientIntegrator(int /*classTag*/) { return nullptr; }
    virtual IncrementalIntegrator *getNewIncrementalIntegrator(int /*classTag*/) { return nullptr; }
    // A system of equations made with its solver (the caller owns the system,
    // the system its solver); the solver is remembered until the next call.
    virtual LinearSOE *getNewLinearSOE(int /*systemClassTag*/, int /*solverClassTag*/) {
        return nullptr;
    }
    virtual LinearSystemSolver *lastCreatedLinearSolver() { return nullptr; }
    // The same for the systems whose solver also condenses a substructure:
    // the condensing part of the solver is remembered as the last domain
    // solver.
    virtual LinearSOE *getNewLinearSOEWithDomainSolver(int /*systemClassTag*/,
                                                       int /*solverClassTag*/) {
        return nullptr;
    }
    virtual DomainSolver *getNewDomainSolver() { return nullptr; }
    virtual DomainDecompositionAnalysis *getNewDomainDecompAnalysis(int /*classTag*/,
                                                                    Subdomain & /*theSubdomain*/) {
        return nullptr;
    }
};

#endif
