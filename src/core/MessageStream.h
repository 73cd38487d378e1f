#ifndef TARVELIN_CORE_MESSAGESTREAM_H
#define TARVELIN_CORE_MESSAGESTREAM_H

// The one output interface of the system: every warning, progress message and
// printed result goes through a MessageStream, never straight to std::cerr.
// The base does nothing; StandardStream and FileStream give it a destination.

#include <string>

class MessageStream {
public:
    MessageStream() = default;
    virtual ~MessageStream() = default;

    virtual int setFile(const char *fileName, int append = 0);
    virtual int setPrecision(int digits);
    virtual int setFloatField(int kind);
    virtual int setDigits(int n);
    virtual int setSpareOption(int n);

    virtual MessageStream &write(const void *bytes, int n);
    virtual MessageStream &write(const signed char *s, int n);
    virtual MessageStream &write(const unsigned char *s, int n);
    virtual MessageStream &write(const char *s, int n);

    virtual MessageStream &operator<<(float value);
    virtual MessageStream &operator<<(double value);
    virtual MessageStream &operator<<(bool value);
    virtual MessageStream &operator<<(unsigned short value);
    virtual MessageStream &operator<<(short value);
    virtual MessageStream &operator<<(unsigned long value);
    virtual MessageStream &operator<<(long value);
    virtual MessageStream &operator<<(unsigned int value);
    virtual MessageStream &operator<<(int value);
    virtual MessageStream &operator<<(const void *value);
    virtual MessageStream &operator<<(const signed char *s);
    virtual MessageStream &operator<<(const unsigned char *s);
    virtual MessageStream &operator<<(const char *s);
    virtual MessageStream &operator<<(signed char c);
    virtual MessageStream &operator<<(unsigned char c);
    virtual MessageStream &operator<<(char c);

    // Convenience for text built at run time (file names, Tcl words).
    MessageStream &operator<<(const std::string &s);
};

// The process-wide message stream (a StandardStream writing to standard
// error), built before main runs.
extern MessageStream *consoleStream;

#endif
