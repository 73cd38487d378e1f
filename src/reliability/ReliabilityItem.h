#ifndef TARVELIN_RELIABILITY_RELIABILITYITEM_H
#define TARVELIN_RELIABILITY_RELIABILITYITEM_H

// Base of everything the reliability model keeps by tag: random variables,
// correlation coefficients, limit-state functions, positioners and the
// random-process pieces. Besides the tag it carries one auxiliary integer.

#include "core/TaggedObject.h"

class ReliabilityItem : public TaggedObject {
public:
    // The class tag identifies the kind of item; it is not kept.
    ReliabilityItem(int tag, int classTag);
    ~ReliabilityItem() override;

    void Print(MessageStream &s, int flag = 0) override = 0;
    virtual void setAuxTag(int auxTag);
    virtual int getAuxTag();

    // Renumbering (rvReduction) changes the tag of an item that is not held
    // in a container at the time.
    int setNewTag(int newTag);

private:
    int auxTag = 0;
};

#endif
