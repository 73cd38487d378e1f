#ifndef TARVELIN_INTERPRETER_PARSERS_PARSERSUPPORT_H
#define TARVELIN_INTERPRETER_PARSERS_PARSERSUPPORT_H

// Word conversions shared by the model-building parsers. A failed conversion
// leaves the interpreter result alone: the parsers report on the console
// stream only.

#include <cstring>

#include <tcl.h>

#include "interpreter/builder/TclCommand.h"

namespace parsers {

inline bool isWord(const char *word, const char *expected) {
    return word != nullptr && std::strcmp(word, expected) == 0;
}

inline bool readInt(const char *word, int &value) {
    return word != nullptr && getIntWord(nullptr, word, &value) == TCL_OK;
}

inline bool readDouble(const char *word, double &value) {
    return word != nullptr && Tcl_GetDouble(nullptr, word, &value) == TCL_OK;
}

} // namespace parsers

#endif
