#ifndef TARVELIN_BROKER_FEM_OBJECTBROKERALLCLASSES_H
#define TARVELIN_BROKER_FEM_OBJECTBROKERALLCLASSES_H

// The object broker of the program: it makes a blank object of every class a
// model can save, from the class tag the object was saved with, so that the
// object can receive its state. A class tag it does not know is reported
// ("FEM_ObjectBroker::<factory> - ..."), and none is returned. The caller
// owns what it gets; the broker never deletes what it made.

#include "persistence/FEM_ObjectBroker.h"

class Domain;

class FEM_ObjectBrokerAllClasses : public FEM_ObjectBroker {
public:
    // modelDomain: the Domain in which the liquefiable soil springs it makes
    // find their adjoining soil elements (none: they are given none).
    explicit FEM_ObjectBrokerAllClasses(Domain *modelDomain = nullptr);
    ~FEM_ObjectBrokerAllClasses() override;

    Node *getNewNode(int classTag) override;
    Element *getNewElement(int classTag) override;
    SP_Constraint *getNewSP(int classTag) override;
    MP_Constraint *getNewMP(int classTag) override;
    NodalLoad *getNewNodalLoad(int classTag) override;
    ElementalLoad *getNewElementalLoad(int classTag) override;
    LoadPattern *getPtrLoadPattern(int classTag) override;
    TimeSeries *getPtrTimeSeries(int classTag) override;
    TimeSeriesIntegrator *getPtrTimeSeriesIntegrator(int classTag) override;
    GroundMotion *getPtrGroundMotion(int classTag) override;

    UniaxialMaterial *getNewUniaxialMaterial(int classTag) override;
    NDMaterial *getNewNDMaterial(int classTag) override;
    SectionForceDeformation *getNewSection(int classTag) override;
    Fiber *getNewFiber(int classTag) override;

    CrdTransf2d *getCrdTransf2d(int classTag) override;
    CrdTransf3d *getCrdTransf3d(int classTag) override;
    BeamIntegration *getBeamIntegration(int classTag) override;

    ConvergenceTest *getNewConvergenceTest(int classTag) override;
    GraphNumberer *getPtrNewGraphNumberer(int classTag) override;

    Matrix *getPtrNewMatrix(int classTag, int rows, int columns) override;
    Vector *getPtrNewVector(int classTag, int size) override;
    ID *getPtrNewID(int classTag, int size) override;

    ConstraintHandler *getNewConstraintHandler(int classTag) override;
    DOF_Numberer *getNewNumberer(int classTag) override;
    AnalysisModel *getNewAnalysisModel(int classTag) override;
    EquiSolnAlgo *getNewEquiSolnAlgo(int classTag) override;
    DomainDecompAlgo *getNewDomainDecompAlgo(int classTag) override;
    StaticIntegrator *getNewStaticIntegrator(int classTag) override;
    TransientIntegrator *getNewTransientIntegrator(int classTag) override;
    IncrementalIntegrator *getNewIncrementalIntegrator(int classTag) override;
    LinearSOE *getNewLinearSOE(int systemClassTag, int solverClassTag) override;
    LinearSystemSolver *lastCreatedLinearSolver() override;
    LinearSOE *getNewLinearSOEWithDomainSolver(int systemClassTag, int solverClassTag) override;
    DomainSolver *getNewDomainSolver() override;
    DomainDecompositionAnalysis *getNewDomainDecompAnalysis(int classTag,
                                                            Subdomain &theSubdomain) override;

private:
    Domain *modelDomain;
    LinearSystemSolver *lastLinearSolver;
    DomainSolver *lastDomainSolver;
};

#endif
