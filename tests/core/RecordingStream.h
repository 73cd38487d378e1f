#ifndef TARVELIN_TESTS_CORE_RECORDINGSTREAM_H
#define TARVELIN_TESTS_CORE_RECORDINGSTREAM_H

// A message stream that keeps what is written to it, and a guard that puts
// one in place of the console stream so a test can read the messages.

#include <sstream>
#include <string>

#include "core/MessageStream.h"

class RecordingStream : public MessageStream {
public:
    MessageStream &operator<<(double value) override { return put(value); }
    MessageStream &operator<<(int value) override { return put(value); }
    MessageStream &operator<<(long value) override { return put(value); }
    MessageStream &operator<<(const char *s) override { return put(s); }
    MessageStream &operator<<(char c) override { return put(c); }
    using MessageStream::operator<<;

    std::string text;

private:
    template <class T> MessageStream &put(const T &value) {
        std::ostringstream s;
        s << value;
        text += s.str();
        return *this;
    }
};

class ConsoleRecorder {
public:
    ConsoleRecorder() : saved(consoleStream) { consoleStream = &recorder; }
    ~ConsoleRecorder() { consoleStream = saved; }
    ConsoleRecorder(const ConsoleRecorder &) = delete;
    ConsoleRecorder &operator=(const ConsoleRecorder &) = delete;

    const std::string &text() const { return recorder.text; }
    void clear() { recorder.text.clear(); }

private:
    MessageStream *saved;
    RecordingStream recorder;
};

#endif
