/*
 * Draws the random phases and amplitudes of a sum of cosines once, and evaluates that sum at any
 * time asked for. The constructor also works out the frequency and scale of each term, so
 * getFactor needs neither the generator nor the spectrum. sendSelf and recvSelf move these four
 * arrays with the mean and interval width, the count going ahead so that the receiver can size its
 * vector.
 */
#include "domain/SimulatedRandomProcessSeries.h"

#include <cmath>

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "domain/RandomNumberGenerator.h"
#include "domain/Spectrum.h"
#include "persistence/ObjectChannel.h"

// Both pointers are dereferenced even when there are no intervals, so neither may be null.
SimulatedRandomProcessSeries::SimulatedRandomProcessSeries(
    RandomNumberGenerator *theRandNumGenerator, Spectrum *theSpectrum, int passedNumFreqIntervals,
    double passedMean)
    : TimeSeries(classTags::timeSeries::SimulatedRandomProcessSeries),
      numFreqIntervals(passedNumFreqIntervals > 0 ? passedNumFreqIntervals : 0), mean(passedMean),
      deltaW(0.0) {
    const int n = numFreqIntervals;
    // The phases first, then the amplitudes, each continuing the sequence;
    // the upper bound is the generator's own literal for 2 pi.
    theRandNumGenerator->generate_nIndependentUniformNumbers(n, 0.0, 6.28318530717958, 0);
    // The phases must be read out before the second draw, because the same getter then delivers
    // the normal numbers.
    theta = theRandNumGenerator->getGeneratedNumbers();
    theRandNumGenerator->generate_nIndependentStdNormalNumbers(n, 0);
    A = theRandNumGenerator->getGeneratedNumbers();

    const double minFrequency = theSpectrum->getMinFrequency();
    // With no intervals the width stays 0 and the division by zero is avoided.
    if (n > 0)
        deltaW = (theSpectrum->getMaxFrequency() - minFrequency) / n;
    frequencies = Vector(n);
    amplitudeFactors = Vector(n);
    for (int i = 0; i < n; i++) {
        // A band from 0 to 10 in 5 intervals has a width of 2 and centres at 1, 3, 5, 7 and 9.
        frequencies(i) = minFrequency + (i + 0.5) * deltaW;
        amplitudeFactors(i) = std::sqrt(2.0 * theSpectrum->getAmplitude(frequencies(i)) * deltaW);
    }
}

SimulatedRandomProcessSeries::SimulatedRandomProcessSeries()
    : TimeSeries(classTags::timeSeries::SimulatedRandomProcessSeries), numFreqIntervals(0),
      mean(0.0), deltaW(0.0) {}

SimulatedRandomProcessSeries::~SimulatedRandomProcessSeries() = default;

// The test for zero is exact, so a tiny nonzero time already gives the full sum. With no intervals
// the loop adds nothing and the mean is returned.
double SimulatedRandomProcessSeries::getFactor(double time) {
    if (time == 0.0)
        return 0.0;
    double sum = 0.0;
    for (int i = 0; i < numFreqIntervals; i++)
        sum += std::cos(time * frequencies(i) + theta(i)) * amplitudeFactors(i) * A(i);
    return sum + mean;
}

// An ID of the interval count, then a Vector of the mean, the interval
// width and, for each interval, its phase, amplitude, frequency and factor.
int SimulatedRandomProcessSeries::sendSelf(int commitTag, ObjectChannel &channel) {
    const int n = numFreqIntervals;
    ID size(1);
    size(0) = n;
    if (channel.sendID(getDbTag(), commitTag, size) < 0) {
        *consoleStream << "SimulatedRandomProcessSeries::sendSelf() - channel failed to send "
                          "the ID\n";
        return -1;
    }
    // Four blocks of n numbers follow the two scalars. For n = 2 the vector holds 10 numbers:
    // phases at 2 and 3, amplitudes at 4 and 5, frequencies at 6 and 7, factors at 8 and 9.
    Vector data(2 + 4 * n);
    data(0) = mean;
    data(1) = deltaW;
    for (int i = 0; i < n; i++) {
        data(2 + i) = theta(i);
        data(2 + n + i) = A(i);
        data(2 + 2 * n + i) = frequencies(i);
        data(2 + 3 * n + i) = amplitudeFactors(i);
    }
    if (channel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "SimulatedRandomProcessSeries::sendSelf() - channel failed to send "
                          "the Vector\n";
        return -1;
    }
    return 0;
}

int SimulatedRandomProcessSeries::recvSelf(int commitTag, ObjectChannel &channel,
                                           FEM_ObjectBroker &) {
    ID size(1);
    if (channel.recvID(getDbTag(), commitTag, size) < 0) {
        *consoleStream << "SimulatedRandomProcessSeries::recvSelf() - channel failed to recv "
                          "the ID\n";
        return -1;
    }
    // The length is checked in 64-bit arithmetic, since a count of 600 million would overflow an
    // int when multiplied by 4. The int product further down is formed only after this check.
    const int n = size(0);
    // A damaged count must not ask for more than a series holds.
    if (n < 0 || !channel.holdsVector(getDbTag(), commitTag, 2 + 4LL * n)) {
        *consoleStream << "SimulatedRandomProcessSeries::recvSelf() - the saved series is "
                          "damaged\n";
        return -1;
    }
    Vector data(2 + 4 * n);
    if (channel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "SimulatedRandomProcessSeries::recvSelf() - channel failed to recv "
                          "the Vector\n";
        return -1;
    }
    // Members change only once both receives have succeeded, so a failed one leaves the series as
    // it was.
    numFreqIntervals = n;
    mean = data(0);
    deltaW = data(1);
    // New vectors are assigned because the received count may differ from the present one.
    theta = Vector(n);
    A = Vector(n);
    frequencies = Vector(n);
    amplitudeFactors = Vector(n);
    for (int i = 0; i < n; i++) {
        theta(i) = data(2 + i);
        A(i) = data(2 + n + i);
        frequencies(i) = data(2 + 2 * n + i);
        amplitudeFactors(i) = data(2 + 3 * n + i);
    }
    return 0;
}
