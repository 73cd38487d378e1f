#ifndef TARVELIN_EQUATIONS_PROFILESPDLINSUBSTRSOLVER_H
#define TARVELIN_EQUATIONS_PROFILESPDLINSUBSTRSOLVER_H

// The profile solver of a substructure: the first numInt equations of its
// ProfileSPDLinSOE are interior, the rest the interface. condenseA factorises
// the interior block and leaves in every interface column the reduced
// interior part L^-1 a and the Schur complement A_ee - A_ei A_ii^-1 A_ie;
// condenseRHS turns B into D^-1 L^-1 b_i over the interior and the condensed
// right-hand side over the interface. After the caller has solved the
// interface problem, setComputedxExt and computeXint fill the system's
// solution. It is also the plain direct solver. Only the object broker makes
// one (pair 4, 5), always with the smallest pivot 1e-12.
//
// Its sharp edge: the condensation works in the system's own arrays, so after
// condenseA the matrix holds factors until it is assembled again.

#include <vector>

#include "core/Matrix.h"
#include "core/Vector.h"
#include "equations/DomainSolver.h"
#include "equations/ProfileSPDLinDirectSolver.h"

class ProfileSPDLinSubstrSolver : public ProfileSPDLinDirectSolver, public DomainSolver {
public:
    explicit ProfileSPDLinSubstrSolver(double tol = 1.0e-12);
    ~ProfileSPDLinSubstrSolver() override;

    ProfileSPDLinSubstrSolver(const ProfileSPDLinSubstrSolver &) = delete;
    ProfileSPDLinSubstrSolver &operator=(const ProfileSPDLinSubstrSolver &) = delete;

    // The direct solver's operations, on both sides.
    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;
    int solve() override;
    int setSize() override;

    int condenseA(int numInt) override;
    int condenseRHS(int numInt, Vector *u = nullptr) override;
    int computeCondensedMatVect(int numInt, const Vector &u) override;
    const Matrix &getCondensedA() override;
    const Vector &getCondensedRHS() override;
    const Vector &getCondensedMatVect() override;
    int setComputedxExt(const Vector &xExt) override;
    int computeXint() override;

private:
    // Entry (row, column) of the stored profile; row at or below the top.
    double &entry(int row, int column) { return columnStart[column][row - columnTop[column]]; }

    std::vector<double> work;
    Matrix condensedA;
    Vector condensedRHS;
};

#endif
