#ifndef TARVELIN_RELIABILITY_RELIABILITYITEM_H
#define TARVELIN_RELIABILITY_RELIABILITYITEM_H

// Base of everything the reliability model keeps by tag: random variables,
// correlation coefficients, limit-state functions, positioners and the
// random-process pieces. Besides the tag it carries one auxiliary integer.

#include "core/TaggedObject.h"

// Wholly defined here: the random-process series of the Domain reach
// filters, modulating functions and spectra through their headers alone,
// and a build that checks dynamic types needs the type information of this
// base wherever they are used, without the reliability library.
class ReliabilityItem : public TaggedObject {
public:
    // The class tag identifies the kind of item; it is not kept.
    ReliabilityItem(int tag, int /*classTag*/) : TaggedObject(tag) {}
    ~ReliabilityItem() override = default;

    void Print(MessageStream &s, int flag = 0) override = 0;
    virtual void setAuxTag(int newAuxTag) { auxTag = newAuxTag; }
    virtual int getAuxTag() { return auxTag; }

    // Renumbering (rvReduction) changes the tag of an item that is not held
    // in a container at the time.
    int setNewTag(int newTag) {
        setTag(newTag);
        return 0;
    }

private:
    int auxTag = 0;
};

#endif
