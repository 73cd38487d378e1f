#ifndef TARVELIN_RELIABILITY_CSTDLIBRANDGENERATOR_H
#define TARVELIN_RELIABILITY_CSTDLIBRANDGENERATOR_H

// The random number generator of the reliability layer. It draws integers 0
// to 32767 from the portable linear congruential generator of the C
// standard's example (seeded srand-style), so that a seed gives the same
// numbers on every machine; the generator's state is shared by every caller
// in the process. Uniform numbers are lower + r/32767 (upper - lower); normal
// numbers are the standard normal quantiles of r/32767.

#include "domain/RandomNumberGenerator.h"

class CStdLibRandGenerator : public RandomNumberGenerator {
public:
    CStdLibRandGenerator();
    ~CStdLibRandGenerator() override;

    CStdLibRandGenerator(const CStdLibRandGenerator &) = delete;
    CStdLibRandGenerator &operator=(const CStdLibRandGenerator &) = delete;

    int generate_nIndependentStdNormalNumbers(int n, int seed = 0) override;
    int generate_nIndependentUniformNumbers(int n, double lower, double upper,
                                            int seed = 0) override;
    // Empty before the first draw.
    Vector getGeneratedNumbers() override;
    // 0 before the first draw; unchanged by a draw of no numbers.
    int getSeed() override;

private:
    // The held vector, sized for n numbers (replaced when the count differs).
    Vector &numbersOfSize(int n);

    Vector *generatedNumbers = nullptr;
    int seed = 0;
};

#endif
