#ifndef TARVELIN_CORE_TAGGEDOBJECTSTORAGE_H
#define TARVELIN_CORE_TAGGEDOBJECTSTORAGE_H

// The container interface through which the Domain and the analysis model
// keep their tagged objects. A container holds pointers only: it deletes its
// objects in clearAll(true) and nowhere else.

class MessageStream;
class TaggedObject;
class TaggedObjectIter;

class TaggedObjectStorage {
public:
    virtual ~TaggedObjectStorage() = default;

    virtual int setSize(int newSize) = 0;
    virtual bool addComponent(TaggedObject *newComponent) = 0;
    virtual TaggedObject *removeComponent(int tag) = 0;
    virtual int getNumComponents() const = 0;
    virtual TaggedObject *getComponentPtr(int tag) = 0;

    // Resets the container's one iterator and returns it.
    virtual TaggedObjectIter &getComponents() = 0;

    // A new empty container of the same kind, owned by the caller.
    virtual TaggedObjectStorage *getEmptyCopy() = 0;
    virtual void clearAll(bool deleteObjects = true) = 0;

    virtual void Print(MessageStream &s, int flag = 0) = 0;
};

#endif
