#ifndef TARVELIN_DOMAIN_RANDOMNUMBERGENERATOR_H
#define TARVELIN_DOMAIN_RANDOMNUMBERGENERATOR_H

// Batches of independent random numbers for the sampling analysis and the
// simulated random-process load series. A seed of 0 continues the current
// sequence; any other seed restarts it from that value.

class Vector;

class RandomNumberGenerator {
public:
    virtual ~RandomNumberGenerator() = default;

    virtual int generate_nIndependentStdNormalNumbers(int n, int seed = 0) = 0;
    virtual int generate_nIndependentUniformNumbers(int n, double lower, double upper,
                                                    int seed = 0) = 0;
    virtual Vector getGeneratedNumbers() = 0;
    // The last raw draw: passing it as a seed continues from there.
    virtual int getSeed() = 0;
};

#endif
