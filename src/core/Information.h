#ifndef TARVELIN_CORE_INFORMATION_H
#define TARVELIN_CORE_INFORMATION_H

// The typed record through which a recorder, a parameter or a reliability
// positioner exchanges one value with an element, material or section whose
// kind is only known at run time. The producer shapes it once; afterwards the
// typed setters overwrite the content in place.

#include <iosfwd>

class ID;
class Vector;
class Matrix;
class VKtensor;
class MessageStream;

class Information {
public:
    // The kinds a record holds; `kind` is one of them.
    enum Kind {
        NoKind = 0,
        IntKind = 1,
        DoubleKind = 2,
        IdKind = 3,
        VectorKind = 4,
        MatrixKind = 5,
        TensorKind = 6,
    };

    Information();
    explicit Information(int value);
    explicit Information(double value);
    explicit Information(const Vector &value);
    explicit Information(const Matrix &value);
    virtual ~Information();

    Information(const Information &) = delete;
    Information &operator=(const Information &) = delete;

    // setInt and setDouble store whatever the kind. The others copy into the
    // object already held (which takes the argument's size) and return 0, or
    // return -1 when no object of that kind is held.
    virtual int setInt(int newInt);
    virtual int setDouble(double newDouble);
    virtual int setID(const ID &newID);
    virtual int setVector(const Vector &newVector);
    virtual int setMatrix(const Matrix &newMatrix);
    virtual int setTensor(const VKtensor &newTensor);

    // The content as a recorder writes it: each value followed by a blank, a
    // matrix row by row with every row ended by "\n". The flag is not used.
    virtual void Print(std::ostream &s, int flag = 0);
    virtual void Print(MessageStream &s, int flag = 0);

    // The content as one Vector: VectorKind gives the held vector; the other
    // kinds fill a cache that stays in vectorValue, so a reference taken once
    // is refreshed by later calls. A matrix is laid out row by row.
    virtual const Vector &getData();

    // The record is a plain carrier: producers read and write these fields
    // directly (a parameter sets the kind to DoubleKind, reliability positioners write
    // the int and the double, an element may hand over an ID it allocated).
    // Every object pointed to belongs to the record.
    int kind; // a Kind
    int intValue;
    double doubleValue;
    ID *idValue;
    Vector *vectorValue;
    Matrix *matrixValue;
    VKtensor *tensorValue;

private:
    bool sizeCache(int entries);
};

#endif
