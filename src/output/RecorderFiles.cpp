#include "output/RecorderFiles.h"

#include <filesystem>
#include <system_error>

std::set<std::string> &RecorderFiles::claimed() {
    // Never destroyed: recorders held by the process-wide Domain give their
    // files back while statics are destroyed at exit, in whatever order.
    static std::set<std::string> *files = new std::set<std::string>();
    return *files;
}

std::string RecorderFiles::key(const std::string &fileName) {
    // The file need not exist yet: the part of the path that does is
    // resolved, the rest normalised. The path is made absolute first, so
    // that a name keys the same before and after its file exists.
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(fileName, error);
    if (error)
        return std::filesystem::path(fileName).lexically_normal().string();
    std::filesystem::path path = std::filesystem::weakly_canonical(absolute, error);
    if (error)
        return absolute.lexically_normal().string();
    return path.string();
}

bool RecorderFiles::claim(const std::string &fileName) {
    return claimed().insert(key(fileName)).second;
}

void RecorderFiles::release(const std::string &fileName) {
    claimed().erase(key(fileName));
}
