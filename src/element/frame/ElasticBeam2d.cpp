/*
 * Supplies the closed-form basic stiffness and forces of an elastic plane beam with constant
 * properties, its member loads and its saved record. addLoad() turns loads into fixed-end terms q0
 * and support reactions p0. formBasicForces() adds q0 to stiffness times basic displacements to
 * get q, and localForces() joins q and p0 into end forces. A parameter change has to discard the
 * stiffness already formed from the old constants.
 */
#include "element/frame/ElasticBeam2d.h"

#include <cstring>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "domain/ElementalLoad.h"
#include "element/geometry/CrdTransf2d.h"
#include "persistence/ObjectChannel.h"

namespace {

bool is(const char *word, const char *name) {
    return std::strcmp(word, name) == 0;
}

} // namespace

ElasticBeam2d::ElasticBeam2d(int tag, double a, double e, double i, int nodeI, int nodeJ,
                             CrdTransf2d &transformation, double alphaT, double depth,
                             double massPerLength)
    : ElasticBeamBase(tag, classTags::element::ElasticBeam2d, nodeI, nodeJ, massPerLength), A(a),
      E(e), I(i), alpha(alphaT), d(depth) {
    copyTransformation(transformation);
}

ElasticBeam2d::ElasticBeam2d()
    : ElasticBeamBase(classTags::element::ElasticBeam2d), A(0.0), E(0.0), I(0.0), alpha(0.0),
      d(0.0) {}

// EA / L axially, 4 EI / L at each end and 2 EI / L across. The digit in the names is a
// multiplier, not a power of L: with EI = 6 and L = 3, EIoverL2 is 4 and EIoverL4 is 8.
void ElasticBeam2d::fillBasicStiffness() {
    Matrix &kb = shared().kb;
    double L = theCoordTransf->getInitialLength();
    double EoverL = E / L;
    double EAoverL = A * EoverL;
    double EIoverL2 = 2.0 * I * EoverL;
    double EIoverL4 = 2.0 * EIoverL2;
    kb.Zero();
    kb(0, 0) = EAoverL;
    kb(1, 1) = kb(2, 2) = EIoverL4;
    kb(1, 2) = kb(2, 1) = EIoverL2;
}

// Applies the same coefficients as fillBasicStiffness() without building the matrix, so a change
// to one must be made in both.
void ElasticBeam2d::formBasicForces(const Vector &v) {
    double L = theCoordTransf->getInitialLength();
    double EoverL = E / L;
    double EAoverL = A * EoverL;
    double EIoverL2 = 2.0 * I * EoverL;
    double EIoverL4 = 2.0 * EIoverL2;
    q(0) = EAoverL * v(0) + q0[0];
    q(1) = EIoverL4 * v(1) + EIoverL2 * v(2) + q0[1];
    q(2) = EIoverL2 * v(1) + EIoverL4 * v(2) + q0[2];
}

int ElasticBeam2d::addLoad(ElementalLoad *theLoad, double loadFactor) {
    int type = 0;
    const Vector &data = theLoad->getData(type, loadFactor);
    if (!connected)
        return -1;
    double L = theCoordTransf->getInitialLength();

    if (type == classTags::elementalLoad::Beam2dUniformLoad) {
        addAxialUniformLoad(loadFactor * data(1), L);
        addBendingUniformLoad(loadFactor * data(0), L, 1, 1.0);
        return 0;
    }
    if (type == classTags::elementalLoad::Beam2dPointLoad) {
        // data(0) acts across the member and data(1) along it; data(2) is the place, which the
        // load factor must not scale.
        addAxialPointLoad(loadFactor * data(1), data(2));
        addBendingPointLoad(loadFactor * data(0), data(2), L, 1, 1.0);
        return 0;
    }
    if (type == classTags::elementalLoad::Beam2dTempLoad) {
        // Temperatures at the top (the local +y side) and bottom of each
        // end. The gradient imposes the curvature kappa = alpha (Ttop -
        // Tbot) / d, varying linearly along the member, whose fixed-end
        // moments are -E I kappa_I and +E I kappa_J exactly; a free member
        // bends without reactions, so the simple-support reactions get
        // nothing. The mean temperature lengthens the member.
        double T1 = loadFactor * data(0);
        double T2 = loadFactor * data(1);
        double T3 = loadFactor * data(2);
        double T4 = loadFactor * data(3);
        double theta1 = T1 - T2;
        double theta2 = T3 - T4;
        // Tested before the depth, so a member with neither alpha nor d accepts the load instead
        // of failing.
        if (alpha == 0.0)
            return 0; // a member without thermal expansion
        if ((theta1 != 0.0 || theta2 != 0.0) && d == 0.0) {
            *consoleStream << "ElasticBeam2d::addLoad() -- a temperature gradient needs the "
                              "section depth d, which is 0 for element with tag: "
                           << getTag() << "\n";
            return -1;
        }
        // Here d can be 0 only when both gradients are 0, and the test avoids 0 / 0. With alpha =
        // 1e-5, 30 at the top, 10 at the bottom and d = 0.5, kappaI is 4e-4; for EI = 1000, q0[1]
        // drops by 0.4.
        double kappaI = d != 0.0 ? alpha * theta1 / d : 0.0;
        double kappaJ = d != 0.0 ? alpha * theta2 / d : 0.0;
        q0[0] -= E * A * alpha * (T1 + T2 + T3 + T4) / 4.0;
        q0[1] -= E * I * kappaI;
        q0[2] += E * I * kappaJ;
        return 0;
    }
    *consoleStream << "ElasticBeam2d::addLoad()  -- load type unknown for element with tag: "
                   << getTag() << "\n";
    return -1;
}

// Accepts a null transformation or a zero length and then leaves the moments' shear at 0, so
// Print() can call it on an element that is not set up.
void ElasticBeam2d::localForces(Vector &pl) const {
    double L = theCoordTransf != nullptr ? theCoordTransf->getInitialLength() : 0.0;
    double N = q(0), M1 = q(1), M2 = q(2);
    double V = L != 0.0 ? (M1 + M2) / L : 0.0;
    pl(0) = p0[0] - N;
    pl(1) = V + p0[1];
    pl(2) = M1;
    pl(3) = N;
    pl(4) = p0[2] - V;
    pl(5) = M2;
}

// updateParameter() switches on the id returned here, so the two lists must match. An unknown name
// gives -1 and leaves info untouched.
int ElasticBeam2d::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return -1;
    int id = -1;
    if (is(argv[0], "E"))
        id = 1;
    else if (is(argv[0], "A"))
        id = 2;
    else if (is(argv[0], "I"))
        id = 3;
    if (id > 0)
        info.kind = Information::DoubleKind;
    return id;
}

int ElasticBeam2d::updateParameter(int parameterID, Information &info) {
    // E, A and I enter the kept matrices.
    tellParameterChange();
    forgetStiffness();
    switch (parameterID) {
    case 1:
        E = info.doubleValue;
        return 0;
    case 2:
        A = info.doubleValue;
        return 0;
    case 3:
        I = info.doubleValue;
        return 0;
    default:
        return -1;
    }
}

void ElasticBeam2d::Print(MessageStream &s, int flag) {
    if (flag == -1) {
        s << "EL_BEAM\t" << getTag() << "\t" << 0 << "\t" << 0 << "\t" << connectedExternalNodes(0)
          << "\t" << connectedExternalNodes(1) << "\t0\t0.0000000\n";
        return;
    }
    // Called for its effect on q, which localForces() reads; the returned vector is not used.
    getResistingForce();
    Vector &pl = shared().local;
    localForces(pl);
    s << "\nElasticBeam2d: " << getTag() << "\n";
    s << "\tConnected Nodes: " << connectedExternalNodes(0) << " " << connectedExternalNodes(1)
      << " \n";
    s << "\tCoordTransf: " << (theCoordTransf != nullptr ? theCoordTransf->getTag() : 0) << "\n";
    s << "\tmass density:  " << rho << "\n";
    s << "\tEnd 1 Forces (P V M): " << pl(0) << " " << pl(1) << " " << pl(2) << "\n";
    s << "\tEnd 2 Forces (P V M): " << pl(3) << " " << pl(4) << " " << pl(5) << "\n";
}

// The constants, tag and nodes, the transformation's class and database
// tags at 7 and 8, then alpha and d.
int ElasticBeam2d::sendSelf(int commitTag, ObjectChannel &channel) {
    static Vector data(11);
    data(0) = A;
    data(1) = E;
    data(2) = I;
    data(3) = rho;
    data(4) = getTag();
    data(5) = connectedExternalNodes(0);
    data(6) = connectedExternalNodes(1);
    data(9) = alpha;
    data(10) = d;
    // Entries 7 and 8 were left unfilled above for the transformation's tags; the 7 passed here
    // says where they start, and recvSelf() must pass the same.
    return sendWithTransformation(data, 7, commitTag, channel);
}

int ElasticBeam2d::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    static Vector data(11);
    int res = receiveData(data, commitTag, channel);
    // Nothing has been assigned yet, so a failed receive leaves the element's constants as they
    // were.
    if (res < 0)
        return res;
    A = data(0);
    E = data(1);
    I = data(2);
    rho = data(3);
    // The tag and node numbers travel as doubles among the constants, so they are turned back into
    // integers here.
    setTag(intFromReceived(data(4)));
    connectedExternalNodes(0) = intFromReceived(data(5));
    connectedExternalNodes(1) = intFromReceived(data(6));
    alpha = data(9);
    d = data(10);
    return receiveTransformation(data, 7, res, commitTag, channel, broker);
}
