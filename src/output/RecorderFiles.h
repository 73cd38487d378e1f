#ifndef TARVELIN_OUTPUT_RECORDERFILES_H
#define TARVELIN_OUTPUT_RECORDERFILES_H

// The files the live recorders write. A recorder claims its file before it
// opens it, so that a second recorder on the same file (which would empty
// it, or rewrite it under the first one's lines) is refused instead; the
// claim goes when the recorder does. Names that reach one file by different
// paths ("out.txt", "./out.txt") are one file.

#include <set>
#include <string>

class RecorderFiles {
public:
    // True, and the file taken, when no other recorder has it.
    static bool claim(const std::string &fileName);
    // Gives the file back; a name never claimed is ignored.
    static void release(const std::string &fileName);

private:
    static std::string key(const std::string &fileName);
    static std::set<std::string> &claimed();
};

#endif
