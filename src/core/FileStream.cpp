/*
 * Formats values and raw bytes into one OutputFile, with fileOpen as the gate: setFile raises it
 * once the open has worked, close lowers it, and writes and format settings do nothing while it is
 * 0. The formatted operators other than the C string one go through put, and the sized writes end
 * in the void overload. A failed write does not show in what these calls return; a caller has to
 * ask failure().
 */
#include "core/FileStream.h"

#include <cerrno>
#include <iostream>

#include "core/StreamFormat.h"
#include "core/SystemReason.h"

FileStream::FileStream() : fileOpen(0), floatFlags(0) {}

FileStream::~FileStream() {
    if (fileOpen)
        theFile.close();
}

int FileStream::setFile(const char *fileName, int append) {
    // With fileOpen lowered first, a failed reopen leaves a stream that drops its output rather
    // than one that writes to a closed file.
    if (fileOpen) {
        theFile.close();
        fileOpen = 0;
    }
    theFile.clear();
    // Cleared so that a value left by some earlier call is not reported as the reason this open
    // failed.
    errno = 0;
    theFile.open(fileName, append ? (std::ios::out | std::ios::app) : (std::ios::out | std::ios::trunc));
    if (!theFile.is_open()) {
        // Saved at once, because writing to std::cerr may itself change errno.
        const int error = errno;
        std::cerr << "WARNING - FileStream::setFile()"
                  << " - could not open file " << fileName << systemReason(error) << std::endl;
        // The caller names the reason in its own refusal too.
        errno = error;
        return -1;
    }
    fileOpen = 1;
    return 0;
}

int FileStream::setPrecision(int digits) {
    if (fileOpen)
        theFile.precision(digits);
    return 0;
}

int FileStream::setFloatField(int kind) {
    int request = streamformat::request(kind);
    if (fileOpen && request != 0) {
        // Requests add up: the bits of earlier calls stay set, and apply gets the whole set each
        // time.
        floatFlags |= request;
        streamformat::apply(theFile, floatFlags);
    }
    return 0;
}

int FileStream::close() {
    if (fileOpen)
        theFile.close();
    fileOpen = 0;
    return 0;
}

void FileStream::flush() {
    if (fileOpen)
        theFile.flush();
}

int FileStream::failure() const {
    return theFile.failure();
}

template <class T> MessageStream &FileStream::put(const T &value) {
    if (fileOpen)
        theFile << value;
    return *this;
}

MessageStream &FileStream::write(const void *bytes, int n) {
    if (fileOpen)
        theFile.write(static_cast<const char *>(bytes), n);
    return *this;
}
MessageStream &FileStream::write(const signed char *s, int n) {
    // The cast selects the void overload; without it the call would pick this same function and
    // recurse without end.
    return write(static_cast<const void *>(s), n);
}
MessageStream &FileStream::write(const unsigned char *s, int n) {
    return write(static_cast<const void *>(s), n);
}
MessageStream &FileStream::write(const char *s, int n) {
    return write(static_cast<const void *>(s), n);
}

MessageStream &FileStream::operator<<(float value) { return put(value); }
MessageStream &FileStream::operator<<(double value) { return put(value); }
MessageStream &FileStream::operator<<(bool value) { return put(value); }
MessageStream &FileStream::operator<<(unsigned short value) { return put(value); }
MessageStream &FileStream::operator<<(short value) { return put(value); }
MessageStream &FileStream::operator<<(unsigned long value) { return put(value); }
MessageStream &FileStream::operator<<(long value) { return put(value); }
MessageStream &FileStream::operator<<(unsigned int value) { return put(value); }
MessageStream &FileStream::operator<<(int value) { return put(value); }
MessageStream &FileStream::operator<<(const void *value) { return put(value); }
MessageStream &FileStream::operator<<(const signed char *s) { return put(s); }
MessageStream &FileStream::operator<<(const unsigned char *s) { return put(s); }
MessageStream &FileStream::operator<<(signed char c) { return put(c); }
MessageStream &FileStream::operator<<(unsigned char c) { return put(c); }
MessageStream &FileStream::operator<<(char c) { return put(c); }

MessageStream &FileStream::operator<<(const char *s) {
    if (fileOpen) {
        theFile << s;
        // The other operators leave their output buffered, so numbers put before a string reach
        // the file along with it.
        theFile.flush();
    }
    return *this;
}
