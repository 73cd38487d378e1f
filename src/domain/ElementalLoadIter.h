#ifndef TARVELIN_DOMAIN_ELEMENTALLOADITER_H
#define TARVELIN_DOMAIN_ELEMENTALLOADITER_H

// Walks the elemental loads of a load pattern in container order; the call
// operator gives the next one, or null at the end.

class ElementalLoad;
class TaggedObjectStorage;
class TaggedObjectIter;

class ElementalLoadIter {
public:
    explicit ElementalLoadIter(TaggedObjectStorage *theStorage);
    virtual ~ElementalLoadIter();

    virtual ElementalLoad *operator()();
    virtual void reset();

private:
    TaggedObjectIter &myIter;
};

#endif
