#ifndef TARVELIN_ELEMENT_FRAME_FRAMESUPPORT_H
#define TARVELIN_ELEMENT_FRAME_FRAMESUPPORT_H

// Small helpers that the frame elements share.

#include <cstring>
#include <vector>

#include "core/Matrix.h"

class Information;
class SectionForceDeformation;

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

// The parameters a member gives its sections: "section tag word ..." sets
// the parameter the words name in the member's sections of that tag (the
// words after "section" must be at least four), and an identifier of
// 100000 tag + the section's own updates it there. The element's own
// parameters (its density, identifier 1) stay with the element; name is
// the class its messages give.
int setSectionParameter(const char *name, const char **argv, int argc, Information &info,
                        const std::vector<SectionForceDeformation *> &sections);
int updateSectionParameter(const char *name, int parameterID, Information &info,
                           const std::vector<SectionForceDeformation *> &sections);

// A member's tangent cannot change when its transformation's cannot (say
// so with the first argument) and no section's can.
bool constantTangent(bool transformationConstant,
                     const std::vector<SectionForceDeformation *> &sections);

} // namespace frame

#endif
