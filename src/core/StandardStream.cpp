/*
 * Sends each value to std::cerr and, while echoOpen is set, to echoFile as well. Numbers, single
 * characters and most pointer types go through put, raw bytes through writeBytes, and text through
 * the const char * inserter, which also flushes. A failed echo write leaves echoFile in a bad
 * state until a text message ending in a newline calls checkEcho, which clears it. The precision
 * and notation setters reach the file just while it is open.
 */
#include "core/StandardStream.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "core/StreamFormat.h"
#include "core/SystemReason.h"

// The process-wide console stream. The pointer is constant-initialised, so it
// is valid in every static constructor; the object itself is built before main.
static StandardStream theConsoleStream;
MessageStream *consoleStream = &theConsoleStream;

StandardStream::StandardStream()
    : echoFailureSaid(false), echoOpen(0), consoleFlags(0), echoFlags(0) {}

StandardStream::~StandardStream() {
    if (echoOpen)
        echoFile.close();
}

// Closes an earlier echo file first, so after a failed open (-1) output goes to standard error
// alone.
int StandardStream::setFile(const char *fileName, int append) {
    if (echoOpen) {
        echoFile.close();
        echoOpen = 0;
    }
    echoFile.clear();
    // Zeroed so that a failed open that sets no errno yields 0, for which systemReason adds no
    // text.
    errno = 0;
    echoFile.open(fileName, append ? (std::ios::out | std::ios::app) : (std::ios::out | std::ios::trunc));
    if (!echoFile.is_open()) {
        // Saved before the warning is printed, since that output may itself change errno.
        const int error = errno;
        std::cerr << "WARNING - StandardStream::setFile()"
                  << " - could not open file " << fileName << systemReason(error) << std::endl;
        // The caller names the reason in its own refusal too.
        errno = error;
        return -1;
    }
    echoOpen = 1;
    echoName = fileName;
    echoFailureSaid = false;
    return 0;
}

// Failures of earlier put and writeBytes calls are found here too, because the stream state stays
// bad until it is cleared.
void StandardStream::checkEcho() {
    if (echoFile.good())
        return;
    if (!echoFailureSaid)
        std::cerr << "WARNING - StandardStream - could not write the log file " << echoName
                  << systemReason(echoFile.failure())
                  << ": messages from here on may be missing from it" << std::endl;
    echoFailureSaid = true;
    // A stream in a bad state drops what is inserted; clearing it lets the next message be tried,
    // and clearing the reason lets a later failure record its own.
    echoFile.clear();
    echoFile.clearFailure();
}

int StandardStream::setPrecision(int digits) {
    std::cerr.precision(digits);
    if (echoOpen)
        echoFile.precision(digits);
    return 0;
}

// Requests accumulate: kind 0 gives flags 1, fixed notation; a later kind 1 makes them 1 | 2 = 3,
// which apply turns into general notation. Any other kind changes nothing.
int StandardStream::setFloatField(int kind) {
    int request = streamformat::request(kind);
    if (request == 0)
        return 0;
    consoleFlags |= request;
    streamformat::apply(std::cerr, consoleFlags);
    if (echoOpen) {
        echoFlags |= request;
        streamformat::apply(echoFile, echoFlags);
    }
    return 0;
}

// Neither flushes nor checks the echo, so a number in mid-line may wait in the file's buffer until
// the next text message.
template <class T> MessageStream &StandardStream::put(const T &value) {
    std::cerr << value;
    if (echoOpen)
        echoFile << value;
    return *this;
}

// Exactly n bytes go out, embedded nulls included; the write overloads just cast their pointer and
// end here.
void StandardStream::writeBytes(const char *s, int n) {
    std::cerr.write(s, n);
    if (echoOpen)
        echoFile.write(s, n);
}

MessageStream &StandardStream::write(const void *bytes, int n) {
    writeBytes(static_cast<const char *>(bytes), n);
    return *this;
}
MessageStream &StandardStream::write(const signed char *s, int n) {
    writeBytes(reinterpret_cast<const char *>(s), n);
    return *this;
}
MessageStream &StandardStream::write(const unsigned char *s, int n) {
    writeBytes(reinterpret_cast<const char *>(s), n);
    return *this;
}
MessageStream &StandardStream::write(const char *s, int n) {
    writeBytes(s, n);
    return *this;
}

MessageStream &StandardStream::operator<<(float value) { return put(value); }
MessageStream &StandardStream::operator<<(double value) { return put(value); }
MessageStream &StandardStream::operator<<(bool value) { return put(value); }
MessageStream &StandardStream::operator<<(unsigned short value) { return put(value); }
MessageStream &StandardStream::operator<<(short value) { return put(value); }
MessageStream &StandardStream::operator<<(unsigned long value) { return put(value); }
MessageStream &StandardStream::operator<<(long value) { return put(value); }
MessageStream &StandardStream::operator<<(unsigned int value) { return put(value); }
MessageStream &StandardStream::operator<<(int value) { return put(value); }
MessageStream &StandardStream::operator<<(const void *value) { return put(value); }
MessageStream &StandardStream::operator<<(const signed char *s) { return put(s); }
MessageStream &StandardStream::operator<<(const unsigned char *s) { return put(s); }
MessageStream &StandardStream::operator<<(signed char c) { return put(c); }
MessageStream &StandardStream::operator<<(unsigned char c) { return put(c); }
MessageStream &StandardStream::operator<<(char c) { return put(c); }

// Text messages flush, so the console and the log file are complete up to the
// last message at any moment (a crash loses nothing already said).
MessageStream &StandardStream::operator<<(const char *s) {
    std::cerr << s;
    std::cerr.flush();
    if (echoOpen) {
        echoFile << s;
        echoFile.flush();
        // Said between two messages, not inside one.
        const std::size_t length = std::strlen(s);
        // The length test keeps s[length - 1] inside the text when s is empty. "done\n" has length
        // 5 and s[4] is the newline, so the echo is checked; after "step " the check waits for a
        // later message.
        if (length > 0 && s[length - 1] == '\n')
            checkEcho();
    }
    return *this;
}
