// The mass matrix the ARPACK systems assemble for their products.

#include <gtest/gtest.h>

#include "equations/AssembledMass.h"
#include "equations/SystemBuilders.h"

namespace {

// Two bar elements 0-1 and 1-2 with consistent masses m/6 [[2, 1], [1, 2]]
// (m = 6 and 12) and a lumped mass of 3 on equation 2:
//   M = [[12, 6, 0], [6, 12 + 24, 12], [0, 12, 24 + 3]],
// so M (1, 2, 3) = (12 + 12, 6 + 72 + 36, 24 + 81) = (24, 114, 105).
TEST(AssembledMass, MultipliesByTheMassesItWasGiven) {
    Graph graph(3);
    buildEquationGraph(graph, 3, {makeID({0, 1}), makeID({1, 2})});
    AssembledMass mass;
    ASSERT_TRUE(mass.setSize(graph, 3));
    for (int round = 0; round < 2; round++) {
        mass.zero();
        mass.add(makeMatrix(2, 2, {12.0, 6.0, 6.0, 12.0}), makeID({0, 1}));
        mass.add(makeMatrix(2, 2, {24.0, 12.0, 12.0, 24.0}), makeID({1, 2}));
        mass.add(makeMatrix(1, 1, {3.0}), makeID({2}));
        // A constrained dof (no equation) adds nothing.
        mass.add(makeMatrix(2, 2, {5.0, 5.0, 5.0, 5.0}), makeID({-1, 0}));
        ASSERT_TRUE(mass.isComplete());
        const double x[3] = {1.0, 2.0, 3.0};
        double y[3];
        mass.multiply(x, y);
        EXPECT_EQ(y[0], 24.0 + 5.0);
        EXPECT_EQ(y[1], 114.0);
        EXPECT_EQ(y[2], 105.0);
    }
}

// A mass that couples equations no element couples finds no place: the
// products must then come from the model, until the next zero.
TEST(AssembledMass, AMassOutsideThePatternMakesItIncomplete) {
    Graph graph(3);
    buildEquationGraph(graph, 3, {makeID({0, 1})});
    AssembledMass mass;
    ASSERT_TRUE(mass.setSize(graph, 3));
    mass.zero();
    mass.add(makeMatrix(2, 2, {1.0, 0.0, 0.0, 1.0}), makeID({0, 2})); // zeros fit anywhere
    EXPECT_TRUE(mass.isComplete());
    mass.add(makeMatrix(2, 2, {1.0, 0.5, 0.5, 1.0}), makeID({0, 2}));
    EXPECT_FALSE(mass.isComplete());
    mass.zero();
    EXPECT_TRUE(mass.isComplete());

    // A graph without some equation: never complete.
    Graph gappy;
    gappy.addVertex(new Vertex(0, 0), false);
    EXPECT_FALSE(mass.setSize(gappy, 2));
    mass.zero();
    EXPECT_FALSE(mass.isComplete());
}

// Lumped masses on a pattern that couples every equation: once the zeros
// go, the products are the same, M (1, 2, 3) = (2, 6, 12) for the masses 2,
// 3 and 4, and a later assembly on the diagonal still finds its places; an
// entry off it no longer does.
TEST(AssembledMass, DroppedZerosLeaveTheProductsAsTheyWere) {
    Graph graph(3);
    buildEquationGraph(graph, 3, {makeID({0, 1, 2})});
    AssembledMass mass;
    ASSERT_TRUE(mass.setSize(graph, 3));
    const double x[3] = {1.0, 2.0, 3.0};
    double y[3];
    for (int round = 0; round < 2; round++) {
        mass.zero();
        mass.add(makeMatrix(3, 3, {2.0, 0.0, 0.0, 0.0, 3.0, 0.0, 0.0, 0.0, 4.0}),
                 makeID({0, 1, 2}));
        ASSERT_TRUE(mass.isComplete());
        mass.dropZeros();
        ASSERT_TRUE(mass.isComplete());
        EXPECT_EQ(mass.rowsWithMass(), 3);
        mass.multiply(x, y);
        EXPECT_EQ(y[0], 2.0);
        EXPECT_EQ(y[1], 6.0);
        EXPECT_EQ(y[2], 12.0);
    }
    mass.add(makeMatrix(2, 2, {0.0, 1.0, 1.0, 0.0}), makeID({0, 1}));
    EXPECT_FALSE(mass.isComplete());
}

} // namespace
