/*
 * Models a spring that acts only after a gap closes and then yields at fy, described by two moving
 * strain limits: where the gap closes and where yielding starts. setTrialStrain reads the limits
 * to find stress and tangent but leaves them alone; commitState shifts them once a strain is
 * accepted. Trials can therefore be repeated freely between commits. Each of the two methods has
 * mirrored branches for positive and negative fy.
 */
#include "material/uniaxial/EPPGapMaterial.h"

#include <cmath>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

EPPGapMaterial::EPPGapMaterial(int tag, double e, double yieldStress, double gap0, int damageFlag)
    : UniaxialMaterial(tag, classTags::uniaxial::EPPGapMaterial), commitStrain(0.0),
      trialStrain(0.0), E(e), fy(yieldStress), gap(gap0), maxElasticYieldStrain(0.0),
      minElasticYieldStrain(gap0), damage(damageFlag), trialStress(0.0), trialTangent(0.0) {
    if (E == 0.0) {
        *consoleStream
            << "EPPGapMaterial::EPPGapMaterial -- E is zero, continuing with E = fy/0.002\n";
        if (fy != 0.0) {
            // The yield strain becomes 0.002 whatever the size of fy: fy = 50 gives E = 25000. The
            // absolute value keeps E positive when fy is negative.
            E = 500.0 * std::fabs(fy);
        } else {
            // Nothing sets the yield strain: the material refuses every
            // trial strain rather than answer with 0 / 0.
            *consoleStream << "EPPGapMaterial::EPPGapMaterial -- E and fy are zero\n";
            usable = false;
        }
    }
    // With E = 25000, fy = 50 and gap = 0.01, yielding starts at 0.01 + 0.002 = 0.012. An unusable
    // material skips the division by zero.
    maxElasticYieldStrain = usable ? gap + fy / E : gap;
    if (fy * gap < 0)
        *consoleStream << "EPPGapMaterial::EPPGapMaterial -- Alternate signs on fy and E "
                          "encountered, continuing anyway\n";
    if (damage < 0 || damage > 1)
        *consoleStream << "%s -- damage switch must be 0 or 1\n";
    // Before the first trial the material sits unloaded on its initial branch.
    trialTangent = getInitialTangent();
}

// Sets the members directly: going through the other constructor with E and fy zero would print
// its messages and mark the object unusable.
EPPGapMaterial::EPPGapMaterial()
    : UniaxialMaterial(0, classTags::uniaxial::EPPGapMaterial), commitStrain(0.0), trialStrain(0.0),
      E(0.0), fy(0.0), gap(0.0), maxElasticYieldStrain(0.0), minElasticYieldStrain(0.0), damage(0),
      trialStress(0.0), trialTangent(0.0) {}

EPPGapMaterial::~EPPGapMaterial() = default;

double EPPGapMaterial::getInitialTangent() {
    return (gap > 0.0) ? 0.0 : E;
}

int EPPGapMaterial::setTrialStrain(double strain, double) {
    // The strain is kept even when the material then refuses it with -1.
    trialStrain = strain;
    if (!usable)
        return -1;
    // With the limits 0.01 and 0.012 and E = 25000, a strain of 0.005 gives no stress, 0.011 gives
    // 25, and 0.02 gives fy = 50 with zero tangent.
    if (fy >= 0) {
        if (trialStrain > maxElasticYieldStrain) {
            trialStress = fy;
            trialTangent = 0.0;
        } else if (trialStrain < minElasticYieldStrain) {
            trialStress = 0.0;
            trialTangent = 0.0;
        } else {
            trialStress = E * (trialStrain - minElasticYieldStrain);
            trialTangent = E;
        }
    } else {
        // Negative fy turns the order round: the yield limit lies below the gap limit, so the
        // comparisons are reversed.
        if (trialStrain < maxElasticYieldStrain) {
            trialStress = fy;
            trialTangent = 0.0;
        } else if (trialStrain > minElasticYieldStrain) {
            trialStress = 0.0;
            trialTangent = 0.0;
        } else {
            trialStress = E * (trialStrain - minElasticYieldStrain);
            trialTangent = E;
        }
    }
    return 0;
}

int EPPGapMaterial::commitState() {
    if (fy >= 0) {
        // Yielding drags both limits along, fy / E apart. With fy / E = 0.002, committing 0.015
        // moves them to 0.013 and 0.015.
        if (trialStrain > maxElasticYieldStrain) {
            maxElasticYieldStrain = trialStrain;
            minElasticYieldStrain = trialStrain - fy / E;
        } else if (trialStrain < minElasticYieldStrain && trialStrain > gap && damage == 0) {
            maxElasticYieldStrain = trialStrain + fy / E;
            minElasticYieldStrain = trialStrain;
        }
    } else {
        if (trialStrain < maxElasticYieldStrain) {
            maxElasticYieldStrain = trialStrain;
            minElasticYieldStrain = trialStrain - fy / E;
        } else if (trialStrain > minElasticYieldStrain && trialStrain < gap && damage == 0) {
            maxElasticYieldStrain = trialStrain + fy / E;
            minElasticYieldStrain = trialStrain;
        }
    }
    commitStrain = trialStrain;
    return 0;
}

int EPPGapMaterial::revertToLastCommit() {
    trialStrain = commitStrain;
    return 0;
}

int EPPGapMaterial::revertToStart() {
    commitStrain = 0.0;
    trialStrain = 0.0;
    // Drops the shifts that commitState made, so the gap has its initial size again.
    minElasticYieldStrain = gap;
    maxElasticYieldStrain = fy / E + gap;
    return 0;
}

UniaxialMaterial *EPPGapMaterial::getCopy() {
    EPPGapMaterial *copy = new EPPGapMaterial(getTag(), E, fy, gap, damage);
    copy->trialStrain = trialStrain;
    // The constructor set the limits from the initial gap, so the shifted ones must be copied
    // after it.
    copy->maxElasticYieldStrain = maxElasticYieldStrain;
    copy->minElasticYieldStrain = minElasticYieldStrain;
    return copy;
}

int EPPGapMaterial::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(8);
    data(0) = getTag();
    data(1) = commitStrain;
    data(2) = E;
    data(3) = fy;
    data(4) = gap;
    // The limits depend on the strain history and cannot be recomputed from E, fy and gap, so they
    // are saved too.
    data(5) = maxElasticYieldStrain;
    data(6) = minElasticYieldStrain;
    data(7) = damage;
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0)
        *consoleStream << "EPPGapMaterial::sendSelf() - failed to send data\n";
    return res;
}

int EPPGapMaterial::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(8);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    // A failed receive returns before any member is changed.
    if (res < 0) {
        *consoleStream << "EPPGapMaterial::recvSelf() - failed to recv data\n";
        return res;
    }
    setTag(intFromReceived(data(0)));
    commitStrain = data(1);
    trialStrain = commitStrain;
    E = data(2);
    fy = data(3);
    gap = data(4);
    maxElasticYieldStrain = data(5);
    minElasticYieldStrain = data(6);
    // The flag travels as a double in the Vector and is turned back into an int here.
    damage = intFromReceived(data(7));
    return res;
}

void EPPGapMaterial::Print(MessageStream &s, int) {
    s << "EPPGap tag: " << getTag() << "\n";
    s << "  E: " << E << "\n";
    s << "  fy: " << fy << "\n";
    s << "  initial gap: " << gap << "\n";
    if (damage == 1)
        s << "  damage accumulation specified"
          << "\n";
}
