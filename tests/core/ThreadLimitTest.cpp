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
