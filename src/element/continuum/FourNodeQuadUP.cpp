/*
 * Adds pore fluid to the shared quad: three dofs per node, with mass, damping, forces and
 * persistence for the coupled problem. Coupling and permeability sit in the damping matrix and
 * fluid compressibility in the mass matrix, so the third nodal velocity acts as the pore pressure.
 * Mass, damping and stiffness are all returned in the same shared matrix, while point volumes,
 * damping assembly and nodal motions have a second static storage. A method that combines several
 * of them therefore depends on the order in which it calls the others. Sending and receiving must
 * walk through the same messages in the same order.
 */
#include "element/continuum/FourNodeQuadUP.h"

#include <cstring>

#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/ElementResponseHandle.h"
#include "domain/Node.h"
#include "element/continuum/BilinearQuad.h"
#include "element/continuum/ContinuumElementSupport.h"
#include "material/continuum/NDMaterial.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

// The storage every FourNodeQuadUP shares besides its frame's: the
// volumes of the four points, the damping, the nodal motions and the node
// pointers handed out.
struct QuadUPWork {
    double volume[4];
    Matrix damping{12, 12};
    Vector nodal{12};
    Node *nodes[4];
};

QuadUPWork &upWork() {
    static QuadUPWork w;
    return w;
}

// The dofs of node a (0-based): its two displacements and its pressure.
inline int ux(int a) {
    return 3 * a;
}
inline int uy(int a) {
    return 3 * a + 1;
}
inline int pp(int a) {
    return 3 * a + 2;
}

} // namespace

FourNodeQuadUP::FourNodeQuadUP(int tag, int nd1, int nd2, int nd3, int nd4, NDMaterial &m,
                               const char *type, double t, double bulk, double r, double permX,
                               double permY, double b1, double b2, double p)
    : FourNodeQuadBase(tag, nd1, nd2, nd3, nd4, t, r, p), bodyForce{b1, b2},
      fluidBulkModulus(bulk), permeability{permX, permY} {
    copyMaterials(m, type);
}

FourNodeQuadUP::FourNodeQuadUP()
    : bodyForce{0.0, 0.0}, fluidBulkModulus(0.0), permeability{0.0, 0.0} {}

// Hands out a copy in storage common to the class, so the array is valid until the next call on
// any such element, and writing to it does not change this element's nodes.
Node **FourNodeQuadUP::getNodePtrs() {
    Node **shared = upWork().nodes;
    for (int a = 0; a < 4; a++)
        shared[a] = nodePointers[a];
    return shared;
}

// The shapes may come from the cache, but the volumes are refilled on every call because another
// element may have used the shared array since.
void FourNodeQuadUP::evaluateAllShapes() {
    evaluateShapes();
    QuadUPWork &up = upWork();
    for (int i = 0; i < 4; i++)
        up.volume[i] = bilinear_quad::weights[i] * thickness * detJ[i];
}

// Consistent mass: the solid part uses the materials' density, not rho, and the fluid part enters
// the pressure block with a negative sign. There are no terms between displacements and pressures.
const Matrix &FourNodeQuadUP::getMass() {
    Work &w = work();
    const QuadUPWork &up = upWork();
    Matrix &M = w.K;
    M.Zero();
    if (!attached() || pointMaterials == nullptr)
        return M;
    evaluateAllShapes();
    for (int i = 0; i < 4; i++) {
        const double dV = up.volume[i];
        const double solid = pointMaterials[i]->getDensity() * dV;
        // The bulk modulus divides here, so an element with materials needs a nonzero one.
        const double fluid = dV / fluidBulkModulus;
        for (int a = 0; a < 4; a++)
            for (int b = 0; b < 4; b++) {
                // With density 2, volume 0.25, bulk modulus 100 and shape values 0.5 and 0.2, the
                // product is 0.1; each displacement entry gains 0.05 and the pressure entry loses
                // 0.00025.
                const double NaNb = shape[i][2][a] * shape[i][2][b];
                M(ux(a), ux(b)) += solid * NaNb;
                M(uy(a), uy(b)) += solid * NaNb;
                M(pp(a), pp(b)) -= fluid * NaNb;
            }
    }
    return M;
}

// Sums Rayleigh damping, coupling and permeability.
const Matrix &FourNodeQuadUP::getDamp() {
    Work &w = work();
    const QuadUPWork &up = upWork();
    // Assembled apart from w.K, because the stiffness and mass calls below each overwrite w.K.
    // Only the finished sum is copied there.
    Matrix &C = upWork().damping;
    C.Zero();
    if (!attached() || pointMaterials == nullptr) {
        w.K.Zero();
        return w.K;
    }
    if (betaK != 0.0)
        C.addMatrix(1.0, getTangentStiff(), betaK);
    if (betaK0 != 0.0)
        C.addMatrix(1.0, getInitialStiff(), betaK0);
    // The committed stiffness may not exist, in which case its term is left out.
    if (betaKc != 0.0 && getCommittedStiffness() != nullptr)
        C.addMatrix(1.0, *getCommittedStiffness(), betaKc);
    if (alphaM != 0.0) {
        // The solid mass only: the compressibility is not damped.
        const Matrix &M = getMass();
        for (int a = 0; a < 4; a++)
            for (int b = 0; b < 4; b++) {
                C(ux(a), ux(b)) += alphaM * M(ux(a), ux(b));
                C(uy(a), uy(b)) += alphaM * M(uy(a), uy(b));
            }
    }
    // Must be called here even though getMass() does the same: with alphaM zero nothing else in
    // this method fills the volumes.
    evaluateAllShapes();
    // Coupling, placed symmetrically.
    for (int a = 0; a < 4; a++)
        for (int b = 0; b < 4; b++) {
            double qx = 0.0, qy = 0.0;
            for (int i = 0; i < 4; i++) {
                qx += shape[i][0][a] * shape[i][2][b] * up.volume[i];
                qy += shape[i][1][a] * shape[i][2][b] * up.volume[i];
            }
            // Displacement gradient of node a against pressure shape of node b, summed over the
            // points. The transposed entry is then assigned rather than accumulated, which makes
            // it equal to the finished one.
            C(ux(a), pp(b)) -= qx;
            C(uy(a), pp(b)) -= qy;
            C(pp(b), ux(a)) = C(ux(a), pp(b));
            C(pp(b), uy(a)) = C(uy(a), pp(b));
        }
    // Permeability.
    for (int a = 0; a < 4; a++)
        for (int b = 0; b < 4; b++) {
            double h = 0.0;
            for (int i = 0; i < 4; i++)
                h += (permeability[0] * shape[i][0][a] * shape[i][0][b] +
                      permeability[1] * shape[i][1][a] * shape[i][1][b]) *
                     up.volume[i];
            // Negative like the compressibility term in the mass matrix, so both pressure blocks
            // carry the same sign.
            C(pp(a), pp(b)) -= h;
        }
    w.K = C;
    return w.K;
}

// Subtracts mass times the nodes' share of a base acceleration from the element load. The sizes of
// all nodes are checked while the motion vector is filled, so a mismatch returns before the load
// is touched.
int FourNodeQuadUP::addInertiaLoadToUnbalance(const Vector &accel) {
    if (!attached() || pointMaterials == nullptr)
        return 0;
    Vector &r = upWork().nodal;
    for (int a = 0; a < 4; a++) {
        const Vector &share = nodePointers[a]->getRV(accel);
        if (share.Size() != 3) {
            *consoleStream << "FourNodeQuadUP::addInertiaLoadToUnbalance matrix and vector sizes "
                              "are incompatable\n";
            return -1;
        }
        r(ux(a)) = share(0);
        r(uy(a)) = share(1);
        // A base acceleration does not drive the pressure dof, and since the mass has no cross
        // terms, the pressure entries of the load stay as they were.
        r(pp(a)) = 0.0;
    }
    const Matrix &M = getMass();
    for (int k = 0; k < 12; k++)
        for (int j = 0; j < 12; j++)
            elementLoad(k) -= M(k, j) * r(j);
    return 0;
}

// Static part of the residual: stress divergence less body forces, edge pressure and element load.
// Pore pressure does not appear here, since its terms reach the residual through the damping
// matrix.
const Vector &FourNodeQuadUP::getResistingForce() {
    Work &w = work();
    const QuadUPWork &up = upWork();
    Vector &P = w.P;
    P.Zero();
    if (!attached() || pointMaterials == nullptr)
        return P;
    evaluateAllShapes();
    for (int i = 0; i < 4; i++) {
        const double dV = up.volume[i];
        bilinear_quad::addStressDivergence(P, pointMaterials[i]->getStress(), shape[i], dV, 3);
        // The mixture's weight uses the material density, whereas rho is used only in the fluid
        // term below.
        const double solid = pointMaterials[i]->getDensity();
        for (int a = 0; a < 4; a++) {
            const double N = shape[i][2][a];
            P(ux(a)) -= solid * N * bodyForce[0] * dV;
            P(uy(a)) -= solid * N * bodyForce[1] * dV;
        }
    }
    // The fluid's body force.
    for (int a = 0; a < 4; a++) {
        double flow = 0.0;
        for (int i = 0; i < 4; i++)
            flow += (permeability[1] * shape[i][1][a] * bodyForce[1] +
                     permeability[0] * shape[i][0][a] * bodyForce[0]) *
                    rho * up.volume[i];
        P(pp(a)) += flow;
    }
    if (pressure != 0.0)
        P -= pressureNodalLoad;
    P -= elementLoad;
    return P;
}

const Vector &FourNodeQuadUP::getResistingForceIncInertia() {
    Work &w = work();
    if (!attached() || pointMaterials == nullptr) {
        w.P.Zero();
        return w.P;
    }
    // Fills w.P, which the mass and damping calls below leave alone; they write to w.K and the
    // second storage's damping and volumes.
    getResistingForce();
    Vector &P = w.P;
    Vector &motion = upWork().nodal;
    for (int a = 0; a < 4; a++) {
        const Vector &acc = nodePointers[a]->getTrialAccel();
        for (int k = 0; k < 3; k++)
            motion(3 * a + k) = acc(k);
    }
    // The product is added to P before getDamp() overwrites the mass matrix, and the motion vector
    // can then be reused for velocities.
    P.addMatrixVector(1.0, getMass(), motion, 1.0);
    for (int a = 0; a < 4; a++) {
        const Vector &vel = nodePointers[a]->getTrialVel();
        for (int k = 0; k < 3; k++)
            motion(3 * a + k) = vel(k);
    }
    // This product brings in coupling and permeability along with Rayleigh damping, so it is
    // needed even when all damping factors are zero.
    P.addMatrixVector(1.0, getDamp(), motion, 1.0);
    return P;
}

void FourNodeQuadUP::Print(MessageStream &s, int flag) {
    s << "\nFourNodeQuadUP, element id:  " << getTag() << "\n";
    s << "\tConnected external nodes:  " << externalNodes;
    s << "\tthickness:  " << thickness << "\n";
    s << "\tmass density:  " << rho << "\n";
    s << "\tsurface pressure:  " << pressure << "\n";
    s << "\tbody forces:  " << bodyForce[0] << " " << bodyForce[1] << "\n";
    // A blank element ends here, as the rest reads the materials.
    if (pointMaterials == nullptr)
        return;
    pointMaterials[0]->Print(s, flag);
    s << "\tStress (xx yy xy)"
      << "\n";
    for (int i = 0; i < 4; i++)
        s << "\t\tGauss point " << i + 1 << ": " << pointMaterials[i]->getStress();
}

ResponseHandle *FourNodeQuadUP::setResponse(const char **argv, int argc, Information &info) {
    if (argc < 1 || argv == nullptr || argv[0] == nullptr)
        return nullptr;
    const char *w = argv[0];
    if (std::strcmp(w, "force") == 0 || std::strcmp(w, "forces") == 0)
        return new ElementResponseHandle(this, 1, work().P);
    if (std::strcmp(w, "stiff") == 0 || std::strcmp(w, "stiffness") == 0)
        return new ElementResponseHandle(this, 2, work().K);
    if (std::strcmp(w, "material") == 0 || std::strcmp(w, "integrPoint") == 0)
        return pointMaterialResponse(argv, argc, info);
    return nullptr;
}

int FourNodeQuadUP::getResponse(int responseID, Information &info) {
    switch (responseID) {
    case 1:
        // Computed on request, so the recorded force reflects the current trial state and not
        // whatever the shared vector last held.
        return info.setVector(getResistingForce());
    case 2:
        return info.setMatrix(getTangentStiff());
    default:
        return -1;
    }
}

// Guards against a null first word, which the frame would pass straight to strcmp.
int FourNodeQuadUP::setParameter(const char **argv, int argc, Information &info) {
    if (argc >= 1 && (argv == nullptr || argv[0] == nullptr))
        return -1;
    return FourNodeQuadBase::setParameter(argv, argc, info);
}

// Sends the scalars, the node tags, the material tags and then each material in point order. The
// results add up, and the first negative total ends the sending.
int FourNodeQuadUP::sendSelf(int commitTag, ObjectChannel &channel) {
    if (pointMaterials == nullptr)
        return -1;
    const int dbTag = getDbTag();
    Vector data(10);
    data(0) = getTag();
    data(1) = thickness;
    data(2) = rho;
    data(3) = bodyForce[0];
    data(4) = bodyForce[1];
    data(5) = pressure;
    data(6) = fluidBulkModulus;
    data(7) = permeability[0];
    data(8) = permeability[1];
    // The number of materials, which the receiver checks before reading their tags.
    data(9) = 4.0;
    int result = channel.sendVector(dbTag, commitTag, data);
    if (result < 0) {
        *consoleStream << "WARNING FourNodeQuadUP::sendSelf() - " << getTag()
                       << " failed to send Vector\n";
        return result;
    }
    result += channel.sendID(dbTag, commitTag, externalNodes);
    if (result < 0) {
        *consoleStream << "WARNING FourNodeQuadUP::sendSelf() - " << getTag()
                       << " failed to send ID\n";
        return result;
    }
    // Class tags take places 0 to 3 and database tags 4 to 7, so the third point uses 2 and 6.
    ID materials(8);
    for (int i = 0; i < 4; i++) {
        materials(i) = pointMaterials[i]->getClassTag();
        int matDbTag = pointMaterials[i]->getDbTag();
        // Zero means the material has no database tag yet. A new one is stored on the material, so
        // later sends use the same tag.
        if (matDbTag == 0) {
            matDbTag = channel.newDbTag();
            if (matDbTag != 0)
                pointMaterials[i]->setDbTag(matDbTag);
        }
        materials(i + 4) = matDbTag;
    }
    result += channel.sendID(dbTag, commitTag, materials);
    if (result < 0) {
        *consoleStream << "WARNING FourNodeQuadUP::sendSelf() - " << getTag()
                       << " failed to send ID\n";
        return result;
    }
    for (int i = 0; i < 4; i++) {
        result += pointMaterials[i]->sendSelf(commitTag, channel);
        if (result < 0) {
            *consoleStream << "WARNING FourNodeQuadUP::sendSelf() - " << getTag()
                           << " failed to send its Material\n";
            return result;
        }
    }
    return result;
}

// Reads the messages in the order sendSelf() writes them. Scalars and node tags are stored as they
// arrive, so a later failure leaves those already replaced.
int FourNodeQuadUP::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    const int dbTag = getDbTag();
    // The points' states are about to be received.
    forgetUpdate();
    Vector data(10);
    int result = channel.recvVector(dbTag, commitTag, data);
    if (result < 0) {
        *consoleStream << "WARNING FourNodeQuadUP::recvSelf() - failed to receive Vector\n";
        return result;
    }
    setTag(intFromReceived(data(0)));
    thickness = data(1);
    rho = data(2);
    bodyForce[0] = data(3);
    bodyForce[1] = data(4);
    pressure = data(5);
    fluidBulkModulus = data(6);
    permeability[0] = data(7);
    permeability[1] = data(8);
    result += channel.recvID(dbTag, commitTag, externalNodes);
    if (result < 0) {
        *consoleStream << "WARNING FourNodeQuadUP::recvSelf() - " << getTag()
                       << " failed to receive ID\n";
        return result;
    }
    // The element always has four point materials; a message that says
    // otherwise is not this element's.
    if (intFromReceived(data(9)) != 4) {
        *consoleStream << "FourNodeQuadUP::recvSelf() - failed to recv ID data\n";
        return -1;
    }
    ID materials(8);
    result += channel.recvID(dbTag, commitTag, materials);
    if (result < 0) {
        *consoleStream << "FourNodeQuadUP::recvSelf() - failed to recv ID data\n";
        return result;
    }
    // A blank element from the broker takes its materials from it; a
    // material it cannot make fails the receive and leaves the element blank.
    if (pointMaterials == nullptr) {
        NDMaterial **fresh = new NDMaterial *[4] {};
        for (int i = 0; i < 4; i++) {
            fresh[i] = broker.getNewNDMaterial(materials(i));
            if (fresh[i] == nullptr) {
                *consoleStream << "FourNodeQuadUP::recvSelf() - Broker could not create "
                                  "NDMaterial of class type "
                               << materials(i) << "\n";
                for (int k = 0; k <= i; k++)
                    delete fresh[k];
                delete[] fresh;
                return -1;
            }
        }
        pointMaterials = fresh;
    }
    for (int i = 0; i < 4; i++) {
        // An existing material of the right class is reused and receives its state in place.
        // Another class calls for a new object, which is obtained before the old one is deleted.
        if (pointMaterials[i]->getClassTag() != materials(i)) {
            NDMaterial *fresh = broker.getNewNDMaterial(materials(i));
            // A material the broker cannot make fails the receive; the
            // element keeps what it had.
            if (fresh == nullptr) {
                *consoleStream << "FourNodeQuadUP::recvSelf() - Broker could not create "
                                  "NDMaterial of class type "
                               << materials(i) << "\n";
                return -1;
            }
            delete pointMaterials[i];
            pointMaterials[i] = fresh;
        }
        // Set before recvSelf(), so that the material already carries the sender's tag when it
        // reads its own data.
        pointMaterials[i]->setDbTag(materials(i + 4));
        result += pointMaterials[i]->recvSelf(commitTag, channel, broker);
        if (result < 0) {
            *consoleStream << "FourNodeQuadUP::recvSelf() - material " << i
                           << "failed to recv itself\n";
            return result;
        }
        // A material of another order would be read past its end.
        if (pointMaterials[i]->getOrder() != 3) {
            *consoleStream << "FourNodeQuadUP::recvSelf() - material " << i
                           << " is not a plane material of three components\n";
            return -1;
        }
    }
    return result;
}
