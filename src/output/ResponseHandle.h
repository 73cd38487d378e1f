#ifndef TARVELIN_OUTPUT_RESPONSEHANDLE_H
#define TARVELIN_OUTPUT_RESPONSEHANDLE_H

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
    virtual void print(std::ofstream &s, int flag = 0) { info.Print(s, flag); }
    virtual void print(MessageStream &s, int flag = 0) { info.Print(s, flag); }

protected:
    Information info;
};

#endif
