#ifndef TARVELIN_EIGEN_BANDARPACKSOE_H
#define TARVELIN_EIGEN_BANDARPACKSOE_H

// The eigen system of the generalized problem K phi = lambda M phi for the
// band ARPACK solver: it holds A = K - shift M, and M itself in sparse form
// for the solver's products M x (see AssembledMass; the products come from
// the model when it is incomplete).
//
// A symmetric band (every band a graph gives) starts as its upper triangle
// alone, held within its envelope (see BlockEnvelope): the Cholesky
// factorisation of a positive definite matrix, the stiffness of a structure,
// needs no more, and under the RCM numbering that is well under a third of
// LAPACK's general band storage. The first contribution that is not
// symmetric, or that falls outside the envelope within the band, turns A
// into that general band storage (as BandGenLinSOE keeps it, leading
// dimension numSuperD + 2 numSubD + 1), whose lower triangle so far is the
// mirror of the upper one; so does the solver when the Cholesky
// factorisation meets a pivot that is not positive. A system once general
// stays general until setSize.

#include <vector>

#include "eigen/PencilScale.h"
#include "equations/AssembledMass.h"
#include "equations/BlockEnvelope.h"
#include "equations/EigenSOE.h"

class AnalysisModel;
class BandArpackSolver;
namespace arpack {
struct SystemSteps;
}

class BandArpackSOE : public EigenSOE {
public:
    BandArpackSOE(BandArpackSolver &theSolver, AnalysisModel &theModel, double shift = 0.0);
    ~BandArpackSOE() override;

    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    int setSize(Graph &theGraph) override;
    int addA(const Matrix &m, const ID &id, double fact = 1.0) override;
    // Adds -shift m to A: the factor given is not used.
    int addM(const Matrix &m, const ID &id, double fact = 1.0) override;
    void zeroA() override;
    void zeroM() override;

    virtual int getNumEqn() const;
    virtual double getShift() const;

    // A holds the upper envelope of a symmetric matrix only.
    bool holdsUpperEnvelope() const { return upperEnvelope; }

private:
    friend class BandArpackSolver;
    friend struct arpack::SystemSteps; // the steps both ARPACK solvers share

    // m fits the upper envelope: it is symmetric, and each of its entries
    // within the band lies within the envelope.
    bool fitsUpperEnvelope(const Matrix &m, const ID &id) const;
    // The upper envelope becomes the general band, each entry below the
    // diagonal the mirror of its entry above. False, and A as it was,
    // without memory for it.
    bool expandToGeneralBand();
    // The largest magnitude among the entries added to A since zeroA (a
    // bound of the largest of A's own, the right scale for it); the first
    // that is not finite instead.
    double largestEntry() const { return largestAdded.value(); }
    const LargestEntry &entriesAdded() const { return largestAdded; }
    // The equation (the column) of the first entry A holds that is not
    // finite, with that entry in value; -1 when every one is.
    int nonFiniteEntry(double &value) const;
    // Every entry A holds times factor.
    void scale(double factor);
    // A as a full n x n column-major matrix, the mean of the two triangles
    // where A is general; throws std::bad_alloc.
    void toDense(std::vector<double> &dense) const;
    // The entries A holds, kept before the factorisation overwrites them,
    // and the full matrix from them later (the layout of a general band
    // does not change; an envelope's stays known after A turns general).
    struct KeptEntries {
        std::vector<double> values;
        bool envelope = false;
    };
    void keepEntries(KeptEntries &kept) const;
    void toDense(std::vector<double> &dense, const KeptEntries &kept) const;
    void fillDense(std::vector<double> &dense, const double *values, bool inEnvelope, long long ld,
                   int offset) const;

    int size;
    int numSuperD;
    int numSubD;
    double *A;
    int Asize;
    bool factored;
    double shift;
    AnalysisModel *theModel;
    AssembledMass mass;         // M itself, for the products of the iteration
    bool upperEnvelope = false; // A is the upper envelope (else the general band)
    BlockEnvelope envelope;     // its layout
    // The scale A was given since it was assembled (see PencilScale).
    PencilScale pencilScale;
    bool scaled = false;
    LargestEntry largestAdded;
};

#endif
