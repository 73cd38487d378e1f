#ifndef TARVELIN_ELEMENT_GEOMETRY_QUADRATURETABLES_H
#define TARVELIN_ELEMENT_GEOMETRY_QUADRATURETABLES_H

// The class-wide tables behind the one-dimensional Gauss rules: the stored
// points and weights of the orders 1 to 10 one after the other (the entries
// of order n start at n(n-1)/2), mapped once from [-1, 1] to [0, 1] with
// weights halved, and for each order a point matrix (n x 1) and a weight
// vector that view its slice. An empty matrix and vector stand for "no
// order selected", so that a refused order never leaves a caller reading a
// table of another length.

#include "core/Matrix.h"
#include "core/Vector.h"

class QuadratureTables {
public:
    // stored: 55 points and 55 weights on [-1, 1]; orders below
    // lowestOrder are not selectable.
    QuadratureTables(const double *storedPoints, const double *storedWeights, int lowestOrder);

    QuadratureTables(const QuadratureTables &) = delete;
    QuadratureTables &operator=(const QuadratureTables &) = delete;

    bool selectable(int order) const { return order >= lowestOrder && order <= 10; }
    // The tables of a selectable order; the empty ones otherwise.
    const Matrix &points(int order) const;
    const Vector &weights(int order) const;
    // The mapped values of a selectable order, null otherwise.
    const double *pointData(int order) const;
    const double *weightData(int order) const;

private:
    double mappedPoints[55];
    double mappedWeights[55];
    Matrix pointMatrices[11];
    Vector weightVectors[11];
    Matrix noPoints;
    Vector noWeights;
    int lowestOrder;
};

#endif
