#ifndef TARVELIN_CORE_TAGGEDOBJECTITER_H
#define TARVELIN_CORE_TAGGEDOBJECTITER_H

// Walks the objects of a TaggedObjectStorage: each call gives the next
// object, then null at the end. reset starts again from the beginning.

class TaggedObject;

class TaggedObjectIter {
public:
    virtual ~TaggedObjectIter() = default;

    virtual void reset() = 0;
    virtual TaggedObject *operator()() = 0;
};

#endif
