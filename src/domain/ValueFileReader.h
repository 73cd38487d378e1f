#ifndef TARVELIN_DOMAIN_VALUEFILEREADER_H
#define TARVELIN_DOMAIN_VALUEFILEREADER_H

// Reads the value files of the path series: plain text read as a stream of
// real numbers separated by white space. Reading stops at the first item that
// is not a number or at the end of the file; no header, count or line
// structure is expected.

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace valuefile {

// Appends the numbers of the file to `values`; false when the file cannot be
// opened or read (missing, a directory, no permission), with the reason in
// errno.
inline bool readNumbers(const char *fileName, std::vector<double> &values) {
    errno = 0;
    if (fileName == nullptr)
        return false;
    std::error_code error;
    if (std::filesystem::is_directory(fileName, error)) {
        errno = EISDIR;
        return false;
    }
    std::ifstream in(fileName);
    if (!in.is_open())
        return false;
    double value;
    while (in >> value)
        values.push_back(value);
    return !in.bad();
}

} // namespace valuefile

#endif
