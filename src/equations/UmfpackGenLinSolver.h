#ifndef TARVELIN_EQUATIONS_UMFPACKGENLINSOLVER_H
#define TARVELIN_EQUATIONS_UMFPACKGENLINSOLVER_H

// Solves an UmfpackGenLinSOE through the UMFPACK library: the ordering and
// symbolic analysis are made at the first solve after setSize and kept for
// the pattern; the first solve after every assembly factorises, unless the
// matrix has the values it had at the last factorisation; every solve
// substitutes, and refines the solution only when its backward error asks
// for it. The library reads the system's compressed rows as compressed
// columns: for a symmetric matrix (the usual case) those are the matrix in
// the library's own orientation, solved without transposed substitutions;
// otherwise they are its transpose, solved transposed - gathering the
// values into columns would cost a copy of them for little speed. The
// library's factors are freed before each refactorisation. The library's
// 64-bit interface is used, so that factors of more than 2^31 entries can
// be made.

#include <limits>
#include <vector>

#include "equations/ConditionEstimate.h"
#include "equations/FactoredMatrixRecord.h"
#include "equations/LinearSystemSolver.h"

class UmfpackGenLinSOE;

class UmfpackGenLinSolver : public LinearSystemSolver {
public:
    UmfpackGenLinSolver();
    ~UmfpackGenLinSolver() override;

    UmfpackGenLinSolver(const UmfpackGenLinSolver &) = delete;
    UmfpackGenLinSolver &operator=(const UmfpackGenLinSolver &) = delete;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    // 0 solved; -1 no system; every library status other than success,
    // warnings such as a singular matrix included, gives a negative result.
    int solve() override;
    int setSize() override;
    // Called by the system's constructor.
    int setLinearSOE(UmfpackGenLinSOE &theSystem);

private:
    void releaseNumeric();
    void releaseSymbolic();
    bool valuesAreSymmetric() const;
    double backwardError(const double *x, const double *b) const;
    double reciprocalCondition();
    // The library's words for solving A x = b and A^T x = b with the
    // factors of what it was given.
    int ownSystem() const;
    int transposedSystem() const;

    // A solution whose componentwise backward error is at most this, a few
    // roundings in each row, is not refined: refinement stops there too.
    static constexpr double refinedBackwardError = 16.0 * std::numeric_limits<double>::epsilon();

    std::vector<double> control;         // the library's controls, its defaults
    std::vector<double> estimateControl; // the same for the condition estimate's solves
    std::vector<double> info;            // the library's statistics of the last call
    void *symbolic;                      // ordering and analysis of the pattern
    void *numeric;                       // the factors
    UmfpackGenLinSOE *theSOE;
    // The system's pattern in the library's 64-bit integers.
    std::vector<long> start;
    std::vector<long> index;
    bool symmetric = false; // the values last factorised
    FactoredMatrixRecord record;
    ConditionEstimate condition;
    std::vector<double> solution; // of the estimate's solves
};

#endif
