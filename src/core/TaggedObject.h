#ifndef TARVELIN_CORE_TAGGEDOBJECT_H
#define TARVELIN_CORE_TAGGEDOBJECT_H

// Root of every object that the model and the analysis keep by an integer
// tag (nodes, elements, constraints, loads, materials, DOF groups, ...).
// It holds the tag and promises a printed description.

class MessageStream;

class TaggedObject {
public:
    explicit TaggedObject(int tag);
    virtual ~TaggedObject();

    virtual void Print(MessageStream &s, int flag = 0) = 0;

    int getTag() const { return tag; }

    // Every recvSelf sets the tag it received. The tag must not change while
    // the object sits in a TaggedObjectStorage: the container finds it by tag.
    void setTag(int newTag) { tag = newTag; }

private:
    int tag;
};

// Prints the object with flag 0.
MessageStream &operator<<(MessageStream &s, TaggedObject &object);

#endif
