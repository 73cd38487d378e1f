// A text file that keeps why its first write failed, whatever errno holds
// by the time the writer looks: a response computed between two writes can
// set it (a math function that overflows), and the close of a device sets
// its own.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>

#include "core/OutputFile.h"

namespace {

TEST(OutputFile, KeepsTheReasonOfTheFirstFailedWrite) {
    if (!std::ifstream("/dev/full").good())
        GTEST_SKIP() << "no /dev/full";
    OutputFile file;
    file.open("/dev/full", std::ios::out | std::ios::trunc);
    ASSERT_TRUE(file.is_open());
    file << "a line\n";
    errno = ERANGE; // what a computation between two writes leaves
    file.flush();
    EXPECT_FALSE(file.good());
    EXPECT_EQ(file.failure(), ENOSPC);
    file.clear();
    errno = EDOM;
    file << std::string(100000, 'x'); // more than the buffer: written at once
    EXPECT_EQ(file.failure(), ENOSPC) << "the first failure stays";
    file.clearFailure();
    file.clear();
    file << "again\n";
    file.close();
    EXPECT_TRUE(file.fail()) << "what waited could not be written at the close";
    EXPECT_EQ(file.failure(), ENOSPC);
}

TEST(OutputFile, WritesLikeAFileStream) {
    const std::string name = std::string(::testing::TempDir()) + "output_file.txt";
    {
        OutputFile file;
        file.open(name, std::ios::out | std::ios::trunc);
        file << 1.5 << " " << 2 << "\n";
        file.close();
        EXPECT_TRUE(file.good());
        EXPECT_EQ(file.failure(), 0);
        file.open(name, std::ios::out | std::ios::app);
        file << "more\n";
    }
    std::ifstream in(name);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "1.5 2\nmore\n");
    std::remove(name.c_str());

    OutputFile missing;
    errno = 0;
    missing.open(std::string(::testing::TempDir()) + "no-such-folder/x.txt", std::ios::out);
    EXPECT_FALSE(missing.is_open());
    EXPECT_FALSE(missing.good());
    EXPECT_EQ(errno, ENOENT) << "the open's reason is left in errno, as the library's";
}

} // namespace
