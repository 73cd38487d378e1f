// The work pairs an element class shares by dof count.

#include <gtest/gtest.h>

#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/ElementWorkStorage.h"

TEST(ElementWorkStorage, OnePairPerSizeMadeAtTheFirstRequest) {
    ElementWorkStorage storage;
    Matrix *m4 = nullptr, *again = nullptr, *m12 = nullptr;
    Vector *v4 = nullptr, *againVector = nullptr, *v12 = nullptr;
    storage.take(4, m4, v4);
    storage.take(12, m12, v12);
    storage.take(4, again, againVector);
    EXPECT_EQ(again, m4);
    EXPECT_EQ(againVector, v4);
    EXPECT_NE(m12, m4);
    EXPECT_EQ(m4->noRows(), 4);
    EXPECT_EQ(m4->noCols(), 4);
    EXPECT_EQ(v4->Size(), 4);
    EXPECT_EQ(m12->noRows(), 12);
    EXPECT_EQ(v12->Size(), 12);

    // What one element wrote is what the next of its size starts from.
    (*m4)(1, 2) = 3.0;
    storage.take(4, again, againVector);
    EXPECT_EQ((*again)(1, 2), 3.0);
}
