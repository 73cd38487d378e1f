/*
 * Forms the stiffness, residual and mass of a four-node plane quad whose strain is enriched by
 * four parameters private to the element. determineState iterates on these parameters at the trial
 * displacements, straining the point materials, until the enhanced residual is negligible.
 * formEnhancedState then integrates the residual and tangent and condenses the parameters out,
 * reusing the state while the displacements are unchanged. The scratch store behind work() is
 * shared by all EnhancedQuad objects, so a result returned from it lasts only until another
 * request writes over it.
 */
#include "element/continuum/EnhancedQuad.h"

#include "core/ClassTags.h"
#include <cmath>
#include <cstring>

#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "domain/Renderer.h"
#include "element/continuum/ContinuumElementSupport.h"
#include "material/continuum/NDMaterial.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

const int enhancedClassTag = classTags::element::EnhancedQuad;
// The two-point Gauss abscissa, about 0.57735; each point then weighs 1. Within a file,
// initialisation runs in order of definition, so g must stay above the arrays built from it.
const double g = 1.0 / std::sqrt(3.0);
const double xiPts[4] = {-g, g, g, -g};
const double etaPts[4] = {-g, -g, g, g};
const double wts[4] = {1.0, 1.0, 1.0, 1.0};
// Half the natural coordinates of the four nodes, counter-clockwise from (-1, -1). The points
// above run in the same order, so point i lies nearest node i, which displaySelf relies on.
const double sg[4] = {-0.5, 0.5, 0.5, -0.5};
const double tg[4] = {-0.5, -0.5, 0.5, 0.5};

// The count is raised before it is compared, so the eleventh solve is the last: 11 is the first
// value above 10.
const int maxPasses = 10;
// The enhanced residual is a sum of force terms that cancel at the
// solution; it is converged when it is this small against their sizes.
const double relativeTolerance = 1e-8;
// What determineState returns when Kee cannot be solved: nothing is formed.
const int singularEnhancedTangent = -2;

// Scratch for one element at a time. sigma and D already carry the volume weight, so sums over the
// points take them with factor 1. Kue and Keu are both formed, so a material tangent need not be
// symmetric.
struct EnhancedWork {
    double xl[2][4];      // local node coordinates
    double shp[4][3][4];  // per point: dN/dx, dN/dy, N per node
    double xi[4], eta[4]; // natural coordinates of the points
    double det[4], dV[4]; // Jacobian determinants and volume weights
    double J0inv[2][2];   // inverse Jacobian at the centre
    double sigma[4][3];   // per point: stress times dV
    double D[4][3][3];    // per point: tangent times dV
    Matrix K{8, 8};
    Vector P{8};
    Matrix M{8, 8};
    Vector PIncInertia{8};
    Matrix Kee{4, 4};
    Vector residE{4};
    Vector dalpha{4};
    Matrix Kue{8, 4};
    Matrix Keu{4, 8};
    Matrix KeeInvKeu{4, 8};
    Vector strain{3};
    Vector accel{8};
};

// Built at the first call and kept for the whole run. Callers hold references into it, so a value
// that must outlive the next EnhancedQuad request has to be copied.
EnhancedWork &work() {
    static EnhancedWork w;
    return w;
}

// The null test guards strcmp, which is undefined on a null pointer. An accepted word goes on
// unchanged to the material's getCopy.
bool isPlaneWord(const char *type) {
    return type != nullptr &&
           (std::strcmp(type, "PlaneStrain") == 0 || std::strcmp(type, "PlaneStress") == 0 ||
            std::strcmp(type, "PlaneStrain2D") == 0 || std::strcmp(type, "PlaneStress2D") == 0);
}

// Shape functions and global derivatives at (xi, eta); returns det J.
double bilinearShape(double xi, double eta, const double xl[2][4], double shp[3][4]) {
    // Each function is a product of two linear factors. At the first Gauss point node 0 gets (0.5
    // + 0.2887)^2 = 0.622, nodes 1 and 3 get 0.1667 each and node 2 gets 0.0447, which add up to
    // 1.
    double dNdxi[4], dNdeta[4];
    for (int a = 0; a < 4; a++) {
        shp[2][a] = (0.5 + xi * sg[a]) * (0.5 + eta * tg[a]);
        dNdxi[a] = sg[a] * (0.5 + eta * tg[a]);
        dNdeta[a] = tg[a] * (0.5 + xi * sg[a]);
    }
    double J[2][2] = {{0, 0}, {0, 0}};
    for (int a = 0; a < 4; a++)
        for (int r = 0; r < 2; r++) {
            J[r][0] += xl[r][a] * dNdxi[a];
            J[r][1] += xl[r][a] * dNdeta[a];
        }
    // J[r][c] is the derivative of coordinate r by natural coordinate c, so inv[c][r] is the
    // derivative of natural coordinate c by coordinate r. The chain rule below therefore sums over
    // the first index of inv. The divisions need a quad whose det is not zero.
    const double det = J[0][0] * J[1][1] - J[0][1] * J[1][0];
    const double inv[2][2] = {{J[1][1] / det, -J[0][1] / det}, {-J[1][0] / det, J[0][0] / det}};
    for (int a = 0; a < 4; a++) {
        shp[0][a] = inv[0][0] * dNdxi[a] + inv[1][0] * dNdeta[a];
        shp[1][a] = inv[0][1] * dNdxi[a] + inv[1][1] * dNdeta[a];
    }
    return det;
}

// The enhanced-strain block of mode m (0: xi, 1: eta) at a point: gx, gy.
void enhancedStrain(int m, double xi, double eta, double det, const double J0inv[2][2], double &gx,
                    double &gy) {
    // Dividing by det cancels the det in the volume weight, so a mode's integral is a multiple of
    // the sum of xi or eta over the points, which is zero. A constant stress thus does no work on
    // the modes. On an axis-aligned square of side 2, det is 1 and the xi-mode at point 1 has gx =
    // 0.577 and gy = 0.
    if (m == 0) {
        gx = (xi / det) * J0inv[0][0];
        gy = (xi / det) * J0inv[0][1];
    } else {
        gx = (eta / det) * J0inv[1][0];
        gy = (eta / det) * J0inv[1][1];
    }
}

// The 3 x 2 block [[x, 0], [0, y], [y, x]] of a node or a mode.
struct Block {
    double x, y;
};

// B1^T D B2 for two such blocks: 2 x 2, added into K at (row, col).
void addBlockProduct(Matrix &K, int row, int col, const Block &b1, const double D[3][3],
                     const Block &b2, double factor) {
    // D * B2: columns for the two components.
    double DB[3][2];
    // A block's first column is (x, 0, y) and its second (0, y, x), so the products with its zeros
    // are left out. D is used as given, without assuming symmetry.
    for (int r = 0; r < 3; r++) {
        DB[r][0] = D[r][0] * b2.x + D[r][2] * b2.y;
        DB[r][1] = D[r][1] * b2.y + D[r][2] * b2.x;
    }
    for (int s = 0; s < 2; s++) {
        K(row, col + s) += factor * (b1.x * DB[0][s] + b1.y * DB[2][s]);
        K(row + 1, col + s) += factor * (b1.y * DB[1][s] + b1.x * DB[2][s]);
    }
}

// The enhanced-strain blocks of point i: G[0] of the xi-mode, G[1] of the
// eta-mode.
void pointModes(const EnhancedWork &w, int i, Block G[2]) {
    for (int m = 0; m < 2; m++)
        enhancedStrain(m, w.xi[i], w.eta[i], w.det[i], w.J0inv, G[m].x, G[m].y);
}

// The stress and tangent of point i's material, times the point's volume
// weight, into the shared per-point store.
void savePointState(EnhancedWork &w, int i, NDMaterial &material) {
    // Reads whatever state the material holds now, and weights it with w.dV. preparePoints must
    // therefore have run for this element, and a new trial strain must be set before the call.
    const Vector &s = material.getStress();
    for (int k = 0; k < 3; k++)
        w.sigma[i][k] = s(k) * w.dV[i];
    const Matrix &D = material.getTangent();
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            w.D[i][r][c] = D(r, c) * w.dV[i];
}

} // namespace

EnhancedQuad::EnhancedQuad(int tag, int nd1, int nd2, int nd3, int nd4, NDMaterial &m,
                           const char *type)
    : Element(tag, enhancedClassTag),
      externalNodes(4), nodePointers{nullptr, nullptr, nullptr, nullptr},
      enhancedParameters(4), pointMaterials{nullptr, nullptr, nullptr, nullptr},
      elementLoad(nullptr), initialStiffness(nullptr), determinedDisp{}, stateDetermined(false) {
    externalNodes(0) = nd1;
    externalNodes(1) = nd2;
    externalNodes(2) = nd3;
    externalNodes(3) = nd4;
    if (!isPlaneWord(type)) {
        *consoleStream << "EnhancedQuad::EnhancedQuad -- improper material type "
                       << (type != nullptr ? type : "") << " for EnhancedQuad\n";
        return;
    }
    // The element ends up with four materials or with none; later calls test isComplete() before
    // they touch them.
    for (int i = 0; i < 4; i++) {
        pointMaterials[i] = m.getCopy(type);
        if (pointMaterials[i] == nullptr || pointMaterials[i]->getOrder() != 3) {
            *consoleStream << "EnhancedQuad::EnhancedQuad -- failed to get a material of type "
                           << type << "\n";
            // The loop includes copy i itself, which may exist but have an order other than 3.
            // Deleting a null pointer does nothing.
            for (int k = 0; k <= i; k++) {
                delete pointMaterials[k];
                pointMaterials[k] = nullptr;
            }
            return;
        }
    }
}

EnhancedQuad::EnhancedQuad()
    : Element(0, enhancedClassTag),
      externalNodes(4), nodePointers{nullptr, nullptr, nullptr, nullptr},
      enhancedParameters(4), pointMaterials{nullptr, nullptr, nullptr, nullptr},
      elementLoad(nullptr), initialStiffness(nullptr), determinedDisp{}, stateDetermined(false) {}

EnhancedQuad::~EnhancedQuad() {
    // The nodes are not deleted here: they were only looked up in the Domain.
    for (NDMaterial *m : pointMaterials)
        delete m;
    delete elementLoad;
    delete initialStiffness;
}

void EnhancedQuad::setDomain(Domain *theDomain) {
    // Other nodes could show the same displacements at different coordinates, so a kept state is
    // dropped before anything else.
    stateDetermined = false;
    if (theDomain == nullptr) {
        for (Node *&n : nodePointers)
            n = nullptr;
        return;
    }
    // On a misfit the pointers come back null, and the return skips the base class's setDomain.
    if (!continuum_support::findNodes(*theDomain, externalNodes, nodePointers, 2, 2, "EnhancedQuad",
                                      getTag()))
        return;
    DomainItem::setDomain(theDomain);
}

void EnhancedQuad::loadNodeCoordinates() {
    EnhancedWork &w = work();
    for (int a = 0; a < 4; a++) {
        // findNodes has demanded two coordinates and two dofs of each node, so components 0 and 1
        // exist here and in gatherTrialDisp.
        const Vector &c = nodePointers[a]->getCoords();
        w.xl[0][a] = c(0);
        w.xl[1][a] = c(1);
    }
}

// Coordinates, centre Jacobian and the shape values of the four points.
void EnhancedQuad::preparePoints() {
    EnhancedWork &w = work();
    loadNodeCoordinates();
    // The centre Jacobian from the same derivatives at (0, 0).
    double J[2][2] = {{0, 0}, {0, 0}};
    // At the centre the other linear factor of each derivative is just 0.5.
    for (int a = 0; a < 4; a++) {
        double dNdxi = sg[a] * 0.5, dNdeta = tg[a] * 0.5;
        for (int r = 0; r < 2; r++) {
            J[r][0] += w.xl[r][a] * dNdxi;
            J[r][1] += w.xl[r][a] * dNdeta;
        }
    }
    // J0inv follows the index order of inv in bilinearShape: natural coordinate first, then
    // global. enhancedStrain reads row 0 for the xi-mode and row 1 for the eta-mode.
    const double d = J[0][0] * J[1][1] - J[0][1] * J[1][0];
    w.J0inv[0][0] = J[1][1] / d;
    w.J0inv[1][1] = J[0][0] / d;
    w.J0inv[0][1] = -J[0][1] / d;
    w.J0inv[1][0] = -J[1][0] / d;
    for (int i = 0; i < 4; i++) {
        w.xi[i] = xiPts[i];
        w.eta[i] = etaPts[i];
        w.det[i] = bilinearShape(xiPts[i], etaPts[i], w.xl, w.shp[i]);
        w.dV[i] = wts[i] * w.det[i];
    }
}

// Displacements are laid out node by node, x before y: node 2 fills entries 4 and 5. The residual
// and the stiffness use the same numbering.
void EnhancedQuad::gatherTrialDisp(double u[8]) const {
    for (int a = 0; a < 4; a++) {
        const Vector &d = nodePointers[a]->getTrialDisp();
        u[2 * a] = d(0);
        u[2 * a + 1] = d(1);
    }
}

bool EnhancedQuad::holdsStateOfTrialDisp() const {
    if (!stateDetermined)
        return false;
    double u[8];
    gatherTrialDisp(u);
    // The comparison is exact: a change in the last digit calls for a new state, and a NaN, which
    // differs even from itself, never matches.
    for (int k = 0; k < 8; k++)
        if (u[k] != determinedDisp[k])
            return false;
    return true;
}

// Newton iteration on the four enhanced parameters at fixed trial displacements. Each pass strains
// the points, sums the enhanced residual and its tangent Kee, and adds the correction Kee^-1
// residE. It starts from the parameters already held, so the last solution is the first guess. It
// returns 0, -1 when a material failed in the last pass or the residual stayed too large, or
// singularEnhancedTangent.
int EnhancedQuad::determineState() {
    EnhancedWork &w = work();
    // Cleared first, because the materials are about to take new strains and an early return must
    // not leave the old state marked as current.
    stateDetermined = false;
    preparePoints();
    double u[8];
    gatherTrialDisp(u);

    int status = 0;
    int pass = 0;
    while (true) {
        w.residE.Zero();
        w.Kee.Zero();
        double absoluteSize[4] = {0, 0, 0, 0};
        int materialStatus = 0;
        for (int i = 0; i < 4; i++) {
            const double(&shp)[3][4] = w.shp[i];
            Vector &eps = w.strain;
            // The total strain is rebuilt in each pass from the displacements and the current
            // parameters, not added to the previous one.
            eps.Zero();
            for (int a = 0; a < 4; a++) {
                eps(0) += shp[0][a] * u[2 * a];
                eps(1) += shp[1][a] * u[2 * a + 1];
                eps(2) += shp[1][a] * u[2 * a] + shp[0][a] * u[2 * a + 1];
            }
            Block G[2];
            pointModes(w, i, G);
            for (int m = 0; m < 2; m++) {
                // Parameters 2m and 2m + 1 are the x and y amplitudes of mode m; they enter the
                // strain through G just as a node's displacements do through its shape
                // derivatives.
                const double ax = enhancedParameters(2 * m), ay = enhancedParameters(2 * m + 1);
                eps(0) += G[m].x * ax;
                eps(1) += G[m].y * ay;
                eps(2) += G[m].y * ax + G[m].x * ay;
            }
            // A material failure does not stop the pass. The flag starts at 0 again in each pass,
            // so only a failure in the last one reaches the caller.
            if (pointMaterials[i]->setTrialStrain(eps) != 0)
                materialStatus = -1;
            savePointState(w, i, *pointMaterials[i]);
            const double *sig = w.sigma[i];
            for (int m = 0; m < 2; m++) {
                double rx = G[m].x * sig[0] + G[m].y * sig[2];
                double ry = G[m].y * sig[1] + G[m].x * sig[2];
                // residE is the negative of the enhanced force, so the solved increment is added.
                // absoluteSize sums the same terms without their signs, which gives the scale for
                // the convergence test.
                w.residE(2 * m) -= rx;
                w.residE(2 * m + 1) -= ry;
                absoluteSize[2 * m] += std::fabs(G[m].x * sig[0]) + std::fabs(G[m].y * sig[2]);
                absoluteSize[2 * m + 1] += std::fabs(G[m].y * sig[1]) + std::fabs(G[m].x * sig[2]);
                for (int n = 0; n < 2; n++)
                    addBlockProduct(w.Kee, 2 * m, 2 * n, G[m], w.D[i], G[n], 1.0);
            }
        }
        const double residualNorm = w.residE.Norm();
        double size = 0.0;
        for (double v : absoluteSize)
            size += v * v;
        size = std::sqrt(size);

        // When the solve fails, the parameters stay as they were before this pass.
        if (w.Kee.Solve(w.residE, w.dalpha) != 0) {
            *consoleStream << "EnhancedQuad::formEnhancedState - element " << getTag()
                           << ": singular enhanced tangent\n";
            return singularEnhancedTangent;
        }
        if (w.dalpha(0) > 1.0e10)
            *consoleStream << "dalpha: " << w.residE << w.dalpha;
        // The correction comes after this pass's stresses were stored, so those belong to the
        // parameters before it. For a linear material the first correction is already exact, and
        // the second pass finds only round-off.
        enhancedParameters += w.dalpha;
        pass++;
        status = materialStatus;
        // At the limit the loop ends in either case. A residual within tolerance in that pass is
        // still accepted, with the material status as the result.
        if (pass > maxPasses) {
            if (residualNorm > relativeTolerance * size) {
                *consoleStream << "Exceeded " << maxPasses
                               << " iterations solving for enhanced strain parameters "
                               << "\n";
                status = -1;
            }
            break;
        }
        // An unstressed element has 0 on both sides and passes; with < it would run to the pass
        // limit. If the force terms have size 1000, the residual must fall to 1e-5. At least two
        // passes run, even when the first residual is already small.
        if (residualNorm <= relativeTolerance * size && pass >= 2)
            break;
    }
    // Only a sound state is kept for the tangent and the residual to reuse:
    // after a failure the next request determines it again, as the analysis
    // reverts or gives up.
    if (status == 0) {
        std::memcpy(determinedDisp, u, sizeof determinedDisp);
        stateDetermined = true;
    }
    return status;
}

int EnhancedQuad::formEnhancedState(bool tangentFlag) {
    EnhancedWork &w = work();
    // Cleared before the check, so an element without nodes or materials answers zeros and not the
    // values of another one.
    w.K.Zero();
    w.P.Zero();
    w.Kue.Zero();
    w.Keu.Zero();
    if (!attached() || !isComplete())
        return -1;

    int status = 0;
    const bool reused = holdsStateOfTrialDisp();
    if (reused) {
        // The materials hold the state of these displacements; the shared
        // store may hold another element's since.
        preparePoints();
        for (int i = 0; i < 4; i++)
            savePointState(w, i, *pointMaterials[i]);
    } else {
        // Any failure but the singular one still leaves the stresses and tangents of the last pass
        // in the store. They are integrated below, and the status is handed on.
        status = determineState();
        if (status == singularEnhancedTangent)
            return -1;
    }

    // Kee of the last pass: a reused state forms it again from the same
    // point tangents, in the same order.
    if (tangentFlag && reused) {
        w.Kee.Zero();
        for (int i = 0; i < 4; i++) {
            Block G[2];
            pointModes(w, i, G);
            for (int m = 0; m < 2; m++)
                for (int n = 0; n < 2; n++)
                    addBlockProduct(w.Kee, 2 * m, 2 * n, G[m], w.D[i], G[n], 1.0);
        }
    }

    // sigma is already weighted, so this sum is the integral of B^T times stress. The residual
    // gets no correction for the enhanced part, because determineState has made that force
    // negligible.
    for (int i = 0; i < 4; i++) {
        const double(&shp)[3][4] = w.shp[i];
        const double *sig = w.sigma[i];
        Block B[4];
        for (int a = 0; a < 4; a++) {
            B[a] = {shp[0][a], shp[1][a]};
            w.P(2 * a) += B[a].x * sig[0] + B[a].y * sig[2];
            w.P(2 * a + 1) += B[a].y * sig[1] + B[a].x * sig[2];
        }
        if (!tangentFlag)
            continue;
        Block G[2];
        pointModes(w, i, G);
        for (int a = 0; a < 4; a++) {
            for (int c = 0; c < 4; c++)
                addBlockProduct(w.K, 2 * a, 2 * c, B[a], w.D[i], B[c], 1.0);
            for (int m = 0; m < 2; m++) {
                addBlockProduct(w.Kue, 2 * a, 2 * m, B[a], w.D[i], G[m], 1.0);
                addBlockProduct(w.Keu, 2 * m, 2 * a, G[m], w.D[i], B[a], 1.0);
            }
        }
    }
    if (tangentFlag) {
        // Static condensation. With the enhanced force held at zero, a displacement change du
        // moves the parameters by -Kee^-1 Keu du, so the stiffness seen by the nodes is K - Kue
        // Kee^-1 Keu. When the state was not reused, Kee is the one left by determineState's last
        // pass.
        if (w.Kee.Solve(w.Keu, w.KeeInvKeu) != 0)
            return -1;
        w.K.addMatrixProduct(1.0, w.Kue, w.KeeInvKeu, -1.0);
    }
    return status;
}

int EnhancedQuad::update() {
    if (!attached() || !isComplete()) {
        *consoleStream << "EnhancedQuad::update - element " << getTag()
                       << " has no nodes or materials to work with\n";
        return -1;
    }
    // The state is determined afresh here even if the displacements have not changed, and the
    // singular code is folded into -1.
    return determineState() == 0 ? 0 : -1;
}

const Matrix &EnhancedQuad::getTangentStiff() {
    // The status is dropped here and in the residual calls; update is the one that returns a
    // failure.
    formEnhancedState(true);
    return work().K;
}

const Matrix &EnhancedQuad::formInitialStiffness() {
    EnhancedWork &w = work();
    w.K.Zero();
    w.Kee.Zero();
    w.Kue.Zero();
    w.Keu.Zero();
    if (!attached() || !isComplete())
        return w.K;
    preparePoints();
    for (int i = 0; i < 4; i++) {
        // Puts initial tangents in the shared w.D. A kept state does not suffer, since
        // formEnhancedState loads w.D from the materials again before using it. Neither
        // displacements nor enhanced parameters enter this matrix.
        const Matrix &D = pointMaterials[i]->getInitialTangent();
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 3; c++)
                w.D[i][r][c] = D(r, c) * w.dV[i];
    }
    for (int i = 0; i < 4; i++) {
        const double(&shp)[3][4] = w.shp[i];
        Block G[2], B[4];
        for (int m = 0; m < 2; m++)
            enhancedStrain(m, w.xi[i], w.eta[i], w.det[i], w.J0inv, G[m].x, G[m].y);
        for (int a = 0; a < 4; a++)
            B[a] = {shp[0][a], shp[1][a]};
        for (int m = 0; m < 2; m++)
            for (int n = 0; n < 2; n++)
                addBlockProduct(w.Kee, 2 * m, 2 * n, G[m], w.D[i], G[n], 1.0);
        for (int a = 0; a < 4; a++) {
            for (int c = 0; c < 4; c++)
                addBlockProduct(w.K, 2 * a, 2 * c, B[a], w.D[i], B[c], 1.0);
            for (int m = 0; m < 2; m++) {
                addBlockProduct(w.Kue, 2 * a, 2 * m, B[a], w.D[i], G[m], 1.0);
                addBlockProduct(w.Keu, 2 * m, 2 * a, G[m], w.D[i], B[a], 1.0);
            }
        }
    }
    // The solve waits until the sums over all four points are complete, since the parameters
    // belong to the whole element and not to a point.
    if (w.Kee.Solve(w.Keu, w.KeeInvKeu) == 0)
        w.K.addMatrixProduct(1.0, w.Kue, w.KeeInvKeu, -1.0);
    return w.K;
}

const Matrix &EnhancedQuad::getInitialStiff() {
    if (initialStiffness != nullptr)
        return *initialStiffness;
    const Matrix &K = formInitialStiffness();
    // The copy is kept only once nodes and materials are there; otherwise the zero matrix would be
    // answered from then on. The first call returns the shared matrix, later ones the element's
    // own copy.
    if (attached() && isComplete())
        initialStiffness = new Matrix(K);
    return K;
}

void EnhancedQuad::computeInertia(bool massFlag, bool forces) {
    EnhancedWork &w = work();
    // M is cleared even when only forces are wanted. w.P is not: the inertia forces are added to
    // it, so formEnhancedState must run before a call with forces set.
    w.M.Zero();
    if (!attached() || !isComplete())
        return;
    loadNodeCoordinates();
    double shp[3][4];
    for (int i = 0; i < 4; i++) {
        const double det = bilinearShape(xiPts[i], etaPts[i], w.xl, shp);
        const double dV = wts[i] * det;
        double a[2] = {0, 0};
        for (int n = 0; n < 4; n++) {
            const Vector &acc = nodePointers[n]->getTrialAccel();
            a[0] += shp[2][n] * acc(0);
            a[1] += shp[2][n] * acc(1);
        }
        const double rho = pointMaterials[i]->getDensity();
        for (int n = 0; n < 4; n++) {
            if (forces) {
                w.P(2 * n) += shp[2][n] * dV * rho * a[0];
                w.P(2 * n + 1) += shp[2][n] * dV * rho * a[1];
            }
            if (massFlag)
                for (int m = 0; m < 4; m++) {
                    // Consistent mass, with no coupling between x and y. For density 1 on a square
                    // of side 2, M(0, 0) is 0.622^2 + 2 x 0.1667^2 + 0.0447^2 = 4/9, and each row
                    // adds up to 1, a quarter of the total mass 4.
                    const double value = rho * shp[2][n] * shp[2][m] * dV;
                    w.M(2 * n, 2 * m) += value;
                    w.M(2 * n + 1, 2 * m + 1) += value;
                }
        }
    }
}

const Matrix &EnhancedQuad::getMass() {
    computeInertia(true, false);
    return work().M;
}

void EnhancedQuad::zeroLoad() {
    // A missing vector means no load; addInertiaLoadToUnbalance creates it when first needed.
    if (elementLoad != nullptr)
        elementLoad->Zero();
}

// Every element load is refused, so elementLoad only gathers inertia terms.
int EnhancedQuad::addLoad(ElementalLoad *, double) {
    *consoleStream << "EnhancedQuad::addLoad - load type unknown for ele with tag: " << getTag()
                   << "\n";
    return -1;
}

int EnhancedQuad::addInertiaLoadToUnbalance(const Vector &accel) {
    if (!attached() || !isComplete())
        return 0;
    bool anyMass = false;
    for (NDMaterial *m : pointMaterials)
        anyMass = anyMass || m->getDensity() != 0.0;
    // Leaves before a mass is formed or a load vector created, as the contribution would be zero.
    if (!anyMass)
        return 0;
    // M and r both live in the shared store, so no other EnhancedQuad request may come between
    // here and the product below.
    const Matrix &M = getMass();
    Vector &r = work().accel;
    for (int a = 0; a < 4; a++) {
        const Vector &rv = nodePointers[a]->getRV(accel);
        r(2 * a) = rv(0);
        r(2 * a + 1) = rv(1);
    }
    if (elementLoad == nullptr)
        elementLoad = new Vector(8);
    // Subtracts M r from the load. The resisting force subtracts the load in turn, so M r ends up
    // there with a plus sign.
    elementLoad->addMatrixVector(1.0, M, r, -1.0);
    return 0;
}

const Vector &EnhancedQuad::getResistingForce() {
    formEnhancedState(false);
    // Subtracting in place cannot pile up over repeated calls, because formEnhancedState starts P
    // from zero each time.
    Vector &P = work().P;
    if (elementLoad != nullptr)
        P -= *elementLoad;
    return P;
}

const Vector &EnhancedQuad::getResistingForceIncInertia() {
    EnhancedWork &w = work();
    formEnhancedState(false);
    // Must follow formEnhancedState, which zeroes the w.P that the inertia forces are added to.
    computeInertia(false, true);
    // Copied before the damping forces are asked for: a stiffness formed on the way would zero
    // w.P, while nothing in formEnhancedState touches PIncInertia.
    w.PIncInertia = w.P;
    if (alphaM != 0.0 || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
        w.PIncInertia += getRayleighDampingForces();
    if (elementLoad != nullptr)
        w.PIncInertia -= *elementLoad;
    return w.PIncInertia;
}

// The commit ends the step's reuse of the state: what the materials answer
// may change between steps (a stage or a parameter reaches them without the
// element), so the next step's first request determines the state again.
int EnhancedQuad::commitState() {
    // A failure in the base class is reported, yet the materials are still committed and their
    // codes added to the result.
    int result = Element::commitState();
    if (result != 0)
        *consoleStream << "EnhancedQuad::commitState () - failed in base class";
    for (NDMaterial *m : pointMaterials)
        if (m != nullptr)
            result += m->commitState();
    stateDetermined = false;
    return result;
}

int EnhancedQuad::revertToLastCommit() {
    // The materials step back while the trial displacements may stay as they are, so comparing
    // displacements alone would take an outdated state for the current one.
    stateDetermined = false;
    int result = 0;
    for (NDMaterial *m : pointMaterials)
        if (m != nullptr)
            result += m->revertToLastCommit();
    return result;
}

int EnhancedQuad::revertToStart() {
    stateDetermined = false;
    // Cleared along with the materials, so the next iteration starts without any enhanced strain.
    enhancedParameters.Zero();
    int result = 0;
    for (NDMaterial *m : pointMaterials)
        if (m != nullptr)
            result += m->revertToStart();
    return result;
}

// No parameter is offered, so any name gets -1.
int EnhancedQuad::setParameter(const char **, int, Information &) {
    return -1;
}

int EnhancedQuad::updateParameter(int, Information &) {
    return -1;
}

void EnhancedQuad::Print(MessageStream &s, int flag) {
    s << "\n";
    s << "Enhanced Strain Four Node Quad \n";
    s << "Element Number: " << getTag() << "\n";
    s << "Node 1 : " << externalNodes(0) << "\n";
    s << "Node 2 : " << externalNodes(1) << "\n";
    s << "Node 3 : " << externalNodes(2) << "\n";
    s << "Node 4 : " << externalNodes(3) << "\n";
    s << "Material Information : \n ";
    // The constructor copies one material to all four points, so the first is printed for all.
    if (pointMaterials[0] != nullptr)
        pointMaterials[0]->Print(s, flag);
    s << "\n";
}

// Drawn at the committed displacements; an element without its nodes or
// materials draws nothing.
int EnhancedQuad::displaySelf(Renderer &viewer, int displayMode, float fact) {
    if (!attached() || !isComplete())
        return 0;
    static Vector values(4);
    static Matrix corners(4, 3);
    // The static vector still holds the last drawn element's values. Modes 1 to 3 choose stress
    // components 0 to 2, and corner i takes the stress of point i, the nearest one; other modes
    // leave zeros.
    values.Zero();
    if (displayMode >= 1 && displayMode <= 3)
        for (int i = 0; i < 4; i++)
            values(i) = pointMaterials[i]->getStress()(displayMode - 1);
    continuum_support::deformedCorners(nodePointers, nullptr, 2, fact, corners);
    return viewer.drawPolygon(corners, values);
}

int EnhancedQuad::sendSelf(int commitTag, ObjectChannel &channel) {
    if (!isComplete())
        return -1;
    const int dbTag = getDbTag();
    // Layout shared with recvSelf: 0 to 3 the materials' class tags, 4 to 7 their database tags, 8
    // to 11 the node tags, 12 the element's tag. A change here needs the same change there.
    static ID idData(13);
    for (int i = 0; i < 4; i++) {
        idData(i) = pointMaterials[i]->getClassTag();
        int matDbTag = pointMaterials[i]->getDbTag();
        // A material without a database tag gets one from the channel and keeps it, so later sends
        // use the same tag. If the channel answers 0, the material is left as it is.
        if (matDbTag == 0) {
            matDbTag = channel.newDbTag();
            if (matDbTag != 0)
                pointMaterials[i]->setDbTag(matDbTag);
        }
        idData(i + 4) = matDbTag;
        idData(i + 8) = externalNodes(i);
    }
    idData(12) = getTag();
    int result = channel.sendID(dbTag, commitTag, idData);
    if (result < 0) {
        *consoleStream << "WARNING EnhancedQuad::sendSelf() - " << getTag()
                       << " failed to send ID\n";
        return result;
    }
    // The order of the messages is fixed: the ID, the enhanced parameters, then materials 0 to 3.
    // recvSelf reads them in the same order.
    result += channel.sendVector(dbTag, commitTag, enhancedParameters);
    if (result < 0) {
        *consoleStream << "WARNING EnhancedQuad::sendSelf() - " << getTag()
                       << " failed to send Vector\n";
        return result;
    }
    for (int i = 0; i < 4; i++) {
        result += pointMaterials[i]->sendSelf(commitTag, channel);
        if (result < 0) {
            *consoleStream << "WARNING EnhancedQuad::sendSelf() - " << getTag()
                           << " failed to send its Material\n";
            return result;
        }
    }
    return result;
}

int EnhancedQuad::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    // What arrives replaces parameters and material states, so a state kept from before no longer
    // applies.
    stateDetermined = false;
    const int dbTag = getDbTag();
    static ID idData(13);
    int result = channel.recvID(dbTag, commitTag, idData);
    if (result < 0) {
        *consoleStream << "WARNING EnhancedQuad::recvSelf() - " << getTag()
                       << " failed to receive ID\n";
        return result;
    }
    setTag(idData(12));
    for (int i = 0; i < 4; i++)
        externalNodes(i) = idData(i + 8);
    result += channel.recvVector(dbTag, commitTag, enhancedParameters);
    if (result < 0) {
        *consoleStream << "WARNING EnhancedQuad::recvSelf() - " << getTag()
                       << " failed to receive Vector\n";
        return result;
    }
    for (int i = 0; i < 4; i++) {
        // A material of the right class is kept and filled by its own recvSelf; only a missing one
        // or one of another class is replaced.
        if (pointMaterials[i] == nullptr || pointMaterials[i]->getClassTag() != idData(i)) {
            // A material the broker cannot make fails the receipt; the
            // element then holds no materials rather than a partial set.
            NDMaterial *fresh = broker.getNewNDMaterial(idData(i));
            if (fresh == nullptr) {
                *consoleStream << "EnhancedQuad::recvSelf() - Broker could not create NDMaterial "
                                  "of class type "
                               << idData(i) << "\n";
                for (NDMaterial *&m : pointMaterials) {
                    delete m;
                    m = nullptr;
                }
                return -1;
            }
            delete pointMaterials[i];
            pointMaterials[i] = fresh;
        }
        // Set before the material receives, so that it can ask the channel under the tag it was
        // sent with.
        pointMaterials[i]->setDbTag(idData(i + 4));
        result += pointMaterials[i]->recvSelf(commitTag, channel, broker);
        if (result < 0) {
            *consoleStream << "EnhancedQuad::recvSelf() - material " << i
                           << "failed to recv itself\n";
            return result;
        }
    }
    return result;
}
