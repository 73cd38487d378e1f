/*
 * Scales the force of a base soil spring down as the ground beside it loses effective stress. A
 * trial drives the base spring first, then getEffectiveStress averages the stress of two adjoining
 * elements, its fall from the consolidation stress becomes ru, and the derived class turns ru into
 * the trial ratio Tru that scales force, stiffness and damping. Stage 0 keeps ru at 0; the first
 * trial after the switch to stage 1 records the consolidation stress against which later ratios
 * are taken.
 */
#include "material/uniaxial/LiquefiableSpring.h"

#include <cmath>

#include "core/Information.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "domain/SoilStressSource.h"
#include "material/uniaxial/PyLiq1.h"
#include "material/uniaxial/TzLiq1.h"
#include "persistence/ObjectChannel.h"

namespace {

// elemFlag is compared by address, not by text, so it must be set from these constants and never
// from another literal with the same letters.
const char *const noElements = "NONE";
const char *const plainQuads = "4NodeQuad";
const char *const porousQuads = "4NodeQuad-FSPM";

} // namespace

template <class Traits> int LiquefiableSpring<Traits>::loadStage = 0;

template <class Traits>
LiquefiableSpring<Traits>::LiquefiableSpring(int classTag)
    : Spring(classTag), solidElem1(0), solidElem2(0), theDomain(nullptr), Tdisp(0.0), Cdisp(0.0),
      Tforce(0.0), Cforce(0.0), Ttangentl(0.0), maxTangent(0.0), ru(0.0), Cru(0.0), Tru(0.0),
      meanConsolStress(0.0), lastLoadStage(0), elemFlag(noElements), theQuad1(nullptr),
      theQuad2(nullptr), initialTangentl(0.0) {}

template <class Traits> void LiquefiableSpring<Traits>::adjacentElements() {
    *consoleStream << Traits::label << "\n"
                   << "Adjacent solidElems: " << solidElem1 << ", " << solidElem2 << "\n";
}

// Elements recognised in the former Domain are forgotten, so that the next getEffectiveStress
// recognises them in the new one.
template <class Traits> void LiquefiableSpring<Traits>::setDomain(Domain *domain) {
    theDomain = domain;
    elemFlag = noElements;
    theQuad1 = theQuad2 = nullptr;
}

template <class Traits> bool LiquefiableSpring<Traits>::getEffectiveStress(double &stress) {
    if (theDomain != nullptr) {
        // The elements are looked up at every trial, so that one removed
        // from the Domain since it was recognised is never read.
        Element *e1 = theDomain->getElement(solidElem1);
        Element *e2 = theDomain->getElement(solidElem2);
        if (e1 == nullptr || e2 == nullptr) {
            *consoleStream << "WARNING solid element not found in getEffectiveStress"
                           << "\n";
            adjacentElements();
            return false;
        }
        // The cast gives null for an element that offers no soil stresses; the recognition below
        // then fails with a warning.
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
                // Plain quads are recognised but cannot give an effective stress: unless all eight
                // points also report an excess pressure, this flag stays and the call ends in the
                // last warning.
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
                adjacentElements();
                return false;
            }
        }
    }
    // Reached without a Domain only, since the block above either recognises the elements or
    // returns. Handing back the reference stress makes the caller's ratio 1 - 1 = 0.
    if (elemFlag == noElements) {
        // No Domain to read: the stress of the consolidation, ru 0.
        stress = meanConsolStress;
        return true;
    }
    if (elemFlag == porousQuads) {
        double sum = 0.0, pressure = 0.0;
        for (SoilStressSource *quad : {theQuad1, theQuad2})
            for (int i = 0; i < 4; i++) {
                const Vector &s = quad->getSoilPointStress(i);
                // The first component counts twice, in place of a third normal stress, so dividing
                // by 24 averages over three stresses and eight points. With both components at
                // -100 and a pressure of -60 everywhere, the sum is -2400 and the result -100 + 60
                // = -40.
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
    adjacentElements();
    return false;
}

template <class Traits>
int LiquefiableSpring<Traits>::setTrialStrain(double strain, double strainRate) {
    Tdisp = strain;
    // The base spring must hold the new strain before its force and tangent are read further down.
    const int status = Spring::setTrialStrain(strain, strainRate);
    if (status < 0)
        return status;

    // The consolidation stress is taken once per switch. lastLoadStage is updated only after this
    // succeeds, so a failed reading is tried again at the next trial.
    if (lastLoadStage == 0 && loadStage == 1) {
        double stress = 0.0;
        if (!getEffectiveStress(stress))
            return -1;
        // Without confinement at the switch there is no ratio to take.
        if (stress == 0.0) {
            *consoleStream << "WARNING meanConsolStress is 0 in solid elements, ru will divide by "
                              "zero";
            adjacentElements();
            return -1;
        }
        meanConsolStress = stress;
    }
    lastLoadStage = loadStage;

    if (loadStage == 1) {
        double stress = 0.0;
        if (!getEffectiveStress(stress))
            return -1;
        // A consolidation stress of -100 that has dropped to -40 gives ru = 0.6; both are negative
        // in compression, so the signs cancel.
        ru = 1.0 - stress / meanConsolStress;
        const double cap = ratioCap();
        if (ru > cap)
            ru = cap;
    } else {
        ru = 0.0;
    }

    // The calls name Spring because plain virtual calls would return this class's own scaled
    // values.
    const double force0 = Spring::getStress();
    const double k0 = Spring::getTangent();

    Tru = trialRatio(force0);
    Tforce = force0 * (1.0 - Tru);
    // A ratio that is neither the committed one nor the one from the stress state was set by the
    // rule in trialRatio, and the unloading stiffness then serves as tangent. Otherwise the base
    // tangent shrinks with the force: at Tru = 0.6, a force of 50 becomes 20 and a stiffness of
    // 1000 becomes 400.
    if (Tru != Cru && Tru != ru)
        Ttangentl = maxTangent;
    else
        Ttangentl = k0 * (1.0 - Tru);
    return 0;
}

template <class Traits> double LiquefiableSpring<Traits>::getStress() {
    // The base force already carries the dashpot, and is scaled with it.
    const double limit = (1.0 - Tru) * (1.0 - 1.0e-12) * ultimate();
    if (std::fabs(Tforce) > limit)
        return Tforce < 0.0 ? -limit : limit;
    return Tforce;
}

template <class Traits> double LiquefiableSpring<Traits>::getDampingTangent() {
    return Spring::getDampingTangent() * (1.0 - Tru);
}

template <class Traits> int LiquefiableSpring<Traits>::commitState() {
    Spring::commitState();
    Cdisp = Tdisp;
    Cforce = Tforce;
    Cru = Tru;
    return 0;
}

template <class Traits> int LiquefiableSpring<Traits>::revertToLastCommit() {
    // The base spring must step back too, or its history would no longer match the displacement
    // restored here. ru is not restored, as a successful trial forms it anew.
    Spring::revertToLastCommit();
    Tdisp = Cdisp;
    Tforce = Cforce;
    Tru = Cru;
    return 0;
}

template <class Traits> int LiquefiableSpring<Traits>::revertToStart() {
    // The base spring goes first because its starting tangent is read below. ultimate and
    // halfDisplacement are pure virtual here, so this cannot run from this class's constructors.
    if (Spring::revertToStart() < 0)
        return -1;
    Tdisp = Tforce = 0.0;
    ru = Tru = 0.0;
    lastLoadStage = 0;
    maxTangent = ultimate() / halfDisplacement();
    // Stands in until stage 1 records a real stress: it is negative like a compressive stress, and
    // it serves as the reference when there is no Domain.
    meanConsolStress = -ultimate();
    loadStage = 0;
    Ttangentl = Spring::getTangent();
    elemFlag = noElements;
    theQuad1 = theQuad2 = nullptr;
    // Naming the class keeps the call at this level instead of reaching an override in a derived
    // class.
    LiquefiableSpring::commitState();
    return 0;
}

template <class Traits> int LiquefiableSpring<Traits>::updateParameter(int stage, Information &) {
    if (stage != 0 && stage != 1) {
        *consoleStream << Traits::stageRefused << "\n";
        return -1;
    }
    // Springs notice the change at their next trial, by comparing it with lastLoadStage. Going
    // back to 0 and then to 1 therefore records a new consolidation stress.
    loadStage = stage;
    return 0;
}

template <class Traits>
int LiquefiableSpring<Traits>::sendSelf(int commitTag, ObjectChannel &channel) {
    int result = Spring::sendSelf(commitTag, channel);
    if (result < 0)
        return result;
    Vector data(Traits::recordSize);
    // recvSelf reads these sixteen values by position, so a change in order must be made in both;
    // entries from 16 on belong to packOwn and unpackOwn.
    const double values[16] = {static_cast<double>(this->getTag()),
                               Tdisp,
                               Cdisp,
                               Tforce,
                               Cforce,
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
    packOwn(data);
    const int sent = channel.sendVector(this->getDbTag(), commitTag, data);
    if (sent < 0)
        *consoleStream << Traits::sendFailed;
    return sent < 0 ? sent : result + sent;
}

template <class Traits>
int LiquefiableSpring<Traits>::recvSelf(int commitTag, ObjectChannel &channel,
                                        FEM_ObjectBroker &broker) {
    Vector data(Traits::recordSize);
    const int received = channel.recvVector(this->getDbTag(), commitTag, data);
    if (received < 0) {
        *consoleStream << Traits::recvFailed;
        this->setTag(0);
        return received;
    }
    this->setTag(intFromReceived(data(0)));
    const int base = Spring::recvSelf(commitTag, channel, broker);
    if (base < 0)
        return base;
    Tdisp = data(1);
    Cdisp = data(2);
    Tforce = data(3);
    Cforce = data(4);
    Ttangentl = data(5);
    maxTangent = data(6);
    ru = data(7);
    Cru = data(8);
    Tru = data(9);
    solidElem1 = intFromReceived(data(10));
    solidElem2 = intFromReceived(data(11));
    meanConsolStress = data(12);
    // The stage is static, so receiving one spring sets it for the whole instantiation in this
    // process.
    loadStage = intFromReceived(data(13));
    lastLoadStage = intFromReceived(data(14));
    initialTangentl = data(15);
    unpackOwn(data);
    // The record holds element tags but no pointers, so the elements must be recognised again
    // before they are read.
    elemFlag = noElements;
    // The trial displacement, force and ratio received above are replaced by the committed ones,
    // so the spring resumes from its last commit.
    LiquefiableSpring::revertToLastCommit();
    return 0;
}

// The member definitions live in this source file, so other files can link only to the
// instantiations listed here; a further traits struct needs its own line.
template class LiquefiableSpring<PyLiq1Traits>;
template class LiquefiableSpring<TzLiq1Traits>;
