#ifndef TARVELIN_ELEMENT_GEOMETRY_GAUSSQUADRULE1D01_H
#define TARVELIN_ELEMENT_GEOMETRY_GAUSSQUADRULE1D01_H

// Gauss-Legendre points and weights of orders 1 to 10 on [0, 1], weights
// summing to 1: the rule of the displacement-based beam-columns, whose
// sections all lie inside the member.

#include "element/geometry/TabulatedQuadRule1d.h"

class GaussQuadRule1d01 : public TabulatedQuadRule1d {
public:
    GaussQuadRule1d01();
};

#endif
