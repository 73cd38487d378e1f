/*
 * Passes strain, stress and tangent calls straight to an owned component but holds back commits.
 * Since commitState never reaches the component, its committed state stays where it was when it
 * was copied, reset or received. An object from the default constructor has no component until
 * recvSelf has run, so it must be restored before the other calls are made.
 */
#include "material/uniaxial/PathIndependentMaterial.h"

#include <cstdlib>

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

// Keeps a copy, so strains set through the wrapper go to that copy and not to the caller's
// material. Without a copy the program ends, as the other methods use the pointer unchecked.
PathIndependentMaterial::PathIndependentMaterial(int tag, UniaxialMaterial &material)
    : UniaxialMaterial(tag, classTags::uniaxial::PathIndependentMaterial),
      theMaterial(material.getCopy()) {
    if (theMaterial == nullptr) {
        *consoleStream << "PathIndependentMaterial::PathIndependentMaterial -- failed to get copy "
                          "of material\n";
        std::exit(-1);
    }
}

PathIndependentMaterial::PathIndependentMaterial()
    : UniaxialMaterial(0, classTags::uniaxial::PathIndependentMaterial), theMaterial(nullptr) {}

PathIndependentMaterial::~PathIndependentMaterial() {
    delete theMaterial;
}

int PathIndependentMaterial::setTrialStrain(double strain, double strainRate) {
    return theMaterial->setTrialStrain(strain, strainRate);
}

double PathIndependentMaterial::getStrain() {
    return theMaterial->getStrain();
}

double PathIndependentMaterial::getTrialStrainRate() {
    return theMaterial->getTrialStrainRate();
}

double PathIndependentMaterial::getStress() {
    return theMaterial->getStress();
}

double PathIndependentMaterial::getTangent() {
    return theMaterial->getTangent();
}

double PathIndependentMaterial::getInitialTangent() {
    return theMaterial->getInitialTangent();
}

double PathIndependentMaterial::getDampingTangent() {
    return theMaterial->getDampingTangent();
}

int PathIndependentMaterial::commitState() {
    // Reports success without telling the component; forwarding the call would make later answers
    // depend on the loading path.
    return 0;
}

int PathIndependentMaterial::revertToLastCommit() {
    // Nothing was committed through the wrapper, so there is nothing to go back to; the component
    // keeps its last trial until the next setTrialStrain.
    return 0;
}

int PathIndependentMaterial::revertToStart() {
    return theMaterial->revertToStart();
}

UniaxialMaterial *PathIndependentMaterial::getCopy() {
    // The constructor takes its own copy of the component, so each wrapper deletes a separate
    // object.
    return new PathIndependentMaterial(getTag(), *theMaterial);
}

int PathIndependentMaterial::sendSelf(int commitTag, ObjectChannel &channel) {
    int componentDbTag = theMaterial->getDbTag();
    // A database tag of zero is treated as not yet assigned.
    if (componentDbTag == 0) {
        componentDbTag = channel.newDbTag();
        theMaterial->setDbTag(componentDbTag);
    }
    ID data(3);
    // The component's class tag comes first and this object's own tag last; recvSelf reads the
    // same slots.
    data(0) = theMaterial->getClassTag();
    data(1) = componentDbTag;
    data(2) = getTag();
    int res = channel.sendID(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "PathIndependentMaterial::sendSelf -- could not send ID\n";
        return res;
    }
    res = theMaterial->sendSelf(commitTag, channel);
    if (res < 0)
        *consoleStream << "PathIndependentMaterial::sendSelf -- could not send UniaxialMaterial\n";
    return res;
}

int PathIndependentMaterial::recvSelf(int commitTag, ObjectChannel &channel,
                                      FEM_ObjectBroker &broker) {
    ID data(3);
    int res = channel.recvID(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "PathIndependentMaterial::recvSelf -- could not receive ID\n";
        return res;
    }
    setTag(data(2));
    int classTag = data(0);

    // A default-built wrapper gets its component here; one of the right class already in place is
    // kept and only refilled.
    if (theMaterial == nullptr) {
        theMaterial = broker.getNewUniaxialMaterial(classTag);
        if (theMaterial == nullptr) {
            *consoleStream << " PathIndependentMaterial::recvSelf -- could not get a "
                              "UniaxialMaterial\n";
            return -1;
        }
    } else if (theMaterial->getClassTag() != classTag) {
        UniaxialMaterial *blank = broker.getNewUniaxialMaterial(classTag);
        if (blank == nullptr) {
            // The restore fails; the old component stays so that the wrapper
            // remains usable, and the program goes on.
            *consoleStream << "PathIndependentMaterial::recvSelf -- could not get a "
                              "UniaxialMaterial\n";
            return -1;
        }
        delete theMaterial;
        theMaterial = blank;
    }
    // Has to be in place before the component looks for its own record.
    theMaterial->setDbTag(data(1));
    res += theMaterial->recvSelf(commitTag, channel, broker);
    if (res < 0)
        *consoleStream
            << "PathIndependentMaterial::recvSelf -- could not receive UniaxialMaterial\n";
    return res;
}

void PathIndependentMaterial::Print(MessageStream &s, int) {
    s << "PathIndependentMaterial tag: " << getTag() << "\n";
    s << "\tmaterial: " << theMaterial->getTag() << "\n";
}
