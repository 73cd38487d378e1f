/*
 * Keeps the elastic interior's properties and the two hinge lengths, and adds the interior's share
 * of flexibility and member-load deformation to arrays the caller owns. The closed-form integrals
 * over the interior come from the hingeIntegration functions. The same five values can be changed
 * as parameters or sent through a channel, and each use reads the current ones.
 */
#include "element/geometry/HingeBeamIntegration2d.h"

#include <cstring>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/ElementalLoad.h"
#include "element/geometry/HingeIntegrationFormulas.h"
#include "persistence/ObjectChannel.h"

HingeBeamIntegration2d::HingeBeamIntegration2d(int classTag, const char *name, const char *print,
                                               double e, double a, double i, double lpi, double lpj)
    : BeamIntegration(classTag), E(e), A(a), I(i), lpI(lpi), lpJ(lpj), className(name),
      printName(print) {}

HingeBeamIntegration2d::~HingeBeamIntegration2d() = default;

// The lengths are stored in model units, so the member length is not needed here.
bool HingeBeamIntegration2d::getHingeLengths(double, double &hingeI, double &hingeJ) const {
    hingeI = lpI;
    hingeJ = lpJ;
    return true;
}

void HingeBeamIntegration2d::addAxialAndInteriorBending(double L, Matrix &f) const {
    // Only the interior counts: with L = 10, lpI = 1 and lpJ = 2, this adds 7 / (E * A). Being an
    // addition, it needs f to hold valid values on entry.
    f(0, 0) += (L - lpI - lpJ) / (E * A);
    hingeIntegration::addInteriorBending(L, lpI, lpJ, E * I, f, 1);
}

void HingeBeamIntegration2d::addElasticDeformations(ElementalLoad *load, double loadFactor,
                                                    double L, double *vm) {
    // Hinges that fill the member leave no elastic interior to deform.
    if (L - lpI - lpJ == 0.0)
        return;
    // getData sets the type through this reference, and the type decides how the entries of data
    // are read. Other load types add nothing.
    int type = 0;
    const Vector &data = load->getData(type, loadFactor);
    if (type == classTags::elementalLoad::Beam2dUniformLoad) {
        double wt = data(0) * loadFactor;
        double wa = data(1) * loadFactor;
        vm[0] += hingeIntegration::uniformElongation(L, lpI, lpJ, wa, E * A);
        hingeIntegration::addUniformBending(L, lpI, lpJ, wt, E * I, vm[1], vm[2]);
    } else if (type == classTags::elementalLoad::Beam2dPointLoad) {
        double P = data(0) * loadFactor;
        double N = data(1) * loadFactor;
        // A position as a fraction of the length, so unlike P and N it is not scaled by the load
        // factor.
        double aOverL = data(2);
        vm[0] += hingeIntegration::pointElongation(L, lpI, lpJ, N, aOverL, E * A);
        hingeIntegration::addPointBending(L, lpI, lpJ, P, aOverL, E * I, vm[1], vm[2]);
    }
}

int HingeBeamIntegration2d::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return -1;
    const char *word = argv[0];
    int id = -1;
    if (std::strcmp(word, "E") == 0)
        id = 1;
    else if (std::strcmp(word, "A") == 0)
        id = 2;
    else if (std::strcmp(word, "I") == 0 || std::strcmp(word, "Iz") == 0)
        id = 3;
    else if (std::strcmp(word, "lpI") == 0)
        id = 4;
    else if (std::strcmp(word, "lpJ") == 0)
        id = 5;
    // An unknown word leaves info untouched and returns -1.
    if (id > 0)
        info.kind = Information::DoubleKind;
    return id;
}

int HingeBeamIntegration2d::updateParameter(int parameterID, Information &info) {
    // The order must match the ids given out by setParameter: id 4 selects values[3], which is
    // lpI.
    double *values[5] = {&E, &A, &I, &lpI, &lpJ};
    if (parameterID < 1 || parameterID > 5)
        return -1;
    *values[parameterID - 1] = info.doubleValue;
    return 0;
}

int HingeBeamIntegration2d::activateParameter(int) {
    return 0;
}

int HingeBeamIntegration2d::sendSelf(int commitTag, ObjectChannel &channel) {
    // The order of the entries must match recvSelf. The two names are not sent; the receiving
    // object has them from its constructor.
    static Vector data(5);
    data(0) = E;
    data(1) = A;
    data(2) = I;
    data(3) = lpI;
    data(4) = lpJ;
    if (channel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << className << "::sendSelf() - failed to send Vector data\n";
        return -1;
    }
    return 0;
}

int HingeBeamIntegration2d::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    static Vector data(5);
    // The members are assigned only after this succeeds, so a failed receive keeps the old values.
    if (channel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << className << "::recvSelf() - failed to receive Vector data\n";
        return -1;
    }
    E = data(0);
    A = data(1);
    I = data(2);
    lpI = data(3);
    lpJ = data(4);
    return 0;
}

void HingeBeamIntegration2d::Print(MessageStream &s, int) {
    s << printName << "\n";
    s << " E = " << E << " A = " << A << " I = " << I << "\n";
    s << " lpI = " << lpI << " lpJ = " << lpJ << "\n";
}
