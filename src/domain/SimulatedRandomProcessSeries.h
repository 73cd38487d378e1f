#ifndef TARVELIN_DOMAIN_SIMULATEDRANDOMPROCESSSERIES_H
#define TARVELIN_DOMAIN_SIMULATEDRANDOMPROCESSSERIES_H

// One realisation of a stationary random process with a given one-sided
// power spectrum, as a sum of cosines over equal intervals of the
// spectrum's band: sum_i cos(w_i t + theta_i) sqrt(2 S(w_i) dw) A_i + mean,
// w_i the centre of interval i, the phases theta_i uniform on [0, 2 pi] and
// the amplitudes A_i standard normal. The realisation is drawn once, at
// construction, from the reliability layer's generator, whose sequence it
// continues; every later call at a time gives the same factor.
//
// The generator and the spectrum belong to the reliability layer; the
// series reads the spectrum only while it is made.

#include "core/Vector.h"
#include "domain/TimeSeries.h"

class RandomNumberGenerator;
class Spectrum;

class SimulatedRandomProcessSeries : public TimeSeries {
public:
    // numFreqIntervals below 1 gives no intervals: the factor is the mean.
    SimulatedRandomProcessSeries(RandomNumberGenerator *theRandNumGenerator, Spectrum *theSpectrum,
                                 int numFreqIntervals, double mean);
    // A blank series for the object broker, which a receive fills.
    SimulatedRandomProcessSeries();
    ~SimulatedRandomProcessSeries() override;

    // 0 at exactly t = 0, whatever the mean.
    double getFactor(double time) override;
    double getDuration() override { return 0.0; }
    double getPeakFactor() override { return 0.0; }
    double getTimeIncr() override { return 1.0; }
    void Print(MessageStream &, int = 0) override {}

    // The realisation is sent whole (phases, amplitudes, frequencies and
    // their factors), so a received series gives the same factors without
    // the generator or the spectrum.
    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    int numFreqIntervals;
    double mean;
    double deltaW;
    Vector theta;
    Vector A;
    // The centre of each interval and sqrt(2 S dw) there, fixed with the
    // realisation.
    Vector frequencies;
    Vector amplitudeFactors;
};

#endif
