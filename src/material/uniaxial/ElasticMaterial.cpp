/*
 * Implements a linear spring with a viscous part: the stress is E times the strain plus eta times
 * the strain rate. Both inputs are simply stored at each trial, and there is no path history, so
 * committing records nothing. Parameter IDs 1 for E and 2 for eta are shared by setParameter,
 * updateParameter and the sensitivity methods.
 */
#include "material/uniaxial/ElasticMaterial.h"

#include <cstring>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

ElasticMaterial::ElasticMaterial(int tag, double e, double damping)
    : UniaxialMaterial(tag, classTags::uniaxial::ElasticMaterial), trialStrain(0.0),
      trialStrainRate(0.0), E(e), eta(damping) {}

// Starts with zero stiffness and damping, for recvSelf to fill in.
ElasticMaterial::ElasticMaterial() : ElasticMaterial(0, 0.0, 0.0) {}

ElasticMaterial::~ElasticMaterial() = default;

int ElasticMaterial::setTrialStrain(double strain, double strainRate) {
    trialStrain = strain;
    trialStrainRate = strainRate;
    return 0;
}

int ElasticMaterial::setTrialStrainWithResult(double strain, double &stress, double &tangent,
                                              double strainRate) {
    trialStrain = strain;
    trialStrainRate = strainRate;
    // With E = 200, eta = 5, a strain of 0.01 and a rate of 0.1, the stress is 0.5 + 2 = 2.5.
    stress = eta * trialStrainRate + E * trialStrain;
    // The tangent is taken with respect to strain alone, so eta does not enter it.
    tangent = E;
    return 0;
}

int ElasticMaterial::commitState() {
    return 0;
}

int ElasticMaterial::revertToLastCommit() {
    return 0;
}

int ElasticMaterial::revertToStart() {
    // The rate is cleared with the strain; otherwise the damping stress would outlast the reset.
    trialStrain = 0.0;
    trialStrainRate = 0.0;
    return 0;
}

UniaxialMaterial *ElasticMaterial::getCopy() {
    ElasticMaterial *copy = new ElasticMaterial(getTag(), E, eta);
    copy->trialStrain = trialStrain;
    copy->trialStrainRate = trialStrainRate;
    return copy;
}

int ElasticMaterial::sendSelf(int commitTag, ObjectChannel &channel) {
    // Slot order shared with recvSelf; strain and rate are not saved.
    Vector data(3);
    data(0) = getTag();
    data(1) = E;
    data(2) = eta;
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0)
        *consoleStream << "ElasticMaterial::sendSelf() - failed to send data\n";
    return res;
}

int ElasticMaterial::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(3);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    // Failure is marked by tag 0 and zero stiffness, and the channel's code is passed on.
    if (res < 0) {
        *consoleStream << "ElasticMaterial::recvSelf() - failed to receive data\n";
        E = 0.0;
        setTag(0);
        return res;
    }
    setTag(intFromReceived(data(0)));
    E = data(1);
    eta = data(2);
    return res;
}

void ElasticMaterial::Print(MessageStream &s, int) {
    s << "Elastic tag: " << getTag() << "\n";
    s << "  E: " << E << " eta: " << eta << "\n";
}

int ElasticMaterial::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return -1;
    if (std::strcmp(argv[0], "E") == 0) {
        info.kind = Information::DoubleKind;
        return 1;
    }
    if (std::strcmp(argv[0], "eta") == 0) {
        info.kind = Information::DoubleKind;
        return 2;
    }
    return -1;
}

int ElasticMaterial::updateParameter(int parameterID, Information &info) {
    switch (parameterID) {
    case 1:
        E = info.doubleValue;
        return 0;
    case 2:
        eta = info.doubleValue;
        return 0;
    default:
        // An unknown ID changes nothing and is reported as -1.
        return -1;
    }
}

int ElasticMaterial::activateParameter(int passedParameterID) {
    parameterID = passedParameterID;
    return 0;
}

double ElasticMaterial::getStressSensitivity(int, bool) {
    // The stress is linear in both parameters, so each derivative is just the factor beside it:
    // the strain for E, the rate for eta.
    if (parameterID == 1)
        return trialStrain;
    if (parameterID == 2)
        return trialStrainRate;
    return 0.0;
}

double ElasticMaterial::getInitialTangentSensitivity(int) {
    // Only E affects the initial stiffness; an active eta gives 0.
    return parameterID == 1 ? 1.0 : 0.0;
}

// The derivatives depend on the current trial alone, so there is nothing to store.
int ElasticMaterial::commitSensitivity(double, int, int) {
    return 0;
}
