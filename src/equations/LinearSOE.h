#ifndef TARVELIN_EQUATIONS_LINEARSOE_H
#define TARVELIN_EQUATIONS_LINEARSOE_H

// A linear system K x = b in one storage scheme. It is sized from the graph
// of equation numbers (vertex tags 0 .. n-1, adjacent when an element couples
// them), accepts element and nodal contributions, and hands the solve to its
// solver, which it owns. Negative equation numbers (constrained or unnumbered
// dofs) are skipped by every assembly operation.

#include "equations/SystemOfEqn.h"

class Graph;
class ID;
class LinearSystemSolver;
class Matrix;
class Vector;

class LinearSOE : public SystemOfEqn {
public:
    // Takes ownership of the solver.
    LinearSOE(LinearSystemSolver &theSolver, int classTag);
    ~LinearSOE() override;

    LinearSOE(const LinearSOE &) = delete;
    LinearSOE &operator=(const LinearSOE &) = delete;

    // The solver's result: 0 solved, negative failed.
    virtual int solve();
    // 0, or negative when storage could not be obtained or the solver
    // could not be prepared.
    virtual int setSize(Graph &theGraph) = 0;
    virtual int getNumEqn() const = 0;

    // A(id(j), id(i)) += fact * m(j, i); -1 when m is not square of id's size.
    virtual int addA(const Matrix &m, const ID &id, double fact = 1.0) = 0;
    // B(id(i)) += fact * v(i); -1 when the sizes differ.
    virtual int addB(const Vector &v, const ID &id, double fact = 1.0) = 0;
    // B = fact * v; -1 when v is not of the system's size.
    virtual int setB(const Vector &v, double fact = 1.0) = 0;
    virtual void zeroA() = 0;
    virtual void zeroB() = 0;

    // Views over the system's arrays, valid until the next setSize. Asking
    // before the first setSize ends the program.
    virtual const Vector &getX() const = 0;
    virtual const Vector &getB() const = 0;

    virtual double determinant();
    // The solver's sign of the determinant: +1, -1, or 0 when it cannot
    // tell. Meaningful after a solve of the current matrix.
    virtual int determinantSign();
    virtual double normRHS() const = 0;

    virtual void setX(const Vector &x) = 0;
    virtual void setX(int loc, double value) = 0;

    // True while the solver holds the factors of the matrix last assembled,
    // so that a solve only substitutes: from a successful solve to the next
    // zeroA or setSize.
    virtual bool holdsFactors() const;
    // How many assemblies (zeroA) the system has begun: whoever keeps the
    // matrix it assembled can tell that nobody else has assembled since.
    long long getAssemblyCount() const { return assemblyCount; }

    // The equation (counted from 0, as in the dofs' equation numbers) at
    // which the last solve found the matrix singular, for the analysis,
    // which knows the node and dof it stands for; -1 when the last solve did
    // not fail there or its solver could not tell. The solver names the
    // pivot that vanished, or, for a matrix singular to working precision,
    // the equation that dominates its near null vector.
    int getSingularEquation() const { return singularEquation; }
    // True when that equation's assembled diagonal was exactly 0: nothing
    // assembled gives the dof any stiffness.
    bool singularEquationIsEmpty() const { return singularEmpty; }
    // Called by the solvers when a factorisation fails at an equation.
    void noteSingularEquation(int equation, bool emptyDiagonal) {
        singularEquation = equation;
        singularEmpty = emptyDiagonal;
    }

protected:
    // Every zeroA calls it.
    void beginAssembly() { assemblyCount++; }

    LinearSystemSolver *theSolver;

private:
    long long assemblyCount = 0;
    int singularEquation = -1;
    bool singularEmpty = false;
};

#endif
