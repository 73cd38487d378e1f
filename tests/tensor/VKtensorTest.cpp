/*
 * Exercises the index-letter algebra of VKtensor: calling a tensor with a string attaches letters,
 * and the product sums over shared letters and orders its result by the free ones. Products use up
 * the letters of their operands, so they must be attached again for each product. Further tests
 * cover shared storage on assignment, fixed transposes, inverses and determinants, and the misuse
 * that ends the program. Most expected values are recomputed with plain loops over value(), whose
 * subscripts start at 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tensor/VKmatrix.h"
#include "tensor/VKtensor.h"

namespace {

const int dims3[4] = {3, 3, 3, 3};

// Entry (i, j) is 10 i + j + shift, for example 24 at (2, 3) with shift 1. All entries differ and
// the tensor is not symmetric, so mixed-up subscripts change the result.
VKtensor sample(double shift) {
    VKtensor t(2, dims3, 0.0);
    for (int i = 1; i <= 3; i++)
        for (int j = 1; j <= 3; j++)
            t.entry(i, j) = 10.0 * i + j + shift;
    return t;
}

TEST(VKtensor, DoubleContractionGivesRankZero) {
    VKtensor a = sample(0.0);
    VKtensor b = sample(1.0);
    double expected = 0.0;
    for (int i = 1; i <= 3; i++)
        for (int j = 1; j <= 3; j++)
            expected += a.value(i, j) * b.value(i, j);
    // Both letters are shared, so nothing is left free; trace() then reads the single value, here
    // 4962 + 198 = 5160.
    VKtensor c = a("ij") * b("ij");
    EXPECT_EQ(c.rank(), 0);
    EXPECT_DOUBLE_EQ(c.trace(), expected);
}

TEST(VKtensor, MatrixProductContractsTheSharedLetter) {
    VKtensor a = sample(0.0);
    VKtensor b = sample(2.0);
    // For example c(1,1) = 11 * 13 + 12 * 23 + 13 * 33 = 848.
    VKtensor c = a("ij") * b("jk");
    ASSERT_EQ(c.rank(), 2);
    for (int i = 1; i <= 3; i++)
        for (int k = 1; k <= 3; k++) {
            double expected = 0.0;
            for (int j = 1; j <= 3; j++)
                expected += a.value(i, j) * b.value(j, k);
            EXPECT_DOUBLE_EQ(c.value(i, k), expected);
        }
    // The result carries its free letters, the operands none.
    EXPECT_STREQ(c.firstIndices(), "ik");
    // Letters left behind on an operand would be taken up by its next product.
    EXPECT_EQ(a.firstIndices(), nullptr);
    EXPECT_EQ(b.firstIndices(), nullptr);
}

TEST(VKtensor, OuterProductAndContractionWithRankFour) {
    VKtensor a = sample(0.0);
    VKtensor b = sample(3.0);
    VKtensor c = a("ij") * b("kl");
    ASSERT_EQ(c.rank(), 4);
    for (int r = 1; r <= 4; r++)
        EXPECT_EQ(c.dim(r), 3);
    // The free letters keep the order left operand, then right: 12 * 34 = 408.
    EXPECT_DOUBLE_EQ(c.value(1, 2, 3, 1), a.value(1, 2) * b.value(3, 1));

    // E("ijkl") e("kl") is rank 2.
    VKtensor e = sample(-5.0);
    VKtensor s = c("ijkl") * e("kl");
    ASSERT_EQ(s.rank(), 2);
    double expected = 0.0;
    for (int k = 1; k <= 3; k++)
        for (int l = 1; l <= 3; l++)
            expected += a.value(2, 3) * b.value(k, l) * e.value(k, l);
    // The sum is 23 * 4431 = 101913, so the tolerance is scaled to it.
    EXPECT_NEAR(s.value(2, 3), expected, 1e-9 * std::fabs(expected));
}

TEST(VKtensor, SelfProductTakesTheLeftLettersSecond) {
    VKtensor s = sample(0.0);
    // One object stands on both sides of the product, so it holds two sets of letters: the first
    // call names the right factor, the second the left.
    s("kp");
    s("qk");
    VKtensor ss = s * s;
    // (q,p) = s_qk s_kp.
    double expected = 0.0;
    for (int k = 1; k <= 3; k++)
        expected += s.value(1, k) * s.value(k, 3);
    // Gives 11 * 13 + 12 * 23 + 13 * 33 = 848; with the factors taken the other way round the
    // entry would be 2036.
    EXPECT_DOUBLE_EQ(ss.value(1, 3), expected);

    VKtensor t = sample(1.0);
    t("ij");
    t("ij");
    VKtensor tt = t * t;
    double sum = 0.0;
    for (int i = 1; i <= 3; i++)
        for (int j = 1; j <= 3; j++)
            sum += t.value(i, j) * t.value(i, j);
    EXPECT_DOUBLE_EQ(tt.trace(), sum);
}

TEST(VKtensor, KroneckerSelfOuterProductHasSubscriptsPQMN) {
    VKtensor d("I", 2, dims3);
    d("mn");
    d("pq");
    VKtensor dd = d * d;
    // The entries are d_pq d_mn. A result that interleaved the two pairs would swap these two
    // values.
    EXPECT_EQ(dd.value(1, 1, 2, 2), 1.0);
    EXPECT_EQ(dd.value(1, 2, 1, 2), 0.0);
}

TEST(VKtensor, ScalarProductMovesTheFirstLetters) {
    VKtensor a = sample(0.0);
    a("ij");
    VKtensor b = a * 2.0;
    // The letters pass to the result, so b can enter a product directly while a has to be given
    // new ones.
    EXPECT_EQ(a.firstIndices(), nullptr);
    EXPECT_STREQ(b.firstIndices(), "ij");
    EXPECT_EQ(b.value(2, 1), 2.0 * a.value(2, 1));
}

TEST(VKtensor, AssignmentSharesAndClearsLetters) {
    VKtensor a = sample(0.0);
    a("ij");
    VKtensor &alias = a;
    // Self-assignment must neither release the storage nor count it twice, yet it still clears the
    // letters.
    a = alias;
    EXPECT_EQ(a.firstIndices(), nullptr);
    EXPECT_EQ(a.reference_count(0), 1);

    VKtensor b(2, dims3, 0.0);
    b = a;
    EXPECT_TRUE(b.sharesStorageWith(a));
    // Assignment is shallow and entry() writes in place, so a change through b shows up in a. Code
    // that needs an independent tensor has to copy the values.
    b.entry(1, 1) = -4.0;
    EXPECT_EQ(a.value(1, 1), -4.0);
}

TEST(VKtensor, FixedTransposes) {
    VKtensor a = sample(0.0);
    VKtensor b = sample(7.0);
    VKtensor t = a("ij") * b("kl");
    const int i = 1, j = 2, k = 3, l = 2;
    // With t = a_ij b_kl this reads t(1,3,2,2) = 13 * 29 = 377, against 468 for the unswapped
    // entry.
    EXPECT_EQ(t.swap_indices_2_3().value(i, j, k, l), t.value(i, k, j, l));
    EXPECT_EQ(t.swap_indices_2_4().value(i, j, k, l), t.value(i, l, k, j));
    // The last index moves to second place and the others shift back: t(1,2,2,3) = 12 * 30 = 360.
    EXPECT_EQ(t.cycle_indices_2_3_4().value(i, j, k, l), t.value(i, l, j, k));
    EXPECT_EQ(a.transpose().value(1, 3), a.value(3, 1));
    VKtensor sym = a.symmetrize();
    EXPECT_DOUBLE_EQ(sym.value(1, 3), 0.5 * (a.value(1, 3) + a.value(3, 1)));
    EXPECT_EQ(sym.firstIndices(), nullptr);
}

TEST(VKtensor, InverseOfRankTwoAndRankFourIdentities) {
    VKtensor d("I", 2, dims3);
    VKtensor inv = d.inverse();
    for (int i = 1; i <= 3; i++)
        for (int j = 1; j <= 3; j++)
            EXPECT_NEAR(inv.value(i, j), i == j ? 1.0 : 0.0, 1e-15);

    // The 9 by 9 unit matrix becomes the rank-four identity, which is its own inverse, so the raw
    // storage can be compared entry by entry.
    VKmatrix unit("I", 9);
    VKtensor four = unit.to_tensor4();
    VKtensor four_inv = four.inverse();
    for (int n = 0; n < 81; n++)
        EXPECT_NEAR(four_inv.data()[n], four.data()[n], 1e-15);
}

TEST(VKtensor, InverseOfAGeneralTensorTimesItselfIsTheIdentity) {
    VKtensor a(2, dims3, 0.0);
    const double values[9] = {4, 1, 2, 0.5, 3, -1, 2, 0, 5};
    // The storage order does not matter to these checks: the inverse and determinant relations
    // hold equally for the transposed tensor.
    std::memcpy(a.data(), values, sizeof values);
    VKtensor inv = a.inverse();
    VKtensor product = a("ij") * inv("jk");
    for (int i = 1; i <= 3; i++)
        for (int k = 1; k <= 3; k++)
            EXPECT_NEAR(product.value(i, k), i == k ? 1.0 : 0.0, 1e-14);
    // det by cofactors: 4(15) - 1(2.5 + 2) + 2(0 - 6) = 43.5
    EXPECT_NEAR(a.determinant(), 43.5, 1e-12);
}

TEST(VKtensorDeathTest, MisusedLettersEndTheProgram) {
    VKtensor a = sample(0.0);
    VKtensor b = sample(1.0);
    const int dims3x2[2] = {3, 2};
    VKtensor narrow(2, dims3x2, 1.0);
    const int dims3r[3] = {3, 3, 3};
    VKtensor three(3, dims3r, 1.0);
    // Each statement runs in a child process, so the exit and the letters attached there do not
    // carry over to the next check. The cases are three letters on a rank-two tensor, a product
    // that would need rank five, and a shared letter with extents 2 and 3.
    EXPECT_EXIT(a("ijk") * b("ij"), testing::ExitedWithCode(1), "more/less indices");
    EXPECT_EXIT(three("ijk") * b("lm"), testing::ExitedWithCode(1), "has order 5");
    EXPECT_EXIT(narrow("ij") * b("jk"), testing::ExitedWithCode(1), "t = 0");
}

TEST(VKtensorDeathTest, DeterminantOfAZeroColumnEndsTheProgram) {
    VKtensor a = sample(0.0);
    for (int i = 1; i <= 3; i++)
        a.entry(i, 2) = 0.0;
    // The determinant is mathematically 0, but a zero column ends the program with code 1 instead
    // of returning it.
    EXPECT_EXIT(a.determinant(), testing::ExitedWithCode(1), "singular VKmatrix in scale");
}

} // namespace

// e_ijk e_imn = d_jm d_kn - d_jn d_km on all 81 entries, through the
// index-letter product of two permutation symbols.
TEST(VKtensor, PermutationSymbolsContractToTheEpsilonDeltaIdentity) {
    // Hides the four-element array of the same name above; rank three needs only three extents.
    const int dims3[3] = {3, 3, 3};
    VKtensor e1("e", 3, dims3);
    VKtensor e2("e", 3, dims3);
    VKtensor product = e1("ijk") * e2("imn");
    ASSERT_EQ(product.rank(), 4);
    for (int j = 1; j <= 3; j++)
        for (int k = 1; k <= 3; k++)
            for (int m = 1; m <= 3; m++)
                for (int n = 1; n <= 3; n++) {
                    // For example (1,2,1,2) gives 1 and (1,2,2,1) gives -1, while j = k gives 0.
                    // The entries are small whole numbers, so exact comparison holds.
                    const double expected =
                        (j == m && k == n ? 1.0 : 0.0) - (j == n && k == m ? 1.0 : 0.0);
                    EXPECT_EQ(product.value(j, k, m, n), expected) << j << k << m << n;
                }
}
