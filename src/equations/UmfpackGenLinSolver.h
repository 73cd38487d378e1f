#ifndef TARVELIN_EQUATIONS_UMFPACKGENLINSOLVER_H
#define TARVELIN_EQUATIONS_UMFPACKGENLINSOLVER_H

// Solves an UmfpackGenLinSOE through the UMFPACK library: the ordering and
// symbolic analysis are made at the first solve after setSize and kept for
// the pattern; the first solve after every assembly factorises, unless the
// matrix has the values it had at the last factorisation; every solve
// substitutes, and refines the solution only when its backward error asks
// for it and refining has not been shown, with the same factors, to change
// nothing beyond round-off (see refine), each correction from the residual
// that measured it. The library reads the system's compressed rows as
// compressed columns: for a symmetric matrix (the usual case) those are the
// matrix in the library's own orientation, solved without transposed
// substitutions; otherwise they are its transpose, solved transposed -
// gathering the values into columns would cost a copy of them for little
// speed. The library's factors are
// freed before each refactorisation. The library's 32-bit interface works
// on the system's own arrays and keeps the integer parts of its factors in
// half the room; a pattern whose factors it cannot address is analysed
// again through the 64-bit interface, on a 64-bit copy of the pattern, so
// that factors of more than 2^31 entries can be made.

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

    // Which of the library's interfaces the next analysis starts from:
    // the 32-bit one whenever it can hold the factors, or always the 64-bit
    // one (so that the fallback, which only huge models take by
    // themselves, can be compared on small ones). Takes effect at the next
    // analysis of a pattern, the first solve after setSize.
    enum class Interface { narrowFirst, wideOnly };
    void setInterface(Interface choice);
    // True when the factors at hand were made by the 64-bit interface.
    bool usesWideInterface() const { return wide; }
    // The library's substitutions made so far: a solve's own, its
    // refinement's and the condition estimate's.
    long long getSubstitutionCount() const { return substitutions; }

private:
    void releaseNumeric();
    void releaseSymbolic();
    // The library's analysis of the system's pattern, through the 32-bit
    // interface when narrow and it can hold the factors, else through the
    // 64-bit one; then its factorisation and substitution through the
    // interface of the analysis.
    int analyse(bool narrow);
    int factorise();
    int substitute(int system, double *x, const double *b, const double *controls);
    // Gives up the 32-bit interface for the pattern: copies it into 64-bit
    // integers.
    int widen();
    bool valuesAreSymmetric() const;
    // The componentwise and the normwise backward error of a solution.
    struct BackwardErrors {
        double componentwise;
        double normwise;
    };
    // Those of x, with the residual b - A x in r.
    BackwardErrors backwardError(const double *x, const double *b, double *r);
    // Corrects the substitution's solution in the system's X while its
    // backward error asks for it.
    int refine();
    // The factors are new, or gone: what was learnt of them is forgotten.
    void forgetFactors();
    double reciprocalCondition();
    // After a factorisation the library found exactly singular: tells the
    // system the equation of the first zero entry of U's diagonal.
    void noteZeroPivot();
    // The library's words for solving A x = b and A^T x = b with the
    // factors of what it was given.
    int ownSystem() const;
    int transposedSystem() const;

    // A solution whose componentwise backward error is at most this, a few
    // roundings in each row, is not refined: refinement stops there too. A
    // normwise backward error at most this shows a substitution as stable
    // as the factors allow.
    static constexpr double refinedBackwardError = 16.0 * std::numeric_limits<double>::epsilon();
    // A refinement that moves no entry of the solution by more than this
    // times its largest entry changed it only at round-off.
    static constexpr double roundOffMove = 64.0 * std::numeric_limits<double>::epsilon();

    std::vector<double> control;         // the library's controls, its defaults
    std::vector<double> estimateControl; // the same for the condition estimate's solves
    std::vector<double> info;            // the library's statistics of the last call
    void *symbolic;                      // ordering and analysis of the pattern
    void *numeric;                       // the factors
    UmfpackGenLinSOE *theSOE;
    Interface interface = Interface::narrowFirst;
    bool wide = false; // symbolic and numeric belong to the 64-bit interface
    // The system's pattern in the library's 64-bit integers, only while the
    // 64-bit interface is in use.
    std::vector<long> start;
    std::vector<long> index;
    bool symmetric = false; // the values last factorised
    long long substitutions = 0;
    FactoredMatrixRecord record;
    ConditionEstimate condition;
    std::vector<double> solution; // of the estimate's solves
    // The refinement's residual, correction, last solution and the
    // substitution's own solution.
    std::vector<double> residual, correction, previous, unrefined;
    // The library's workspace of a substitution, so that it allocates none.
    std::vector<int> narrowWork;
    std::vector<long> wideWork;
    std::vector<double> work;
    // The sums of the magnitudes of each row of the matrix factorised, for
    // the backward errors (empty until the first is measured).
    std::vector<double> rowNorms;
    // What the solves with the factors at hand have shown of refinement.
    // A frame's solutions, stable in the norm, can leave a componentwise
    // backward error far above a few roundings in rows whose entries are
    // small beside the largest and whose solution is near zero; refining
    // them then changes those entries only, far below the solution's
    // round-off, at the cost of a substitution and a product a solve.
    struct RefinementRecord {
        // The largest componentwise backward error of a stable solution
        // whose refinement changed it only at round-off; 0 while none did.
        double harmless = 0.0;
        // A refinement changed a solution beyond round-off: every solve
        // with these factors that asks for refinement is refined.
        bool pays = false;
    } refinementRecord;
};

#endif
