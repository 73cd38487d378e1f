/*
 * Checks a seeded generator of uniform and standard normal numbers. A generate call fills a vector
 * held by the generator, getGeneratedNumbers hands it back, and getSeed reports the last raw draw.
 * A nonzero seed restarts the sequence while 0 goes on from where it stands, so the comparisons
 * either reseed with the same number or rely on that continuation. Uniform numbers on [0, 32767]
 * expose the raw integers, against which the normal numbers are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/Vector.h"
#include "reliability/CStdLibRandGenerator.h"
#include "reliability/NormalRV.h"

namespace {

// Uniform numbers on [0, 32767] are the raw draws themselves.
Vector rawDraws(CStdLibRandGenerator &generator, int n, int seed) {
    // Dividing a draw by 32767 and scaling it by the same width gives the integer back up to
    // rounding, hence the 1e-9 tolerance where results meet integers.
    generator.generate_nIndependentUniformNumbers(n, 0.0, 32767.0, seed);
    return generator.getGeneratedNumbers();
}

} // namespace

TEST(CStdLibRandGenerator, IsThePortableGeneratorOfTheCStandard) {
    // The first outputs of the C standard's example rand() after srand(1).
    const int published[10] = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086};
    CStdLibRandGenerator generator;
    Vector raw = rawDraws(generator, 10, 1);
    ASSERT_EQ(raw.Size(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(raw(i), published[i], 1e-9) << i;
    EXPECT_EQ(generator.getSeed(), 4086);
}

TEST(CStdLibRandGenerator, SeedsRepeatAndZeroContinues) {
    CStdLibRandGenerator generator;
    generator.generate_nIndependentStdNormalNumbers(5, 4711);
    Vector first = generator.getGeneratedNumbers();
    generator.generate_nIndependentStdNormalNumbers(5, 4711);
    Vector again = generator.getGeneratedNumbers();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(first(i), again(i));

    // Seed 0 continues: two draws of 3 are one draw of 6.
    Vector six = rawDraws(generator, 6, 99);
    // The call with seed 0 has to follow its predecessor directly on the same generator; b(0) is
    // then the fourth number of the sequence, six(3).
    Vector a = rawDraws(generator, 3, 99);
    Vector b = rawDraws(generator, 3, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a(i), six(i));
        EXPECT_EQ(b(i), six(i + 3));
    }

    // The reported seed restarts the sequence from the last raw draw.
    int last = generator.getSeed();
    EXPECT_NEAR(last, six(5), 1e-9);
    Vector fromSeed = rawDraws(generator, 3, last);
    // A generator with no draws behind it shows that the numbers depend on the seed alone, not on
    // earlier draws.
    CStdLibRandGenerator other;
    Vector expected = rawDraws(other, 3, last);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fromSeed(i), expected(i));
}

TEST(CStdLibRandGenerator, NormalNumbersAreQuantilesOfTheRawDraws) {
    CStdLibRandGenerator generator;
    Vector raw = rawDraws(generator, 20, 321);
    // Reusing seed 321 pairs normal(i) with raw(i), both made from the same draw.
    generator.generate_nIndependentStdNormalNumbers(20, 321);
    Vector normal = generator.getGeneratedNumbers();
    NormalRV phi(1, 0.0, 1.0, 0.0);
    for (int i = 0; i < 20; ++i)
        EXPECT_NEAR(phi.getCDFvalue(normal(i)), raw(i) / 32767.0, 1e-12) << i;
}

TEST(CStdLibRandGenerator, UniformNumbersStayInTheClosedInterval) {
    CStdLibRandGenerator generator;
    const double upper = 6.28318530717958;
    generator.generate_nIndependentUniformNumbers(100000, 0.0, upper, 17);
    Vector numbers = generator.getGeneratedNumbers();
    double smallest = upper, largest = 0.0;
    for (int i = 0; i < numbers.Size(); ++i) {
        smallest = std::min(smallest, numbers(i));
        largest = std::max(largest, numbers(i));
    }
    // No tolerance here: rounding in the scaling must not carry a number past either end.
    EXPECT_GE(smallest, 0.0);
    EXPECT_LE(largest, upper);
}

TEST(CStdLibRandGenerator, MeanOfManyUniformNumbers) {
    // The mean of 100000 uniform numbers on [0, 1] has deviation
    // 1/sqrt(12 * 100000) = 0.000913.
    CStdLibRandGenerator generator;
    generator.generate_nIndependentUniformNumbers(100000, 0.0, 1.0, 2024);
    Vector numbers = generator.getGeneratedNumbers();
    double sum = 0.0;
    for (int i = 0; i < numbers.Size(); ++i)
        sum += numbers(i);
    // Three deviations allow a mean from about 0.4973 to 0.5027. The fixed seed makes the outcome
    // the same in each run.
    EXPECT_NEAR(sum / numbers.Size(), 0.5, 3 * 0.000913);
}

TEST(CStdLibRandGenerator, BeforeTheFirstDrawAndEmptyDraws) {
    CStdLibRandGenerator generator;
    EXPECT_EQ(generator.getGeneratedNumbers().Size(), 0);
    EXPECT_EQ(generator.getSeed(), 0);
    rawDraws(generator, 4, 5);
    int seed = generator.getSeed();
    // Seed 0 matters as much as the count 0: nothing is drawn and nothing restarts, so the held
    // vector becomes empty while the reported seed stays.
    EXPECT_EQ(generator.generate_nIndependentUniformNumbers(0, 0.0, 1.0, 0), 0);
    EXPECT_EQ(generator.getGeneratedNumbers().Size(), 0);
    EXPECT_EQ(generator.getSeed(), seed);
    // A draw of another count replaces the held numbers.
    generator.generate_nIndependentStdNormalNumbers(7, 0);
    EXPECT_EQ(generator.getGeneratedNumbers().Size(), 7);
}
