#ifndef TARVELIN_ANALYSIS_DOMAINDECOMPOSITIONANALYSIS_H
#define TARVELIN_ANALYSIS_DOMAINDECOMPOSITIONANALYSIS_H

// The analysis of a subdomain that condenses its equations onto its external
// dofs: the interior equations are numbered first and the external ones
// last, a domain solver condenses the tangent and the residual, and after the
// outer solution the interior unknowns are recovered. It arrives with its
// pieces through a channel (only the object broker makes one), so until it
// has been received it has no pieces and refuses every operation.

#include "analysis/AnalysisBase.h"
#include "core/TransmittableObject.h"

class ConstraintHandler;
class DOF_Numberer;
class AnalysisModel;
class DomainDecompAlgo;
class IncrementalIntegrator;
class LinearSOE;
class DomainSolver;
class Subdomain;
class Matrix;
class Vector;
class EquiSolnAlgo;

class DomainDecompositionAnalysis : public AnalysisBase, public TransmittableObject {
public:
    explicit DomainDecompositionAnalysis(Subdomain &theSubdomain);
    ~DomainDecompositionAnalysis() override;

    // Numbers the interior first and the external dofs last and sizes the
    // system: 0, or negative when a piece is missing or fails.
    int domainChanged() override;
    // Deletes the pieces (the system deletes its solver).
    virtual void clearAll();

    virtual int getExternalEqnCount();
    virtual int getInternalEqnCount();

    virtual int newStep(double dT);
    virtual int solveCurrentStep();
    virtual int formTangent();
    virtual int formResidual();
    virtual int formCondensedProduct(const Vector &u);
    virtual const Matrix &getTangent();
    virtual const Vector &getResidual();
    virtual const Vector &getCondensedProduct();

    // The pieces come only through recvSelf: these refuse.
    virtual int setAlgorithm(EquiSolnAlgo &theAlgorithm);
    virtual int setIntegrator(IncrementalIntegrator &theIntegrator);
    virtual int setLinearSOE(LinearSOE &theSOE);

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

private:
    bool havePieces(const char *operation) const;
    // Rebuilds when the subdomain changed since the last look: 0 or negative.
    int checkDomain();

    Subdomain *theSubdomain;
    ConstraintHandler *theHandler;
    DOF_Numberer *theNumberer;
    AnalysisModel *theModel;
    DomainDecompAlgo *theAlgorithm;
    IncrementalIntegrator *theIntegrator;
    LinearSOE *theSOE;
    DomainSolver *theSolver;
    Vector *theResidual;
    int numEqn;
    int numExtEqn;
    bool tangentFormed;
    int tangentFormedCount;
};

#endif
