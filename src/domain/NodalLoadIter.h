#ifndef TARVELIN_DOMAIN_NODALLOADITER_H
#define TARVELIN_DOMAIN_NODALLOADITER_H

// Walks the nodal loads of a load pattern in container order; the call
// operator gives the next one, or null at the end.

class NodalLoad;
class TaggedObjectStorage;
class TaggedObjectIter;

class NodalLoadIter {
public:
    explicit NodalLoadIter(TaggedObjectStorage *theStorage);
    virtual ~NodalLoadIter();

    virtual NodalLoad *operator()();
    virtual void reset();

private:
    TaggedObjectIter &myIter;
};

#endif
