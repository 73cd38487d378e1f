#include "material/uniaxial/PyLiq1.h"

#include <cmath>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "domain/SoilStressSource.h"
#include "persistence/ObjectChannel.h"

int PyLiq1::loadStage = 0;

namespace {

const char *const noElements = "NONE";
const char *const plainQuads = "4NodeQuad";
const char *const porousQuads = "4NodeQuad-FSPM";

void adjacentElements(int tag1, int tag2) {
    *consoleStream << "PyLiq1: "
                   << "\n"
                   << "Adjacent solidElems: " << tag1 << ", " << tag2 << "\n";
}

} // namespace

PyLiq1::PyLiq1(int tag, int classTag, int soilType, double pult, double y50, double drag,
               double dashpot, double pRes_, int solidElem1_, int solidElem2_, Domain *domain)
    : PySimple1(tag, classTag, soilType, pult, y50, drag, dashpot), pRes(pRes_),
      solidElem1(solidElem1_), solidElem2(solidElem2_), theDomain(domain), Tyl(0.0), Cyl(0.0),
      Tpl(0.0), Cpl(0.0), Ttangentl(0.0), maxTangent(0.0), ru(0.0), Cru(0.0), Tru(0.0),
      meanConsolStress(0.0), lastLoadStage(0), elemFlag(noElements), theQuad1(nullptr),
      theQuad2(nullptr), initialTangentl(0.0) {
    // The base spring's tangent at the start, with ru 0.
    initialTangentl = PySimple1::getTangent();
    revertToStart();
}

PyLiq1::PyLiq1()
    : PySimple1(classTags::uniaxial::PyLiq1), pRes(0.0), solidElem1(0), solidElem2(0),
      theDomain(nullptr), Tyl(0.0), Cyl(0.0), Tpl(0.0), Cpl(0.0), Ttangentl(0.0), maxTangent(0.0),
      ru(0.0), Cru(0.0), Tru(0.0), meanConsolStress(0.0), lastLoadStage(0), elemFlag(noElements),
      theQuad1(nullptr), theQuad2(nullptr), initialTangentl(0.0) {}

PyLiq1::~PyLiq1() = default;

void PyLiq1::setDomain(Domain *domain) {
    theDomain = domain;
    elemFlag = noElements;
    theQuad1 = theQuad2 = nullptr;
}

bool PyLiq1::getEffectiveStress(double &stress) {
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
        // No Domain to read: the stress of the consolidation, ru 0.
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

int PyLiq1::setTrialStrain(double newy, double yRate) {
    Tyl = newy;
    const int status = PySimple1::setTrialStrain(newy, yRate);
    if (status < 0)
        return status;

    if (lastLoadStage == 0 && loadStage == 1) {
        double stress = 0.0;
        if (!getEffectiveStress(stress))
            return -1;
        // Without confinement at the switch there is no ratio to take.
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
        if (ru > 1.0 - pRes / pult)
            ru = 1.0 - pRes / pult;
    } else {
        ru = 0.0;
    }

    const double p0 = PySimple1::getStress();
    const double k0 = PySimple1::getTangent();

    double trialRu = ru;
    if (Tyl == Cyl && Tpl == Cpl)
        trialRu = Cru;

    if (trialRu < Cru) {
        maxTangent = (pult / y50) * (1.0 - Cru);
        // Unloading towards zero keeps the committed ratio.
        if (Cyl > 0.0 && Cyl > Tyl && p0 > 0.0)
            trialRu = Cru;
        if (Cyl < 0.0 && Cyl < Tyl && p0 < 0.0)
            trialRu = Cru;
        const double yc = Cyl + p0 * (Cru - trialRu) / maxTangent;
        if ((Cyl > 0.0 && Cyl < Tyl && yc > Tyl) || (Cyl < 0.0 && Cyl > Tyl && yc < Tyl))
            trialRu = 1.0 - (maxTangent * (Tyl - Cyl) + Cpl) / p0;
        if (trialRu > Cru)
            trialRu = Cru;
        if (trialRu < ru)
            trialRu = ru;
    }
    Tpl = p0 * (1.0 - trialRu);
    Tru = trialRu;
    if (Tru != Cru && Tru != ru)
        Ttangentl = maxTangent;
    else
        Ttangentl = k0 * (1.0 - Tru);
    return 0;
}

double PyLiq1::getStress() {
    // The base force already carries the dashpot, and is scaled with it.
    const double limit = (1.0 - Tru) * (1.0 - 1.0e-12) * pult;
    if (std::fabs(Tpl) > limit)
        return Tpl < 0.0 ? -limit : limit;
    return Tpl;
}

double PyLiq1::getDampingTangent() {
    return PySimple1::getDampingTangent() * (1.0 - Tru);
}

int PyLiq1::commitState() {
    PySimple1::commitState();
    Cyl = Tyl;
    Cpl = Tpl;
    Cru = Tru;
    return 0;
}

int PyLiq1::revertToLastCommit() {
    PySimple1::revertToLastCommit();
    Tyl = Cyl;
    Tpl = Cpl;
    Tru = Cru;
    return 0;
}

int PyLiq1::revertToStart() {
    if (PySimple1::revertToStart() < 0)
        return -1;
    Tyl = Tpl = 0.0;
    ru = Tru = 0.0;
    lastLoadStage = 0;
    maxTangent = pult / y50;
    meanConsolStress = -pult;
    loadStage = 0;
    if (pRes <= 0.0)
        pRes = 0.01 * pult;
    if (pRes > pult)
        pRes = pult;
    Ttangentl = PySimple1::getTangent();
    elemFlag = noElements;
    theQuad1 = theQuad2 = nullptr;
    PyLiq1::commitState();
    return 0;
}

UniaxialMaterial *PyLiq1::getCopy() {
    return new PyLiq1(*this);
}

int PyLiq1::updateParameter(int stage, Information &) {
    if (stage != 0 && stage != 1) {
        *consoleStream << "WARNING updateMaterialStage for PyLiq1 material must be 0 or 1"
                       << "\n";
        return -1;
    }
    loadStage = stage;
    return 0;
}

// After the base spring's message, a Vector of its own: the values of the
// liquefaction state, the class-wide stage among them, and the residual
// force, which a received spring needs to go on.
int PyLiq1::sendSelf(int commitTag, ObjectChannel &channel) {
    int result = PySimple1::sendSelf(commitTag, channel);
    if (result < 0)
        return result;
    Vector data(17);
    const double values[17] = {static_cast<double>(getTag()),
                               Tyl,
                               Cyl,
                               Tpl,
                               Cpl,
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
                               initialTangentl,
                               pRes};
    for (int i = 0; i < 17; i++)
        data(i) = values[i];
    const int sent = channel.sendVector(getDbTag(), commitTag, data);
    if (sent < 0)
        *consoleStream << "PyLiq1::sendSelf() - failed to send data\n";
    return sent < 0 ? sent : result + sent;
}

int PyLiq1::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    Vector data(17);
    const int received = channel.recvVector(getDbTag(), commitTag, data);
    if (received < 0) {
        *consoleStream << "PyLiq1::recvSelf() - failed to receive data\n";
        setTag(0);
        return received;
    }
    setTag(intFromReceived(data(0)));
    const int base = PySimple1::recvSelf(commitTag, channel, broker);
    if (base < 0)
        return base;
    Tyl = data(1);
    Cyl = data(2);
    Tpl = data(3);
    Cpl = data(4);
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
    pRes = data(16);
    elemFlag = noElements;
    PyLiq1::revertToLastCommit();
    return 0;
}

void PyLiq1::Print(MessageStream &s, int) {
    s << "PyLiq1, tag: " << getTag() << "\n";
    s << "  soilType: " << soilType << "\n";
    s << "  pult: " << pult << "\n";
    s << "  y50: " << y50 << "\n";
    s << "  drag: " << drag << "\n";
    s << "  pResidual: " << pRes << "\n";
    s << "  dashpot: " << dashpot << "\n";
    s << "  solidElem1: " << solidElem1 << "\n";
    s << "  solidElem2: " << solidElem2 << "\n";
}
