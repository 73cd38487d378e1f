#ifndef TARVELIN_DOMAIN_NODALLOAD_H
#define TARVELIN_DOMAIN_NODALLOAD_H

// A force vector on one node, scaled by its pattern's factor unless it is
// constant.

#include "domain/AppliedLoad.h"

class Node;
class Vector;

class NodalLoad : public AppliedLoad {
public:
    NodalLoad(int tag, int node, const Vector &theLoad, bool isLoadConstant = false);
    explicit NodalLoad(int classTag); // blank, for the broker
    ~NodalLoad() override;

    NodalLoad(const NodalLoad &) = delete;
    NodalLoad &operator=(const NodalLoad &) = delete;

    void setDomain(Domain *newDomain) override;
    void Print(MessageStream &s, int flag = 0) override;
    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;
    int activateParameter(int parameterID) override;

    void applyLoad(double loadFactor) override;
    virtual int getNodeTag() const;

    const Vector &getLoadSensitivity(int gradNumber);
    // The derivative of the applied load with respect to the active
    // parameter, added to the node's unbalanced load: the pattern's factor
    // (1.0 for a constant load) at the active component, and the load times
    // the factor's own sensitivity (random-process series).
    void applyLoadSensitivity(double loadFactor, double factorSensitivity);
    // The factor the load is applied with under a pattern factor.
    double appliedFactor(double loadFactor) const { return isLoadConstant ? 1.0 : loadFactor; }

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    int nodeTag;
    Node *loadedNode;
    Vector *load;
    bool isLoadConstant;
    int parameterID;
};

#endif
