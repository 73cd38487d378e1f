#ifndef TARVELIN_TESTS_ANALYSIS_MASSSPRINGELEMENT_H
#define TARVELIN_TESTS_ANALYSIS_MASSSPRINGELEMENT_H

// A linear test element with its own stiffness and mass over the dofs of its
// nodes laid end to end, for the transient and eigen tests before the element
// library exists. Its resisting force is K u - P (P the inertia loads of
// support excitation); with inertia it adds M a and the Rayleigh damping
// force from the trial accelerations and velocities, as real elements do.
// Header-only so that the equation tests can use it too.

#include <vector>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "domain/Node.h"

class MassSpringElement : public Element {
public:
    MassSpringElement(int tag, const ID &nodeTags, const Matrix &K, const Matrix &M)
        : Element(tag, 992), K(K), M(M), connectedNodes(nodeTags),
          nodes(static_cast<size_t>(nodeTags.Size()), nullptr), load(K.noRows()), force(K.noRows()),
          work(K.noRows()) {}

    void Print(MessageStream &s, int) override { s << "MassSpringElement " << getTag() << "\n"; }
    void setDomain(Domain *theDomain) override {
        for (int i = 0; i < connectedNodes.Size(); i++)
            nodes[static_cast<size_t>(i)] =
                theDomain != nullptr ? theDomain->getNode(connectedNodes(i)) : nullptr;
        Element::setDomain(theDomain);
    }

    int getNumNodes() const override { return connectedNodes.Size(); }
    const ID &getNodeTags() const override { return connectedNodes; }
    Node **getNodePtrs() override { return nodes.data(); }
    int getNumDOF() const override { return K.noRows(); }

    int revertToLastCommit() override { return 0; }

    const Matrix &getTangentStiff() override { return K; }
    const Matrix &getInitialStiff() override { return K; }
    const Matrix &getMass() override { return M; }

    void zeroLoad() override { load.Zero(); }
    int addLoad(ElementalLoad *, double) override { return 0; }
    int addInertiaLoadToUnbalance(const Vector &accelG) override {
        int position = 0;
        for (Node *n : nodes) {
            const Vector &Ra = n->getRV(accelG);
            for (int i = 0; i < Ra.Size() && position < work.Size(); i++)
                work(position++) = Ra(i);
        }
        load.addMatrixVector(1.0, M, work, -1.0);
        return 0;
    }

    const Vector &getResistingForce() override {
        gather(work, &Node::getTrialDisp);
        force.addMatrixVector(0.0, K, work, 1.0);
        force.addVector(1.0, load, -1.0);
        return force;
    }
    const Vector &getResistingForceIncInertia() override {
        getResistingForce();
        gather(work, &Node::getTrialAccel);
        force.addMatrixVector(1.0, M, work, 1.0);
        force.addVector(1.0, getRayleighDampingForces(), 1.0);
        return force;
    }

    int sendSelf(int, ObjectChannel &) override { return 0; }
    int recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) override { return 0; }

    Matrix K;
    Matrix M;

private:
    void gather(Vector &into, const Vector &(Node::*value)()) {
        int position = 0;
        for (Node *n : nodes) {
            const Vector &v = (n->*value)();
            for (int i = 0; i < v.Size() && position < into.Size(); i++)
                into(position++) = v(i);
        }
    }

    ID connectedNodes;
    std::vector<Node *> nodes;
    Vector load;
    Vector force;
    Vector work;
};

#endif
