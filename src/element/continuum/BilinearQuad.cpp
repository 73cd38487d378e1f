/*
 * Gives the plane four-node elements their geometry and the sums they make at a Gauss point. A
 * caller takes a point from the table, has evaluate fill shp and return the determinant, and
 * passes shp with its own volume factor to the strain, stiffness and stress kernels. The kernels
 * add to the caller's matrix or vector, so the caller zeroes it before the first point. No state
 * is kept between calls.
 */
#include "element/continuum/BilinearQuad.h"

#include "core/Matrix.h"
#include "core/Vector.h"
#include "domain/Node.h"

namespace bilinear_quad {

namespace {
const double g = 0.5773502691896258;
}

// Same order as the nodes, so point i is the one nearest node i. With g = 1/sqrt(3) and unit
// weights the rule is exact for cubics in xi and in eta.
const double points[4][2] = {{-g, -g}, {g, -g}, {g, g}, {-g, g}};
const double weights[4] = {1.0, 1.0, 1.0, 1.0};

double evaluate(Node *const nodes[4], double xi, double eta, double shp[3][4]) {
    const Vector &c1 = nodes[0]->getCoords();
    const Vector &c2 = nodes[1]->getCoords();
    const Vector &c3 = nodes[2]->getCoords();
    const Vector &c4 = nodes[3]->getCoords();
    const double oneMinusEta = 1.0 - eta, onePlusEta = 1.0 + eta;
    const double oneMinusXi = 1.0 - xi, onePlusXi = 1.0 + xi;

    // The four values sum to 1 at any point. At the first Gauss point they are about 0.622, 0.167,
    // 0.045 and 0.167.
    shp[2][0] = 0.25 * oneMinusXi * oneMinusEta;
    shp[2][1] = 0.25 * onePlusXi * oneMinusEta;
    shp[2][2] = 0.25 * onePlusXi * onePlusEta;
    shp[2][3] = 0.25 * oneMinusXi * onePlusEta;

    // Rows are x and y, columns are xi and eta: J[0][1] is dx/deta. For an a by b rectangle along
    // the axes J is diag(a/2, b/2) and detJ is ab/4.
    double J[2][2];
    J[0][0] = 0.25 * ((c2(0) - c1(0)) * oneMinusEta + (c3(0) - c4(0)) * onePlusEta);
    J[0][1] = 0.25 * ((c3(0) - c2(0)) * onePlusXi + (c4(0) - c1(0)) * oneMinusXi);
    J[1][0] = 0.25 * ((c2(1) - c1(1)) * oneMinusEta + (c3(1) - c4(1)) * onePlusEta);
    J[1][1] = 0.25 * ((c3(1) - c2(1)) * onePlusXi + (c4(1) - c1(1)) * oneMinusXi);
    const double detJ = J[0][0] * J[1][1] - J[1][0] * J[0][1];
    const double oneOverJ = 1.0 / detJ;

    const double dNdxi[4] = {-0.25 * oneMinusEta, 0.25 * oneMinusEta, 0.25 * onePlusEta,
                             -0.25 * onePlusEta};
    const double dNdeta[4] = {-0.25 * oneMinusXi, -0.25 * onePlusXi, 0.25 * onePlusXi,
                              0.25 * oneMinusXi};
    for (int a = 0; a < 4; a++) {
        // Chain rule with the inverse of J written out: dxi/dx = J[1][1]/detJ and deta/dx =
        // -J[1][0]/detJ, and likewise for y.
        shp[0][a] = (dNdxi[a] * J[1][1] - dNdeta[a] * J[1][0]) * oneOverJ;
        shp[1][a] = (dNdeta[a] * J[0][0] - dNdxi[a] * J[0][1]) * oneOverJ;
    }
    return detJ;
}

void trialDisplacements(Node *const nodes[4], double u[2][4]) {
    for (int a = 0; a < 4; a++) {
        const Vector &d = nodes[a]->getTrialDisp();
        u[0][a] = d(0);
        u[1][a] = d(1);
    }
}

void strain(const double shp[3][4], const double u[2][4], Vector &eps) {
    double xx = 0.0, yy = 0.0, xy = 0.0;
    for (int a = 0; a < 4; a++) {
        xx += shp[0][a] * u[0][a];
        yy += shp[1][a] * u[1][a];
        xy += shp[1][a] * u[0][a] + shp[0][a] * u[1][a];
    }
    eps(0) = xx;
    eps(1) = yy;
    eps(2) = xy;
}

void addStiffness(Matrix &K, const Matrix &D, const double shp[3][4], double dV, int stride) {
    for (int b = 0; b < 4; b++) {
        // D B_b: 3 x 2.
        double DB[3][2];
        // The zeros of B_b are left out, and dV enters here once for the whole product. D is read
        // in full, so an unsymmetric material tangent gives an unsymmetric K.
        for (int r = 0; r < 3; r++) {
            DB[r][0] = (D(r, 0) * shp[0][b] + D(r, 2) * shp[1][b]) * dV;
            DB[r][1] = (D(r, 1) * shp[1][b] + D(r, 2) * shp[0][b]) * dV;
        }
        for (int a = 0; a < 4; a++) {
            // B_a^T D B_b
            for (int s = 0; s < 2; s++) {
                // With stride 3, node 2 fills rows 6 and 7 and leaves row 8, its further dof,
                // untouched.
                K(stride * a, stride * b + s) += shp[0][a] * DB[0][s] + shp[1][a] * DB[2][s];
                K(stride * a + 1, stride * b + s) += shp[1][a] * DB[1][s] + shp[0][a] * DB[2][s];
            }
        }
    }
}

void addStressDivergence(Vector &P, const Vector &s, const double shp[3][4], double dV,
                         int stride) {
    for (int a = 0; a < 4; a++) {
        P(stride * a) += dV * (shp[0][a] * s(0) + shp[1][a] * s(2));
        P(stride * a + 1) += dV * (shp[1][a] * s(1) + shp[0][a] * s(2));
    }
}

void addEdgePressure(Node *const nodes[4], double p, int stride, Vector &load) {
    for (int e = 0; e < 4; e++) {
        // The modulo closes the loop: the last edge runs from node 3 back to node 0.
        const int a = e, b = (e + 1) % 4;
        const Vector &ca = nodes[a]->getCoords();
        const Vector &cb = nodes[b]->getCoords();
        const double dx = cb(0) - ca(0);
        const double dy = cb(1) - ca(1);
        // With the nodes counter-clockwise a positive p pushes outward. A bottom edge from (0,0)
        // to (2,0) has dx = 2 and dy = 0, so both its ends take -2p along y.
        load(stride * a) += p * dy;
        load(stride * a + 1) -= p * dx;
        load(stride * b) += p * dy;
        load(stride * b + 1) -= p * dx;
    }
}

} // namespace bilinear_quad
