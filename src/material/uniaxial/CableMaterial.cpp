/*
 * Gives a cable's stress for a trial strain by halving a stress interval until it closes on the
 * root. The response depends on the current strain alone, so there is no history to commit or
 * restore. The tangent does not follow the strain: it comes from the four constants and changes
 * only when they do.
 */
#include "material/uniaxial/CableMaterial.h"

#include <cmath>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

CableMaterial::CableMaterial(int tag, double prestress, double e, double unitWeight, double length)
    : UniaxialMaterial(tag, classTags::uniaxial::CableMaterial), Ps(prestress), E(e),
      Mue(unitWeight), L(length), trialStrain(0.0), trialStress(0.0), trialTangent(0.0) {
    // Unstrained until the first trial: no stress, the constant tangent.
    trialTangent = computeTangent();
}

// Does not call computeTangent, which would divide by the zero Ps and E; a successful recvSelf
// sets the tangent.
CableMaterial::CableMaterial()
    : UniaxialMaterial(0, classTags::uniaxial::CableMaterial), Ps(0.0), E(0.0), Mue(0.0), L(0.0),
      trialStrain(0.0), trialStress(0.0), trialTangent(0.0) {}

CableMaterial::~CableMaterial() = default;

double CableMaterial::strainOfStress(double stress) const {
    // A fixed strain for zero or negative stress keeps the division below away from zero.
    if (stress <= 0.0)
        return -10.0;
    double A = (Mue * L) * (Mue * L);
    return (1.0 + A / (24.0 * stress)) * (stress - Ps) / E;
}

// For a weightless cable with nonzero Ps, A is 0, D reduces to 1 / E and the tangent is E. The
// last line guards the division against a D of exactly zero.
double CableMaterial::computeTangent() const {
    double A = (Mue * L) * (Mue * L);
    double h = A / (24.0 * Ps * Ps) - Ps / E;
    double D = A / (12.0 * h * h * h) + (1.0 - (1.0 - 2.0 * Ps / h) * A / (24.0 * h * h)) / E;
    return (D == 0.0) ? 1.0e-8 : 1.0 / D;
}

int CableMaterial::setTrialStrain(double strain, double) {
    trialStrain = strain;

    double lower = 0.0;
    // An upper bound on the root for positive Ps and E, because the sag factor is at least 1. With
    // Ps 100, E 1000 and (Mue L)^2 2400, a strain of 0.15 starts from 250 and closes on 200, where
    // 1.5 * 100 / 1000 = 0.15.
    double upper = (strain < 0.0) ? Ps : Ps + E * strain;
    double mid = 0.0;
    const double tolerance = 1.0e-8;
    const int maxHalvings = 100;

    // Written as a negation so that a NaN bound also ends in zero stress instead of entering the
    // loop.
    if (!(upper > 0.0)) {
        trialStress = 0.0;
    } else {
        // The interval converges on the root relative to its upper end; it
        // never does when the root is zero (a slack cable), and then the
        // stress is zero. A converged result is kept whichever halving it
        // came at.
        bool converged = false;
        for (int count = 0; count < maxHalvings && !converged; count++) {
            mid = 0.5 * (upper + lower);
            if (strainOfStress(mid) > strain)
                upper = mid;
            else
                lower = mid;
            // A root near the starting upper end takes about 27 halvings, as 2^-27 is roughly
            // 7.5e-9; smaller roots take more, up to the limit of 100.
            converged = std::fabs(upper - lower) / upper <= tolerance;
        }
        trialStress = converged ? mid : 0.0;
    }

    trialTangent = computeTangent();
    return 0;
}

int CableMaterial::setTrialStrainWithResult(double strain, double &stress, double &tangent,
                                            double strainRate) {
    setTrialStrain(strain, strainRate);
    stress = trialStress;
    tangent = trialTangent;
    return 0;
}

int CableMaterial::commitState() {
    return 0;
}

int CableMaterial::revertToLastCommit() {
    return 0;
}

int CableMaterial::revertToStart() {
    trialStrain = 0.0;
    return 0;
}

UniaxialMaterial *CableMaterial::getCopy() {
    CableMaterial *copy = new CableMaterial(getTag(), Ps, E, Mue, L);
    copy->trialStrain = trialStrain;
    return copy;
}

int CableMaterial::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(5);
    data(0) = getTag();
    data(1) = Ps;
    data(2) = E;
    data(3) = Mue;
    data(4) = L;
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0)
        *consoleStream << "CableMaterial::sendSelf() - failed to send data\n";
    return res;
}

int CableMaterial::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(5);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "CableMaterial::recvSelf() - failed to receive data\n";
        // A failed receive clears E and the tag but leaves Ps, Mue and L as they were.
        E = 0.0;
        setTag(0);
        return res;
    }
    setTag(intFromReceived(data(0)));
    Ps = data(1);
    E = data(2);
    Mue = data(3);
    L = data(4);
    // The tangent is not sent, so it is rebuilt once all four constants are in place.
    trialTangent = computeTangent();
    return res;
}

void CableMaterial::Print(MessageStream &s, int) {
    s << "CableMaterial tag: " << getTag() << "\n";
    s << "  E: " << E << " Prestress: " << Ps << "\n";
}
