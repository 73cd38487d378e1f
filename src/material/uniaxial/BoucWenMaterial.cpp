/*
 * Models a smooth hysteretic spring whose stress is a linear part plus a part driven by an
 * internal variable z. Each trial solves an implicit equation for z by Newton iteration from the
 * committed strain, z and dissipated energy, and leaves stress and tangent in the trial members.
 * commitState turns the trial values into the next starting point. The sensitivity methods
 * differentiate the converged equation for one active parameter, using the trial results together
 * with gradients stored from earlier steps.
 */
#include "material/uniaxial/BoucWenMaterial.h"

#include <cmath>
#include <cstring>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

BoucWenMaterial::BoucWenMaterial(int tag, double alpha_, double ko_, double n_, double gamma_,
                                 double beta_, double Ao_, double deltaA_, double deltaNu_,
                                 double deltaEta_, double tolerance_, int maxNumIter_)
    : UniaxialMaterial(tag, classTags::uniaxial::BoucWenMaterial), alpha(alpha_), ko(ko_), n(n_),
      gamma(gamma_), beta(beta_), Ao(Ao_), deltaA(deltaA_), deltaNu(deltaNu_), deltaEta(deltaEta_),
      tolerance(tolerance_), maxNumIter(maxNumIter_), Tstrain(0.0), Cstrain(0.0), Tz(0.0), Cz(0.0),
      Te(0.0), Ce(0.0), Tstress(0.0), Ttangent(0.0) {
    // Sets the tangent from the constants, so a new material has its initial stiffness before any
    // trial.
    revertToStart();
}

BoucWenMaterial::~BoucWenMaterial() = default;

// Solves z = Cz + Phi / eta * dStrain for z. With n = 1, Ao = 1, gamma = beta = 0.5, no
// degradation, a zero start and a strain of 0.01, Psi is 1 and Phi is 0.99 at the first guess, so
// f = 0.0001 and fDer = 1.01; the step lands on 0.01 / 1.01 = 0.0099, which is the root.
int BoucWenMaterial::setTrialStrain(double strain, double) {
    Tstrain = strain;
    const double dStrain = Tstrain - Cstrain;

    // Every trial starts the iteration from the same guess, not from the
    // committed z, so that a trial never depends on the ones before it.
    double z = 0.01;
    double measure = std::fabs(0.01 - 1.0);
    int count = 0;

    while (measure > tolerance && count < maxNumIter) {
        // The energy depends on the unknown z, so A, nu and eta change with every iterate and
        // enter the derivative below.
        double e = Ce + (1.0 - alpha) * ko * dStrain * z;
        double A = Ao - deltaA * e;
        double nu = 1.0 + deltaNu * e;
        double eta = 1.0 + deltaEta * e;

        double Psi = gamma + beta * signum(dStrain * z);
        double Phi = A - std::pow(std::fabs(z), n) * Psi * nu;
        // Residual of the backward Euler step: Phi and eta are taken at the end of the increment,
        // not at its start.
        double f = z - Cz - Phi / eta * dStrain;

        // Derivative of the residual with respect to z.
        double eDer = (1.0 - alpha) * ko * dStrain;
        double ADer = -deltaA * eDer;
        double nuDer = deltaNu * eDer;
        double etaDer = deltaEta * eDer;
        double p1 = 0.0;
        double p2 = 0.0;
        // At z = 0 the power n - 1 would be infinite for n below 1, so both powers are left at
        // zero.
        if (z != 0.0) {
            p1 = std::pow(std::fabs(z), n - 1.0);
            p2 = std::pow(std::fabs(z), n);
        }
        double PhiDer = ADer - n * p1 * signum(z) * Psi * nu - p2 * Psi * nuDer;
        // Quotient rule on Phi / eta, where both parts depend on z. For a zero strain increment
        // this is 1 and the step goes straight to Cz.
        double fDer = 1.0 - (PhiDer * eta - Phi * etaDer) / (eta * eta) * dStrain;

        if (std::fabs(fDer) < 1.0e-10) {
            *consoleStream << "WARNING: BoucWenMaterial::setTrialStrain() -- zero derivative "
                           << "\n"
                           << " in Newton-Raphson scheme"
                           << "\n";
        }

        double zNew = z - f / fDer;
        measure = std::fabs(z - zNew);
        z = zNew;
        count++;

        // Stress, energy and tangent are refreshed from the new z in each pass, so they match the
        // last iterate when the loop ends.
        Tstress = ko * (alpha * Tstrain + (1.0 - alpha) * z);

        Te = Ce + (1.0 - alpha) * ko * z * dStrain;
        A = Ao - deltaA * Te;
        nu = 1.0 + deltaNu * Te;
        eta = 1.0 + deltaEta * Te;

        if (z == 0.0) {
            Ttangent = ko;
        } else {
            Psi = gamma + beta * signum(dStrain * z);
            const double absZn = std::pow(std::fabs(z), n);
            Phi = A - absZn * Psi * nu;
            const double b1 = (1.0 - alpha) * ko * z;
            const double b2 = (1.0 - alpha) * ko * dStrain;
            const double b3 = dStrain / eta;
            // Differentiating the solved equation in strain gives dz/dstrain = b4 / b5: b4 gathers
            // the direct effect of the strain, also through the energy, and b5 the effect of z on
            // itself. This makes the tangent consistent with the implicit step.
            const double b4 = Phi / eta - b1 * (b3 * deltaA + b3 * absZn * Psi * deltaNu +
                                                Phi / (eta * eta) * dStrain * deltaEta);
            const double b5 = 1.0 + b3 * deltaA * b2 +
                              b3 * n * std::pow(std::fabs(z), n - 1.0) * signum(z) * Psi * nu +
                              b3 * absZn * Psi * deltaNu * b2 +
                              Phi / (eta * eta) * dStrain * deltaEta * b2;
            Ttangent = ko * (alpha + (1.0 - alpha) * b4 / b5);
        }
    }
    // Stored even when the iteration fails, so after a return of -1 the trial members hold the
    // last iterate and must not be committed as a solution.
    Tz = z;

    // An iterate that is not a root would be a silently wrong stress: the
    // analysis has to hear about it.
    if (measure > tolerance) {
        *consoleStream << "WARNING: BoucWenMaterial::setTrialStrain() -- did not"
                       << "\n"
                       << " find the root z_{i+1}, after " << maxNumIter << " iterations"
                       << "\n"
                       << " and norm: " << measure << "\n";
        return -1;
    }
    return 0;
}

// The slope at z = 0 and zero energy, where Phi is Ao and eta is 1; with Ao = 1 it is simply ko.
double BoucWenMaterial::getInitialTangent() {
    return ko * (alpha + (1.0 - alpha) * Ao);
}

// Strain, z and energy have to move together, because the next trial measures its increment from
// Cstrain and starts its equation from Cz and Ce.
int BoucWenMaterial::commitState() {
    Cstrain = Tstrain;
    Cz = Tz;
    Ce = Te;
    return 0;
}

// Every trial starts again from the committed values, so there is nothing to
// undo here.
int BoucWenMaterial::revertToLastCommit() {
    return 0;
}

int BoucWenMaterial::revertToStart() {
    // The stored gradients belong to the load history and are cleared with it.
    sensitivity.zero();
    Tstrain = 0.0;
    Cstrain = 0.0;
    Tz = 0.0;
    Cz = 0.0;
    Te = 0.0;
    Ce = 0.0;
    Tstress = 0.0;
    Ttangent = getInitialTangent();
    return 0;
}

UniaxialMaterial *BoucWenMaterial::getCopy() {
    BoucWenMaterial *copy = new BoucWenMaterial(getTag(), alpha, ko, n, gamma, beta, Ao, deltaA,
                                                deltaNu, deltaEta, tolerance, maxNumIter);
    // The constructor leaves the copy at the start state, so the trial and committed history are
    // carried over afterwards.
    copy->Tstrain = Tstrain;
    copy->Cstrain = Cstrain;
    copy->Tz = Tz;
    copy->Cz = Cz;
    copy->Te = Te;
    copy->Ce = Ce;
    copy->Tstress = Tstress;
    copy->Ttangent = Ttangent;
    return copy;
}

BoucWenMaterial::BoucWenMaterial()
    : BoucWenMaterial(0, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0e-8, 20) {}

// The constants, then the committed history (strain, z and the dissipated
// energy) and the trial stress and tangent, in one Vector.
int BoucWenMaterial::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(17);
    // The slot order is shared with recvSelf. Trial strain, z and energy are not sent; the
    // receiver rebuilds them from the committed ones.
    const double values[17] = {static_cast<double>(getTag()),
                               alpha,
                               ko,
                               n,
                               gamma,
                               beta,
                               Ao,
                               deltaA,
                               deltaNu,
                               deltaEta,
                               tolerance,
                               static_cast<double>(maxNumIter),
                               Cstrain,
                               Cz,
                               Ce,
                               Tstress,
                               Ttangent};
    for (int i = 0; i < 17; i++)
        data(i) = values[i];
    if (channel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "BoucWenMaterial::sendSelf() - failed to send data\n";
        return -1;
    }
    return 0;
}

int BoucWenMaterial::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(17);
    if (channel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "BoucWenMaterial::recvSelf() - failed to receive data\n";
        return -1;
    }
    setTag(intFromReceived(data(0)));
    alpha = data(1);
    ko = data(2);
    n = data(3);
    gamma = data(4);
    beta = data(5);
    Ao = data(6);
    deltaA = data(7);
    deltaNu = data(8);
    deltaEta = data(9);
    tolerance = data(10);
    maxNumIter = intFromReceived(data(11));
    Cstrain = data(12);
    Cz = data(13);
    Ce = data(14);
    // The trial state restarts at the committed one, so that a commit before the next trial
    // changes nothing.
    Tstrain = Cstrain;
    Tz = Cz;
    Te = Ce;
    Tstress = data(15);
    Ttangent = data(16);
    return 0;
}

void BoucWenMaterial::Print(MessageStream &s, int) {
    s << "BoucWenMaterial, tag: " << getTag() << "\n";
    s << "  alpha: " << alpha << "\n";
    s << "  ko: " << ko << "\n";
    s << "  n: " << n << "\n";
    s << "  gamma: " << gamma << "\n";
    s << "  beta: " << beta << "\n";
    s << "  Ao: " << Ao << "\n";
    s << "  deltaA: " << deltaA << "\n";
    s << "  deltaNu: " << deltaNu << "\n";
    s << "  deltaEta: " << deltaEta << "\n";
}

namespace {
// The position in this list plus one is the parameter id: alpha is 1 and deltaEta is 9. The
// pointer list in updateParameter and the indicators in zSensitivity follow the same order and
// have to change with it.
const char *const parameterNames[] = {"alpha", "ko",     "n",       "gamma",   "beta",
                                      "Ao",    "deltaA", "deltaNu", "deltaEta"};
}

int BoucWenMaterial::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return -1;
    for (int i = 0; i < 9; i++) {
        if (std::strcmp(argv[0], parameterNames[i]) == 0) {
            info.kind = Information::DoubleKind;
            return i + 1;
        }
    }
    *consoleStream << "WARNING: Could not set parameter in BoucWenMaterial. "
                   << "\n";
    return -1;
}

int BoucWenMaterial::updateParameter(int id, Information &info) {
    // Only the constant changes; history, stress and tangent keep their values until the next
    // trial.
    double *constants[] = {&alpha, &ko, &n, &gamma, &beta, &Ao, &deltaA, &deltaNu, &deltaEta};
    if (id < 1 || id > 9)
        return -1;
    *constants[id - 1] = info.doubleValue;
    return 0;
}

// An id that is none of 1 to 9 makes every parameter derivative zero, which leaves only the effect
// of the strain and of the stored gradients.
int BoucWenMaterial::activateParameter(int passedParameterID) {
    parameterID = passedParameterID;
    return 0;
}

// Differentiates the converged equation for z with respect to the active parameter, given dde, the
// gradient of the strain increment. The terms in dz are gathered in the denominator, so no
// iteration is needed, but the trial values must come from a converged setTrialStrain.
void BoucWenMaterial::zSensitivity(int gradNumber, double dde, double &dz, double &dEnergy) const {
    auto indicator = [this](int id) { return parameterID == id ? 1.0 : 0.0; };
    const double dalpha = indicator(1), dko = indicator(2), dn = indicator(3);
    const double dgamma = indicator(4), dbeta = indicator(5), dAo = indicator(6);
    const double ddeltaA = indicator(7), ddeltaNu = indicator(8), ddeltaEta = indicator(9);

    // Row 0 holds the gradient of the committed z and row 1 that of the committed energy; row 2,
    // read by the callers, holds that of the strain.
    const double dz0 = sensitivity.get(0, gradNumber);
    const double de0 = sensitivity.get(1, gradNumber);

    const double z = Tz;
    const double de = Tstrain - Cstrain;
    // The energy derivative without its part through dz, which the
    // denominator below carries.
    dEnergy = de0 + (1.0 - alpha) * z * (ko * dde + de * dko) - dalpha * ko * de * z;

    const double e = Te;
    const double A = Ao - deltaA * e;
    const double nu = 1.0 + deltaNu * e;
    const double eta = 1.0 + deltaEta * e;
    const double Psi = gamma + beta * signum(de * z);
    const double absZ = std::fabs(z);
    // |z|^n and its companions vanish with z (n > 0); their logarithm and
    // quotient are then taken as their limits rather than as 0 * infinity.
    const double M = absZ > 0.0 ? std::pow(absZ, n) : 0.0;
    const double MlogZ = absZ > 0.0 ? M * std::log(absZ) : 0.0;
    const double MoverZ = absZ > 0.0 ? std::pow(absZ, n - 1.0) : 0.0;
    const double Phi = A - M * Psi * nu;
    const double X = de / eta;
    const double b2 = (1.0 - alpha) * ko * de;

    // All that moves z apart from dz itself: the committed z, the constants directly, the energy
    // and the strain increment.
    const double numerator =
        dz0 + X * (dAo - e * ddeltaA - deltaA * dEnergy) - nu * Psi * X * MlogZ * dn -
        nu * M * X * (signum(de * z) * dbeta + dgamma) -
        Psi * M * X * (deltaNu * dEnergy + e * ddeltaNu) -
        de * Phi / (eta * eta) * (e * ddeltaEta + deltaEta * dEnergy) + dde * Phi / eta;
    // The same expression as b5 in setTrialStrain, since both come from differentiating one
    // equation in z.
    const double denominator = 1.0 + X * deltaA * b2 + Psi * nu * signum(z) * X * n * MoverZ +
                               Psi * M * X * deltaNu * b2 + de * Phi / (eta * eta) * deltaEta * b2;
    dz = numerator / denominator;
}

double BoucWenMaterial::getStressSensitivity(int gradNumber, bool) {
    if (Tz == 0.0) {
        *consoleStream << "ERROR: BoucWenMaterial::getStressSensitivity() is called "
                       << "\n"
                       << " is called with zero hysteretic deformation Tz."
                       << "\n";
    }
    const double dalpha = parameterID == 1 ? 1.0 : 0.0;
    const double dko = parameterID == 2 ? 1.0 : 0.0;
    // The strain is held: only the committed strain moves the increment.
    double dz = 0.0, dEnergy = 0.0;
    // With the current strain fixed, the increment's gradient is minus that of the committed
    // strain.
    zSensitivity(gradNumber, -sensitivity.get(2, gradNumber), dz, dEnergy);
    // Product rule on ko * (alpha * strain + (1 - alpha) * z), without the term for a change of
    // the current strain.
    return (dalpha * ko + dko * alpha) * Tstrain - dalpha * ko * Tz +
           (1.0 - alpha) * (ko * dz + dko * Tz);
}

// Has to run before commitState: that sets Cstrain to Tstrain, and the increment used here and in
// zSensitivity would then be zero.
int BoucWenMaterial::commitSensitivity(double strainGradient, int gradNumber, int numGrads) {
    if (gradNumber < 1 || gradNumber > numGrads) {
        *consoleStream << "BoucWenMaterial::commitSensitivity() - gradient " << gradNumber
                       << " is not one of 1.." << numGrads << "\n";
        return -1;
    }
    const double dalpha = parameterID == 1 ? 1.0 : 0.0;
    const double dko = parameterID == 2 ? 1.0 : 0.0;
    // The old energy and strain gradients are read before the calls to set below replace them.
    const double de0 = sensitivity.get(1, gradNumber);
    const double dde = strainGradient - sensitivity.get(2, gradNumber);
    double dz = 0.0, dEnergy = 0.0;
    zSensitivity(gradNumber, dde, dz, dEnergy);
    const double de = Tstrain - Cstrain;
    // Unlike the dEnergy returned by zSensitivity, this total includes the part through dz, which
    // is known by now.
    const double dEnergyTotal =
        de0 + (1.0 - alpha) * (ko * (dde * Tz + de * dz) + dko * de * Tz) - dalpha * ko * de * Tz;
    sensitivity.set(0, gradNumber, numGrads, dz);
    sensitivity.set(1, gradNumber, numGrads, dEnergyTotal);
    sensitivity.set(2, gradNumber, numGrads, strainGradient);
    return 0;
}
