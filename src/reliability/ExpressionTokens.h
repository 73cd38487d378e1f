#ifndef TARVELIN_RELIABILITY_EXPRESSIONTOKENS_H
#define TARVELIN_RELIABILITY_EXPRESSIONTOKENS_H

// How the evaluators read the names of a limit-state expression and talk to
// the interpreter about them. A name such as x_3 or u_2_1 carries its indices
// in the name; a name that does not have exactly the indices its prefix
// wants ({x_}, {x_abc}, {u_2}) is refused rather than guessed. Values pass
// to and from the interpreter as doubles, never through rounded text.

#include <string>

#include <tcl.h>

namespace expressionTokens {

// True when token is prefix followed by count non-negative integers joined
// by "_" (x_3 with prefix "x_" and count 1; u_2_1 with "u_" and 2), the
// integers then in values.
bool readIndices(const std::string &token, const char *prefix, int count, int *values);

// True when the whole text is a real number (strtod's forms, blanks around
// it allowed); the number then in value.
bool readNumber(const std::string &text, double &value);

// Sets the interpreter variable at the current level; false (with the
// interpreter's message in its result) when that fails.
bool setVariable(Tcl_Interp *interp, const std::string &name, double value);

// The value of an expression; false, with the interpreter's message in
// problem, when it cannot be evaluated to a number.
bool evaluate(Tcl_Interp *interp, const char *expression, double &value, std::string &problem);

// Text of a double that reads back to the same double.
std::string fullPrecision(double value);

} // namespace expressionTokens

#endif
