#ifndef TARVELIN_DOMAIN_MP_CONSTRAINTITER_H
#define TARVELIN_DOMAIN_MP_CONSTRAINTITER_H

// Walks multi-point constraints one at a time; the call operator gives the next one,
// or null at the end.

class MP_Constraint;

class MP_ConstraintIter {
public:
    virtual ~MP_ConstraintIter() = default;

    virtual MP_Constraint *operator()() = 0;
    virtual void reset() = 0;
};

#endif
