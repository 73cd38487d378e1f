#ifndef TARVELIN_EQUATIONS_DOMAINSOLVER_H
#define TARVELIN_EQUATIONS_DOMAINSOLVER_H

// A linear solver that also condenses a substructure statically: the first
// numInt equations of its system are the interior unknowns, the others the
// interface ones. It gives the caller the condensed matrix and right-hand
// side, takes the interface solution found elsewhere and recovers the
// interior unknowns into the system's solution.

#include "equations/LinearSystemSolver.h"

class Matrix;
class Vector;

class DomainSolver : public LinearSystemSolver {
public:
    explicit DomainSolver(int classTag);
    ~DomainSolver() override;

    // Each 0 on success, negative on failure (with a message).
    virtual int condenseA(int numInt) = 0;
    virtual int condenseRHS(int numInt, Vector *u = nullptr) = 0;
    virtual int computeCondensedMatVect(int numInt, const Vector &u) = 0;
    virtual const Matrix &getCondensedA() = 0;
    virtual const Vector &getCondensedRHS() = 0;
    virtual const Vector &getCondensedMatVect() = 0;
    virtual int setComputedxExt(const Vector &xExt) = 0;
    virtual int computeXint() = 0;
};

#endif
