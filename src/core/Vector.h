#ifndef TARVELIN_CORE_VECTOR_H
#define TARVELIN_CORE_VECTOR_H

// A fixed-length array of double: displacements, forces, residuals. It owns
// its storage or views a foreign array (a node keeps several views over one
// block). The add... forms accumulate in place and never allocate.

class ID;
class Matrix;
class MessageStream;

class Vector {
public:
    Vector();
    explicit Vector(int size);
    Vector(double *data, int size);
    Vector(const Vector &other);
    ~Vector();

    // Becomes a view over data; owned storage is released first.
    int setData(double *data, int size);
    // -1 for newSize < 1, -2 out of memory; growing gives fresh entries
    // that the caller fills, shrinking keeps the leading entries.
    int resize(int newSize);

    int Size() const { return size; }

    // Unchecked entry access.
    double &operator()(int i) { return data[i]; }
    double operator()(int i) const { return data[i]; }
    double &operator[](int i) { return data[i]; }
    double operator[](int i) const { return data[i]; }

    void Zero();
    double Norm() const;
    int Normalize();

    // this = thisFact*this + otherFact*(other | M*v | M^T*v). With thisFact 0
    // the old entries are never read.
    int addVector(double thisFact, const Vector &other, double otherFact);
    int addMatrixVector(double thisFact, const Matrix &M, const Vector &v, double otherFact);
    int addMatrixTransposeVector(double thisFact, const Matrix &M, const Vector &v,
                                 double otherFact);

    // this(loc(i)) += fact*V(i), entries with negative loc skipped.
    int Assemble(const Vector &V, const ID &loc, double fact = 1.0);
    int Assemble(const Vector &V, int init_pos, double fact = 1.0);
    int Extract(const Vector &V, int init_pos, double fact = 1.0);

    Vector &operator=(const Vector &other);

    Vector &operator+=(double fact);
    Vector &operator-=(double fact);
    Vector &operator*=(double fact);
    Vector &operator/=(double fact);
    Vector &operator+=(const Vector &other);
    Vector &operator-=(const Vector &other);

    Vector operator+(double fact) const;
    Vector operator-(double fact) const;
    Vector operator*(double fact) const;
    Vector operator/(double fact) const;
    Vector operator+(const Vector &other) const;
    Vector operator-(const Vector &other) const;

    // Dot product over this vector's entries.
    double operator^(const Vector &other) const;

    // x with M*x = this for square M; for a rectangular M the least-squares
    // x of the normal equations (M^T M) x = M^T this.
    Vector operator/(const Matrix &M) const;

    friend MessageStream &operator<<(MessageStream &s, const Vector &v);
    friend class Matrix;

private:
    int size;
    double *data;
    int notOwned;
};

Vector operator*(double fact, const Vector &v);
MessageStream &operator<<(MessageStream &s, const Vector &v);

#endif
