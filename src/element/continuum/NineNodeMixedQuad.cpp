/*
 * Computes stiffness, mass and nodal forces of a nine-node plane element whose volume change is
 * replaced by a field linear in the natural coordinates, while the other strain parts come
 * straight from the displacements. formResidAndTangent does the core work in two passes over the
 * Gauss points: the first gathers geometry and fits the projection, the second gives strains to
 * the point materials and sums their stresses or tangents. formInertiaTerms adds the density
 * terms. Both fill one static work area, so the force methods depend on order: residual first,
 * inertia on top of it, element load subtracted last.
 */
#include "element/continuum/NineNodeMixedQuad.h"

#include "core/ClassTags.h"
#include <cmath>

#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "domain/Renderer.h"
#include "element/continuum/ContinuumElementSupport.h"
#include "material/continuum/NDMaterial.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

const int nineNodeClassTag = classTags::element::NineNodeMixedQuad;
// Three-point Gauss rule on [-1, 1]. The weights 5/9, 8/9 and 5/9 sum to 2, so the nine products
// used over the element sum to 4, the area of the natural square.
const double sg[3] = {-std::sqrt(0.6), 0.0, std::sqrt(0.6)};
const double wg[3] = {0.5555555555555556, 0.8888888888888888, 0.5555555555555556};
const double oneThird = 0.3333333333333333;
// For each node, the index of the one-dimensional function it takes in xi and in eta: 0 is the one
// for -1, 1 for +1 and 2 for 0. Node index 4 has the pair (2, 0), so it sits at (0, -1), midway
// between nodes 0 and 1. The node order must agree with the outline in displaySelf.
const int positionXi[9] = {0, 1, 1, 0, 2, 1, 2, 0, 2};
const int positionEta[9] = {0, 0, 1, 1, 0, 2, 1, 2, 2};

// The first pass of formResidAndTangent leaves shp, natural, dvol and H here for its second pass.
// One instance serves the whole class, so two elements cannot be evaluated at the same time on
// different threads.
struct NineWork {
    double xl[2][9];
    double shp[9][3][9]; // per point: dN/dx, dN/dy, N per node
    double natural[9][2];
    double dvol[9];
    double H[2][9][3]; // projected-derivative coefficients per direction and node
    Matrix stiff{18, 18};
    Vector resid{18};
    Matrix mass{18, 18};
    Vector residIncInertia{18};
    Vector strain{4};
    Vector accel{18};
};

NineWork &work() {
    static NineWork w;
    return w;
}

// The quadratic one-dimensional functions for positions -1, +1, 0.
void lagrange(double s, double l[3], double dl[3]) {
    // Each function is 1 at its own position and 0 at the other two. At s = 1 the values are 0, 1,
    // 0 and the slopes 0.5, 1.5, -2; the slopes sum to zero, so a constant field has no gradient.
    l[0] = 0.5 * s * (s - 1.0);
    l[1] = 0.5 * s * (s + 1.0);
    l[2] = 1.0 - s * s;
    dl[0] = 0.5 * (2.0 * s - 1.0);
    dl[1] = 0.5 * (2.0 * s + 1.0);
    dl[2] = -2.0 * s;
}

// Shape values and global derivatives at (xi, eta); returns det J.
double shapeFunction(double xi, double eta, const double xl[2][9], double shp[3][9]) {
    double lx[3], dlx[3], ly[3], dly[3];
    lagrange(xi, lx, dlx);
    lagrange(eta, ly, dly);
    double dNdxi[9], dNdeta[9];
    for (int n = 0; n < 9; n++) {
        shp[2][n] = lx[positionXi[n]] * ly[positionEta[n]];
        dNdxi[n] = dlx[positionXi[n]] * ly[positionEta[n]];
        dNdeta[n] = lx[positionXi[n]] * dly[positionEta[n]];
    }
    // J[r][0] and J[r][1] are the derivatives of coordinate r by xi and by eta, so the columns are
    // the two natural tangents.
    double J[2][2] = {{0, 0}, {0, 0}};
    for (int n = 0; n < 9; n++) {
        J[0][0] += dNdxi[n] * xl[0][n];
        J[0][1] += dNdeta[n] * xl[0][n];
        J[1][0] += dNdxi[n] * xl[1][n];
        J[1][1] += dNdeta[n] * xl[1][n];
    }
    const double det = J[0][0] * J[1][1] - J[1][0] * J[0][1];
    // Chain rule with the inverse of J written out. For a regular element, counter-clockwise nodes
    // make det positive; the opposite order would turn the sign of det and with it the sign of the
    // point volumes.
    for (int n = 0; n < 9; n++) {
        shp[0][n] = dNdxi[n] * J[1][1] / det - dNdeta[n] * J[1][0] / det;
        shp[1][n] = -dNdxi[n] * J[0][1] / det + dNdeta[n] * J[0][0] / det;
    }
    return det;
}

} // namespace

NineNodeMixedQuad::NineNodeMixedQuad(int tag, int n1, int n2, int n3, int n4, int n5, int n6,
                                     int n7, int n8, int n9, NDMaterial &m)
    : Element(tag, nineNodeClassTag), connectedNodes(9), nodePointers{}, materialPointers{},
      load(nullptr), Ki(nullptr) {
    const int tags[9] = {n1, n2, n3, n4, n5, n6, n7, n8, n9};
    for (int i = 0; i < 9; i++)
        connectedNodes(i) = tags[i];
    for (int p = 0; p < 9; p++) {
        // Every point needs its own copy because each keeps its own strain state. The order must
        // be 4: the strain rows of Bbar and the loops over stress and tangent run over four
        // components.
        materialPointers[p] = m.getCopy("AxiSymmetric2D");
        if (materialPointers[p] == nullptr || materialPointers[p]->getOrder() != 4) {
            *consoleStream << "NineNodeMixedQuad::constructor() - failed to get a material of "
                              "type: AxiSymmetric2D\n";
            // Slots after p are still null from the initialiser, so clearing 0 to p leaves no
            // material at all. isComplete() looks at slot 0 only and depends on this all-or-none
            // rule.
            for (int k = 0; k <= p; k++) {
                delete materialPointers[k];
                materialPointers[k] = nullptr;
            }
            return;
        }
    }
}

NineNodeMixedQuad::NineNodeMixedQuad()
    : Element(0, nineNodeClassTag), connectedNodes(9), nodePointers{}, materialPointers{},
      load(nullptr), Ki(nullptr) {}

// The element owns its material copies, the load vector and the cached initial stiffness. The
// nodes are only pointed to and are not deleted here.
NineNodeMixedQuad::~NineNodeMixedQuad() {
    for (NDMaterial *m : materialPointers)
        delete m;
    delete load;
    delete Ki;
}

void NineNodeMixedQuad::setDomain(Domain *theDomain) {
    if (theDomain == nullptr) {
        for (Node *&n : nodePointers)
            n = nullptr;
        return;
    }
    // If the nodes do not fit, the base class call below is skipped and the element does not
    // become attached to the Domain.
    if (!continuum_support::findNodes(*theDomain, connectedNodes, nodePointers, 2, 2,
                                      "NineNodeMixedQuad", getTag()))
        return;
    DomainItem::setDomain(theDomain);
}

// With initial set, the materials get no strain and the residual stays zero. Without it the trial
// strains are set even when only the tangent is wanted, so the tangent belongs to the nodes'
// current trial displacements. The results are cleared before the check for nodes and materials,
// so an element lacking them hands back zeros and not another element's values.
int NineNodeMixedQuad::formResidAndTangent(bool tangent, bool initial) {
    NineWork &w = work();
    if (tangent)
        w.stiff.Zero();
    w.resid.Zero();
    if (!attached() || !isComplete())
        return -1;
    for (int n = 0; n < 9; n++) {
        const Vector &c = nodePointers[n]->getCoords();
        w.xl[0][n] = c(0);
        w.xl[1][n] = c(1);
    }
    // First pass: the points and the projection of the dilatation.
    double M[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    double G[2][9][3] = {};
    for (int j = 0; j < 3; j++)
        for (int k = 0; k < 3; k++) {
            // xi follows j and eta follows k. The material slots use this numbering, and
            // formInertiaTerms must number its points the same way to read the right density.
            const int p = 3 * j + k;
            const double det = shapeFunction(sg[j], sg[k], w.xl, w.shp[p]);
            w.natural[p][0] = sg[j];
            w.natural[p][1] = sg[k];
            w.dvol[p] = det * wg[j] * wg[k];
            // The linear field at this point. M sums the products phi phi^T over the volume and G
            // sums each shape derivative times phi, which are the two sides of a least-squares
            // fit. For a square of side 2, M is diagonal with 4, 4/3 and 4/3.
            const double phi[3] = {1.0, sg[j], sg[k]};
            for (int r = 0; r < 3; r++)
                for (int c = 0; c < 3; c++)
                    M[r][c] += phi[r] * phi[c] * w.dvol[p];
            for (int d = 0; d < 2; d++)
                for (int a = 0; a < 9; a++)
                    for (int r = 0; r < 3; r++)
                        G[d][a][r] += w.shp[p][d][a] * phi[r] * w.dvol[p];
        }
    static Matrix Mmat(3, 3), Minv(3, 3), I3(3, 3);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) {
            Mmat(r, c) = M[r][c];
            I3(r, c) = r == c ? 1.0 : 0.0;
        }
    // Solving against the identity yields the inverse of M. On failure the method leaves before
    // any material has received a strain, with the residual still zero.
    if (Mmat.Solve(I3, Minv) != 0) {
        *consoleStream << "NineNodeMixedQuad - element " << getTag()
                       << ": singular dilatation matrix\n";
        return -1;
    }
    for (int d = 0; d < 2; d++)
        for (int a = 0; a < 9; a++)
            for (int r = 0; r < 3; r++) {
                // H = Minv G: the three coefficients of the fitted derivative of node a in
                // direction d. Evaluated with phi at a point, they replace the local derivative in
                // the dilatation.
                double sum = 0.0;
                for (int c = 0; c < 3; c++)
                    sum += Minv(r, c) * G[d][a][c];
                w.H[d][a][r] = sum;
            }

    int result = 0;
    for (int p = 0; p < 9; p++) {
        const double phi[3] = {1.0, w.natural[p][0], w.natural[p][1]};
        double Bbar[9][4][2];
        // Each normal row is the local strain with a third of the difference between projected and
        // local dilatation added. The three normal rows of the x column sum to (bx + 2 nx + bx -
        // nx + bx - nx) / 3 = bx, so the volume change is exactly the projected one. If bx equals
        // nx the rows become nx, 0, 0, the plain strain matrix. Row 2 is the out-of-plane normal
        // strain, which vanishes only when the two dilatations agree. The shear row is not
        // touched.
        for (int a = 0; a < 9; a++) {
            const double bx = w.H[0][a][0] * phi[0] + w.H[0][a][1] * phi[1] + w.H[0][a][2] * phi[2];
            const double by = w.H[1][a][0] * phi[0] + w.H[1][a][1] * phi[1] + w.H[1][a][2] * phi[2];
            const double nx = w.shp[p][0][a], ny = w.shp[p][1][a];
            Bbar[a][0][0] = (bx + 2.0 * nx) * oneThird;
            Bbar[a][0][1] = (by - ny) * oneThird;
            Bbar[a][1][0] = (bx - nx) * oneThird;
            Bbar[a][1][1] = (by + 2.0 * ny) * oneThird;
            Bbar[a][2][0] = (bx - nx) * oneThird;
            Bbar[a][2][1] = (by - ny) * oneThird;
            Bbar[a][3][0] = ny;
            Bbar[a][3][1] = nx;
        }
        NDMaterial *material = materialPointers[p];
        // Skipped for the initial stiffness, which must not disturb the trial state of the
        // materials.
        if (!initial) {
            Vector &eps = w.strain;
            eps.Zero();
            for (int a = 0; a < 9; a++) {
                const Vector &d = nodePointers[a]->getTrialDisp();
                for (int r = 0; r < 4; r++)
                    eps(r) += Bbar[a][r][0] * d(0) + Bbar[a][r][1] * d(1);
            }
            // A failing material does not stop the loop: the codes are summed and the remaining
            // points still get their strains.
            result += material->setTrialStrain(eps);
            const Vector &sigma = material->getStress();
            for (int a = 0; a < 9; a++)
                for (int i = 0; i < 2; i++) {
                    double sum = 0.0;
                    for (int r = 0; r < 4; r++)
                        sum += Bbar[a][r][i] * sigma(r);
                    w.resid(2 * a + i) += sum * w.dvol[p];
                }
        }
        if (tangent) {
            const Matrix &D = initial ? material->getInitialTangent() : material->getTangent();
            for (int b = 0; b < 9; b++) {
                // D Bbar for node b, with the point volume already multiplied in, so the product
                // with the rows of node a below must not apply it again.
                double DB[4][2];
                for (int r = 0; r < 4; r++)
                    for (int j = 0; j < 2; j++) {
                        double sum = 0.0;
                        for (int k = 0; k < 4; k++)
                            sum += D(r, k) * Bbar[b][k][j];
                        DB[r][j] = sum * w.dvol[p];
                    }
                for (int a = 0; a < 9; a++)
                    for (int i = 0; i < 2; i++)
                        for (int j = 0; j < 2; j++) {
                            double sum = 0.0;
                            for (int k = 0; k < 4; k++)
                                sum += Bbar[a][k][i] * DB[k][j];
                            w.stiff(2 * a + i, 2 * b + j) += sum;
                        }
            }
        }
    }
    return result;
}

int NineNodeMixedQuad::update() {
    if (!attached() || !isComplete()) {
        *consoleStream << "NineNodeMixedQuad::update - element " << getTag()
                       << " has no nodes or materials to work with\n";
        return -1;
    }
    return formResidAndTangent(false, false);
}

// The result code is dropped here because a matrix reference cannot carry it; update() is the call
// that reports a failing material.
const Matrix &NineNodeMixedQuad::getTangentStiff() {
    formResidAndTangent(true, false);
    return work().stiff;
}

bool NineNodeMixedQuad::hasConstantTangent() const {
    for (const NDMaterial *material : materialPointers)
        if (material == nullptr || !material->hasConstantTangent())
            return false;
    return true;
}

const Matrix &NineNodeMixedQuad::getInitialStiff() {
    if (Ki != nullptr)
        return *Ki;
    formResidAndTangent(true, true);
    // Cached only when nodes and materials are present. Otherwise the zero matrix of an unattached
    // element would be returned by later calls even after it had been attached.
    if (attached() && isComplete())
        Ki = new Matrix(work().stiff);
    return work().stiff;
}

// With massFlag the consistent mass is built. Without it the inertia forces of the trial
// accelerations are added to the shared residual, which is not cleared here, so
// formResidAndTangent must have run just before for the same element. It uses a local shp and
// leaves the one in the work area alone.
void NineNodeMixedQuad::formInertiaTerms(bool massFlag) {
    NineWork &w = work();
    w.mass.Zero();
    if (!attached() || !isComplete())
        return;
    for (int n = 0; n < 9; n++) {
        const Vector &c = nodePointers[n]->getCoords();
        w.xl[0][n] = c(0);
        w.xl[1][n] = c(1);
    }
    double shp[3][9];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            const double det = shapeFunction(sg[i], sg[j], w.xl, shp);
            const double dvol = wg[j] * wg[i] * det;
            double a[2] = {0, 0};
            for (int n = 0; n < 9; n++) {
                const Vector &acc = nodePointers[n]->getTrialAccel();
                a[0] += shp[2][n] * acc(0);
                a[1] += shp[2][n] * acc(1);
            }
            // The loops give xi to i and eta to j, so 3 * i + j is the same point number as in
            // formResidAndTangent.
            const double rho = materialPointers[3 * i + j]->getDensity();
            a[0] *= rho;
            a[1] *= rho;
            for (int k = 0; k < 9; k++) {
                const double t = shp[2][k] * dvol;
                if (!massFlag) {
                    w.resid(2 * k) += t * a[0];
                    w.resid(2 * k + 1) += t * a[1];
                    continue;
                }
                // rho N_k N_m dvol, equal in both directions and without coupling between them.
                // With unit density and a square of side 2, the entries of one direction sum to 4,
                // the element's area.
                for (int m = 0; m < 9; m++) {
                    const double value = shp[2][m] * rho * t;
                    w.mass(2 * k, 2 * m) += value;
                    w.mass(2 * k + 1, 2 * m + 1) += value;
                }
            }
        }
}

const Matrix &NineNodeMixedQuad::getMass() {
    formInertiaTerms(true);
    return work().mass;
}

void NineNodeMixedQuad::zeroLoad() {
    if (load != nullptr)
        load->Zero();
}

int NineNodeMixedQuad::addLoad(ElementalLoad *, double) {
    *consoleStream << "NineNodeMixedQuad::addLoad - load type unknown for ele with tag: "
                   << getTag() << "\n";
    return -1;
}

// Puts -M r into the element load, where r holds the nodes' own vectors for the given
// acceleration. The load is subtracted from the residual later, so the term appears there as +M r.
// Without density there is nothing to add and no load vector is allocated.
int NineNodeMixedQuad::addInertiaLoadToUnbalance(const Vector &accel) {
    if (!attached() || !isComplete())
        return 0;
    bool anyMass = false;
    for (NDMaterial *m : materialPointers)
        anyMass = anyMass || m->getDensity() != 0.0;
    if (!anyMass)
        return 0;
    formInertiaTerms(true);
    Vector &r = work().accel;
    for (int n = 0; n < 9; n++) {
        const Vector &rv = nodePointers[n]->getRV(accel);
        r(2 * n) = rv(0);
        r(2 * n + 1) = rv(1);
    }
    if (load == nullptr)
        load = new Vector(18);
    // Scales the present load by 1.0 and adds -1.0 times the product, so repeated calls accumulate
    // until zeroLoad().
    load->addMatrixVector(1.0, work().mass, r, -1.0);
    return 0;
}

const Vector &NineNodeMixedQuad::getResistingForce() {
    formResidAndTangent(false, false);
    // The load is taken off in place in the shared residual. This does not build up over calls,
    // because formResidAndTangent clears the residual each time.
    Vector &P = work().resid;
    if (load != nullptr)
        P -= *load;
    return P;
}

const Vector &NineNodeMixedQuad::getResistingForceIncInertia() {
    NineWork &w = work();
    formResidAndTangent(false, false);
    formInertiaTerms(false);
    // The sum is copied to its own vector before damping is asked for: the stiffness methods go
    // through formResidAndTangent, which clears resid, and would wipe the forces gathered so far.
    w.residIncInertia = w.resid;
    if (alphaM != 0.0 || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
        w.residIncInertia += getRayleighDampingForces();
    if (load != nullptr)
        w.residIncInertia -= *load;
    return w.residIncInertia;
}

const Vector &NineNodeMixedQuad::getPointStrain(int p) {
    return materialPointers[p]->getStrain();
}

// A failure in the base class is reported, but the materials are committed all the same; the
// returned sum carries both kinds of failure.
int NineNodeMixedQuad::commitState() {
    int result = Element::commitState();
    if (result != 0)
        *consoleStream << "NineNodeMixedQuad::commitState () - failed in base class\n";
    for (NDMaterial *m : materialPointers)
        if (m != nullptr)
            result += m->commitState();
    return result;
}

int NineNodeMixedQuad::revertToLastCommit() {
    int result = 0;
    for (NDMaterial *m : materialPointers)
        if (m != nullptr)
            result += m->revertToLastCommit();
    return result;
}

int NineNodeMixedQuad::revertToStart() {
    int result = 0;
    for (NDMaterial *m : materialPointers)
        if (m != nullptr)
            result += m->revertToStart();
    return result;
}

int NineNodeMixedQuad::setParameter(const char **, int, Information &) {
    return -1;
}

int NineNodeMixedQuad::updateParameter(int, Information &) {
    return -1;
}

void NineNodeMixedQuad::Print(MessageStream &s, int flag) {
    s << "\n";
    s << "Nine Node Quad -- Mixed Pressure/Volume -- Plane Strain \n";
    s << "Element Number " << getTag() << "\n";
    for (int n = 0; n < 9; n++)
        s << "Node " << n + 1 << " : " << connectedNodes(n) << "\n";
    s << "Material Information : \n ";
    if (materialPointers[0] != nullptr)
        materialPointers[0]->Print(s, flag);
    s << "\n";
}

// The outline runs corner, mid-side, corner, ... round the element; drawn
// at the committed displacements. An element without its nodes draws
// nothing.
int NineNodeMixedQuad::displaySelf(Renderer &viewer, int, float fact) {
    if (!attached())
        return 0;
    static const int outline[8] = {0, 4, 1, 5, 2, 6, 3, 7};
    static Vector values(8);
    static Matrix corners(8, 3);
    for (int i = 0; i < 8; i++)
        values(i) = 1.0;
    continuum_support::deformedCorners(nodePointers, outline, 2, fact, corners);
    return viewer.drawPolygon(corners, values);
}

int NineNodeMixedQuad::sendSelf(int commitTag, ObjectChannel &channel) {
    if (!isComplete())
        return -1;
    // Layout: 0 to 8 the material class tags, 9 to 17 their database tags, 18 the element tag, 19
    // to 27 the node tags. recvSelf reads the same positions, so both must change together.
    static ID idData(28);
    for (int i = 0; i < 9; i++) {
        idData(i) = materialPointers[i]->getClassTag();
        int matDbTag = materialPointers[i]->getDbTag();
        // A material without a database tag gets one from the channel before the ID is sent, since
        // the receiver needs that tag to fetch the material. A channel that answers 0 leaves the
        // material's tag as it is.
        if (matDbTag == 0) {
            matDbTag = channel.newDbTag();
            if (matDbTag != 0)
                materialPointers[i]->setDbTag(matDbTag);
        }
        idData(i + 9) = matDbTag;
        idData(19 + i) = connectedNodes(i);
    }
    idData(18) = getTag();
    int result = channel.sendID(getDbTag(), commitTag, idData);
    if (result < 0) {
        *consoleStream << "WARNING NineNodeMixedQuad::sendSelf() - " << getTag()
                       << " failed to send ID\n";
        return result;
    }
    // The materials go out after the ID, because the receiver must know their class tags before it
    // can create objects to receive them.
    for (int i = 0; i < 9; i++) {
        result += materialPointers[i]->sendSelf(commitTag, channel);
        if (result < 0) {
            *consoleStream << "WARNING NineNodeMixedQuad::sendSelf() - " << getTag()
                           << " failed to send its Material\n";
            return result;
        }
    }
    return result;
}

int NineNodeMixedQuad::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    static ID idData(28);
    int result = channel.recvID(getDbTag(), commitTag, idData);
    if (result < 0) {
        *consoleStream << "WARNING NineNodeMixedQuad::recvSelf() - " << getTag()
                       << "  failed to receive ID\n";
        return result;
    }
    setTag(idData(18));
    for (int i = 0; i < 9; i++)
        connectedNodes(i) = idData(19 + i);
    for (int i = 0; i < 9; i++) {
        // A material of the right class is kept and refilled; otherwise the broker supplies a new
        // one, and the old one is deleted only once that has succeeded.
        if (materialPointers[i] == nullptr || materialPointers[i]->getClassTag() != idData(i)) {
            NDMaterial *fresh = broker.getNewNDMaterial(idData(i));
            if (fresh == nullptr) {
                *consoleStream << "NineNodeMixedQuad::recvSelf() - Broker could not create "
                                  "NDMaterial of class type"
                               << idData(i) << "\n";
                // Dropping all materials, also those already received, keeps the all-or-none rule,
                // so isComplete() reports false.
                for (NDMaterial *&m : materialPointers) {
                    delete m;
                    m = nullptr;
                }
                return -1;
            }
            delete materialPointers[i];
            materialPointers[i] = fresh;
        }
        // The tag must be in place before the material receives itself, just as this element uses
        // its own tag to fetch the ID.
        materialPointers[i]->setDbTag(idData(i + 9));
        result += materialPointers[i]->recvSelf(commitTag, channel, broker);
        if (result < 0) {
            *consoleStream << "NineNodeMixedQuad::recvSelf() - material " << i
                           << "failed to recv itself\n";
            return result;
        }
    }
    return result;
}
