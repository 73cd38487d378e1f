#ifndef TARVELIN_CORE_STANDARDSTREAM_H
#define TARVELIN_CORE_STANDARDSTREAM_H

// The console stream: everything goes to standard error and, once setFile has
// succeeded, identically into an echo file (the log file of the session). A
// log file that cannot be written (its device is full) is said once on
// standard error, with the reason; messages go on being tried.

#include <string>

#include "core/MessageStream.h"
#include "core/OutputFile.h"

class StandardStream : public MessageStream {
public:
    StandardStream();
    ~StandardStream() override;

    int setFile(const char *fileName, int append = 0) override;
    int setPrecision(int digits) override;
    int setFloatField(int kind) override;

    MessageStream &write(const void *bytes, int n) override;
    MessageStream &write(const signed char *s, int n) override;
    MessageStream &write(const unsigned char *s, int n) override;
    MessageStream &write(const char *s, int n) override;

    MessageStream &operator<<(float value) override;
    MessageStream &operator<<(double value) override;
    MessageStream &operator<<(bool value) override;
    MessageStream &operator<<(unsigned short value) override;
    MessageStream &operator<<(short value) override;
    MessageStream &operator<<(unsigned long value) override;
    MessageStream &operator<<(long value) override;
    MessageStream &operator<<(unsigned int value) override;
    MessageStream &operator<<(int value) override;
    MessageStream &operator<<(const void *value) override;
    MessageStream &operator<<(const signed char *s) override;
    MessageStream &operator<<(const unsigned char *s) override;
    MessageStream &operator<<(const char *s) override;
    MessageStream &operator<<(signed char c) override;
    MessageStream &operator<<(unsigned char c) override;
    MessageStream &operator<<(char c) override;
    using MessageStream::operator<<;

private:
    template <class T> MessageStream &put(const T &value);
    void writeBytes(const char *s, int n);
    // Says, once for a log file, that a message could not be written into it.
    void checkEcho();

    OutputFile echoFile;
    std::string echoName;
    bool echoFailureSaid;
    int echoOpen;
    int consoleFlags; // notation requests applied to standard error
    int echoFlags;    // and to the echo file
};

#endif
