#ifndef TARVELIN_EQUATIONS_DENSEVECTORSLINSOE_H
#define TARVELIN_EQUATIONS_DENSEVECTORSLINSOE_H

// The part that every concrete linear system shares whatever its matrix
// storage: the right-hand side B and the solution X as plain arrays with
// Vector views over them, their capacity that only grows, and the operations
// on them. Each system prints its own words, which it hands over in a
// Messages table; the matrix, its sizing and its assembly stay with the
// system.

#include "equations/LinearSOE.h"

class DenseVectorsLinSOE : public LinearSOE {
public:
    // The texts a system prints, each exactly as that system words it.
    struct Messages {
        const char *addA;        // whole message of a matrix and ID of different sizes
        const char *addB;        // whole message of a vector and ID of different sizes
        const char *setB;        // before " incomptable sizes n and m\n"
        const char *getX;        // whole message of getX before the first setSize
        const char *getB;        // whole message of getB before the first setSize
        const char *outOfMemory; // before " ran out of memory for vectors (size) (n) \n"
        const char *setSize;     // before " solver failed setSize()\n" (and " vertex ...")
    };

    ~DenseVectorsLinSOE() override;

    // Nothing is sent or received: a system is rebuilt by setSize.
    int sendSelf(int commitTag, ObjectChannel &theChannel) override;
    int recvSelf(int commitTag, ObjectChannel &theChannel, FEM_ObjectBroker &theBroker) override;

    int getNumEqn() const override;

    int addB(const Vector &v, const ID &id, double fact = 1.0) override;
    int setB(const Vector &v, double fact = 1.0) override;
    void zeroB() override;

    const Vector &getX() const override;
    const Vector &getB() const override;

    double normRHS() const override;

    void setX(const Vector &x) override;
    void setX(int loc, double value) override;

    bool holdsFactors() const override { return factored; }

protected:
    DenseVectorsLinSOE(LinearSystemSolver &theSolver, int classTag, const Messages &messages);

    // The steps of setSize that concern B and X, once size holds the new
    // number of equations:
    // growVectors reallocates B and X (and a system's array of size + 1
    // starts, which shares their capacity) when size exceeds Bsize. Without
    // memory it prints the system's message, releases them and sets size and
    // Bsize to 0; false then.
    bool growVectors();
    bool growVectors(int *&starts);
    // resetVectors zeroes the first size entries of B and X and, when the
    // size changed since oldSize (or on the first call), re-creates the
    // views with length size. wholeCapacity zeroes and views Bsize entries
    // instead, which after a shrink leaves a zero tail beyond the system.
    void resetVectors(int oldSize, bool wholeCapacity = false);
    // Prepares the solver for the new size: its negative result is printed
    // with the system's message and returned, else result is.
    int sizeSolver(int result);

    // addA's size test: true when m is square of id's size, otherwise the
    // system's message is printed.
    bool fitsID(const Matrix &m, const ID &id) const;

    // Grows a matrix array to required entries when its capacity is smaller.
    // A length beyond the int range cannot be stored and fails as a lack of
    // memory does; on failure values is null and capacity 0.
    static bool growValues(double *&values, int &capacity, long long required);

    const Messages messages;

    int size;
    double *B;
    double *X;
    Vector *vectX;
    Vector *vectB;
    int Bsize; // capacity of B and X
    bool factored;

private:
    bool growVectors(int **starts);
};

#endif
