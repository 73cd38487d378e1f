#ifndef TARVELIN_DOMAIN_VALUEFILEREADER_H
#define TARVELIN_DOMAIN_VALUEFILEREADER_H

// Reads the value files of the path series, the ground-motion records and
// the plastic bowl: plain text read as a stream of real numbers separated by
// white space. Reading stops at the first item that is not a number (a word,
// `nan`, `inf`, a number beyond the doubles) or at the end of the file; no
// header, count or line structure is expected. A file cut short by such an
// item is kept up to it, with a warning that says where it stopped, since a
// record that silently ends early is read as a quiet ground.

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "core/MessageStream.h"

namespace valuefile {

// Appends the numbers of the file to `values`; false when the file cannot be
// opened or read (missing, a directory, no permission), with the reason in
// errno. When an item that is not a finite number ends the reading before
// the end of the file, writes "WARNING <reader> - file <name>, line <l>: item
// <n>, "<item>", is not a number; the <n - 1> values before it are kept and
// the rest of the file is not read".
inline bool readNumbers(const char *fileName, std::vector<double> &values, const char *reader) {
    errno = 0;
    if (fileName == nullptr)
        return false;
    std::error_code error;
    if (std::filesystem::is_directory(fileName, error)) {
        errno = EISDIR;
        return false;
    }
    std::ifstream file(fileName, std::ios::binary);
    if (!file.is_open())
        return false;
    // The whole text at once: the offset of the item that stops the reading
    // is then known without asking the file for it at every number.
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return false;
    std::istringstream in(text);
    std::size_t kept = values.size();
    std::size_t start = 0;
    double value;
    while (true) {
        in >> std::ws;
        if (in.eof())
            return true;
        start = static_cast<std::size_t>(in.tellg());
        if (!(in >> value) || !std::isfinite(value))
            break;
        values.push_back(value);
    }
    std::size_t end = text.find_first_of(" \t\r\n\v\f", start);
    std::string item =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    long line = 1;
    for (std::size_t i = 0; i < start; i++)
        if (text[i] == '\n')
            line++;
    long count = static_cast<long>(values.size() - kept);
    *consoleStream << "WARNING " << reader << " - file " << fileName << ", line " << line
                   << ": item " << count + 1 << ", \"" << item << "\", is not a number; the "
                   << count << " values before it are kept and the rest of the file is not read\n";
    return true;
}

} // namespace valuefile

#endif
