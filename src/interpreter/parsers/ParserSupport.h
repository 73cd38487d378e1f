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

// Whether a material's forms carry a bulk modulus, which divides by
// 1 - 2 nu, or only E / (1 - nu^2) and the shear modulus (plane stress,
// plates, plate and beam fibers), which stay finite at nu = 0.5.
enum class BulkModulus { carried, notCarried };

// The constants of an isotropic elastic material: a Young's modulus that is
// a positive number, and a Poisson's ratio above -1 and below 0.5, or up to
// 0.5 itself where no bulk modulus is carried. Beyond those the shear or the
// bulk modulus is negative or infinite and no stiffness follows. On a
// refusal the line names the command (for example "nDMaterial
// ElasticIsotropic"), the tag, the word and its value.
inline bool elasticConstantsFit(const char *command, int tag, const char *modulusWord, double E,
                                const char *ratioWord, double nu, BulkModulus bulk) {
    if (!(E > 0.0) || !std::isfinite(E)) {
        *consoleStream << "WARNING " << command << " " << tag << ": " << modulusWord << " " << E
                       << " must be a positive number\n";
        return false;
    }
    if (bulk == BulkModulus::carried && !(nu > -1.0 && nu < 0.5)) {
        *consoleStream << "WARNING " << command << " " << tag << ": " << ratioWord << " " << nu
                       << " must lie between -1 and 0.5, both excluded\n";
        return false;
    }
    if (bulk == BulkModulus::notCarried && !(nu > -1.0 && nu <= 0.5)) {
        *consoleStream << "WARNING " << command << " " << tag << ": " << ratioWord << " " << nu
                       << " must lie above -1 and at most 0.5\n";
        return false;
    }
    return true;
}

} // namespace parsers

#endif
