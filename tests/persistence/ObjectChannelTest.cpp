// What the channel interface gives every receiver: received doubles turned
// into ints only when they are whole numbers in the int range, so that a
// damaged file never makes a conversion undefined.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "persistence/ObjectChannel.h"

namespace {

TEST(IntFromReceived, OnlyWholeNumbersInTheIntRange) {
    struct Case {
        double received;
        int expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {7.0, 7},
        {-12.0, -12},
        {2147483647.0, 2147483647},
        {-2147483648.0, std::numeric_limits<int>::min()},
        {2147483648.0, -1},
        {-2147483649.0, -1},
        {1e300, -1},
        {2.5, -1},
        {-0.5, -1},
        {nan, -1},
        {inf, -1},
        {-inf, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(intFromReceived(c.received), c.expected) << c.received;
    EXPECT_EQ(intFromReceived(nan, 0), 0);
}

} // namespace
