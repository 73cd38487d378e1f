#ifndef TARVELIN_EQUATIONS_SYSTEMOFEQNSOLVER_H
#define TARVELIN_EQUATIONS_SYSTEMOFEQNSOLVER_H

// Root of the solvers. A solver works directly on the arrays of exactly one
// kind of system and is paired with it for life.

#include "core/TransmittableObject.h"

class SystemOfEqnSolver : public TransmittableObject {
public:
    explicit SystemOfEqnSolver(int classTag);
    ~SystemOfEqnSolver() override;
};

#endif
