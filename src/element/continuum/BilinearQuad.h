#ifndef TARVELIN_ELEMENT_CONTINUUM_BILINEARQUAD_H
#define TARVELIN_ELEMENT_CONTINUUM_BILINEARQUAD_H

// The isoparametric bilinear quadrilateral of the four-node plane elements
// (FourNodeQuad and the solid part of FourNodeQuadUP): the 2 x 2 Gauss rule,
// the shape functions at a point, and the kernels of the plane solid that
// both form alike. A node's dofs start at stride times its number; the
// solid's two displacements are its first two, so that a quad with another
// dof per node (a pore pressure) uses the same kernels.

class Matrix;
class Node;
class Vector;

namespace bilinear_quad {

// The points (xi, eta), counter-clockwise from (-, -), and their weights.
extern const double points[4][2];
extern const double weights[4];

// The shape functions at (xi, eta) of the quad on the nodes' coordinates:
// shp[0] = dN/dx, shp[1] = dN/dy, shp[2] = N of the four nodes. The
// Jacobian determinant.
double evaluate(Node *const nodes[4], double xi, double eta, double shp[3][4]);

// The nodes' trial displacements: u[0] along x, u[1] along y.
void trialDisplacements(Node *const nodes[4], double u[2][4]);

// The strain (xx, yy, engineering xy) of the displacements u at a point.
void strain(const double shp[3][4], const double u[2][4], Vector &eps);

// K += B^T D B dV over the displacement dofs.
void addStiffness(Matrix &K, const Matrix &D, const double shp[3][4], double dV, int stride);

// P += B^T s dV over the displacement dofs, s = (sxx, syy, sxy).
void addStressDivergence(Vector &P, const Vector &s, const double shp[3][4], double dV, int stride);

// The nodal loads of a uniform pressure on the four edges, p being half the
// pressure times what it acts over: each end of an edge from a to b takes
// p (dy, -dx). The load is added to.
void addEdgePressure(Node *const nodes[4], double p, int stride, Vector &load);

} // namespace bilinear_quad

#endif
