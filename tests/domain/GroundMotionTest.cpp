/*
 * Checks ground motions made from time series: accelerations read back from a series or a record
 * file, velocities and displacements given or integrated, weighted mixtures of motions, and the
 * trip through a channel. Helpers build vectors and temporary files, and a small broker makes
 * blank objects by class tag for the receiving side. Several expected values are worked by hand
 * from a pulse of ones. A console recorder has to exist before the calls whose messages it checks,
 * and a receiver must take the sender's database tag before recvSelf.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "MemoryChannel.h"
#include "core/ID.h"
#include "core/Information.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/ConstantSeries.h"
#include "domain/GroundMotion.h"
#include "domain/GroundMotionRecord.h"
#include "domain/InterpolatedGroundMotion.h"
#include "domain/LinearSeries.h"
#include "domain/PathSeries.h"
#include "domain/TrapezoidalTimeSeriesIntegrator.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

Vector vec(std::initializer_list<double> values) {
    Vector v(static_cast<int>(values.size()));
    int i = 0;
    for (double x : values)
        v(i++) = x;
    return v;
}

// Writes a file in the constructor and removes it in the destructor, so the record tests leave
// nothing behind even when an assertion returns early.
class TempFile {
public:
    TempFile(const std::string &name, const std::string &contents) : path(name) {
        // The stream is local, so it is flushed and closed when the constructor ends, and a reader
        // that opens the file afterwards sees the whole text.
        std::ofstream out(path);
        out << contents;
    }
    ~TempFile() { std::remove(path.c_str()); }
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;
    const char *name() const { return path.c_str(); }

private:
    std::string path;
};

// Turns class tags into blank objects that then fill themselves through recvSelf. An unknown tag
// gives null, which the receiver has to treat as a failure.
class MotionBroker : public FEM_ObjectBroker {
public:
    TimeSeries *getPtrTimeSeries(int classTag) override {
        if (classTag == 1)
            return new LinearSeries();
        if (classTag == 4)
            return new PathSeries();
        return nullptr;
    }
    TimeSeriesIntegrator *getPtrTimeSeriesIntegrator(int classTag) override {
        return classTag == 1 ? new TrapezoidalTimeSeriesIntegrator() : nullptr;
    }
    GroundMotion *getPtrGroundMotion(int classTag) override {
        return classTag == 4 ? new GroundMotion(4) : nullptr;
    }
};

// A unit acceleration for 0.5 s sampled every 0.1 s.
PathSeries *unitPulse() {
    // Six samples cover times 0.0 to 0.5, yet the tests expect a duration of 6 * 0.1 = 0.6, one
    // step per sample.
    return new PathSeries(vec({1, 1, 1, 1, 1, 1}), 0.1, 1.0);
}

} // namespace

TEST(GroundMotion, MissingHistoriesAreIntegratedOnceAndKept) {
    GroundMotion motion(nullptr, nullptr, unitPulse(), new TrapezoidalTimeSeriesIntegrator(), 0.1);

    // Trapezoidal rule from half a step's area at time 0: v_i = 0.05 + 0.1 i.
    EXPECT_NEAR(motion.getVel(0.2), 0.25, 1e-12);
    // Between samples the velocity is interpolated: halfway between v_2 = 0.25 and v_3 = 0.35.
    EXPECT_NEAR(motion.getVel(0.25), 0.30, 1e-12);
    // d_0 = 0.1 * 0.05 / 2, then d_i = d_(i-1) + 0.1 (v_(i-1) + v_i) / 2.
    EXPECT_NEAR(motion.getDisp(0.1), 0.0025 + 0.01, 1e-12);
    // d_1 = 0.0125, and v_1 = 0.15 with v_2 = 0.25 adds 0.1 * 0.40 / 2 = 0.02.
    EXPECT_NEAR(motion.getDisp(0.2), 0.0125 + 0.02, 1e-12);
    EXPECT_NEAR(motion.getAccel(0.3), 1.0, 1e-12);
    EXPECT_NEAR(motion.getPeakAccel(), 1.0, 1e-12);
    EXPECT_NEAR(motion.getDuration(), 0.6, 1e-12);

    const Vector &first = motion.getDispVelAccel(0.2);
    EXPECT_NEAR(first(0), 0.0325, 1e-12);
    EXPECT_NEAR(first(1), 0.25, 1e-12);
    EXPECT_NEAR(first(2), 1.0, 1e-12);
    const Vector &second = motion.getDispVelAccel(0.1);
    // Both calls return the same vector, so the second overwrites what first refers to. A caller
    // that needs both results must copy the first.
    EXPECT_EQ(&first, &second);
    EXPECT_NEAR(second(1), 0.15, 1e-12);
}

TEST(GroundMotion, WithoutAnIntegratorVelocityAndDisplacementAreZeroSilently) {
    ConsoleRecorder console;
    GroundMotion motion(nullptr, nullptr, unitPulse());
    EXPECT_EQ(motion.getVel(0.2), 0.0);
    EXPECT_EQ(motion.getDisp(0.2), 0.0);
    EXPECT_EQ(motion.getPeakVel(), 0.0);
    EXPECT_EQ(motion.getPeakDisp(), 0.0);
    EXPECT_EQ(motion.getAccel(0.2), 1.0);
    EXPECT_EQ(console.text(), "");
}

TEST(GroundMotion, NegativeTimesAndMissingSeriesGiveZero) {
    // The series are displacement, velocity and acceleration, in that order. Each gives its factor
    // times the time, so at 2.0 the response is 4, 6 and 8.
    GroundMotion motion(new LinearSeries(2.0), new LinearSeries(3.0), new LinearSeries(4.0));
    EXPECT_EQ(motion.getAccel(-0.1), 0.0);
    EXPECT_EQ(motion.getVel(-0.1), 0.0);
    EXPECT_EQ(motion.getDisp(-0.1), 0.0);
    const Vector &response = motion.getDispVelAccel(-0.1);
    EXPECT_EQ(response(0), 0.0);
    EXPECT_EQ(response(1), 0.0);
    EXPECT_EQ(response(2), 0.0);
    const Vector &given = motion.getDispVelAccel(2.0);
    EXPECT_EQ(given(0), 2.0 * 2.0);
    EXPECT_EQ(given(1), 3.0 * 2.0);
    EXPECT_EQ(given(2), 4.0 * 2.0);

    GroundMotion empty(4);
    EXPECT_EQ(empty.getDuration(), 0.0);
    EXPECT_EQ(empty.getPeakAccel(), 0.0);
    EXPECT_EQ(empty.getAccel(1.0), 0.0);
    EXPECT_EQ(empty.getAccelSensitivity(1.0), 0.0);
    Information info;
    const char *words[] = {"x"};
    // With no series to pass a parameter to, setting and updating fail with -1, but activating
    // returns 0.
    EXPECT_EQ(empty.setParameter(words, 1, info), -1);
    EXPECT_EQ(empty.updateParameter(1, info), -1);
    EXPECT_EQ(empty.activateParameter(1), 0);
}

TEST(GroundMotion, IntegrateReportsAMissingSeries) {
    ConsoleRecorder console;
    GroundMotion motion(nullptr, nullptr, nullptr, new TrapezoidalTimeSeriesIntegrator());
    EXPECT_EQ(motion.integrate(nullptr, 0.1), nullptr);
    EXPECT_EQ(console.text(), "GroundMotion::integrate - no TimeSeries specified\n");
    // Without an acceleration there is nothing to integrate: no message.
    console.clear();
    EXPECT_EQ(motion.getVel(1.0), 0.0);
    EXPECT_EQ(console.text(), "");
}

TEST(InterpolatedGroundMotion, WeightsTheMotionsAndSamplesThePeak) {
    GroundMotion up(nullptr, nullptr, new PathSeries(vec({0, 2, 4, 0}), 0.1, 1.0));
    GroundMotion down(nullptr, nullptr, new PathSeries(vec({0, -4, -8, -4, 0}), 0.1, 1.0));
    GroundMotion *motions[] = {&up, &down};
    // The false keeps the mixture from deleting motions that live on the stack, and 0.05 is the
    // step at which the peak search samples.
    InterpolatedGroundMotion mix(motions, vec({0.25, 0.75}), false, 0.05);

    EXPECT_NEAR(mix.getAccel(0.1), 0.25 * 2 + 0.75 * -4, 1e-12);
    EXPECT_NEAR(mix.getAccel(0.15), 0.25 * 3 + 0.75 * -6, 1e-12);
    EXPECT_EQ(mix.getAccel(-0.1), 0.0);
    // The motions have 4 and 5 samples, so they last 0.4 and 0.5; the mixture lasts as long as the
    // longer one.
    EXPECT_NEAR(mix.getDuration(), 0.5, 1e-12);
    const Vector &response = mix.getDispVelAccel(0.2);
    EXPECT_NEAR(response(2), 0.25 * 4 + 0.75 * -8, 1e-12);
    // Every sample is negative: the peak is never below 0.0.
    EXPECT_EQ(mix.getPeakAccel(), 0.0);

    GroundMotion *single[] = {&up};
    InterpolatedGroundMotion upOnly(single, vec({2.0}), false, 0.05);
    // The largest sample, 4 at time 0.2, falls on the 0.05 grid, so the search finds 2.0 * 4 = 8.
    EXPECT_NEAR(upOnly.getPeakAccel(), 8.0, 1e-12);
    // A step that does not advance must not hang the search.
    InterpolatedGroundMotion noStep(single, vec({2.0}), false, 0.0);
    EXPECT_EQ(noStep.getPeakAccel(), 0.0);
}

TEST(InterpolatedGroundMotion, DeletesItsMotionsOnlyWhenTold) {
    GroundMotion **motions = new GroundMotion *[1];
    motions[0] = new GroundMotion(nullptr, nullptr, new LinearSeries());
    {
        // With true the mixture deletes the motion when the block ends, so the motion must come
        // from new and must not be used afterwards.
        InterpolatedGroundMotion owning(motions, vec({1.0}), true);
        EXPECT_EQ(owning.getAccel(2.0), 2.0);
    }
    // The pointer array was copied: the caller's array is its own.
    delete[] motions;

    ConsoleRecorder console;
    GroundMotion kept(nullptr, nullptr, new LinearSeries());
    GroundMotion *parts[] = {&kept};
    // The ownership flag is left out here. The motion lives on the stack, so the default has to
    // leave it alone.
    InterpolatedGroundMotion mix(parts, vec({1.0}));
    // Saved with the motions it mixes; the received one owns its copies.
    MemoryChannel channel;
    MotionBroker broker;
    mix.setDbTag(channel.newDbTag());
    EXPECT_EQ(mix.sendSelf(1, channel), 0);
    InterpolatedGroundMotion restored;
    restored.setDbTag(mix.getDbTag());
    EXPECT_EQ(restored.recvSelf(1, channel, broker), 0);
    EXPECT_EQ(restored.getAccel(2.0), mix.getAccel(2.0));
    EXPECT_EQ(console.text(), "");
}

TEST(GroundMotionRecord, ReadsTheRecordScaledByTheFactor) {
    // The values are read on across the line break with a step of 0.02: 0.0, 1.0, 2.0 and -3.0
    // fall at times 0.00, 0.02, 0.04 and 0.06.
    TempFile file("record_scaled.txt", "0.0 1.0\n2.0 -3.0\n");
    GroundMotionRecord record(file.name(), 0.02, 9.81);
    EXPECT_FALSE(record.isEmpty());
    EXPECT_NEAR(record.getAccel(0.01), 0.5 * 9.81, 1e-12);
    EXPECT_NEAR(record.getAccel(0.04), 2.0 * 9.81, 1e-12);
    // The peak is the largest magnitude, so the sample -3.0 wins over 2.0.
    EXPECT_NEAR(record.getPeakAccel(), 3.0 * 9.81, 1e-12);
    EXPECT_NEAR(record.getDuration(), 0.08, 1e-12);
    // A record has no integrator: its velocity and displacement are zero.
    EXPECT_EQ(record.getVel(0.04), 0.0);
    const Vector &response = record.getDispVelAccel(0.04);
    EXPECT_NEAR(response(2), 2.0 * 9.81, 1e-12);
    EXPECT_EQ(response(0), 0.0);
}

TEST(GroundMotionRecord, MissingOrMalformedFilesGiveAnEmptyRecordWithTheMessage) {
    struct Case {
        const char *name;
        const char *contents; // null: no file at all
    };
    const Case cases[] = {{"record_missing.txt", nullptr},
                          {"record_words.txt", "time accel\n0.1 0.2\n"},
                          {"record_empty.txt", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A file left over from an earlier run would give the missing-file case something to read.
        std::remove(c.name);
        TempFile *file = c.contents != nullptr ? new TempFile(c.name, c.contents) : nullptr;
        ConsoleRecorder console;
        GroundMotionRecord record(c.name, 0.01, 1.0);
        EXPECT_TRUE(record.isEmpty());
        EXPECT_NE(console.text().find(
                      "GroundMotionRecord::GroundMotionRecord() - unable to create PathSeries\n"),
                  std::string::npos);
        if (c.contents == nullptr) {
            // Found at position 0, so the series reports the failed open before the record adds
            // its own message.
            EXPECT_EQ(console.text().find("WARNING - PathSeries::PathSeries() - could not open "
                                          "file record_missing.txt (No such file or directory)\n"),
                      0u);
        }
        EXPECT_EQ(record.getAccel(0.0), 0.0);
        EXPECT_EQ(record.getDuration(), 0.0);
        delete file;
    }
}

TEST(GroundMotion, SendsItsSeriesAndIntegratorAndComesBack) {
    MemoryChannel channel;
    MotionBroker broker;
    GroundMotion sent(new LinearSeries(2.0), nullptr, unitPulse(),
                      new TrapezoidalTimeSeriesIntegrator(), 0.1);
    sent.setDbTag(channel.newDbTag());
    ASSERT_EQ(sent.sendSelf(3, channel), 0);

    GroundMotion received(4);
    received.setDbTag(sent.getDbTag());
    ASSERT_EQ(received.recvSelf(3, channel, broker), 0);
    EXPECT_NEAR(received.getAccel(0.2), 1.0, 1e-12);
    // 2.0 * 0.5 = 1.0 shows that the sent displacement series came back; integrating the pulse
    // would give 0.1525 at this time.
    EXPECT_NEAR(received.getDisp(0.5), 1.0, 1e-12);
    EXPECT_NEAR(received.getDuration(), 0.6, 1e-12);

    ConsoleRecorder console;
    GroundMotion other(4);
    other.setDbTag(sent.getDbTag());
    // Adds nothing to the base broker, which supplies no time series, so the receive stops with
    // -2.
    class NoSeries : public FEM_ObjectBroker {
    } none;
    EXPECT_EQ(other.recvSelf(3, channel, none), -2);
    EXPECT_EQ(console.text(), "GroundMotionRecord::sendSelf - could not create a Series object\n");
    console.clear();
    // Nothing was sent under commit tag 99, so here the channel fails rather than the broker.
    EXPECT_LT(other.recvSelf(99, channel, broker), 0);
    EXPECT_EQ(console.text(), "UniformExcitation::sendSelf() - channel failed to send data\n");
}
