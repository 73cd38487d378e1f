/*
 * Computes stress for a spring that follows a straight line up to a yield stress on either side
 * and then stays flat. Each trial predicts an elastic stress from the committed plastic strain ep
 * and caps it; commitState repeats that prediction for the last trial strain and moves ep by the
 * excess. Iterations within a step can therefore be repeated in any order without leaving a trace.
 * The copy and message methods carry the constants and ep, not the trial stress.
 */
#include "material/uniaxial/ElasticPPMaterial.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

namespace {
// Yield is detected a rounding error early, relative to E.
const double yieldTolerance = 2.220446049250313e-16;
} // namespace

ElasticPPMaterial::ElasticPPMaterial(int tag, double e, double eyp)
    : UniaxialMaterial(tag, classTags::uniaxial::ElasticPPMaterial), fyp(e * eyp), fyn(-e * eyp),
      ezero(0.0), E(e), trialStrain(0.0), ep(0.0), trialStress(0.0), trialTangent(e) {}

ElasticPPMaterial::ElasticPPMaterial(int tag, double e, double eyp, double eyn, double e0)
    : UniaxialMaterial(tag, classTags::uniaxial::ElasticPPMaterial), fyp(0.0), fyn(0.0), ezero(e0),
      E(e), trialStrain(0.0), ep(0.0), trialStress(0.0), trialTangent(e) {
    // The signs are normalised before the yield stresses are formed, so eyn given as 0.02 becomes
    // -0.02. With a positive E this keeps fyn <= 0 <= fyp, which the yield test relies on.
    if (eyp < 0) {
        *consoleStream << "ElasticPPMaterial::ElasticPPMaterial() - eyp < 0, setting > 0\n";
        eyp = -eyp;
    }
    if (eyn > 0) {
        *consoleStream << "ElasticPPMaterial::ElasticPPMaterial() - eyn > 0, setting < 0\n";
        eyn = -eyn;
    }
    fyp = E * eyp;
    fyn = E * eyn;
}

ElasticPPMaterial::ElasticPPMaterial() : ElasticPPMaterial(0, 0.0, 0.0) {}

ElasticPPMaterial::~ElasticPPMaterial() = default;

int ElasticPPMaterial::setTrialStrain(double strain, double) {
    trialStrain = strain;
    double sigtrial = E * (trialStrain - ezero - ep);
    // f is the distance beyond the yield stress on the side of the predicted stress: negative
    // inside the elastic range, positive outside. With E = 200, fyp = 2 and net strain 0.015,
    // sigtrial is 3 and f is 1, so the stress is capped at 2 with zero tangent.
    double f = (sigtrial >= 0.0) ? sigtrial - fyp : fyn - sigtrial;
    if (f > -yieldTolerance * E) {
        trialStress = (sigtrial > 0.0) ? fyp : fyn;
        trialTangent = 0.0;
    } else {
        trialStress = sigtrial;
        trialTangent = E;
    }
    return 0;
}

int ElasticPPMaterial::commitState() {
    double sigtrial = E * (trialStrain - ezero - ep);
    double f = (sigtrial >= 0.0) ? sigtrial - fyp : fyn - sigtrial;
    // Same test as in setTrialStrain; the two must stay alike, or the committed ep would not match
    // the stress reported. Continuing the example, ep grows by 1 / 200 = 0.005, and the same
    // strain then predicts exactly 2. The strict comparison also keeps a material with zero
    // modulus and zero yield stresses out of the division by E.
    if (f > -yieldTolerance * E) {
        if (sigtrial > 0.0)
            ep += f / E;
        else
            ep -= f / E;
    }
    return 0;
}

int ElasticPPMaterial::revertToLastCommit() {
    // Trials never write ep, so there is nothing to undo; the getters keep the last trial's values
    // until the next setTrialStrain.
    return 0;
}

int ElasticPPMaterial::revertToStart() {
    ep = 0.0;
    return 0;
}

UniaxialMaterial *ElasticPPMaterial::getCopy() {
    ElasticPPMaterial *copy;
    if (E != 0.0) {
        copy = new ElasticPPMaterial(getTag(), E, fyp / E, fyn / E, ezero);
    } else {
        // The yield strains fyp/E, fyn/E do not exist for a zero modulus:
        // copy the yield stresses as they are.
        copy = new ElasticPPMaterial(getTag(), E, 0.0);
        copy->fyp = fyp;
        copy->fyn = fyn;
        copy->ezero = ezero;
    }
    copy->ep = ep;
    return copy;
}

int ElasticPPMaterial::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(6);
    // The slot order is a contract with recvSelf and must change in both places together.
    data(0) = getTag();
    data(1) = ep;
    data(2) = E;
    data(3) = ezero;
    data(4) = fyp;
    data(5) = fyn;
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0)
        *consoleStream << "ElasticPPMaterial::sendSelf() - failed to send data\n";
    return res;
}

int ElasticPPMaterial::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(6);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "ElasticPPMaterial::recvSelf() - failed to recv data\n";
        return res;
    }
    setTag(intFromReceived(data(0)));
    ep = data(1);
    E = data(2);
    ezero = data(3);
    fyp = data(4);
    fyn = data(5);
    return res;
}

void ElasticPPMaterial::Print(MessageStream &s, int) {
    s << "ElasticPP tag: " << getTag() << "\n";
    s << "  E: " << E << "\n";
    s << "  ep: " << ep << "\n";
    s << "  Otress: " << trialStress << " tangent: " << trialTangent << "\n";
}
