#ifndef TARVELIN_EQUATIONS_FULLGENLINSOLVER_H
#define TARVELIN_EQUATIONS_FULLGENLINSOLVER_H

// Base of the solvers that work on a FullGenLinSOE's arrays.

#include "equations/LinearSystemSolver.h"

class FullGenLinSOE;

class FullGenLinSolver : public LinearSystemSolver {
public:
    explicit FullGenLinSolver(int classTag);
    ~FullGenLinSolver() override;

    // Called by the system's constructor.
    virtual int setLinearSOE(FullGenLinSOE &theSystem);

protected:
    FullGenLinSOE *theSOE;
};

#endif
