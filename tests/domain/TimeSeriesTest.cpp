/*
 * Checks load factors over time from series given by formulas, vectors and files, then their
 * integration, their transfer through a channel and their printing. The tests compare getFactor,
 * durations and peaks with values worked out by hand. Warnings are checked as well: a
 * ConsoleRecorder has to exist before the call that warns, and clear separates one message from
 * the next. Input files live in the working directory while their TempFile is in scope. In the
 * channel tests a blank series takes the sender's database tag and then receives what was sent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "MemoryChannel.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/ConstantSeries.h"
#include "domain/LinearSeries.h"
#include "domain/PathSeries.h"
#include "domain/PathTimeSeries.h"
#include "domain/RectangularSeries.h"
#include "domain/TrapezoidalTimeSeriesIntegrator.h"
#include "domain/TrigSeries.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

const double pi = std::acos(-1.0);

// Lets a test write a Vector as a list in braces. The Vector gets its size first, then i moves on
// with each value, so vec({0.0, 1.0, 4.0}) has 4.0 at index 2.
Vector vec(std::initializer_list<double> values) {
    Vector v(static_cast<int>(values.size()));
    int i = 0;
    for (double x : values)
        v(i++) = x;
    return v;
}

// A file in the test's working directory, removed at the end.
class TempFile {
public:
    // The stream is local to the constructor, so the contents are written and the file closed
    // before a series opens it by name.
    TempFile(const std::string &name, const std::string &contents) : path(name) {
        std::ofstream out(path);
        out << contents;
    }
    ~TempFile() { std::remove(path.c_str()); }
    const char *name() const { return path.c_str(); }

private:
    std::string path;
};

// recvSelf takes a broker by reference, so the persistence tests share this one.
FEM_ObjectBroker noBroker;

} // namespace

TEST(TimeSeries, FactorsOfTheClosedFormSeries) {
    ConsoleRecorder console; // TrigSeries with period 0 reports the change
    LinearSeries linear(2.0);
    RectangularSeries rectangle(1.0, 2.0, 5.0);
    ConstantSeries constant(1.5);
    // The arguments are start, end, period, phase shift and factor. At t = 0.5 with period 2 the
    // angle is 2 pi * 0.5 / 2 = pi / 2, so the factor is 1.
    TrigSeries trig(0.0, 10.0, 2.0, 0.0, 1.0);
    // The period 0 becomes pi: at t = pi / 4 the angle is 2 pi * (pi / 4) / pi = pi / 2, which
    // again gives 1.
    TrigSeries defaultPeriod(0.0, 10.0, 0.0, 0.0, 1.0);
    // The angle counts from the start of the window, not from time 0. At t = 2 it is 2 pi * (2 -
    // 1) / 4 + pi / 2 = pi, so the factor is 0; at t = 0.5 the window has not begun.
    TrigSeries shifted(1.0, 3.0, 4.0, pi / 2, 3.0);
    struct Case {
        TimeSeries *series;
        double t, expected;
    } cases[] = {
        {&linear, 1.5, 3.0},    {&linear, -1.0, -2.0},    {&rectangle, 1.0, 5.0},
        {&rectangle, 2.0, 5.0}, {&rectangle, 0.999, 0.0}, {&rectangle, 2.001, 0.0},
        {&constant, -7.0, 1.5}, {&trig, 0.5, 1.0},        {&trig, 1.0, 0.0},
        {&trig, 10.5, 0.0},     {&trig, -0.5, 0.0},       {&defaultPeriod, pi / 4, 1.0},
        {&shifted, 1.0, 3.0}, // sin(pi/2) at the start
        {&shifted, 2.0, 0.0},   {&shifted, 0.5, 0.0},
    };
    // The sine of pi comes out near 1e-16 instead of 0 in doubles, so an exact comparison would
    // fail.
    for (const Case &c : cases)
        EXPECT_NEAR(c.series->getFactor(c.t), c.expected, 1e-12)
            << c.series->getClassTag() << " at " << c.t;
    EXPECT_EQ(console.text(),
              "TrigSeries::TrigSeries -- input period is zero, setting period to PI\n");

    // The linear series reports duration 0, although it has a factor at any of the times tried
    // above. The rectangle and the sine report end minus start, 2 - 1 = 1 and 10 - 0 = 10.
    EXPECT_EQ(linear.getDuration(), 0.0);
    EXPECT_EQ(linear.getPeakFactor(), 2.0);
    EXPECT_EQ(rectangle.getDuration(), 1.0);
    EXPECT_EQ(trig.getDuration(), 10.0);
    EXPECT_EQ(trig.getTimeIncr(), 10.0);
    EXPECT_EQ(constant.getTimeIncr(), 1.0);
}

TEST(TimeSeries, PathSeriesInterpolatesAtAConstantIncrement) {
    // The values 0, 1 and 4 lie at times 0, 0.5 and 1.0. The time 0.75 is halfway through the
    // second interval, so it reads 1 + 0.5 * (4 - 1) = 2.5.
    PathSeries series(vec({0.0, 1.0, 4.0}), 0.5, 1.0);
    EXPECT_NEAR(series.getFactor(0.25), 0.5, 1e-12);
    EXPECT_NEAR(series.getFactor(0.75), 2.5, 1e-12);
    EXPECT_EQ(series.getFactor(1.0), 4.0);      // the last value at its time
    EXPECT_EQ(series.getFactor(1.000001), 0.0); // and nothing beyond
    EXPECT_EQ(series.getFactor(1.5), 0.0);
    EXPECT_EQ(series.getFactor(7.0), 0.0);
    EXPECT_EQ(series.getFactor(-0.1), 0.0);
    // The duration is the number of values times the increment, 3 * 0.5 = 1.5. That is one
    // increment past the last value at 1.0, so a time within the duration can still read 0.
    EXPECT_EQ(series.getDuration(), 1.5);
    EXPECT_EQ(series.getPeakFactor(), 4.0);
    EXPECT_EQ(series.getTimeIncr(), 0.5);

    // The peak is the largest magnitude after scaling, |-6| * 0.5 = 3, so a negative value counts
    // too. Halfway between -6 and 2 lies -2, which the factor turns into -1.
    PathSeries scaled(vec({-6.0, 2.0}), 1.0, 0.5);
    EXPECT_EQ(scaled.getPeakFactor(), 3.0);
    EXPECT_NEAR(scaled.getFactor(0.5), -1.0, 1e-12);
}

// Times an analysis reaches by adding steps carry the steps' round-off, and
// a long record gathers much more of it than a few ulps: a hundred thousand
// steps of 0.01 end some 1e-9 away from 1000. At the end of every kind of
// series, and at the start of a window, such a time reads the value there;
// a time a step beyond the end reads nothing.
TEST(TimeSeries, EndsReachedByAddingStepsReadTheirValues) {
    const double h = 0.01;
    const int steps = 100000;
    double end = 0.0;
    for (int i = 0; i < steps; i++)
        end += h;
    ASSERT_NE(end, 1000.0); // the premise: the sum strays from 1000
    // One ulp at 1000 is about 1.1e-13, so 64 of them are about 7e-12. The sum has to stray
    // further than that, or a tolerance of a few ulps would be enough to pass the checks below.
    ASSERT_GT(std::fabs(end - 1000.0), 64 * (std::nextafter(1000.0, 2000.0) - 1000.0));

    // One value more than there are steps puts the last one at 100000 * 0.01 = 1000. Each value is
    // its own index, so the end must read 100000.
    Vector ramp(steps + 1);
    for (int i = 0; i <= steps; i++)
        ramp(i) = i;
    PathSeries path(ramp, h, 1.0);
    PathTimeSeries timed(vec({2.0, 3.0}), vec({0.0, 1000.0}), 1.0);
    RectangularSeries rectangle(0.0, 1000.0, 5.0);
    // The phase pi / 2 makes this a cosine with one full period in the window. It reads the full
    // factor 2 at both ends, where a plain sine would read 0 and could not be told from a time
    // outside the window.
    TrigSeries cosine(0.0, 1000.0, 1000.0, pi / 2, 2.0);
    struct Case {
        const char *name;
        TimeSeries *series;
        double atEnd;
    } cases[] = {
        {"path", &path, steps},
        {"timed path", &timed, 3.0},
        {"rectangle", &rectangle, 5.0},
        {"trig", &cosine, 2.0},
    };
    for (const Case &c : cases) {
        // The tolerance grows with the value: 1e-9 * 100000 = 1e-4 for the path, but 2e-9 for the
        // cosine.
        EXPECT_NEAR(c.series->getFactor(end), c.atEnd, 1e-9 * c.atEnd) << c.name;
        EXPECT_NEAR(c.series->getFactor(1000.0), c.atEnd, 1e-9 * c.atEnd) << c.name;
        EXPECT_EQ(c.series->getFactor(1000.0 + h), 0.0) << c.name << ", a step beyond";
        // Together with the checks above this brackets the room at the end: wide enough for the
        // round-off of the sum, yet narrower than 1e-4. It holds for the timed path too, whose
        // only interval is 1000 long.
        EXPECT_EQ(c.series->getFactor(1000.0 + 1e-4), 0.0)
            << c.name << ", a hundredth of a step beyond";
    }

    // The start of a window, reached from below: eight steps of 0.1 end at
    // 0.7999999999999999.
    double start = 0.0;
    for (int i = 0; i < 8; i++)
        start += 0.1;
    ASSERT_LT(start, 0.8);
    RectangularSeries late(0.8, 1.6, 5.0);
    TrigSeries lateCosine(0.8, 1.6, 0.8, pi / 2, 2.0);
    PathTimeSeries lateTimed(vec({2.0, 3.0}), vec({0.8, 1.6}), 1.0);
    EXPECT_EQ(late.getFactor(start), 5.0);
    EXPECT_NEAR(lateCosine.getFactor(start), 2.0, 1e-12);
    EXPECT_EQ(lateTimed.getFactor(start), 2.0);
    EXPECT_EQ(lateTimed.getFactor(0.7), 0.0);
    EXPECT_EQ(late.getFactor(0.7), 0.0);
    EXPECT_EQ(lateCosine.getFactor(0.7), 0.0);
    // Comparisons with NaN are false, so a test of the form "before the start or after the end"
    // would let it through. It must read 0 like a time outside the window.
    EXPECT_EQ(late.getFactor(std::nan("")), 0.0);
    EXPECT_EQ(lateCosine.getFactor(std::nan("")), 0.0);
}

// The room at an end is a sliver of the series' own step, however large
// its times: a step past the end of a series far from time 0 is past it.
TEST(TimeSeries, TheRoomAtAnEndStaysWithinTheStep) {
    // The step is 1e-4 at a time of 1e6. A room in proportion to the time, say 1e-9 * 1e6 = 1e-3,
    // would cover ten whole steps and make times well outside read a value.
    PathTimeSeries late(vec({1.0, 2.0}), vec({1e6, 1e6 + 1e-4}), 1.0);
    // Doubles near 1e6 are about 1.2e-10 apart, so the added 1e-9 is not lost in rounding. It is a
    // hundred-thousandth of the step and still counts as the end.
    EXPECT_EQ(late.getFactor(1e6 + 1e-4 + 1e-9), 2.0);
    EXPECT_EQ(late.getFactor(1e6 + 2e-4), 0.0);
    EXPECT_EQ(late.getFactor(1e6 - 1e-9), 1.0);
    EXPECT_EQ(late.getFactor(1e6 - 1e-4), 0.0);
    // With one value there is no second point to interpolate towards, so the start and the end are
    // the same time.
    PathSeries one(vec({4.0}), 0.5, 1.0);
    EXPECT_EQ(one.getFactor(0.0), 4.0); // a single value, at time 0
    EXPECT_EQ(one.getFactor(0.5), 0.0);
}

TEST(TimeSeries, PathSeriesSurvivesDegenerateIncrementsAndTimes) {
    // A zero increment or a huge time would overflow the interval index.
    PathSeries zeroIncrement(vec({1.0, 2.0}), 0.0, 1.0);
    // Even time 0, where the first value would lie, reads 0 when the increment is 0.
    EXPECT_EQ(zeroIncrement.getFactor(1.0), 0.0);
    EXPECT_EQ(zeroIncrement.getFactor(0.0), 0.0);
    PathSeries series(vec({1.0, 2.0}), 1e-300, 1.0);
    // The quotient 1e300 / 1e-300 is infinite in a double, and converting it to an integer index
    // is undefined behaviour in C++.
    EXPECT_EQ(series.getFactor(1e300), 0.0);
    EXPECT_EQ(series.getFactor(std::nan("")), 0.0);
}

TEST(TimeSeries, PathTimeSeriesInterpolatesAndWalksBothWays) {
    // The intervals have different lengths, 1 and 2, so the position within one depends on its own
    // two times.
    PathTimeSeries series(vec({0.0, 2.0, 2.0}), vec({0.0, 1.0, 3.0}), 1.0);
    EXPECT_NEAR(series.getFactor(0.5), 1.0, 1e-12);
    EXPECT_EQ(series.getFactor(1.0), 2.0);
    EXPECT_NEAR(series.getFactor(2.0), 2.0, 1e-12);
    EXPECT_NEAR(series.getFactor(2.5), 2.0, 1e-12);
    // Later times have been asked for in between, and the answer must not depend on the order of
    // the calls: 0 + 0.5 * (2 - 0) = 1 once more.
    EXPECT_NEAR(series.getFactor(0.5), 1.0, 1e-12); // walks back to the first interval
    EXPECT_EQ(series.getFactor(3.5), 0.0);
    EXPECT_EQ(series.getFactor(-0.1), 0.0);
    EXPECT_EQ(series.getDuration(), 3.0);
    EXPECT_EQ(series.getPeakFactor(), 2.0);
}

TEST(TimeSeries, PathTimeSeriesWithRepeatedTimesStaysFinite) {
    // A step in the path: two points at t = 1.
    PathTimeSeries step(vec({0.0, 0.0, 5.0, 5.0}), vec({0.0, 1.0, 1.0, 2.0}), 1.0);
    // The order matters: t = 1 is reached once from below and once coming back from 1.5. Both 0
    // and 5 are given for that time, so only a finite result is asked for; on either side the
    // value is definite.
    for (double t : {0.5, 1.0, 1.5, 1.0, 0.99, 1.01, 2.0}) {
        double f = step.getFactor(t);
        EXPECT_TRUE(std::isfinite(f)) << t;
        if (t < 1.0) {
            EXPECT_EQ(f, 0.0) << t;
        } else if (t > 1.0) {
            EXPECT_EQ(f, 5.0) << t;
        }
    }
    // The whole path has length zero here, so a slope would be (3 - 1) / 0.
    PathTimeSeries repeated(vec({1.0, 3.0}), vec({2.0, 2.0}), 1.0);
    EXPECT_TRUE(std::isfinite(repeated.getFactor(2.0)));
    EXPECT_EQ(repeated.getFactor(2.5), 0.0);
}

TEST(TimeSeries, PathTimeSeriesRefusesUnequalOrEmptyVectors) {
    ConsoleRecorder console;
    // Two values against one time cannot be paired. Neither vector is kept, so even the time that
    // was given reads 0.
    PathTimeSeries unequal(vec({1.0, 2.0}), vec({0.0}), 1.0);
    EXPECT_TRUE(unequal.isEmpty());
    EXPECT_EQ(unequal.getFactor(0.0), 0.0);
    EXPECT_EQ(console.text(), "WARNING PathTimeSeries::PathTimeSeries() - vector containing data "
                              "points for path and time are not of the same size\n");
    console.clear();
    // The duration and the peak warn on an empty series, while getFactor gives 0 silently: it was
    // called before the text was checked above, and only the constructor's warning was there.
    EXPECT_EQ(unequal.getDuration(), 0.0);
    EXPECT_EQ(unequal.getPeakFactor(), 0.0);
    EXPECT_EQ(console.text(), "WARNING -- PathTimeSeries::getDuration() on empty Vector\n"
                              "WARNING -- PathTimeSeries::getPeakFactor() on empty Vector\n");
    console.clear();
    PathSeries empty(Vector(), 1.0, 1.0);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(console.text(), "PathSeries::PathSeries() - ran out of memory constructing a Vector "
                              "of size: 0\n");
}

TEST(TimeSeriesFiles, ValuesAreReadUntilTheFirstNonNumber) {
    ConsoleRecorder console;
    TempFile file("path_values.txt", "1 2\n3 x 4\n");
    PathSeries series(file.name(), 1.0, 1.0);
    EXPECT_FALSE(series.isEmpty());
    EXPECT_EQ(series.getDuration(), 3.0); // three values at increment 1
    EXPECT_NEAR(series.getFactor(1.5), 2.5, 1e-12);
    // The 4 after the x would have been the peak if reading had gone on.
    EXPECT_EQ(series.getPeakFactor(), 3.0);
    // The values read are kept, and the reader says where it stopped.
    EXPECT_EQ(console.text(), "WARNING PathSeries::PathSeries() - file path_values.txt, line 2: "
                              "item 4, \"x\", is not a number; the 3 values before it are kept "
                              "and the rest of the file is not read\n");
}

// Every item that is not a finite number stops the reading in every file
// form, with a warning that names the file, the line, the item and the count
// kept; a file read to its end says nothing.
TEST(TimeSeriesFiles, AFileCutShortByAnItemThatIsNotANumberSaysWhere) {
    // Lines count from 1. The kept values are those before the offending item, so the item's own
    // number is one more than kept.
    struct Case {
        const char *text;
        const char *item;
        int line;
        int kept;
    };
    const Case cases[] = {
        {"0.5 1.5\n2.5 nan 3.5\n", "nan", 2, 3},    {"0.5 1.5 2.5\ninf\n", "inf", 2, 3},
        {"0.5\t1.5\r\n2.5 -inf 3\n", "-inf", 2, 3}, {"0.5 1.5 2.5 1e999 4\n", "1e999", 1, 3},
        {"0.5 1.5 2.5 -nan\n", "-nan", 1, 3},       {"0.5 1.5\n\n2.5 end\n", "end", 3, 3},
        {"0.5 1.5 2.5 3.5x 4\n", "x", 1, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        TempFile file("cut_values.txt", c.text);
        std::string where = std::string("file cut_values.txt, line ") + std::to_string(c.line) +
                            ": item " + std::to_string(c.kept + 1) + ", \"" + c.item +
                            "\", is not a number; the " + std::to_string(c.kept) +
                            " values before it are kept and the rest of the file is not read\n";
        ConsoleRecorder console;
        PathSeries series(file.name(), 1.0, 1.0);
        EXPECT_EQ(series.getDuration(), 1.0 * c.kept);
        EXPECT_NEAR(series.getFactor(0.5), 1.0, 1e-12); // between 0.5 and 1.5
        EXPECT_EQ(console.text(), "WARNING PathSeries::PathSeries() - " + where);

        // Times and values alternating: the pairs whose time was read.
        console.clear();
        PathTimeSeries pairs(file.name(), 1.0);
        // The duration is the last time, not the span from the first. Three kept numbers give the
        // times 0.5 and 2.5, the second without a value; a fourth number only supplies that value,
        // so the last time is still 2.5.
        EXPECT_EQ(pairs.getDuration(), c.kept >= 3 ? 2.5 : 0.5);
        EXPECT_EQ(console.text(), "WARNING PathTimeSeries::PathTimeSeries() - " + where);

        // The two-file form with a time file of as many numbers as were kept.
        TempFile times("cut_times.txt", c.kept == 3 ? "0 1 2" : "0 1 2 3");
        console.clear();
        PathTimeSeries twoFiles(file.name(), times.name(), 1.0);
        // The values 0.5 and 1.5 now lie at times 0 and 1, and halfway between them is 1.
        EXPECT_NEAR(twoFiles.getFactor(0.5), 1.0, 1e-12);
        // The time file is read to its end without complaint, so the one warning names the value
        // file.
        EXPECT_EQ(console.text(), "WARNING PathTimeSeries::PathTimeSeries() - " + where);
    }
    ConsoleRecorder console;
    TempFile whole("whole_values.txt", "0.5 1.5 2.5\n");
    PathSeries series(whole.name(), 1.0, 1.0);
    EXPECT_EQ(series.getDuration(), 3.0);
    EXPECT_EQ(console.text(), "");
}

TEST(TimeSeriesFiles, MissingOrUnreadableFilesGiveNoSeries) {
    ConsoleRecorder console;
    PathSeries missing("no_such_directory/no_such_file.txt", 1.0, 1.0);
    EXPECT_TRUE(missing.isEmpty());
    EXPECT_EQ(missing.getFactor(0.5), 0.0);
    EXPECT_EQ(console.text(), "WARNING - PathSeries::PathSeries() - could not open file "
                              "no_such_directory/no_such_file.txt (No such file or directory)\n");

    // A directory opens on some systems but cannot be read as values.
    std::filesystem::create_directory("a_directory.txt");
    console.clear();
    PathSeries directory("a_directory.txt", 1.0, 1.0);
    EXPECT_TRUE(directory.isEmpty());
    EXPECT_EQ(console.text(), "WARNING - PathSeries::PathSeries() - could not open file "
                              "a_directory.txt (Is a directory)\n");
    console.clear();
    PathTimeSeries pairs("a_directory.txt", 1.0);
    EXPECT_TRUE(pairs.isEmpty());
    EXPECT_EQ(console.text(), "WARNING - PathTimeSeries::PathTimeSeries() - could not open file "
                              "a_directory.txt (Is a directory)\n");
    // No TempFile owns the directory, so it has to be removed by hand once both forms have tried
    // it.
    std::filesystem::remove("a_directory.txt");

    TempFile values("two_file_values.txt", "1 2 3");
    console.clear();
    // The value file is readable, which leaves the time file as the only cause of the empty
    // series.
    PathTimeSeries noTimes(values.name(), "missing_times.txt", 1.0);
    EXPECT_TRUE(noTimes.isEmpty());
    EXPECT_EQ(console.text(), "WARNING - PathTimeSeries::PathTimeSeries() - could not open file "
                              "missing_times.txt (No such file or directory)\n");
}

TEST(TimeSeriesFiles, MalformedAndEmptyFilesGiveNoValues) {
    ConsoleRecorder console;
    TempFile words("words_only.txt", "time value\n1 2\n");
    // The very first item stops the reading, so the numbers on the second line are not reached and
    // no value is kept.
    PathSeries series(words.name(), 1.0, 1.0);
    EXPECT_TRUE(series.isEmpty());
    EXPECT_EQ(console.text(), "WARNING PathSeries::PathSeries() - file words_only.txt, line 1: "
                              "item 1, \"time\", is not a number; the 0 values before it are kept "
                              "and the rest of the file is not read\n");
    console.clear();
    TempFile empty("empty_file.txt", "");
    PathTimeSeries pairs(empty.name(), 1.0);
    EXPECT_TRUE(pairs.isEmpty());
    EXPECT_EQ(console.text(), ""); // an empty file: no warning, just no values
    EXPECT_EQ(pairs.getFactor(0.0), 0.0);
}

TEST(TimeSeriesFiles, TwoFilesMustHoldTheSameCount) {
    ConsoleRecorder console;
    TempFile values("values3.txt", "1 2 3");
    TempFile times("times4.txt", "0 1 2 3");
    PathTimeSeries series(values.name(), times.name(), 1.0);
    EXPECT_TRUE(series.isEmpty());
    EXPECT_EQ(series.getFactor(1.0), 0.0);
    EXPECT_EQ(console.text(), "WARNING PathTimeSeries::PathTimeSeries() - files containing data "
                              "points for path and time do not contain same number of points\n");
    console.clear();
    EXPECT_EQ(series.getDuration(), 0.0);
    EXPECT_EQ(series.getPeakFactor(), 0.0);
    EXPECT_EQ(console.text(), "WARNING -- PathTimeSeries::getDuration() on empty Vector\n"
                              "WARNING -- PathTimeSeries::getPeakFactor() on empty Vector\n");

    TempFile sameTimes("times3.txt", "0 1 3");
    // The values 1, 2 and 3 lie at times 0, 1 and 3. The time 2 is halfway through the second
    // interval and reads 2.5, which the factor 2 turns into 5.
    PathTimeSeries good(values.name(), sameTimes.name(), 2.0);
    EXPECT_NEAR(good.getFactor(2.0), 5.0, 1e-12);
}

TEST(TimeSeriesFiles, OneFileHoldsTimeValuePairs) {
    TempFile file("pairs.txt", "0 0\n1 2\n3 2\n");
    PathTimeSeries series(file.name(), 1.0);
    EXPECT_NEAR(series.getFactor(0.5), 1.0, 1e-12);
    EXPECT_EQ(series.getDuration(), 3.0);
    // A time without its value still counts as a pair.
    TempFile odd("odd_pairs.txt", "0 1 2");
    PathTimeSeries dangling(odd.name(), 1.0);
    EXPECT_EQ(dangling.getDuration(), 2.0);
    // The missing value counts as 0, so the path falls from 1 at time 0 to 0 at time 2 and is at
    // 0.5 halfway.
    EXPECT_NEAR(dangling.getFactor(1.0), 0.5, 1e-12);
}

TEST(TimeSeriesIntegrator, TrapezoidalIntegralOfASine) {
    // The integral of sin(2 pi t) from 0 to 0.5 is 1 / pi.
    TrigSeries sine(0.0, 10.0, 1.0, 0.0, 1.0);
    TrapezoidalTimeSeriesIntegrator integrator;
    // The caller owns the series that integrate returns, so it goes into a unique_ptr.
    std::unique_ptr<TimeSeries> integral(integrator.integrate(&sine, 0.001));
    ASSERT_NE(integral, nullptr);
    EXPECT_NEAR(integral->getFactor(0.5), 1.0 / pi, 1e-5);
    // Over a full period the two halves of the sine cancel, so the integral is back at 0.
    EXPECT_NEAR(integral->getFactor(1.0 - 1e-9), 0.0, 1e-5);
    EXPECT_EQ(integral->getTimeIncr(), 0.001);
}

TEST(TimeSeriesIntegrator, StartsWithHalfAStepOfTheFirstValue) {
    TrapezoidalTimeSeriesIntegrator integrator;
    ConstantSeries constant(2.0);
    std::unique_ptr<TimeSeries> one(integrator.integrate(&constant, 0.1));
    ASSERT_NE(one, nullptr);
    EXPECT_NEAR(one->getDuration(), 0.1, 1e-15); // a single value
    // The single value is half a step of the constant, 0.1 * 2 / 2 = 0.1. It equals the duration,
    // 1 * 0.1, only because the constant is 2.
    EXPECT_NEAR(one->getPeakFactor(), 0.1, 1e-15);

    PathSeries ones(vec({1.0, 1.0, 1.0}), 0.5, 1.0);
    std::unique_ptr<TimeSeries> path(integrator.integrate(&ones, 0.5));
    ASSERT_NE(path, nullptr);
    // The ones at 0, 0.5 and 1.0, nothing from 1.5: values 0.25, 0.75,
    // 1.25 and 1.5 at 0, 0.5, 1.0 and 1.5.
    EXPECT_NEAR(path->getDuration(), 2.0, 1e-15);
    // The first value is half a step, 0.5 * 1 / 2 = 0.25. Each further one adds the step times the
    // mean of two neighbours: 0.25 + 0.5 * (1 + 1) / 2 = 0.75, and at the end 1.25 + 0.5 * (1 + 0)
    // / 2 = 1.5.
    EXPECT_NEAR(path->getFactor(0.0), 0.25, 1e-15);
    EXPECT_NEAR(path->getFactor(0.5), 0.75, 1e-15);
    EXPECT_NEAR(path->getFactor(1.0), 1.25, 1e-15);
    EXPECT_NEAR(path->getFactor(1.5), 1.5, 1e-15);
}

// A duration that is a whole number of steps keeps its last one although
// it divides to just below it (0.58 / 0.01 is 57.99999999999999).
TEST(TimeSeriesIntegrator, KeepsTheLastStepOfADurationThatDividesShort) {
    ASSERT_LT(0.58 / 0.01, 58.0);
    PathTimeSeries ones(vec({1.0, 1.0}), vec({0.0, 0.58}), 1.0);
    TrapezoidalTimeSeriesIntegrator integrator;
    std::unique_ptr<TimeSeries> integral(integrator.integrate(&ones, 0.01));
    ASSERT_NE(integral, nullptr);
    // 59 values, 0.005 + t at t = 0, 0.01, ..., 0.58.
    EXPECT_NEAR(integral->getDuration(), 0.59, 1e-12);
    // Cutting the quotient down to 57 would end the values at 0.57, and this time would read 0.
    EXPECT_NEAR(integral->getFactor(0.58), 0.585, 1e-12);
    EXPECT_NEAR(integral->getFactor(0.29), 0.295, 1e-12);
    // The last value lies at 0.58, one step before the duration of 0.59.
    EXPECT_EQ(integral->getFactor(0.59), 0.0);
}

TEST(TimeSeriesIntegrator, RefusesBadStepsAndMissingSeries) {
    ConsoleRecorder console;
    TrapezoidalTimeSeriesIntegrator integrator;
    ConstantSeries constant(1.0);
    EXPECT_EQ(integrator.integrate(&constant, 0.0), nullptr);
    EXPECT_EQ(console.text(),
              "TrapezoidalTimeSeriesIntegrator::integrate() Attempting to integrate time step0");
    console.clear();
    EXPECT_EQ(integrator.integrate(&constant, -1.0), nullptr);
    EXPECT_EQ(integrator.integrate(nullptr, 1.0), nullptr);
    // The text also holds the message about the negative step, so it is searched rather than
    // compared whole.
    EXPECT_NE(console.text().find("TrapezoidalTimeSeriesIntegrator::integrate() - - no TimeSeries "
                                  "passed\n"),
              std::string::npos);
    // A step so small that the count leaves the integer range is refused.
    RectangularSeries longSeries(0.0, 1e6, 1.0);
    console.clear();
    // 1e6 / 1e-9 asks for about 1e15 values, while a 32-bit int ends near 2.1e9.
    EXPECT_EQ(integrator.integrate(&longSeries, 1e-9), nullptr);
    EXPECT_NE(console.text().find("Ran out of memory allocating Vector of size"),
              std::string::npos);
}

TEST(TimeSeriesPersistence, ClosedFormSeriesRoundTrip) {
    MemoryChannel channel;
    TrigSeries trig(1.0, 4.0, 2.0, 0.3, 5.0);
    trig.setDbTag(2);
    ASSERT_EQ(trig.sendSelf(1, channel), 0);
    TrigSeries blankTrig;
    // The data are looked up by database tag, so the receiver needs the sender's tag before
    // recvSelf.
    blankTrig.setDbTag(2);
    ASSERT_EQ(blankTrig.recvSelf(1, channel, noBroker), 0);
    // The time 2.2 lies inside the window from 1 to 4, so the start, the period, the shift and the
    // factor all enter the compared value.
    EXPECT_DOUBLE_EQ(blankTrig.getFactor(2.2), trig.getFactor(2.2));

    RectangularSeries rect(1.0, 2.0, 3.0);
    rect.setDbTag(3);
    ASSERT_EQ(rect.sendSelf(1, channel), 0);
    RectangularSeries blankRect;
    blankRect.setDbTag(3);
    ASSERT_EQ(blankRect.recvSelf(1, channel, noBroker), 0);
    EXPECT_EQ(blankRect.getFactor(1.5), 3.0);

    ConsoleRecorder console;
    LinearSeries never;
    // Nothing was sent under this tag, so the receive has to fail.
    never.setDbTag(77);
    EXPECT_LT(never.recvSelf(1, channel, noBroker), 0);
    EXPECT_EQ(console.text(), "LinearSeries::sendSelf() - channel failed to receive data\n");
}

// The constant and the linear series share their persistence; each must
// still carry its factor and name itself when the channel fails.
TEST(TimeSeriesPersistence, FactorSeriesCarryTheirFactorAndTheirName) {
    // A failed ASSERT_EQ returns from the lambda only, so the check of the other series still
    // runs.
    auto check = [](TimeSeries &series, TimeSeries &blank, const std::string &name) {
        MemoryChannel channel;
        series.setDbTag(4);
        ASSERT_EQ(series.sendSelf(1, channel), 0);
        blank.setDbTag(4);
        ASSERT_EQ(blank.recvSelf(1, channel, noBroker), 0);
        EXPECT_EQ(blank.getFactor(2.0), series.getFactor(2.0)) << name;
        EXPECT_EQ(blank.getPeakFactor(), series.getPeakFactor()) << name;

        ConsoleRecorder console;
        channel.failSends = true;
        EXPECT_LT(series.sendSelf(2, channel), 0);
        // The send for commit 2 failed, so there is nothing to receive for it although commit 1
        // went through.
        EXPECT_LT(blank.recvSelf(2, channel, noBroker), 0);
        EXPECT_EQ(console.text(), name + "::sendSelf() - channel failed to send data\n" + name +
                                      "::sendSelf() - channel failed to receive data\n");
        // A failed receive leaves the factor 1.
        EXPECT_EQ(blank.getPeakFactor(), 1.0) << name;
    };
    // The blanks start with a factor of 7, so neither the transferred factor nor the 1 after a
    // failure could be left over from construction.
    ConstantSeries constant(2.5), blankConstant(7.0);
    check(constant, blankConstant, "ConstantSeries");
    LinearSeries linear(-1.5), blankLinear(7.0);
    check(linear, blankLinear, "LinearSeries");
}

TEST(TimeSeriesPersistence, PathValuesGoToADatastoreOnce) {
    MemoryChannel channel;
    PathSeries series(vec({1.0, 2.0, 3.0, 4.0}), 0.5, 2.0);
    series.setDbTag(5);
    ASSERT_EQ(series.sendSelf(1, channel), 0);
    ASSERT_EQ(series.sendSelf(2, channel), 0);
    EXPECT_EQ(channel.sends('V', 4), 1); // the four values, once
    EXPECT_EQ(channel.sends('V', 5), 2); // the data vector, each time

    PathSeries fresh;
    fresh.setDbTag(5);
    // The four values went out with the first send only, yet a receive for the second commit has
    // to find them.
    ASSERT_EQ(fresh.recvSelf(2, channel, noBroker), 0);
    // The time 0.75 lies halfway between the values 2 and 3 at 0.5 and 1.0, and the factor 2 must
    // have been carried along.
    EXPECT_NEAR(fresh.getFactor(0.75), 2.0 * 2.5, 1e-12);
    EXPECT_EQ(fresh.getDuration(), 2.0);

    PathTimeSeries timed(vec({0.0, 2.0}), vec({0.0, 1.0}), 1.0);
    timed.setDbTag(6);
    ASSERT_EQ(timed.sendSelf(3, channel), 0);
    ASSERT_EQ(timed.sendSelf(4, channel), 0);
    PathTimeSeries freshTimed;
    freshTimed.setDbTag(6);
    ASSERT_EQ(freshTimed.recvSelf(4, channel, noBroker), 0);
    EXPECT_NEAR(freshTimed.getFactor(0.25), 0.5, 1e-12);
}

TEST(TimeSeries, PrintForms) {
    RecordingStream s;
    LinearSeries(2.0).Print(s, 0);
    ConstantSeries(3.0).Print(s, 0);
    PathTimeSeries(vec({1.0}), vec({0.0}), 4.0).Print(s, 0);
    EXPECT_EQ(s.text, "Linear Series: constant factor: 2\nConstant Series: factor: 3\n"
                      "Path Time Series: constant factor: 4");
    // The recorded text accumulates over the calls, so it is emptied before the next form.
    s.text.clear();
    PathSeries(vec({1.0, 2.0}), 1.0, 1.0).Print(s, 0);
    EXPECT_EQ(s.text, "");
    // Any values appear only with flag 1; with flag 0 this series prints nothing, unlike the three
    // above.
    PathSeries(vec({1.0, 2.0}), 1.0, 1.0).Print(s, 1);
    EXPECT_EQ(s.text, "1 2 \n");
}
