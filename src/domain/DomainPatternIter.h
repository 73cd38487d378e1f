#ifndef TARVELIN_DOMAIN_DOMAINPATTERNITER_H
#define TARVELIN_DOMAIN_DOMAINPATTERNITER_H

class LoadPattern;
class TaggedObjectStorage;
class TaggedObjectIter;

// Walks the load patterns of the Domain in container order; the call
// operator gives the next one, or null at the end.
class DomainPatternIter {
public:
    explicit DomainPatternIter(TaggedObjectStorage *theStorage);
    virtual ~DomainPatternIter();

    virtual LoadPattern *operator()();
    virtual void reset();

private:
    TaggedObjectIter &myIter;
};

#endif
