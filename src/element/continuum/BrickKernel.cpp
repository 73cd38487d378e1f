#include "element/continuum/BrickKernel.h"

#include <cstring>

#include "domain/Node.h"
#include "element/continuum/TrilinearShapeFunctions.h"
#include "material/continuum/NDMaterial.h"

namespace brick_kernel {

namespace {

const double c = 1.0 / 1.7320508075688772;
const double gaussAbscissae[2] = {-c, c};
const double oneThird = 0.3333333333333333;

// Point p = 4i + 2j + k at (g_i, g_j, g_k): zeta varies fastest.
void pointCoordinates(int p, double point[3]) {
    point[0] = gaussAbscissae[(p >> 2) & 1];
    point[1] = gaussAbscissae[(p >> 1) & 1];
    point[2] = gaussAbscissae[p & 1];
}

void formBlocks(Work &w, const Points &points, int p, Blocks kind) {
    const double(&N)[4][8] = points.shp[p];
    for (int a = 0; a < 8; a++) {
        double(&B)[6][3] = w.B[a];
        const double nx = N[0][a], ny = N[1][a], nz = N[2][a];
        if (kind == Blocks::pointwise) {
            B[0][0] = nx, B[0][1] = 0.0, B[0][2] = 0.0;
            B[1][0] = 0.0, B[1][1] = ny, B[1][2] = 0.0;
            B[2][0] = 0.0, B[2][1] = 0.0, B[2][2] = nz;
        } else {
            // Deviatoric part of the pointwise block plus a third of the
            // averaged dilatation.
            const double n[3] = {nx, ny, nz};
            for (int r = 0; r < 3; r++)
                for (int j = 0; j < 3; j++) {
                    const double cr = j == r ? 2.0 * n[j] : -n[j];
                    B[r][j] = (points.average[j][a] + cr) * oneThird;
                }
        }
        B[3][0] = ny, B[3][1] = nx, B[3][2] = 0.0;
        B[4][0] = 0.0, B[4][1] = nz, B[4][2] = ny;
        B[5][0] = nz, B[5][1] = 0.0, B[5][2] = nx;
    }
}

} // namespace

const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 3, 7, 4},
                         {1, 2, 6, 5}, {0, 1, 5, 4}, {3, 2, 6, 7}};

void evaluatePoints(Points &points, Node *const nodes[8], bool average) {
    double xyz[3][8]; // row i = coordinate i
    for (int a = 0; a < 8; a++) {
        const Vector &x = nodes[a]->getCoords();
        for (int i = 0; i < 3; i++)
            xyz[i][a] = x(i);
    }
    points.volume = 0.0;
    std::memset(points.average, 0, sizeof points.average);
    for (int p = 0; p < 8; p++) {
        double point[3], detJ = 0.0;
        pointCoordinates(p, point);
        trilinearShapeFunctions(point, detJ, points.shp[p], xyz);
        points.dV[p] = detJ * 1.0;
        if (average) {
            points.volume += points.dV[p];
            for (int r = 0; r < 4; r++)
                for (int a = 0; a < 8; a++)
                    points.average[r][a] += points.dV[p] * points.shp[p][r][a];
        }
    }
    if (average)
        for (int r = 0; r < 4; r++)
            for (int a = 0; a < 8; a++)
                points.average[r][a] /= points.volume;
}

namespace {

// The strain of the point whose blocks are formed, from the nodes' trial
// displacements, into w.strain.
void pointStrain(Work &w, Node *const nodes[8]) {
    double eps[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (int a = 0; a < 8; a++) {
        const Vector &trial = nodes[a]->getTrialDisp();
        const double u[3] = {trial(0), trial(1), trial(2)};
        const double(&B)[6][3] = w.B[a];
        for (int r = 0; r < 6; r++)
            eps[r] += B[r][0] * u[0] + B[r][1] * u[1] + B[r][2] * u[2];
    }
    for (int r = 0; r < 6; r++)
        w.strain(r) = eps[r];
}

} // namespace

int setTrialStrains(Work &w, const Points &points, Node *const nodes[8],
                    NDMaterial *const materials[8], Blocks kind) {
    int result = 0;
    for (int p = 0; p < 8; p++) {
        formBlocks(w, points, p, kind);
        pointStrain(w, nodes);
        result += materials[p]->setTrialStrain(w.strain);
    }
    return result;
}

int stiffnessAndResidual(Work &w, const Points &points, Node *const nodes[8],
                         NDMaterial *const materials[8], const double b[3], Blocks kind,
                         bool tangent, bool initial) {
    if (tangent)
        w.K.Zero();
    if (!initial)
        w.P.Zero();
    int result = 0;
    for (int p = 0; p < 8; p++) {
        formBlocks(w, points, p, kind);
        const double dV = points.dV[p];
        NDMaterial *m = materials[p];
        if (!initial) {
            pointStrain(w, nodes);
            result += m->setTrialStrain(w.strain);
            const Vector &sigma = m->getStress();
            const double(&N)[4][8] = points.shp[p];
            for (int a = 0; a < 8; a++) {
                const double(&B)[6][3] = w.B[a];
                for (int k = 0; k < 3; k++) {
                    double sum = 0.0;
                    for (int r = 0; r < 6; r++)
                        sum += B[r][k] * sigma(r);
                    w.P(3 * a + k) += sum * dV - N[3][a] * dV * b[k];
                }
            }
        }
        if (!tangent)
            continue;
        const Matrix &D = initial ? m->getInitialTangent() : m->getTangent();
        for (int a = 0; a < 8; a++)
            for (int r = 0; r < 6; r++)
                for (int s = 0; s < 3; s++) {
                    double sum = 0.0;
                    for (int k = 0; k < 6; k++)
                        sum += D(r, k) * w.B[a][k][s];
                    w.DB[a][r][s] = sum * dV;
                }
        for (int a = 0; a < 8; a++)
            for (int mNode = 0; mNode < 8; mNode++)
                for (int r = 0; r < 3; r++)
                    for (int s = 0; s < 3; s++) {
                        double sum = 0.0;
                        for (int k = 0; k < 6; k++)
                            sum += w.B[a][k][r] * w.DB[mNode][k][s];
                        w.K(3 * a + r, 3 * mNode + s) += sum;
                    }
    }
    return result;
}

void inertia(Work &w, const Points &points, Node *const nodes[8], NDMaterial *const materials[8],
             bool massFlag, bool forces) {
    if (massFlag)
        w.M.Zero();
    for (int p = 0; p < 8; p++) {
        const double(&N)[4][8] = points.shp[p];
        double momentum[3] = {0, 0, 0};
        for (int mNode = 0; mNode < 8; mNode++) {
            const Vector &acc = nodes[mNode]->getTrialAccel();
            for (int k = 0; k < 3; k++)
                momentum[k] += N[3][mNode] * acc(k);
        }
        const double rho = materials[p]->getDensity();
        for (double &v : momentum)
            v *= rho;
        for (int a = 0; a < 8; a++) {
            const double t = N[3][a] * points.dV[p];
            if (forces)
                for (int k = 0; k < 3; k++)
                    w.P(3 * a + k) += t * momentum[k];
            if (massFlag)
                for (int mNode = 0; mNode < 8; mNode++) {
                    const double value = t * rho * N[3][mNode];
                    for (int k = 0; k < 3; k++)
                        w.M(3 * a + k, 3 * mNode + k) += value;
                }
        }
    }
}

} // namespace brick_kernel
