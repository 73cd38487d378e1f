#ifndef TARVELIN_OUTPUT_FEM_OBJECTBROKER_H
#define TARVELIN_OUTPUT_FEM_OBJECTBROKER_H

// Creates blank objects from class tags so that recvSelf can fill them.
// Each factory hands back a new object owned by the caller, or null for a
// class tag it does not know. The factories of this interface return null;
// the broker of the output folder makes the real objects.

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
};

#endif
