#ifndef TARVELIN_ELEMENT_GEOMETRY_GAUSSLOBATTOQUADRULE1D01_H
#define TARVELIN_ELEMENT_GEOMETRY_GAUSSLOBATTOQUADRULE1D01_H

// Gauss-Lobatto points and weights of orders 2 to 10 on [0, 1]: the end
// sections sit at the member ends, where a frame's moments are largest.
// The stored values are rounded to 7 to 15 digits and are used as stored,
// so the weights of the higher orders sum to 1 only within about 2e-10.
// The Lobatto beam integration reads the same tables.

#include "element/geometry/TabulatedQuadRule1d.h"

class GaussLobattoQuadRule1d01 : public TabulatedQuadRule1d {
public:
    GaussLobattoQuadRule1d01();

    // The mapped points and weights of an order 2 to 10; null otherwise.
    static const double *tablePoints(int order);
    static const double *tableWeights(int order);
};

#endif
