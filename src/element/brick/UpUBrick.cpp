/*
 * Works out the matrices, forces and state of a brick whose nodes carry seven dofs: skeleton
 * displacement at 0 to 2, pore pressure at 3, fluid displacement at 4 to 6. setDomain has to find
 * the nodes first; until then the formed matrices are zero. Stiffness and resisting force update
 * the Gauss points through determineState, then sum over them into the buffers of work(), which
 * later calls overwrite. Loads gather in Q until zeroLoad. The commit and revert methods pass the
 * material state to points, and sendSelf and recvSelf move the element through a channel in one
 * fixed order.
 */
#include "element/brick/UpUBrick.h"

#include <cmath>
#include <cstring>

#include "core/Information.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/ElementResponseHandle.h"
#include "domain/Node.h"
#include "element/brick/TensorBrickSupport.h"
#include "material/continuum/GaussPoint3D.h"
#include "material/continuum/NDMaterial.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

// The parameters that travel with the element besides its materials.
const int parameterCount = 14;

} // namespace

// The buffers are sized for the whole element. accel is a scratch vector that takes velocities as
// well as accelerations.
UpUBrick::Work::Work(int numDOF)
    : K(numDOF, numDOF), C(numDOF, numDOF), M(numDOF, numDOF), P(numDOF), accel(numDOF) {}

// rho is the density of the mixture: with porosity 0.4, solid 2.7 and fluid 1.0 it is 0.6 * 2.7 +
// 0.4 * 1.0 = 2.02. Bad parameters do not stop the construction; they are reported and remembered
// in parametersValid.
UpUBrick::UpUBrick(int tag, int classTag, int numNodes, int order, const int *nodeTags,
                   NDMaterial *material, double b1, double b2, double b3, double porosity,
                   double alpha, double solidDensity, double fluidDensity, double kx, double ky,
                   double kz, double solidBulkModulus, double fluidBulkModulus, double pressure,
                   const Texts &texts)
    : Element(tag, classTag), numNodes(numNodes), connectedExternalNodes(numNodes), nodePointers{},
      Q(7 * numNodes), b{b1, b2, b3}, porosity(porosity), alpha(alpha), solidDensity(solidDensity),
      fluidDensity(fluidDensity), permeability{kx, ky, kz}, solidBulkModulus(solidBulkModulus),
      fluidBulkModulus(fluidBulkModulus), pressure(pressure),
      rho((1.0 - porosity) * solidDensity + porosity * fluidDensity), parametersValid(true),
      geometry(numNodes, order), points(geometry, material),
      startDisp(static_cast<std::size_t>(7 * numNodes), 0.0), attached(false), started(false),
      Ki(nullptr), texts(texts) {
    for (int K = 0; K < numNodes; K++)
        connectedExternalNodes(K) = nodeTags[K];
    parametersValid = checkParameters(true);
}

// The permeabilities and moduli start at 1 rather than 0 so that their reciprocals exist before
// recvSelf brings the real values. The points have no materials until then.
UpUBrick::UpUBrick(int classTag, int numNodes, int order, const Texts &texts)
    : Element(0, classTag), numNodes(numNodes), connectedExternalNodes(numNodes), nodePointers{},
      Q(7 * numNodes), b{0.0, 0.0, 0.0}, porosity(0.0), alpha(0.0), solidDensity(0.0),
      fluidDensity(0.0), permeability{1.0, 1.0, 1.0}, solidBulkModulus(1.0), fluidBulkModulus(1.0),
      pressure(0.0), rho(0.0), parametersValid(true), geometry(numNodes, order),
      points(geometry, nullptr), startDisp(static_cast<std::size_t>(7 * numNodes), 0.0),
      attached(false), started(false), Ki(nullptr), texts(texts) {}

// The seepage damping divides by the permeabilities and the compressibility
// by the bulk moduli: each must be positive with a finite reciprocal. A
// porosity outside 0 to 1 would give the solid or the fluid a negative
// share of the mixture.
bool UpUBrick::checkParameters(bool report) const {
    // The tests are written as negations so that a NaN fails them too. A value such as 1e-310 is
    // positive, but its reciprocal overflows to infinity, so it is refused as well.
    bool valid = true;
    for (double k : permeability)
        if (!(k > 0.0 && std::isfinite(k) && std::isfinite(1.0 / k)))
            valid = false;
    if (!valid && report)
        *consoleStream << texts.name << " (tag: " << getTag()
                       << "): the permeabilities must be positive\n";
    // Each group has its own flag, so one call can report several kinds of bad parameter.
    bool moduli = true;
    for (double K : {solidBulkModulus, fluidBulkModulus})
        if (!(K > 0.0 && std::isfinite(K) && std::isfinite(1.0 / K)))
            moduli = false;
    if (!moduli && report)
        *consoleStream << texts.name << " (tag: " << getTag()
                       << "): the bulk moduli of solid and fluid must be positive\n";
    const bool pores = porosity >= 0.0 && porosity <= 1.0;
    if (!pores && report)
        *consoleStream << texts.name << " (tag: " << getTag()
                       << "): the porosity must lie between 0 and 1, not " << porosity << "\n";
    return valid && moduli && pores;
}

// Ki is the element's own copy, made in getInitialStiff or recvSelf; deleting it while null does
// nothing.
UpUBrick::~UpUBrick() {
    delete Ki;
}

void UpUBrick::setDomain(Domain *theDomain) {
    // The brick counts as detached until all the checks have passed, so an early return leaves the
    // matrices at zero and the nodes unused.
    attached = false;
    points.invalidate();
    if (theDomain == nullptr) {
        for (Node *&n : nodePointers)
            n = nullptr;
        return;
    }
    if (!tensor_brick_support::findNodes(*this, *theDomain, connectedExternalNodes, numNodes, 7,
                                         nodePointers, geometry, texts.name, getTag(),
                                         "), node not found in domain\n"))
        return;
    attached = true;
    // The points are attached after findNodes because they need both the node pointers and the
    // finished geometry.
    points.attach(geometry, nodePointers);
    // The displacements at the first attachment become the zero from which the coupling terms
    // measure. Joining a Domain again, or after recvSelf has restored started, keeps the old
    // values; taking new ones would lose the volume change so far.
    if (!started) {
        started = true;
        for (int K = 0; K < numNodes; K++) {
            const Vector &u = nodePointers[K]->getDisp();
            for (int m = 0; m < 7; m++)
                startDisp[static_cast<std::size_t>(7 * K + m)] = u(m);
        }
    }
}

int UpUBrick::determineState() {
    if (!attached || !isComplete()) {
        *consoleStream << texts.name << "::update - element " << getTag()
                       << " has no nodes or materials to work with\n";
        return -1;
    }
    // Any nonzero code from the points is reduced to -1, so callers need only test against 0.
    return points.determine(geometry, nodePointers, texts.notConverged, getTag()) == 0 ? 0 : -1;
}

int UpUBrick::update() {
    return determineState();
}

// --------------------------------------------------------------- matrices

void UpUBrick::formStiffness(Matrix &K) {
    // Cleared before the test, because the buffer is shared and a brick without nodes or materials
    // must not return another element's stiffness.
    K.Zero();
    if (!attached || !isComplete())
        return;
    const int n = numNodes;
    // The volume change of the skeleton is weighted with g1 and that of the fluid with g2. The two
    // add up to alpha: with alpha 1 and porosity 0.4 they are 0.6 and 0.4.
    const double g1 = alpha - porosity;
    const double g2 = porosity;
    // The compressibility of the mixture. With porosity 0.4, alpha 1, a fluid modulus of 2 and a
    // solid modulus of 6 it is 0.4 / 2 + 0.6 / 6 = 0.3.
    const double pf = porosity / fluidBulkModulus + (alpha - porosity) / solidBulkModulus;
    // Room for 27 values at each of up to 20 nodes; a brick with more nodes would need a larger
    // array.
    double T[20 * 27];
    for (int g = 0; g < geometry.numPoints(); g++) {
        const double *d = geometry.dNdx(g);
        const double *h = geometry.N(g);
        const double w = geometry.weight(g);
        // The coupling and compressibility blocks.
        for (int Kn = 0; Kn < n; Kn++)
            for (int L = 0; L < n; L++) {
                // The pressure rows carry a minus sign so that the coupling blocks below and their
                // transposes are equal, which keeps this part of the matrix symmetric.
                K(7 * Kn + 3, 7 * L + 3) -= w * pf * h[Kn] * h[L];
                for (int i = 0; i < 3; i++) {
                    // The gradient belongs to the displacement node Kn and the plain shape
                    // function to the pressure node L. Each value is therefore written twice, once
                    // in the displacement row and once in the pressure row.
                    const double c = w * d[3 * Kn + i] * h[L];
                    K(7 * Kn + i, 7 * L + 3) -= g1 * c;
                    K(7 * L + 3, 7 * Kn + i) -= g1 * c;
                    K(7 * Kn + 4 + i, 7 * L + 3) -= g2 * c;
                    K(7 * L + 3, 7 * Kn + 4 + i) -= g2 * c;
                }
            }
        // The skeleton.
        const VKtensor &Ct = points.material(g)->getTangentTensor();
        // A full fourth-order tensor has 3 * 3 * 3 * 3 = 81 components. Without them the point
        // adds no skeleton stiffness, but its coupling terms are already in.
        if (Ct.total_count() != 81)
            continue;
        const double *C = Ct.data();
        for (int i = 0; i < n; i++)
            for (int a = 0; a < 3; a++)
                for (int c = 0; c < 3; c++)
                    for (int dd = 0; dd < 3; dd++) {
                        // The product of gradient, tangent and gradient is done in two halves. T
                        // holds the first, so the sum over bb is not repeated for every node j.
                        double sum = 0.0;
                        for (int bb = 0; bb < 3; bb++)
                            sum += d[3 * i + bb] * C[((a * 3 + bb) * 3 + c) * 3 + dd];
                        T[((i * 3 + a) * 3 + c) * 3 + dd] = sum;
                    }
        for (int i = 0; i < n; i++)
            for (int a = 0; a < 3; a++)
                for (int j = 0; j < n; j++)
                    for (int c = 0; c < 3; c++) {
                        double sum = 0.0;
                        for (int dd = 0; dd < 3; dd++)
                            sum += T[((i * 3 + a) * 3 + c) * 3 + dd] * d[3 * j + dd];
                        // Only the skeleton dofs 0 to 2 of each node receive this part; the fluid
                        // has no stiffness but its coupling to the pressure.
                        K(7 * i + a, 7 * j + c) += w * sum;
                    }
    }
}

// The drag between skeleton and fluid depends on their relative velocity. Bad parameters give a
// zero matrix here, because the loop divides by the permeabilities.
void UpUBrick::formDamping(Matrix &C) const {
    C.Zero();
    if (!attached || !parametersValid)
        return;
    const double n2 = porosity * porosity;
    for (int g = 0; g < geometry.numPoints(); g++) {
        const double *h = geometry.N(g);
        const double w = geometry.weight(g);
        for (int K = 0; K < numNodes; K++)
            for (int L = 0; L < numNodes; L++)
                for (int i = 0; i < 3; i++) {
                    // The same c enters four times with signs + - - +, so equal velocities of
                    // skeleton and fluid cancel and give no force. With porosity 0.4 and
                    // permeability 0.01 the factor is 0.16 / 0.01 = 16.
                    const double c = w * n2 * h[K] * h[L] / permeability[i];
                    C(7 * K + i, 7 * L + i) += c;
                    C(7 * K + i, 7 * L + 4 + i) -= c;
                    C(7 * K + 4 + i, 7 * L + i) -= c;
                    C(7 * K + 4 + i, 7 * L + 4 + i) += c;
                }
    }
}

// Solid and fluid each move their own share of the mass, with no terms between them. The pressure
// rows and columns stay zero, so the matrix is singular.
void UpUBrick::formMass(Matrix &M) const {
    M.Zero();
    if (!attached)
        return;
    const double ms = (1.0 - porosity) * solidDensity;
    const double mf = porosity * fluidDensity;
    for (int g = 0; g < geometry.numPoints(); g++) {
        const double *h = geometry.N(g);
        const double w = geometry.weight(g);
        for (int K = 0; K < numNodes; K++)
            for (int L = 0; L < numNodes; L++) {
                const double m = w * h[K] * h[L];
                for (int i = 0; i < 3; i++) {
                    M(7 * K + i, 7 * L + i) += ms * m;
                    M(7 * K + 4 + i, 7 * L + 4 + i) += mf * m;
                }
            }
    }
}

// The material state is brought up to the trial displacements first, so the tangent belongs to
// them even when update() was not called. The result sits in the shared buffer.
const Matrix &UpUBrick::getTangentStiff() {
    Work &w = work();
    if (attached && isComplete())
        determineState();
    formStiffness(w.K);
    return w.K;
}

const Matrix &UpUBrick::getInitialStiff() {
    // The first tangent asked for is copied and kept, since the buffer it comes from is
    // overwritten later. Further calls return the copy unchanged, whatever the material has done
    // since.
    if (Ki == nullptr)
        Ki = new Matrix(getTangentStiff());
    return *Ki;
}

const Matrix &UpUBrick::getDamp() {
    Work &w = work();
    formDamping(w.C);
    return w.C;
}

const Matrix &UpUBrick::getMass() {
    Work &w = work();
    formMass(w.M);
    return w.M;
}

// ----------------------------------------------------------------- forces

void UpUBrick::zeroLoad() {
    // Q holds the applied loads apart from the internal forces; getResistingForce subtracts it at
    // the end.
    Q.Zero();
}

// Both phases get the same acceleration, with no density in it. The entries are assigned, not
// added, so the earlier content of into is lost.
void UpUBrick::bodyForceVector(double factor, Vector &into) const {
    for (int K = 0; K < numNodes; K++)
        for (int i = 0; i < 3; i++) {
            into(7 * K + i) = factor * b[i];
            into(7 * K + 4 + i) = factor * b[i];
        }
    for (int K = 0; K < numNodes; K++)
        into(7 * K + 3) = 0.0;
}

int UpUBrick::addInertiaLoadToUnbalance(const Vector &accel) {
    // Without density there is no inertia load, and that counts as success even for a brick that
    // is not attached.
    if (rho == 0.0)
        return 0;
    if (!attached)
        return -1;
    Work &w = work();
    for (int K = 0; K < numNodes; K++) {
        const Vector &ra = nodePointers[K]->getRV(accel);
        // Q is changed only after every node has passed this test, so a mismatch leaves the loads
        // as they were.
        if (ra.Size() != 7) {
            *consoleStream << texts.inertiaMismatch;
            return -1;
        }
        // An acceleration given for the pressure dof has no meaning as a motion and is replaced by
        // 0.
        for (int m = 0; m < 7; m++)
            w.accel(7 * K + m) = m == 3 ? 0.0 : ra(m);
    }
    // The minus sign makes this the load of a moving base: Q becomes Q - M * a.
    Q.addMatrixVector(1.0, getMass(), w.accel, -1.0);
    return 0;
}

// The sums here follow the same blocks and signs as formStiffness. A change in one must be made in
// the other, or the tangent no longer fits the forces.
const Vector &UpUBrick::getResistingForce() {
    Work &w = work();
    Vector &R = w.P;
    R.Zero();
    if (attached && isComplete()) {
        determineState();
        const int n = numNodes;
        const double g1 = alpha - porosity;
        const double g2 = porosity;
        const double pf = porosity / fluidBulkModulus + (alpha - porosity) / solidBulkModulus;
        // The nodal values the coupling acts on: displacements since the
        // element's start and the total pore pressures.
        double u[20][3], U[20][3], p[20];
        for (int K = 0; K < n; K++) {
            const Vector &d = nodePointers[K]->getTrialDisp();
            for (int i = 0; i < 3; i++) {
                // Only displacements are taken relative to the start. Displacements the nodes
                // already had when the element joined therefore cause no volume change and no
                // pressure.
                u[K][i] = d(i) - startDisp[static_cast<std::size_t>(7 * K + i)];
                U[K][i] = d(4 + i) - startDisp[static_cast<std::size_t>(7 * K + 4 + i)];
            }
            p[K] = d(3);
        }
        for (int g = 0; g < geometry.numPoints(); g++) {
            const double *d = geometry.dNdx(g);
            const double *h = geometry.N(g);
            const double wg = geometry.weight(g);
            const stresstensor sigma = points.material(g)->getStressTensor();
            // A stress without its 3 * 3 components adds nothing, while the pressure terms of the
            // point still count.
            const bool hasStress = sigma.total_count() == 9;
            const double *s = sigma.data();
            // The pore pressure and the two volume strains at this point, interpolated from all
            // nodes before any force is formed.
            double pg = 0.0, divU = 0.0, divu = 0.0;
            for (int K = 0; K < n; K++) {
                pg += h[K] * p[K];
                for (int i = 0; i < 3; i++) {
                    divu += d[3 * K + i] * u[K][i];
                    divU += d[3 * K + i] * U[K][i];
                }
            }
            for (int K = 0; K < n; K++) {
                for (int a = 0; a < 3; a++) {
                    double stress = 0.0;
                    if (hasStress)
                        for (int bb = 0; bb < 3; bb++)
                            stress += d[3 * K + bb] * s[3 * a + bb];
                    // The skeleton carries the stress from the material less the pressure share
                    // g1; the fluid row below has the pressure share g2 alone.
                    R(7 * K + a) += wg * (stress - g1 * d[3 * K + a] * pg);
                    R(7 * K + 4 + a) -= wg * g2 * d[3 * K + a] * pg;
                }
                // The balance of fluid volume. It vanishes when the pressure matches the
                // squeezing: with g1 0.6, g2 0.4, pf 0.5 and both volume strains at -0.01, that is
                // at pg = 0.02.
                R(7 * K + 3) -= wg * h[K] * (g1 * divu + g2 * divU + pf * pg);
            }
        }
    }
    // Done for a detached brick too, which then returns just -Q.
    R -= Q;
    return R;
}

const Vector &UpUBrick::getResistingForceIncInertia() {
    Work &w = work();
    // Leaves its result in w.P, to which the damping and inertia forces are added in place.
    getResistingForce();
    if (!attached)
        return w.P;
    // The seepage forces are there whatever the density.
    for (int K = 0; K < numNodes; K++) {
        const Vector &v = nodePointers[K]->getTrialVel();
        // There is no damping on the pressure dof, so its rate is set to 0.
        for (int m = 0; m < 7; m++)
            w.accel(7 * K + m) = m == 3 ? 0.0 : v(m);
    }
    formDamping(w.C);
    w.P.addMatrixVector(1.0, w.C, w.accel, 1.0);
    // The velocities in w.accel are no longer needed and the accelerations take their place. The
    // order matters, since the damping product has to be finished first.
    if (rho != 0.0) {
        for (int K = 0; K < numNodes; K++) {
            const Vector &a = nodePointers[K]->getTrialAccel();
            for (int m = 0; m < 7; m++)
                w.accel(7 * K + m) = m == 3 ? 0.0 : a(m);
        }
        formMass(w.M);
        w.P.addMatrixVector(1.0, w.M, w.accel, 1.0);
    }
    return w.P;
}

// ------------------------------------------------------------------ state

int UpUBrick::commitState() {
    int result = Element::commitState();
    if (result != 0)
        *consoleStream << texts.commitFailure;
    // The points are brought to the present trial displacements before they commit, so that the
    // committed state belongs to them.
    if (attached && isComplete())
        determineState();
    // A failure in the base class is reported but does not keep the points from committing; both
    // codes are added.
    return result + points.commitState();
}

int UpUBrick::revertToLastCommit() {
    return points.revertToLastCommit();
}

// The materials go back to their start, while startDisp and the cached Ki stay as they are.
int UpUBrick::revertToStart() {
    return points.revertToStart();
}

// -------------------------------------------------------- responses, print

ResponseHandle *UpUBrick::setResponse(const char **argv, int argc, Information &) {
    if (argc < 1 || argv[0] == nullptr)
        return nullptr;
    if (std::strcmp(argv[0], "force") == 0 || std::strcmp(argv[0], "forces") == 0)
        return new ElementResponseHandle(this, 1, work().P);
    // The number 2 stands for the stiffness here, where TwentyNodeBrick uses 5; each class reads
    // only the numbers of its own handles.
    if (std::strcmp(argv[0], "stiff") == 0 || std::strcmp(argv[0], "stiffness") == 0)
        return new ElementResponseHandle(this, 2, work().K);
    return nullptr;
}

// Both answers are worked out afresh at each request. An unknown number gives -1 and leaves info
// alone.
int UpUBrick::getResponse(int responseID, Information &info) {
    switch (responseID) {
    case 1:
        return info.setVector(getResistingForce());
    case 2:
        return info.setMatrix(getTangentStiff());
    default:
        return -1;
    }
}

// Only the first eight node pointers are used, so the corner nodes must come first in the
// element's node list.
int UpUBrick::displaySelf(Renderer &theRenderer, int, float fact) {
    if (!attached)
        return 0;
    return tensor_brick_support::drawEdges(theRenderer, nodePointers, fact);
}

void UpUBrick::Print(MessageStream &s, int) {
    s << texts.name << ", element id:  " << getTag() << "\n";
    s << "Connected external nodes:  " << connectedExternalNodes;
    if (attached)
        for (int K = 0; K < numNodes; K++)
            nodePointers[K]->Print(s, 0);
    s << "Element mass density:  " << rho << "\n"
      << "\n";
    s << "Material model:  "
      << "\n";
    for (int g = 0; g < geometry.numPoints(); g++) {
        s << "\n where = " << g << "\n";
        s << " GP_c_r= " << geometry.index(g, 0) << "GP_c_s = " << geometry.index(g, 1)
          << " GP_c_t = " << geometry.index(g, 2) << "\n";
        points.point(g)->report("Material Point\n");
    }
}

// ------------------------------------------------------------ persistence

int UpUBrick::sendSelf(int commitTag, ObjectChannel &channel) {
    // Each point must have its material, because the loops below use the pointers without a test.
    if (!points.complete())
        return -1;
    const int np = geometry.numPoints();
    // The layout is the tag, two flags, the node tags, then a class tag and a database tag for
    // each point. With 20 nodes and 27 points that makes 3 + 20 + 54 = 77 entries, and the first
    // pair is at 23.
    ID idData(3 + numNodes + 2 * np);
    idData(0) = getTag();
    // Tells the receiver whether a stiffness matrix follows the data vector.
    idData(1) = Ki != nullptr ? 1 : 0;
    idData(2) = started ? 1 : 0;
    for (int K = 0; K < numNodes; K++)
        idData(3 + K) = connectedExternalNodes(K);
    for (int g = 0; g < np; g++) {
        NDMaterial *m = points.material(g);
        int dbTag = m->getDbTag();
        // A material without a database tag gets one now, since the receiver needs the tag to find
        // the material's own data.
        if (dbTag == 0) {
            dbTag = channel.newDbTag();
            m->setDbTag(dbTag);
        }
        idData(3 + numNodes + 2 * g) = m->getClassTag();
        idData(4 + numNodes + 2 * g) = dbTag;
    }
    const int size = points.packedSize();
    // Parameters, start displacements and packed point state, in this order. The last parameter is
    // a constant 0 that recvSelf skips.
    Vector data(parameterCount + 7 * numNodes + size);
    const double values[parameterCount] = {b[0],
                                           b[1],
                                           b[2],
                                           porosity,
                                           alpha,
                                           solidDensity,
                                           fluidDensity,
                                           permeability[0],
                                           permeability[1],
                                           permeability[2],
                                           solidBulkModulus,
                                           fluidBulkModulus,
                                           pressure,
                                           0.0};
    int at = 0;
    for (double v : values)
        data(at++) = v;
    for (double v : startDisp)
        data(at++) = v;
    std::vector<double> state(static_cast<std::size_t>(size));
    points.pack(state.data());
    for (double v : state)
        data(at++) = v;
    // The channel is read back in the same order: ID, vector, the matrix if there is one, then the
    // materials by point.
    if (channel.sendID(getDbTag(), commitTag, idData) < 0 ||
        channel.sendVector(getDbTag(), commitTag, data) < 0 ||
        (Ki != nullptr && channel.sendMatrix(getDbTag(), commitTag, *Ki) < 0)) {
        *consoleStream << "WARNING " << texts.name << "::sendSelf() - " << getTag()
                       << " failed to send its data\n";
        return -1;
    }
    for (int g = 0; g < np; g++)
        if (points.material(g)->sendSelf(commitTag, channel) < 0) {
            *consoleStream << "WARNING " << texts.name << "::sendSelf() - " << getTag()
                           << " failed to send its material\n";
            return -1;
        }
    return 0;
}

int UpUBrick::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    // The sizes come from this brick's own node and point counts, so the receiver must be of the
    // same kind as the sender.
    const int np = geometry.numPoints();
    ID idData(3 + numNodes + 2 * np);
    const int size = points.packedSize();
    Vector data(parameterCount + 7 * numNodes + size);
    if (channel.recvID(getDbTag(), commitTag, idData) < 0 ||
        channel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "WARNING " << texts.name << "::recvSelf() - failed to receive data\n";
        return -1;
    }
    setTag(idData(0));
    // With started restored, the next setDomain keeps the received startDisp instead of reading
    // new values from the nodes.
    started = idData(2) != 0;
    for (int K = 0; K < numNodes; K++)
        connectedExternalNodes(K) = idData(3 + K);
    int at = 0;
    for (double *v :
         {&b[0], &b[1], &b[2], &porosity, &alpha, &solidDensity, &fluidDensity, &permeability[0],
          &permeability[1], &permeability[2], &solidBulkModulus, &fluidBulkModulus, &pressure})
        *v = data(at++);
    // Thirteen values were read above and fourteen were sent, so the position is set anew to pass
    // over the last one.
    at = parameterCount;
    for (double &v : startDisp)
        v = data(at++);
    std::vector<double> state(static_cast<std::size_t>(size));
    for (double &v : state)
        v = data(at++);
    points.unpack(state.data());
    // rho and parametersValid are not sent but derived again from the received values. The check
    // runs without messages.
    rho = (1.0 - porosity) * solidDensity + porosity * fluidDensity;
    parametersValid = checkParameters(false);
    // A matrix from earlier use is dropped even when none was sent, so Ki never outlives the
    // parameters it was computed with.
    delete Ki;
    Ki = nullptr;
    if (idData(1) == 1) {
        Ki = new Matrix(7 * numNodes, 7 * numNodes);
        if (channel.recvMatrix(getDbTag(), commitTag, *Ki) < 0)
            return -1;
    }
    for (int g = 0; g < np; g++) {
        const int classTag = idData(3 + numNodes + 2 * g);
        const int dbTag = idData(4 + numNodes + 2 * g);
        NDMaterial *m = points.material(g);
        // A material of the right class is filled in place; only a missing or different one is
        // replaced through the broker.
        if (m != nullptr && m->getClassTag() == classTag) {
            m->setDbTag(dbTag);
            if (m->recvSelf(commitTag, channel, broker) < 0)
                return -1;
            continue;
        }
        NDMaterial *fresh = broker.getNewNDMaterial(classTag);
        if (fresh == nullptr) {
            *consoleStream << texts.name
                           << "::recvSelf() - Broker could not create NDMaterial of class type "
                           << classTag << "\n";
            return -1;
        }
        fresh->setDbTag(dbTag);
        // Until replaceMaterial hands it to points, the new material belongs to this method, so it
        // is deleted when its data cannot be read.
        if (fresh->recvSelf(commitTag, channel, broker) < 0) {
            delete fresh;
            return -1;
        }
        points.replaceMaterial(g, fresh);
    }
    return 0;
}
