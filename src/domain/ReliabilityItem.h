#ifndef TARVELIN_DOMAIN_RELIABILITYITEM_H
#define TARVELIN_DOMAIN_RELIABILITYITEM_H

// Base of everything the reliability model keeps by tag: random variables,
// correlation coefficients, limit-state functions, positioners and the
// random-process pieces. Besides the tag it carries one auxiliary integer.
//
// It is defined here whole: the random-process series of the Domain reach
// the filters, modulating functions and spectra built on it through their
// headers alone, without the reliability library.

#include "core/TaggedObject.h"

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
