#ifndef TARVELIN_CORE_FILESTREAM_H
#define TARVELIN_CORE_FILESTREAM_H

// A message stream into a file only; output given before setFile is dropped.
// Used by the file form of `print` and by recorders that write text.

#include "core/MessageStream.h"
#include "core/OutputFile.h"

class FileStream : public MessageStream {
public:
    FileStream();
    ~FileStream() override;

    int setFile(const char *fileName, int append = 0) override;
    int setPrecision(int digits) override;
    int setFloatField(int kind) override;
    int close();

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

    // Flushes the file so that what was written survives a crash or `exit`.
    void flush();

    // Why the first write into the file failed (an errno value), 0 when
    // every one since setFile succeeded; kept after close, so that a
    // caller can tell whether the file holds all it was given.
    int failure() const;

private:
    template <class T> MessageStream &put(const T &value);

    OutputFile theFile;
    int fileOpen;
    int floatFlags;
};

#endif
