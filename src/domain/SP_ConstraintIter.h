#ifndef TARVELIN_DOMAIN_SP_CONSTRAINTITER_H
#define TARVELIN_DOMAIN_SP_CONSTRAINTITER_H

// Walks single-point constraints one at a time; the call operator gives the next one,
// or null at the end.

class SP_Constraint;

class SP_ConstraintIter {
public:
    virtual ~SP_ConstraintIter() = default;

    virtual SP_Constraint *operator()() = 0;
    virtual void reset() = 0;
};

#endif
