#ifndef TARVELIN_EQUATIONS_PROFILESPDLINSOLVER_H
#define TARVELIN_EQUATIONS_PROFILESPDLINSOLVER_H

// Base of the solvers that work on a ProfileSPDLinSOE's arrays.

#include "equations/LinearSystemSolver.h"

class ProfileSPDLinSOE;

class ProfileSPDLinSolver : public LinearSystemSolver {
public:
    explicit ProfileSPDLinSolver(int classTag);
    ~ProfileSPDLinSolver() override;

    // Called by the system's constructor.
    virtual int setLinearSOE(ProfileSPDLinSOE &theSystem);

protected:
    ProfileSPDLinSOE *theSOE;
};

#endif
