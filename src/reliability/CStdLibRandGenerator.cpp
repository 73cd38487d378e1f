#include "reliability/CStdLibRandGenerator.h"

#include <cstdint>

#include "core/Vector.h"
#include "reliability/NormalRV.h"

namespace {
// State of the process-wide generator; 1 is the standard's initial seed.
std::uint32_t generatorState = 1;

void seedGenerator(int newSeed) {
    generatorState = static_cast<std::uint32_t>(newSeed);
}

// The next integer 0..32767 of the C standard's example generator, computed
// in 32-bit unsigned arithmetic so that it is the same everywhere.
int nextRaw() {
    generatorState = generatorState * 1103515245u + 12345u;
    return static_cast<int>((generatorState / 65536u) % 32768u);
}

// 1/32767: r = 32767 maps exactly onto the upper end.
const double rawScale = 3.051850947599719e-05;
} // namespace

CStdLibRandGenerator::CStdLibRandGenerator() = default;

CStdLibRandGenerator::~CStdLibRandGenerator() {
    delete generatedNumbers;
}

Vector &CStdLibRandGenerator::numbersOfSize(int n) {
    if (generatedNumbers == nullptr || generatedNumbers->Size() != n) {
        delete generatedNumbers;
        generatedNumbers = new Vector(n);
    }
    return *generatedNumbers;
}

int CStdLibRandGenerator::generate_nIndependentUniformNumbers(int n, double lower, double upper,
                                                              int passedSeed) {
    if (passedSeed != 0)
        seedGenerator(passedSeed);
    if (n < 0)
        n = 0;
    Vector &numbers = numbersOfSize(n);
    for (int i = 0; i < n; ++i) {
        int r = nextRaw();
        numbers(i) = lower + r * rawScale * (upper - lower);
        seed = r;
    }
    return 0;
}

int CStdLibRandGenerator::generate_nIndependentStdNormalNumbers(int n, int passedSeed) {
    NormalRV standardNormal(1, 0.0, 1.0, 0.0);
    if (passedSeed != 0)
        seedGenerator(passedSeed);
    if (n < 0)
        n = 0;
    Vector &numbers = numbersOfSize(n);
    for (int i = 0; i < n; ++i) {
        int r = nextRaw();
        double p = r * rawScale;
        // Probabilities 0 and 1 have no finite normal value.
        if (p == 0.0)
            p = 1e-7;
        else if (p == 1.0)
            p = 0.9999999;
        numbers(i) = standardNormal.getInverseCDFvalue(p);
        seed = r;
    }
    return 0;
}

Vector CStdLibRandGenerator::getGeneratedNumbers() {
    if (generatedNumbers == nullptr)
        return Vector();
    return *generatedNumbers;
}

int CStdLibRandGenerator::getSeed() {
    return seed;
}
