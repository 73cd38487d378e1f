#ifndef TARVELIN_DOMAIN_BRICKSELFWEIGHT_H
#define TARVELIN_DOMAIN_BRICKSELFWEIGHT_H

#include "domain/ElementalLoad.h"

// The self weight of brick elements; the bricks compute it from their own
// density, so the load carries no values.
class BrickSelfWeight : public ElementalLoad {
public:
    BrickSelfWeight(int tag, const ID &theElementTags);
    BrickSelfWeight(); // blank, for the broker
    ~BrickSelfWeight() override;

    const Vector &getData(int &type, double loadFactor) override;
    void Print(MessageStream &s, int flag = 0) override;

    // This load cannot be sent.
    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;
};

#endif
