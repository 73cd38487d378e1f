#ifndef TARVELIN_MATERIAL_SECTION_SECTIONWORDS_H
#define TARVELIN_MATERIAL_SECTION_SECTIONWORDS_H

// Reading the words a recorder or the reliability layer hands to a section
// (fiber numbers, coordinates, material tags): each conversion takes the
// whole word or fails, so "3x" is no fiber 3.

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace sectionwords {

inline bool isWord(const char *word, const char *expected) {
    return word != nullptr && std::strcmp(word, expected) == 0;
}

inline bool readInt(const char *word, int &value) {
    if (word == nullptr || *word == '\0')
        return false;
    char *end = nullptr;
    errno = 0;
    long v = std::strtol(word, &end, 10);
    if (*end != '\0' || errno != 0 || v < INT_MIN || v > INT_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

inline bool readDouble(const char *word, double &value) {
    if (word == nullptr || *word == '\0')
        return false;
    char *end = nullptr;
    value = std::strtod(word, &end);
    return *end == '\0';
}

} // namespace sectionwords

#endif
