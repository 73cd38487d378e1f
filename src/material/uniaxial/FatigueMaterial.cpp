/*
 * Wraps another uniaxial material and switches it off once the strain cycles have used up its
 * fatigue life. Each trial starts from a copy of the committed counter, looks for a reversal of
 * the strain increment, adds half-cycle damage and, unless failed, passes the strain on to the
 * wrapped material. commitState makes the trial counter permanent, so a failure found in an
 * iteration can still be undone until then. After failure the stress and damping getters return
 * zero and the tangent is a tiny fraction of the initial one.
 */
#include "material/uniaxial/FatigueMaterial.h"

#include <cmath>
#include <cstdlib>

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

FatigueMaterial::FatigueMaterial(int tag, UniaxialMaterial &material, double dmax, double nf,
                                 double e0, double fe)
    : UniaxialMaterial(tag, classTags::uniaxial::FatigueMaterial), theMaterial(material.getCopy()),
      Dmax(dmax), Nf(nf), E0(e0), FE(fe), b(std::log10(e0) - fe * std::log10(nf)) {
    if (theMaterial == nullptr) {
        *consoleStream << "FatigueMaterial::FatigueMaterial -- failed to get copy of material\n";
        std::exit(-1);
    }
}

FatigueMaterial::~FatigueMaterial() {
    delete theMaterial;
}

double FatigueMaterial::cyclesToFailure(double range) const {
    // With Nf = 1, E0 = 0.1 and FE = -0.5, b is -1 and a range of 0.01 gives 10^((-2 + 1) / -0.5)
    // = 100 cycles. For negative FE a zero range gives infinite life, so a half cycle of that
    // range adds no damage.
    return std::pow(10.0, (std::log10(range) - b) / FE);
}

namespace {
int signOf(double v) {
    // Zero counts as positive: a repeated strain after a falling step registers as a sign change,
    // but after a rising step it does not.
    return (v >= 0.0) ? 1 : -1;
}
} // namespace

int FatigueMaterial::setTrialStrain(double strain, double strainRate) {
    if (committed.failed)
        return 0;

    // Count from the committed history, never from an earlier trial.
    trial = committed;
    Counter &c = trial;

    if (c.started == 1) {
        // Tests the half cycle still open, from the last peak to this strain, before any reversal
        // closes it. With Dmax = 1, D = 0.9 and a life of 4 cycles, 0.9 + 0.125 exceeds the limit
        // and the trial fails. If the limit is not passed, this damage is not kept in D. Before
        // the first reversal p1 is still 0.
        double halfCycle = 0.5 / cyclesToFailure(std::fabs(strain - c.p1));
        if (c.D + halfCycle > Dmax) {
            c.D += halfCycle;
            *consoleStream << "Fail!\n";
            c.failed = true;
            // The wrapped material does not see this strain and stays at the last one it was
            // given.
            return 0;
        }
    }

    if (c.started == 0) {
        // Seeding s0 with the strain itself makes it equal to s1 below, as previousStrain is still
        // 0, so the first trial cannot register as a reversal.
        c.s0 = strain;
        c.p0 = strain;
        c.started = 1;
    }
    c.s1 = strain - c.previousStrain;

    if (signOf(c.s0) != signOf(c.s1)) {
        // A reversal closes a half cycle.
        c.r1 = std::fabs(strain - c.p1);
        // The first reversal passes through this block and the f2 block as well. For strains 0.01,
        // 0.02, 0.015 the third gives r1 = 0.015 and r0 = 0.005; D becomes the half cycle of
        // 0.005, and 0.015 is then kept as r0 for the next count.
        if (c.f1 == 0) {
            c.r0 = std::fabs(strain - c.p0);
            c.f1 = 1;
            c.p1 = strain;
        }
        if (c.f2 == 0) {
            c.p0 = c.p1;
            c.p1 = strain;
            c.f2 = 1;
            // Plain assignment is enough, since no damage has been stored before the first counted
            // half cycle.
            c.D = 0.5 / cyclesToFailure(c.r0);
            c.r0 = c.r1;
        } else if (c.r1 >= c.r0) {
            c.p0 = c.p1;
            c.p1 = strain;
            c.D += 0.5 / cyclesToFailure(c.r0);
            c.r0 = c.r1;
        }
    }
    c.previousStrain = strain;
    c.s0 = c.s1;

    if (c.D >= Dmax) {
        c.failed = true;
        *consoleStream << "Fail!\n";
        return 0;
    }

    return theMaterial->setTrialStrain(strain, strainRate);
}

double FatigueMaterial::getStrain() {
    return theMaterial->getStrain();
}

double FatigueMaterial::getTrialStrainRate() {
    return theMaterial->getTrialStrainRate();
}

double FatigueMaterial::getStress() {
    return trial.failed ? 0.0 : theMaterial->getStress();
}

double FatigueMaterial::getTangent() {
    // The small remainder keeps the stiffness from dropping to exactly zero, which could make a
    // system matrix singular.
    return trial.failed ? 1.0e-8 * theMaterial->getInitialTangent() : theMaterial->getTangent();
}

double FatigueMaterial::getInitialTangent() {
    return theMaterial->getInitialTangent();
}

double FatigueMaterial::getDampingTangent() {
    return trial.failed ? 0.0 : theMaterial->getDampingTangent();
}

int FatigueMaterial::commitState() {
    committed = trial;
    if (committed.failed)
        return 0;
    return theMaterial->commitState();
}

int FatigueMaterial::revertToLastCommit() {
    trial = committed;
    if (committed.failed)
        return 0;
    return theMaterial->revertToLastCommit();
}

int FatigueMaterial::revertToStart() {
    // Clears the failed flag along with the damage; this is the way back from a committed failure.
    committed = Counter();
    trial = Counter();
    return theMaterial->revertToStart();
}

UniaxialMaterial *FatigueMaterial::getCopy() {
    FatigueMaterial *copy = new FatigueMaterial(getTag(), *theMaterial, Dmax, Nf, E0, FE);
    copy->committed.failed = committed.failed;
    copy->trial.failed = trial.failed;
    return copy;
}

FatigueMaterial::FatigueMaterial()
    : UniaxialMaterial(0, classTags::uniaxial::FatigueMaterial), theMaterial(nullptr), Dmax(1.0),
      Nf(1.0), E0(1.0), FE(1.0), b(0.0) {}

// An ID of the tag, the counting flags and the wrapped material's class and
// database tags; a Vector of the constants and the committed count; then the
// wrapped material itself.
int FatigueMaterial::sendSelf(int commitTag, ObjectChannel &channel) {
    if (theMaterial == nullptr)
        return -1;
    // A zero database tag means none assigned yet; the wrapped material needs its own, as recvSelf
    // uses it to find that material's data.
    if (theMaterial->getDbTag() == 0)
        theMaterial->setDbTag(channel.newDbTag());
    ID idData(7);
    idData(0) = getTag();
    idData(1) = theMaterial->getClassTag();
    idData(2) = theMaterial->getDbTag();
    idData(3) = committed.f1;
    idData(4) = committed.f2;
    idData(5) = committed.started;
    idData(6) = committed.failed ? 1 : 0;
    if (channel.sendID(getDbTag(), commitTag, idData) < 0) {
        *consoleStream << "FatigueMaterial::sendSelf() - failed to send the ID\n";
        return -1;
    }
    Vector data(12);
    const double values[12] = {Dmax,         Nf,           E0,           FE,
                               committed.D,  committed.r1, committed.r0, committed.p0,
                               committed.p1, committed.s1, committed.s0, committed.previousStrain};
    for (int i = 0; i < 12; i++)
        data(i) = values[i];
    if (channel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "FatigueMaterial::sendSelf() - failed to send the Vector\n";
        return -2;
    }
    if (theMaterial->sendSelf(commitTag, channel) < 0) {
        *consoleStream << "FatigueMaterial::sendSelf() - failed to send the Material\n";
        return -3;
    }
    return 0;
}

int FatigueMaterial::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    ID idData(7);
    if (channel.recvID(getDbTag(), commitTag, idData) < 0) {
        *consoleStream << "FatigueMaterial::recvSelf() - failed to get the ID\n";
        return -1;
    }
    Vector data(12);
    if (channel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "FatigueMaterial::recvSelf() - failed to get the Vector\n";
        return -2;
    }
    const int classTag = idData(1);
    if (theMaterial == nullptr || theMaterial->getClassTag() != classTag) {
        // The replacement is obtained before the old material is deleted, so a failed creation
        // leaves the current one in place.
        UniaxialMaterial *blank = broker.getNewUniaxialMaterial(classTag);
        if (blank == nullptr) {
            *consoleStream
                << "FatigueMaterial::recvSelf() - failed to create Material with classTag "
                << classTag << "\n";
            return -2;
        }
        delete theMaterial;
        theMaterial = blank;
    }
    theMaterial->setDbTag(idData(2));
    if (theMaterial->recvSelf(commitTag, channel, broker) < 0) {
        *consoleStream << "FatigueMaterial::recvSelf() - the Material failed in recvSelf\n";
        return -3;
    }
    // This object's own fields are set after the wrapped material has arrived, so an earlier error
    // leaves the constants and counters untouched.
    setTag(idData(0));
    committed.f1 = idData(3);
    committed.f2 = idData(4);
    committed.started = idData(5);
    committed.failed = idData(6) == 1;
    Dmax = data(0);
    Nf = data(1);
    E0 = data(2);
    FE = data(3);
    // b is derived and not part of the message, so it has to follow E0, FE and Nf.
    b = std::log10(E0) - FE * std::log10(Nf);
    committed.D = data(4);
    committed.r1 = data(5);
    committed.r0 = data(6);
    committed.p0 = data(7);
    committed.p1 = data(8);
    committed.s1 = data(9);
    committed.s0 = data(10);
    committed.previousStrain = data(11);
    // Just the committed counter is sent; the trial restarts from it.
    trial = committed;
    return 0;
}

void FatigueMaterial::Print(MessageStream &s, int) {
    s << "FatigueMaterial tag: " << getTag() << "\n";
    s << "\tMaterial: " << theMaterial->getTag() << "\n";
    s << "\tD: " << trial.D << " Dmax: " << Dmax << "\n";
    s << "Nf: " << Nf << " E0: " << E0 << " FE: " << FE << " b: " << b << "\n";
}
