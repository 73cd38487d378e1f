#ifndef TARVELIN_DOMAIN_NODE_H
#define TARVELIN_DOMAIN_NODE_H

// A point of the model with 1 to 3 coordinates and a number of degrees of
// freedom. It carries the trial, committed and incremental response of its
// dofs, the unbalanced load the patterns put on it, an optional lumped mass,
// the influence matrix R for support excitation, the eigenvectors of the last
// eigen analysis and the response sensitivities.
//
// Results handed out as `const Matrix &` by getMass (without mass) and
// getDamp live in a table shared by all nodes of the same dof count: they are
// valid only until the next such call on any node with that many dofs.

#include "domain/DomainItem.h"

class DOF_Group;
class Vector;
class Matrix;

class Node : public DomainItem {
public:
    Node(int tag, int ndof, double x);
    Node(int tag, int ndof, double x, double y);
    Node(int tag, int ndof, double x, double y, double z);
    explicit Node(int classTag); // a blank node for the object broker
    ~Node() override;

    Node(const Node &) = delete;
    Node &operator=(const Node &) = delete;

    void Print(MessageStream &s, int flag = 0) override;
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;
    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;
    int activateParameter(int parameterID) override;

    virtual int getNumDOF() const;
    virtual void setDOF_Group(DOF_Group *theGroup);
    virtual DOF_Group *getDOF_Group();
    virtual const Vector &getCoords() const;

    virtual const Vector &getDisp();
    virtual const Vector &getVel();
    virtual const Vector &getAccel();
    virtual const Vector &getIncrDisp();
    virtual const Vector &getIncrDeltaDisp();
    virtual const Vector &getTrialDisp();
    virtual const Vector &getTrialVel();
    virtual const Vector &getTrialAccel();

    virtual int setTrialDisp(const Vector &newTrialDisp);
    virtual int setTrialDisp(double value, int dof);
    virtual int setTrialVel(const Vector &newTrialVel);
    virtual int setTrialAccel(const Vector &newTrialAccel);
    virtual int incrTrialDisp(const Vector &incrDispl);
    virtual int incrTrialVel(const Vector &incrVel);
    virtual int incrTrialAccel(const Vector &incrAccel);

    virtual void zeroUnbalLoad();
    virtual int addunbalLoad(const Vector &add, double fact = 1.0);
    virtual int addInertiaLoadToUnbalance(const Vector &accelG, double fact = 1.0);
    virtual const Vector &getunbalLoad();
    virtual const Vector &getunbalLoadWithInertia();

    virtual int commitState();
    virtual int revertToLastCommit();
    virtual int revertToStart();

    virtual const Matrix &getMass();
    virtual int setMass(const Matrix &theMass);
    virtual int setNumColR(int numCol);
    virtual int setR(int row, int col, double value);
    virtual const Vector &getRV(const Vector &V);
    virtual int setRayleighDampingFactor(double alphaM);
    virtual double getRayleighDampingFactor() const;
    virtual const Matrix &getDamp();

    virtual int setNumEigenvectors(int numVectorsToStore);
    virtual int setEigenvectors(int mode, const Vector &eigenvector);
    // The eigenvectors (one column per mode), or null before any were set.
    virtual const Matrix *getEigenvectors();
    // Forgets the eigenvectors, so that the shapes of an earlier eigen
    // analysis are not taken for those of one that failed.
    void clearEigenvectors();

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    // Sensitivity results and hooks of the reliability layer.
    Matrix getMassSensitivity();
    // The derivative of the node's damping alphaM M: alphaM times the mass
    // derivative.
    Matrix getDampSensitivity();
    // True when the active parameter is an entry of the node's mass, so that
    // getMassSensitivity is not zero.
    bool hasMassSensitivity() const;
    int getCoordSensitivityIndex();
    int addInertiaLoadSensitivityToUnbalance(const Vector &accelG, double fact,
                                             bool somethingRandomInMotions);
    int storeSensitivity(const Vector *dispSens, const Vector *velSens, const Vector *accSens,
                         int gradNum, int numGrads);
    double getDispSensitivity(int dof, int gradNum);
    double getVelSensitivity(int dof, int gradNum);
    double getAccelSensitivity(int dof, int gradNum);
    // Whether a derivative of the displacement (or velocity) with respect to
    // gradient gradNum has been stored: the getters answer 0 otherwise.
    bool hasDispSensitivity(int gradNum) const;
    bool hasVelSensitivity(int gradNum) const;

private:
    void joinMatrixTable();
    // The mass, the damping or the coordinates changed: the domain's
    // parameter stamp moves.
    void tellParameterChange();
    void releaseResponses();
    void createDisp();
    void createVel();
    void createAccel();
    void createTrialAndCommitted(double *&array, Vector *&trial, Vector *&committed,
                                 const char *operation);
    bool fitsDofs(const Vector &v, const char *message) const;
    Vector &unbalanceVector();
    Vector &inertiaResult();
    int subtractInertia(const Matrix &M, const Vector &accelG, double fact);
    static double sensitivityEntry(const Matrix *sens, int dof, int gradNum);

    int numberDOF;
    DOF_Group *theDOF_Group;
    Vector *Crd;
    Vector *commitDisp, *commitVel, *commitAccel;
    Vector *trialDisp, *trialVel, *trialAccel;
    Vector *unbalLoad;
    Vector *incrDisp, *incrDeltaDisp;
    double *disp, *vel, *accel;
    int dbTagDisp, dbTagVel, dbTagAccel, dbTagLoad;
    Matrix *R;
    Matrix *mass;
    Vector *unbalLoadWithInertia;
    double alphaM;
    Matrix *theEigenvectors;
    Matrix *dispSensitivity, *velSensitivity, *accSensitivity;
    int parameterID;
    int matrixIndex;
};

#endif
