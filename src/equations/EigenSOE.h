#ifndef TARVELIN_EQUATIONS_EIGENSOE_H
#define TARVELIN_EQUATIONS_EIGENSOE_H

// A generalized eigenproblem K phi = lambda M phi in one storage scheme, sized
// from the graph of equation numbers like a linear system. Unlike a linear
// system it does not own its solver.

#include "equations/SystemOfEqn.h"

class EigenSystemSolver;
class Graph;
class ID;
class Matrix;
class Vector;

class EigenSOE : public SystemOfEqn {
public:
    EigenSOE(EigenSystemSolver &theSolver, int classTag);
    ~EigenSOE() override;

    EigenSOE(const EigenSOE &) = delete;
    EigenSOE &operator=(const EigenSOE &) = delete;

    // Always fails: an eigen solve needs a mode count.
    virtual int solve();
    virtual int solve(int numModes);

    virtual int addA(const Matrix &m, const ID &id, double fact = 1.0) = 0;
    virtual int addM(const Matrix &m, const ID &id, double fact = 1.0) = 0;
    virtual int setSize(Graph &theGraph) = 0;
    virtual void zeroA() = 0;
    virtual void zeroM() = 0;

    // Modes count from 1.
    virtual const Vector &getEigenvector(int mode);
    virtual double getEigenvalue(int mode);

    virtual int setSolver(EigenSystemSolver &newSolver);

protected:
    EigenSystemSolver *theSolver;
};

#endif
