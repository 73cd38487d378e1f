#ifndef TARVELIN_PERSISTENCE_OBJECTCHANNEL_H
#define TARVELIN_PERSISTENCE_OBJECTCHANNEL_H

// The channel through which every persistent object saves and restores itself:
// ID, Vector and Matrix messages keyed by (database tag, commit tag), plus whole
// objects. Datastores are the only channels of this system; channels to other
// processes do not exist, so the interface carries no peer address.

class ID;
class Vector;
class Matrix;
class TransmittableObject;
class FEM_ObjectBroker;

class ObjectChannel {
public:
    ObjectChannel() : serial(++lastSerial) {}
    virtual ~ObjectChannel() = default;

    // A number no other channel of the process has, not even one made at the
    // address of a deleted one: what a sender keeps to know that it last sent
    // to this very channel.
    int getSerial() const { return serial; }

    virtual int isDatastore() { return 0; }
    virtual int newDbTag() { return 0; }

    virtual int sendObj(int commitTag, TransmittableObject &object) = 0;
    virtual int recvObj(int commitTag, TransmittableObject &object, FEM_ObjectBroker &broker) = 0;

    virtual int sendMatrix(int dbTag, int commitTag, const Matrix &m) = 0;
    virtual int recvMatrix(int dbTag, int commitTag, Matrix &m) = 0;
    virtual int sendVector(int dbTag, int commitTag, const Vector &v) = 0;
    virtual int recvVector(int dbTag, int commitTag, Vector &v) = 0;
    virtual int sendID(int dbTag, int commitTag, const ID &id) = 0;
    virtual int recvID(int dbTag, int commitTag, ID &id) = 0;

private:
    int serial;
    inline static int lastSerial = 0;
};

#endif
