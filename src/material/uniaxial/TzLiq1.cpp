#include "material/uniaxial/TzLiq1.h"

#include <cmath>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "domain/SoilStressSource.h"
#include "persistence/ObjectChannel.h"

int TzLiq1::loadStage = 0;

namespace {

const char *const noElements = "NONE";
const char *const plainQuads = "4NodeQuad";
const char *const porousQuads = "4NodeQuad-FSPM";

void adjacentElements(int tag1, int tag2) {
    *consoleStream << "TzLiq1: "
                   << "\n"
                   << "Adjacent solidElems: " << tag1 << ", " << tag2 << "\n";
}

} // namespace

TzLiq1::TzLiq1(int tag, int classTag, int tzType, double tult, double z50, double dashpot,
               int solidElem1_, int solidElem2_, Domain *domain)
    : TzSimple1(tag, classTag, tzType, tult, z50, dashpot), solidElem1(solidElem1_),
      solidElem2(solidElem2_), theDomain(domain), Tzl(0.0), Czl(0.0), Ttl(0.0), Ctl(0.0),
      Ttangentl(0.0), maxTangent(0.0), ru(0.0), Cru(0.0), Tru(0.0), meanConsolStress(0.0),
      lastLoadStage(0), elemFlag(noElements), theQuad1(nullptr), theQuad2(nullptr),
      initialTangentl(0.0) {
    initialTangentl = TzSimple1::getTangent();
    revertToStart();
}

TzLiq1::TzLiq1()
    : TzSimple1(classTags::uniaxial::TzLiq1), solidElem1(0), solidElem2(0), theDomain(nullptr),
      Tzl(0.0), Czl(0.0), Ttl(0.0), Ctl(0.0), Ttangentl(0.0), maxTangent(0.0), ru(0.0), Cru(0.0),
      Tru(0.0), meanConsolStress(0.0), lastLoadStage(0), elemFlag(noElements), theQuad1(nullptr),
      theQuad2(nullptr), initialTangentl(0.0) {}

TzLiq1::~TzLiq1() = default;

void TzLiq1::setDomain(Domain *domain) {
    theDomain = domain;
    elemFlag = noElements;
    theQuad1 = theQuad2 = nullptr;
}

bool TzLiq1::getEffectiveStress(double &stress) {
    if (theDomain != nullptr) {
        // The elements are looked up at every trial, so that one removed
        // from the Domain since it was recognised is never read.
        Element *e1 = theDomain->getElement(solidElem1);
        Element *e2 = theDomain->getElement(solidElem2);
        if (e1 == nullptr || e2 == nullptr) {
            *consoleStream << "WARNING solid element not found in getEffectiveStress"
                           << "\n";
            adjacentElements(solidElem1, solidElem2);
            return false;
        }
        auto *q1 = dynamic_cast<SoilStressSource *>(e1);
        auto *q2 = dynamic_cast<SoilStressSource *>(e2);
        // Elements other than the ones recognised are recognised anew.
        if (elemFlag == noElements || q1 != theQuad1 || q2 != theQuad2) {
            elemFlag = noElements;
            theQuad1 = theQuad2 = nullptr;
            if (q1 != nullptr && q2 != nullptr && q1->getNumSoilPoints() == 4 &&
                q2->getNumSoilPoints() == 4) {
                theQuad1 = q1;
                theQuad2 = q2;
                elemFlag = plainQuads;
                bool porous = true;
                double unused = 0.0;
                for (int i = 0; i < 4; i++)
                    porous = porous && q1->getSoilPointExcessPressure(i, unused) &&
                             q2->getSoilPointExcessPressure(i, unused);
                if (porous)
                    elemFlag = porousQuads;
            }
            if (elemFlag == noElements) {
                *consoleStream << "WARNING: Adjoining solid elements did not return valid pointers";
                adjacentElements(solidElem1, solidElem2);
                return false;
            }
        }
    }
    if (elemFlag == noElements) {
        stress = meanConsolStress;
        return true;
    }
    if (elemFlag == porousQuads) {
        double sum = 0.0, pressure = 0.0;
        for (SoilStressSource *quad : {theQuad1, theQuad2})
            for (int i = 0; i < 4; i++) {
                const Vector &s = quad->getSoilPointStress(i);
                sum += 2.0 * s(0) + s(1);
                double p = 0.0;
                quad->getSoilPointExcessPressure(i, p);
                pressure += p;
            }
        stress = sum / 24.0 - pressure / 8.0;
        return true;
    }
    *consoleStream << "WARNING: Something wrong with specification of elemFlag in "
                      "getEffectiveStress";
    adjacentElements(solidElem1, solidElem2);
    return false;
}

int TzLiq1::setTrialStrain(double newz, double zRate) {
    Tzl = newz;
    const int status = TzSimple1::setTrialStrain(newz, zRate);
    if (status < 0)
        return status;

    if (lastLoadStage == 0 && loadStage == 1) {
        double stress = 0.0;
        if (!getEffectiveStress(stress))
            return -1;
        if (stress == 0.0) {
            *consoleStream << "WARNING meanConsolStress is 0 in solid elements, ru will divide by "
                              "zero";
            adjacentElements(solidElem1, solidElem2);
            return -1;
        }
        meanConsolStress = stress;
    }
    lastLoadStage = loadStage;

    if (loadStage == 1) {
        double stress = 0.0;
        if (!getEffectiveStress(stress))
            return -1;
        ru = 1.0 - stress / meanConsolStress;
        if (ru > 0.999)
            ru = 0.999;
    } else {
        ru = 0.0;
    }

    const double t0 = TzSimple1::getStress();
    const double k0 = TzSimple1::getTangent();

    // Without a change since the commit the trial ratio stays.
    double trialRu = Tru;
    if (Tzl != Czl || Ttl != Ctl)
        trialRu = ru;

    if (ru < Cru) {
        maxTangent = (tult / z50) * (1.0 - Cru);
        if (Czl > 0.0 && Czl > Tzl && t0 > 0.0)
            trialRu = Cru;
        if (Czl < 0.0 && Czl < Tzl && t0 < 0.0)
            trialRu = Cru;
        const double zc = Czl + t0 * (Cru - trialRu) / maxTangent;
        if ((Czl > 0.0 && Czl < Tzl && zc > Tzl) || (Czl < 0.0 && Czl > Tzl && zc < Tzl))
            trialRu = 1.0 - (maxTangent * (Tzl - Czl) + Ctl) / t0;
    }
    Ttl = t0 * (1.0 - trialRu);
    Tru = trialRu;
    if (Tru != Cru && Tru != ru)
        Ttangentl = maxTangent;
    else
        Ttangentl = k0 * (1.0 - Tru);
    return 0;
}

double TzLiq1::getStress() {
    // The base force already carries the dashpot, and is scaled with it.
    const double limit = (1.0 - Tru) * (1.0 - 1.0e-12) * tult;
    if (std::fabs(Ttl) > limit)
        return Ttl < 0.0 ? -limit : limit;
    return Ttl;
}

double TzLiq1::getDampingTangent() {
    return TzSimple1::getDampingTangent() * (1.0 - Tru);
}

int TzLiq1::commitState() {
    TzSimple1::commitState();
    Czl = Tzl;
    Ctl = Ttl;
    Cru = Tru;
    return 0;
}

int TzLiq1::revertToLastCommit() {
    TzSimple1::revertToLastCommit();
    Tzl = Czl;
    Ttl = Ctl;
    Tru = Cru;
    return 0;
}

int TzLiq1::revertToStart() {
    if (TzSimple1::revertToStart() < 0)
        return -1;
    Tzl = Ttl = 0.0;
    ru = Tru = 0.0;
    lastLoadStage = 0;
    maxTangent = tult / z50;
    meanConsolStress = -tult;
    loadStage = 0;
    Ttangentl = TzSimple1::getTangent();
    elemFlag = noElements;
    theQuad1 = theQuad2 = nullptr;
    TzLiq1::commitState();
    return 0;
}

UniaxialMaterial *TzLiq1::getCopy() {
    return new TzLiq1(*this);
}

int TzLiq1::updateParameter(int stage, Information &) {
    if (stage != 0 && stage != 1) {
        *consoleStream << "WARNING updateMaterialStage for TzLiq1 material must be 0 or 1"
                       << "\n";
        return -1;
    }
    loadStage = stage;
    return 0;
}

int TzLiq1::sendSelf(int commitTag, ObjectChannel &channel) {
    int result = TzSimple1::sendSelf(commitTag, channel);
    if (result < 0)
        return result;
    Vector data(16);
    const double values[16] = {static_cast<double>(getTag()),
                               Tzl,
                               Czl,
                               Ttl,
                               Ctl,
                               Ttangentl,
                               maxTangent,
                               ru,
                               Cru,
                               Tru,
                               static_cast<double>(solidElem1),
                               static_cast<double>(solidElem2),
                               meanConsolStress,
                               static_cast<double>(loadStage),
                               static_cast<double>(lastLoadStage),
                               initialTangentl};
    for (int i = 0; i < 16; i++)
        data(i) = values[i];
    const int sent = channel.sendVector(getDbTag(), commitTag, data);
    if (sent < 0)
        *consoleStream << "TzLiq1::sendSelf() - failed to send data\n";
    return sent < 0 ? sent : result + sent;
}

int TzLiq1::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    Vector data(16);
    const int received = channel.recvVector(getDbTag(), commitTag, data);
    if (received < 0) {
        *consoleStream << "TzLiq1::recvSelf() - failed to receive data\n";
        setTag(0);
        return received;
    }
    setTag(intFromReceived(data(0)));
    const int base = TzSimple1::recvSelf(commitTag, channel, broker);
    if (base < 0)
        return base;
    Tzl = data(1);
    Czl = data(2);
    Ttl = data(3);
    Ctl = data(4);
    Ttangentl = data(5);
    maxTangent = data(6);
    ru = data(7);
    Cru = data(8);
    Tru = data(9);
    solidElem1 = intFromReceived(data(10));
    solidElem2 = intFromReceived(data(11));
    meanConsolStress = data(12);
    loadStage = intFromReceived(data(13));
    lastLoadStage = intFromReceived(data(14));
    initialTangentl = data(15);
    elemFlag = noElements;
    TzLiq1::revertToLastCommit();
    return 0;
}

void TzLiq1::Print(MessageStream &s, int) {
    s << "TzLiq1, tag: " << getTag() << "\n";
    s << "  tzType: " << tzType << "\n";
    s << "  tult: " << tult << "\n";
    s << "  z50: " << z50 << "\n";
    s << "  dashpot: " << dashpot << "\n";
    s << "  solidElem1: " << solidElem1 << "\n";
    s << "  solidElem2: " << solidElem2 << "\n";
}
