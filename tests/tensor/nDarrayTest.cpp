/*
 * Checks nDarray through its public interface: subscripts over flat storage, records shared
 * between copies, unit arrays by rank, trace and printing. Each test builds its own arrays and
 * shares just the constant threeByThree, so no test depends on another having run. The death tests
 * run the failing call in a child process, which has to end with exit code 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "tensor/nDarray.h"

namespace {

const int threeByThree[2] = {3, 3};

TEST(nDarray, RankZeroHasOneElementWhateverTheSubscripts) {
    nDarray a(0, 4.5);
    EXPECT_EQ(a.total_count(), 1);
    EXPECT_EQ(a.value(1), 4.5);
    EXPECT_EQ(a.value(3, 2, 1, 7), 4.5);
    a.entry(9) = 2.0;
    EXPECT_EQ(a.value(1), 2.0);
    EXPECT_EQ(a.trace(), 2.0);
}

TEST(nDarray, SubscriptsAddressRowMajorStorage) {
    nDarray a(2, threeByThree, 0.0);
    a.entry(2, 3) = 5.0;
    // Subscripts start at 1 and storage at 0, so (2, 3) lands at (2 - 1) * 3 + (3 - 1) = 5.
    EXPECT_EQ(a.data()[5], 5.0);
    // Padding subscripts beyond the rank are ignored.
    EXPECT_EQ(a.value(2, 3, 1, 1), 5.0);

    const int dims4[4] = {2, 3, 4, 5};
    nDarray b(4, dims4, 0.0);
    b.entry(2, 1, 3, 4) = 1.0;
    // The last subscript runs fastest: (2, 1, 3, 4) gives ((3 + 0) * 4 + 2) * 5 + 3 = 73.
    EXPECT_EQ(b.data()[((1 * 3 + 0) * 4 + 2) * 5 + 3], 1.0);
}

TEST(nDarray, CopiesShareUntilPlusOrMinusEqualDetaches) {
    nDarray a(2, threeByThree, 1.0);
    nDarray b(a);
    EXPECT_TRUE(a.sharesStorageWith(b));
    EXPECT_EQ(a.reference_count(0), 2);

    // Writing through entry() does not detach: b still shares its record, so a sees the 7 as well.
    b.entry(1, 1) = 7.0;
    EXPECT_EQ(a.value(1, 1), 7.0);

    nDarray c(2, threeByThree, 2.0);
    b += c;
    EXPECT_FALSE(a.sharesStorageWith(b));
    EXPECT_EQ(a.reference_count(0), 1);
    EXPECT_EQ(a.value(2, 2), 1.0);
    EXPECT_EQ(b.value(2, 2), 3.0);
    // The detached record starts from the shared values, including the earlier write: 7 + 2 = 9.
    EXPECT_EQ(b.value(1, 1), 9.0);

    b -= c;
    EXPECT_EQ(b.value(2, 2), 1.0);
}

TEST(nDarray, PlusEqualOnAnUnsharedArrayKeepsItsStorage) {
    nDarray a(2, threeByThree, 1.0);
    const double *before = a.data();
    // Both operands are the same array, and the sum 1 + 1 = 2 has to be formed in place.
    a += a;
    EXPECT_EQ(a.data(), before);
    EXPECT_EQ(a.value(3, 3), 2.0);
}

TEST(nDarray, SelfAssignmentKeepsTheRecord) {
    nDarray a(2, threeByThree, 1.0);
    nDarray &alias = a;
    a = alias;
    // An assignment that released the old record before taking the new one would lose the data
    // here.
    EXPECT_EQ(a.reference_count(0), 1);
    EXPECT_EQ(a.value(1, 2), 1.0);
}

TEST(nDarray, UnitArraysByRank) {
    for (const char *flag : {"I", "e"}) {
        nDarray delta(flag, 2, threeByThree);
        for (int i = 1; i <= 3; i++)
            for (int j = 1; j <= 3; j++)
                EXPECT_EQ(delta.value(i, j), i == j ? 1.0 : 0.0) << flag;
    }
    const int dims3[3] = {3, 3, 3};
    nDarray eps("I", 3, dims3);
    EXPECT_EQ(eps.value(1, 2, 3), 1.0);
    // Even permutations of (1, 2, 3) give +1, odd ones -1, and a repeated subscript gives 0.
    EXPECT_EQ(eps.value(2, 3, 1), 1.0);
    EXPECT_EQ(eps.value(3, 2, 1), -1.0);
    EXPECT_EQ(eps.value(1, 1, 2), 0.0);
}

TEST(nDarray, TraceOfSquareArrays) {
    // Without dimensions the rank 1 array has a trace, its single value; one of length 3 ends the
    // program.
    nDarray one(1, 3.0);
    EXPECT_EQ(one.trace(), 3.0);
    const double values[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    nDarray a(2, threeByThree, values);
    EXPECT_EQ(a.trace(), 15.0);
}

TEST(nDarrayDeathTest, TraceOfANonSquareRankOneArrayEndsTheProgram) {
    const int dims[1] = {3};
    nDarray a(1, dims, 1.0);
    EXPECT_EXIT(a.trace(), testing::ExitedWithCode(1), "");
}

TEST(nDarrayDeathTest, MismatchedDimensionsInPlusEqual) {
    const int other[2] = {3, 2};
    nDarray a(2, threeByThree, 1.0);
    nDarray b(2, other, 1.0);
    // The expected message is a regular expression, hence the escaped plus sign.
    EXPECT_EXIT(a += b, testing::ExitedWithCode(1), "Dimension discrepancy in operator\\+=");
}

TEST(nDarray, PrintOfAMatrixWithoutHeading) {
    const double values[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    nDarray a(2, threeByThree, values);
    testing::internal::CaptureStdout();
    a.print("s", "");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("s( 1, 1)=+1.00000000e+00 s( 1, 2)=+2.00000000e+00 "), 0u);
    int lines = 0;
    for (char c : out)
        lines += c == '\n';
    EXPECT_EQ(lines, 3);
}

TEST(nDarray, MachineEpsilonIsTwoToTheMinus52) {
    EXPECT_EQ(machine_epsilon(), 2.220446049250313e-16);
}

} // namespace
