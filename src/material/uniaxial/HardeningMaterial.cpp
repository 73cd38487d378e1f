/*
 * Integrates one-dimensional plasticity by an elastic predictor and a closed-form return to the
 * yield surface, and differentiates that same return for sensitivity analysis. Fields starting
 * with C hold the committed state and those starting with T the trial; setTrialStrain derives the
 * second from the first, and commitState copies back. The sensitivity methods read both sets, so
 * they must run after the trial and before commitState. Once the two sets are equal, a plastic
 * step can no longer be told from an elastic one.
 */
#include "material/uniaxial/HardeningMaterial.h"

#include <cmath>
#include <cstring>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/CurrentTimeStep.h"
#include "persistence/ObjectChannel.h"

HardeningMaterial::HardeningMaterial(int tag, double e, double yieldStress, double hIso,
                                     double hKin, double viscosity)
    : UniaxialMaterial(tag, classTags::uniaxial::HardeningMaterial), E(e), sigmaY(yieldStress),
      Hiso(hIso), Hkin(hKin), eta(viscosity), CplasticStrain(0.0), CbackStress(0.0),
      Chardening(0.0), TplasticStrain(0.0), TbackStress(0.0), Thardening(0.0), Tstrain(0.0),
      Tstress(0.0), Ttangent(e) {
    revertToStart();
}

HardeningMaterial::HardeningMaterial() : HardeningMaterial(0, 0.0, 0.0, 0.0, 0.0, 0.0) {}

HardeningMaterial::~HardeningMaterial() = default;

int HardeningMaterial::setTrialStrain(double strain, double) {
    // A repeated strain keeps the results already held, so the trial fields must stay consistent
    // with Tstrain wherever they are copied or received.
    if (std::fabs(Tstrain - strain) < 2.220446049250313e-16)
        return 0;

    Tstrain = strain;
    Tstress = E * (Tstrain - CplasticStrain);
    double xsi = Tstress - CbackStress;
    // f is the overstress beyond the current elastic range, which is centred on the back stress
    // and widened by isotropic hardening. The tolerance below is absolute, in stress units.
    double f = std::fabs(xsi) - (sigmaY + Hiso * Chardening);

    if (f <= 1.0e-8) {
        // Elastic step: the committed internal variables stand.
        Ttangent = E;
        TplasticStrain = CplasticStrain;
        TbackStress = CbackStress;
        Thardening = Chardening;
        Tviscous = 0.0;
        return 0;
    }

    // Plastic step. The viscous term needs a time step; with none (zero) the
    // step is taken rate-independent rather than dividing by zero.
    double dt = currentTimeStep;
    // With eta = 5 and dt = 0.1 the term is 50. It enlarges the denominator, so less plastic
    // strain develops and the stress stays outside the static yield surface.
    double viscous = (eta != 0.0 && dt != 0.0) ? eta / dt : 0.0;
    Tviscous = viscous;
    double denominator = E + Hiso + Hkin + viscous;
    // All hardening is linear, so one division solves the return without iteration. With E = 200,
    // sigmaY = 2, Hiso = 10, Hkin = 40, eta = 0 and strain 0.02 from a virgin state, f = 2 and
    // dGamma = 2 / 250 = 0.008. The stress drops from 4 to 2.4 and the back stress becomes 0.32;
    // their difference, 2.08, equals the new yield limit 2 + 10 * 0.008.
    double dGamma = f / denominator;
    double sign = (xsi >= 0.0) ? 1.0 : -1.0;

    Tstress -= sign * E * dGamma;
    TplasticStrain = CplasticStrain + sign * dGamma;
    TbackStress = CbackStress + sign * Hkin * dGamma;
    Thardening = Chardening + dGamma;
    // Derivative of the returned stress with respect to strain: 200 * 50 / 250 = 40 in the example
    // above. Without hardening or viscosity it is zero.
    Ttangent = E * (Hiso + Hkin + viscous) / denominator;
    return 0;
}

int HardeningMaterial::commitState() {
    CplasticStrain = TplasticStrain;
    CbackStress = TbackStress;
    Chardening = Thardening;
    return 0;
}

int HardeningMaterial::revertToLastCommit() {
    // Trials leave the C fields alone and the next one starts from them, so nothing has to be
    // restored.
    return 0;
}

int HardeningMaterial::revertToStart() {
    // The derivative history belongs to the loading history and is cleared with it; the material
    // constants and the active parameter stay.
    sensitivity.zero();
    Tviscous = 0.0;
    Ttangent = E;
    CplasticStrain = 0.0;
    CbackStress = 0.0;
    Chardening = 0.0;
    TplasticStrain = 0.0;
    TbackStress = 0.0;
    Thardening = 0.0;
    Tstrain = 0.0;
    Tstress = 0.0;
    return 0;
}

UniaxialMaterial *HardeningMaterial::getCopy() {
    HardeningMaterial *copy = new HardeningMaterial(getTag(), E, sigmaY, Hiso, Hkin, eta);
    copy->CplasticStrain = CplasticStrain;
    copy->CbackStress = CbackStress;
    copy->Chardening = Chardening;
    // The trial fields are copied as well, because a trial of the copy at Tstrain returns early
    // and a commit would then store them.
    copy->TplasticStrain = TplasticStrain;
    copy->TbackStress = TbackStress;
    copy->Thardening = Thardening;
    copy->Tstrain = Tstrain;
    copy->Tstress = Tstress;
    copy->Ttangent = Ttangent;
    copy->Tviscous = Tviscous;
    return copy;
}

int HardeningMaterial::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(12);
    // recvSelf reads these slots by position, so both lists must change together.
    data(0) = getTag();
    data(1) = E;
    data(2) = sigmaY;
    data(3) = Hiso;
    data(4) = Hkin;
    data(5) = eta;
    data(6) = CplasticStrain;
    data(7) = CbackStress;
    data(8) = Chardening;
    data(9) = Tstrain;
    data(10) = Tstress;
    data(11) = Ttangent;
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0)
        *consoleStream << "HardeningMaterial::sendSelf() - failed to send data\n";
    return res;
}

int HardeningMaterial::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(12);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "HardeningMaterial::recvSelf() - failed to receive data\n";
        // A failed receive leaves a material with zero modulus and tag 0; the other fields keep
        // their earlier values.
        E = 0.0;
        setTag(0);
        return res;
    }
    setTag(intFromReceived(data(0)));
    E = data(1);
    sigmaY = data(2);
    Hiso = data(3);
    Hkin = data(4);
    eta = data(5);
    CplasticStrain = data(6);
    CbackStress = data(7);
    Chardening = data(8);
    Tstrain = data(9);
    Tstress = data(10);
    Ttangent = data(11);
    // The trial internal variables are not in the message. A trial at the
    // received strain returns early, so without this a commit would write
    // the blank object's zeros over the received history.
    TplasticStrain = CplasticStrain;
    TbackStress = CbackStress;
    Thardening = Chardening;
    return res;
}

void HardeningMaterial::Print(MessageStream &s, int) {
    s << "HardeningMaterial, tag: " << getTag() << "\n";
    s << "  E: " << E << "\n";
    s << "  sigmaY: " << sigmaY << "\n";
    s << "  Hiso: " << Hiso << "\n";
    s << "  Hkin: " << Hkin << "\n";
    s << "  eta: " << eta << "\n";
}

int HardeningMaterial::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return -1;
    // The ids returned here are the cases of updateParameter and the values the sensitivity
    // methods compare with parameterID, so all three must agree. The viscosity has no id.
    int id = -1;
    if (std::strcmp(argv[0], "sigmaY") == 0 || std::strcmp(argv[0], "fy") == 0)
        id = 1;
    else if (std::strcmp(argv[0], "E") == 0)
        id = 2;
    else if (std::strcmp(argv[0], "H_kin") == 0)
        id = 3;
    else if (std::strcmp(argv[0], "H_iso") == 0)
        id = 4;
    if (id < 0) {
        *consoleStream << "WARNING: Could not set parameter in HardeningMaterial. "
                       << "\n";
        return -1;
    }
    info.kind = Information::DoubleKind;
    return id;
}

int HardeningMaterial::updateParameter(int parameterID, Information &info) {
    switch (parameterID) {
    case 1:
        // Just the constant changes; stress and tangent keep their values until a trial at a
        // different strain recomputes them.
        sigmaY = info.doubleValue;
        return 0;
    case 2:
        E = info.doubleValue;
        return 0;
    case 3:
        Hkin = info.doubleValue;
        return 0;
    case 4:
        Hiso = info.doubleValue;
        return 0;
    default:
        return -1;
    }
}

int HardeningMaterial::activateParameter(int passedParameterID) {
    parameterID = passedParameterID;
    return 0;
}

// The return mapping divides the overstress f by E + Hiso + Hkin plus the
// viscous term of the trial; its derivative is taken of the same quotient.
double HardeningMaterial::multiplierSensitivity(int gradNumber, double dTrialStress) const {
    // At most one of these is 1: the constant being differentiated. With another id active they
    // are all 0, and just the stored history and the trial stress derivative contribute.
    double dSigmaY = parameterID == 1 ? 1.0 : 0.0;
    double dE = parameterID == 2 ? 1.0 : 0.0;
    double dHkin = parameterID == 3 ? 1.0 : 0.0;
    double dHiso = parameterID == 4 ? 1.0 : 0.0;
    double dBack = sensitivity.get(1, gradNumber);
    double dHardening = sensitivity.get(2, gradNumber);

    // The trial is rebuilt from the committed plastic strain and back stress, as in
    // setTrialStrain; changes to the return mapping must be repeated here.
    double e = Tstrain - CplasticStrain;
    double q = E * e - CbackStress;
    double sign = q >= 0.0 ? 1.0 : -1.0;
    double f = std::fabs(q) - (sigmaY + Hiso * Chardening);
    double den = E + Hiso + Hkin + Tviscous;
    double df = sign * (dTrialStress - dBack) - dSigmaY - Chardening * dHiso - dHardening * Hiso;
    // Quotient rule for f / den, with eta / dt held constant. In the example above, for sigmaY and
    // no earlier history, df = -1 and the result is -1 / 250 = -0.004.
    return (den * df - (dE + dHiso + dHkin) * f) / (den * den);
}

double HardeningMaterial::getStressSensitivity(int gradNumber, bool) {
    double dE = parameterID == 2 ? 1.0 : 0.0;
    double dPlastic = sensitivity.get(0, gradNumber);
    double e = Tstrain - CplasticStrain;
    // The trial stress E (strain - committed plastic strain), strain held.
    double t = dE * e - E * dPlastic;
    // A plastic strain change below this threshold is treated as elastic, so the return terms drop
    // out. commitSensitivity uses the same limit, and the two should stay equal.
    if (std::fabs(TplasticStrain - CplasticStrain) < 1.0e-8)
        return t;
    double q = E * e - CbackStress;
    double sign = q >= 0.0 ? 1.0 : -1.0;
    double f = std::fabs(q) - (sigmaY + Hiso * Chardening);
    double den = E + Hiso + Hkin + Tviscous;
    double dMultiplier = multiplierSensitivity(gradNumber, t);
    // Product rule on the correction sign * E * dGamma. For sigmaY in the example this is 0 + 200
    // * 0.004 = 0.8.
    return t - sign * E * dMultiplier - dE * (f / den) * sign;
}

double HardeningMaterial::getInitialTangentSensitivity(int) {
    // The initial tangent is E itself, so it depends on no other parameter.
    return parameterID == 2 ? 1.0 : 0.0;
}

int HardeningMaterial::commitSensitivity(double strainGradient, int gradNumber, int numGrads) {
    // Gradient numbers start at 1; a bad one is rejected before the history is touched.
    if (gradNumber < 1 || gradNumber > numGrads) {
        *consoleStream << "HardeningMaterial::commitSensitivity() - gradient " << gradNumber
                       << " is not one of 1.." << numGrads << "\n";
        return -1;
    }
    double dE = parameterID == 2 ? 1.0 : 0.0;
    double dHkin = parameterID == 3 ? 1.0 : 0.0;
    double dPlastic = sensitivity.get(0, gradNumber);
    double dBack = sensitivity.get(1, gradNumber);
    double dHardening = sensitivity.get(2, gradNumber);
    if (std::fabs(TplasticStrain - CplasticStrain) >= 1.0e-8) {
        double e = Tstrain - CplasticStrain;
        double q = E * e - CbackStress;
        double sign = q >= 0.0 ? 1.0 : -1.0;
        double f = std::fabs(q) - (sigmaY + Hiso * Chardening);
        double den = E + Hiso + Hkin + Tviscous;
        // Unlike getStressSensitivity, which holds the strain fixed, this includes the strain's
        // own derivative, because the stored history must follow the total change.
        double dTrialStress = E * (strainGradient - dPlastic) + e * dE;
        double dMultiplier = multiplierSensitivity(gradNumber, dTrialStress);
        dPlastic += sign * dMultiplier;
        // Product rule on Hkin * dGamma. The plastic strain and back stress take the loading sign,
        // while the accumulated hardening variable grows in both directions and takes none.
        dBack += sign * (dMultiplier * Hkin + dHkin * f / den);
        dHardening += dMultiplier;
    }
    // Stored also for an elastic step, so that the history has the column.
    sensitivity.set(0, gradNumber, numGrads, dPlastic);
    sensitivity.set(1, gradNumber, numGrads, dBack);
    sensitivity.set(2, gradNumber, numGrads, dHardening);
    return 0;
}
