#ifndef TARVELIN_EQUATIONS_SYSTEMOFEQN_H
#define TARVELIN_EQUATIONS_SYSTEMOFEQN_H

// Root of the systems of equations: the storage of a linear system or of an
// eigenproblem, kept apart from the method that solves it.

#include "core/TransmittableObject.h"

class SystemOfEqn : public TransmittableObject {
public:
    explicit SystemOfEqn(int classTag);
    ~SystemOfEqn() override;
};

#endif
