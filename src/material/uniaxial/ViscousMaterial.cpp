/*
 * Computes a damper's stress and its derivative from the last strain rate it was given.
 * setTrialStrain stores that rate, and getStress and getDampingTangent evaluate the power law from
 * it on demand. There is no committed history, so committing and reverting to the last commit
 * change nothing.
 */
#include "material/uniaxial/ViscousMaterial.h"

#include <cmath>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

ViscousMaterial::ViscousMaterial(int tag, double c, double alpha)
    : UniaxialMaterial(tag, classTags::uniaxial::ViscousMaterial), trialRate(0.0), C(c),
      Alpha(alpha) {
    // Written as a negation so that NaN is replaced too, which Alpha < 0.0 would let through.
    if (!(Alpha >= 0.0)) {
        *consoleStream << "ViscousMaterial::ViscousMaterial -- Alpha < 0.0, setting to 1.0\n";
        Alpha = 1.0;
    }
}

ViscousMaterial::ViscousMaterial()
    : UniaxialMaterial(0, classTags::uniaxial::ViscousMaterial), trialRate(0.0), C(0.0),
      Alpha(0.0) {}

ViscousMaterial::~ViscousMaterial() = default;

int ViscousMaterial::setTrialStrain(double, double strainRate) {
    trialRate = strainRate;
    return 0;
}

double ViscousMaterial::getStress() {
    // The power is taken of the magnitude, since a negative base with a fractional exponent gives
    // NaN; the sign is put back afterwards. With C = 10, Alpha = 0.5 and a rate of -4 the stress
    // is -20.
    double stress = C * std::pow(std::fabs(trialRate), Alpha);
    return (trialRate < 0.0) ? -stress : stress;
}

double ViscousMaterial::getDampingTangent() {
    // A floor on |rate| keeps the tangent finite at rest for Alpha < 1.
    const double minRate = 1.0e-11;
    double absRate = std::fabs(trialRate);
    if (absRate < minRate)
        absRate = minRate;
    // The slope is the same for both directions of motion, so no sign is needed: C = 10, Alpha =
    // 0.5 and a rate of 4 or -4 give 2.5.
    return Alpha * C * std::pow(absRate, Alpha - 1.0);
}

int ViscousMaterial::commitState() {
    return 0;
}

int ViscousMaterial::revertToLastCommit() {
    return 0;
}

int ViscousMaterial::revertToStart() {
    trialRate = 0.0;
    return 0;
}

UniaxialMaterial *ViscousMaterial::getCopy() {
    ViscousMaterial *copy = new ViscousMaterial(getTag(), C, Alpha);
    // The constructor starts at rest, so the rate has to be carried over separately.
    copy->trialRate = trialRate;
    return copy;
}

int ViscousMaterial::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(4);
    data(0) = getTag();
    data(1) = C;
    data(2) = Alpha;
    data(3) = trialRate;
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0)
        *consoleStream << "ViscousMaterial::sendSelf() - failed to send data\n";
    return res;
}

int ViscousMaterial::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(4);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "ViscousMaterial::recvSelf() - failed to receive data\n";
        // With C at zero the damper gives no stress after a failed receive.
        C = 0.0;
        setTag(0);
        return res;
    }
    setTag(intFromReceived(data(0)));
    C = data(1);
    Alpha = data(2);
    trialRate = data(3);
    return res;
}

void ViscousMaterial::Print(MessageStream &s, int) {
    s << "Viscous tag: " << getTag() << "\n";
    s << "  C: " << C << "\n";
    s << "  Alpha: " << Alpha << "\n";
}
