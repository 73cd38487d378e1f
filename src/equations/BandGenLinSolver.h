#ifndef TARVELIN_EQUATIONS_BANDGENLINSOLVER_H
#define TARVELIN_EQUATIONS_BANDGENLINSOLVER_H

// Base of the solvers that work on a BandGenLinSOE's arrays.

#include "equations/LinearSystemSolver.h"

class BandGenLinSOE;

class BandGenLinSolver : public LinearSystemSolver {
public:
    explicit BandGenLinSolver(int classTag);
    ~BandGenLinSolver() override;

    // Called by the system's constructor.
    virtual int setLinearSOE(BandGenLinSOE &theSystem);

protected:
    BandGenLinSOE *theSOE;
};

#endif
