/*
 * Holds the state, save and restore, and parameter handling of an elastic law that acts only in
 * compression. setTrialStrain merely stores the strain, and the getters in the header derive
 * stress and tangent from it on demand. Parameter ID 1, handed out by setParameter, links
 * updateParameter and the sensitivity methods to E.
 */
#include "material/uniaxial/ENTMaterial.h"

#include <cstring>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

ENTMaterial::ENTMaterial(int tag, double e)
    : UniaxialMaterial(tag, classTags::uniaxial::ENTMaterial), E(e), trialStrain(0.0) {}

ENTMaterial::ENTMaterial() : ENTMaterial(0, 0.0) {}

ENTMaterial::~ENTMaterial() = default;

int ENTMaterial::setTrialStrain(double strain, double) {
    trialStrain = strain;
    return 0;
}

// Nothing to record: the response depends on the current strain alone, not on the path to it.
int ENTMaterial::commitState() {
    return 0;
}

int ENTMaterial::revertToLastCommit() {
    return 0;
}

int ENTMaterial::revertToStart() {
    return 0;
}

UniaxialMaterial *ENTMaterial::getCopy() {
    ENTMaterial *copy = new ENTMaterial(getTag(), E);
    copy->trialStrain = trialStrain;
    return copy;
}

int ENTMaterial::sendSelf(int commitTag, ObjectChannel &channel) {
    // Slot order shared with recvSelf; the trial strain is not part of the save.
    Vector data(2);
    data(0) = getTag();
    data(1) = E;
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0)
        *consoleStream << "ENTMaterial::sendSelf() - failed to send data\n";
    return res;
}

int ENTMaterial::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(2);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "ENTMaterial::recvSelf() - failed to receive data\n";
        // A failed restore leaves a material with no stiffness and tag 0.
        E = 0.0;
        setTag(0);
        return res;
    }
    setTag(intFromReceived(data(0)));
    E = data(1);
    return res;
}

void ENTMaterial::Print(MessageStream &s, int) {
    s << "ENTMaterial, tag: " << getTag() << "\n";
    s << "  E: " << E << "\n";
}

int ENTMaterial::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return -1;
    if (std::strcmp(argv[0], "E") == 0) {
        info.kind = Information::DoubleKind;
        return 1;
    }
    // An unknown word is refused with -1 and without a message.
    return -1;
}

int ENTMaterial::updateParameter(int parameterID, Information &info) {
    if (parameterID == 1) {
        E = info.doubleValue;
        return 0;
    }
    return -1;
}

int ENTMaterial::activateParameter(int passedParameterID) {
    parameterID = passedParameterID;
    return 0;
}

double ENTMaterial::getStressSensitivity(int, bool) {
    // With E active, a strain of -0.002 gives -0.002 and a strain of 0.001 gives 0.
    if (parameterID == 1 && trialStrain < 0.0)
        return trialStrain;
    return 0.0;
}

double ENTMaterial::getInitialTangentSensitivity(int) {
    // The initial tangent is E itself, so its derivative is 1 when E is active.
    return parameterID == 1 ? 1.0 : 0.0;
}

int ENTMaterial::commitSensitivity(double, int, int) {
    return 0;
}
