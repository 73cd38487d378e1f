#ifndef TARVELIN_EQUATIONS_BANDSPDLINSOLVER_H
#define TARVELIN_EQUATIONS_BANDSPDLINSOLVER_H

// Base of the solvers that work on a BandSPDLinSOE's arrays.

#include "equations/LinearSystemSolver.h"

class BandSPDLinSOE;

class BandSPDLinSolver : public LinearSystemSolver {
public:
    explicit BandSPDLinSolver(int classTag);
    ~BandSPDLinSolver() override;

    // Called by the system's constructor.
    virtual int setLinearSOE(BandSPDLinSOE &theSystem);

protected:
    BandSPDLinSOE *theSOE;
};

#endif
