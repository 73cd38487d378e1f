/*
 * Computes stiffness, mass and nodal forces of a flat four-node shell with six dofs per node,
 * joining membrane, bending and transverse shear strains with a penalty on the rotation about the
 * normal. setDomain fixes the local axes, the flattened coordinates and the penalty stiffness;
 * formGeometry turns them into strain matrices kept in the element and reused while the parameter
 * stamp stays the same. formResidAndTangent passes the strains to four sections and sums their
 * resultants and tangents. Results are written to a static work area shared by the shells, so the
 * force methods form the stress part first, add inertia, and subtract the element load last.
 */
#include "element/continuum/ShellMITC4.h"

#include "core/ClassTags.h"
#include <cmath>

#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "domain/Renderer.h"
#include "element/continuum/ContinuumElementSupport.h"
#include "element/continuum/ShellMITC4Kinematics.h"
#include "material/section/SectionForceDeformation.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

const int shellClassTag = classTags::element::ShellMITC4;
// The 2 x 2 Gauss points at 1 / sqrt(3), listed in the order of the corners, so point k is the one
// nearest to node k. displaySelf uses this when it gives corner k the value of point k.
const double c = 1.0 / 1.7320508075688772;
const double sg[4] = {-c, c, c, -c};
const double tg[4] = {-c, -c, c, c};
const double wg[4] = {1.0, 1.0, 1.0, 1.0};
// Half the natural coordinates of the corners, which lets a shape function be written as the
// product of (0.5 + xi s) and (0.5 + eta t).
const double cornerS[4] = {-0.5, 0.5, 0.5, -0.5};
const double cornerT[4] = {-0.5, -0.5, 0.5, 0.5};

// J0, J0inv, the tying-point arrays and the correction are needed only while formGeometry runs.
// What must outlive that call is kept in the element's own geometry, since another shell may
// overwrite this storage.
struct ShellWork {
    Matrix K{24, 24};
    Vector P{24};
    Matrix M{24, 24};
    Vector PIncInertia{24};
    Vector accel{24};
    Vector strain{8};
    double gammaB1[4][3]; // tying-point shear arrays, per node
    double gammaD1[4][3];
    double gammaA2[4][3];
    double gammaC2[4][3];
    double correction[4][2][3]; // shear correction, per node
    double J0[2][2], J0inv[2][2];
};

ShellWork &work() {
    static ShellWork w;
    return w;
}

// Fills shp with the two local derivatives and the value per node and returns the Jacobian
// determinant. At xi = eta = -1, node 0 gives (0.5 + 0.5)(0.5 + 0.5) = 1 and the other nodes give
// 0.
double shape2d(double xi, double eta, const double xl[2][4], double shp[3][4]) {
    double dNdxi[4], dNdeta[4];
    for (int i = 0; i < 4; i++) {
        shp[2][i] = (0.5 + xi * cornerS[i]) * (0.5 + eta * cornerT[i]);
        dNdxi[i] = (0.5 + eta * cornerT[i]) * cornerS[i];
        dNdeta[i] = (0.5 + xi * cornerS[i]) * cornerT[i];
    }
    double X[2][2] = {{0, 0}, {0, 0}};
    for (int i = 0; i < 4; i++)
        for (int r = 0; r < 2; r++) {
            X[r][0] += dNdxi[i] * xl[r][i];
            X[r][1] += dNdeta[i] * xl[r][i];
        }
    const double detJ = X[0][0] * X[1][1] - X[0][1] * X[1][0];
    // S is the inverse of X: its first column holds the derivatives of xi and eta by the first
    // local coordinate, its second column those by the second, which is what the chain rule below
    // needs.
    const double S[2][2] = {{X[1][1] / detJ, -X[0][1] / detJ}, {-X[1][0] / detJ, X[0][0] / detJ}};
    for (int i = 0; i < 4; i++) {
        shp[0][i] = S[0][0] * dNdxi[i] + S[1][0] * dNdeta[i];
        shp[1][i] = S[0][1] * dNdxi[i] + S[1][1] * dNdeta[i];
    }
    return detJ;
}

// The columns of J are the tangents along xi and eta. Row 0 of Jinv is the gradient of xi and row
// 1 that of eta.
void jacobianAt(double xi, double eta, const double xl[2][4], double J[2][2], double Jinv[2][2]) {
    J[0][0] = J[0][1] = J[1][0] = J[1][1] = 0.0;
    for (int i = 0; i < 4; i++) {
        const double dNdxi = (0.5 + eta * cornerT[i]) * cornerS[i];
        const double dNdeta = (0.5 + xi * cornerS[i]) * cornerT[i];
        for (int r = 0; r < 2; r++) {
            J[r][0] += dNdxi * xl[r][i];
            J[r][1] += dNdeta * xl[r][i];
        }
    }
    const double det = J[0][0] * J[1][1] - J[0][1] * J[1][0];
    Jinv[0][0] = J[1][1] / det;
    Jinv[1][1] = J[0][0] / det;
    Jinv[0][1] = -J[0][1] / det;
    Jinv[1][0] = -J[1][0] / det;
}

// Columns (w, theta1, theta2): gamma13 = (N,1, 0, N), gamma23 = (N,2, -N, 0).
void pointShear(int i, const double shp[3][4], double out[2][3]) {
    // A rigid tilt must give no shear: with w growing by 1 per unit length along the first axis
    // and theta2 = -1, gamma13 is 1 - 1 = 0.
    out[0][0] = shp[0][i], out[0][1] = 0.0, out[0][2] = shp[2][i];
    out[1][0] = shp[1][i], out[1][1] = -shp[2][i], out[1][2] = 0.0;
}

// Samples the shear at the four mid-sides, along xi on the sides eta = -1 and +1 and along eta on
// the sides xi = -1 and +1. The shear of the displacement field would lock a thin shell at the
// Gauss points, so the element interpolates these samples. J0 must already be set.
void tyingPointShear(ShellWork &w, const double xl[2][4]) {
    // The tangents of the element's centre, used at all four tying points. assumedShear goes back
    // with the inverse of the same J0, so the two have to stay a pair.
    const double a1[2] = {w.J0[0][0], w.J0[1][0]};
    const double a2[2] = {w.J0[0][1], w.J0[1][1]};
    double shp[3][4], ps[2][3];
    struct Tie {
        double xi, eta;
        const double *a;
        double (*gamma)[3];
    } ties[4] = {{0.0, -1.0, a1, w.gammaB1},
                 {0.0, 1.0, a1, w.gammaD1},
                 {-1.0, 0.0, a2, w.gammaA2},
                 {1.0, 0.0, a2, w.gammaC2}};
    for (const Tie &t : ties) {
        shape2d(t.xi, t.eta, xl, shp);
        for (int i = 0; i < 4; i++) {
            pointShear(i, shp, ps);
            for (int j = 0; j < 3; j++)
                t.gamma[i][j] = t.a[0] * ps[0][j] + t.a[1] * ps[1][j];
        }
    }
}

// 0.5 J0inv^T Gamma with the tying-point interpolation Gamma at (xi, eta).
void assumedShear(const ShellWork &w, int i, double xi, double eta, double out[2][3]) {
    // Linear interpolation between opposite sides; the factor 0.5 is applied below. At eta = -1
    // the first row is 2 gammaB1, which becomes gammaB1 after halving, so the sampled value is met
    // on its own side.
    double gamma[2][3];
    for (int j = 0; j < 3; j++) {
        gamma[0][j] = (1.0 - eta) * w.gammaB1[i][j] + (1.0 + eta) * w.gammaD1[i][j];
        gamma[1][j] = (1.0 - xi) * w.gammaA2[i][j] + (1.0 + xi) * w.gammaC2[i][j];
    }
    // Multiplying by the transposed inverse turns the components along xi and eta into the local
    // components gamma13 and gamma23.
    for (int r = 0; r < 2; r++)
        for (int j = 0; j < 3; j++)
            out[r][j] = 0.5 * (w.J0inv[0][r] * gamma[0][j] + w.J0inv[1][r] * gamma[1][j]);
}

} // namespace

// The flat element moves with the node's projection on the mean plane, a
// height h below the node along g3: its translation is u - h theta x g3 with
// the node's own rotation theta. The blocks that act on the translations
// take that share of the rotation columns.
void ShellMITC4::linkToMeanPlane(double h, double (&B)[8][6], double (&drill)[6]) const {
    // theta x g3 = X theta.
    const double X[3][3] = {{0.0, g3[2], -g3[1]}, {-g3[2], 0.0, g3[0]}, {g3[1], -g3[0], 0.0}};
    // The translation columns must be complete before this runs; they are read here and not
    // changed. With g3 = (0, 0, 1) and h = 0.1, a row whose first two entries are b0 and b1 gets
    // +0.1 b1 in column 3 and -0.1 b0 in column 4. Rows without translation terms, such as
    // bending, stay as they were.
    for (int q = 0; q < 3; q++) {
        for (int r = 0; r < 8; r++)
            B[r][3 + q] -= h * (B[r][0] * X[0][q] + B[r][1] * X[1][q] + B[r][2] * X[2][q]);
        drill[3 + q] -= h * (drill[0] * X[0][q] + drill[1] * X[1][q] + drill[2] * X[2][q]);
    }
}

ShellMITC4::ShellMITC4(int tag, int n1, int n2, int n3, int n4, SectionForceDeformation &section)
    : Element(tag, shellClassTag), connectedExternalNodes(4), nodePointers{},
      Ktt(0.0), materialPointers{}, xl{}, g1{}, g2{}, g3{}, warp{}, warped(false), load(nullptr),
      Ki(nullptr) {
    connectedExternalNodes(0) = n1;
    connectedExternalNodes(1) = n2;
    connectedExternalNodes(2) = n3;
    connectedExternalNodes(3) = n4;
    for (int k = 0; k < 4; k++) {
        materialPointers[k] = section.getCopy();
        // The element's blocks have eight rows: a section of another order
        // would be read past its end.
        if (materialPointers[k] == nullptr || materialPointers[k]->getOrder() != 8) {
            *consoleStream << "ShellMITC4::constructor - failed to get a material of type: "
                              "ShellSection\n";
            // The slots after k are still null, so this leaves the element without any section and
            // not with a partial set.
            for (int j = 0; j <= k; j++) {
                delete materialPointers[j];
                materialPointers[j] = nullptr;
            }
            return;
        }
    }
}

ShellMITC4::ShellMITC4()
    : Element(0, shellClassTag), connectedExternalNodes(4), nodePointers{},
      Ktt(0.0), materialPointers{}, xl{}, g1{}, g2{}, g3{}, warp{}, warped(false), load(nullptr),
      Ki(nullptr) {}

// Sections, load and cached stiffness belong to the element; the nodes are not deleted here.
ShellMITC4::~ShellMITC4() {
    for (SectionForceDeformation *s : materialPointers)
        delete s;
    delete load;
    delete Ki;
}

void ShellMITC4::setDomain(Domain *theDomain) {
    // A zero stamp cannot match in formGeometry, so the strain matrices are built anew after any
    // change of nodes.
    geometry.stamp = 0;
    if (theDomain == nullptr) {
        for (Node *&n : nodePointers)
            n = nullptr;
        return;
    }
    for (int i = 0; i < 4; i++)
        if (theDomain->getNode(connectedExternalNodes(i)) == nullptr)
            *consoleStream << "ShellMITC4::setDomain - no node " << connectedExternalNodes(i)
                           << " exists in the model\n";
    // The basis reads the node coordinates and so has to wait for findNodes. The drilling
    // stiffness needs only the sections and is left as it is for a shell that has none.
    if (continuum_support::findNodes(*theDomain, connectedExternalNodes, nodePointers, 6, 3,
                                     "ShellMITC4", getTag())) {
        if (isComplete())
            Ktt = computeDrillingStiffness();
        computeBasis();
    }
    // A shell whose nodes do not fit stays outside the Domain, which
    // refuses it.
    if (attached())
        DomainItem::setDomain(theDomain);
}

// Derives the local axes, the in-plane coordinates and the height of each node over the mean
// plane, all from the nodal coordinates. formGeometry reads the results, so this must run before
// it.
void ShellMITC4::computeBasis() {
    double P[4][3];
    for (int i = 0; i < 4; i++) {
        const Vector &x = nodePointers[i]->getCoords();
        for (int k = 0; k < 3; k++)
            P[i][k] = x(k);
    }
    double length = 0.0;
    for (int k = 0; k < 3; k++) {
        // The vector between the middles of sides 3-0 and 1-2, as node indices, made a unit vector
        // afterwards. The average over two sides gives a usable direction for a warped
        // quadrilateral too.
        g1[k] = 0.5 * (P[2][k] + P[1][k] - P[3][k] - P[0][k]);
        length += g1[k] * g1[k];
    }
    length = std::sqrt(length);
    for (double &v : g1)
        v /= length;
    double dot = 0.0;
    for (int k = 0; k < 3; k++) {
        g2[k] = 0.5 * (P[3][k] + P[2][k] - P[1][k] - P[0][k]);
        dot += g2[k] * g1[k];
    }
    length = 0.0;
    for (int k = 0; k < 3; k++) {
        // Removes the part along g1, so the axes are orthogonal even in a skewed element; g3 then
        // follows as their cross product.
        g2[k] -= dot * g1[k];
        length += g2[k] * g2[k];
    }
    length = std::sqrt(length);
    for (double &v : g2)
        v /= length;
    Vector a(g1, 3), b(g2, 3);
    Vector n = crossProduct(a, b);
    for (int k = 0; k < 3; k++)
        g3[k] = n(k);
    double mean = 0.0;
    for (int i = 0; i < 4; i++) {
        xl[0][i] = P[i][0] * g1[0] + P[i][1] * g1[1] + P[i][2] * g1[2];
        xl[1][i] = P[i][0] * g2[0] + P[i][1] * g2[1] + P[i][2] * g2[2];
        warp[i] = P[i][0] * g3[0] + P[i][1] * g3[1] + P[i][2] * g3[2];
        mean += 0.25 * warp[i];
    }
    // Heights below round-off of the element's size are those of a flat
    // element: it is left exactly as it was, without links.
    double size = 0.0;
    for (int k = 0; k < 3; k++)
        size =
            std::fmax(size, std::fmax(std::fabs(P[2][k] - P[0][k]), std::fabs(P[3][k] - P[1][k])));
    // Since g3 is normal to both mid-side vectors, the heights about their mean alternate in sign
    // with equal size. A unit square with corners lifted by 0.01, -0.01, 0.01, -0.01 keeps a
    // vertical g3 and has just these values as warp.
    warped = false;
    for (double &h : warp) {
        h -= mean;
        if (std::fabs(h) > 1.0e-12 * size)
            warped = true;
    }
    // Small remainders are set to exact zero, so warp and the flag agree.
    if (!warped)
        for (double &h : warp)
            h = 0.0;
}

// Takes the smallest eigenvalue of the 3 x 3 membrane block of the first section's initial tangent
// as penalty, so the drilling term is no stiffer than the softest membrane mode. For an isotropic
// plane-stress block with E times thickness 1 and Poisson's ratio 0.25 the eigenvalues are 1.333,
// 0.8 and 0.4, and 0.4 is returned.
double ShellMITC4::computeDrillingStiffness() {
    static Matrix membrane(3, 3);
    const Matrix &D = materialPointers[0]->getInitialTangent();
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            membrane(i, j) = D(i, j);
    Vector values = jacobiEigenvalues(membrane);
    double smallest = values(0);
    for (int i = 1; i < 3; i++)
        smallest = std::fmin(smallest, values(i));
    return smallest;
}

// Builds the strain matrices, shape functions, point areas and drilling rows that the stiffness,
// force and mass methods share. It needs the local coordinates of computeBasis and does not depend
// on displacements.
void ShellMITC4::formGeometry() {
    // Zero stands for no usable stamp: the geometry is then rebuilt on each call. Otherwise an
    // unchanged stamp means the stored matrices still hold.
    const long long stamp = currentParameterStamp();
    if (stamp != 0 && stamp == geometry.stamp)
        return;
    ShellWork &w = work();
    // J0 and its inverse come first, since both the tying points and the interpolation use them.
    jacobianAt(0.0, 0.0, xl, w.J0, w.J0inv);
    tyingPointShear(w, xl);

    double volume = 0.0;
    for (int i = 0; i < 4; i++)
        for (int r = 0; r < 2; r++)
            for (int j = 0; j < 3; j++)
                w.correction[i][r][j] = 0.0;
    double ps[2][3], as[2][3];
    // The first loop stores the shape functions and areas of all points and sums the gap between
    // the pointwise shear and the assumed one. The strain matrices wait for a second loop because
    // they need the finished average.
    for (int k = 0; k < 4; k++) {
        geometry.dV[k] = shape2d(sg[k], tg[k], xl, geometry.shp[k]) * wg[k];
        volume += geometry.dV[k];
        for (int i = 0; i < 4; i++) {
            pointShear(i, geometry.shp[k], ps);
            assumedShear(w, i, sg[k], tg[k], as);
            for (int r = 0; r < 2; r++)
                for (int j = 0; j < 3; j++)
                    w.correction[i][r][j] += geometry.dV[k] * (ps[r][j] - as[r][j]);
        }
    }
    // Dividing by the area makes this the mean gap. Once it is added at each point, the area
    // average of the shear equals that of the displacement field, while the variation over the
    // element stays the assumed one.
    for (int i = 0; i < 4; i++)
        for (int r = 0; r < 2; r++)
            for (int j = 0; j < 3; j++)
                w.correction[i][r][j] /= volume;
    for (int k = 0; k < 4; k++) {
        const double(&shp)[3][4] = geometry.shp[k];
        for (int i = 0; i < 4; i++) {
            const double n1 = shp[0][i], n2 = shp[1][i], N = shp[2][i];
            double(&B)[8][6] = geometry.B[k][i];
            // Membrane rows on the translations: [[n1, 0], [0, n2], [n2, n1]] G.
            const double mem[3][2] = {{n1, 0.0}, {0.0, n2}, {n2, n1}};
            // Bending rows on the rotations: [[0, -n1], [n2, 0], [n1, -n2]] G.
            const double bend[3][2] = {{0.0, -n1}, {n2, 0.0}, {n1, -n2}};
            // Projecting on g1 and g2 lets the columns act directly on global displacements and
            // rotations, so no rotation of matrices is needed later. Columns 0 to 2 are
            // translations and 3 to 5 rotations.
            for (int r = 0; r < 3; r++)
                for (int q = 0; q < 3; q++) {
                    B[r][q] = mem[r][0] * g1[q] + mem[r][1] * g2[q];
                    B[r][3 + q] = 0.0;
                    B[3 + r][q] = 0.0;
                    B[3 + r][3 + q] = bend[r][0] * g1[q] + bend[r][1] * g2[q];
                }
            // The assumed transverse shear with its element-average
            // correction.
            assumedShear(w, i, sg[k], tg[k], as);
            for (int r = 0; r < 2; r++) {
                const double sw = as[r][0] + w.correction[i][r][0];
                const double s1 = as[r][1] + w.correction[i][r][1];
                const double s2 = as[r][2] + w.correction[i][r][2];
                // The deflection is the translation along g3, and the two shear rotations are the
                // parts of theta along g1 and g2.
                for (int q = 0; q < 3; q++) {
                    B[6 + r][q] = sw * g3[q];
                    B[6 + r][3 + q] = s1 * g1[q] + s2 * g2[q];
                }
            }
            double(&dr)[6] = geometry.drill[k][i];
            // The drilling strain is the in-plane rotation of the displacement field minus the
            // nodal rotation about g3. A rigid turn by angle a about g3 gives 0.5 (a + a) - a = 0,
            // so the penalty does not resist rigid motion.
            for (int q = 0; q < 3; q++) {
                dr[q] = 0.5 * n1 * g2[q] - 0.5 * n2 * g1[q];
                dr[3 + q] = -N * g3[q];
            }
            // Done last, because the link takes its share from the finished translation columns of
            // both B and the drilling row.
            if (warped)
                linkToMeanPlane(warp[i], B, dr);
        }
    }
    // Recorded only after the matrices are complete, so a matching stamp refers to finished ones.
    geometry.stamp = stamp;
}

// With initial set, no strains are passed on and P keeps its content; otherwise P is cleared and
// each section gets its trial deformation, even if only the tangent is asked for. Clearing comes
// before the check for nodes and sections, so a shell lacking them returns zeros. The result is
// the sum of the sections' codes.
int ShellMITC4::formResidAndTangent(bool tangent, bool initial, bool residual) {
    ShellWork &w = work();
    if (tangent)
        w.K.Zero();
    if (!initial)
        w.P.Zero();
    if (!attached() || !isComplete())
        return -1;
    formGeometry();

    int result = 0;
    for (int k = 0; k < 4; k++) {
        const double(&Bk)[4][8][6] = geometry.B[k];
        const double(&drill)[4][6] = geometry.drill[k];
        // e is the drilling strain at this point. It does not go to the section; the element
        // handles it alone with Ktt.
        double e = 0.0;
        double eps[8] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
        if (!initial)
            for (int i = 0; i < 4; i++) {
                const double(&B)[8][6] = Bk[i];
                const Vector &trial = nodePointers[i]->getTrialDisp();
                const double u[6] = {trial(0), trial(1), trial(2), trial(3), trial(4), trial(5)};
                for (int r = 0; r < 8; r++) {
                    double sum = eps[r];
                    for (int q = 0; q < 6; q++)
                        sum += B[r][q] * u[q];
                    eps[r] = sum;
                }
                for (int q = 0; q < 6; q++)
                    e += drill[i][q] * u[q];
            }

        SectionForceDeformation *section = materialPointers[k];
        const double dV = geometry.dV[k];
        // Bending rows enter the residual with the sign of the sections'
        // moment convention (moments opposite to the curvatures).
        auto bn = [&Bk](int i, int r, int q) {
            // Only the left factor of the stiffness changes sign. The right factor B stays as it
            // is, since it is the one that produces the strains the section receives. Rotation
            // terms of the membrane rows, present in a warped shell, keep their sign.
            const double v = Bk[i][r][q];
            return (r >= 3 && r <= 5 && q >= 3) ? -v : v;
        };
        if (!initial) {
            Vector &strain = w.strain;
            for (int r = 0; r < 8; r++)
                strain(r) = eps[r];
            result += section->setTrialSectionDeformation(strain);
        }
        if (!initial && residual) {
            // The rotation columns take the bending resultants negated.
            const Vector &stress = section->getStressResultant();
            // The same sign rule as bn, applied to the resultants and not to the matrix. The two
            // must stay alike, or the tangent would no longer be the derivative of this residual.
            double onTranslations[8], onRotations[8];
            for (int r = 0; r < 8; r++)
                onTranslations[r] = onRotations[r] = stress(r);
            for (int r = 3; r <= 5; r++)
                onRotations[r] = -stress(r);
            // The point area is already in tau, so the drilling part below is not multiplied by dV
            // again.
            const double tau = Ktt * e * dV;
            for (int i = 0; i < 4; i++) {
                const double(&B)[8][6] = Bk[i];
                for (int q = 0; q < 6; q++) {
                    const double *sigma = q < 3 ? onTranslations : onRotations;
                    double sum = 0.0;
                    for (int r = 0; r < 8; r++)
                        sum += B[r][q] * sigma[r];
                    w.P(6 * i + q) += sum * dV + drill[i][q] * tau;
                }
            }
        }
        if (!tangent)
            continue;
        const Matrix &D = initial ? section->getInitialTangent() : section->getSectionTangent();
        // D B for each node with the point area included. It is formed once per point and reused
        // for the four row nodes, which saves repeating the 8 x 8 product for every node pair.
        double DB[4][8][6];
        for (int m = 0; m < 4; m++)
            for (int r = 0; r < 8; r++)
                for (int q = 0; q < 6; q++) {
                    double sum = 0.0;
                    for (int s = 0; s < 8; s++)
                        sum += D(r, s) * Bk[m][s][q];
                    DB[m][r][q] = sum * dV;
                }
        for (int i = 0; i < 4; i++)
            for (int m = 0; m < 4; m++)
                for (int p = 0; p < 6; p++)
                    for (int q = 0; q < 6; q++) {
                        double sum = 0.0;
                        for (int r = 0; r < 8; r++)
                            sum += bn(i, r, p) * DB[m][r][q];
                        // The drilling penalty adds the product of the two drilling rows. Without
                        // it a flat shell would have no stiffness for rotation about its normal.
                        w.K(6 * i + p, 6 * m + q) += sum + Ktt * dV * drill[i][p] * drill[m][q];
                    }
    }
    return result;
}

int ShellMITC4::update() {
    if (!attached() || !isComplete()) {
        *consoleStream << "ShellMITC4::update - element " << getTag()
                       << " has no nodes or sections to work with\n";
        return -1;
    }
    // Only the trial deformations are wanted here, so stiffness and residual are both switched
    // off; the sum of the sections' codes lets the analysis step fail.
    return formResidAndTangent(false, false, false);
}

bool ShellMITC4::hasConstantTangent() const {
    // A missing section counts as not constant, so a caller cannot reuse the tangent of an
    // incomplete shell.
    for (const SectionForceDeformation *section : materialPointers)
        if (section == nullptr || !section->hasConstantTangent())
            return false;
    return true;
}

const Matrix &ShellMITC4::getTangentStiff() {
    formResidAndTangent(true, false);
    return work().K;
}

const Matrix &ShellMITC4::getInitialStiff() {
    if (Ki != nullptr)
        return *Ki;
    formResidAndTangent(true, true);
    // Kept only when it was formed from real nodes and sections; a zero matrix stored here would
    // be returned for good.
    if (attached() && isComplete())
        Ki = new Matrix(work().K);
    return work().K;
}

// M is cleared on each call. With forces set, the inertia forces are added to P as it stands, so
// formResidAndTangent must have filled P for this shell before. Only the three translations carry
// mass; the rotational rows of M remain zero.
void ShellMITC4::formInertiaTerms(bool massFlag, bool forces) {
    ShellWork &w = work();
    w.M.Zero();
    if (!attached() || !isComplete())
        return;
    formGeometry();
    for (int k = 0; k < 4; k++) {
        const double(&shp)[3][4] = geometry.shp[k];
        const double dV = geometry.dV[k];
        double momentum[3] = {0, 0, 0};
        for (int i = 0; i < 4; i++) {
            const Vector &acc = nodePointers[i]->getTrialAccel();
            for (int p = 0; p < 3; p++)
                momentum[p] += shp[2][i] * acc(p);
        }
        // The density is multiplied by the area of the point and by no thickness, so the section
        // has to give mass per unit area.
        const double rho = materialPointers[k]->getDensity();
        for (double &v : momentum)
            v *= rho;
        for (int i = 0; i < 4; i++) {
            const double t = shp[2][i] * dV;
            if (forces)
                for (int p = 0; p < 3; p++)
                    w.P(6 * i + p) += t * momentum[p];
            if (massFlag && rho != 0.0)
                for (int m = 0; m < 4; m++)
                    for (int p = 0; p < 3; p++)
                        w.M(6 * i + p, 6 * m + p) += t * rho * shp[2][m];
        }
    }
}

const Matrix &ShellMITC4::getMass() {
    formInertiaTerms(true, false);
    return work().M;
}

void ShellMITC4::zeroLoad() {
    if (load != nullptr)
        load->Zero();
}

int ShellMITC4::addLoad(ElementalLoad *, double) {
    *consoleStream << "ShellMITC4::addLoad - load type unknown for ele with tag: " << getTag()
                   << "\n";
    return -1;
}

int ShellMITC4::addInertiaLoadToUnbalance(const Vector &accel) {
    if (!attached() || !isComplete())
        return 0;
    // One section with density is enough to go on; without any, neither the mass is formed nor a
    // load vector allocated.
    bool anyMass = false;
    for (SectionForceDeformation *s : materialPointers)
        anyMass = anyMass || s->getDensity() != 0.0;
    if (!anyMass)
        return 0;
    formInertiaTerms(true, false);
    Vector &r = work().accel;
    for (int i = 0; i < 4; i++) {
        const Vector &rv = nodePointers[i]->getRV(accel);
        // All six components are copied, but the rotational ones have no effect because their
        // columns in M are zero.
        for (int p = 0; p < 6; p++)
            r(6 * i + p) = rv(p);
    }
    if (load == nullptr)
        load = new Vector(24);
    // Adds -M r to the load gathered so far. The force methods subtract the load, so the term
    // enters the residual as +M r.
    load->addMatrixVector(1.0, work().M, r, -1.0);
    return 0;
}

const Vector &ShellMITC4::getResistingForce() {
    formResidAndTangent(false, false);
    // Subtracting in the shared P is harmless to later calls, since formResidAndTangent clears it
    // before filling it again.
    Vector &P = work().P;
    if (load != nullptr)
        P -= *load;
    return P;
}

const Vector &ShellMITC4::getResistingForceIncInertia() {
    ShellWork &w = work();
    formResidAndTangent(false, false);
    formInertiaTerms(false, true);
    // Copied before the damping forces are requested, because a tangent formed on the way clears
    // P.
    w.PIncInertia = w.P;
    if (alphaM != 0.0 || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
        w.PIncInertia += getRayleighDampingForces();
    if (load != nullptr)
        w.PIncInertia -= *load;
    return w.PIncInertia;
}

// The sections are committed even if the base class reports a failure; both results end up in the
// returned sum.
int ShellMITC4::commitState() {
    int result = Element::commitState();
    if (result != 0)
        *consoleStream << "ShellMITC4::commitState () - failed in base class";
    for (SectionForceDeformation *s : materialPointers)
        if (s != nullptr)
            result += s->commitState();
    return result;
}

int ShellMITC4::revertToLastCommit() {
    int result = 0;
    for (SectionForceDeformation *s : materialPointers)
        if (s != nullptr)
            result += s->revertToLastCommit();
    return result;
}

int ShellMITC4::revertToStart() {
    int result = 0;
    for (SectionForceDeformation *s : materialPointers)
        if (s != nullptr)
            result += s->revertToStart();
    return result;
}

int ShellMITC4::setParameter(const char **, int, Information &) {
    return -1;
}

int ShellMITC4::updateParameter(int, Information &) {
    return -1;
}

void ShellMITC4::Print(MessageStream &s, int flag) {
    // A flag of -1 writes tab-separated connectivity and property records, lower flags write
    // stress records, and the remaining values give the readable description.
    if (flag == -1) {
        s << "EL_QUAD4\t" << getTag() << "\t" << getTag() << "\t" << 1;
        for (int i = 0; i < 4; i++)
            s << "\t" << connectedExternalNodes(i);
        s << "\t0.00"
          << "\n";
        s << "PROP_2D\t" << getTag() << "\t" << getTag() << "\t" << 1 << "\t" << -1
          << "\tSHELL\t1.0"
          << "\n";
        return;
    }
    if (flag < -1) {
        // Flag -2 gives load case 1, -3 gives 2, and so on. Each Gauss point writes one line with
        // the first six resultants, leaving out the two transverse shears.
        const int loadCase = -flag - 1;
        for (int k = 0; k < 4; k++) {
            s << "STRESS\t" << getTag() << "\t" << loadCase << "\t" << k << "\tTOP";
            if (materialPointers[k] != nullptr) {
                const Vector &stress = materialPointers[k]->getStressResultant();
                for (int j = 0; j < 6; j++)
                    s << "\t" << stress(j);
            }
            s << "\n";
        }
        return;
    }
    s << "\n";
    s << "MITC4 Bbar Non-Locking Four Node Shell \n";
    s << "Element Number: " << getTag() << "\n";
    for (int i = 0; i < 4; i++)
        s << "Node " << i + 1 << " : " << connectedExternalNodes(i) << "\n";
    s << "Material Information : \n ";
    if (materialPointers[0] != nullptr)
        materialPointers[0]->Print(s, flag);
    s << "\n";
}

// Drawn at the committed translations (the rotations have no place in the
// picture); an element without its nodes or sections draws nothing.
int ShellMITC4::displaySelf(Renderer &viewer, int displayMode, float fact) {
    if (!attached() || !isComplete())
        return 0;
    static Matrix corners(4, 3);
    static Vector values(4);
    values.Zero();
    // Modes 1 to 7 select resultants 0 to 6. For other modes the values stay zero and only the
    // shape is drawn.
    if (displayMode >= 1 && displayMode <= 7)
        for (int k = 0; k < 4; k++)
            values(k) = materialPointers[k]->getStressResultant()(displayMode - 1);
    continuum_support::deformedCorners(nodePointers, nullptr, 3, fact, corners);
    return viewer.drawPolygon(corners, values);
}

int ShellMITC4::sendSelf(int commitTag, ObjectChannel &channel) {
    if (!isComplete())
        return -1;
    // Layout: 0 to 3 the section class tags, 4 to 7 their database tags, 8 the element tag, 9 to
    // 12 the node tags. recvSelf depends on these positions.
    ID idData(13);
    for (int k = 0; k < 4; k++) {
        idData(k) = materialPointers[k]->getClassTag();
        int dbTag = materialPointers[k]->getDbTag();
        // A section must have a database tag before the ID goes out, as the receiver uses the
        // transmitted tag to fetch it.
        if (dbTag == 0) {
            dbTag = channel.newDbTag();
            if (dbTag != 0)
                materialPointers[k]->setDbTag(dbTag);
        }
        idData(k + 4) = dbTag;
        idData(9 + k) = connectedExternalNodes(k);
    }
    idData(8) = getTag();
    int result = channel.sendID(getDbTag(), commitTag, idData);
    Vector vectData(1);
    // The drilling stiffness travels in a vector of its own, because an ID holds integers. It is
    // sent after the ID and before the sections, and recvSelf reads in the same order.
    vectData(0) = Ktt;
    if (result >= 0)
        result += channel.sendVector(getDbTag(), commitTag, vectData);
    if (result < 0) {
        *consoleStream << "WARNING ShellMITC4::sendSelf() - " << getTag() << " failed to send ID\n";
        return result;
    }
    for (int k = 0; k < 4; k++) {
        result += materialPointers[k]->sendSelf(commitTag, channel);
        if (result < 0) {
            *consoleStream << "WARNING ShellMITC4::sendSelf() - " << getTag()
                           << " failed to send its Material\n";
            return result;
        }
    }
    return result;
}

int ShellMITC4::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    ID idData(13);
    int result = channel.recvID(getDbTag(), commitTag, idData);
    Vector vectData(1);
    if (result >= 0)
        result += channel.recvVector(getDbTag(), commitTag, vectData);
    if (result < 0) {
        *consoleStream << "WARNING ShellMITC4::recvSelf() - " << getTag()
                       << " failed to receive ID\n";
        return result;
    }
    setTag(idData(8));
    for (int k = 0; k < 4; k++)
        connectedExternalNodes(k) = idData(9 + k);
    Ktt = vectData(0);
    for (int k = 0; k < 4; k++) {
        // An existing section is reused if its class matches. Otherwise the new one is obtained
        // first and the old one deleted afterwards.
        if (materialPointers[k] == nullptr || materialPointers[k]->getClassTag() != idData(k)) {
            SectionForceDeformation *fresh = broker.getNewSection(idData(k));
            if (fresh == nullptr) {
                *consoleStream << "ShellMITC4::recvSelf() - Broker could not create NDMaterial of "
                                  "class type"
                               << idData(k) << "\n";
                // Sections received before the failure are dropped as well, so the shell is left
                // with none.
                for (SectionForceDeformation *&s : materialPointers) {
                    delete s;
                    s = nullptr;
                }
                return -1;
            }
            delete materialPointers[k];
            materialPointers[k] = fresh;
        }
        // Set before the section receives itself, so that it can look up its data under the
        // sender's tag.
        materialPointers[k]->setDbTag(idData(k + 4));
        result += materialPointers[k]->recvSelf(commitTag, channel, broker);
        if (result < 0) {
            *consoleStream << "ShellMITC4::recvSelf() - material " << k
                           << "failed to recv itself\n";
            return result;
        }
    }
    return result;
}
