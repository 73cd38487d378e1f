/*
 * Forms the lumped mass, the resisting force and the printed and recorded output of a four-node
 * plane element, and sends and receives its data. The force takes one of two routes: a product
 * with the stiffness when linearStiffness() gives one, otherwise an integration of the points'
 * stresses, with formForce() subtracting the same loads on both. The mass diagonal is kept in the
 * element and serves getMass(), the inertia load and the dynamic force. Results are references to
 * the storage behind work(), so a caller must use or copy one before the next is formed.
 */
#include "element/continuum/FourNodeQuad.h"

#include <cstring>

#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/ElementResponseHandle.h"
#include "domain/Node.h"
#include "domain/Renderer.h"
#include "element/continuum/BilinearQuad.h"
#include "element/continuum/ContinuumElementSupport.h"
#include "material/continuum/FluidSolidPorousMaterial.h"
#include "material/continuum/NDMaterial.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

using bilinear_quad::weights;

// The nodal accelerations, shared by every FourNodeQuad.
Vector &accelerations() {
    static Vector a(8);
    return a;
}

// The nodes' values of a response, node after node (along x, along y).
void nodeValues(Node *const *nodes, const Vector &(Node::*response)(), double (&into)[8]) {
    // Entry 2n is node n along x and 2n + 1 along y, with n from 0, so the third node's y value
    // lands in into[5]. Every 8-entry vector of this element uses this order.
    for (int n = 0; n < 4; n++) {
        const Vector &value = (nodes[n]->*response)();
        into[2 * n] = value(0);
        into[2 * n + 1] = value(1);
    }
}

// Displacements held as rows (along x, along y) in the same order.
void interleaved(const double (*rows)[4], double (&into)[8]) {
    for (int n = 0; n < 4; n++) {
        into[2 * n] = rows[0][n];
        into[2 * n + 1] = rows[1][n];
    }
}

bool isPlaneWord(const char *type) {
    // The null test comes first because strcmp must not be given a null pointer. The match is
    // exact, case included.
    return type != nullptr &&
           (std::strcmp(type, "PlaneStrain") == 0 || std::strcmp(type, "PlaneStress") == 0 ||
            std::strcmp(type, "PlaneStrain2D") == 0 || std::strcmp(type, "PlaneStress2D") == 0);
}

} // namespace

FourNodeQuad::FourNodeQuad(int tag, int nd1, int nd2, int nd3, int nd4, NDMaterial &m,
                           const char *type, double t, double p, double r, double b1, double b2)
    : FourNodeQuadBase(tag, nd1, nd2, nd3, nd4, t, r, p), b{b1, b2} {
    // No blank before "for": kept as specified.
    if (!isPlaneWord(type)) {
        *consoleStream << "FourNodeQuad::FourNodeQuad -- improper material type: "
                       << (type != nullptr ? type : "") << "for FourNodeQuad\n";
        return;
    }
    copyMaterials(m, type);
}

FourNodeQuad::FourNodeQuad() : b{0.0, 0.0} {}

// A test value, not a physical density: it is compared with zero to skip the mass work. With rho =
// 2 and four materials of density 1.5 it is 2 + 4 * 1.5 = 8, while each point's real density is
// 3.5. Without materials it is rho alone.
double FourNodeQuad::densitySum() const {
    double sum = rho;
    if (pointMaterials != nullptr)
        for (int i = 0; i < 4; i++)
            sum += pointMaterials[i]->getDensity();
    return sum;
}

bool FourNodeQuad::hasConstantTangent() const {
    return everyPoint(&NDMaterial::hasConstantTangent);
}

const double *FourNodeQuad::lumpedMass() {
    const long long stamp = currentParameterStamp();
    // A stamp of 0 never counts as a match, so the mass is then formed at every call. The shapes'
    // stamp is compared too because detJ enters the mass.
    if (stamp != 0 && stamp == massStamp && stamp == shapesStamp)
        return keptMass;
    // Set before the zero test below, since callers read keptDensitySum after this call to learn
    // whether there is any mass.
    keptDensitySum = densitySum();
    for (double &m : keptMass)
        m = 0.0;
    if (keptDensitySum != 0.0) {
        evaluateShapes();
        for (int i = 0; i < 4; i++) {
            const double(&shp)[3][4] = shape[i];
            const double m =
                (pointMaterials[i]->getDensity() + rho) * weights[i] * thickness * detJ[i];
            for (int a = 0; a < 4; a++) {
                // The shape functions sum to one at a point, so the row sum of N_a N_b over b is
                // just N_a, and the point's mass m is shared among the nodes without loss. With N
                // = 0.25 at each node and m = 8, every node gets 2 in x and the same 2 in y.
                keptMass[2 * a] += shp[2][a] * m;
                keptMass[2 * a + 1] += shp[2][a] * m;
            }
        }
    }
    massStamp = stamp;
    return keptMass;
}

const Matrix &FourNodeQuad::getMass() {
    // The mass goes into the same shared matrix that work() offers for stiffness results, so it
    // overwrites whatever was there. Only the diagonal is filled after the clearing.
    Matrix &M = work().K;
    M.Zero();
    if (!attached() || pointMaterials == nullptr)
        return M;
    const double *diagonal = lumpedMass();
    for (int k = 0; k < 8; k++)
        M(k, k) = diagonal[k];
    return M;
}

int FourNodeQuad::addInertiaLoadToUnbalance(const Vector &accel) {
    if (!attached() || pointMaterials == nullptr)
        return 0;
    const double *diagonal = lumpedMass();
    // Valid only after lumpedMass(), which has just refreshed the sum.
    if (keptDensitySum == 0.0)
        return 0;
    // All four nodes are read and checked before elementLoad is touched, so a size mismatch at the
    // last node leaves the loads as they were.
    Vector &ra = accelerations();
    for (int a = 0; a < 4; a++) {
        const Vector &r = nodePointers[a]->getRV(accel);
        if (r.Size() != 2) {
            *consoleStream << "FourNodeQuad::addInertiaLoadToUnbalance matrix and vector sizes "
                              "are incompatable\n";
            return -1;
        }
        ra(2 * a) = r(0);
        ra(2 * a + 1) = r(1);
    }
    // The sign is turned twice: formForce() subtracts elementLoad, so this term ends up as plus M
    // times ra in the resisting force. With a diagonal mass of 3 and ra = 2, elementLoad drops by
    // 6 and the force rises by 6.
    for (int k = 0; k < 8; k++)
        elementLoad(k) -= diagonal[k] * ra(k);
    return 0;
}

const Matrix *FourNodeQuad::linearStiffness() {
    // Without displacements from a valid update there is nothing to multiply the stiffness with,
    // so the caller has to fall back on the points' stresses.
    if (updatedDisplacements() == nullptr)
        return nullptr;
    return keptTangentStiff();
}

// The vector w is read only when K is given. It need not be the displacements alone:
// linearForceIncInertia() passes them with a damping term added.
const Vector &FourNodeQuad::formForce(const Matrix *K, const double (*w)[8]) {
    Vector &P = work().P;
    // The shapes are needed on both routes, because the body force is integrated over the points
    // even when the stress part comes from K w.
    evaluateShapes();
    if (K != nullptr) {
        double Kw[8];
        // The product is formed in a local array and then copied, so that P receives only finished
        // values, replacing all eight old ones.
        continuum_support::multiply(*K, *w, Kw);
        for (int k = 0; k < 8; k++)
            P(k) = Kw[k];
    } else {
        P.Zero();
    }
    for (int i = 0; i < 4; i++) {
        const double(&shp)[3][4] = shape[i];
        const double dV = thickness * weights[i] * detJ[i];
        // On the linear route the stress part is already in P through K w; adding the stresses as
        // well would count it twice.
        if (K == nullptr)
            bilinear_quad::addStressDivergence(P, pointMaterials[i]->getStress(), shp, dV, 2);
        if (b[0] == 0.0 && b[1] == 0.0)
            continue;
        for (int a = 0; a < 4; a++) {
            // Loads enter the resisting force with a minus sign. For dV = 2, a shape value of 0.25
            // and b = (0, -10), the node's y entry changes by -(2 * 0.25 * -10) = +5.
            P(2 * a) -= dV * shp[2][a] * b[0];
            P(2 * a + 1) -= dV * shp[2][a] * b[1];
        }
    }
    if (pressure != 0.0)
        P -= pressureNodalLoad;
    P -= elementLoad;
    return P;
}

const Vector &FourNodeQuad::getResistingForce() {
    if (!attached() || pointMaterials == nullptr) {
        work().P.Zero();
        return work().P;
    }
    const Matrix *K = linearStiffness();
    // Zeroed because its address is passed on even when K is null; formForce() then does not read
    // it.
    double u[8] = {};
    if (K != nullptr)
        interleaved(updatedDisplacements(), u);
    return formForce(K, &u);
}

// Linear points: K u of the kept stiffness with the displacements of the
// points' strains, the inertia of the lumped mass, and the Rayleigh
// damping; when that is alphaM M + betaK K alone, it joins the two
// products, K (u + betaK v) + M (a + alphaM v), so that a linear step costs
// one product with K.
const Vector &FourNodeQuad::linearForceIncInertia(const Matrix &K, const double *diagonal) {
    double w[8], v[8], a[8];
    interleaved(updatedDisplacements(), w);
    const bool massive = keptDensitySum != 0.0;
    // The kept K stands only for the betaK term. A nonzero betaK0 or betaKc needs the general
    // damping routine, and that routine then supplies all the damping, so both joined terms are
    // switched off to avoid counting them twice.
    const bool joined = betaK0 == 0.0 && betaKc == 0.0;
    const bool stiffnessDamping = joined && betaK != 0.0;
    const bool massDamping = joined && massive && alphaM != 0.0;
    // Velocities are fetched only when a joined term needs them; otherwise v stays unset and is
    // not read below.
    if (stiffnessDamping || massDamping)
        nodeValues(nodePointers, &Node::getTrialVel, v);
    if (stiffnessDamping)
        for (int k = 0; k < 8; k++)
            w[k] += betaK * v[k];
    formForce(&K, &w);
    Vector &P = work().P;
    if (massive) {
        nodeValues(nodePointers, &Node::getTrialAccel, a);
        if (massDamping)
            for (int k = 0; k < 8; k++)
                a[k] += alphaM * v[k];
        for (int k = 0; k < 8; k++)
            P(k) += diagonal[k] * a[k];
    }
    if (!joined)
        P += getRayleighDampingForces();
    return P;
}

const Vector &FourNodeQuad::getResistingForceIncInertia() {
    if (!attached() || pointMaterials == nullptr) {
        work().P.Zero();
        return work().P;
    }
    // The element's own copy: the force's storage is shared.
    const double *diagonal = lumpedMass();
    const Matrix *K = linearStiffness();
    if (K != nullptr)
        return linearForceIncInertia(*K, diagonal);
    // Without mass there is no inertia and alphaM has nothing to act on, so only the three
    // stiffness factors decide whether damping is added.
    if (keptDensitySum == 0.0) {
        getResistingForce();
        Vector &P = work().P;
        if (betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
            P += getRayleighDampingForces();
        return P;
    }
    double a[8];
    nodeValues(nodePointers, &Node::getTrialAccel, a);
    getResistingForce();
    Vector &P = work().P;
    for (int k = 0; k < 8; k++)
        P(k) += diagonal[k] * a[k];
    if (alphaM != 0.0 || betaK != 0.0 || betaK0 != 0.0 || betaKc != 0.0)
        P += getRayleighDampingForces();
    return P;
}

void FourNodeQuad::Print(MessageStream &s, int flag) {
    // The tagged form needs both nodes and materials; an element lacking either falls through to
    // the plain listing even with flag 2.
    if (flag == 2 && attached() && pointMaterials != nullptr) {
        s << "#FourNodeQuad\n";
        for (int a = 0; a < 4; a++) {
            const Vector &c = nodePointers[a]->getCoords();
            s << "#NODE " << c(0) << " " << c(1) << " "
              << "\n";
        }
        double stress[3] = {0, 0, 0}, strain[3] = {0, 0, 0};
        for (int i = 0; i < 4; i++) {
            // The averages use committed values, a quarter from each point, so stresses of 10, 12,
            // 14 and 16 print as 13. The plain listing below reads getStress() instead.
            const Vector &sig = pointMaterials[i]->getCommittedStress();
            for (int k = 0; k < 3; k++)
                stress[k] += sig(k) / 4.0;
        }
        for (int i = 0; i < 4; i++) {
            const Vector &eps = pointMaterials[i]->getCommittedStrain();
            for (int k = 0; k < 3; k++)
                strain[k] += eps(k) / 4.0;
        }
        s << "#AVERAGE_STRESS ";
        for (double v : stress)
            s << v << " ";
        s << "\n";
        s << "#AVERAGE_STRAIN ";
        for (double v : strain)
            s << v << " ";
        s << "\n";
        return;
    }
    s << "\nFourNodeQuad, element id:  " << getTag() << "\n";
    s << "\tConnected external nodes:  " << externalNodes;
    s << "\tthickness:  " << thickness << "\n";
    s << "\tmass density:  " << rho << "\n";
    s << "\tsurface pressure:  " << pressure << "\n";
    s << "\tbody forces:  " << b[0] << " " << b[1] << "\n";
    if (pointMaterials == nullptr)
        return;
    pointMaterials[0]->Print(s, flag);
    s << "\tStress (xx yy xy)"
      << "\n";
    for (int i = 0; i < 4; i++)
        s << "\t\tGauss point " << i + 1 << ": " << pointMaterials[i]->getStress();
}

// Drawn at the committed displacements, so that a picture taken during an
// iteration shows the last converged shape; an element without its nodes or
// materials draws nothing.
int FourNodeQuad::displaySelf(Renderer &viewer, int displayMode, float fact) {
    if (!attached() || pointMaterials == nullptr)
        return 0;
    static Vector values(4);
    static Matrix corners(4, 3);
    values.Zero();
    // The mode less one is the stress component, so mode 2 reads entry 1, syy. Any other mode
    // keeps the zeros set above.
    if (displayMode >= 1 && displayMode <= 3)
        for (int i = 0; i < 4; i++)
            values(i) = pointMaterials[i]->getStress()(displayMode - 1);
    continuum_support::deformedCorners(nodePointers, nullptr, 2, fact, corners);
    return viewer.drawPolygon(corners, values);
}

ResponseHandle *FourNodeQuad::setResponse(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return nullptr;
    // The numbers given to the handles here must agree with the cases of getResponse(), which
    // receives them back.
    const char *w = argv[0];
    if (std::strcmp(w, "force") == 0 || std::strcmp(w, "forces") == 0)
        return new ElementResponseHandle(this, 1, work().P);
    if (std::strcmp(w, "stiff") == 0 || std::strcmp(w, "stiffness") == 0)
        return new ElementResponseHandle(this, 2, work().K);
    if (std::strcmp(w, "stresses") == 0)
        return new ElementResponseHandle(this, 3, work().P);
    if (std::strcmp(w, "material") == 0 || std::strcmp(w, "integrPoint") == 0)
        return pointMaterialResponse(argv, argc, info);
    return nullptr;
}

int FourNodeQuad::getResponse(int responseID, Information &info) {
    switch (responseID) {
    case 1:
        return info.setVector(getResistingForce());
    case 2:
        return info.setMatrix(getTangentStiff());
    case 3: {
        Vector &stresses = work().P;
        // Cleared first so that an element without materials reports zeros rather than an earlier
        // force left in the shared vector.
        stresses.Zero();
        if (pointMaterials != nullptr)
            for (int i = 0; i < 4; i++) {
                const Vector &s = pointMaterials[i]->getStress();
                // Two entries per point, sxx and syy, fill the eight places; the shear stress is
                // not reported. The third point's syy is entry 5.
                stresses(2 * i) = s(0);
                stresses(2 * i + 1) = s(1);
            }
        return info.setVector(stresses);
    }
    default:
        return -1;
    }
}

// recvSelf() reads in this same order: the vector of six values, the ID of twelve, then the four
// materials. A change to the order or a layout has to be made in both.
int FourNodeQuad::sendSelf(int commitTag, ObjectChannel &channel) {
    if (pointMaterials == nullptr)
        return -1;
    int result = 0;
    const int dbTag = getDbTag();
    static Vector data(6);
    data(0) = getTag();
    data(1) = thickness;
    data(2) = rho;
    data(3) = b[0];
    data(4) = b[1];
    data(5) = pressure;
    result = channel.sendVector(dbTag, commitTag, data);
    if (result < 0) {
        *consoleStream << "WARNING FourNodeQuad::sendSelf() - " << getTag()
                       << " failed to send Vector\n";
        return result;
    }
    static ID idData(12);
    for (int i = 0; i < 4; i++) {
        idData(i) = pointMaterials[i]->getClassTag();
        int matDbTag = pointMaterials[i]->getDbTag();
        // A material without a database tag gets one from the channel, and keeps it for later
        // sends. A channel that returns 0 leaves the material's tag alone.
        if (matDbTag == 0) {
            matDbTag = channel.newDbTag();
            if (matDbTag != 0)
                pointMaterials[i]->setDbTag(matDbTag);
        }
        // Layout of the twelve entries: 0 to 3 class tags, 4 to 7 database tags, 8 to 11 node
        // tags. The third point's class tag is thus entry 2 and its database tag entry 6.
        idData(i + 4) = matDbTag;
        idData(i + 8) = externalNodes(i);
    }
    result += channel.sendID(dbTag, commitTag, idData);
    if (result < 0) {
        *consoleStream << "WARNING FourNodeQuad::sendSelf() - " << getTag()
                       << " failed to send ID\n";
        return result;
    }
    for (int i = 0; i < 4; i++) {
        result += pointMaterials[i]->sendSelf(commitTag, channel);
        if (result < 0) {
            *consoleStream << "WARNING FourNodeQuad::sendSelf() - " << getTag()
                           << " failed to send its Material\n";
            return result;
        }
    }
    return result;
}

int FourNodeQuad::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    const int dbTag = getDbTag();
    // The points' states and the data of the kept matrices are about to be
    // received.
    forgetUpdate();
    // Done before the first receive, so that a failure part way through cannot leave old matrices
    // in use beside new data.
    forgetKeptMatrices();
    static Vector data(6);
    int result = channel.recvVector(dbTag, commitTag, data);
    if (result < 0) {
        *consoleStream << "WARNING FourNodeQuad::recvSelf() - failed to receive Vector\n";
        return result;
    }
    setTag(intFromReceived(data(0)));
    // The kept mass belongs to the old thickness and density.
    massStamp = 0;
    thickness = data(1);
    rho = data(2);
    b[0] = data(3);
    b[1] = data(4);
    pressure = data(5);

    static ID idData(12);
    result += channel.recvID(dbTag, commitTag, idData);
    if (result < 0) {
        *consoleStream << "WARNING FourNodeQuad::recvSelf() - " << getTag()
                       << " failed to receive ID\n";
        return result;
    }
    for (int i = 0; i < 4; i++)
        externalNodes(i) = idData(i + 8);

    if (pointMaterials == nullptr) {
        // A blank element from the broker has no array yet. The entries start as null and are
        // filled by class tag.
        pointMaterials = new NDMaterial *[4] {};
        for (int i = 0; i < 4; i++) {
            pointMaterials[i] = broker.getNewNDMaterial(idData(i));
            if (pointMaterials[i] == nullptr) {
                *consoleStream << "FourNodeQuad::recvSelf() - Broker could not create NDMaterial "
                                  "of class type "
                               << idData(i) << "\n";
                // The materials made so far are deleted and the pointer goes back to null, keeping
                // the rule the other methods test for: either no array at all or four usable
                // materials.
                for (int k = 0; k < i; k++)
                    delete pointMaterials[k];
                delete[] pointMaterials;
                pointMaterials = nullptr;
                return -1;
            }
        }
    } else {
        for (int i = 0; i < 4; i++) {
            if (pointMaterials[i]->getClassTag() != idData(i)) {
                // The replacement is obtained before the old material is deleted, so a broker
                // failure leaves the old one in place and no entry is ever null. A material of the
                // right class is kept and receives its state in place.
                NDMaterial *fresh = broker.getNewNDMaterial(idData(i));
                if (fresh == nullptr) {
                    *consoleStream << "FourNodeQuad::recvSelf() - material " << i
                                   << "failed to create\n";
                    return -1;
                }
                delete pointMaterials[i];
                pointMaterials[i] = fresh;
            }
        }
    }
    for (int i = 0; i < 4; i++) {
        // The tag is set before the material receives, so that it matches the one sendSelf()
        // stored for this point.
        pointMaterials[i]->setDbTag(idData(i + 4));
        result += pointMaterials[i]->recvSelf(commitTag, channel, broker);
        if (result < 0) {
            *consoleStream << "FourNodeQuad::recvSelf() - material " << i
                           << "failed to recv itself\n";
            return result;
        }
    }
    return result;
}

const Vector &FourNodeQuad::getSoilPointStress(int i) {
    // Requires i from 0 to 3 and an element with materials; getNumSoilPoints() returns 0
    // otherwise, which keeps a caller's loop from getting here.
    return pointMaterials[i]->getStress();
}

bool FourNodeQuad::getSoilPointExcessPressure(int i, double &pressure) {
    // The argument named pressure hides the element's own surface pressure in this method. It is
    // written only when the cast succeeds; for another kind of material it keeps the caller's
    // value and the result is false.
    auto *porous = dynamic_cast<FluidSolidPorousMaterial *>(pointMaterials[i]);
    if (porous == nullptr)
        return false;
    pressure = porous->getTrialExcessPressure();
    return true;
}
