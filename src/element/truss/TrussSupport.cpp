/*
 * Supplies bar elements with stateless steps for geometry, mass and inertia assembly, the
 * corotational frame, access to a section's axial entries, and sending and receiving a bar with a
 * uniaxial material. Results go into objects the caller passes in, so ownership stays with the
 * bar. The frame has to be built from the initial chord before the corotational chord can be
 * measured in it. The send and receive functions form a pair that must agree on the order and the
 * slots of the data.
 */
#include "element/truss/TrussSupport.h"

#include <cmath>

#include "core/ID.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Element.h"
#include "domain/Node.h"
#include "material/section/SectionForceDeformation.h"
#include "material/uniaxial/UniaxialMaterial.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace truss_support {

// The result covers both nodes, so a 2-D bar on nodes with 3 dofs gives 6. Callers have to treat 0
// as a refusal, not as a size.
int dofCount(int dimension, int nodeDOF) {
    if (dimension == 1 && nodeDOF == 1)
        return 2;
    if (dimension == 2 && nodeDOF == 2)
        return 4;
    if (dimension == 2 && nodeDOF == 3)
        return 6;
    if (dimension == 3 && nodeDOF == 3)
        return 6;
    if (dimension == 3 && nodeDOF == 6)
        return 12;
    return 0;
}

void chord(Node *nodeI, Node *nodeJ, int dimension, double d[3]) {
    const Vector &end1Crd = nodeI->getCoords();
    const Vector &end2Crd = nodeJ->getCoords();
    d[0] = d[1] = d[2] = 0.0;
    for (int i = 0; i < dimension; i++) {
        double xI = i < end1Crd.Size() ? end1Crd(i) : 0.0;
        double xJ = i < end2Crd.Size() ? end2Crd(i) : 0.0;
        d[i] = xJ - xI;
    }
}

// With a = (0, 0), b = (0.01, 0.02) and v = (0.6, 0.8) the sum is 0.006 + 0.016 = 0.022. Dividing
// by a length is left to the caller.
double projectDifference(const Vector &a, const Vector &b, const double v[3], int dimension) {
    double sum = 0.0;
    for (int i = 0; i < dimension; i++)
        sum += (b(i) - a(i)) * v[i];
    return sum;
}

void displacedEnds(Node *nodeI, Node *nodeJ, int dimension, float fact, Vector &endI,
                   Vector &endJ) {
    const Vector &end1Crd = nodeI->getCoords();
    const Vector &end2Crd = nodeJ->getCoords();
    const Vector &end1Disp = nodeI->getDisp();
    const Vector &end2Disp = nodeJ->getDisp();
    // Components beyond the dimension are not written, so the caller has to pass in vectors of 3
    // that start at zero.
    for (int i = 0; i < dimension; i++) {
        double xI = i < end1Crd.Size() ? end1Crd(i) : 0.0;
        double xJ = i < end2Crd.Size() ? end2Crd(i) : 0.0;
        endI(i) = xI + end1Disp(i) * fact;
        endJ(i) = xJ + end2Disp(i) * fact;
    }
}

const Matrix &lumpedMass(Matrix &M, int numDOF, int dimension, double m) {
    M.Zero();
    // In 2-D with numDOF = 6, h is 3 and the mass lands on entries 0, 1, 3 and 4; the rotations 2
    // and 5 keep zero.
    int h = numDOF / 2;
    for (int i = 0; i < dimension; i++) {
        M(i, i) = m;
        M(i + h, i + h) = m;
    }
    return M;
}

// Adds to what P already holds. The sign of m decides the use: positive for inertia in the
// resisting force, negative for a load from support motion.
void addEndInertia(Vector &P, const Vector &aI, const Vector &aJ, int numDOF, int dimension,
                   double m) {
    int h = numDOF / 2;
    for (int i = 0; i < dimension; i++) {
        P(i) += m * aI(i);
        P(i + h) += m * aJ(i);
    }
}

void corotationalFrame(const double d[3], double Lo, Matrix &R) {
    // Direction cosines of the bar; for a chord of (3, 4, 0) and Lo = 5 they are 0.6, 0.8 and 0.
    double cx = d[0] / Lo, cy = d[1] / Lo, cz = d[2] / Lo;
    R(0, 0) = cx;
    R(0, 1) = cy;
    R(0, 2) = cz;
    // With cx nonzero, row 1 is the axis turned a quarter in the x-y plane and row 2 completes a
    // right-handed set: (0.6, 0.8, 0) gives (-0.8, 0.6, 0) and (0, 0, 1). For a bar along z these
    // formulas would give two zero rows, so cx = 0 takes the other branch, where x itself is row
    // 2.
    if (std::fabs(cx) > 0.0) {
        R(1, 0) = -cy;
        R(1, 1) = cx;
        R(1, 2) = 0.0;
        R(2, 0) = -cx * cz;
        R(2, 1) = -cy * cz;
        R(2, 2) = cx * cx + cy * cy;
    } else {
        R(1, 0) = 0.0;
        R(1, 1) = -cz;
        R(1, 2) = cy;
        R(2, 0) = 1.0;
        R(2, 1) = 0.0;
        R(2, 2) = 0.0;
    }
    // Row 0 is already a unit vector. The others have length sqrt(cx * cx + cy * cy) in the first
    // branch, which is below 1 for a bar inclined to the x-y plane, so they are scaled here.
    for (int row = 1; row < 3; row++) {
        double length =
            std::sqrt(R(row, 0) * R(row, 0) + R(row, 1) * R(row, 1) + R(row, 2) * R(row, 2));
        for (int k = 0; k < 3; k++)
            R(row, k) /= length;
    }
}

double corotationalChord(Node *nodeI, Node *nodeJ, const Matrix &R, double Lo, int dimension,
                         double d21[3]) {
    const Vector &disp1 = nodeI->getTrialDisp();
    const Vector &disp2 = nodeJ->getTrialDisp();
    double du[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < dimension; i++)
        du[i] = disp2(i) - disp1(i);
    for (int k = 0; k < 3; k++) {
        // Only the axial component starts from Lo. With Lo = 5 and a relative displacement of 0.1
        // along the bar and 0 across it, d21 is (5.1, 0, 0) and the length 5.1.
        d21[k] = k == 0 ? Lo : 0.0;
        for (int i = 0; i < dimension; i++)
            d21[k] += R(k, i) * du[i];
    }
    return std::sqrt(d21[0] * d21[0] + d21[1] * d21[1] + d21[2] * d21[2]);
}

// Only diagonal terms count, so coupling between axial and other responses does not enter. Two P
// entries with diagonals 800 and 200 give 1000, as members side by side under one strain.
double sectionAxialStiffness(SectionForceDeformation &section, bool initial) {
    const Matrix &k = initial ? section.getInitialTangent() : section.getSectionTangent();
    const ID &code = section.getType();
    int order = section.getOrder();
    double EA = 0.0;
    for (int i = 0; i < order; i++)
        if (code(i) == SECTION_RESPONSE_P)
            EA += k(i, i);
    return EA;
}

double sectionAxialForce(SectionForceDeformation &section) {
    const Vector &s = section.getStressResultant();
    const ID &code = section.getType();
    int order = section.getOrder();
    double N = 0.0;
    for (int i = 0; i < order; i++)
        if (code(i) == SECTION_RESPONSE_P)
            N += s(i);
    return N;
}

int setSectionAxialStrain(SectionForceDeformation &section, Vector *&scratch, double strain) {
    int order = section.getOrder();
    // The pointer comes by reference, so a replacement lands in the caller's own member and the
    // caller remains its owner.
    if (scratch == nullptr || scratch->Size() != order) {
        delete scratch;
        scratch = new Vector(order);
    }
    Vector &e = *scratch;
    const ID &code = section.getType();
    for (int i = 0; i < order; i++)
        e(i) = code(i) == SECTION_RESPONSE_P ? strain : 0.0;
    return section.setTrialSectionDeformation(e);
}

// Both bars print Truss's name in their persistence messages.
int sendMaterialBar(const MaterialBarRecord &record, int commitTag, ObjectChannel &channel) {
    Element &bar = record.bar;
    UniaxialMaterial *material = record.material;
    if (material == nullptr) {
        *consoleStream << "WARNING Truss::sendSelf() - " << bar.getTag()
                       << " failed to send its Material\n";
        return -3;
    }

    int matDbTag = material->getDbTag();
    // A material without a database tag gets one from the channel before the Vector is filled,
    // since the tag travels in slot 5.
    if (matDbTag == 0) {
        matDbTag = channel.newDbTag();
        if (matDbTag != 0)
            material->setDbTag(matDbTag);
    }

    Vector data(7);
    data(0) = bar.getTag();
    data(1) = record.dimension;
    data(2) = record.numDOF;
    data(3) = record.A;
    data(4) = material->getClassTag();
    data(5) = matDbTag;
    data(6) = record.rho;
    int dataTag = bar.getDbTag();
    if (channel.sendVector(dataTag, commitTag, data) < 0) {
        *consoleStream << "WARNING Truss::sendSelf() - " << bar.getTag()
                       << " failed to send Vector\n";
        return -1;
    }

    if (channel.sendID(dataTag, commitTag, record.nodes) < 0) {
        *consoleStream << "WARNING Truss::sendSelf() - " << bar.getTag() << " failed to send ID\n";
        return -2;
    }

    if (material->sendSelf(commitTag, channel) < 0) {
        *consoleStream << "WARNING Truss::sendSelf() - " << bar.getTag()
                       << " failed to send its Material\n";
        return -3;
    }
    return 0;
}

int receiveMaterialBar(const MaterialBarRecord &record, int commitTag, ObjectChannel &channel,
                       FEM_ObjectBroker &broker, const char *noBlankMaterial,
                       const char *materialNotReceived) {
    // The record is const but its members are references, so the assignments below write straight
    // into the bar's own fields.
    Element &bar = record.bar;
    int dataTag = bar.getDbTag();
    Vector data(7);
    if (channel.recvVector(dataTag, commitTag, data) < 0) {
        *consoleStream << "WARNING Truss::recvSelf() - failed to receive Vector\n";
        return -1;
    }

    bar.setTag(intFromReceived(data(0)));
    record.dimension = intFromReceived(data(1));
    record.numDOF = intFromReceived(data(2));
    record.A = data(3);
    record.rho = data(6);

    if (channel.recvID(dataTag, commitTag, record.nodes) < 0) {
        *consoleStream << "WARNING Truss::recvSelf() - " << bar.getTag()
                       << " failed to receive ID\n";
        return -2;
    }

    int matClass = intFromReceived(data(4));
    int matDb = intFromReceived(data(5));
    // A reference to the bar's pointer: deleting and replacing the material here updates the bar
    // itself, and a broker that returns null leaves the bar with null instead of a deleted
    // material.
    UniaxialMaterial *&material = record.material;
    if (material == nullptr || material->getClassTag() != matClass) {
        delete material;
        material = broker.getNewUniaxialMaterial(matClass);
        if (material == nullptr) {
            *consoleStream << "WARNING Truss::recvSelf() - " << bar.getTag() << noBlankMaterial
                           << matClass << "\n";
            return -3;
        }
    }

    // The tag has to be in place before the material receives itself, so that it looks under the
    // one it was sent with.
    material->setDbTag(matDb);
    if (material->recvSelf(commitTag, channel, broker) < 0) {
        *consoleStream << "WARNING Truss::recvSelf() - " << bar.getTag() << materialNotReceived;
        return -3;
    }
    return 0;
}

} // namespace truss_support
