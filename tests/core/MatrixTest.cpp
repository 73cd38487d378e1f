/*
 * Checks the dense matrix class against hand-worked numbers, against plain reference loops and
 * through identities such as A times its inverse. Helpers build operands from row-wise lists or a
 * sine formula, and the comparisons end in expectNear, which checks shape before entries. Tests of
 * refused input place a ConsoleRecorder over the global console stream first, so the exact warning
 * text can be compared. The matrix class keeps scratch areas shared by the whole process, so tests
 * that depend on their size either read it at run time or start a fresh process.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"

namespace {

// Fills targets that a zero factor must overwrite. Since 0 * NaN is NaN, an implementation that
// scaled the old entries instead of ignoring them would leave NaN behind, and the comparisons
// would fail.
const double nan = std::numeric_limits<double>::quiet_NaN();

// rows x cols matrix with entries given row by row.
Matrix makeMatrix(int rows, int cols, std::initializer_list<double> rowWise) {
    // The list must hold at least rows * cols values, because the iterator is advanced without an
    // end check. Entries go through m(i, j) since storage runs by columns: {5, 6, 7, 8} as 2 x 2
    // lies in memory as 5, 7, 6, 8.
    Matrix m(rows, cols);
    auto it = rowWise.begin();
    for (int i = 0; i < rows; i++)
        for (int j = 0; j < cols; j++)
            m(i, j) = *it++;
    return m;
}

Vector makeVector(std::initializer_list<double> values) {
    Vector v(int(values.size()));
    int i = 0;
    for (double value : values)
        v(i++) = value;
    return v;
}

// A deterministic, well-conditioned, non-symmetric matrix.
Matrix sampleMatrix(int rows, int cols, double shift = 0.0) {
    // The sine of a sum splits into two products of a row term and a column term, so without the
    // diagonal the matrix would have rank 2 at most and be singular from 3 x 3 on. Adding 3 on the
    // diagonal makes it invertible for the solver tests; shift gives operands that differ from one
    // another. Entry (0, 0) with no shift is sin(1) + 3, about 3.84.
    Matrix m(rows, cols);
    for (int j = 0; j < cols; j++)
        for (int i = 0; i < rows; i++)
            m(i, j) = std::sin(1.0 + shift + i + 3.7 * j) + (i == j ? 3.0 : 0.0);
    return m;
}

Matrix filled(int rows, int cols, double value) {
    Matrix m(rows, cols);
    for (int j = 0; j < cols; j++)
        for (int i = 0; i < rows; i++)
            m(i, j) = value;
    return m;
}

// A times B summed in long double, as the reference for the fast paths.
Matrix referenceProduct(const Matrix &A, const Matrix &B) {
    Matrix C(A.noRows(), B.noCols());
    for (int i = 0; i < A.noRows(); i++)
        for (int j = 0; j < B.noCols(); j++) {
            // Casting the first factor makes the multiplication itself run in long double, not
            // just the summation.
            long double sum = 0.0L;
            for (int k = 0; k < A.noCols(); k++)
                sum += (long double)A(i, k) * B(k, j);
            C(i, j) = double(sum);
        }
    return C;
}

Matrix transposeOf(const Matrix &A) {
    Matrix T(A.noCols(), A.noRows());
    for (int i = 0; i < A.noRows(); i++)
        for (int j = 0; j < A.noCols(); j++)
            T(j, i) = A(i, j);
    return T;
}

// ASSERT_EQ returns from this helper only, so the calling test goes on after a shape mismatch; the
// early return keeps the loop from indexing outside the expected matrix. A NaN entry fails
// EXPECT_NEAR at whatever tolerance.
void expectNear(const Matrix &actual, const Matrix &expected, double tolerance) {
    ASSERT_EQ(actual.noRows(), expected.noRows());
    ASSERT_EQ(actual.noCols(), expected.noCols());
    for (int i = 0; i < actual.noRows(); i++)
        for (int j = 0; j < actual.noCols(); j++)
            EXPECT_NEAR(actual(i, j), expected(i, j), tolerance) << "(" << i << ", " << j << ")";
}

// Zero tolerance means equal values, though 0 and -0 still match, which the product -1.0 * m
// further down relies on.
void expectSame(const Matrix &actual, const Matrix &expected) {
    expectNear(actual, expected, 0.0);
}

void expectIdentity(const Matrix &M, double tolerance) {
    ASSERT_EQ(M.noRows(), M.noCols());
    for (int i = 0; i < M.noRows(); i++)
        for (int j = 0; j < M.noCols(); j++)
            EXPECT_NEAR(M(i, j), i == j ? 1.0 : 0.0, tolerance) << "(" << i << ", " << j << ")";
}

// 2x + y - z = 8, -3x - y + 2z = -11, -2x + y + 2z = -3 has the solution (2, 3, -1).
Matrix handSolvedSystem() {
    return makeMatrix(3, 3, {2, 1, -1, -3, -1, 2, -2, 1, 2});
}

TEST(Matrix, ConstructionAndShape) {
    Matrix m(2, 3);
    EXPECT_EQ(m.noRows(), 2);
    EXPECT_EQ(m.noCols(), 3);
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 2; i++)
            EXPECT_EQ(m(i, j), 0.0);

    // A matrix without rows still remembers its column count, and copying one must work although
    // there are no entries to copy.
    Matrix empty(0, 4);
    EXPECT_EQ(empty.noCols(), 4);
    Matrix emptyCopy(empty);
    EXPECT_EQ(emptyCopy.noRows(), 0);

    ConsoleRecorder console;
    // The size in the warning is the product -1 * 3 = -3. The object stays usable as a 0 x 0
    // matrix.
    Matrix bad(-1, 3);
    EXPECT_EQ(bad.noRows(), 0);
    EXPECT_EQ(bad.noCols(), 0);
    EXPECT_EQ(console.text(),
              "WARNING:Matrix::Matrix(int,int): Ran out of memory on init of size -3\n");
}

TEST(Matrix, EntriesAreStoredColumnByColumn) {
    double storage[6] = {1, 2, 3, 4, 5, 6};
    // With 2 rows, entry (i, j) is storage[i + 2 * j]: (1, 0) is storage[1] = 2, (0, 2) is
    // storage[4] = 5 and (1, 2) is storage[5]. The view writes straight into the array.
    Matrix view(storage, 2, 3);
    EXPECT_EQ(view(1, 0), 2.0);
    EXPECT_EQ(view(0, 2), 5.0);
    view(1, 2) = -6.0;
    EXPECT_EQ(storage[5], -6.0);
}

TEST(Matrix, CopiesAndAssignmentsOwnOrWriteThrough) {
    double storage[4] = {1, 2, 3, 4};
    Matrix view(storage, 2, 2);
    // Copying a view gives separate entries, so the change to the copy must not reach storage.
    Matrix copy(view);
    copy(0, 0) = 9.0;
    EXPECT_EQ(storage[0], 1.0);

    view = makeMatrix(2, 2, {5, 6, 7, 8}); // same shape: written into storage
    // Row-wise 5, 6, 7, 8 arrives column by column, so storage now holds 5, 7, 6, 8.
    EXPECT_EQ(storage[1], 7.0);

    // 2 x 2 into a 1 x 4 view: another shape, so the view gets its own entries.
    Matrix flat(storage, 1, 4);
    flat = makeMatrix(2, 2, {0, 0, 0, 0});
    EXPECT_EQ(flat.noRows(), 2);
    // Had the zeros gone through to the array, this would read 0; the 7 from the earlier
    // assignment shows that storage was left alone.
    EXPECT_EQ(storage[1], 7.0);

    Matrix other(3, 1);
    // After setData the former 3 x 1 matrix reads the array as 2 x 2, so (0, 1) is storage[2] = 6.
    other.setData(storage, 2, 2);
    EXPECT_EQ(other(0, 1), 6.0);

    // Assigning a matrix to itself must not release or clear the entries before they are read.
    copy = copy;
    EXPECT_EQ(copy(0, 0), 9.0);
    copy.Zero();
    expectSame(copy, Matrix(2, 2));
}

TEST(Matrix, AddMatrixFactorCases) {
    struct Case {
        double thisFact, otherFact, expected;
    };
    // this = 2 everywhere, other = 3 everywhere
    const Case cases[] = {{1.0, 0.0, 2.0}, {1.0, 1.0, 5.0},   {1.0, -2.0, -4.0},
                          {0.0, 1.0, 3.0}, {0.0, -1.0, -3.0}, {0.5, 2.0, 7.0}};
    // The expected value is thisFact * 2 + otherFact * 3, for instance 0.5 * 2 + 2 * 3 = 7. The
    // factors 0, 1 and -1 are included because they invite shortcuts that skip a multiplication.
    const Matrix other = filled(2, 3, 3.0);
    for (const Case &c : cases) {
        Matrix m = filled(2, 3, 2.0);
        EXPECT_EQ(m.addMatrix(c.thisFact, other, c.otherFact), 0);
        expectSame(m, filled(2, 3, c.expected));
    }

    Matrix poisoned = filled(2, 3, nan);
    const Matrix source = sampleMatrix(2, 3);
    poisoned.addMatrix(0.0, source, 1.0);
    expectSame(poisoned, source);

    expectSame(makeMatrix(1, 2, {1, 2}) + makeMatrix(1, 2, {3, 5}), makeMatrix(1, 2, {4, 7}));
    expectSame(makeMatrix(1, 2, {1, 2}) - makeMatrix(1, 2, {3, 5}), makeMatrix(1, 2, {-2, -3}));
    // Step by step: (1, 2) + (1, 1) = (2, 3), then minus (0, 3) gives (2, 0).
    Matrix m = makeMatrix(1, 2, {1, 2});
    m += makeMatrix(1, 2, {1, 1});
    m -= makeMatrix(1, 2, {0, 3});
    expectSame(m, makeMatrix(1, 2, {2, 0}));
    expectSame(m * 2.0, makeMatrix(1, 2, {4, 0}));
    expectSame(-1.0 * m, makeMatrix(1, 2, {-2, 0}));
}

TEST(Matrix, InPlaceScaling) {
    ConsoleRecorder console;
    Matrix m = makeMatrix(1, 2, {3, -6});
    m /= 1.0;
    m *= 1.0;
    expectSame(m, makeMatrix(1, 2, {3, -6}));
    m /= 3.0;
    expectNear(m, makeMatrix(1, 2, {1, -2}), 1e-15);
    EXPECT_EQ(console.text(), "");

    // Division by zero neither stops nor yields infinities: both entries become 1e213, whatever
    // their old value or sign, and a warning is printed.
    m /= 0.0;
    expectSame(m, filled(1, 2, 1e213));
    EXPECT_EQ(console.text(),
              "WARNING:Matrix::operator/= - 0 factor specified all values in Matrix set to "
              "1e+213\n");
}

TEST(Matrix, ProductsByHand) {
    // [1 2 3; 4 5 6] [1 0; 0 1; 1 1] = [4 5; 10 11]
    const Matrix A = makeMatrix(2, 3, {1, 2, 3, 4, 5, 6});
    const Matrix B = makeMatrix(3, 2, {1, 0, 0, 1, 1, 1});
    expectSame(A * B, makeMatrix(2, 2, {4, 5, 10, 11}));
    // A^T [1 0; 1 1] = [5 4; 7 5; 9 6]
    expectSame(A ^ makeMatrix(2, 2, {1, 0, 1, 1}), makeMatrix(3, 2, {5, 4, 7, 5, 9, 6}));

    // A ^ v multiplies by the transpose of A. By hand, A (1, 0, -1) = (1 - 3, 4 - 6) = (-2, -2),
    // and A^T (1, -1) = (1 - 4, 2 - 5, 3 - 6) = (-3, -3, -3).
    Vector Av = A * makeVector({1.0, 0.0, -1.0});
    ASSERT_EQ(Av.Size(), 2);
    EXPECT_EQ(Av(0), -2.0);
    EXPECT_EQ(Av(1), -2.0);
    Vector ATv = A ^ makeVector({1.0, -1.0});
    ASSERT_EQ(ATv.Size(), 3);
    EXPECT_EQ(ATv(0), -3.0);
    EXPECT_EQ(ATv(2), -3.0);

    // C = 2 C + 0.5 A B
    Matrix C = filled(2, 2, 1.0);
    // Entry (0, 1) is 2 * 1 + 0.5 * 5 = 4.5. The following call with factors 1 and 0 must leave C
    // as it is.
    C.addMatrixProduct(2.0, A, B, 0.5);
    expectSame(C, makeMatrix(2, 2, {4, 4.5, 7, 7.5}));
    C.addMatrixProduct(1.0, A, B, 0.0);
    expectSame(C, makeMatrix(2, 2, {4, 4.5, 7, 7.5}));
}

TEST(Matrix, ProductsOfIncompatibleSizesWarnAndGiveZeros) {
    ConsoleRecorder console;
    // A mismatched product still returns an object of the shape a fitting product would have,
    // filled with zeros: 2 entries for A * v, 3 for A ^ v. The transposed forms print the same
    // text as the plain ones, naming operator*.
    const Matrix A = sampleMatrix(2, 3);

    Vector v = A * makeVector({1.0, 2.0});
    ASSERT_EQ(v.Size(), 2);
    EXPECT_EQ(v(0), 0.0);
    EXPECT_EQ(v(1), 0.0);
    EXPECT_EQ(console.text(), "Matrix::operator*(Vector): incompatable sizes\n");

    console.clear();
    Vector w = A ^ makeVector({1.0, 2.0, 3.0});
    ASSERT_EQ(w.Size(), 3);
    EXPECT_EQ(w.Norm(), 0.0);
    EXPECT_EQ(console.text(), "Matrix::operator*(Vector): incompatable sizes\n");

    console.clear();
    expectSame(A * sampleMatrix(2, 4), Matrix(2, 4));
    EXPECT_EQ(console.text(), "Matrix::operator*(Matrix): incompatable sizes\n");

    console.clear();
    expectSame(A ^ sampleMatrix(3, 4), Matrix(3, 4));
    EXPECT_EQ(console.text(), "Matrix::operator*(Matrix): incompatable sizes\n");
}

TEST(Matrix, AddMatrixProductMatchesAReferenceAtEverySize) {
    // The shapes are kept unequal so that swapped dimensions show up: for n = 2, A is 2 x 4, B is
    // 4 x 1 and C is 2 x 1. The sizes run from tiny to 200 to cover different paths through the
    // product.
    for (int n : {2, 5, 6, 12, 24, 200}) {
        const Matrix A = sampleMatrix(n, n + 2, 0.3);
        const Matrix B = sampleMatrix(n + 2, n - 1, 1.1);
        const Matrix AB = referenceProduct(A, B);
        Matrix C = sampleMatrix(n, n - 1, 2.0);
        // Worked out before the call, because addMatrixProduct overwrites C.
        Matrix expected(n, n - 1);
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n - 1; j++)
                expected(i, j) = -0.5 * C(i, j) + 2.0 * AB(i, j);
        C.addMatrixProduct(-0.5, A, B, 2.0);
        expectNear(C, expected, 1e-12 * n);

        Matrix poisoned = filled(n, n - 1, nan);
        poisoned.addMatrixProduct(0.0, A, B, 1.0);
        expectNear(poisoned, AB, 1e-12 * n);

        // Transposing twice gives A back, so At ^ B must equal A B.
        const Matrix At = transposeOf(A);
        expectNear(At ^ B, AB, 1e-12 * n);
    }
}

TEST(Matrix, TripleProductInTheWorkAreaAndWithTemporaries) {
    // 2-D rotation by 90 degrees: T^T diag(1, 4) T = diag(4, 1).
    const Matrix T = makeMatrix(2, 2, {0, 1, -1, 0});
    const Matrix B = makeMatrix(2, 2, {1, 0, 0, 4});
    Matrix K = filled(2, 2, nan);
    K.addMatrixTripleProduct(0.0, T, B, 1.0);
    expectSame(K, makeMatrix(2, 2, {4, 0, 0, 1}));
    // With K already equal to the triple product, 2 K - K gives K again, so the expected matrix
    // does not change.
    K.addMatrixTripleProduct(2.0, T, B, -1.0);
    expectSame(K, makeMatrix(2, 2, {4, 0, 0, 1}));
    K.addMatrixTripleProduct(1.0, T, B, 0.0);
    expectSame(K, makeMatrix(2, 2, {4, 0, 0, 1}));

    // A T whose product does not fit the shared scratch takes the other road.
    const int small = 6;
    // For a work area of S doubles, n = floor(sqrt(S)) + 1 makes n * n exceed S, and B T with (n +
    // 1) * n entries exceeds it too. With S = 400, n is 21 and B T has 462 entries. The size is
    // read at run time because earlier solves may have enlarged the area.
    const int large = int(std::sqrt(double(Matrix::getDoubleWorkAreaSize()))) + 1;
    for (int n : {small, large}) {
        const Matrix Tn = sampleMatrix(n + 1, n, 0.5);
        const Matrix Bn = sampleMatrix(n + 1, n + 1, 1.5);
        const Matrix TtBT = referenceProduct(transposeOf(Tn), referenceProduct(Bn, Tn));
        Matrix Kn = sampleMatrix(n, n, 2.5);
        Matrix expected(n, n);
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++)
                expected(i, j) = 0.5 * Kn(i, j) - 3.0 * TtBT(i, j);
        Kn.addMatrixTripleProduct(0.5, Tn, Bn, -3.0);
        expectNear(Kn, expected, 1e-11 * n);

        Matrix poisoned = filled(n, n, nan);
        poisoned.addMatrixTripleProduct(0.0, Tn, Bn, 1.0);
        expectNear(poisoned, TtBT, 1e-11 * n);
    }
}

TEST(Matrix, AssembleTransposeAndExtractBlocks) {
    ConsoleRecorder console;
    const Matrix block = makeMatrix(2, 2, {1, 2, 3, 4});

    Matrix m(4, 4);
    // Rows 3 and 4 would be needed but the last row is 3. The block is refused as a whole, so even
    // the entry that would fit is not added.
    EXPECT_EQ(m.Assemble(block, 3, 3, 1.0), -1);
    expectSame(m, Matrix(4, 4));
    EXPECT_EQ(console.text(), "WARNING: Matrix::Assemble(const Matrix &V, int init_row, int "
                              "init_col, double fact): position outside bounds \n");

    EXPECT_EQ(m.Assemble(block, 2, 2, 2.0), 0);
    EXPECT_EQ(m(2, 2), 2.0);
    EXPECT_EQ(m(2, 3), 4.0);
    EXPECT_EQ(m(3, 2), 6.0);
    EXPECT_EQ(m(3, 3), 8.0);
    EXPECT_EQ(m(1, 1), 0.0);

    // A 2 x 3 block placed transposed takes 3 rows and 2 columns.
    const Matrix wide = makeMatrix(2, 3, {1, 2, 3, 4, 5, 6});
    Matrix t(4, 4);
    // wide(i, j) lands at t(1 + j, 2 + i): wide(1, 0) = 4 goes to (1, 3) and wide(0, 2) = 3 to (3,
    // 2).
    EXPECT_EQ(t.AssembleTranspose(wide, 1, 2, 1.0), 0);
    EXPECT_EQ(t(1, 2), 1.0);
    EXPECT_EQ(t(1, 3), 4.0);
    EXPECT_EQ(t(3, 2), 3.0);
    EXPECT_EQ(t(3, 3), 6.0);
    console.clear();
    // Starting at row 2 the three rows would reach row 4, and in the next call two columns from
    // column 3 would reach column 4; both lie outside.
    EXPECT_EQ(t.AssembleTranspose(wide, 2, 2, 1.0), -1);
    EXPECT_EQ(t.AssembleTranspose(wide, 0, 3, 1.0), -1);
    EXPECT_NE(console.text().find("WARNING: Matrix::AssembleTranspose(const Matrix &V, int "
                                  "init_row, int init_col, double fact): position outside bounds "
                                  "\n"),
              std::string::npos);

    Matrix part(2, 2);
    // The shape of part decides how much is taken; the factor 0.5 undoes the 2.0 used when the
    // block was assembled.
    EXPECT_EQ(part.Extract(m, 2, 2, 0.5), 0);
    expectSame(part, block);
    console.clear();
    EXPECT_EQ(part.Extract(m, 3, 2, 1.0), -1);
    EXPECT_EQ(part.Extract(m, -1, 0, 1.0), -1);
    expectSame(part, block);
    const std::string warning = "WARNING: Matrix::Extract(const Matrix &V, int init_row, int "
                                "init_col, double fact): position outside bounds \n";
    EXPECT_EQ(console.text(), warning + warning);
}

TEST(Matrix, SolveAHandSolvedSystem) {
    const Matrix A = handSolvedSystem();
    const Matrix original = A;
    // Deliberately the wrong size: Solve has to resize x to the 3 unknowns.
    Vector x(1);
    EXPECT_EQ(A.Solve(makeVector({8.0, -11.0, -3.0}), x), 0);
    ASSERT_EQ(x.Size(), 3);
    EXPECT_NEAR(x(0), 2.0, 1e-14);
    EXPECT_NEAR(x(1), 3.0, 1e-14);
    EXPECT_NEAR(x(2), -1.0, 1e-14);
    // Solve must not leave its elimination in A.
    expectSame(A, original);
}

TEST(Matrix, SolveManyRightHandSidesReshapesTheResult) {
    const Matrix A = handSolvedSystem();
    // Second column: A (1, 0, 1) = (1, -1, 0).
    const Matrix B = makeMatrix(3, 2, {8, 1, -11, -1, -3, 0});
    Matrix X(1, 1);
    EXPECT_EQ(A.Solve(B, X), 0);
    expectNear(X, makeMatrix(3, 2, {2, 1, 3, 0, -1, 1}), 1e-14);
}

TEST(Matrix, SolveOfASingularMatrixReportsAndKeepsTheMatrix) {
    // The second row is twice the first, so elimination leaves 4 - 2 * 2 = 0 exactly and no
    // rounding hides the zero pivot. A singular matrix is reported by a positive status.
    const Matrix S = makeMatrix(2, 2, {1, 2, 2, 4});
    Vector x;
    EXPECT_GT(S.Solve(makeVector({1.0, 2.0}), x), 0);
    expectSame(S, makeMatrix(2, 2, {1, 2, 2, 4}));

    Matrix inverse;
    EXPECT_GT(S.Invert(inverse), 0);
    expectSame(S, makeMatrix(2, 2, {1, 2, 2, 4}));
}

TEST(Matrix, SolveRefusesShapesThatDoNotFit) {
    ConsoleRecorder console;
    // Shape errors give a negative status, unlike the positive one for singular matrices. The 7
    // shows that a refused call leaves the result vector untouched.
    Vector x = makeVector({7.0});
    EXPECT_LT(sampleMatrix(3, 2).Solve(makeVector({1.0, 2.0, 3.0}), x), 0);
    EXPECT_LT(sampleMatrix(3, 3).Solve(makeVector({1.0, 2.0}), x), 0);
    EXPECT_EQ(x.Size(), 1);
    EXPECT_EQ(x(0), 7.0);
    Matrix X;
    EXPECT_LT(sampleMatrix(3, 3).Solve(Matrix(2, 2), X), 0);
    EXPECT_LT(sampleMatrix(2, 3).Invert(X), 0);
    EXPECT_FALSE(console.text().empty());

    Vector none;
    // A system with no unknowns counts as solved.
    EXPECT_EQ(Matrix().Solve(Vector(), none), 0);
}

TEST(Matrix, InverseTimesTheMatrixIsTheIdentity) {
    // [4 7; 2 6]^-1 = [6 -7; -2 4] / 10
    Matrix inverse;
    EXPECT_EQ(makeMatrix(2, 2, {4, 7, 2, 6}).Invert(inverse), 0);
    expectNear(inverse, makeMatrix(2, 2, {0.6, -0.7, -0.2, 0.4}), 1e-15);

    for (int n : {3, 12, 40}) {
        const Matrix A = n == 3 ? handSolvedSystem() : sampleMatrix(n, n);
        Matrix Ainv(n, n);
        EXPECT_EQ(A.Invert(Ainv), 0);
        expectIdentity(A * Ainv, 1e-12);
        expectIdentity(Ainv * A, 1e-12);

        // The result may be the matrix itself; the entries must then match the separate result
        // exactly, not just within a tolerance.
        Matrix inPlace = A;
        EXPECT_EQ(inPlace.Invert(inPlace), 0);
        expectSame(inPlace, Ainv);
    }
}

TEST(Matrix, PrintsRowByRow) {
    RecordingStream s;
    const Matrix m = makeMatrix(2, 2, {1, 2.5, -3, 4});
    // The operator adds a newline before and after what Output writes. A space follows each entry,
    // including the last of a row.
    s << m;
    EXPECT_EQ(s.text, "\n1 2.5 \n-3 4 \n\n");
    s.text.clear();
    m.Output(s);
    EXPECT_EQ(s.text, "1 2.5 \n-3 4 \n");
}

// The work areas belong to the process, so their first sizes are checked in a
// fresh one.
TEST(MatrixDeathTest, WorkAreasStartSmallAndGrowForLargerSystems) {
    // The threadsafe style runs the test binary again for the child process, so growth caused by
    // earlier tests is not inherited. The old style is put back at the end for later tests.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Solving with 30 unknowns needs 30 * 30 = 900 doubles and 30 integers; the later 4 x 4
    // inverse needs less and must not shrink the areas. The child reports through its exit code,
    // since its variables are lost to the parent.
    EXPECT_EXIT(
        {
            Matrix first;
            bool ok = Matrix::getDoubleWorkAreaSize() == 400 && Matrix::getIntWorkAreaSize() == 20;
            const Matrix A = sampleMatrix(30, 30);
            Vector x;
            ok = ok && A.Solve(sampleMatrix(30, 1) * makeVector({1.0}), x) == 0;
            ok = ok && Matrix::getDoubleWorkAreaSize() == 900 && Matrix::getIntWorkAreaSize() == 30;
            Matrix inverse;
            ok = ok && sampleMatrix(4, 4).Invert(inverse) == 0;
            ok = ok && Matrix::getDoubleWorkAreaSize() == 900 && Matrix::getIntWorkAreaSize() == 30;
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

} // namespace
