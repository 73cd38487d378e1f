#include "interpreter/builder/TclCommand.h"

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

void setResult(Tcl_Interp *interp, const std::string &text) {
    Tcl_SetObjResult(interp, Tcl_NewStringObj(text.c_str(), static_cast<int>(text.size())));
}
