#include "domain/SimulatedRandomProcessSeries.h"

#include <cmath>

#include "core/ClassTags.h"
#include "reliability/RandomNumberGenerator.h"
#include "reliability/Spectrum.h"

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
    theta = theRandNumGenerator->getGeneratedNumbers();
    theRandNumGenerator->generate_nIndependentStdNormalNumbers(n, 0);
    A = theRandNumGenerator->getGeneratedNumbers();

    const double minFrequency = theSpectrum->getMinFrequency();
    if (n > 0)
        deltaW = (theSpectrum->getMaxFrequency() - minFrequency) / n;
    frequencies = Vector(n);
    amplitudeFactors = Vector(n);
    for (int i = 0; i < n; i++) {
        frequencies(i) = minFrequency + (i + 0.5) * deltaW;
        amplitudeFactors(i) = std::sqrt(2.0 * theSpectrum->getAmplitude(frequencies(i)) * deltaW);
    }
}

SimulatedRandomProcessSeries::~SimulatedRandomProcessSeries() = default;

double SimulatedRandomProcessSeries::getFactor(double time) {
    if (time == 0.0)
        return 0.0;
    double sum = 0.0;
    for (int i = 0; i < numFreqIntervals; i++)
        sum += std::cos(time * frequencies(i) + theta(i)) * amplitudeFactors(i) * A(i);
    return sum + mean;
}

int SimulatedRandomProcessSeries::sendSelf(int, ObjectChannel &) {
    return 0;
}

int SimulatedRandomProcessSeries::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}
