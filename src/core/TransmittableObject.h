#ifndef TARVELIN_CORE_TRANSMITTABLEOBJECT_H
#define TARVELIN_CORE_TRANSMITTABLEOBJECT_H

// Root of every object that can save itself to and restore itself from an
// ObjectChannel (a datastore). The class tag names the concrete class so that
// the object broker can build a blank one on the way back; the database tag
// is the key the channel gave the object on its first send (0 until then).

class ObjectChannel;
class FEM_ObjectBroker;

class TransmittableObject {
public:
    explicit TransmittableObject(int classTag);
    virtual ~TransmittableObject();

    // Both return 0 on success and a negative number on failure.
    virtual int sendSelf(int commitTag, ObjectChannel &channel) = 0;
    virtual int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) = 0;

    int getClassTag() const { return classTag; }
    int getDbTag() const { return dbTag; }
    void setDbTag(int newTag) { dbTag = newTag; }

private:
    int classTag;
    int dbTag;
};

#endif
