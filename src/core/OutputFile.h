#ifndef TARVELIN_CORE_OUTPUTFILE_H
#define TARVELIN_CORE_OUTPUTFILE_H

// A text file written through a standard output stream that keeps why its
// first write failed. The library's file streams say only that a write
// failed, and errno is gone by the time the caller looks: a response
// computed between two writes, or a later flush or close, may have set it
// to something else. Used in place of std::ofstream by the recorders and
// the message streams, which name the reason when a file fills up.

#include <fstream>
#include <ostream>
#include <string>

class OutputFile : public std::ostream {
public:
    OutputFile();
    ~OutputFile() override;
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // As std::ofstream's: on failure the stream fails and errno tells why.
    void open(const std::string &name, std::ios::openmode mode);
    bool is_open() const;
    // Writes what waits and closes the file; the stream fails when that
    // cannot be done.
    void close();

    // The reason (an errno value) of the first write that failed since the
    // file was opened or the reason was last cleared; 0 when none did.
    int failure() const;
    void clearFailure();

private:
    class Buffer : public std::filebuf {
    public:
        int error = 0;
        void note();

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char_type *s, std::streamsize n) override;
        int sync() override;
    };
    Buffer buffer;
};

#endif
