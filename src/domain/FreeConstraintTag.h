#ifndef TARVELIN_DOMAIN_FREECONSTRAINTTAG_H
#define TARVELIN_DOMAIN_FREECONSTRAINTTAG_H

// Tags of the constraints the rigid-link builders make. The commands hand
// them a count of the constraints present, which can name a constraint
// already there once one has been removed or another builder numbered from
// the same count; the first tag from there on that no multi-point
// constraint of the domain carries is taken instead.

#include "domain/Domain.h"

namespace constrainttags {

inline int firstFreeMP_Tag(Domain &theDomain, int from) {
    int tag = from;
    while (theDomain.getMP_Constraint(tag) != nullptr)
        tag++;
    return tag;
}

} // namespace constrainttags

#endif
