#include "core/OutputFile.h"

#include <cerrno>

// Each override clears errno before the library's own call, so that what it
// holds after a failure is the reason of that call's write.

void OutputFile::Buffer::note() {
    if (error == 0)
        error = errno != 0 ? errno : EIO;
}

OutputFile::Buffer::int_type OutputFile::Buffer::overflow(int_type c) {
    errno = 0;
    const int_type result = std::filebuf::overflow(c);
    if (traits_type::eq_int_type(result, traits_type::eof()))
        note();
    return result;
}

std::streamsize OutputFile::Buffer::xsputn(const char_type *s, std::streamsize n) {
    errno = 0;
    const std::streamsize written = std::filebuf::xsputn(s, n);
    if (written < n)
        note();
    return written;
}

int OutputFile::Buffer::sync() {
    errno = 0;
    const int result = std::filebuf::sync();
    if (result != 0)
        note();
    return result;
}

// The buffer is set once it exists, as the library's own file streams do.
OutputFile::OutputFile() : std::ostream(nullptr) {
    init(&buffer);
}

OutputFile::~OutputFile() {
    buffer.close();
}

void OutputFile::open(const std::string &name, std::ios::openmode mode) {
    buffer.error = 0;
    if (buffer.open(name, mode | std::ios::out) == nullptr)
        setstate(std::ios::failbit);
    else
        clear();
}

bool OutputFile::is_open() const {
    return buffer.is_open();
}

void OutputFile::close() {
    if (!buffer.is_open())
        return;
    errno = 0;
    if (buffer.close() == nullptr) {
        buffer.note();
        setstate(std::ios::failbit);
    }
}

int OutputFile::failure() const {
    return buffer.error;
}

void OutputFile::clearFailure() {
    buffer.error = 0;
}
