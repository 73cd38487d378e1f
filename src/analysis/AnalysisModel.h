#ifndef TARVELIN_ANALYSIS_ANALYSISMODEL_H
#define TARVELIN_ANALYSIS_ANALYSISMODEL_H

// The container between the Domain and the analysis pieces: it holds the
// FE_Elements and DOF_Groups that the constraint handler creates (it does not
// own them), the number of equations the numberer found, and the DOF graphs
// built from them; it forwards load application, update, commit, revert and
// time to the Domain.

#include "core/TransmittableObject.h"

class AnalysisModelDOF_Iter;
class AnalysisModelFE_Iter;
class DOF_Graph;
class DOF_Group;
class DOF_GroupGraph;
class DOF_GrpIter;
class Domain;
class FE_EleIter;
class FE_Element;
class Graph;
class Vector;

class AnalysisModel : public TransmittableObject {
public:
    AnalysisModel();
    ~AnalysisModel() override;

    AnalysisModel(const AnalysisModel &) = delete;
    AnalysisModel &operator=(const AnalysisModel &) = delete;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    virtual bool addFE_Element(FE_Element *theElement);
    virtual bool addDOF_Group(DOF_Group *theGroup);
    virtual void clearAll();

    virtual int getNumDOF_Groups() const;
    virtual DOF_Group *getDOF_GroupPtr(int tag);
    // Each resets and returns the model's one iterator: one walk at a time.
    virtual FE_EleIter &getFEs();
    virtual DOF_GrpIter &getDOFs();

    virtual void setNumEqn(int numEqn);
    virtual int getNumEqn() const;

    // Built from the model's content on the first request after clearAll
    // or releaseGraphs.
    virtual Graph &getDOFGraph();
    virtual Graph &getDOFGroupGraph();
    // Lets both graphs go: once the numberer and the system have been given
    // them, the analysis needs neither, and the equation graph of a large
    // model is as large as its assembled matrix.
    void releaseGraphs();

    virtual void setResponse(const Vector &disp, const Vector &vel, const Vector &accel);
    virtual void setDisp(const Vector &disp);
    virtual void setVel(const Vector &vel);
    virtual void setAccel(const Vector &accel);
    virtual void incrDisp(const Vector &disp);
    virtual void incrVel(const Vector &vel);
    virtual void incrAccel(const Vector &accel);

    virtual void setNumEigenvectors(int numEigenvectors);
    virtual void setEigenvector(int mode, const Vector &eigenvector);
    virtual void setEigenvalues(const Vector &eigenvalues);

    virtual void setLinks(Domain &theDomain);
    virtual void applyLoadDomain(double pseudoTime);
    virtual int updateDomain(double newTime, double dT);
    virtual int updateDomain();
    virtual int commitDomain();
    virtual int revertDomainToLastCommit();
    virtual double getCurrentDomainTime();
    virtual void setCurrentDomainTime(double newTime);
    virtual int setRayleighDampingFactors(double alphaM, double betaK, double betaK0,
                                          double betaKc);

    // The linked Domain, null before setLinks.
    Domain *getDomainPtr() const;

private:
    friend class AnalysisModelDOF_Iter;
    friend class AnalysisModelFE_Iter;

    Domain *myDomain;
    DOF_Graph *myDOFGraph;
    DOF_GroupGraph *myGroupGraph;
    int numFE;
    int numDOF;
    int numEqn;
    int sizeFE;
    int sizeDOF;
    FE_Element **theFEs;
    DOF_Group **theDOFs;
    AnalysisModelFE_Iter *theFEIter;
    AnalysisModelDOF_Iter *theDOFIter;
};

#endif
