#ifndef TARVELIN_INTERPRETER_PARSERS_PARSERSUPPORT_H
#define TARVELIN_INTERPRETER_PARSERS_PARSERSUPPORT_H

// Word conversions and value checks shared by the model-building parsers. A
// failed conversion leaves the interpreter result alone: the parsers report
// on the console stream only.

#include <cmath>
#include <cstring>

#include <tcl.h>

#include "core/MessageStream.h"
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

// The constants of an isotropic elastic material: a Young's modulus that is
// a positive number, and a Poisson's ratio strictly between -1 and 0.5.
// Beyond those the shear or the bulk modulus is negative or infinite (at
// 0.5 the bulk modulus divides by zero) and no stiffness follows. On a
// refusal the line names the command (for example "nDMaterial
// ElasticIsotropic"), the tag, the word and its value.
inline bool elasticConstantsFit(const char *command, int tag, const char *modulusWord, double E,
                                const char *ratioWord, double nu) {
    if (!(E > 0.0) || !std::isfinite(E)) {
        *consoleStream << "WARNING " << command << " " << tag << ": " << modulusWord << " " << E
                       << " must be a positive number\n";
        return false;
    }
    if (!(nu > -1.0 && nu < 0.5)) {
        *consoleStream << "WARNING " << command << " " << tag << ": " << ratioWord << " " << nu
                       << " must lie between -1 and 0.5, both excluded\n";
        return false;
    }
    return true;
}

} // namespace parsers

#endif
