/*
 * Keeps the trial and committed plastic deformation from which derived materials compute their
 * tangent. Trial setters replace the trial value, commitState makes it permanent and
 * revertToLastCommit discards it.
 */
#include "yieldsurface/PlasticHardeningMaterial.h"

#include <cmath>

#include "core/MessageStream.h"

namespace {

// A negative or undefined accumulation counts as none.
double floored(double value) {
    // The explicit test is needed because a comparison with a value that is not a number is false.
    return (value < 0.0 || std::isnan(value)) ? 0.0 : value;
}

} // namespace

PlasticHardeningMaterial::PlasticHardeningMaterial(int tag, int classTag)
    : Material(tag, classTag), val_hist(0.0), val_trial(0.0), residualFactor(1.0), sFactor(1.0) {}

PlasticHardeningMaterial::~PlasticHardeningMaterial() = default;

void PlasticHardeningMaterial::Print(MessageStream &s, int) {
    s << "+Plastic Material: " << getTag() << "\n"
      << "|  sFactor =  " << sFactor << "\n"
      << "|  val_hist = " << val_hist << ", val_trial = " << val_trial << "\n";
}

int PlasticHardeningMaterial::setTrialSum(double value, double factor) {
    val_trial = floored(value);
    sFactor = factor;
    return 0;
}

int PlasticHardeningMaterial::setTrialIncrement(double dx) {
    sFactor = 1.0;
    // Starting from the committed value lets iterations replace one another: with 0.01 committed,
    // increments of 0.002 and then 0.003 leave 0.013, not 0.015. An increment of -0.015 leaves 0.
    val_trial = floored(val_hist + dx);
    return 0;
}

int PlasticHardeningMaterial::commitState() {
    val_hist = val_trial;
    // The stiffness factor ends with the step, whereas residualFactor carries on into the next
    // one.
    sFactor = 1.0;
    return 0;
}

int PlasticHardeningMaterial::revertToLastCommit() {
    val_trial = val_hist;
    return 0;
}

int PlasticHardeningMaterial::revertToStart() {
    val_trial = val_hist = 0.0;
    sFactor = 1.0;
    residualFactor = 1.0;
    return 0;
}

int PlasticHardeningMaterial::sendSelf(int, ObjectChannel &) {
    return -1;
}

int PlasticHardeningMaterial::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return -1;
}
