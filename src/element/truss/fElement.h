#ifndef TARVELIN_ELEMENT_TRUSS_FELEMENT_H
#define TARVELIN_ELEMENT_TRUSS_FELEMENT_H

// An element whose behaviour comes from an element routine of the Skelm
// library, chosen by the element type (1 to 5). Before each request the
// element gathers its nodes' coordinates and values into work arrays
// shared by every fElement, places its control values and history in the
// library's shared areas, calls the routine with a request code, copies
// the history back and hands the routine's matrix or vector on. Results
// are valid until the next request of any fElement.
//
// The shared arrays hold at most 64 element dofs and 65 coordinates, and
// the history area 10000 values: an element that needs more is refused at
// setDomain (or at every request, for the history) rather than written past.
// An element whose nodes are missing or do not match has no nodes: every
// request then answers a 1 x 1 zero result, and isAttached is false.
//
// Neither fElement nor its subclasses can be sent or restored.

#include <vector>

#include "core/ID.h"
#include "core/Vector.h"
#include "domain/Element.h"

class Matrix;
class Node;

class fElement : public Element {
public:
    fElement(int tag, int classTag, int eleType, int dataSize, int numNodes, int ndm, int ndf,
             int historySize, int extraHistorySize);
    ~fElement() override;

    bool isAttached() const { return numNodes != 0; }

    int getNumNodes() const override;
    const ID &getNodeTags() const override;
    Node **getNodePtrs() override;
    int getNumDOF() const override;
    void setDomain(Domain *theDomain) override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;
    int update() override;

    const Matrix &getTangentStiff() override;
    // The first tangent, kept from the first call on.
    const Matrix &getInitialStiff() override;
    const Matrix &getDamp() override;
    const Matrix &getMass() override;

    void zeroLoad() override;
    int addLoad(ElementalLoad *theLoad, double loadFactor) override;
    int addInertiaLoadToUnbalance(const Vector &accel) override;

    const Vector &getResistingForce() override;
    const Vector &getResistingForceIncInertia() override;

    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;
    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;
    int activateParameter(int parameterID) override;
    int displaySelf(Renderer &viewer, int displayMode, float fact) override;
    void Print(MessageStream &s, int flag = 0) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

protected:
    // Calls the routine of the element type with the channels, the
    // (stiffness, damping, mass) factors and the request; the dof count the
    // routine left, 0 without nodes, -1 when the history does not fit the
    // library's area.
    virtual int invokefRoutine(int inputChannel, int outputChannel, const double factors[3],
                               int request);
    // Gathers the nodes' tags, coordinates and values (velocities and
    // accelerations with motion) into the work arrays; the dof count.
    virtual int readyRoutine(bool withMotion);
    // Runs the routine's set-up request, which may size the history.
    virtual int initRoutine(int request);

    std::vector<double> elementData;
    ID externalNodeTags;

private:
    // The result a request returns, checked against the size readyRoutine
    // gave; the routine's work matrix and vector of that size.
    bool checkSize(int ready, int invoked);
    Matrix &workMatrix(int size);
    Vector &workVector(int size);
    void detach();

    std::vector<double> history; // committed, trial, then never-copied values
    std::vector<Node *> nodes;
    std::vector<double> u; // displacements seen at the last routine call
    int eleType;
    int ndf;
    int numNodes;
    int ndm;
    int historySize;
    int extraHistorySize;
    int updateCount;
    Vector loadVector;
    Vector accelerations;
    Matrix *initialStiffness;
};

#endif
