// The two steel laws of the Torvane family.

#include <cmath>

#include "material/routines/TorvaneRoutines.h"

namespace {

// The law's constants were single-precision numbers; stored results were
// computed with these widened values, so they are kept bit for bit.
const double hardeningExponent = static_cast<double>(0.8f);

// 1 + a ((epsmax - epsmin) / (2 a' ey))^0.8: the isotropic shift of the
// yield line after a reversal; exactly 1 when a = 0.
double shift(double a, double aRef, double range, double epsy) {
    return 1.0 + a * std::pow(range / (2.0 * aRef * epsy), hardeningExponent);
}

} // namespace

void torvaneSteel2(const double *data, double *committedHistory, double *trialHistory,
                   const double &committedStrain, const double &committedStress,
                   const double &strainIncrement, double &stress, double &tangent,
                   const int &request) {
    if (request == torvane::sizeQuery) {
        committedHistory[0] = 10.0;
        trialHistory[0] = 8.0;
        return;
    }

    const double fy = data[0];
    const double E = data[1];
    const double b = data[2];
    const double R0 = data[3];
    const double cR1 = data[4];
    const double cR2 = data[5];
    const double a1 = data[6];
    const double a2 = data[7];
    const double a3 = data[8];
    const double a4 = data[9];
    const double Esh = b * E;
    const double epsy = fy / E;

    double epsmax = committedHistory[0];
    double epsmin = committedHistory[1];
    double epss0 = committedHistory[2];
    double sigs0 = committedHistory[3];
    double epsr = committedHistory[4];
    double sigr = committedHistory[5];
    double epsPl = committedHistory[6];
    int kon = static_cast<int>(committedHistory[7]);

    const double dEps = strainIncrement;
    const double eps = committedStrain + dEps;

    if (kon == 0) {
        if (dEps == 0.0) {
            // Not yet loaded: the elastic tangent, and still virgin.
            stress = 0.0;
            tangent = E;
            for (int i = 0; i < 8; i++)
                trialHistory[i] = committedHistory[i];
            return;
        }
        epsmax = epsy;
        epsmin = -epsy;
        if (dEps < 0.0) {
            kon = 2;
            epss0 = -epsy;
            sigs0 = -fy;
            epsPl = -epsy;
        } else {
            kon = 1;
            epss0 = epsy;
            sigs0 = fy;
            epsPl = epsy;
        }
    } else if (kon == 2 && dEps > 0.0) {
        // From unloading to loading: the new curve starts at the reversal
        // and aims at the shifted upper yield line.
        sigr = committedStress;
        kon = 1;
        if (committedStrain < epsmin)
            epsmin = committedStrain;
        epsr = committedStrain;
        double s = shift(a3, a4, epsmax - epsmin, epsy);
        epss0 = (fy * s - Esh * epsy * s - sigr + E * epsr) / (E - Esh);
        sigs0 = fy * s + Esh * (epss0 - epsy * s);
        epsPl = epsmax;
    } else if (kon == 1 && dEps < 0.0) {
        sigr = committedStress;
        kon = 2;
        if (committedStrain > epsmax)
            epsmax = committedStrain;
        epsr = committedStrain;
        double s = shift(a1, a2, epsmax - epsmin, epsy);
        epss0 = (Esh * epsy * s - fy * s - sigr + E * epsr) / (E - Esh);
        sigs0 = Esh * (epss0 + epsy * s) - fy * s;
        epsPl = epsmin;
    }

    // The curve between the reversal point and the asymptotes; its
    // curvature R drops with the plastic excursion xi.
    double xi = std::fabs((epsPl - epss0) / epsy);
    double R = R0 * (1.0 - cR1 * xi / (cR2 + xi));
    double epsrat = (eps - epsr) / (epss0 - epsr);
    double dum1 = 1.0 + std::pow(std::fabs(epsrat), R);
    double dum2 = std::pow(dum1, 1.0 / R);
    stress = sigr + (sigs0 - sigr) * (b * epsrat + (1.0 - b) * epsrat / dum2);
    tangent = (b + (1.0 - b) / (dum1 * dum2)) * (sigs0 - sigr) / (epss0 - epsr);

    if (request == torvane::incrementalSecantRequest && dEps != 0.0)
        tangent = (stress - committedStress) / dEps;
    else if (request == torvane::totalSecantRequest && eps - epsr != 0.0)
        tangent = (stress - sigr) / (eps - epsr);

    trialHistory[0] = epsmax;
    trialHistory[1] = epsmin;
    trialHistory[2] = epss0;
    trialHistory[3] = sigs0;
    trialHistory[4] = epsr;
    trialHistory[5] = sigr;
    trialHistory[6] = epsPl;
    trialHistory[7] = static_cast<double>(kon);
}

void torvaneSteel1(const double *data, double *committedHistory, double *trialHistory,
                   const double &committedStrain, const double &, const double &strainIncrement,
                   double &stress, double &tangent, const int &request) {
    if (request == torvane::sizeQuery) {
        committedHistory[0] = 7.0;
        trialHistory[0] = 7.0;
        return;
    }

    // The first three data are the slopes of the three branches, the next
    // two the limits between them.
    const double k1 = data[0];
    const double k2 = data[1];
    const double k3 = data[2];
    const double s1 = data[3];
    const double s2 = data[4];

    const double eps = committedStrain + strainIncrement;
    double a = std::fabs(eps);
    double magnitude;
    if (a < s1) {
        tangent = k1;
        magnitude = k1 * a;
    } else if (a < s2) {
        tangent = k2;
        magnitude = k2 * a;
    } else {
        tangent = k3;
        magnitude = k2 * s2 + k3 * (a - s2);
    }
    stress = eps < 0.0 ? -magnitude : magnitude;

    for (int i = 0; i < 7; i++)
        trialHistory[i] = committedHistory[i];
    trialHistory[2] = std::trunc(committedHistory[2]);
}
