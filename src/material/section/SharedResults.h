#ifndef TARVELIN_MATERIAL_SECTION_SHAREDRESULTS_H
#define TARVELIN_MATERIAL_SECTION_SHAREDRESULTS_H

// The storage that every object of one section or fiber class shares for
// what it answers by reference: its resultant (or contribution), its tangent
// and its response codes, sized by Traits::order and coded by Traits::codes.
// One per traits struct, made at its first use; a result is good until the
// next call of the same kind on any object of that class.

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"

template <class Traits> struct SharedResults {
    Vector resultant{Traits::order};
    Matrix tangent{Traits::order, Traits::order};
    ID code{Traits::order};

    SharedResults() {
        for (int i = 0; i < Traits::order; i++)
            code(i) = Traits::codes[i];
    }
};

template <class Traits> SharedResults<Traits> &sharedResults() {
    static SharedResults<Traits> results;
    return results;
}

#endif
