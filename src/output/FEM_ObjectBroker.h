#ifndef TARVELIN_OUTPUT_FEM_OBJECTBROKER_H
#define TARVELIN_OUTPUT_FEM_OBJECTBROKER_H

// Creates blank objects from class tags so that recvSelf can fill them.
// The factories are added as the classes they make come to exist.

class FEM_ObjectBroker {
public:
    virtual ~FEM_ObjectBroker() = default;
};

#endif
