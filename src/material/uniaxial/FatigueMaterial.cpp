#include "material/uniaxial/FatigueMaterial.h"

#include <cmath>
#include <cstdlib>

#include "core/ClassTags.h"
#include "core/MessageStream.h"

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
    return std::pow(10.0, (std::log10(range) - b) / FE);
}

namespace {
int signOf(double v) {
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
        double halfCycle = 0.5 / cyclesToFailure(std::fabs(strain - c.p1));
        if (c.D + halfCycle > Dmax) {
            c.D += halfCycle;
            *consoleStream << "Fail!\n";
            c.failed = true;
            return 0;
        }
    }

    if (c.started == 0) {
        c.s0 = strain;
        c.p0 = strain;
        c.started = 1;
    }
    c.s1 = strain - c.previousStrain;

    if (signOf(c.s0) != signOf(c.s1)) {
        // A reversal closes a half cycle.
        c.r1 = std::fabs(strain - c.p1);
        if (c.f1 == 0) {
            c.r0 = std::fabs(strain - c.p0);
            c.f1 = 1;
            c.p1 = strain;
        }
        if (c.f2 == 0) {
            c.p0 = c.p1;
            c.p1 = strain;
            c.f2 = 1;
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

int FatigueMaterial::sendSelf(int, ObjectChannel &) {
    return 0;
}

int FatigueMaterial::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return 0;
}

void FatigueMaterial::Print(MessageStream &s, int) {
    s << "FatigueMaterial tag: " << getTag() << "\n";
    s << "\tMaterial: " << theMaterial->getTag() << "\n";
    s << "\tD: " << trial.D << " Dmax: " << Dmax << "\n";
    s << "Nf: " << Nf << " E0: " << E0 << " FE: " << FE << " b: " << b << "\n";
}
