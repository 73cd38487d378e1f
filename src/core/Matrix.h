#ifndef TARVELIN_CORE_MATRIX_H
#define TARVELIN_CORE_MATRIX_H

// The dense double matrix: stiffness, mass, transformations, tangents.
// Entries are stored column by column, entry (i, j) at data[j*numRows + i].
// Solve and Invert go through LAPACK on copies held in two work areas that
// every matrix of the process shares; they grow on demand and never shrink.

class Vector;
class MessageStream;

class Matrix {
public:
    Matrix();
    Matrix(int nRows, int nCols);
    Matrix(double *data, int nRows, int nCols);
    Matrix(const Matrix &other);
    ~Matrix();

    // Becomes a view of the given shape; owned storage is released first.
    int setData(double *data, int nRows, int nCols);

    int noRows() const { return numRows; }
    int noCols() const { return numCols; }

    // Unchecked entry access.
    double &operator()(int row, int col) { return data[col * numRows + row]; }
    double operator()(int row, int col) const { return data[col * numRows + row]; }

    void Zero();

    // Solve this*x = b on a copy of this matrix (LU with partial pivoting).
    // 0 solved, > 0 singular, < 0 invalid sizes, -3 out of work space.
    int Solve(const Vector &b, Vector &x) const;
    int Solve(const Matrix &B, Matrix &X) const;
    // inverse may be this matrix itself.
    int Invert(Matrix &inverse) const;

    // this = thisFact*this + otherFact*(other | A*B | T^T*B*T). With thisFact
    // 0 the old entries are never read.
    int addMatrix(double thisFact, const Matrix &other, double otherFact);
    int addMatrixProduct(double thisFact, const Matrix &A, const Matrix &B, double otherFact);
    int addMatrixTripleProduct(double thisFact, const Matrix &T, const Matrix &B, double otherFact);

    Matrix &operator=(const Matrix &other);
    Matrix &operator+=(const Matrix &other);
    Matrix &operator-=(const Matrix &other);
    Matrix &operator*=(double fact);
    Matrix &operator/=(double fact);

    Matrix operator*(double fact) const;
    Matrix operator+(const Matrix &other) const;
    Matrix operator-(const Matrix &other) const;
    Matrix operator*(const Matrix &other) const;
    // this^T * other
    Matrix operator^(const Matrix &other) const;
    Vector operator*(const Vector &v) const;
    // this^T * v
    Vector operator^(const Vector &v) const;

    // Place fact*V (or its transpose) with its (0,0) at (init_row, init_col);
    // Extract copies the block of V at that position into this.
    int Assemble(const Matrix &V, int init_row, int init_col, double fact = 1.0);
    int AssembleTranspose(const Matrix &V, int init_row, int init_col, double fact = 1.0);
    int Extract(const Matrix &V, int init_row, int init_col, double fact = 1.0);

    // Row by row, every entry followed by a blank, each row ended by "\n".
    void Output(MessageStream &s) const;

    // Current sizes of the shared work areas (in entries).
    static int getDoubleWorkAreaSize() { return doubleWorkAreaSize; }
    static int getIntWorkAreaSize() { return intWorkAreaSize; }

    friend class Vector;

private:
    static void createWorkAreas();
    static int growWorkAreas(int numDoubles, int numInts);

    int numRows;
    int numCols;
    int numEntries;
    double *data;
    int notOwned;

    static double *doubleWorkArea;
    static int doubleWorkAreaSize;
    static int *intWorkArea;
    static int intWorkAreaSize;
};

Matrix operator*(double fact, const Matrix &M);
MessageStream &operator<<(MessageStream &s, const Matrix &M);

#endif
