#ifndef TARVELIN_ELEMENT_FRAME_FRAMESUPPORT_H
#define TARVELIN_ELEMENT_FRAME_FRAMESUPPORT_H

// Small helpers that the flexibility-based frame elements share.

#include <cstring>

#include "core/Matrix.h"

namespace frame {

// A flexibility with a zero (or undefined) diagonal entry belongs to no
// section: it is what the inversion of a singular tangent leaves behind (an
// elastic-perfectly-plastic section with every fiber yielded), and it would
// read as rigid. A negative entry is a softening section's, and stays.
inline bool flexible(const Matrix &f) {
    for (int k = 0; k < f.noRows(); k++)
        if (f(k, k) == 0.0 || f(k, k) != f(k, k))
            return false;
    return true;
}

// A command word against the one expected.
inline bool is(const char *word, const char *expected) {
    return word != nullptr && std::strcmp(word, expected) == 0;
}

} // namespace frame

#endif
