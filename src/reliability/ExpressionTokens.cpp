/*
 * Parses indexed names and plain numbers strictly, and moves doubles into and out of a Tcl
 * interpreter. Failures come back as false, and the number readers accept a text only when nothing
 * is left over at its end.
 */
#include "reliability/ExpressionTokens.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace expressionTokens {

bool readIndices(const std::string &token, const char *prefix, int count, int *values) {
    const std::size_t prefixLength = std::strlen(prefix);
    if (token.compare(0, prefixLength, prefix) != 0)
        return false;
    std::size_t pos = prefixLength;
    for (int k = 0; k < count; k++) {
        if (k > 0) {
            if (pos >= token.size() || token[pos] != '_')
                return false;
            pos++;
        }
        std::size_t start = pos;
        long value = 0;
        while (pos < token.size() && token[pos] >= '0' && token[pos] <= '9') {
            value = 10 * value + (token[pos] - '0');
            if (value > std::numeric_limits<int>::max())
                return false;
            pos++;
        }
        // An index needs at least one digit, which refuses x_ and u_2_.
        if (pos == start)
            return false;
        // Indices are written as they are read, so after a false return values may be partly
        // filled: u_2 with count 2 sets values[0] to 2 and then fails.
        values[k] = static_cast<int>(value);
    }
    return pos == token.size();
}

bool readNumber(const std::string &text, double &value) {
    const char *begin = text.c_str();
    char *end = nullptr;
    // strtod sets errno but does not clear it, so an old ERANGE would refuse a good number.
    errno = 0;
    double parsed = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE)
        return false;
    while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n')
        end++;
    if (*end != '\0')
        return false;
    value = parsed;
    return true;
}

bool setVariable(Tcl_Interp *interp, const std::string &name, double value) {
    return Tcl_SetVar2Ex(interp, name.c_str(), nullptr, Tcl_NewDoubleObj(value),
                         TCL_LEAVE_ERR_MSG) != nullptr;
}

bool evaluate(Tcl_Interp *interp, const char *expression, double &value, std::string &problem) {
    double result = 0.0;
    if (Tcl_ExprDouble(interp, expression, &result) != TCL_OK) {
        // The message is copied before the reset, which clears it from the interpreter.
        problem = Tcl_GetStringResult(interp);
        Tcl_ResetResult(interp);
        return false;
    }
    value = result;
    return true;
}

std::string fullPrecision(double value) {
    // The longest finite text has 24 characters: a sign, 17 digits, a point and an exponent such
    // as e-308.
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

} // namespace expressionTokens
