#ifndef TARVELIN_MATERIAL_CONTINUUM_STRAINSIZE_H
#define TARVELIN_MATERIAL_CONTINUUM_STRAINSIZE_H

// A strain vector whose size is not the form's order would be read past its
// end: the forms refuse it with one line and a failed trial.

#include "core/MessageStream.h"

inline int refuseSize(const char *operation, int given, int expected) {
    *consoleStream << operation << " - strain of size " << given << " given, " << expected
                   << " expected\n";
    return -1;
}

// The same, for an operation of the class `className`.
inline int refuseSize(const char *className, const char *operation, int given, int expected) {
    *consoleStream << className << "::";
    return refuseSize(operation, given, expected);
}

#endif
