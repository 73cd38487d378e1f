// The work tables DOF_Group, FE_Element and their transformation kinds keep
// by size: one pair per size up to the largest shared, pairs of the caller's
// own beyond it, and tables that go with the last object and come back empty.

#include <gtest/gtest.h>

#include "analysis/SharedWorkStorage.h"
#include "core/Matrix.h"
#include "core/Vector.h"

TEST(SharedWorkStorage, OnePairPerSharedSizeAndOwnPairsBeyond) {
    SharedWorkStorage storage(4);
    EXPECT_FALSE(storage.inUse());
    EXPECT_FALSE(storage.shares(3)); // no tables before the first object
    ASSERT_TRUE(storage.join());
    ASSERT_TRUE(storage.join());
    EXPECT_TRUE(storage.shares(4));
    EXPECT_FALSE(storage.shares(5));

    Vector *v1 = nullptr, *v2 = nullptr, *v3 = nullptr;
    Matrix *m1 = nullptr, *m2 = nullptr, *m3 = nullptr;
    storage.take(3, v1, m1);
    storage.take(3, v2, m2);
    EXPECT_EQ(v1, v2);
    EXPECT_EQ(m1, m2);
    EXPECT_EQ(v1->Size(), 3);
    EXPECT_EQ(m1->noRows(), 3);
    EXPECT_EQ(m1->noCols(), 3);
    storage.take(4, v3, m3);
    EXPECT_NE(v3, v1);

    Vector *own = nullptr;
    Matrix *ownMatrix = nullptr;
    storage.take(5, own, ownMatrix);
    EXPECT_EQ(own->Size(), 5);
    EXPECT_EQ(ownMatrix->noCols(), 5);
    delete own;
    delete ownMatrix;

    (*v1)(0) = 7.0;
    storage.leave();
    EXPECT_TRUE(storage.inUse());
    EXPECT_TRUE(storage.shares(3)); // one object is left
    storage.leave();
    EXPECT_FALSE(storage.inUse());
    EXPECT_FALSE(storage.shares(3));

    // The next object finds the tables made anew, every entry empty.
    ASSERT_TRUE(storage.join());
    storage.take(3, v1, m1);
    EXPECT_EQ((*v1)(0), 0.0);
    storage.leave();
}
