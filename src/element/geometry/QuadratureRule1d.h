#ifndef TARVELIN_ELEMENT_GEOMETRY_QUADRATURERULE1D_H
#define TARVELIN_ELEMENT_GEOMETRY_QUADRATURERULE1D_H

// A rule on a line: one coordinate per point.

#include "element/geometry/QuadratureRule.h"

class QuadratureRule1d : public QuadratureRule {};

#endif
