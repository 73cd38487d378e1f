/*
 * Holds one value tagged by kind and converts it for its two kinds of reader: Print writes it as
 * text, getData returns it as a Vector. The pointer fields start null, and the setters for objects
 * only overwrite what is already there, so a producer must first supply the object through a
 * constructor or by writing the field. vectorValue has two roles: it is the content when kind is
 * VectorKind and the getData cache otherwise, which is why code that touches it looks at kind
 * first.
 */
#include "core/Information.h"

#include <new>
#include <ostream>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "tensor/VKtensor.h"

namespace {

// What getData answers when there is nothing to give.
const Vector &emptyData() {
    // Built on first use and shared by every record, so a reference to it is not refreshed by
    // later getData calls, unlike one to the cache.
    static const Vector empty;
    return empty;
}

// One writer for both kinds of stream.
template <class Stream> void printContent(const Information &info, Stream &s) {
    switch (info.kind) {
    case Information::IntKind:
        s << info.intValue << " ";
        break;
    case Information::DoubleKind:
        s << info.doubleValue << " ";
        break;
    case Information::IdKind:
        // A record can have a kind without its object, for instance after a failed allocation, so
        // each pointer is tested and nothing is printed for a null one.
        if (info.idValue != nullptr)
            for (int i = 0; i < info.idValue->Size(); i++)
                s << (*info.idValue)(i) << " ";
        break;
    case Information::VectorKind:
        if (info.vectorValue != nullptr)
            for (int i = 0; i < info.vectorValue->Size(); i++)
                s << (*info.vectorValue)(i) << " ";
        break;
    case Information::MatrixKind:
        if (info.matrixValue != nullptr) {
            const Matrix &m = *info.matrixValue;
            for (int i = 0; i < m.noRows(); i++) {
                for (int j = 0; j < m.noCols(); j++)
                    s << m(i, j) << " ";
                s << "\n";
            }
        }
        break;
    case Information::TensorKind:
        if (info.tensorValue != nullptr)
            s << "No Tensor output";
        break;
    default:
        break;
    }
}

} // namespace

Information::Information()
    : kind(NoKind), intValue(0), doubleValue(0.0), idValue(nullptr), vectorValue(nullptr),
      matrixValue(nullptr), tensorValue(nullptr) {}

// Delegating to the default constructor first sets every pointer to null, which the destructor and
// the setters rely on.
Information::Information(int value) : Information() {
    kind = IntKind;
    intValue = value;
}

Information::Information(double value) : Information() {
    kind = DoubleKind;
    doubleValue = value;
}

Information::Information(const Vector &value) : Information() {
    kind = VectorKind;
    vectorValue = new (std::nothrow) Vector(value);
    // The kind stays VectorKind with a null pointer; getData then gives the empty vector and
    // setVector returns -1.
    if (vectorValue == nullptr)
        *consoleStream << "Information::Information -- failed to allocate Vector\n";
}

Information::Information(const Matrix &value) : Information() {
    kind = MatrixKind;
    matrixValue = new (std::nothrow) Matrix(value);
    if (matrixValue == nullptr)
        *consoleStream << "Information::Information -- failed to allocate Matrix\n";
}

Information::~Information() {
    // Deleting null is harmless, so kind need not be consulted; an object placed in a field must
    // come from new and have no other owner.
    delete idValue;
    delete vectorValue;
    delete matrixValue;
    delete tensorValue;
}

int Information::setInt(int newInt) {
    intValue = newInt;
    return 0;
}

int Information::setDouble(double newDouble) {
    doubleValue = newDouble;
    return 0;
}

int Information::setID(const ID &newID) {
    // The kind is not looked at here: holding an ID is enough. Data returned earlier by getData
    // keeps the old values until getData is called again.
    if (idValue == nullptr)
        return -1;
    *idValue = newID;
    return 0;
}

int Information::setVector(const Vector &newVector) {
    // vectorValue may be the getData cache of another kind, which is not a
    // held vector.
    if (kind != VectorKind || vectorValue == nullptr)
        return -1;
    *vectorValue = newVector;
    return 0;
}

int Information::setMatrix(const Matrix &newMatrix) {
    if (matrixValue == nullptr)
        return -1;
    *matrixValue = newMatrix;
    return 0;
}

int Information::setTensor(const VKtensor &newTensor) {
    if (tensorValue == nullptr)
        return -1;
    *tensorValue = newTensor;
    return 0;
}

void Information::Print(std::ostream &s, int) {
    printContent(*this, s);
}

void Information::Print(MessageStream &s, int) {
    printContent(*this, s);
}

// Makes the getData cache hold exactly `entries` values. The cache object is
// kept, so references handed out earlier stay valid; it follows the content
// when an ID or matrix setter has changed its size.
bool Information::sizeCache(int entries) {
    if (vectorValue == nullptr)
        vectorValue = new (std::nothrow) Vector(entries);
    else if (vectorValue->Size() != entries)
        *vectorValue = Vector(entries);
    // The size is compared again because the assignment may have failed to get storage; the caller
    // then falls back to the empty vector instead of writing past the end.
    return vectorValue != nullptr && vectorValue->Size() == entries;
}

const Vector &Information::getData() {
    switch (kind) {
    case Information::IntKind:
        if (!sizeCache(1))
            break;
        (*vectorValue)(0) = intValue;
        return *vectorValue;
    case Information::DoubleKind:
        if (!sizeCache(1))
            break;
        (*vectorValue)(0) = doubleValue;
        return *vectorValue;
    case Information::IdKind:
        if (idValue == nullptr || !sizeCache(idValue->Size()))
            break;
        for (int i = 0; i < idValue->Size(); i++)
            (*vectorValue)(i) = (*idValue)(i);
        return *vectorValue;
    case Information::VectorKind:
        if (vectorValue != nullptr)
            return *vectorValue;
        break;
    case Information::MatrixKind: {
        if (matrixValue == nullptr)
            break;
        const Matrix &m = *matrixValue;
        const int rows = m.noRows(), cols = m.noCols();
        if (!sizeCache(rows * cols))
            break;
        // Row by row, whatever order Matrix uses inside: in a 2 x 3 matrix m(1, 0) goes to entry 1
        // * 3 + 0 = 3.
        for (int i = 0; i < rows; i++)
            for (int j = 0; j < cols; j++)
                (*vectorValue)(i * cols + j) = m(i, j);
        return *vectorValue;
    }
    default:
        break;
    }
    // Reached for NoKind and TensorKind, for a missing object and for a cache that could not be
    // sized.
    return emptyData();
}
