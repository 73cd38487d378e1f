/*
 * Supplies the behavior that uniaxial models share, built on the strain, stress and tangent
 * functions each model must define. A response is requested in two stages: setResponse turns a
 * name into a handle with a number, and getResponse later uses that number to fetch the current
 * value. The remaining functions are neutral answers for models without rate effects, density or
 * sensitivities.
 */
#include "material/uniaxial/UniaxialMaterial.h"

#include <cstring>

#include "core/Information.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "material/uniaxial/MaterialResponseHandle.h"

UniaxialMaterial::UniaxialMaterial(int tag, int classTag) : Material(tag, classTag) {}

UniaxialMaterial::~UniaxialMaterial() = default;

int UniaxialMaterial::setTrialStrainWithResult(double strain, double &stress, double &tangent,
                                               double strainRate) {
    // On failure the caller's stress and tangent keep their old values, so the result must be
    // checked before they are used.
    int res = setTrialStrain(strain, strainRate);
    if (res != 0) {
        *consoleStream << "BARF\n";
        return res;
    }
    stress = getStress();
    tangent = getTangent();
    return 0;
}

double UniaxialMaterial::getTrialStrainRate() {
    return 0.0;
}

double UniaxialMaterial::getDampingTangent() {
    return 0.0;
}

bool UniaxialMaterial::hasConstantTangent() const {
    return false;
}

double UniaxialMaterial::getSecantStiffness() {
    double strain = getStrain();
    double stress = getStress();
    // Avoids dividing by zero; otherwise a stress of 6 at a strain of 0.002 gives 3000.
    if (strain == 0.0)
        return getTangent();
    return stress / strain;
}

double UniaxialMaterial::getDensity() {
    return 0.0;
}

UniaxialMaterial *UniaxialMaterial::getCopy(SectionForceDeformation *) {
    return getCopy();
}

// The numbers given to the handles must match the cases in getResponse. The value passed along
// shows the kind of result, hence the empty two-entry Vector for the pair. An unknown name gives
// null.
ResponseHandle *UniaxialMaterial::setResponse(const char **argv, int argc, Information &) {
    if (argc == 0)
        return nullptr;
    if (std::strcmp(argv[0], "stress") == 0)
        return new MaterialResponseHandle(this, 1, getStress());
    if (std::strcmp(argv[0], "tangent") == 0)
        return new MaterialResponseHandle(this, 2, getTangent());
    if (std::strcmp(argv[0], "strain") == 0)
        return new MaterialResponseHandle(this, 3, getStrain());
    if (std::strcmp(argv[0], "stressStrain") == 0 || std::strcmp(argv[0], "stressANDstrain") == 0)
        return new MaterialResponseHandle(this, 4, Vector(2));
    return nullptr;
}

int UniaxialMaterial::getResponse(int responseID, Information &info) {
    // One work vector for every uniaxial material: the handle copies it.
    static Vector stressStrain(2);
    switch (responseID) {
    case 1:
        return info.setDouble(getStress());
    case 2:
        return info.setDouble(getTangent());
    case 3:
        return info.setDouble(getStrain());
    case 4:
        stressStrain(0) = getStress();
        stressStrain(1) = getStrain();
        return info.setVector(stressStrain);
    default:
        return -1;
    }
}

int UniaxialMaterial::activateParameter(int) {
    return -1;
}

double UniaxialMaterial::getStressSensitivity(int, bool) {
    return 0.0;
}

double UniaxialMaterial::getInitialTangentSensitivity(int) {
    return 0.0;
}

int UniaxialMaterial::commitSensitivity(double, int, int) {
    return -1;
}
