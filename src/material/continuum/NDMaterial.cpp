/*
 * Supplies the fallback answers for a continuum model that implements part of the interface.
 * Trial-setting calls go through refuse and return -1, so an element sees a failed state
 * determination, while the tensor and matrix getters print a line and hand out a shared zero
 * object. The initial and committed getters forward to the virtual current ones, so a subclass
 * that overrides getTangent, getStress and getStrain has them answered too. setResponse and
 * getResponse are joined by the numbers 1 to 3: the first maps a word to a number, the second
 * fetches the matching quantity.
 */
#include "material/continuum/NDMaterial.h"

#include <cstring>

#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "material/uniaxial/MaterialResponseHandle.h"

namespace {

// The -1 matters as much as the message: callers take a non-zero result as a failed trial.
int refuse(const char *message) {
    *consoleStream << message;
    return -1;
}

const char *const trialStrainText = "NDMaterial::setTrialStrain -- subclass responsibility\n";
const char *const trialIncrText = "NDMaterial::setTrialStrainIncr -- subclass responsibility\n";

} // namespace

NDMaterial::NDMaterial(int tag, int classTag) : Material(tag, classTag) {}

NDMaterial::NDMaterial() : Material(0, 0) {}

NDMaterial::~NDMaterial() = default;

// A function-local static is built on the first call and lives to the end of the program, so the
// reference stays valid. Its order is 1, not the order of a formulation, so a caller must not
// index it as a 3 x 3 or 6 x 6 tangent.
const Matrix &NDMaterial::zeroMatrix() {
    static const Matrix zero(1, 1);
    return zero;
}

const Vector &NDMaterial::zeroVector() {
    static const Vector zero(1);
    return zero;
}

const VKtensor &NDMaterial::zeroTensor() {
    static const int dims[2] = {3, 3};
    static const VKtensor zero(2, dims, 0.0);
    return zero;
}

const stresstensor &NDMaterial::zeroStress() {
    static const stresstensor zero(0.0);
    return zero;
}

const straintensor &NDMaterial::zeroStrain() {
    static const straintensor zero;
    return zero;
}

double NDMaterial::getDensity() {
    return 0.0;
}

double NDMaterial::getElasticModulus() {
    return 0.0;
}

double NDMaterial::getPoissonRatio() {
    return 0.0;
}

double NDMaterial::getPsi() {
    return 0.0;
}

int NDMaterial::setTrialStrain(const VKtensor &, const VKtensor &) {
    return refuse(trialStrainText);
}

int NDMaterial::setTrialStrain(const VKtensor &) {
    return refuse(trialStrainText);
}

int NDMaterial::setTrialStrain(const Vector &, const Vector &) {
    return refuse(trialStrainText);
}

int NDMaterial::setTrialStrain(const Vector &) {
    return refuse(trialStrainText);
}

int NDMaterial::setTrialStrainIncr(const VKtensor &, const VKtensor &) {
    return refuse(trialIncrText);
}

int NDMaterial::setTrialStrainIncr(const VKtensor &) {
    return refuse(trialIncrText);
}

int NDMaterial::setTrialStrainIncr(const Vector &, const Vector &) {
    return refuse(trialIncrText);
}

int NDMaterial::setTrialStrainIncr(const Vector &) {
    return refuse(trialIncrText);
}

const Matrix &NDMaterial::getTangent() {
    *consoleStream << "NDMaterial::getTangent -- subclass responsibility\n";
    return zeroMatrix();
}

// Dispatches to the subclass's getTangent, so without an override of its own a nonlinear model
// reports its present tangent here, not the one of the virgin state.
const Matrix &NDMaterial::getInitialTangent() {
    return getTangent();
}

const Vector &NDMaterial::getStress() {
    *consoleStream << "NDMaterial::getStress -- subclass responsibility\n";
    return zeroVector();
}

const Vector &NDMaterial::getStrain() {
    *consoleStream << "NDMaterial::getStrain -- subclass responsibility\n";
    return zeroVector();
}

// Without an override this is the stress of the current trial, which differs from the committed
// one until the step is committed.
const Vector &NDMaterial::getCommittedStress() {
    return getStress();
}

const Vector &NDMaterial::getCommittedStrain() {
    return getStrain();
}

const VKtensor &NDMaterial::getTangentTensor() {
    *consoleStream << "NDMaterial::getTangentTensor -- subclass responsibility\n";
    return zeroTensor();
}

stresstensor NDMaterial::getStressTensor() {
    *consoleStream << "NDMaterial::getStressTensor -- subclass responsibility\n";
    return zeroStress();
}

straintensor NDMaterial::getStrainTensor() {
    *consoleStream << "NDMaterial::getStrainTensor -- subclass responsibility\n";
    return zeroStrain();
}

straintensor NDMaterial::getPlasticStrainTensor() {
    *consoleStream << "NDMaterial::getPlasticStrainTensor -- subclass responsibility\n";
    return zeroStrain();
}

int NDMaterial::setTrialF(const straintensor &, const straintensor &) {
    return refuse("NDMaterial::setTrialF -- subclass responsibility\n");
}

int NDMaterial::setTrialF(const straintensor &) {
    return refuse("NDMaterial::setTrialF -- subclass responsibility\n");
}

int NDMaterial::setTrialFIncr(const straintensor &, const straintensor &) {
    return refuse("NDMaterial::setTrialFIncr -- subclass responsibility\n");
}

int NDMaterial::setTrialFIncr(const straintensor &) {
    return refuse("NDMaterial::setTrialFIncr -- subclass responsibility\n");
}

// The quantity is fetched once here to build the handle, so asking a model that lacks it prints
// its message at this point. An unknown word gives null without a message.
ResponseHandle *NDMaterial::setResponse(const char **argv, int argc, Information &) {
    if (argc < 1 || argv == nullptr || argv[0] == nullptr)
        return nullptr;
    const char *word = argv[0];
    if (std::strcmp(word, "stress") == 0 || std::strcmp(word, "stresses") == 0)
        return new MaterialResponseHandle(this, 1, getStress());
    if (std::strcmp(word, "strain") == 0 || std::strcmp(word, "strains") == 0)
        return new MaterialResponseHandle(this, 2, getStrain());
    if (std::strcmp(word, "tangent") == 0)
        return new MaterialResponseHandle(this, 3, getTangent());
    return nullptr;
}

// The case numbers must stay equal to those setResponse puts in its handles; another number
// returns -1 and leaves info untouched.
int NDMaterial::getResponse(int responseID, Information &info) {
    switch (responseID) {
    case 1:
        return info.setVector(getStress());
    case 2:
        return info.setVector(getStrain());
    case 3:
        return info.setMatrix(getTangent());
    default:
        return -1;
    }
}
