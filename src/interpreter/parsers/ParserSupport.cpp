/*
 * Builds the one-line console warning that names the command words a parser did not read: one
 * overload turns a starting index into a list of indices, and the other writes the line from such
 * a list.
 */
#include "interpreter/parsers/ParserSupport.h"

namespace parsers {

const char *const noMoreWords = "the command reads no more words";

void warnIgnoredWords(int argc, const char *const *argv, std::optional<int> tag, int first,
                      const char *why, const char *syntax) {
    std::vector<int> indices;
    // Words 0 and 1 are printed as the line's prefix, so the list starts at 2 at the earliest:
    // first = 0 with argc = 4 gives 2 and 3.
    for (int i = first < 2 ? 2 : first; i < argc; i++)
        indices.push_back(i);
    warnIgnoredWords(argv, tag, indices, why, syntax);
}

void warnIgnoredWords(const char *const *argv, std::optional<int> tag,
                      const std::vector<int> &indices, const char *why, const char *syntax) {
    // An empty list writes nothing, so parsers can call this after each success without testing
    // for leftover words.
    if (indices.empty())
        return;
    *consoleStream << "WARNING " << argv[0] << " " << argv[1];
    if (tag)
        *consoleStream << " " << *tag;
    *consoleStream << ": ";
    for (size_t k = 0; k < indices.size(); k++)
        *consoleStream << (k == 0 ? "" : " ") << argv[indices[k]];
    *consoleStream << (indices.size() == 1 ? " is" : " are") << " ignored; " << why << ": "
                   << argv[0] << " " << argv[1] << " " << syntax << "\n";
}

} // namespace parsers
