/*
 * Exercises the message streams by writing through them and comparing what arrives on standard
 * error and in files under the test's temporary folder. StandardStream writes to the console and,
 * once setFile succeeds, echoes into a file; FileStream writes to its file alone and drops text
 * while none is open. Formatting set on a StandardStream lands on the shared std::cerr, so tests
 * that change it must restore it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "core/FileStream.h"
#include "core/StandardStream.h"

namespace {

// A file that cannot be opened reads as an empty string, so a missing file shows up as a text
// mismatch.
std::string readFile(const std::string &name) {
    std::ifstream in(name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string tempName(const char *stem) {
    return std::string(::testing::TempDir()) + stem;
}

TEST(StandardStream, TruncatesOrAppendsTheEchoFile) {
    std::string name = tempName("stream_echo.log");
    {
        // The inner block closes this writer, so its text is on disk before the stream under test
        // opens the file.
        std::ofstream old(name);
        old << "old content\n";
    }
    StandardStream s;
    ASSERT_EQ(s.setFile(name.c_str(), 0), 0);
    s << "first " << 3 << "\n";
    // Read while s is still open, so the text has to reach the file without waiting for a close.
    EXPECT_EQ(readFile(name), "first 3\n");

    StandardStream t;
    // A second argument of 1 keeps what is there, while 0 above emptied the file.
    ASSERT_EQ(t.setFile(name.c_str(), 1), 0);
    t << "second\n";
    EXPECT_EQ(readFile(name), "first 3\nsecond\n");
    std::remove(name.c_str());
}

TEST(StandardStream, SecondFileReplacesTheFirst) {
    std::string a = tempName("stream_a.log"), b = tempName("stream_b.log");
    StandardStream s;
    ASSERT_EQ(s.setFile(a.c_str()), 0);
    s << "to a\n";
    ASSERT_EQ(s.setFile(b.c_str()), 0);
    s << "to b\n";
    EXPECT_EQ(readFile(a), "to a\n");
    EXPECT_EQ(readFile(b), "to b\n");
    std::remove(a.c_str());
    std::remove(b.c_str());
}

TEST(StandardStream, UnopenableFileWarnsAndKeepsTheConsole) {
    StandardStream s;
    testing::internal::CaptureStderr();
    // A failed setFile must leave console output working, which the next write checks.
    int res = s.setFile("/nonexistent-folder/x.log");
    s << "still here\n";
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(res, -1);
    EXPECT_NE(err.find("WARNING - StandardStream::setFile() - could not open file "
                       "/nonexistent-folder/x.log"),
              std::string::npos);
    EXPECT_NE(err.find("still here\n"), std::string::npos);

    // The output is captured only to keep the warning out of the test log. A capture has to be
    // collected before the next one begins.
    testing::internal::CaptureStderr();
    EXPECT_EQ(s.setFile(::testing::TempDir().c_str()), -1); // a directory
    testing::internal::GetCapturedStderr();
}

TEST(StandardStream, FloatFieldFlagsOnlyAccumulate) {
    StandardStream s;
    testing::internal::CaptureStderr();
    s.setFloatField(1);
    s << 0.5 << "\n";
    s.setFloatField(0);
    s << 0.5 << "\n";
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "5.000000e-01\n0.5\n");
    // The flags sit on std::cerr and outlive s; left set, they would change how later tests print
    // numbers.
    std::cerr.unsetf(std::ios_base::floatfield);
}

TEST(StandardStream, PrecisionBeforeTheFileDoesNotReachIt) {
    std::string name = tempName("stream_prec.log");
    StandardStream s;
    // The console rounds to 3 significant digits, giving 3.14, while the file opened afterwards
    // keeps the default of 6 and gets 3.14159.
    s.setPrecision(3);
    ASSERT_EQ(s.setFile(name.c_str()), 0);
    testing::internal::CaptureStderr();
    s << 3.14159265 << "\n";
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "3.14\n");
    EXPECT_EQ(readFile(name), "3.14159\n");
    // Puts back the default precision, as std::cerr is shared with the tests that follow.
    std::cerr.precision(6);
    std::remove(name.c_str());
}

TEST(FileStream, DropsOutputBeforeSetFileAndWritesAfter) {
    std::string name = tempName("filestream.out");
    FileStream f;
    testing::internal::CaptureStderr();
    f << "lost " << 1 << 2.5 << "\n";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(f.setFile(name.c_str()), 0);
    f << "kept " << 7 << " " << 2.5 << "\n";
    // Closing brings buffered text to disk before the file is read. Later writes are dropped just
    // as they were before setFile.
    f.close();
    EXPECT_EQ(readFile(name), "kept 7 2.5\n");
    f << "after close\n";
    EXPECT_EQ(readFile(name), "kept 7 2.5\n");
    std::remove(name.c_str());
}

TEST(FileStream, UnopenableFileWarns) {
    FileStream f;
    testing::internal::CaptureStderr();
    EXPECT_EQ(f.setFile("/nonexistent-folder/y.out"), -1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("WARNING - FileStream::setFile() - could not open file"), std::string::npos);
}

TEST(ConsoleStream, IsAStandardStream) {
    // Checked first because dynamic_cast of a null pointer also gives null, which would hide the
    // cause.
    ASSERT_NE(consoleStream, nullptr);
    EXPECT_NE(dynamic_cast<StandardStream *>(consoleStream), nullptr);
}

} // namespace
