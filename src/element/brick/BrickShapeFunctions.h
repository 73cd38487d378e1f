#ifndef TARVELIN_ELEMENT_BRICK_BRICKSHAPEFUNCTIONS_H
#define TARVELIN_ELEMENT_BRICK_BRICKSHAPEFUNCTIONS_H

// The geometric kernel of the tensor bricks: the node numbering in natural
// coordinates, the trilinear 8-node and the serendipity 20-node shape
// functions with their derivatives, and the Gauss-Legendre rules of orders
// 1 to 6 (abscissae from the most negative, to 15 digits).
//
// Node numbers are 1-based, in the order an element receives its node
// tags: 1 to 4 round the face t = +1 (1 at r = s = +1, 2 at r = -1, s = +1,
// then 3 and 4 on), 5 to 8 round t = -1 with node k + 4 under node k; in the
// 20-node brick 9 to 12 are the middles of the edges 1-2, 2-3, 3-4, 4-1, 13
// to 16 those of 5-6, 6-7, 7-8, 8-5 and 17 to 20 those of 1-5, 2-6, 3-7,
// 4-8.

#include "tensor/VKtensor.h"

namespace brick_shape {

const int maxNodes = 20;

// The natural coordinates of node `node` (1 to 20).
void nodeNaturalCoordinates(int node, double &r, double &s, double &t);

// h[0..n-1] and dh[3K + i] = d h_K / d(r, s, t)_i for n = 8 or 20.
void shapeFunctions(int numNodes, double r, double s, double t, double *h);
void naturalDerivatives(int numNodes, double r, double s, double t, double *dh);

// The Gauss-Legendre rule with `order` points (1 to 6), point 1 to order;
// 0 outside the tables.
double gaussAbscissa(int order, int point);
double gaussWeight(int order, int point);

// The tables as tensors with 1-based subscripts: H (3n x 3, H(3K-2,1) =
// H(3K-1,2) = H(3K,3) = h_K), dh (n x 3) and the shape functions (n).
VKtensor interpolation_matrix_at(int numNodes, double r, double s, double t);
VKtensor natural_derivatives_at(int numNodes, double r, double s, double t);
VKtensor shape_functions_at(int numNodes, double r, double s, double t);

// The node order the bricks expect, in words, for messages.
const char *expectedNodeOrder(int numNodes);

} // namespace brick_shape

#endif
