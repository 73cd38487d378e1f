#ifndef TARVELIN_ELEMENT_FRAME_FRAMETRAITS_H
#define TARVELIN_ELEMENT_FRAME_FRAMETRAITS_H

// The facts of a two-node frame member that depend on the dimension, in one
// place: the sizes of its basic system and its end dofs, which dofs carry
// the lumped mass, its coordinate transformation, and the equilibrium rows
// b(x) that take the basic forces to the section forces. The plane and the
// spatial frame elements are written once over one of these.
//
// The basic system is the member simply supported in its local axes: q0 the
// axial force at J, q1 and q2 the end moments about local z at I and J, and
// in space q3 and q4 the end moments about local y, q5 the torque. A
// section at x L from end I (x from 0 to 1) carries N = q0,
// Mz = (x - 1) q1 + x q2, Vy = (q1 + q2) / L, My = (x - 1) q3 + x q4,
// Vz = (q3 + q4) / L and T = q5.
// A section component the member has no basic force for (out-of-plane
// bending on a plane member, shear it does not know) gets a row of zeros.
//
// Member loads add a particular solution to the section forces of every
// component but the torque, one row each (P, Mz, Vy, and in space My, Vz):
// loadRow gives a component's row, or -1.

#include "core/Vector.h"
#include "material/section/SectionForceDeformation.h"
#include "persistence/FEM_ObjectBroker.h"

class CrdTransf2d;
class CrdTransf3d;

struct Frame2d {
    static constexpr int numBasic = 3;    // q, v
    static constexpr int numLoadRows = 3; // member-load rows, reactions p0
    static constexpr int numDOF = 6;      // end dofs of the element
    static constexpr int nodeDOF = 3;     // dofs of each node
    static constexpr int numCoords = 2;   // coordinates (and translations) of a node
    // The end dofs that carry the lumped mass: each node's translations.
    static constexpr int numMassDOFs = 4;
    static constexpr int massDOFs[numMassDOFs] = {0, 1, 3, 4};

    using Transf = CrdTransf2d;
    // A blank transformation of the class, owned by the caller; null for a
    // class tag the broker does not know.
    static Transf *newTransf(FEM_ObjectBroker &broker, int classTag) {
        return broker.getCrdTransf2d(classTag);
    }

    // The row of b(x) for a section component: the basic forces' factors.
    static void bRow(int code, double x, double L, double row[numBasic]) {
        row[0] = row[1] = row[2] = 0.0;
        switch (code) {
        case SECTION_RESPONSE_P:
            row[0] = 1.0;
            break;
        case SECTION_RESPONSE_MZ:
            row[1] = x - 1.0;
            row[2] = x;
            break;
        case SECTION_RESPONSE_VY:
            row[1] = row[2] = 1.0 / L;
            break;
        default:
            break;
        }
    }

    static int loadRow(int code) {
        switch (code) {
        case SECTION_RESPONSE_P:
            return 0;
        case SECTION_RESPONSE_MZ:
            return 1;
        case SECTION_RESPONSE_VY:
            return 2;
        default:
            return -1;
        }
    }
};

struct Frame3d {
    static constexpr int numBasic = 6;
    static constexpr int numLoadRows = 5; // no member load twists the member
    static constexpr int numDOF = 12;
    static constexpr int nodeDOF = 6;
    static constexpr int numCoords = 3;
    static constexpr int numMassDOFs = 6;
    static constexpr int massDOFs[numMassDOFs] = {0, 1, 2, 6, 7, 8};

    using Transf = CrdTransf3d;
    static Transf *newTransf(FEM_ObjectBroker &broker, int classTag) {
        return broker.getCrdTransf3d(classTag);
    }

    static void bRow(int code, double x, double L, double row[numBasic]) {
        for (int k = 0; k < numBasic; k++)
            row[k] = 0.0;
        switch (code) {
        case SECTION_RESPONSE_P:
            row[0] = 1.0;
            break;
        case SECTION_RESPONSE_MZ:
            row[1] = x - 1.0;
            row[2] = x;
            break;
        case SECTION_RESPONSE_VY:
            row[1] = row[2] = 1.0 / L;
            break;
        case SECTION_RESPONSE_MY:
            row[3] = x - 1.0;
            row[4] = x;
            break;
        case SECTION_RESPONSE_VZ:
            row[3] = row[4] = 1.0 / L;
            break;
        case SECTION_RESPONSE_T:
            row[5] = 1.0;
            break;
        default:
            break;
        }
    }

    static int loadRow(int code) {
        switch (code) {
        case SECTION_RESPONSE_P:
            return 0;
        case SECTION_RESPONSE_MZ:
            return 1;
        case SECTION_RESPONSE_VY:
            return 2;
        case SECTION_RESPONSE_MY:
            return 3;
        case SECTION_RESPONSE_VZ:
            return 4;
        default:
            return -1;
        }
    }
};

// A component's section force from the basic forces, b(x) q without the
// member loads, each component by its own expression rather than a sum over
// the row of b: the force-based elements' results keep the association (and
// so the last bit) they have always had. A component the member has no
// basic force for gets 0.
template <class F> double sectionForceOfBasic(int code, double x, double L, const Vector &q) {
    switch (code) {
    case SECTION_RESPONSE_MZ:
        return (x - 1.0) * q(1) + x * q(2);
    case SECTION_RESPONSE_P:
        return q(0);
    case SECTION_RESPONSE_VY:
        return (q(1) + q(2)) / L;
    case SECTION_RESPONSE_MY:
        if constexpr (F::numBasic == 6)
            return (x - 1.0) * q(3) + x * q(4);
        return 0.0;
    case SECTION_RESPONSE_VZ:
        if constexpr (F::numBasic == 6)
            return (q(3) + q(4)) / L;
        return 0.0;
    case SECTION_RESPONSE_T:
        if constexpr (F::numBasic == 6)
            return q(5);
        return 0.0;
    default:
        return 0.0;
    }
}

#endif
