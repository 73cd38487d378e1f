/*
 * Wraps a copied uniaxial material and cuts it off once the strain reaches a limit. setTrialStrain
 * decides whether the trial has failed, and the stress, tangent and damping calls read that
 * decision before asking the component. commitState turns a failed trial into a lasting failure,
 * after which setTrialStrain, commitState and revertToLastCommit return early without touching the
 * component. An object from the default constructor has no component, so recvSelf must run before
 * it is used.
 */
#include "material/uniaxial/MinMaxMaterial.h"

#include <cstdlib>

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

MinMaxMaterial::MinMaxMaterial(int tag, UniaxialMaterial &material, double min, double max)
    : UniaxialMaterial(tag, classTags::uniaxial::MinMaxMaterial), theMaterial(material.getCopy()),
      minStrain(min), maxStrain(max), Tfailed(false), Cfailed(false) {
    if (theMaterial == nullptr) {
        *consoleStream << "MinMaxMaterial::MinMaxMaterial -- failed to get copy of material\n";
        std::exit(-1);
    }
}

MinMaxMaterial::MinMaxMaterial()
    : UniaxialMaterial(0, classTags::uniaxial::MinMaxMaterial), theMaterial(nullptr),
      minStrain(0.0), maxStrain(0.0), Tfailed(false), Cfailed(false) {}

MinMaxMaterial::~MinMaxMaterial() {
    delete theMaterial;
}

int MinMaxMaterial::setTrialStrain(double strain, double strainRate) {
    if (Cfailed)
        return 0;
    // The limits themselves count as failure: with a window of -0.01 to 0.02, a strain of 0.02
    // fails and 0.0199 passes. The component is not given the failing strain.
    if (strain >= maxStrain || strain <= minStrain) {
        Tfailed = true;
        return 0;
    }
    // A failure that was never committed is undone when a later trial comes back inside the
    // window.
    Tfailed = false;
    return theMaterial->setTrialStrain(strain, strainRate);
}

double MinMaxMaterial::getStrain() {
    return theMaterial->getStrain();
}

double MinMaxMaterial::getTrialStrainRate() {
    return theMaterial->getTrialStrainRate();
}

double MinMaxMaterial::getStress() {
    return Tfailed ? 0.0 : theMaterial->getStress();
}

double MinMaxMaterial::getTangent() {
    // Scaled from the initial tangent so that the stiffness does not drop to exactly zero: 200000
    // gives 0.002.
    return Tfailed ? 1.0e-8 * theMaterial->getInitialTangent() : theMaterial->getTangent();
}

double MinMaxMaterial::getInitialTangent() {
    return theMaterial->getInitialTangent();
}

double MinMaxMaterial::getDampingTangent() {
    return Tfailed ? 0.0 : theMaterial->getDampingTangent();
}

int MinMaxMaterial::commitState() {
    Cfailed = Tfailed;
    if (Cfailed)
        return 0;
    return theMaterial->commitState();
}

int MinMaxMaterial::revertToLastCommit() {
    if (Cfailed)
        return 0;
    return theMaterial->revertToLastCommit();
}

int MinMaxMaterial::revertToStart() {
    // Clears the committed failure too, so the component takes strains again.
    Cfailed = false;
    Tfailed = false;
    return theMaterial->revertToStart();
}

UniaxialMaterial *MinMaxMaterial::getCopy() {
    MinMaxMaterial *copy = new MinMaxMaterial(getTag(), *theMaterial, minStrain, maxStrain);
    // The constructor starts both flags at false, so the failure state has to be carried over
    // separately.
    copy->Cfailed = Cfailed;
    copy->Tfailed = Tfailed;
    return copy;
}

int MinMaxMaterial::sendSelf(int commitTag, ObjectChannel &channel) {
    int dbTag = getDbTag();
    int componentDbTag = theMaterial->getDbTag();
    // Zero means no database tag yet; one is drawn once and kept for later saves.
    if (componentDbTag == 0) {
        componentDbTag = channel.newDbTag();
        theMaterial->setDbTag(componentDbTag);
    }

    ID idData(3);
    idData(0) = getTag();
    idData(1) = theMaterial->getClassTag();
    idData(2) = componentDbTag;
    if (channel.sendID(dbTag, commitTag, idData) < 0) {
        *consoleStream << "MinMaxMaterial::sendSelf() - failed to send the ID\n";
        return -1;
    }

    Vector data(3);
    data(0) = minStrain;
    data(1) = maxStrain;
    // Only the committed flag is saved; recvSelf sets the trial flag from it.
    data(2) = Cfailed ? 1.0 : 0.0;
    if (channel.sendVector(dbTag, commitTag, data) < 0) {
        *consoleStream << "MinMaxMaterial::sendSelf() - failed to send the Vector\n";
        return -2;
    }

    if (theMaterial->sendSelf(commitTag, channel) < 0) {
        *consoleStream << "MinMaxMaterial::sendSelf() - failed to send the Material\n";
        return -3;
    }
    return 0;
}

int MinMaxMaterial::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    int dbTag = getDbTag();

    ID idData(3);
    if (channel.recvID(dbTag, commitTag, idData) < 0) {
        *consoleStream << "MinMaxMaterial::recvSelf() - failed to get the ID\n";
        return -1;
    }
    setTag(idData(0));
    int classTag = idData(1);

    // A component of another class could not take the received state: it is
    // replaced like a missing one.
    if (theMaterial == nullptr || theMaterial->getClassTag() != classTag) {
        // The new component is made before the old one is deleted, so a class tag the broker
        // cannot build leaves theMaterial unchanged.
        UniaxialMaterial *blank = broker.getNewUniaxialMaterial(classTag);
        if (blank == nullptr) {
            *consoleStream
                << "MinMaxMaterial::recvSelf() - failed to create Material with classTag "
                << classTag << "\n";
            return -2;
        }
        delete theMaterial;
        theMaterial = blank;
    }
    // Must precede the component's recvSelf, as a material such as Pinching reads its record under
    // its own database tag.
    theMaterial->setDbTag(idData(2));

    Vector data(3);
    if (channel.recvVector(dbTag, commitTag, data) < 0) {
        *consoleStream << "MinMaxMaterial::recvSelf() - failed to get the Vector\n";
        return -3;
    }
    minStrain = data(0);
    maxStrain = data(1);
    Cfailed = data(2) == 1.0;
    Tfailed = Cfailed;

    if (theMaterial->recvSelf(commitTag, channel, broker) < 0) {
        *consoleStream << "MinMaxMaterial::recvSelf() - failed to get the Material\n";
        return -4;
    }
    return 0;
}

void MinMaxMaterial::Print(MessageStream &s, int) {
    s << "MinMaxMaterial tag: " << getTag() << "\n";
    s << "\tMaterial: " << theMaterial->getTag() << "\n";
    s << "\tMin strain: " << minStrain << "\n";
    s << "\tMax strain: " << maxStrain << "\n";
}
