/*
 * Feeds Tcl list strings to the time series and integrator parsers and checks the objects or
 * messages that come back. Accepted lists are judged by behaviour: the series is asked for its
 * factor at a given time and compared with a value worked out by hand. Refused lists must give a
 * null pointer and write a recognisable message to the console. The fixture supplies the
 * interpreter, takes ownership of each parsed series and removes the data files a test has
 * written.
 */
#include "interpreter/builder/TimeSeriesParsers.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/RecordingStream.h"
#include "domain/TimeSeries.h"
#include "domain/TimeSeriesIntegrator.h"

namespace {

const double pi = 3.14159265358979323846;

class TimeSeriesParsersTest : public ::testing::Test {
protected:
    TimeSeriesParsersTest() : interp(Tcl_CreateInterp()) {}
    ~TimeSeriesParsersTest() override { Tcl_DeleteInterp(interp); }

    // The parser returns a raw pointer that the caller owns, or null when it refuses the list, so
    // callers check before using it.
    std::unique_ptr<TimeSeries> parse(const std::string &list) {
        return std::unique_ptr<TimeSeries>(parseTimeSeries(interp, list.c_str()));
    }

    std::string writeFile(const std::string &name, const std::string &text) {
        std::string path = ::testing::TempDir() + name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a parser opens it.
        std::ofstream(path) << text;
        files.push_back(path);
        return path;
    }

    // Runs even when an ASSERT has cut the test body short, so the files are removed then too.
    void TearDown() override {
        for (const std::string &path : files)
            std::remove(path.c_str());
    }

    Tcl_Interp *interp;
    std::vector<std::string> files;
};

struct FactorCase {
    const char *list;
    double time;
    double expected;
};

// Factors worked out by hand from each series' definition.
TEST_F(TimeSeriesParsersTest, EveryFormGivesItsFactor) {
    // Trig and Sine give factor * sin(2 pi (t - start) / period + shift): start 1, period 4 and
    // factor 3 at t = 2 give 3 sin(pi / 2) = 3. Values at a step are interpolated: {0 1 4} at 0.5
    // gives (1 + 4) / 2 = 2.5 at t = 0.75. Both ends of a range count as inside, and outside it
    // the factor is 0. In the last row -time wins over -dt: with a step of 0.1 the path would have
    // ended before t = 0.5.
    const FactorCase cases[] = {
        {"Linear", 2.5, 2.5},
        {"Linear -factor 2.0", 1.5, 3.0},
        {"Linear -factor 2.0", -1.0, -2.0},
        {"Constant", 7.0, 1.0},
        {"Constant -factor 3.0", 100.0, 3.0},
        {"Rectangular 1.0 2.0 -factor 5.0", 1.0, 5.0},
        {"Rectangular 1.0 2.0 -factor 5.0", 2.0, 5.0},
        {"Rectangular 1.0 2.0 -factor 5.0", 0.999, 0.0},
        {"Rectangular 1.0 2.0", 1.5, 1.0},
        {"Trig 0.0 10.0 2.0", 0.5, 1.0},
        {"Trig 0.0 10.0 2.0", 10.5, 0.0},
        {"Sine 1.0 10.0 4.0 -factor 3.0", 2.0, 3.0},
        {"Trig 0.0 10.0 2.0 -shift 0.5 -factor 2.0", 0.25, 2.0 * std::sin(pi / 4.0 + 0.5)},
        {"Trig 0.0 10.0 2.0 -factor 2.0 -shift 0.5", 0.25, 2.0 * std::sin(pi / 4.0 + 0.5)},
        {"Series -dt 0.5 -values {0 1 4}", 0.25, 0.5},
        {"Series -dt 0.5 -values {0 1 4}", 0.75, 2.5},
        {"Series -dt 0.5 -values {0 1 4}", 1.0, 4.0},
        {"Series -dt 0.5 -values {0 1 4}", 1.5, 0.0},
        {"Series -dt 0.5 -values {0 1 4}", -0.1, 0.0},
        {"Path -values {1 2} -dt 0.5 -factor 2.0", 0.25, 3.0},
        {"Path -time {0 1 3} -values {0 2 2}", 0.5, 1.0},
        {"Series -time {0 1 3} -values {0 2 2}", 2.0, 2.0},
        {"Series -time {0 1 3} -values {0 2 2} -factor 0.5", 1.0, 1.0},
        {"Series -time {0 1 3} -values {0 2 2}", 3.5, 0.0},
        {"Series -time {0 1 3} -values {0 2 2} -dt 0.1", 0.5, 1.0},
    };
    for (const FactorCase &c : cases) {
        auto series = parse(c.list);
        // Must be an ASSERT, since the next line dereferences the series.
        ASSERT_NE(series, nullptr) << c.list;
        EXPECT_NEAR(series->getFactor(c.time), c.expected, 1e-12) << c.list << " at " << c.time;
    }
}

TEST_F(TimeSeriesParsersTest, ZeroPeriodBecomesPi) {
    ConsoleRecorder console;
    auto series = parse("Trig 0 10 0");
    ASSERT_NE(series, nullptr);
    // With a period of pi, the argument is 2 pi (pi / 4) / pi = pi / 2, where the sine is 1.
    EXPECT_NEAR(series->getFactor(pi / 4.0), 1.0, 1e-12);
    EXPECT_NE(console.text().find("input period is zero"), std::string::npos);
}

TEST_F(TimeSeriesParsersTest, FileForms) {
    std::string values = writeFile("series-values.txt", "2 4 8\n");
    std::string times = writeFile("series-times.txt", "0 1 2\n");
    std::string pairs = writeFile("series-pairs.txt", "0 0\n1 10\n");

    // Values at a constant step.
    auto path = parse("Series -dt 0.5 -filePath " + values);
    ASSERT_NE(path, nullptr);
    // Halfway through the first step, between 2 and 4.
    EXPECT_NEAR(path->getFactor(0.25), 3.0, 1e-12);
    // Values and times from two files.
    auto twoFiles = parse("Series -filePath " + values + " -fileTime " + times + " -factor 2");
    ASSERT_NE(twoFiles, nullptr);
    // Time 1.5 lies midway between the values 4 and 8, giving 6, which the factor doubles.
    EXPECT_NEAR(twoFiles->getFactor(1.5), 12.0, 1e-12);
    // Time/value pairs from one file; -dt does not matter then.
    auto fromPairs = parse("Series -dt 0.1 -file " + pairs);
    ASSERT_NE(fromPairs, nullptr);
    // Midway between the pairs (0, 0) and (1, 10).
    EXPECT_NEAR(fromPairs->getFactor(0.5), 5.0, 1e-12);
}

// The message is a piece to be found in the console text, not the whole of it, so wording around
// it may vary.
struct RefusalCase {
    const char *list;
    const char *message;
};

TEST_F(TimeSeriesParsersTest, RefusalsWriteTheirMessage) {
    // The cases cover unknown types, missing or unreadable numbers, Path options that do not add
    // up to a series, and a string that is not a Tcl list. A step of 0 is answered like a missing
    // one, and times without values are not enough.
    const RefusalCase cases[] = {
        {"", "WARNING unknown Series type  - "},
        {"Foo", "WARNING unknown Series type Foo -  valid types: Linear, Rectangular, Path, "
                "Constant, Trig, Sine\n"},
        {"Constant -factor x", "WARNING invalid cFactor x -  Constant -factor cFactor\n"},
        {"Trig 0 10", "WARNING not enough TimeSeries args - "},
        {"Trig a 10 2", "WARNING invalid tStart a - "},
        {"Trig 0 10 2 -shift", "WARNING invalid phase shift  - "},
        {"Rectangular x 1",
         "WARNING invalid tStart x -  Rectangular tStart tFinish <-factor factor>\n"},
        {"Series -values {0 1 2}", "WARNING choice of options for Path Series invalid"},
        {"Series -dt 0 -values {0 1 2}", "WARNING choice of options for Path Series invalid"},
        {"Series -time {0 1} -dt 0.1", "WARNING choice of options for Path Series invalid"},
        {"Series -dt 0.1 -values {1 x}", "WARNING problem reading path data value x - "},
        {"Series {", "WARNING could not split series list Series {\n"},
    };
    for (const RefusalCase &c : cases) {
        // A new recorder for each case keeps an earlier message from satisfying a later check.
        ConsoleRecorder console;
        EXPECT_EQ(parse(c.list), nullptr) << c.list;
        EXPECT_NE(console.text().find(c.message), std::string::npos)
            << c.list << ": " << console.text();
    }
}

TEST_F(TimeSeriesParsersTest, TrapezoidalIntegratorIntegratesASine) {
    std::unique_ptr<TimeSeriesIntegrator> integrator(
        parseTimeSeriesIntegrator(interp, "Trapezoidal"));
    ASSERT_NE(integrator, nullptr);
    auto sine = parse("Trig 0.0 0.5 1.0");
    // The integrator only borrows the sine, which its unique_ptr still owns. At a step of 0.001
    // the trapezoidal rule is off by about 5e-7 here, well inside the tolerance of 1e-5.
    std::unique_ptr<TimeSeries> integral(integrator->integrate(sine.get(), 0.001));
    ASSERT_NE(integral, nullptr);
    // The integral of sin(2 pi t) from 0 to 1/4 is 1/(2 pi).
    EXPECT_NEAR(integral->getFactor(0.25), 1.0 / (2.0 * pi), 1e-5);
}

TEST_F(TimeSeriesParsersTest, UnknownIntegrator) {
    ConsoleRecorder console;
    EXPECT_EQ(parseTimeSeriesIntegrator(interp, "Simpson"), nullptr);
    EXPECT_NE(
        console.text().find("WARNING unknown TimeSeriesINtegrator type Simpson - "
                            " SeriesIntegratorType <type args>\n\tvalid types: Trapezoidal\n"),
        std::string::npos);
    console.clear();
    // An unbalanced brace fails while the list is being split, before any type name is looked up,
    // so it has its own message.
    EXPECT_EQ(parseTimeSeriesIntegrator(interp, "{"), nullptr);
    EXPECT_NE(console.text().find("WARNING could not split series integrator list {\n"),
              std::string::npos);
}

} // namespace
