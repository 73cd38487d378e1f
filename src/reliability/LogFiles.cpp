/*
 * Hands out one open output stream per name from a function-local static map, so repeated calls
 * with a name carry on writing where the last one stopped.
 */
#include "reliability/LogFiles.h"

#include <map>
#include <memory>
#include <string>

namespace logFiles {

std::ofstream &stream(const char *name) {
    static std::map<std::string, std::unique_ptr<std::ofstream>> files;
    std::unique_ptr<std::ofstream> &file = files[name];
    if (!file)
        file.reset(new std::ofstream(name, std::ios::out | std::ios::trunc));
    return *file;
}

} // namespace logFiles
