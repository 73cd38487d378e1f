/*
 * Checks Vector against results worked out by hand or by plain loops: construction, views onto
 * foreign arrays, resizing, arithmetic, products with a Matrix, assembly and division by a Matrix.
 * Helpers build the operands and compare whole vectors, while a ConsoleRecorder collects the
 * console output so that warnings can be compared with their expected text. A recorder has to
 * stand before the call whose warning is checked, and is cleared or made anew when the next text
 * must stand alone. The tests share no mutable state, but steps within one test often build on the
 * vector left by the step before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"

namespace {

// Used as a marker for entries that must not be read: NaN times 0 is still NaN, so even a read
// scaled by zero shows up in the result.
const double nan = std::numeric_limits<double>::quiet_NaN();

Vector makeVector(std::initializer_list<double> values) {
    Vector v(int(values.size()));
    int i = 0;
    for (double value : values)
        v(i++) = value;
    return v;
}

// ASSERT_EQ returns from this helper only, not from the calling test; it stops the loop from
// indexing past the end of a vector of the wrong size. EXPECT_DOUBLE_EQ allows 4 units in the last
// place and treats 0.0 and -0.0 as equal, so the sign of a zero needs a check of its own.
void expectEntries(const Vector &v, std::initializer_list<double> expected) {
    ASSERT_EQ(v.Size(), int(expected.size()));
    int i = 0;
    for (double value : expected) {
        EXPECT_DOUBLE_EQ(v(i), value) << "entry " << i;
        i++;
    }
}

// Column-major rows x cols matrix with entries given row by row.
Matrix makeMatrix(int rows, int cols, std::initializer_list<double> rowWise) {
    Matrix m(rows, cols);
    // The iterator moves on once per entry without a bounds check, so the list must hold at least
    // rows * cols values. For a 2 x 3 matrix from {1, 2, 3, 4, 5, 6}, the 4 lands in m(1, 0).
    auto it = rowWise.begin();
    for (int i = 0; i < rows; i++)
        for (int j = 0; j < cols; j++)
            m(i, j) = *it++;
    return m;
}

// A deterministic, non-symmetric matrix with entries of mixed sign.
Matrix sampleMatrix(int rows, int cols) {
    Matrix m(rows, cols);
    // Row and column weigh differently in the sine, so mixing up M and its transpose changes the
    // numbers: m(1, 0) is sin(2.0), about 0.91, but m(0, 1) is sin(4.7), about -1.0.
    for (int j = 0; j < cols; j++)
        for (int i = 0; i < rows; i++)
            m(i, j) = std::sin(1.0 + i + 3.7 * j) + (i == j ? 2.0 : 0.0);
    return m;
}

Vector sampleVector(int size, double shift) {
    Vector v(size);
    for (int i = 0; i < size; i++)
        v(i) = std::cos(shift + 0.9 * i);
    return v;
}

TEST(Vector, SizedVectorIsZeroAndNegativeSizeLeavesItEmpty) {
    expectEntries(Vector(3), {0.0, 0.0, 0.0});
    EXPECT_EQ(Vector().Size(), 0);
    EXPECT_EQ(Vector().Norm(), 0.0);

    ConsoleRecorder console;
    Vector bad(-2);
    EXPECT_EQ(bad.Size(), 0);
    EXPECT_EQ(console.text(), "Vector::Vector(int) - out of memory creating vector of size -2\n");
}

TEST(Vector, CopyOfAViewOwnsItsEntries) {
    double foreign[2] = {1.0, 2.0};
    Vector view(foreign, 2);
    Vector copy(view);
    copy(0) = 5.0;
    EXPECT_EQ(foreign[0], 1.0);
    expectEntries(copy, {5.0, 2.0});
}

TEST(Vector, AssigningIntoAViewWritesThroughOnlyForEqualSizes) {
    double foreign[3] = {0.0, 0.0, 0.0};
    Vector view(foreign, 3);
    view = makeVector({1.0, 2.0, 3.0});
    EXPECT_EQ(foreign[2], 3.0);

    // Four entries do not fit the three foreign ones, so the view has to let go of the array,
    // which keeps the 1, 2, 3 written before.
    view = makeVector({4.0, 5.0, 6.0, 7.0});
    expectEntries(view, {4.0, 5.0, 6.0, 7.0});
    EXPECT_EQ(foreign[0], 1.0);
    EXPECT_EQ(foreign[2], 3.0);

    view = Vector();
    EXPECT_EQ(view.Size(), 0);
}

TEST(Vector, SetDataMakesAViewAndRefusesEmptySizes) {
    double foreign[2] = {3.0, 4.0};
    Vector v(7);
    EXPECT_EQ(v.setData(foreign, 2), 0);
    EXPECT_DOUBLE_EQ(v.Norm(), 5.0);
    v(0) = 1.0;
    EXPECT_EQ(foreign[0], 1.0);

    ConsoleRecorder console;
    // An empty size is reported on the console only: the return value is still 0, and the vector
    // ends up empty.
    EXPECT_EQ(v.setData(foreign, 0), 0);
    EXPECT_EQ(v.Size(), 0);
    EXPECT_EQ(console.text(), " Vector::Vector(double *, size) - size specified: 0 <= 0\n");
}

TEST(Vector, ResizeKeepsLeadingEntriesWhenShrinking) {
    Vector v = makeVector({1.0, 2.0, 3.0, 4.0, 5.0});
    // The address shows that shrinking reuses the storage instead of allocating anew.
    const double *storage = &v(0);
    EXPECT_EQ(v.resize(3), 0);
    EXPECT_EQ(&v(0), storage);
    expectEntries(v, {1.0, 2.0, 3.0});

    // After growing, only the size is checked; the test demands nothing of the entries.
    EXPECT_EQ(v.resize(8), 0);
    EXPECT_EQ(v.Size(), 8);

    ConsoleRecorder console;
    EXPECT_EQ(v.resize(0), -1);
    EXPECT_EQ(v.Size(), 8);
    EXPECT_EQ(console.text(), "Vector::resize) - size specified 0 <= 0\n");
}

TEST(Vector, ResizingAViewPastItsSizeLeavesTheForeignArrayAlone) {
    double foreign[2] = {1.0, 2.0};
    Vector view(foreign, 2);
    // Fatal on failure, because the loop below writes four entries and the foreign array has room
    // for two.
    ASSERT_EQ(view.resize(4), 0);
    for (int i = 0; i < 4; i++)
        view(i) = 9.0;
    EXPECT_EQ(foreign[0], 1.0);
    EXPECT_EQ(foreign[1], 2.0);
}

TEST(Vector, DivisionByZeroFillsAHugeNumber) {
    ConsoleRecorder console;
    Vector v = makeVector({1.0, -2.0});
    // The in-place form fills in silently and drops the sign of the entries. The empty text is
    // checked before the binary form runs, so the warning below can only come from operator/.
    v /= 0.0;
    expectEntries(v, {1.0e200, 1.0e200});
    EXPECT_EQ(console.text(), "");

    Vector w = makeVector({1.0, -2.0}) / 0.0;
    expectEntries(w, {1.0e200, 1.0e200});
    EXPECT_EQ(console.text(), "Vector::operator/(double fact) - divide-by-zero error coming\n");

    expectEntries(makeVector({1.0, -2.0}) / 4.0, {0.25, -0.5});
}

TEST(Vector, ScalarOperators) {
    Vector v = makeVector({1.0, -2.0, 4.0});
    expectEntries(v + 1.0, {2.0, -1.0, 5.0});
    expectEntries(v - 1.0, {0.0, -3.0, 3.0});
    expectEntries(v * 2.0, {2.0, -4.0, 8.0});
    expectEntries(2.0 * v, {2.0, -4.0, 8.0});
    v *= -1.0;
    expectEntries(v, {-1.0, 2.0, -4.0});

    // Adding or subtracting 0 does not touch the entries: -0.0 stays -0.0.
    Vector negativeZero = makeVector({-0.0});
    negativeZero += 0.0;
    negativeZero -= 0.0;
    // In IEEE arithmetic -0.0 + 0.0 gives +0.0, so a real addition would lose the sign; signbit
    // sees the difference that == does not.
    EXPECT_TRUE(std::signbit(negativeZero(0)));
}

TEST(Vector, NormAndNormalize) {
    Vector v = makeVector({3.0, 0.0, -4.0});
    EXPECT_DOUBLE_EQ(v.Norm(), 5.0);
    EXPECT_EQ(v.Normalize(), 0);
    expectEntries(v, {0.6, 0.0, -0.8});

    Vector zero(3);
    // A zero norm cannot be divided by: the call returns -1 and leaves the entries as they were.
    EXPECT_EQ(zero.Normalize(), -1);
    expectEntries(zero, {0.0, 0.0, 0.0});
}

TEST(Vector, AddVectorFactorCases) {
    struct Case {
        double thisFact, otherFact;
        double expected[2];
    };
    // this = (1, 2), other = (10, 20)
    const Case cases[] = {
        {1.0, 0.0, {1.0, 2.0}},    {1.0, 1.0, {11.0, 22.0}}, {1.0, -1.0, {-9.0, -18.0}},
        {1.0, 0.5, {6.0, 12.0}},   {0.0, 1.0, {10.0, 20.0}}, {0.0, -1.0, {-10.0, -20.0}},
        {0.0, 2.0, {20.0, 40.0}},  {3.0, 1.0, {13.0, 26.0}}, {3.0, -1.0, {-7.0, -14.0}},
        {-2.0, 0.1, {-1.0, -2.0}},
    };
    const Vector other = makeVector({10.0, 20.0});
    // Each expected pair is thisFact * (1, 2) + otherFact * (10, 20); for factors 3 and -1 that is
    // (3 - 10, 6 - 20) = (-7, -14). The vector is built anew per case because addVector overwrites
    // it.
    for (const Case &c : cases) {
        Vector v = makeVector({1.0, 2.0});
        EXPECT_EQ(v.addVector(c.thisFact, other, c.otherFact), 0);
        EXPECT_DOUBLE_EQ(v(0), c.expected[0]) << c.thisFact << " " << c.otherFact;
        EXPECT_DOUBLE_EQ(v(1), c.expected[1]) << c.thisFact << " " << c.otherFact;
    }
}

TEST(Vector, ZeroThisFactorNeverReadsTheOldEntries) {
    const Vector w = makeVector({1.5, -2.0, 0.25});
    for (double otherFact : {2.0, 1.0, -1.0}) {
        Vector v = makeVector({nan, nan, nan});
        v.addVector(0.0, w, otherFact);
        expectEntries(v, {otherFact * 1.5, otherFact * -2.0, otherFact * 0.25});
    }

    // Both the loop and the library path of the matrix forms.
    for (int n : {2, 12}) {
        const Matrix M = sampleMatrix(n, n);
        const Vector x = sampleVector(n, 0.3);
        // The sums below accumulate with +=, which relies on a sized vector starting at zero.
        Vector expected(n);
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++)
                expected(i) += M(i, j) * x(j);

        Vector v(n);
        for (int i = 0; i < n; i++)
            v(i) = nan;
        v.addMatrixVector(0.0, M, x, 1.0);
        for (int i = 0; i < n; i++)
            EXPECT_NEAR(v(i), expected(i), 1e-12) << "size " << n << " entry " << i;

        // The product above has replaced the NaNs, so they are put back before the transposed form
        // is tried.
        for (int i = 0; i < n; i++)
            v(i) = nan;
        v.addMatrixTransposeVector(0.0, M, x, 2.0);
        for (int i = 0; i < n; i++)
            EXPECT_FALSE(std::isnan(v(i)));
    }
}

TEST(Vector, AddMatrixVectorByHand) {
    // M = [1 2 3; 4 5 6], v = (1, 0, -1): M v = (-2, -2), M^T (1, 1) = (5, 7, 9)
    const Matrix M = makeMatrix(2, 3, {1, 2, 3, 4, 5, 6});
    const Vector v = makeVector({1.0, 0.0, -1.0});

    Vector y = makeVector({10.0, 20.0});
    y.addMatrixVector(1.0, M, v, 1.0);
    expectEntries(y, {8.0, 18.0});
    y.addMatrixVector(1.0, M, v, -1.0);
    expectEntries(y, {10.0, 20.0});
    // 0.5 * (10, 20) + 3 * (-2, -2) = (-1, 4).
    y.addMatrixVector(0.5, M, v, 3.0);
    expectEntries(y, {-1.0, 4.0});
    y.addMatrixVector(1.0, M, makeVector({nan, nan, nan}), 0.0); // nothing touched
    expectEntries(y, {-1.0, 4.0});

    Vector z = makeVector({1.0, 1.0, 1.0});
    z.addMatrixTransposeVector(1.0, M, makeVector({1.0, 1.0}), 1.0);
    expectEntries(z, {6.0, 8.0, 10.0});
    z.addMatrixTransposeVector(2.0, M, makeVector({1.0, 1.0}), -1.0);
    expectEntries(z, {7.0, 9.0, 11.0});
    // M^T (1, 0) is the first row (1, 2, 3), so the result is -(7, 9, 11) + 0.5 * (1, 2, 3) =
    // (-6.5, -8, -9.5).
    z.addMatrixTransposeVector(-1.0, M, makeVector({1.0, 0.0}), 0.5);
    expectEntries(z, {-6.5, -8.0, -9.5});
}

TEST(Vector, AddMatrixVectorMatchesAPlainSumAtEverySize) {
    for (int n : {6, 7, 8, 12, 24, 200}) {
        // One column more than rows, so that swapped dimensions cannot go unnoticed.
        const Matrix M = sampleMatrix(n, n + 1);
        const Vector x = sampleVector(n + 1, 0.1);
        Vector y = sampleVector(n, 2.0);
        Vector yT = sampleVector(n + 1, 2.0);
        const Vector w = sampleVector(n, 0.7);

        // The expected values are computed from the old y and yT, so both loops must run before
        // the calls under test overwrite them.
        Vector expected = y, expectedT = yT;
        for (int i = 0; i < n; i++) {
            long double sum = 0.0L;
            for (int j = 0; j <= n; j++)
                sum += (long double)M(i, j) * x(j);
            expected(i) = double(-0.5 * y(i) + 1.5 * sum);
        }
        for (int j = 0; j <= n; j++) {
            long double sum = 0.0L;
            for (int i = 0; i < n; i++)
                sum += (long double)M(i, j) * w(i);
            expectedT(j) = double(-0.5 * yT(j) + 1.5 * sum);
        }

        y.addMatrixVector(-0.5, M, x, 1.5);
        yT.addMatrixTransposeVector(-0.5, M, w, 1.5);
        for (int i = 0; i < n; i++)
            EXPECT_NEAR(y(i), expected(i), 1e-12 * n) << "size " << n << " entry " << i;
        for (int j = 0; j <= n; j++)
            EXPECT_NEAR(yT(j), expectedT(j), 1e-12 * n) << "size " << n << " entry " << j;
    }
}

TEST(Vector, AssembleByLocationSkipsNegativeAndReportsOutOfRange) {
    ConsoleRecorder console;
    Vector v(4);
    ID loc(3);
    loc(0) = 0;
    loc(1) = -1;
    loc(2) = 7;
    EXPECT_EQ(v.Assemble(makeVector({1.0, 2.0, 3.0}), loc, 1.0), -1);
    // The error does not undo the rest: the entry for location 0 has been added although the call
    // returns -1.
    expectEntries(v, {1.0, 0.0, 0.0, 0.0});
    EXPECT_EQ(console.text(), "Vector::Assemble() 7 out of range [1, 3]\n");

    // V shorter than loc: the bound is V's last index.
    console.clear();
    ID shortLoc(3);
    shortLoc(0) = 3;
    shortLoc(1) = 1;
    shortLoc(2) = 2;
    EXPECT_EQ(v.Assemble(makeVector({1.0, 2.0}), shortLoc, 2.0), -1);
    // v carries on from the step above. With factor 2, V's two entries add 2 at location 3 and 4
    // at location 1; the third location has no entry of V left.
    expectEntries(v, {1.0, 4.0, 0.0, 2.0});
    EXPECT_EQ(console.text(), "Vector::Assemble() 2 out of range [1, 1]\n");

    console.clear();
    EXPECT_EQ(v.Assemble(makeVector({1.0, 1.0}), shortLoc, -1.0), -1);
    EXPECT_EQ(v.Assemble(makeVector({1.0, 1.0, 1.0}), shortLoc, 1.0), 0);
}

TEST(Vector, AssembleAndExtractAtAPosition) {
    struct Case {
        int position;
        int result;
    };
    const std::string assembleWarning =
        "WARNING: Vector::Assemble(const Vector &V, int init_pos, double fact): "
        "position outside bounds \n";
    const std::string extractWarning =
        "WARNING: Vector::Extract(const Vector &V, int init_pos, double fact): "
        "position outside bounds \n";
    const Vector piece = makeVector({1.0, 2.0});
    // Two entries fit into four up to position 2; 3 would run over the end and -1 starts before
    // it.
    for (Case c : {Case{0, 0}, Case{2, 0}, Case{3, -1}, Case{-1, -1}}) {
        ConsoleRecorder console;
        Vector v = makeVector({10.0, 10.0, 10.0, 10.0});
        EXPECT_EQ(v.Assemble(piece, c.position, 2.0), c.result) << c.position;
        Vector part(2);
        EXPECT_EQ(part.Extract(v, c.position, 0.5), c.result) << c.position;
        if (c.result == 0) {
            EXPECT_EQ(v(c.position), 12.0);
            EXPECT_EQ(v(c.position + 1), 14.0);
            // Extract reads v after Assemble changed it: 10 + 2 * (1, 2) = (12, 14), halved to (6,
            // 7).
            expectEntries(part, {6.0, 7.0});
            EXPECT_EQ(console.text(), "");
        } else {
            expectEntries(v, {10.0, 10.0, 10.0, 10.0});
            expectEntries(part, {0.0, 0.0});
            EXPECT_EQ(console.text(), assembleWarning + extractWarning);
        }
    }
}

TEST(Vector, SumAndDifferenceOfVectors) {
    const Vector a = makeVector({1.0, 2.0});
    const Vector b = makeVector({0.5, -1.0});
    expectEntries(a + b, {1.5, 1.0});
    expectEntries(a - b, {0.5, 3.0});
    Vector c = a;
    c += b;
    c -= a;
    expectEntries(c, {0.5, -1.0});
    EXPECT_DOUBLE_EQ(a ^ b, -1.5);
    EXPECT_EQ(Vector() ^ Vector(), 0.0);
}

TEST(Vector, SumAndDifferenceOfUnequalSizesWarnAndCopy) {
    ConsoleRecorder console;
    const Vector a = makeVector({1.0, 2.0});
    const Vector b = makeVector({1.0, 1.0, 1.0});
    // With unequal sizes the result is a copy of the left operand.
    expectEntries(a + b, {1.0, 2.0});
    EXPECT_EQ(console.text(), "Vector::operator+(Vector): new Vector not of correct size \n");
    console.clear();
    expectEntries(a - b, {1.0, 2.0});
    EXPECT_EQ(console.text(), "Vector::operator-(Vector): new Vector not of correct size \n");
}

TEST(Vector, DivisionByASquareMatrixSolves) {
    // 2x + y - z = 8, -3x - y + 2z = -11, -2x + y + 2z = -3  =>  (2, 3, -1)
    const Matrix A = makeMatrix(3, 3, {2, 1, -1, -3, -1, 2, -2, 1, 2});
    const Vector x = makeVector({8.0, -11.0, -3.0}) / A;
    ASSERT_EQ(x.Size(), 3);
    EXPECT_NEAR(x(0), 2.0, 1e-14);
    EXPECT_NEAR(x(1), 3.0, 1e-14);
    EXPECT_NEAR(x(2), -1.0, 1e-14);
}

TEST(Vector, DivisionByARectangularMatrixFitsInTheLeastSquaresSense) {
    // The line c0 + c1 t through (0, 1), (1, 2), (2, 2): normal equations
    // [3 3; 3 5] c = (5, 6) give c = (7/6, 1/2).
    const Matrix M = makeMatrix(3, 2, {1, 0, 1, 1, 1, 2});
    const Vector c = makeVector({1.0, 2.0, 2.0}) / M;
    ASSERT_EQ(c.Size(), 2);
    EXPECT_NEAR(c(0), 7.0 / 6.0, 1e-14);
    EXPECT_NEAR(c(1), 0.5, 1e-14);

    ConsoleRecorder console;
    const Vector wrong = makeVector({1.0, 2.0}) / M;
    // Two values cannot match the three rows of M; the result is still usable, with both entries
    // zero.
    expectEntries(wrong, {0.0, 0.0});
    EXPECT_FALSE(console.text().empty());
}

TEST(Vector, PrintsEveryEntryFollowedByABlank) {
    RecordingStream s;
    s << makeVector({1.0, -2.5, 1e-7});
    EXPECT_EQ(s.text, "1 -2.5 1e-07 \n");
}

TEST(VectorDeathTest, CopyEndsTheProcessWithoutMemory) {
    // A view of a nonsensical size is the one way to make the copy fail here.
    double foreign[1] = {0.0};
    // EXPECT_EXIT runs the block in a child process, so the exit does not end the test run. The
    // last argument is a regular expression matched against stderr, hence the escaped parentheses.
    EXPECT_EXIT(
        {
            Vector view(foreign, -1);
            Vector copy(view);
        },
        testing::ExitedWithCode(255),
        "Vector::Vector\\(int\\) - out of memory creating vector of size -1\n");
}

} // namespace
