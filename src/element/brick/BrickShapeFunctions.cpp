/*
 * Evaluates the shape functions of 8-node and 20-node bricks, their natural derivatives and the
 * Gauss rules of order 1 to 6. Node positions come from one table, and the functions, their
 * derivatives and the expected node order all depend on its numbering. The plain functions write
 * into arrays supplied by the caller, and the *_at functions wrap them in tensors. A node count
 * other than 8 is handled as 20.
 */
#include "element/brick/BrickShapeFunctions.h"

namespace brick_shape {

namespace {

// Row k belongs to node k + 1. The first eight rows are corners; each later row has a single zero,
// which marks the direction its edge runs in. Node 9 at (0, 1, 1) lies between corners 1 and 2.
const double natural[20][3] = {{1, 1, 1},   {-1, 1, 1},   {-1, -1, 1}, {1, -1, 1},  {1, 1, -1},
                               {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, {0, 1, 1},   {-1, 0, 1},
                               {0, -1, 1},  {1, 0, 1},    {0, 1, -1},  {-1, 0, -1}, {0, -1, -1},
                               {1, 0, -1},  {1, 1, 0},    {-1, 1, 0},  {-1, -1, 0}, {1, -1, 0}};

// The three mid-edge nodes next to each corner (1-based).
const int adjacent[8][3] = {{9, 12, 17},  {9, 10, 18},  {10, 11, 19}, {11, 12, 20},
                            {13, 16, 17}, {13, 14, 18}, {14, 15, 19}, {15, 16, 20}};

// Row order - 1 holds the points of one rule in ascending order; the unused tail of a row is zero.
// Each entry pairs with the weight at the same place in the next table.
const double abscissae[6][6] = {
    {0.0},
    {-0.577350269189626, 0.577350269189626},
    {-0.774596669241483, 0.0, 0.774596669241483},
    {-0.861136311594053, -0.339981043584856, 0.339981043584856, 0.861136311594053},
    {-0.906179845938664, -0.538469310105683, 0.0, 0.538469310105683, 0.906179845938664},
    {-0.932469514203152, -0.661209386466265, -0.238619186083197, 0.238619186083197,
     0.661209386466265, 0.932469514203152}};

// Each row adds up to 2, the length of the interval from -1 to 1, apart from rounding.
const double weights[6][6] = {
    {2.0},
    {1.0, 1.0},
    {0.555555555555556, 0.888888888888889, 0.555555555555556},
    {0.347854845137454, 0.652145154862546, 0.652145154862546, 0.347854845137454},
    {0.236926885056189, 0.478628670499366, 0.568888888888889, 0.478628670499366, 0.236926885056189},
    {0.171324492379170, 0.360761573048139, 0.467913934572691, 0.467913934572691, 0.360761573048139,
     0.171324492379170}};

} // namespace

// node counts from 1 and is not checked, so it must lie between 1 and 20.
void nodeNaturalCoordinates(int node, double &r, double &s, double &t) {
    r = natural[node - 1][0];
    s = natural[node - 1][1];
    t = natural[node - 1][2];
}

void shapeFunctions(int numNodes, double r, double s, double t, double *h) {
    if (numNodes == 8) {
        for (int K = 0; K < 8; K++)
            h[K] = (1 + r * natural[K][0]) * (1 + s * natural[K][1]) * (1 + t * natural[K][2]) / 8;
        return;
    }
    // Mid-edge functions come first because the corner functions below subtract them. Each is
    // quadratic along its own edge and linear across it; the zero coordinate in the table selects
    // the form.
    for (int K = 8; K < 20; K++) {
        const double ri = natural[K][0], si = natural[K][1], ti = natural[K][2];
        if (ri == 0.0)
            h[K] = (1 - r * r) * (1 + s * si) * (1 + t * ti) / 4;
        else if (si == 0.0)
            h[K] = (1 + r * ri) * (1 - s * s) * (1 + t * ti) / 4;
        else
            h[K] = (1 + r * ri) * (1 + s * si) * (1 - t * t) / 4;
    }
    for (int K = 0; K < 8; K++) {
        const double corner =
            (1 + r * natural[K][0]) * (1 + s * natural[K][1]) * (1 + t * natural[K][2]) / 8;
        // Half of each neighbouring mid-edge function is removed so that the corner function
        // vanishes there. At node 9, corner 1 starts at 1 * 2 * 2 / 8 = 0.5 and loses 0.5 * 1,
        // giving 0. At the centre each corner is 0.125 - 0.375 = -0.25 and each mid-edge node
        // 0.25, so the sum is still 1.
        h[K] =
            corner - 0.5 * (h[adjacent[K][0] - 1] + h[adjacent[K][1] - 1] + h[adjacent[K][2] - 1]);
    }
}

// Writes the derivative of node K + 1 along direction i to dh[3K + i], so dh needs 3 * numNodes
// entries. The branches mirror shapeFunctions(); a change in one has to be made in the other, or
// the Jacobian no longer matches the interpolation.
void naturalDerivatives(int numNodes, double r, double s, double t, double *dh) {
    auto trilinear = [&](int K, double *d) {
        const double ri = natural[K][0], si = natural[K][1], ti = natural[K][2];
        d[0] = ri * (1 + s * si) * (1 + t * ti) / 8;
        d[1] = (1 + r * ri) * si * (1 + t * ti) / 8;
        d[2] = (1 + r * ri) * (1 + s * si) * ti / 8;
    };
    if (numNodes == 8) {
        for (int K = 0; K < 8; K++)
            trilinear(K, dh + 3 * K);
        return;
    }
    for (int K = 8; K < 20; K++) {
        const double ri = natural[K][0], si = natural[K][1], ti = natural[K][2];
        double *d = dh + 3 * K;
        if (ri == 0.0) {
            // The quadratic factor 1 - r * r differentiates to -2r, while the two linear factors
            // stay as they are; the other branches do the same for s and t.
            d[0] = -2 * r * (1 + s * si) * (1 + t * ti) / 4;
            d[1] = (1 - r * r) * si * (1 + t * ti) / 4;
            d[2] = (1 - r * r) * (1 + s * si) * ti / 4;
        } else if (si == 0.0) {
            d[0] = ri * (1 - s * s) * (1 + t * ti) / 4;
            d[1] = -2 * s * (1 + r * ri) * (1 + t * ti) / 4;
            d[2] = (1 + r * ri) * (1 - s * s) * ti / 4;
        } else {
            d[0] = ri * (1 + s * si) * (1 - t * t) / 4;
            d[1] = (1 + r * ri) * si * (1 - t * t) / 4;
            d[2] = -2 * t * (1 + r * ri) * (1 + s * si) / 4;
        }
    }
    // The correction is linear, so the corner derivatives lose half of the same three mid-edge
    // derivatives, which must already be in dh.
    for (int K = 0; K < 8; K++) {
        double *d = dh + 3 * K;
        trilinear(K, d);
        for (int i = 0; i < 3; i++)
            d[i] -= 0.5 * (dh[3 * (adjacent[K][0] - 1) + i] + dh[3 * (adjacent[K][1] - 1) + i] +
                           dh[3 * (adjacent[K][2] - 1) + i]);
    }
}

// Both arguments count from 1. Outside the tables the result is 0.0, which is also the true
// abscissa of a middle point, so it cannot serve as an error signal.
double gaussAbscissa(int order, int point) {
    if (order < 1 || order > 6 || point < 1 || point > order)
        return 0.0;
    return abscissae[order - 1][point - 1];
}

// No weight in the tables' valid range is zero, so here 0.0 does mean an order or point out of
// range.
double gaussWeight(int order, int point) {
    if (order < 1 || order > 6 || point < 1 || point > order)
        return 0.0;
    return weights[order - 1][point - 1];
}

VKtensor interpolation_matrix_at(int numNodes, double r, double s, double t) {
    double h[maxNodes];
    shapeFunctions(numNodes, r, s, t, h);
    const int dims[2] = {3 * numNodes, 3};
    VKtensor H(2, dims, 0.0);
    // Each node contributes its value three times, on the diagonal of its own 3 by 3 block. For K
    // = 1 and i = 2 this is row 5, column 2, at flat offset 17.
    for (int K = 0; K < numNodes; K++)
        for (int i = 0; i < 3; i++)
            H.data()[(3 * K + i) * 3 + i] = h[K];
    return H;
}

VKtensor natural_derivatives_at(int numNodes, double r, double s, double t) {
    const int dims[2] = {numNodes, 3};
    VKtensor dh(2, dims, 0.0);
    // The numNodes by 3 tensor has the same layout as dh[3K + i], so it can be filled in place.
    naturalDerivatives(numNodes, r, s, t, dh.data());
    return dh;
}

VKtensor shape_functions_at(int numNodes, double r, double s, double t) {
    const int dims[1] = {numNodes};
    VKtensor h(1, dims, 0.0);
    shapeFunctions(numNodes, r, s, t, h.data());
    return h;
}

// The wording describes the numbering in the coordinate table and has to change with it. Listing
// the first face the other way round mirrors the element and makes its Jacobian determinant
// negative, which BrickGeometry::compute() reports.
const char *expectedNodeOrder(int numNodes) {
    if (numNodes == 8)
        return "nodes 1 to 4 counterclockwise round one face as seen from outside the element, "
               "nodes 5 to 8 round the opposite face with node k+4 opposite node k";
    return "corner nodes 1 to 4 counterclockwise round one face as seen from outside the "
           "element, corners 5 to 8 round the opposite face with node k+4 opposite node k, "
           "then the mid-edge nodes 9 to 12 of the edges 1-2, 2-3, 3-4, 4-1, 13 to 16 of "
           "5-6, 6-7, 7-8, 8-5 and 17 to 20 of 1-5, 2-6, 3-7, 4-8";
}

} // namespace brick_shape
