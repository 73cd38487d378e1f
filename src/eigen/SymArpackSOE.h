#ifndef TARVELIN_EIGEN_SYMARPACKSOE_H
#define TARVELIN_EIGEN_SYMARPACKSOE_H

// The eigen system of the generalized problem K phi = lambda M phi for the
// symmetric sparse ARPACK solver: it holds A = K - shift M in the block
// structure of the symmetric sparse package (see SymSparseFactor), ordered
// by minimum degree, so that large models are factorised with the fill of a
// sparse factor rather than of a band, and M itself in sparse form for the
// solver's products M x (see AssembledMass; the products come from the model
// when it is incomplete).

#include <vector>

#include "eigen/PencilScale.h"
#include "equations/AssembledMass.h"
#include "equations/EigenSOE.h"
#include "equations/SymSparseFactor.h"

class AnalysisModel;
class SymArpackSolver;
namespace arpack {
struct SystemSteps;
}

class SymArpackSOE : public EigenSOE {
public:
    SymArpackSOE(SymArpackSolver &theSolver, AnalysisModel &theModel, double shift = 0.0);
    ~SymArpackSOE() override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    // The pattern from the graph and the whole symbolic phase; every stored
    // value is zero afterwards.
    int setSize(Graph &theGraph) override;
    // Equation numbers outside 0 .. size-1 are not equations of the system
    // and are skipped.
    int addA(const Matrix &m, const ID &id, double fact = 1.0) override;
    // Adds -shift m to A: the factor given is not used.
    int addM(const Matrix &m, const ID &id, double fact = 1.0) override;
    // Zeroes A, so that the system can be assembled (and factorised) again.
    void zeroA() override;
    void zeroM() override;

    virtual int getNumEqn() const;
    virtual double getShift() const;

    // The factor structure, for inspection.
    const SymSparseFactor &getFactor() const { return factor; }

private:
    friend class SymArpackSolver;
    friend struct arpack::SystemSteps; // the steps both ARPACK solvers share

    // The largest magnitude among the entries added to A since zeroA (a
    // bound of the largest of A's own, the right scale for it); the first
    // that is not finite instead.
    double largestEntry() const { return largestAdded.value(); }
    const LargestEntry &entriesAdded() const { return largestAdded; }
    // The equation (model numbering) of the first assembled entry of A that
    // is not finite, with that entry in value; -1 when every one is.
    int nonFiniteEntry(double &value);
    // Every assembled entry of A times factor.
    void scale(double factor);
    // A as a full n x n column-major matrix in the model's numbering;
    // throws std::bad_alloc.
    void toDense(std::vector<double> &dense);
    // The assembled entries, kept before the factorisation overwrites them,
    // and the full matrix from them later.
    void keepEntries(std::vector<double> &kept);
    void toDense(std::vector<double> &dense, const std::vector<double> &kept);
    // Calls visit(i, j, place) for the place of every entry (i, j) of A's
    // lower triangle in the factor, the diagonal included, i and j in the
    // model's numbering; nothing once the values are factors, unless
    // evenFactored.
    template <class Visit> void forEachEntry(Visit visit, bool evenFactored = false);

    int size;
    int nnz;        // total length of the neighbour lists
    int *colA;      // neighbours of each equation, increasing
    int *rowStartA; // size + 1 starts of the lists in colA
    // The stored values are the factors of the assembled A: set by the
    // solver when it factorises, cleared by setSize and zeroA.
    bool factored;
    double shift;
    AnalysisModel *theModel;
    AssembledMass mass; // M itself, for the products of the iteration
    int numBlocks;
    SymSparseFactor factor;
    std::vector<int> positions; // addA: factor position of each entry of the ID
    // The scale A was given since it was assembled (see PencilScale).
    PencilScale pencilScale;
    bool scaled = false;
    LargestEntry largestAdded;
};

#endif
