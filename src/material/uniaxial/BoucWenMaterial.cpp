#include "material/uniaxial/BoucWenMaterial.h"

#include <cmath>

#include "core/ClassTags.h"
#include "core/MessageStream.h"

namespace {}

BoucWenMaterial::BoucWenMaterial(int tag, double alpha_, double ko_, double n_, double gamma_,
                                 double beta_, double Ao_, double deltaA_, double deltaNu_,
                                 double deltaEta_, double tolerance_, int maxNumIter_)
    : UniaxialMaterial(tag, classTags::uniaxial::BoucWenMaterial), alpha(alpha_), ko(ko_), n(n_),
      gamma(gamma_), beta(beta_), Ao(Ao_), deltaA(deltaA_), deltaNu(deltaNu_), deltaEta(deltaEta_),
      tolerance(tolerance_), maxNumIter(maxNumIter_), Tstrain(0.0), Cstrain(0.0), Tz(0.0), Cz(0.0),
      Te(0.0), Ce(0.0), Tstress(0.0), Ttangent(0.0) {
    revertToStart();
}

BoucWenMaterial::~BoucWenMaterial() = default;

int BoucWenMaterial::setTrialStrain(double strain, double) {
    Tstrain = strain;
    const double dStrain = Tstrain - Cstrain;

    // Every trial starts the iteration from the same guess, not from the
    // committed z, so that a trial never depends on the ones before it.
    double z = 0.01;
    double measure = std::fabs(0.01 - 1.0);
    int count = 0;

    while (measure > tolerance && count < maxNumIter) {
        double e = Ce + (1.0 - alpha) * ko * dStrain * z;
        double A = Ao - deltaA * e;
        double nu = 1.0 + deltaNu * e;
        double eta = 1.0 + deltaEta * e;

        double Psi = gamma + beta * signum(dStrain * z);
        double Phi = A - std::pow(std::fabs(z), n) * Psi * nu;
        double f = z - Cz - Phi / eta * dStrain;

        // Derivative of the residual with respect to z.
        double eDer = (1.0 - alpha) * ko * dStrain;
        double ADer = -deltaA * eDer;
        double nuDer = deltaNu * eDer;
        double etaDer = deltaEta * eDer;
        double p1 = 0.0;
        double p2 = 0.0;
        if (z != 0.0) {
            p1 = std::pow(std::fabs(z), n - 1.0);
            p2 = std::pow(std::fabs(z), n);
        }
        double PhiDer = ADer - n * p1 * signum(z) * Psi * nu - p2 * Psi * nuDer;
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
            const double b4 = Phi / eta - b1 * (b3 * deltaA + b3 * absZn * Psi * deltaNu +
                                                Phi / (eta * eta) * dStrain * deltaEta);
            const double b5 = 1.0 + b3 * deltaA * b2 +
                              b3 * n * std::pow(std::fabs(z), n - 1.0) * signum(z) * Psi * nu +
                              b3 * absZn * Psi * deltaNu * b2 +
                              Phi / (eta * eta) * dStrain * deltaEta * b2;
            Ttangent = ko * (alpha + (1.0 - alpha) * b4 / b5);
        }
    }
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

double BoucWenMaterial::getInitialTangent() {
    return ko * (alpha + (1.0 - alpha) * Ao);
}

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

int BoucWenMaterial::sendSelf(int, ObjectChannel &) {
    return 0;
}

int BoucWenMaterial::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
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
