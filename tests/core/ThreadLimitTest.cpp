// The thread bound's arithmetic: the BLAS threads an address-space limit
// holds, and the counts the settings accept.

#include <gtest/gtest.h>

#include "core/ThreadLimit.h"

// A thread takes the library's 128 MB buffer and its stack (8 MB here):
// 136 MB, of which a quarter of the limit holds floor(limit / 4 / 136 MB).
//   1 GB: 256 MB / 136 MB = 1.88 -> 1;  2 GB: 512 / 136 = 3.76 -> 3;
//   4 GB: 1024 / 136 = 7.5 -> 7;  64 GB: 16384 / 136 = 120.5 -> 120.
// Below one thread's room the answer is still 1 (the calling thread is
// always there); no limit gives 0.
TEST(ThreadLimit, BlasThreadsThatAnAddressSpaceLimitHolds) {
    const long long MB = 1LL << 20, GB = 1LL << 30, stack = 8 * MB;
    const struct {
        long long limit;
        int threads;
    } cases[] = {{1 * GB, 1}, {2 * GB, 3}, {4 * GB, 7}, {64 * GB, 120}, {200 * MB, 1}, {-1, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.limit);
        EXPECT_EQ(ThreadLimit::blasThreadsFitting(c.limit, stack), c.threads);
    }
    // A larger stack leaves room for fewer: 2 GB with 64 MB stacks,
    // 512 / 192 = 2.67 -> 2.
    EXPECT_EQ(ThreadLimit::blasThreadsFitting(2 * GB, 64 * MB), 2);
}

TEST(ThreadLimit, CountsArePositiveIntegersUpTo4096) {
    const struct {
        const char *text;
        int count;
    } cases[] = {{"1", 1},    {"4", 4},  {"4096", 4096}, {"4097", 0}, {"0", 0},
                 {"-2", 0},   {"3x", 0}, {" 3", 0},      {"", 0},     {"99999999999999999999", 0},
                 {nullptr, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
        EXPECT_EQ(ThreadLimit::parseCount(c.text), c.count);
    }
}

// The pool the BLAS library is given at its start, on 15 cores without a
// limit unless a case says otherwise. The library by itself starts
// OPENBLAS_NUM_THREADS, else GOTO_NUM_THREADS, else OMP_NUM_THREADS threads
// (an empty or unreadable value counts as none), else one a core, never
// more than the cores; the program wants the count asked of it
// (OPENBLAS_NUM_THREADS, else OMP_NUM_THREADS) or else 4, within
// TARVELIN_THREADS, the cores and the limit. The answer is the program's
// count when it is the smaller, else 0 (the library's own stands).
TEST(ThreadLimit, TheBlasPoolAtItsStart) {
    const struct {
        const char *openblas, *gotoblas, *omp, *setting;
        int cores, fitting, threads;
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, 15, 0, 4}, // 15 of its own; 4 used
        {"1", nullptr, nullptr, nullptr, 15, 0, 0},     // 1 asked, 1 started
        {"60", nullptr, nullptr, nullptr, 15, 0, 0},    // the library starts the 15 cores
        {nullptr, nullptr, "60", nullptr, 15, 0, 0},    // the same through OMP_NUM_THREADS
        {"", nullptr, nullptr, nullptr, 15, 0, 4},      // set and empty: as unset
        {"", nullptr, "2", nullptr, 15, 0, 0},          // then OMP_NUM_THREADS's 2
        {nullptr, "2", nullptr, nullptr, 15, 0, 0},     // GOTO_NUM_THREADS's 2, below 4
        {nullptr, "8", nullptr, nullptr, 15, 0, 4},     // 8 started, 4 used
        {nullptr, nullptr, nullptr, "1", 15, 0, 1},     // TARVELIN_THREADS=1
        {"5", nullptr, nullptr, "2", 15, 0, 2},         // 5 asked, 2 allowed
        {nullptr, nullptr, "9", "3", 15, 0, 3},         // 9 asked, 3 allowed
        {nullptr, nullptr, nullptr, "many", 15, 0, 4},  // an unreadable setting is none
        {nullptr, nullptr, nullptr, nullptr, 15, 1, 1}, // the limit holds one
        {"8", nullptr, nullptr, nullptr, 15, 2, 2},     // 8 asked, the limit holds 2
        {nullptr, nullptr, nullptr, nullptr, 2, 0, 0},  // 2 cores: 2 of its own, below 4
        {nullptr, nullptr, nullptr, nullptr, 1, 0, 0},  // 1 core: no pool
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "OPENBLAS " << (c.openblas ? c.openblas : "-") << " GOTO "
                     << (c.gotoblas ? c.gotoblas : "-") << " OMP " << (c.omp ? c.omp : "-")
                     << " setting " << (c.setting ? c.setting : "-") << " cores " << c.cores
                     << " fitting " << c.fitting);
        EXPECT_EQ(ThreadLimit::libraryStartThreads(c.openblas, c.gotoblas, c.omp, c.setting,
                                                   c.cores, c.fitting),
                  c.threads);
    }
}

// The libraries that start before main are told the chosen count in place
// of the environment's, and only they: from startUp on the environment
// holds again.
TEST(ThreadLimit, TheStartingCountHoldsUntilStartUp) {
    EXPECT_EQ(ThreadLimit::startingValue("OPENBLAS_NUM_THREADS"), nullptr);
    // Asked for more threads than any machine has, allowed one: the library
    // would start a thread a core.
    char openblas[] = "OPENBLAS_NUM_THREADS=4096", setting[] = "TARVELIN_THREADS=1";
    char *envp[] = {openblas, setting, nullptr};
    ThreadLimit::chooseLibraryStart(envp);
    if (ThreadLimit::availableCores() == 1)
        GTEST_SKIP() << "one core: the library starts no pool, and there is nothing to bound";
    ASSERT_NE(ThreadLimit::startingValue("OPENBLAS_NUM_THREADS"), nullptr);
    EXPECT_STREQ(ThreadLimit::startingValue("OPENBLAS_NUM_THREADS"), "1");
    EXPECT_STREQ(ThreadLimit::startingValue("OPENBLAS_THREAD_TIMEOUT"), "18");
    EXPECT_EQ(ThreadLimit::startingValue("OMP_NUM_THREADS"), nullptr);
    EXPECT_EQ(ThreadLimit::startingValue("TARVELIN_THREADS"), nullptr);
    EXPECT_TRUE(ThreadLimit::startUp());
    EXPECT_EQ(ThreadLimit::startingValue("OPENBLAS_NUM_THREADS"), nullptr);
    EXPECT_EQ(ThreadLimit::startingValue("OPENBLAS_THREAD_TIMEOUT"), nullptr);
}
