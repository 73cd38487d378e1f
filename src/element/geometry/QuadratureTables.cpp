/*
 * Maps stored rules from the interval -1 to 1 onto 0 to 1 once, then serves each order as a slice
 * of shared arrays.
 */
#include "element/geometry/QuadratureTables.h"

QuadratureTables::QuadratureTables(const double *storedPoints, const double *storedWeights,
                                   int lowest)
    : lowestOrder(lowest) {
    // Rules of 1 to 10 points lie end to end: 1 + 2 + ... + 10 = 55.
    for (int i = 0; i < 55; i++) {
        mappedPoints[i] = (storedPoints[i] + 1.0) * 0.5;
        // Halving the interval halves the weights.
        mappedWeights[i] = storedWeights[i] * 0.5;
    }
    for (int n = 1; n <= 10; n++) {
        // Order 4 starts at 6 and covers entries 6 to 9.
        int start = n * (n - 1) / 2;
        pointMatrices[n].setData(mappedPoints + start, n, 1);
        weightVectors[n].setData(mappedWeights + start, n);
    }
}

const Matrix &QuadratureTables::points(int order) const {
    return selectable(order) ? pointMatrices[order] : noPoints;
}

const Vector &QuadratureTables::weights(int order) const {
    return selectable(order) ? weightVectors[order] : noWeights;
}

// Null for an unselectable order, so test before reading.
const double *QuadratureTables::pointData(int order) const {
    return selectable(order) ? mappedPoints + order * (order - 1) / 2 : nullptr;
}

const double *QuadratureTables::weightData(int order) const {
    return selectable(order) ? mappedWeights + order * (order - 1) / 2 : nullptr;
}
