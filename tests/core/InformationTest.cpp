/*
 * Checks a record that holds one value of a varying kind: integer, real, vector, matrix, ID or
 * tensor. The kind decides what is printed, which setters are accepted and what getData presents
 * as a Vector. For scalars, matrices and IDs that vector is built from the held value, so a
 * reference kept from an earlier call shows a new value only after getData runs again. IDs and
 * tensors are set up here by writing the kind and handing over a heap object, which the record
 * then owns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "tensor/VKtensor.h"

namespace {

Vector vectorOf(std::initializer_list<double> values) {
    Vector v(static_cast<int>(values.size()));
    int i = 0;
    for (double x : values)
        v(i++) = x;
    return v;
}

// Entry k goes to row k / cols and column k % cols: with three columns, k = 4 lands in row 1,
// column 1. The list must not hold more than rows * cols values.
Matrix matrixOf(int rows, int cols, std::initializer_list<double> rowMajor) {
    Matrix m(rows, cols);
    int k = 0;
    for (double x : rowMajor) {
        m(k / cols, k % cols) = x;
        k++;
    }
    return m;
}

// The console stream writes to standard error, so capturing that gives the text of the
// MessageStream overload.
std::string printedOnMessageStream(Information &info) {
    testing::internal::CaptureStderr();
    info.Print(*consoleStream, 0);
    return testing::internal::GetCapturedStderr();
}

std::string printedOnStdStream(Information &info) {
    std::ostringstream out;
    info.Print(out, 0);
    return out.str();
}

// Calls getData once, which also refreshes the cached vector. Values are compared exactly, as they
// are copied and not computed.
void expectData(Information &info, std::initializer_list<double> expected) {
    const Vector &data = info.getData();
    ASSERT_EQ(data.Size(), static_cast<int>(expected.size()));
    int i = 0;
    for (double x : expected)
        EXPECT_EQ(data(i++), x);
}

TEST(Information, PrintsEveryKindTheSameOnBothStreams) {
    struct Case {
        const char *name;
        // A factory instead of a record, so each case builds its own and the loop's unique_ptr
        // deletes it, along with the parts handed over.
        std::function<Information *()> make;
        std::string printed;
    };
    const Case cases[] = {
        {"none", [] { return new Information(); }, ""},
        {"int", [] { return new Information(4); }, "4 "},
        {"double", [] { return new Information(3.5); }, "3.5 "},
        {"vector",
         [] {
             return new Information(vectorOf({1.5, -2, 0.25}));
         },
         "1.5 -2 0.25 "},
        {"matrix",
         [] {
             return new Information(matrixOf(2, 2, {1, 2, 3, 4}));
         },
         "1 2 \n3 4 \n"},
        {"id",
         [] {
             auto *info = new Information();
             info->kind = 3;
             info->idValue = new ID(2);
             (*info->idValue)(0) = 7;
             (*info->idValue)(1) = -1;
             return info;
         },
         "7 -1 "},
        {"tensor",
         [] {
             auto *info = new Information();
             info->kind = 6;
             info->tensorValue = new VKtensor(0, 1.0);
             return info;
         },
         "No Tensor output"},
        {"tensor kind without tensor",
         [] {
             auto *info = new Information();
             // The pointer is left null, so the kind alone must not be enough to print the tensor
             // text.
             info->kind = 6;
             return info;
         },
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Information> info(c.make());
        EXPECT_EQ(printedOnMessageStream(*info), c.printed);
        EXPECT_EQ(printedOnStdStream(*info), c.printed);
    }
}

TEST(Information, ScalarDataIsACachedOneEntryVector) {
    Information real(3.5);
    const Vector &first = real.getData();
    EXPECT_EQ(first.Size(), 1);
    EXPECT_EQ(first(0), 3.5);
    EXPECT_EQ(real.setDouble(7.0), 0);
    // This call brings the new value into the cache; first then reads 7 because both references
    // name the same vector.
    const Vector &second = real.getData();
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(first(0), 7.0);

    // Reliability positioners write the fields directly.
    Information integer(2);
    expectData(integer, {2.0});
    // No setter runs here, so getData has to read the field afresh on each call and cannot rely on
    // being told of a change.
    integer.intValue = -5;
    expectData(integer, {-5.0});
    EXPECT_EQ(integer.setInt(9), 0);
    EXPECT_EQ(integer.setDouble(1.25), 0); // stored whatever the kind
    EXPECT_EQ(integer.doubleValue, 1.25);
    // The kind is still integer, so the data comes from intValue, 9, and the 1.25 stored beside it
    // is ignored.
    expectData(integer, {9.0});
}

TEST(Information, SettersOfAnotherKindChangeNothing) {
    Information real(2.0);
    EXPECT_EQ(real.setVector(vectorOf({1, 2})), -1);
    real.getData(); // the cache is not a held vector
    EXPECT_EQ(real.setVector(vectorOf({1, 2})), -1);
    EXPECT_EQ(real.setMatrix(matrixOf(1, 1, {1})), -1);
    EXPECT_EQ(real.setID(ID(2)), -1);
    EXPECT_EQ(real.setTensor(VKtensor(0, 1.0)), -1);
    // After all the refused calls the record still gives its first value.
    expectData(real, {2.0});
    EXPECT_EQ(printedOnStdStream(real), "2 ");

    Information none;
    EXPECT_EQ(none.setVector(vectorOf({1})), -1);
    // A record without a kind hands out an empty vector instead of failing.
    EXPECT_EQ(none.getData().Size(), 0);
}

TEST(Information, VectorKindHandsOutTheHeldVector) {
    Vector source = vectorOf({1, 2, 3});
    Information info(source);
    source(0) = 99; // the record keeps its own copy
    const Vector &data = info.getData();
    EXPECT_EQ(data(0), 1.0);
    EXPECT_EQ(info.setVector(vectorOf({4, 5})), 0);
    // The held vector itself is returned, not a cache, and it stays the same object although its
    // size drops from 3 to 2.
    EXPECT_EQ(&info.getData(), &data);
    expectData(info, {4, 5});
    EXPECT_EQ(printedOnStdStream(info), "4 5 ");
}

TEST(Information, MatrixDataIsLaidOutRowByRow) {
    Information info(matrixOf(2, 3, {1, 2, 3, 4, 5, 6}));
    expectData(info, {1, 2, 3, 4, 5, 6});
    const Vector &data = info.getData();
    EXPECT_EQ(info.setMatrix(matrixOf(2, 3, {6, 5, 4, 3, 2, 1})), 0);
    // Called for its effect only: it refreshes the cache that data refers to.
    info.getData();
    EXPECT_EQ(data(0), 6.0);
    EXPECT_EQ(data(5), 1.0);

    // A setter may change the shape; the cache follows without moving.
    EXPECT_EQ(info.setMatrix(matrixOf(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9})), 0);
    // The cached vector grows from six to nine entries but remains the same object, so references
    // held by callers stay valid.
    EXPECT_EQ(&info.getData(), &data);
    expectData(info, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(printedOnStdStream(info), "1 2 3 \n4 5 6 \n7 8 9 \n");
}

TEST(Information, IdKindTakesTheSizeOfWhatIsSet) {
    Information info;
    info.kind = 3;
    info.idValue = new ID(2); // handed over: the record deletes it
    (*info.idValue)(0) = 4;
    (*info.idValue)(1) = 8;
    expectData(info, {4, 8});
    ID bigger(4);
    for (int i = 0; i < 4; i++)
        bigger(i) = 10 + i;
    EXPECT_EQ(info.setID(bigger), 0);
    // The held ID had two entries and takes on all four, so a larger source is not cut to the old
    // size.
    EXPECT_EQ(info.idValue->Size(), 4);
    expectData(info, {10, 11, 12, 13});
    EXPECT_EQ(printedOnStdStream(info), "10 11 12 13 ");
}

TEST(Information, TensorIsAssignedThroughTheHeldTensor) {
    Information info;
    info.kind = 6;
    // The kind matches, but there is no tensor to assign to yet, so the setter refuses.
    EXPECT_EQ(info.setTensor(VKtensor(0, 1.0)), -1);
    const int dims[2] = {3, 3};
    info.tensorValue = new VKtensor(2, dims, 0.0);
    const double values[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    VKtensor given(2, dims, values);
    EXPECT_EQ(info.setTensor(given), 0);
    // Indices start at 1 and the values are laid out by rows: (2, 3) is element 1 * 3 + 2 = 5 of
    // the array, which is 6, and (3, 1) is element 6, which is 7.
    EXPECT_EQ(info.tensorValue->value(2, 3), 6.0);
    EXPECT_EQ(info.tensorValue->value(3, 1), 7.0);
}

} // namespace
