#ifndef TARVELIN_PERSISTENCE_OBJECTCHANNEL_H
#define TARVELIN_PERSISTENCE_OBJECTCHANNEL_H

// The channel through which every persistent object saves and restores itself:
// ID, Vector and Matrix messages keyed by (database tag, commit tag), plus whole
// objects. Datastores are the only channels of this system; channels to other
// processes do not exist, so the interface carries no peer address.

#include <cmath>
#include <limits>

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

    // A restore reads stored files, which may be damaged: a receiver asks
    // these before it sizes anything from a received count, so that a bad
    // count is a refused restore and never a vast allocation. Each is true
    // when the channel holds a message of that kind and size under the key
    // (a channel that cannot look ahead takes any size up to
    // maxMessageSize). Sizes are taken in 64 bits, so that the product of
    // two received counts cannot overflow on its way here.
    bool holdsID(int dbTag, int commitTag, long long size) {
        return fits(size) && holdsMessage(idMessage, static_cast<int>(size), dbTag, commitTag);
    }
    bool holdsVector(int dbTag, int commitTag, long long size) {
        return fits(size) && holdsMessage(vectorMessage, static_cast<int>(size), dbTag, commitTag);
    }
    bool holdsMatrix(int dbTag, int commitTag, long long rows, long long columns) {
        return rows >= 0 && columns >= 0 && rows <= maxMessageSize && columns <= maxMessageSize &&
               fits(rows * columns) &&
               holdsMessage(matrixMessage, static_cast<int>(rows * columns), dbTag, commitTag);
    }

    // No message has more entries than this (a vector of 2^28 doubles is
    // 2 GB); larger sizes are damage whatever the channel.
    static constexpr long long maxMessageSize = 1LL << 28;

protected:
    // The channel lost messages it once held (a datastore whose files were
    // removed): it takes a new number, so that every sender that keeps
    // something sent once sends it again, as to a channel it never met.
    void renewSerial() { serial = ++lastSerial; }

    enum MessageKind { idMessage, vectorMessage, matrixMessage };
    virtual bool holdsMessage(MessageKind, int /*size*/, int /*dbTag*/, int /*commitTag*/) {
        return true;
    }

private:
    static bool fits(long long size) { return size >= 0 && size <= maxMessageSize; }

    int serial;
    inline static int lastSerial = 0;
};

// A whole number that was sent as a double (a tag, a count or a flag kept in
// a Vector), or `otherwise` when the received value is none: converting a
// NaN or a value beyond the int range is undefined, and a damaged file can
// hold either.
inline int intFromReceived(double value, int otherwise = -1) {
    if (!(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()))
        return otherwise;
    const double whole = std::trunc(value);
    return whole == value ? static_cast<int>(whole) : otherwise;
}

#endif
