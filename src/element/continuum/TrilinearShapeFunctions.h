#ifndef TARVELIN_ELEMENT_CONTINUUM_TRILINEARSHAPEFUNCTIONS_H
#define TARVELIN_ELEMENT_CONTINUUM_TRILINEARSHAPEFUNCTIONS_H

// The trilinear shape functions of the eight-node bricks at a natural point
// (xi, eta, zeta): shape[3][a] is N_a, shape[0..2][a] its derivatives with
// respect to global x, y, z, detJ the Jacobian determinant; coords holds the
// corner coordinates, row i = coordinate i of nodes 1 to 8. The determinant
// is used as it comes (its sign and size are not tested).

void trilinearShapeFunctions(const double point[3], double &detJ, double shape[4][8],
                             const double coords[3][8]);

#endif
