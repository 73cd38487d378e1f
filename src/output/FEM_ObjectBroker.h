#ifndef TARVELIN_OUTPUT_FEM_OBJECTBROKER_H
#define TARVELIN_OUTPUT_FEM_OBJECTBROKER_H

// Creates blank objects from class tags so that recvSelf can fill them.
// The factories are added as the classes they make come to exist.

class UniaxialMaterial;

class FEM_ObjectBroker {
public:
    virtual ~FEM_ObjectBroker() = default;

    // A blank uniaxial material of the class, owned by the caller; none for
    // a class tag the broker does not know (the concrete broker answers).
    virtual UniaxialMaterial *getNewUniaxialMaterial(int /*classTag*/) { return nullptr; }
};

#endif
