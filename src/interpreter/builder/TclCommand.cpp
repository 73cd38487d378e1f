#include "interpreter/builder/TclCommand.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <vector>

namespace {

template <class T> std::string format(const char *pattern, T value) {
    int length = std::snprintf(nullptr, 0, pattern, value);
    if (length <= 0)
        return std::string();
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::snprintf(text.data(), text.size(), pattern, value);
    return std::string(text.data(), static_cast<size_t>(length));
}

} // namespace

std::string formatNumber(const char *format, double value) {
    return ::format(format, value);
}

std::string formatNumber(const char *format, int value) {
    return ::format(format, value);
}

namespace {

// A word of at most nine decimal digits, the first not 0 (or 0 alone),
// after an optional sign and with nothing else: the value Tcl gives it,
// read without the cost of a Tcl object. Anything else (blanks, leading
// zeros, other bases, more digits) is left to Tcl.
bool plainDecimal(const char *word, int *value) {
    const char *c = word;
    bool negative = *c == '-';
    if (*c == '-' || *c == '+')
        c++;
    if (*c < '0' || *c > '9' || (*c == '0' && c[1] != '\0'))
        return false;
    int digits = 0, result = 0;
    for (; *c >= '0' && *c <= '9'; c++) {
        if (++digits > 9)
            return false;
        result = 10 * result + (*c - '0');
    }
    if (*c != '\0')
        return false;
    *value = negative ? -result : result;
    return true;
}

} // namespace

int getIntWord(Tcl_Interp *interp, const char *word, int *value) {
    if (word == nullptr)
        return TCL_ERROR;
    // Element and node commands read many small integers.
    if (plainDecimal(word, value))
        return TCL_OK;
    Tcl_Obj *object = Tcl_NewStringObj(word, -1);
    Tcl_IncrRefCount(object);
    Tcl_WideInt wide = 0;
    int result = Tcl_GetWideIntFromObj(interp, object, &wide);
    Tcl_DecrRefCount(object);
    if (result != TCL_OK)
        return TCL_ERROR;
    // Tcl wraps words up to 2^64 - 1 into the signed range as well: a sign
    // that differs from the word's is such a wrap.
    const char *first = word;
    while (std::isspace(static_cast<unsigned char>(*first)))
        first++;
    bool negativeWord = *first == '-';
    bool wrapped = wide != 0 && (wide < 0) != negativeWord;
    if (wrapped || wide < INT_MIN || wide > INT_MAX) {
        if (interp != nullptr)
            setResult(interp,
                      std::string("integer value too large to represent: \"") + word + "\"");
        return TCL_ERROR;
    }
    *value = static_cast<int>(wide);
    return TCL_OK;
}

void setResult(Tcl_Interp *interp, const std::string &text) {
    Tcl_SetObjResult(interp, Tcl_NewStringObj(text.c_str(), static_cast<int>(text.size())));
}

const char *const noMoreWords = "the command reads no more words";
const char *const readsNoWords = "the command reads no words";

void warnIgnoredWords(int argc, const char *const *argv, std::optional<int> tag, int first,
                      const char *why, const char *syntax, CommandName name) {
    const int nameWords = static_cast<int>(name);
    std::vector<int> indices;
    for (int i = first < nameWords ? nameWords : first; i < argc; i++)
        indices.push_back(i);
    warnIgnoredWords(argv, tag, indices, why, syntax, name);
}

void warnIgnoredWords(const char *const *argv, std::optional<int> tag,
                      const std::vector<int> &indices, const char *why, const char *syntax,
                      CommandName name) {
    if (indices.empty())
        return;
    std::string command = argv[0];
    if (name == CommandName::wordAndType)
        command += std::string(" ") + argv[1];
    *consoleStream << "WARNING " << command;
    if (tag)
        *consoleStream << " " << *tag;
    *consoleStream << ": ";
    for (size_t k = 0; k < indices.size(); k++)
        *consoleStream << (k == 0 ? "" : " ") << argv[indices[k]];
    *consoleStream << (indices.size() == 1 ? " is" : " are") << " ignored; " << why << ": "
                   << command << (*syntax != '\0' ? " " : "") << syntax << "\n";
}
