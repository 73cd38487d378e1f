// The pieces of random-process loads (filters, modulating functions,
// spectra) against their closed forms, and the two random-process series
// against the properties that make them what they are: the simulated
// process has the variance the spectrum's area gives, and the discretized
// process has the target deviation at its time, with a factor that is
// linear in the pulses.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Information.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/DiscretizedRandomProcessSeries.h"
#include "domain/MemoryChannel.h"
#include "domain/SimulatedRandomProcessSeries.h"
#include "persistence/FEM_ObjectBroker.h"
#include "reliability/CStdLibRandGenerator.h"
#include "reliability/ConstantModulatingFunction.h"
#include "reliability/GammaModulatingFunction.h"
#include "reliability/JonswapSpectrum.h"
#include "reliability/KooFilter.h"
#include "reliability/KooModulatingFunction.h"
#include "reliability/NarrowBandSpectrum.h"
#include "reliability/PointsSpectrum.h"
#include "reliability/StandardAccelerationFilter.h"
#include "reliability/StandardDisplacementFilter.h"
#include "reliability/StandardVelocityFilter.h"
#include "reliability/TrapezoidalModulatingFunction.h"

namespace {

const double pi = 3.14159265358979323846;

// The derivative of f at t by central differences.
template <class F> double derivative(F f, double t) {
    const double h = 1e-6;
    return (f(t + h) - f(t - h)) / (2.0 * h);
}

Vector vectorOf(std::vector<double> values) {
    Vector v(static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); i++)
        v(static_cast<int>(i)) = values[i];
    return v;
}

} // namespace

// The value given as the frequency is the oscillator's period: 1 gives
// wn = 2 pi. The displacement response sin(wd t) exp(-xi wn t) starts at 0
// and peaks first where its derivative vanishes.
TEST(Filters, DisplacementResponseAndItsPeak) {
    const double xi = 0.05;
    StandardDisplacementFilter filter(1, 1.0, xi);
    const double wn = 2.0 * pi, wd = wn * std::sqrt(1.0 - xi * xi);
    EXPECT_EQ(filter.getAmplitude(0.0), 0.0);
    EXPECT_NEAR(filter.getAmplitude(0.3), std::sin(wd * 0.3) * std::exp(-xi * wn * 0.3), 1e-13);

    const double tStar =
        std::atan(std::sqrt(1.0 - xi * xi) / xi) / (2.0 * pi * std::sqrt(1 - xi * xi));
    EXPECT_NEAR(filter.getTimeOfMaxAmplitude(), tStar, 1e-13);
    EXPECT_NEAR(filter.getMaxAmplitude(), filter.getAmplitude(tStar), 1e-13);
    EXPECT_NEAR(derivative([&](double t) { return filter.getAmplitude(t); }, tStar), 0.0, 1e-6);
    // At the peak tan(wd t*) = wd / (xi wn), so sin(wd t*) is the ratio
    // wd / (xi wn sqrt((wd^2 + xi^2 wn^2) / (xi^2 wn^2))): the same peak.
    const double ratioForm =
        std::exp(-xi * wn * tStar) * wd /
        (xi * wn * std::sqrt((wd * wd + xi * xi * wn * wn) / (xi * xi * wn * wn)));
    EXPECT_NEAR(filter.getMaxAmplitude(), ratioForm, 1e-13);

    // Undamped, the peak is a quarter period on, of height 1 (where the
    // ratio form would divide 0 by 0).
    StandardDisplacementFilter undamped(2, 2.0, 0.0);
    EXPECT_NEAR(undamped.getTimeOfMaxAmplitude(), 0.5, 1e-13);
    EXPECT_NEAR(undamped.getMaxAmplitude(), 1.0, 1e-13);
}

// The velocity and acceleration filters are the first and second time
// derivatives of the displacement filter.
TEST(Filters, VelocityAndAccelerationAreTheDerivatives) {
    const double period = 0.7, xi = 0.1;
    StandardDisplacementFilter displacement(1, period, xi);
    StandardVelocityFilter velocity(2, period, xi);
    StandardAccelerationFilter acceleration(3, period, xi);
    for (double t : {0.05, 0.2, 0.55, 1.3}) {
        EXPECT_NEAR(velocity.getAmplitude(t),
                    derivative([&](double s) { return displacement.getAmplitude(s); }, t), 1e-6)
            << t;
        EXPECT_NEAR(acceleration.getAmplitude(t),
                    derivative([&](double s) { return velocity.getAmplitude(s); }, t), 1e-5)
            << t;
    }
}

// Koo's filter undamped: -wn sin(wn t), so -2 pi at a quarter period of 1;
// its peak operations answer those of the displacement response.
TEST(Filters, KooFilter) {
    KooFilter filter(1, 1.0, 0.0);
    EXPECT_NEAR(filter.getAmplitude(0.25), -2.0 * pi, 1e-12);
    KooFilter damped(2, 1.0, 0.05);
    StandardDisplacementFilter displacement(3, 1.0, 0.05);
    EXPECT_EQ(damped.getTimeOfMaxAmplitude(), displacement.getTimeOfMaxAmplitude());
    EXPECT_EQ(damped.getMaxAmplitude(), displacement.getMaxAmplitude());
    // h = -(wn / sqrt(1 - xi^2) sin(wd t) + 2 xi wn cos(wd t)) e^(-xi wn t).
    const double wn = 2.0 * pi, xi = 0.05, wd = wn * std::sqrt(1.0 - xi * xi), t = 0.4;
    EXPECT_NEAR(
        damped.getAmplitude(t),
        -(wn / std::sqrt(1.0 - xi * xi) * std::sin(wd * t) + 2.0 * xi * wn * std::cos(wd * t)) *
            std::exp(-xi * wn * t),
        1e-12);
}

// No filter answers before its pulse, nor at a time that does not compare.
TEST(Filters, NothingBeforeThePulse) {
    StandardDisplacementFilter displacement(1, 1.0, 0.05);
    StandardVelocityFilter velocity(2, 1.0, 0.05);
    StandardAccelerationFilter acceleration(3, 1.0, 0.05);
    KooFilter koo(4, 1.0, 0.05);
    for (Filter *filter : std::vector<Filter *>{&displacement, &velocity, &acceleration, &koo}) {
        EXPECT_EQ(filter->getAmplitude(-0.1), 0.0);
        EXPECT_EQ(filter->getAmplitude(std::nan("")), 0.0);
    }
}

TEST(Filters, VelocityAndAccelerationHaveNoPeak) {
    struct Case {
        std::unique_ptr<Filter> filter;
        const char *kind;
    };
    Case cases[] = {{std::make_unique<StandardVelocityFilter>(1, 1.0, 0.05), "velocity"},
                    {std::make_unique<StandardAccelerationFilter>(2, 1.0, 0.05), "acceleration"}};
    for (Case &c : cases) {
        ConsoleRecorder console;
        EXPECT_EQ(c.filter->getMaxAmplitude(), 0.0);
        EXPECT_EQ(console.text(), std::string("ERROR: The getMaxAmplitude() method is not "
                                              "implemented for ") +
                                      c.kind + " filter.\n");
        console.clear();
        EXPECT_EQ(c.filter->getTimeOfMaxAmplitude(), 0.0);
        EXPECT_EQ(console.text(), std::string("ERROR: The getTimeOfMaxAmplitude() method is not "
                                              "implemented for ") +
                                      c.kind + " filter.\n");
    }
}

TEST(ModulatingFunctions, TheirEnvelopes) {
    StandardDisplacementFilter filter(1, 1.0, 0.05);

    // Koo's envelope with t1 = 5, t2 = 10 joins its pieces continuously.
    KooModulatingFunction koo(1, &filter, 5.0, 10.0);
    EXPECT_EQ(koo.getFilter(), &filter);
    EXPECT_EQ(koo.getAmplitude(-1.0), 0.0);
    EXPECT_NEAR(koo.getAmplitude(2.0), 0.16, 1e-15);
    EXPECT_NEAR(koo.getAmplitude(5.0), 1.0, 1e-15);
    EXPECT_NEAR(koo.getAmplitude(10.0), 1.0, 1e-15);
    EXPECT_NEAR(koo.getAmplitude(11.0), std::exp(-0.5), 1e-15);
    EXPECT_EQ(koo.getMaxAmplitude(), 1.0);

    TrapezoidalModulatingFunction trapezoid(2, &filter, 1.0, 2.0, 3.0, 4.0, 2.0);
    struct Point {
        double t, q;
    };
    for (Point p : {Point{0.5, 0.0}, Point{1.5, 1.0}, Point{2.5, 2.0}, Point{3.5, 1.0},
                    Point{4.0, 0.0}, Point{9.0, 0.0}})
        EXPECT_NEAR(trapezoid.getAmplitude(p.t), p.q, 1e-15) << p.t;
    EXPECT_EQ(trapezoid.getMaxAmplitude(), 2.0);

    // a t^b e^(-c t) peaks at t = b / c.
    GammaModulatingFunction gamma(3, &filter, 2.0, 3.0, 1.5);
    EXPECT_NEAR(gamma.getAmplitude(0.7), 2.0 * std::pow(0.7, 3.0) * std::exp(-1.05), 1e-15);
    EXPECT_NEAR(gamma.getMaxAmplitude(), gamma.getAmplitude(2.0), 1e-14);
    EXPECT_GT(gamma.getMaxAmplitude(), gamma.getAmplitude(1.9));
    EXPECT_GT(gamma.getMaxAmplitude(), gamma.getAmplitude(2.1));
    EXPECT_EQ(gamma.getAmplitude(-1.0), 0.0);

    ConstantModulatingFunction constant(4, &filter, 0.3);
    EXPECT_EQ(constant.getAmplitude(-5.0), 0.3);
    EXPECT_EQ(constant.getAmplitude(50.0), 0.3);
    EXPECT_EQ(constant.getMaxAmplitude(), 0.3);
}

TEST(ModulatingFunctions, InconsistentTimesAreWarnedAboutAndKept) {
    StandardDisplacementFilter filter(1, 1.0, 0.05);
    ConsoleRecorder console;
    TrapezoidalModulatingFunction trapezoid(1, &filter, 1.0, 3.0, 2.0, 4.0, 1.0);
    EXPECT_EQ(console.text(), "WARNING: Inconsistent input to Trapezoidal Modulating Function\n");
    console.clear();
    KooModulatingFunction koo(2, &filter, 10.0, 5.0);
    EXPECT_EQ(console.text(), "WARNING: Inconsistent input to Koo Modulating Function\n");
    // Before t1 the rising piece, whatever t2 says.
    EXPECT_NEAR(koo.getAmplitude(7.0), 0.04 * 49.0, 1e-14);
}

TEST(Spectra, NarrowBandAndJonswap) {
    NarrowBandSpectrum narrow(1, 2.0, 4.0, 0.5);
    EXPECT_EQ(narrow.getMinFrequency(), 2.0);
    EXPECT_EQ(narrow.getMaxFrequency(), 4.0);
    EXPECT_EQ(narrow.getAmplitude(2.0), 0.5);
    EXPECT_EQ(narrow.getAmplitude(4.0), 0.5);
    EXPECT_EQ(narrow.getAmplitude(1.999), 0.0);
    EXPECT_EQ(narrow.getAmplitude(4.001), 0.0);

    // At the peak frequency the peak enhancement is gamma itself.
    const double alpha = 0.0081, wp = 0.8, gammaValue = 3.3;
    JonswapSpectrum jonswap(2, 0.1, 3.0, alpha, wp, gammaValue);
    EXPECT_NEAR(jonswap.getAmplitude(wp), alpha * std::pow(wp, -5.0) * std::exp(-1.25) * gammaValue,
                1e-14);
    // Below the peak the narrower width 0.07 applies, above it 0.09.
    const double below = 0.75, above = 0.85;
    auto jonswapAt = [&](double w, double sigma) {
        const double r = std::exp(-(w - wp) * (w - wp) / (2.0 * sigma * sigma * wp * wp));
        return alpha * std::pow(w, -5.0) * std::exp(-1.25 * std::pow(w / wp, -4.0)) *
               std::pow(gammaValue, r);
    };
    EXPECT_NEAR(jonswap.getAmplitude(below), jonswapAt(below, 0.07), 1e-14);
    EXPECT_NEAR(jonswap.getAmplitude(above), jonswapAt(above, 0.09), 1e-14);
    EXPECT_EQ(jonswap.getAmplitude(3.5), 0.0);
}

TEST(Spectra, PointsAreInterpolated) {
    PointsSpectrum spectrum(1, vectorOf({1.0, 2.0, 3.0}), vectorOf({10.0, 20.0, 40.0}));
    EXPECT_EQ(spectrum.getMinFrequency(), 1.0);
    EXPECT_EQ(spectrum.getMaxFrequency(), 3.0);
    struct Point {
        double w, s;
    };
    for (Point p : {Point{1.0, 10.0}, Point{1.5, 15.0}, Point{2.0, 20.0}, Point{2.5, 30.0},
                    Point{3.0, 40.0}, Point{3.5, 0.0}, Point{0.5, 0.0}})
        EXPECT_NEAR(spectrum.getAmplitude(p.w), p.s, 1e-13) << p.w;

    PointsSpectrum empty(2, Vector(), Vector());
    EXPECT_EQ(empty.getAmplitude(1.0), 0.0);
    EXPECT_EQ(empty.getMinFrequency(), empty.getMaxFrequency());

    ConsoleRecorder console;
    PointsSpectrum unordered(3, vectorOf({1.0, 3.0, 2.0, 1.0}), vectorOf({1.0, 1.0, 1.0, 1.0}));
    EXPECT_EQ(console.text(), "ERROR: The given Spectrum frequencies are not consequtive!\n"
                              "ERROR: The given Spectrum frequencies are not consequtive!\n");
    console.clear();
    PointsSpectrum uneven(4, vectorOf({1.0, 2.0}), vectorOf({5.0}));
    EXPECT_EQ(console.text(), "Number of points to PointsSpectrum is not consistent!\n");
    // Only the pairs both lists have are used.
    EXPECT_EQ(uneven.getAmplitude(1.0), 5.0);
    EXPECT_EQ(uneven.getAmplitude(1.5), 0.0);
}

// One interval over [1, 3]: the spectrum is read at its centre 2, with the
// interval's width 2, and the phase and amplitude come from the generator's
// sequence, the phases first.
TEST(SimulatedRandomProcessSeries, OneIntervalIsOneCosine) {
    CStdLibRandGenerator generator;
    NarrowBandSpectrum spectrum(1, 1.0, 3.0, 0.5);
    generator.generate_nIndependentUniformNumbers(0, 0.0, 1.0, 17);
    SimulatedRandomProcessSeries series(&generator, &spectrum, 1, 0.25);

    generator.generate_nIndependentUniformNumbers(1, 0.0, 6.28318530717958, 17);
    const double theta = generator.getGeneratedNumbers()(0);
    generator.generate_nIndependentStdNormalNumbers(1, 0);
    const double A = generator.getGeneratedNumbers()(0);

    EXPECT_EQ(series.getFactor(0.0), 0.0);
    for (double t : {0.3, 1.7, 12.0})
        EXPECT_NEAR(series.getFactor(t),
                    std::cos(2.0 * t + theta) * std::sqrt(2.0 * 0.5 * 2.0) * A + 0.25, 1e-13)
            << t;
    // The realisation is fixed: drawing more numbers changes nothing.
    const double before = series.getFactor(0.9);
    generator.generate_nIndependentStdNormalNumbers(10, 0);
    EXPECT_EQ(series.getFactor(0.9), before);
}

// A saved realisation received into a blank series gives the same factors
// without the generator or the spectrum. The discretized process is made of
// the reliability model's functions, which no database holds: its save
// fails rather than leave a model that restores without its loading.
TEST(RandomProcessSeries, TheSimulatedOneIsSavedTheDiscretizedOneRefused) {
    CStdLibRandGenerator generator;
    NarrowBandSpectrum spectrum(1, 1.0, 5.0, 0.5);
    generator.generate_nIndependentUniformNumbers(0, 0.0, 1.0, 5);
    SimulatedRandomProcessSeries series(&generator, &spectrum, 20, 0.3);
    MemoryChannel channel;
    series.setDbTag(4);
    ASSERT_EQ(series.sendSelf(2, channel), 0);
    SimulatedRandomProcessSeries restored;
    restored.setDbTag(4);
    FEM_ObjectBroker noBroker;
    ASSERT_EQ(restored.recvSelf(2, channel, noBroker), 0);
    for (double t : {0.0, 0.3, 1.7, 12.0})
        EXPECT_EQ(restored.getFactor(t), series.getFactor(t)) << t;

    ConstantModulatingFunction modulation(1, nullptr, 1.0);
    ModulatingFunction *functions[1] = {&modulation};
    DiscretizedRandomProcessSeries discretized(1, functions, 0.0, 1.0, 1.0);
    ConsoleRecorder console;
    EXPECT_LT(discretized.sendSelf(2, channel), 0);
    EXPECT_NE(console.text().find("DiscretizedRandomProcessSeries::sendSelf() - "),
              std::string::npos);
}

// The mean square of a long stretch of the simulated process is the area
// under its one-sided spectrum: here S = 0.5 over [1, 5], area 2.
TEST(SimulatedRandomProcessSeries, ItsVarianceIsTheSpectrumsArea) {
    CStdLibRandGenerator generator;
    NarrowBandSpectrum spectrum(1, 1.0, 5.0, 0.5);
    generator.generate_nIndependentUniformNumbers(0, 0.0, 1.0, 3);
    SimulatedRandomProcessSeries series(&generator, &spectrum, 400, 0.0);
    double sum = 0.0, squares = 0.0;
    const int samples = 10000;
    for (int i = 1; i <= samples; i++) {
        const double x = series.getFactor(0.2 * i);
        sum += x;
        squares += x * x;
    }
    EXPECT_NEAR(sum / samples, 0.0, 0.1);
    // 400 normal amplitudes: the mean of A^2 is within 0.15 of 1 (three
    // standard errors sqrt(2 / 400) ~ 0.07 each way and then some).
    EXPECT_NEAR(squares / samples, 2.0, 0.3);
}

// The discretized process c q(t) sum_j h(t - t_j) x_j + mean, here with one
// constant envelope q = 1.5 on a displacement filter of period 1.
class DiscretizedProcess : public ::testing::Test {
protected:
    DiscretizedProcess()
        : filter(1, 1.0, 0.05), envelope(1, &filter, 1.5), functions{&envelope},
          series(1, functions, 0.4, 2.0, 2.6) {}

    void setKickInTime(int k, double t) {
        std::string word = std::to_string(t);
        const char *argv[] = {word.c_str()};
        Information info(k);
        EXPECT_EQ(series.setParameter(argv, 1, info), k);
    }
    void setValue(int k, double x) {
        Information info(x);
        EXPECT_EQ(series.updateParameter(k, info), 0);
    }
    double h(double t) { return filter.getAmplitude(t); }

    StandardDisplacementFilter filter;
    ConstantModulatingFunction envelope;
    ModulatingFunction *functions[1];
    DiscretizedRandomProcessSeries series;
};

// The scale makes the deviation of the process at maxStdvTime (2.6) the
// target 2.0 for standard normal pulses: the sum of the squared derivatives
// with respect to the pulses there is 2.0^2. With kick-in times 0, 1 and 2
// at t = 1.5 the third pulse has not started.
TEST_F(DiscretizedProcess, ScaledToItsDeviationAtItsTime) {
    const double times[] = {0.0, 1.0, 2.0};
    const double values[] = {0.7, -1.2, 2.0};
    for (int k = 1; k <= 3; k++) {
        setKickInTime(k, times[k - 1]);
        setValue(k, values[k - 1]);
    }
    double variance = 0.0;
    for (int k = 1; k <= 3; k++) {
        series.activateParameter(k);
        const double d = series.getFactorSensitivity(2.6);
        variance += d * d;
    }
    EXPECT_NEAR(std::sqrt(variance), 2.0, 1e-12);

    double s = 0.0;
    for (double tj : times)
        s += 1.5 * 1.5 * h(2.6 - tj) * h(2.6 - tj);
    const double c = 2.0 / std::sqrt(s);
    EXPECT_NEAR(series.getFactor(1.5), c * 1.5 * (h(1.5) * 0.7 + h(0.5) * -1.2) + 0.4, 1e-12);
    EXPECT_EQ(series.getFactor(0.0), 0.0);
}

// The factor is linear in each pulse, and its sensitivity is that slope:
// the mean does not move with a pulse.
TEST_F(DiscretizedProcess, SensitivityIsTheSlopeInThePulse) {
    setKickInTime(1, 0.0);
    setKickInTime(2, 0.5);
    setValue(1, 0.3);
    setValue(2, -0.8);
    for (int k = 1; k <= 2; k++) {
        series.activateParameter(k);
        for (double t : {0.8, 2.1}) {
            const double x0 = k == 1 ? 0.3 : -0.8;
            setValue(k, x0 + 1.0);
            const double up = series.getFactor(t);
            setValue(k, x0);
            EXPECT_NEAR(series.getFactorSensitivity(t), up - series.getFactor(t), 1e-12)
                << k << " " << t;
        }
    }
    series.activateParameter(3);
    EXPECT_EQ(series.getFactorSensitivity(0.8), 0.0);
}

// One pulse alone is scaled as well: its response at maxStdvTime has the
// target deviation.
TEST_F(DiscretizedProcess, OnePulseIsScaledToo) {
    setKickInTime(1, 0.0);
    setValue(1, 1.0);
    EXPECT_NEAR(std::fabs(series.getFactor(2.6) - 0.4), 2.0, 1e-12);
    // Moving the pulse rescales the process.
    setKickInTime(1, 0.3);
    EXPECT_NEAR(std::fabs(series.getFactor(2.6) - 0.4), 2.0, 1e-12);
}

TEST_F(DiscretizedProcess, IncompleteListsGiveZeroAndSaySo) {
    {
        ConsoleRecorder console;
        EXPECT_EQ(series.getFactor(1.0), 0.0);
        EXPECT_EQ(console.text(), "ERROR in DiscretizedRandomProcessSeries::getFactor(): \n"
                                  " random variables or kick-in times vector(s) do not exist. \n");
    }
    setKickInTime(1, 0.0);
    setKickInTime(2, 1.0);
    setValue(1, 1.0);
    ConsoleRecorder console;
    EXPECT_EQ(series.getFactor(1.0), 0.0);
    EXPECT_EQ(console.text(), "ERROR in DiscretizedRandomProcessSeries::getFactor(): \n"
                              " number of random variables is not the same as kick-in times. \n");
    console.clear();
    series.activateParameter(1);
    EXPECT_EQ(series.getFactorSensitivity(1.0), 0.0);
    EXPECT_NE(console.text().find("getFactorSensitivity(): \n number of random variables"),
              std::string::npos);

    // No word, or no variable number, sets nothing.
    Information info(1);
    EXPECT_EQ(series.setParameter(nullptr, 0, info), -1);
    const char *argv[] = {"1.0"};
    Information none(0);
    EXPECT_EQ(series.setParameter(argv, 1, none), -1);
}

// A process whose pulses all start after maxStdvTime has no spread there,
// so no scale: its factor is refused instead of being a silent mean.
TEST_F(DiscretizedProcess, NoSpreadAtItsTimeIsRefused) {
    setKickInTime(1, 3.0);
    setValue(1, 1.0);
    ConsoleRecorder console;
    EXPECT_EQ(series.getFactor(4.0), 0.0);
    EXPECT_NE(console.text().find("cannot be scaled"), std::string::npos);
}
