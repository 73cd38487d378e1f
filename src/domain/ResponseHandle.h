#ifndef TARVELIN_DOMAIN_RESPONSEHANDLE_H
#define TARVELIN_DOMAIN_RESPONSEHANDLE_H

// What an element's or material's setResponse gives a recorder: a record
// shaped like the response, refilled by the object at every getResponse.
// The recorder owns the handle; the handle never owns or touches its object,
// so the objects may go before the recorders.

#include <fstream>

#include "core/Information.h"

class MessageStream;
class Vector;
class Matrix;

class ResponseHandle {
public:
    // The record starts as none, a double, or a copy of a vector or matrix
    // template of the response's size.
    ResponseHandle() = default;
    explicit ResponseHandle(double value) : info(value) {}
    explicit ResponseHandle(const Vector &value) : info(value) {}
    explicit ResponseHandle(const Matrix &value) : info(value) {}
    virtual ~ResponseHandle() = default;

    ResponseHandle(const ResponseHandle &) = delete;
    ResponseHandle &operator=(const ResponseHandle &) = delete;

    // Asks the object to refill the record: 0, or negative when the object
    // cannot give the response.
    virtual int getResponse() = 0;

    virtual Information &getInformation() { return info; }

    // The record's own print format; the flag is ignored.
    virtual void print(std::ostream &s, int flag = 0) { info.Print(s, flag); }
    virtual void print(MessageStream &s, int flag = 0) { info.Print(s, flag); }

protected:
    Information info;
};

// The handle an element's or material's setResponse returns: it remembers
// the object and the object's own response identifier, and at each request
// asks the object to refill the record. It does not own the object. The
// object's class is a parameter, so that this interface names no class above
// it; the handle is made where that class is known (ElementResponseHandle,
// MaterialResponseHandle).
template <class Responder> class ObjectResponseHandle : public ResponseHandle {
public:
    ObjectResponseHandle(Responder *object, int id) : theObject(object), responseID(id) {}
    ObjectResponseHandle(Responder *object, int id, double value)
        : ResponseHandle(value), theObject(object), responseID(id) {}
    ObjectResponseHandle(Responder *object, int id, const Vector &value)
        : ResponseHandle(value), theObject(object), responseID(id) {}
    ObjectResponseHandle(Responder *object, int id, const Matrix &value)
        : ResponseHandle(value), theObject(object), responseID(id) {}

    int getResponse() override { return theObject->getResponse(responseID, info); }

private:
    Responder *theObject;
    int responseID;
};

#endif
