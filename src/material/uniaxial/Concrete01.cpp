/*
 * Computes the stress and tangent of a compression-only concrete law from a strain, keeping its
 * history twice: the C members as of the last commit and the T members for the current trial.
 * setTrialStrain restarts the T history from the C history and works through determineTrialState,
 * reload, envelope and unload; commitState then accepts the result. The sensitivity methods
 * differentiate the same branches with respect to one active parameter. commitSensitivity has to
 * run before commitState, because it compares the trial strain with the history of the previous
 * commit.
 */
#include "material/uniaxial/Concrete01.h"

#include <cstring>

#include "core/ClassTags.h"
#include "core/Information.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

Concrete01::Concrete01(int tag, double fc, double eps0, double fcu, double epsu)
    : UniaxialMaterial(tag, classTags::uniaxial::Concrete01), fpc(fc), epsc0(eps0), fpcu(fcu),
      epscu(epsu), CminStrain(0.0), CunloadSlope(0.0), CendStrain(0.0), Cstrain(0.0), Cstress(0.0),
      Ctangent(0.0), TminStrain(0.0), TunloadSlope(0.0), TendStrain(0.0), Tstrain(0.0),
      Tstress(0.0), Ttangent(0.0) {
    // The signs are noted before makeParametersNegative erases them: fc given as 30 is held as -30
    // with sign -1, while a zero counts as 1.
    const double given[4] = {fc, eps0, fcu, epsu};
    for (int i = 0; i < 4; i++)
        givenSign[i] = given[i] > 0.0 ? -1.0 : 1.0;
    makeParametersNegative();
    // With fpc and epsc0 both negative the stiffness is positive: -30 and -0.002 give 2 * -30 /
    // -0.002 = 30000. It is set on the committed side, and revertToLastCommit carries it to the
    // trial side.
    double Ec0 = getInitialTangent();
    CunloadSlope = Ec0;
    Ctangent = Ec0;
    revertToLastCommit();
}

// A blank for recvSelf to fill. The tangents stay 0, since getInitialTangent would divide 0 by 0
// here.
Concrete01::Concrete01()
    : UniaxialMaterial(0, classTags::uniaxial::Concrete01), fpc(0.0), epsc0(0.0), fpcu(0.0),
      epscu(0.0), CminStrain(0.0), CunloadSlope(0.0), CendStrain(0.0), Cstrain(0.0), Cstress(0.0),
      Ctangent(0.0), TminStrain(0.0), TunloadSlope(0.0), TendStrain(0.0), Tstrain(0.0),
      Tstress(0.0), Ttangent(0.0) {}

Concrete01::~Concrete01() = default;

void Concrete01::makeParametersNegative() {
    if (fpc > 0.0)
        fpc = -fpc;
    if (epsc0 > 0.0)
        epsc0 = -epsc0;
    if (fpcu > 0.0)
        fpcu = -fpcu;
    if (epscu > 0.0)
        epscu = -epscu;
}

int Concrete01::setTrialStrain(double strain, double) {
    // Every trial starts from the committed history, so a discarded trial
    // (even one into tension) leaves nothing behind for the next commit.
    TminStrain = CminStrain;
    TendStrain = CendStrain;
    TunloadSlope = CunloadSlope;

    Tstrain = strain;
    // Tension carries no stress and moves no history, so the slope, minimum and end strain stay as
    // committed.
    if (strain > 0.0) {
        Tstress = 0.0;
        Ttangent = 0.0;
        return 0;
    }
    // The step is measured from the committed strain, not from the previous trial, so the number
    // of trials before a commit does not alter the path.
    determineTrialState(strain - Cstrain);
    return 0;
}

int Concrete01::setTrialStrainWithResult(double strain, double &stress, double &tangent,
                                         double strainRate) {
    setTrialStrain(strain, strainRate);
    stress = Tstress;
    tangent = Ttangent;
    return 0;
}

void Concrete01::determineTrialState(double dStrain) {
    // First guess: a straight line from the committed point with the committed unloading slope.
    double tempStress = Cstress + TunloadSlope * dStrain;
    if (dStrain <= 0.0) {
        // Loading in compression.
        reload();
        // The less compressive of the two stresses wins. With fpc = -30 and epsc0 = -0.002, a
        // first step to -0.001 guesses -30, the envelope gives -22.5, and -22.5 is kept.
        if (tempStress > Tstress) {
            Tstress = tempStress;
            Ttangent = TunloadSlope;
        }
    } else if (tempStress <= 0.0) {
        // Unloading along the unloading line.
        Tstress = tempStress;
        Ttangent = TunloadSlope;
    } else {
        // The unloading line would cross into tension, so the stress stops at zero.
        Tstress = 0.0;
        Ttangent = 0.0;
    }
}

// Picks the zone by strain: no stress above the end strain, the straight line between the end
// strain and the minimum, and the envelope at or below the minimum.
void Concrete01::reload() {
    if (Tstrain > TminStrain) {
        if (Tstrain > TendStrain) {
            Tstress = 0.0;
            Ttangent = 0.0;
        } else {
            Ttangent = TunloadSlope;
            Tstress = Ttangent * (Tstrain - TendStrain);
        }
    } else {
        // The order matters: envelope sets the stress at the new minimum, and unload needs both
        // that stress and TminStrain to find the new end strain and slope.
        TminStrain = Tstrain;
        envelope();
        unload();
    }
}

void Concrete01::envelope() {
    // Strains are negative, so "greater than epsc0" means the peak is not yet reached. With fpc =
    // -30 and epsc0 = -0.002, a strain of -0.001 has eta 0.5, stress -30 * 0.75 = -22.5 and
    // tangent 30000 * 0.5 = 15000.
    if (Tstrain > epsc0) {
        double eta = Tstrain / epsc0;
        Tstress = fpc * (2 * eta - eta * eta);
        Ttangent = getInitialTangent() * (1.0 - eta);
    } else if (Tstrain > epscu) {
        // The slope is negative: from (-0.002, -30) to (-0.006, -6) it is -24 / 0.004 = -6000, so
        // a strain of -0.004 gives -30 + 12 = -18.
        Ttangent = (fpc - fpcu) / (epsc0 - epscu);
        Tstress = fpc + Ttangent * (Tstrain - epsc0);
    } else {
        Tstress = fpcu;
        Ttangent = 0.0;
    }
}

void Concrete01::unload() {
    double tempStrain = TminStrain;
    // The end strain stops moving once the minimum passes epscu, though the slope below still uses
    // the true minimum.
    if (tempStrain < epscu)
        tempStrain = epscu;

    double eta = tempStrain / epsc0;
    double ratio = (eta >= 2.0) ? 0.707 * (eta - 2.0) + 0.834 : 0.145 * eta * eta + 0.13 * eta;
    TendStrain = ratio * epsc0;

    double Ec0 = getInitialTangent();
    // Both lengths are negative: temp1 runs from the end strain to the minimum, temp2 is the
    // strain that Ec0 would recover. For a minimum of -0.002 at the peak above, the ratio is
    // 0.275, the end strain -0.00055, temp1 -0.00145 and temp2 -0.001, so the slope is -30 /
    // -0.00145, about 20690, below Ec0.
    double temp1 = TminStrain - TendStrain;
    double temp2 = Tstress / Ec0;

    if (temp1 > -2.220446049250313e-16) {
        // The end strain sits at the minimum strain: unload with Ec0.
        TunloadSlope = Ec0;
    } else if (temp1 > temp2) {
        // The end strain would give a slope steeper than Ec0: move it.
        TendStrain = TminStrain - temp2;
        TunloadSlope = Ec0;
    } else {
        TunloadSlope = Tstress / temp1;
    }
}

int Concrete01::commitState() {
    CminStrain = TminStrain;
    CunloadSlope = TunloadSlope;
    CendStrain = TendStrain;
    Cstrain = Tstrain;
    Cstress = Tstress;
    Ctangent = Ttangent;
    return 0;
}

int Concrete01::revertToLastCommit() {
    TminStrain = CminStrain;
    TunloadSlope = CunloadSlope;
    TendStrain = CendStrain;
    Tstrain = Cstrain;
    Tstress = Cstress;
    Ttangent = Ctangent;
    return 0;
}

// The sensitivity history goes back to the start with the state: a history
// left over from the last analysis would enter the next one's derivatives.
int Concrete01::revertToStart() {
    sensitivity.zero();
    double Ec0 = getInitialTangent();
    CminStrain = 0.0;
    CunloadSlope = Ec0;
    CendStrain = 0.0;
    Cstrain = 0.0;
    Cstress = 0.0;
    Ctangent = Ec0;
    // Only the committed side was reset above; this brings the trial side in line.
    return revertToLastCommit();
}

UniaxialMaterial *Concrete01::getCopy() {
    Concrete01 *copy = new Concrete01(getTag(), fpc, epsc0, fpcu, epscu);
    copy->CminStrain = CminStrain;
    copy->CunloadSlope = CunloadSlope;
    copy->CendStrain = CendStrain;
    copy->Cstrain = Cstrain;
    copy->Cstress = Cstress;
    copy->Ctangent = Ctangent;
    return copy;
}

int Concrete01::sendSelf(int commitTag, ObjectChannel &channel) {
    // The slot order and the size of 11 must match recvSelf. Trial values are not sent, as
    // recvSelf rebuilds them from the committed ones.
    Vector data(11);
    data(0) = getTag();
    data(1) = fpc;
    data(2) = epsc0;
    data(3) = fpcu;
    data(4) = epscu;
    data(5) = CminStrain;
    data(6) = CunloadSlope;
    data(7) = CendStrain;
    data(8) = Cstrain;
    data(9) = Cstress;
    data(10) = Ctangent;
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0)
        *consoleStream << "Concrete01::sendSelf() - failed to send data\n";
    return res;
}

int Concrete01::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(11);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    // On failure only the tag changes; the parameters and history keep their former values.
    if (res < 0) {
        *consoleStream << "Concrete01::recvSelf() - failed to receive data\n";
        setTag(0);
        return res;
    }
    setTag(intFromReceived(data(0)));
    fpc = data(1);
    epsc0 = data(2);
    fpcu = data(3);
    epscu = data(4);
    CminStrain = data(5);
    CunloadSlope = data(6);
    CendStrain = data(7);
    Cstrain = data(8);
    Cstress = data(9);
    Ctangent = data(10);
    // The whole trial history follows the committed one, not only strain,
    // stress and tangent: a commit before the next trial must not write stale
    // history back.
    revertToLastCommit();
    return res;
}

void Concrete01::Print(MessageStream &s, int) {
    s << "Concrete01, tag: " << getTag() << "\n";
    s << "  fpc: " << fpc << "\n";
    s << "  epsc0: " << epsc0 << "\n";
    s << "  fpcu: " << fpcu << "\n";
    s << "  epscu: " << epscu << "\n";
}

int Concrete01::setParameter(const char **argv, int argc, Information &info) {
    if (argc < 1)
        return -1;
    // The position in this list plus one is the ID that updateParameter and parameterDerivative
    // use, so the order is fixed. The second word ends in the letter o, unlike the member epsc0.
    static const char *const names[] = {"fc", "epsco", "fcu", "epscu"};
    for (int i = 0; i < 4; i++) {
        if (std::strcmp(argv[0], names[i]) == 0) {
            info.kind = Information::DoubleKind;
            return i + 1;
        }
    }
    *consoleStream << "WARNING: Could not set parameter in Concrete01! "
                   << "\n";
    return -1;
}

int Concrete01::updateParameter(int parameterID, Information &info) {
    // Noted from the raw value, before makeParametersNegative hides how it was given.
    if (parameterID >= 1 && parameterID <= 4)
        givenSign[parameterID - 1] = info.doubleValue > 0.0 ? -1.0 : 1.0;
    switch (parameterID) {
    case 1:
        fpc = info.doubleValue;
        break;
    case 2:
        epsc0 = info.doubleValue;
        break;
    case 3:
        fpcu = info.doubleValue;
        break;
    case 4:
        epscu = info.doubleValue;
        break;
    default:
        break;
    }
    makeParametersNegative();
    // The initial stiffness depends on fpc and epsc0, so it is computed after the new value is
    // stored and negated.
    double Ec0 = getInitialTangent();
    Ctangent = Ec0;
    CunloadSlope = Ec0;
    Ttangent = Ec0;
    return 0;
}

int Concrete01::activateParameter(int passedParameterID) {
    parameterID = passedParameterID;
    return 0;
}

double Concrete01::parameterDerivative(int which) const {
    // With fc active and given as 30, this yields -1 for 1 and 0 for the others; with parameterID
    // 0 every derivative is 0.
    return parameterID == which ? givenSign[which - 1] : 0.0;
}

// Picks its branch from the trial strain and the committed history, then applies the chain rule
// with the derivatives stored at the last commit. G carries the part that comes from the strain
// itself.
double Concrete01::stressSensitivity(int gradNumber, double G) const {
    double dfpc = parameterDerivative(1);
    double depsc0 = parameterDerivative(2);
    double dfpcu = parameterDerivative(3);
    double depscu = parameterDerivative(4);
    double dUnloadSlope = sensitivity.get(1, gradNumber);
    double dEndStrain = sensitivity.get(2, gradNumber);
    double dStress = sensitivity.get(3, gradNumber);
    double dStrain = sensitivity.get(4, gradNumber);

    double D = Tstrain;
    double diff = D - Cstrain;
    if (diff >= 0.0) {
        // Unloading from the committed point along the unloading line.
        if (CunloadSlope * diff + Cstress >= 0.0)
            return 0.0;
        // Product rule on Cstress + CunloadSlope * (D - Cstrain).
        return dStress + CunloadSlope * (G - dStrain) + diff * dUnloadSlope;
    }
    if (D >= CminStrain) {
        // Reloading along the line through the end strain.
        if (D >= CendStrain)
            return 0.0;
        // Product rule on CunloadSlope * (D - CendStrain).
        return CunloadSlope * (G - dEndStrain) + dUnloadSlope * (D - CendStrain);
    }
    // On the envelope.
    if (D > epsc0) {
        // dh is the derivative of eta = D / epsc0 by the quotient rule, used next in the
        // derivative of fpc * (2 eta - eta^2).
        double dh = (G * epsc0 - depsc0 * D) / (epsc0 * epsc0);
        return fpc * (2.0 * dh - 2.0 * (D / epsc0) * dh) +
               dfpc * (2.0 * D / epsc0 - (D / epsc0) * (D / epsc0));
    }
    if (D > epscu) {
        double K = epsc0 - epscu;
        double F = fpc - fpcu;
        // The descent is fpc + (F / K) * (D - epsc0); its slope varies with all four parameters.
        return dfpc + ((K * (dfpc - dfpcu) - F * (depsc0 - depscu)) / (K * K)) * (D - epsc0) +
               (F / K) * (G - depsc0);
    }
    // The stress is constant out here, so the strain derivative G drops out.
    return dfpcu;
}

double Concrete01::getStressSensitivity(int gradNumber, bool) {
    // A strain derivative of 0 gives the stress derivative at fixed strain.
    return stressSensitivity(gradNumber, 0.0);
}

int Concrete01::commitSensitivity(double G, int gradNumber, int numGrads) {
    if (gradNumber < 1 || gradNumber > numGrads) {
        *consoleStream << "Concrete01::commitSensitivity() - gradient " << gradNumber
                       << " is not one of 1.." << numGrads << "\n";
        return -1;
    }
    double dfpc = parameterDerivative(1);
    double depsc0 = parameterDerivative(2);
    double depscu = parameterDerivative(4);
    // The unloading slope starts as the initial stiffness 2 fpc / epsc0.
    double dInitialSlope = (2.0 * dfpc * epsc0 - 2.0 * depsc0 * fpc) / (epsc0 * epsc0);
    // Seeded before the call to stressSensitivity, which reads row 1 even on the first step.
    if (!sensitivity.has(gradNumber))
        sensitivity.set(1, gradNumber, numGrads, dInitialSlope);

    double S = stressSensitivity(gradNumber, G);
    double D = Tstrain;
    double diff = D - Cstrain;
    double dMin = sensitivity.get(0, gradNumber);
    double dSlope = sensitivity.get(1, gradNumber);
    double dEnd = sensitivity.get(2, gradNumber);

    // Without a new minimum, the derivatives of the minimum, end strain and slope carry over
    // unchanged.
    if (diff < 0.0 && D < CminStrain) {
        // A new minimum strain: the end strain and the unloading slope move
        // with it.
        dMin = G;
        double xT = D;
        double dT = G;
        if (D < epscu) {
            // Follows the clamp in unload: past epscu the end strain depends on epscu, not on the
            // current strain.
            xT = epscu;
            dT = depscu;
        }
        double h = xT / epsc0;
        double dh = (dT * epsc0 - depsc0 * xT) / (epsc0 * epsc0);
        double r = 0.0;
        double dr = 0.0;
        if (h >= 2.0) {
            r = 0.707 * (h - 2.0) + 0.834;
            dr = 0.707 * dh;
        } else {
            r = 0.145 * h * h + 0.13 * h;
            dr = (0.29 * h + 0.13) * dh;
        }
        double d1 = D - epsc0 * r;
        // The same choice as in unload: d1 is temp1 there and the left side is temp2, since
        // Tstress / Ec0 equals Tstress * epsc0 / (2 fpc).
        if (Tstress * epsc0 / (2.0 * fpc) > d1) {
            double dd1 = G - epsc0 * dr - depsc0 * r;
            // Quotient rule on Tstress / d1; the end strain is D - d1, hence G - dd1.
            dSlope = (S * d1 - Tstress * dd1) / (d1 * d1);
            dEnd = G - dd1;
        } else {
            // The slope is Ec0 here, and the end strain is D - Tstress * epsc0 / (2 fpc),
            // differentiated term by term.
            dSlope = dInitialSlope;
            dEnd = G - (2.0 * fpc * (depsc0 * Tstress + S * epsc0) - 2.0 * dfpc * epsc0 * Tstress) /
                           (4.0 * fpc * fpc);
        }
    }
    // Written last, because everything above needs the rows of the previous commit.
    sensitivity.set(0, gradNumber, numGrads, dMin);
    sensitivity.set(1, gradNumber, numGrads, dSlope);
    sensitivity.set(2, gradNumber, numGrads, dEnd);
    sensitivity.set(3, gradNumber, numGrads, S);
    sensitivity.set(4, gradNumber, numGrads, G);
    return 0;
}
