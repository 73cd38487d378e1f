#ifndef TARVELIN_ELEMENT_TRUSS_TRUSSSUPPORT_H
#define TARVELIN_ELEMENT_TRUSS_TRUSSSUPPORT_H

// The steps the four two-node bars share: small or corotational kinematics,
// a uniaxial material or a section. All of them lay their vectors and
// matrices out alike (end I's translations first, end J's from half the dof
// count on, rotations zero) and fix their geometry at setDomain. What each
// bar does apart (messages, fall-backs, damping, what it saves) stays in
// the bar.

#include "core/Matrix.h"
#include "core/Vector.h"

class Element;
class FEM_ObjectBroker;
class ID;
class Node;
class ObjectChannel;
class SectionForceDeformation;
class UniaxialMaterial;

namespace truss_support {

// The dof count of a bar in `dimension` whose nodes carry `nodeDOF` dofs:
// 2, 4, 6, 6 or 12 for the five combinations a bar has a formulation for,
// 0 for any other.
int dofCount(int dimension, int nodeDOF);

// d = x(J) - x(I) over the first `dimension` coordinates, a coordinate a
// node does not have counting 0; the other entries of d are 0.
void chord(Node *nodeI, Node *nodeJ, int dimension, double d[3]);

// The sum over i < dimension of (b(i) - a(i)) * v[i]: an elongation from two
// ends' displacements, velocities or their derivatives.
double projectDifference(const Vector &a, const Vector &b, const double v[3], int dimension);

// The ends at their coordinates plus fact times the committed displacements
// (3 components, zero beyond the dimension), as a bar draws itself.
void displacedEnds(Node *nodeI, Node *nodeJ, int dimension, float fact, Vector &endI, Vector &endJ);

// K zeroed, then value(i, j) for i, j < dimension on the two diagonal blocks
// and its negative on the two off-diagonal ones.
template <class Value>
const Matrix &spreadBlocks(Matrix &K, int numDOF, int dimension, Value value) {
    K.Zero();
    int h = numDOF / 2;
    for (int i = 0; i < dimension; i++) {
        for (int j = 0; j < dimension; j++) {
            double v = value(i, j);
            K(i, j) = v;
            K(i + h, j + h) = v;
            K(i, j + h) = -v;
            K(i + h, j) = -v;
        }
    }
    return K;
}

// P zeroed, then -t(i) at end I and t(i) at end J over the translations:
// the end forces of a bar whose end J pulls with t.
template <class Force> Vector &spreadEndForces(Vector &P, int numDOF, int dimension, Force t) {
    P.Zero();
    int h = numDOF / 2;
    for (int i = 0; i < dimension; i++) {
        double v = t(i);
        P(i) = -v;
        P(i + h) = v;
    }
    return P;
}

// M zeroed, then m on every translational diagonal entry of both ends.
const Matrix &lumpedMass(Matrix &M, int numDOF, int dimension, double m);

// P(i) += m * aI(i) and P(i + h) += m * aJ(i) over the translations.
void addEndInertia(Vector &P, const Vector &aI, const Vector &aJ, int numDOF, int dimension,
                   double m);

// The frame of a corotational bar, fixed at setDomain from its chord d of
// length Lo (not 0): row 0 along the bar, rows 1 and 2 unit vectors across
// it, row 1 in the global x-y plane unless the bar has no x component.
void corotationalFrame(const double d[3], double Lo, Matrix &R);

// The current chord of a corotational bar in its frame, the undeformed axis
// (Lo, 0, 0) plus R (uJ - uI) from the trial displacements; its length.
double corotationalChord(Node *nodeI, Node *nodeJ, const Matrix &R, double Lo, int dimension,
                         double d21[3]);

// A section's axial entries (code P): the sum of its tangent's (or initial
// tangent's) diagonal there, and of its stress resultant there.
double sectionAxialStiffness(SectionForceDeformation &section, bool initial);
double sectionAxialForce(SectionForceDeformation &section);

// Hands the section the axial strain at its axial entries and 0 at the
// others; its result. The scratch follows the section's order (a received
// section may have another) and is made again only then.
int setSectionAxialStrain(SectionForceDeformation &section, Vector *&scratch, double strain);

// What a bar with its own uniaxial material (Truss, CorotTruss) saves: a
// Vector of 7 [tag, dimension, dof count, A, material class tag, material
// database tag, rho], the ID of its end nodes, then the material.
struct MaterialBarRecord {
    Element &bar;
    ID &nodes;
    int &dimension;
    int &numDOF;
    double &A;
    double &rho;
    UniaxialMaterial *&material;
};

int sendMaterialBar(const MaterialBarRecord &record, int commitTag, ObjectChannel &channel);

// The receive fills the fields in the order they were sent and keeps what
// it has set when a later part fails. The two texts are the lines the two
// bars print after the tag when the broker has no blank material and when
// the material fails to receive itself.
int receiveMaterialBar(const MaterialBarRecord &record, int commitTag, ObjectChannel &channel,
                       FEM_ObjectBroker &broker, const char *noBlankMaterial,
                       const char *materialNotReceived);

} // namespace truss_support

#endif
