#ifndef TARVELIN_EQUATIONS_UMFPACKGENLINSOLVER_H
#define TARVELIN_EQUATIONS_UMFPACKGENLINSOLVER_H

// Solves an UmfpackGenLinSOE through the UMFPACK library: the ordering and
// symbolic analysis are made at the first solve after setSize and kept for
// the pattern; the first solve after every assembly factorises, unless the
// matrix has the values it had at the last factorisation; every solve
// substitutes. The library's factors are freed before each refactorisation.
// The library's 64-bit interface is used, so that factors of more than 2^31
// entries can be made.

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
    double reciprocalCondition();

    std::vector<double> control;         // the library's controls, its defaults
    std::vector<double> estimateControl; // the same for the condition estimate's solves
    std::vector<double> info;            // the library's statistics of the last call
    void *symbolic;                      // ordering and analysis of the pattern
    void *numeric;                       // the factors
    UmfpackGenLinSOE *theSOE;
    // The system's pattern in the library's 64-bit integers.
    std::vector<long> start;
    std::vector<long> index;
    FactoredMatrixRecord record;
    ConditionEstimate condition;
    std::vector<double> solution; // of the estimate's solves
};

#endif
