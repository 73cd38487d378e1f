#include "core/Fatal.h"

#include <gtest/gtest.h>

// The message reaches standard error through the console stream, and the
// process ends with status -1 whatever the caller was doing.
TEST(FatalDeathTest, WritesItsMessageAndEndsTheProcessWithStatus255) {
    EXPECT_EXIT(fatal("FATAL Truss::Truss - 1 failed to get a copy of material 2\n"),
                ::testing::ExitedWithCode(255), "FATAL Truss::Truss - 1 failed to get a copy");
}
