/*
 * Takes the steel stress as the elastic prediction from the last commit, cut off by an upper and a
 * lower hardening line. Each trial starts from a copy of the committed state, so repeated trials
 * do not build on each other. A change of direction moves one of the lines, and the move counts
 * once it is committed. The sensitivity methods differentiate the same three candidate stresses
 * from the trial and the previous commit, so commitSensitivity has to run after the trial is set
 * and before commitState.
 */
#include "material/uniaxial/Steel01.h"

#include <cmath>
#include <cstring>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

// Members are initialised in the order the class declares them. startState reads E0 and trial
// copies committed, so E0 must stay declared before committed, and committed before trial.
Steel01::Steel01(int tag, double yieldStress, double e0, double ratio, double A1, double A2,
                 double A3, double A4)
    : UniaxialMaterial(tag, classTags::uniaxial::Steel01), fy(yieldStress), E0(e0), b(ratio),
      a1(A1), a2(A2), a3(A3), a4(A4), committed(startState()), trial(committed) {}

Steel01::Steel01() : Steel01(0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0) {}

Steel01::~Steel01() = default;

Steel01::State Steel01::startState() const {
    State start;
    start.tangent = E0;
    return start;
}

int Steel01::setTrialStrain(double strain, double) {
    // The trial starts from the committed history; its stress and tangent
    // are determined anew.
    trial = committed;
    trial.strain = strain;
    determineTrialState(strain - committed.strain);
    return 0;
}

int Steel01::setTrialStrainWithResult(double strain, double &stress, double &tangent,
                                      double strainRate) {
    setTrialStrain(strain, strainRate);
    stress = trial.stress;
    tangent = trial.tangent;
    return 0;
}

double Steel01::boundShift(double a, double aRef) const {
    // Without isotropic hardening the bound stays put; the formula would give
    // 0 * inf = NaN for a zero reference strain or yield strain.
    if (a == 0.0)
        return 1.0;
    double ey = fy / E0;
    return 1.0 + a * std::pow((trial.maxStrain - trial.minStrain) / (2.0 * aRef * ey), 0.8);
}

// With fy = 60, E0 = 30000 and b = 0.1, a first strain of 0.003 gives an upper bound of 9 + 54 =
// 63 and a prediction of 90, so the stress is 63 and the tangent 3000. Back at strain 0 from
// there, the prediction 63 - 90 = -27 lies between the bounds -54 and 54 and stands, with tangent
// 30000.
void Steel01::determineTrialState(double dStrain) {
    double fyOneMinusB = fy * (1.0 - b);
    double Esh = b * E0;

    double c1 = Esh * trial.strain + fyOneMinusB * trial.shiftP; // upper bound
    double c2 = committed.stress + E0 * dStrain;                 // elastic predictor
    trial.stress = (c1 < c2) ? c1 : c2;

    double c3 = Esh * trial.strain - fyOneMinusB * trial.shiftN; // lower bound
    if (c3 > trial.stress)
        trial.stress = c3;

    // A stress taken from the predictor equals c2 exactly and gets the elastic tangent; one cut
    // off at a bound gets the hardening slope.
    trial.tangent = (std::fabs(trial.stress - c2) < 2.220446049250313e-16) ? E0 : Esh;

    // The first non-zero strain change sets the direction without counting as a reversal.
    if (trial.loading == 0 && dStrain != 0.0)
        trial.loading = (dStrain > 0.0) ? 1 : -1;

    // A reversal moves the opposite bound; the new shift acts from the next
    // state determination on.
    if (trial.loading == 1 && dStrain < 0.0) {
        trial.loading = -1;
        // The turning point is the committed strain, and it must enter the range before boundShift
        // reads the range.
        if (committed.strain > trial.maxStrain)
            trial.maxStrain = committed.strain;
        trial.shiftN = boundShift(a1, a2);
    }
    if (trial.loading == -1 && dStrain > 0.0) {
        trial.loading = 1;
        if (committed.strain < trial.minStrain)
            trial.minStrain = committed.strain;
        trial.shiftP = boundShift(a3, a4);
    }
}

int Steel01::commitState() {
    committed = trial;
    return 0;
}

int Steel01::revertToLastCommit() {
    trial = committed;
    return 0;
}

// startState takes the present E0, so a stiffness changed through updateParameter is the one the
// restart uses.
int Steel01::revertToStart() {
    committed = startState();
    sensitivity.zero();
    return revertToLastCommit();
}

// Both states are carried over, so the copy can continue an open trial. Its sensitivity history
// starts empty, with no parameter active.
UniaxialMaterial *Steel01::getCopy() {
    Steel01 *copy = new Steel01(getTag(), fy, E0, b, a1, a2, a3, a4);
    copy->committed = committed;
    copy->trial = trial;
    return copy;
}

// The trial is not sent; recvSelf sets it from the committed state. Both methods share this index
// layout and must change together.
int Steel01::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(16);
    data(0) = getTag();
    data(1) = fy;
    data(2) = E0;
    data(3) = b;
    data(4) = a1;
    data(5) = a2;
    data(6) = a3;
    data(7) = a4;
    data(8) = committed.minStrain;
    data(9) = committed.maxStrain;
    data(10) = committed.shiftP;
    data(11) = committed.shiftN;
    data(12) = committed.loading;
    data(13) = committed.strain;
    data(14) = committed.stress;
    data(15) = committed.tangent;
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0)
        *consoleStream << "Steel01::sendSelf() - failed to send data\n";
    return res;
}

int Steel01::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(16);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "Steel01::recvSelf() - failed to receive data\n";
        // A failed receive resets only the tag; the constants and both states keep their values.
        setTag(0);
        return res;
    }
    setTag(intFromReceived(data(0)));
    fy = data(1);
    E0 = data(2);
    b = data(3);
    a1 = data(4);
    a2 = data(5);
    a3 = data(6);
    a4 = data(7);
    committed.minStrain = data(8);
    committed.maxStrain = data(9);
    committed.shiftP = data(10);
    committed.shiftN = data(11);
    committed.loading = intFromReceived(data(12));
    committed.strain = data(13);
    committed.stress = data(14);
    committed.tangent = data(15);
    revertToLastCommit();
    return res;
}

void Steel01::Print(MessageStream &s, int) {
    s << "Steel01 tag: " << getTag() << "\n";
    s << "  fy: " << fy << " ";
    s << "  E0: " << E0 << " ";
    s << "  b:  " << b << " ";
    s << "  a1: " << a1 << " ";
    s << "  a2: " << a2 << " ";
    s << "  a3: " << a3 << " ";
    s << "  a4: " << a4 << " ";
}

int Steel01::setParameter(const char **argv, int argc, Information &info) {
    if (argc <= 0)
        return -1;
    // The position plus one is the parameter number, so "b" gives 3. updateParameter and the
    // sensitivity methods rely on these numbers, so the order must stay.
    static const char *const names[] = {"sigmaY", "E", "b", "a1", "a2", "a3", "a4"};
    for (int i = 0; i < 7; i++) {
        if (std::strcmp(argv[0], names[i]) == 0) {
            info.kind = Information::DoubleKind;
            return i + 1;
        }
    }
    *consoleStream << "WARNING: Could not set parameter in Steel01. "
                   << "\n";
    return -1;
}

int Steel01::updateParameter(int parameterID, Information &info) {
    switch (parameterID) {
    case 1:
        fy = info.doubleValue;
        break;
    case 2:
        E0 = info.doubleValue;
        break;
    case 3:
        b = info.doubleValue;
        break;
    case 4:
        a1 = info.doubleValue;
        break;
    case 5:
        a2 = info.doubleValue;
        break;
    case 6:
        a3 = info.doubleValue;
        break;
    case 7:
        a4 = info.doubleValue;
        break;
    default:
        return -1;
    }
    // The trial stress and the history stay as they are; the new constants act on the stress at
    // the next setTrialStrain.
    trial.tangent = E0;
    return 0;
}

int Steel01::activateParameter(int passedParameterID) {
    parameterID = passedParameterID;
    return 0;
}

// On the upper bound at strain 0.003, with fy = 60, E0 = 30000, b = 0.1 and a shift of 1, the
// stress is b * 90 + (1 - b) * 60. Its derivative is 0.9 for fy and 30 for b. The shifts are held
// constant.
double Steel01::stressSensitivity(int gradNumber, double strainGradient) const {
    double dfy = parameterID == 1 ? 1.0 : 0.0;
    double dE0 = parameterID == 2 ? 1.0 : 0.0;
    double db = parameterID == 3 ? 1.0 : 0.0;
    double strainSens = sensitivity.get(0, gradNumber);
    double stressSens = sensitivity.get(1, gradNumber);

    // The branch is found again as the state determination found it, with
    // the bound shifts the trial stress was formed with (a reversal in this
    // trial moves a shift only for the next one).
    double diff = trial.strain - committed.strain;
    double Esh = b * E0;
    double F = (1.0 - b) * fy;
    double c1 = Esh * trial.strain + F * committed.shiftP;
    double c2 = committed.stress + E0 * diff;
    double c3 = Esh * trial.strain - F * committed.shiftN;

    double dBoundSlope = trial.strain * (E0 * db + b * dE0);
    double dOffset = (1.0 - b) * dfy - fy * db;
    double upper = committed.shiftP * dOffset + dBoundSlope + Esh * strainGradient;
    double lower = dBoundSlope - committed.shiftN * dOffset + Esh * strainGradient;

    double chosen = c2;
    // The elastic line starts at the committed point, so the stored strain and stress derivatives
    // of that point enter here.
    double result = stressSens + E0 * (strainGradient - strainSens) + diff * dE0;
    // When c1 is below c2 by 1e-5 or less, the derivative remains that of the elastic line.
    if (c1 < c2 && c2 - c1 > 1.0e-5) {
        chosen = c1;
        result = upper;
    }
    // The lower bound is tested last, against the value chosen so far, in the same sequence as in
    // determineTrialState.
    if (c3 > chosen)
        result = lower;
    return result;
}

double Steel01::getStressSensitivity(int gradNumber, bool) {
    return stressSensitivity(gradNumber, 0.0);
}

double Steel01::getInitialTangentSensitivity(int) {
    return parameterID == 2 ? 1.0 : 0.0;
}

int Steel01::commitSensitivity(double strainGradient, int gradNumber, int numGrads) {
    // Formed first, because it reads the stored derivatives that the two set calls replace.
    double stressSens = stressSensitivity(gradNumber, strainGradient);
    if (!sensitivity.set(0, gradNumber, numGrads, strainGradient)) {
        *consoleStream << "Steel01::commitSensitivity() - gradient " << gradNumber
                       << " is not one of 1.." << numGrads << "\n";
        return -1;
    }
    // The same gradient number was accepted just above, so the result is not tested again.
    sensitivity.set(1, gradNumber, numGrads, stressSens);
    return 0;
}
