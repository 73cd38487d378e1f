#ifndef TARVELIN_DOMAIN_FREECONSTRAINTTAG_H
#define TARVELIN_DOMAIN_FREECONSTRAINTTAG_H

// Tags of the constraints that the model commands and the rigid-link
// builders make. They start from a count of the constraints present, which
// can name a constraint already there once one has been removed or another
// builder numbered from the same count; the first tag from there on that no
// constraint of that kind in the domain carries is taken instead.

#include "domain/Domain.h"

namespace constrainttags {

inline int firstFreeSP_Tag(Domain &theDomain, int from) {
    int tag = from;
    while (theDomain.getSP_Constraint(tag) != nullptr)
        tag++;
    return tag;
}

inline int firstFreeMP_Tag(Domain &theDomain, int from) {
    int tag = from;
    while (theDomain.getMP_Constraint(tag) != nullptr)
        tag++;
    return tag;
}

} // namespace constrainttags

#endif
