#include "element/frame/ElasticBeam3d.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "domain/ElementalLoad.h"
#include "domain/Node.h"
#include "element/geometry/CrdTransf3d.h"
#include "material/section/SectionForceDeformation.h"
#include "persistence/ObjectChannel.h"

ElasticBeam3d::ElasticBeam3d(int tag, double a, double e, double g, double jx, double iy, double iz,
                             int nodeI, int nodeJ, CrdTransf3d &transformation,
                             double massPerLength, int secTag)
    : ElasticBeamBase(tag, classTags::element::ElasticBeam3d, nodeI, nodeJ, massPerLength), A(a),
      E(e), G(g), Jx(jx), Iy(iy), Iz(iz), sectionTag(secTag) {
    // The element works on a copy, so one transformation can be passed to several elements without
    // their sharing its state.
    copyTransformation(transformation);
}

// Takes the diagonal of the section tangent as it stands at construction. Coupling terms off the
// diagonal are ignored, and a later change of the section's tangent does not reach the element,
// because the section itself is not kept, just its tag.
ElasticBeam3d::ElasticBeam3d(int tag, int nodeI, int nodeJ, SectionForceDeformation &section,
                             CrdTransf3d &transformation, double massPerLength)
    : ElasticBeamBase(tag, classTags::element::ElasticBeam3d, nodeI, nodeJ, massPerLength), A(0.0),
      E(1.0), G(1.0), Jx(0.0), Iy(0.0), Iz(0.0), sectionTag(section.getTag()) {
    const Matrix &ks = section.getSectionTangent();
    const ID &codes = section.getType();
    int order = section.getOrder();
    // The type codes say which response each row stands for, so the section may order them freely:
    // with codes P, MZ, T the entry ks(1, 1) becomes Iz and ks(2, 2) becomes Jx. A bending or
    // axial response the section lacks keeps its zero from the initialiser and gives no stiffness.
    for (int i = 0; i < order && i < codes.Size(); i++) {
        switch (codes(i)) {
        case SECTION_RESPONSE_P:
            A = ks(i, i);
            break;
        case SECTION_RESPONSE_MZ:
            Iz = ks(i, i);
            break;
        case SECTION_RESPONSE_MY:
            Iy = ks(i, i);
            break;
        case SECTION_RESPONSE_T:
            Jx = ks(i, i);
            break;
        default:
            break;
        }
    }
    // Zero torsional stiffness would leave a zero on the diagonal of kb and the twist unresisted
    // by this element. G is 1 here, so the number put in Jx is GJ itself. A section that does
    // report torsion, but with a zero entry, also lands here.
    if (Jx == 0.0) {
        *consoleStream << "ElasticBeam3d::ElasticBeam3d -- no torsion in section -- setting GJ = "
                          "1.0e10\n";
        Jx = 1.0e10;
    }
    copyTransformation(transformation);
}

ElasticBeam3d::ElasticBeam3d()
    : ElasticBeamBase(classTags::element::ElasticBeam3d), A(0.0), E(0.0), G(0.0), Jx(0.0), Iy(0.0),
      Iz(0.0), sectionTag(0) {}

// Fills kb with the 4EI/L and 2EI/L terms of a prismatic beam, reached by doubling. With E = 12,
// Iz = 2 and L = 4, EoverL is 3, EIzoverL2 is 12 (2EI/L) and the diagonal is 24 (4EI/L). The
// length is the initial one, and setDomain has refused zero lengths before the base class gets
// here.
void ElasticBeam3d::fillBasicStiffness() {
    Matrix &kb = shared().kb;
    double oneOverL = 1.0 / theCoordTransf->getInitialLength();
    double EoverL = E * oneOverL;
    double EIzoverL2 = 2.0 * Iz * EoverL;
    double EIyoverL2 = 2.0 * Iy * EoverL;
    kb.Zero();
    kb(0, 0) = A * EoverL;
    kb(1, 1) = kb(2, 2) = 2.0 * EIzoverL2;
    kb(1, 2) = kb(2, 1) = EIzoverL2;
    kb(3, 3) = kb(4, 4) = 2.0 * EIyoverL2;
    kb(3, 4) = kb(4, 3) = EIyoverL2;
    kb(5, 5) = G * Jx * oneOverL;
}

// Spells out q = kb v + q0 without touching the shared kb. The coefficients repeat those of
// fillBasicStiffness, so a change to one has to be made in the other, or the forces and the
// tangent no longer agree.
void ElasticBeam3d::formBasicForces(const Vector &v) {
    double oneOverL = 1.0 / theCoordTransf->getInitialLength();
    double EoverL = E * oneOverL;
    double EIzoverL2 = 2.0 * Iz * EoverL, EIzoverL4 = 2.0 * EIzoverL2;
    double EIyoverL2 = 2.0 * Iy * EoverL, EIyoverL4 = 2.0 * EIyoverL2;
    q(0) = A * EoverL * v(0) + q0[0];
    q(1) = EIzoverL4 * v(1) + EIzoverL2 * v(2) + q0[1];
    q(2) = EIzoverL2 * v(1) + EIzoverL4 * v(2) + q0[2];
    q(3) = EIyoverL4 * v(3) + EIyoverL2 * v(4) + q0[3];
    q(4) = EIyoverL2 * v(3) + EIyoverL4 * v(4) + q0[4];
    // Torsion has no q0 term because the loads accepted by addLoad put no torque on the member.
    q(5) = G * Jx * oneOverL * v(5);
}

int ElasticBeam3d::addLoad(ElementalLoad *theLoad, double loadFactor) {
    int type = 0;
    const Vector &data = theLoad->getData(type, loadFactor);
    // The fixed-end terms need the member length, which is usable once setDomain has initialised
    // the transformation.
    if (!connected)
        return -1;
    double L = theCoordTransf->getInitialLength();

    // The y-plane moments carry the opposite signs of the z-plane ones.
    if (type == classTags::elementalLoad::Beam3dUniformLoad) {
        // The data are read as y load, z load, then axial load. Rows 1 and 2 of p0 and q0 take the
        // y load and rows 3 and 4 the z load. The terms add up over successive loads until
        // zeroLoad clears them.
        addAxialUniformLoad(loadFactor * data(2), L);
        addBendingUniformLoad(loadFactor * data(0), L, 1, 1.0);
        addBendingUniformLoad(loadFactor * data(1), L, 3, -1.0);
        return 0;
    }
    if (type == classTags::elementalLoad::Beam3dPointLoad) {
        // Entry 3 is the position of the load as a fraction of the length from end I, not a
        // distance.
        addAxialPointLoad(loadFactor * data(2), data(3));
        addBendingPointLoad(loadFactor * data(0), data(3), L, 1, 1.0);
        addBendingPointLoad(loadFactor * data(1), data(3), L, 3, -1.0);
        return 0;
    }
    *consoleStream << "ElasticBeam3d::addLoad()  -- load type unknown for element with tag: "
                   << getTag() << "\n";
    return -1;
}

// The transformation's local end forces are, with Vy = (Mz1 + Mz2)/L and
// Vz = -(My1 + My2)/L: at I (p0_0 - N, Vy + p0_1, Vz + p0_3, -T, My1, Mz1),
// at J (N, p0_2 - Vy, p0_4 - Vz, T, My2, Mz2).
void ElasticBeam3d::localForces(Vector &pl) const {
    // Print can reach this on an element that has no transformation or no length yet. The shears
    // from the end moments are then taken as zero instead of dividing by zero.
    double L = theCoordTransf != nullptr ? theCoordTransf->getInitialLength() : 0.0;
    double oneOverL = L != 0.0 ? 1.0 / L : 0.0;
    double N = q(0), Mz1 = q(1), Mz2 = q(2), My1 = q(3), My2 = q(4), T = q(5);
    double Vy = (Mz1 + Mz2) * oneOverL;
    double Vz = -(My1 + My2) * oneOverL;
    pl(0) = p0[0] - N;
    pl(1) = Vy + p0[1];
    pl(2) = Vz + p0[3];
    pl(3) = -T;
    pl(4) = My1;
    pl(5) = Mz1;
    pl(6) = N;
    pl(7) = p0[2] - Vy;
    pl(8) = p0[4] - Vz;
    pl(9) = T;
    pl(10) = My2;
    pl(11) = Mz2;
}

// The flag picks the format: -1 the connectivity record, below -1 the global end forces, 2 the
// axes, nodes and local end forces, anything else a readable summary.
void ElasticBeam3d::Print(MessageStream &s, int flag) {
    int nodeI = connectedExternalNodes(0), nodeJ = connectedExternalNodes(1);
    if (flag == -1) {
        s << "EL_BEAM\t" << getTag() << "\t" << sectionTag << "\t" << sectionTag << "\t" << nodeI
          << "\t" << nodeJ << "\t0\t0.0000000\n";
        return;
    }
    if (flag < -1) {
        // The load case number is packed into the flag, so -2 gives case 1 and -3 gives case 2.
        int loadCase = -flag - 1;
        const Vector &P = getResistingForce();
        const char *kinds[4] = {"FORCE", "FORCE", "MOMENT", "MOMENT"};
        int ends[4] = {0, 1, 0, 1};
        int first[4] = {0, 6, 3, 9};
        for (int r = 0; r < 4; r++) {
            s << kinds[r] << "\t" << getTag() << "\t" << loadCase << "\t" << ends[r];
            for (int i = 0; i < 3; i++)
                s << "\t" << P(first[r] + i);
            s << "\n";
        }
        return;
    }
    // These local forces come from q as last formed; unlike the branch above, nothing here forms
    // it anew.
    Vector &pl = shared().local;
    localForces(pl);
    if (flag == 2) {
        static Vector xAxis(3), yAxis(3), zAxis(3);
        s << "#ElasticBeamColumn3D\n";
        if (theCoordTransf != nullptr)
            theCoordTransf->getLocalAxes(xAxis, yAxis, zAxis);
        s << "#LocalAxis " << xAxis(0) << " " << xAxis(1) << " " << xAxis(2) << " " << yAxis(0)
          << " " << yAxis(1) << " " << yAxis(2) << " " << zAxis(0) << " " << zAxis(1) << " "
          << zAxis(2) << "\n";
        // An unconnected element has null node pointers, so the loop is skipped for it.
        for (int n = 0; n < 2 && connected; n++) {
            const Vector &crd = theNodes[n]->getCoords();
            const Vector &disp = theNodes[n]->getDisp();
            s << "#NODE " << crd(0) << " " << crd(1) << " " << crd(2);
            for (int i = 0; i < 6; i++)
                s << " " << disp(i);
            s << "\n";
        }
        for (int end = 0; end < 2; end++) {
            s << "#END_FORCES";
            for (int i = 0; i < 6; i++)
                s << " " << pl(6 * end + i);
            s << "\n";
        }
        return;
    }
    s << "\nElasticBeam3d: " << getTag() << "\n";
    s << "\tConnected Nodes: " << nodeI << " " << nodeJ << " \n";
    s << "\tCoordTransf: " << (theCoordTransf != nullptr ? theCoordTransf->getTag() : 0) << "\n";
    s << "\tEnd 1 Forces (P Mz Vy My Vz T): " << pl(0) << " " << pl(5) << " " << pl(1) << " "
      << pl(4) << " " << pl(2) << " " << pl(3) << "\n";
    s << "\tEnd 2 Forces (P Mz Vy My Vz T): " << pl(6) << " " << pl(11) << " " << pl(7) << " "
      << pl(10) << " " << pl(8) << " " << pl(9) << "\n";
}

// The constants, tag and nodes, then the transformation's class and
// database tags at 10 and 11.
int ElasticBeam3d::sendSelf(int commitTag, ObjectChannel &channel) {
    // The order of entries is a contract with recvSelf. Two slots past the ten values are left for
    // sendWithTransformation to fill before the vector goes out.
    static Vector data(12);
    data(0) = A;
    data(1) = E;
    data(2) = G;
    data(3) = Jx;
    data(4) = Iy;
    data(5) = Iz;
    data(6) = rho;
    data(7) = getTag();
    data(8) = connectedExternalNodes(0);
    data(9) = connectedExternalNodes(1);
    return sendWithTransformation(data, 10, commitTag, channel);
}

// Reads the entries in the order sendSelf wrote them. The vector has to arrive before the
// transformation, since it carries the class and database tags needed to create and find that
// object. Nodes arrive as tags, and setDomain turns them into pointers.
int ElasticBeam3d::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    static Vector data(12);
    int res = receiveData(data, commitTag, channel);
    if (res < 0)
        return res;
    A = data(0);
    E = data(1);
    G = data(2);
    Jx = data(3);
    Iy = data(4);
    Iz = data(5);
    rho = data(6);
    setTag(intFromReceived(data(7)));
    connectedExternalNodes(0) = intFromReceived(data(8));
    connectedExternalNodes(1) = intFromReceived(data(9));
    return receiveTransformation(data, 10, res, commitTag, channel, broker);
}
