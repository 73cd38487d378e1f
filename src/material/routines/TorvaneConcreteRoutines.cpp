// The three concrete laws of the Torvane family. Compression is negative:
// fpc, epsc0, fpcu and epscu are negative numbers, the tensile values
// positive.

#include <algorithm>
#include <cmath>

#include "material/routines/TorvaneRoutines.h"

namespace {

struct StressSlope {
    double stress;
    double slope;
};

// The compressive envelope of the concrete without tension.
StressSlope concr1Envelope(double x, double fpc, double epsc0, double fpcu, double epscu) {
    // The initial slope of the parabola: fpc = -30 and epsc0 = -0.002 give 30000.
    double Ec0 = 2.0 * fpc / epsc0;
    if (x > 0.0)
        return {0.0, 0.0};
    // Strains are negative, so the tests run from the smallest compression to the largest. At half
    // of epsc0 the stress is 0.75 fpc and the slope half of Ec0.
    if (x > epsc0) {
        double eta = x / epsc0;
        return {fpc * (2.0 * eta - eta * eta), Ec0 * (1.0 - eta)};
    }
    if (x > epscu) {
        double slope = (fpc - fpcu) / (epsc0 - epscu);
        return {fpc + (x - epsc0) * slope, slope};
    }
    return {fpcu, 0.0};
}

// The parameters shared by the two concrete laws with tension.
struct TensionConcrete {
    double fpc, epsc0, fpcu, epscu, rat, ft;
    // Each law fills only its own softening fields and leaves the other's at zero;
    // nonlinearSoftening decides which are used.
    double Ets;                     // linear softening
    double epst0, ft0, beta, epstu; // nonlinear softening
    bool nonlinearSoftening;
    double Ec0() const { return 2.0 * fpc / epsc0; }

    StressSlope envelope(double x) const {
        double eta = x / epsc0;
        // Exactly at epsc0 both pieces give fpc, so the choice affects only the slope: zero from
        // the parabola, the softening slope from the line.
        bool onParabola = nonlinearSoftening ? (epsc0 < x) : (epsc0 <= x);
        if (onParabola)
            return {fpc * eta * (2.0 - eta), Ec0() * (1.0 - eta)};
        if (epscu < x) {
            double slope = (fpcu - fpc) / (epscu - epsc0);
            return {fpc + (x - epsc0) * slope, slope};
        }
        return {fpcu, nonlinearSoftening ? 0.0 : 1.0e-10};
    }

    // x is the strain measured from the zero-stress point.
    StressSlope tension(double x) const {
        double E = Ec0();
        // The strain at which the elastic line reaches the tensile strength.
        double et = ft / E;
        if (x <= et)
            return {E * x, E};
        if (!nonlinearSoftening) {
            // The strain at which softening has used up the strength. With ft = 3, E = 30000 and
            // Ets = 3000 it is 0.0001 + 0.001 = 0.0011.
            if (x <= (1.0 / E + 1.0 / Ets) * ft)
                return {ft - Ets * (x - et), -Ets};
            return {0.0, 1.0e-10};
        }
        if (x <= epstu && x <= epst0) {
            // r runs from 0 at et to 1 at epst0, taking the stress from ft to ft0. With beta = 2,
            // a quarter of the way already brings half of the drop. The slope divides by the
            // distance from et, which is kept from vanishing just after cracking.
            double r = std::pow((x - et) / (epst0 - et), 1.0 / beta);
            return {ft - (ft - ft0) * r,
                    -(1.0 / beta) * (ft - ft0) * r / std::max(x - et, 1.0e-10)};
        }
        if (epst0 < x && x <= epstu)
            return {ft0 * (epstu - x) / (epstu - epst0), -ft0 / (epstu - epst0)};
        return {0.0, 0.0};
    }
};

// Shared by both laws with tension. The history holds the largest compression ecmin and the
// largest tensile strain dept, the latter measured from the zero-stress strain ept, so the tensile
// curve moves along when ept shifts.
void tensionConcrete(const TensionConcrete &c, double *committedHistory, double *trialHistory,
                     double committedStrain, double committedStress, double dEps, double &stress,
                     double &tangent, int request) {
    double ecmin = committedHistory[0];
    double dept = committedHistory[1];
    const double Ec0 = c.Ec0();
    const double eps = committedStrain + dEps;

    // The unloading and reloading line through the point of largest
    // compression, and where it reaches zero stress.
    double epsr = (c.fpcu - c.rat * Ec0 * c.epscu) / ((1.0 - c.rat) * Ec0);
    double sigmr = Ec0 * epsr;
    double sigmm = c.envelope(ecmin).stress;
    // Without earlier compression sigmm and ecmin are zero, so er becomes Ec0 and ept zero; a
    // fresh point needs no case of its own.
    double er = (sigmm - sigmr) / (ecmin - epsr);
    double ept = ecmin - sigmm / er;

    if (eps < ecmin) {
        StressSlope e = c.envelope(eps);
        stress = e.stress;
        tangent = e.slope;
        ecmin = eps;
    } else if (eps <= ept) {
        double sigmin = sigmm + er * (eps - ecmin);
        double sigmax = 0.5 * er * (eps - ept);
        // An elastic step from the committed stress, held between two lines that meet at ept:
        // reloading follows the one of slope er, unloading the one of half that slope. This forms
        // the hysteresis loop in compression.
        stress = committedStress + Ec0 * dEps;
        tangent = Ec0;
        if (stress <= sigmin) {
            stress = sigmin;
            tangent = er;
        }
        if (sigmax <= stress) {
            stress = sigmax;
            tangent = 0.5 * er;
        }
    } else {
        double epn = ept + dept;
        // eps lies above ept here, so this branch is entered only with a positive dept and the
        // divisions below have a nonzero divisor.
        if (eps <= epn) {
            // Reloading in tension below the largest tensile strain: the
            // secant to the point reached then.
            double sigmaN = c.tension(dept).stress;
            double E = c.nonlinearSoftening ? sigmaN / (epn - ept) : sigmaN / dept;
            stress = E * (eps - ept);
            tangent = E;
        } else {
            StressSlope t = c.tension(eps - ept);
            stress = t.stress;
            tangent = t.slope;
            dept = eps - ept;
        }
    }

    if (request == torvane::incrementalSecantRequest && dEps != 0.0) {
        tangent = (stress - committedStress) / dEps;
    } else if (request == torvane::totalSecantRequest && eps != 0.0) {
        // The linear-softening law measures the total secant from the zero-stress strain, the
        // other from zero strain. Where the divisor is zero the tangent stays.
        if (c.nonlinearSoftening)
            tangent = stress / eps;
        else if (eps - ept != 0.0)
            tangent = stress / (eps - ept);
    }

    trialHistory[0] = ecmin;
    trialHistory[1] = dept;
}

} // namespace

// Concrete without tension. The history holds the largest compression, the unloading slope Eu and
// the zero-stress strain epsend; the last two are recomputed only when compression reaches or
// passes its former extreme.
void torvaneConcr1(const double *data, double *committedHistory, double *trialHistory,
                   const double &committedStrain, const double &committedStress,
                   const double &strainIncrement, double &stress, double &tangent,
                   const int &request) {
    if (request == torvane::sizeQuery) {
        committedHistory[0] = 4.0;
        trialHistory[0] = 3.0;
        return;
    }

    const double fpc = data[0];
    const double epsc0 = data[1];
    const double fpcu = data[2];
    const double epscu = data[3];
    const double Ec0 = 2.0 * fpc / epsc0;

    double epsmin = committedHistory[0];
    double Eu = committedHistory[1];
    double epsend = committedHistory[2];
    // A blank history has no unloading slope yet, so the first step uses the initial one.
    if (committedStrain == 0.0 && Eu == 0.0)
        Eu = Ec0;

    const double dEps = strainIncrement;
    const double eps = committedStrain + dEps;
    const double trialStress = committedStress + Eu * dEps;

    if (dEps > 0.0) {
        // Unloading, or tension that the law does not carry.
        if (trialStress <= 0.0) {
            stress = trialStress;
            tangent = Eu;
        } else {
            stress = 0.0;
            tangent = 0.0;
        }
    } else {
        double envelopeStress;
        if (eps <= epsmin) {
            epsmin = eps;
            StressSlope e = concr1Envelope(eps, fpc, epsc0, fpcu, epscu);
            envelopeStress = e.stress;
            tangent = e.slope;

            // A new minimum moves the unloading line: its zero-stress strain
            // and its slope.
            double r = std::max(epscu, epsmin) / epsc0;
            if (r < 2.0)
                epsend = epsc0 * (0.145 * r * r + 0.13 * r);
            else
                epsend = epsc0 * (0.707 * (r - 2.0) + 0.834);
            // q is the strain an elastic unloading would recover, d the one left by the formula
            // for epsend; both are negative in compression.
            double q = envelopeStress / Ec0;
            double d = epsmin - epsend;
            // A zero step from zero strain gives q = 0 and d = 0, which would otherwise lead to 0
            // / 0.
            if (q == 0.0) {
                Eu = Ec0;
            } else if (d <= q) {
                Eu = envelopeStress / d;
            } else {
                // The formula would unload more steeply than the initial slope, so that slope is
                // used and epsend moves to fit it.
                Eu = Ec0;
                epsend = epsmin - q;
            }
        } else if (epsend < eps) {
            envelopeStress = 0.0;
            tangent = 0.0;
        } else {
            envelopeStress = Eu * (eps - epsend);
            tangent = Eu;
        }

        // The larger value is the weaker compression, so the step along the unloading line cannot
        // pass the envelope or the reloading line.
        if (envelopeStress >= trialStress) {
            stress = envelopeStress;
        } else {
            stress = trialStress;
            tangent = Eu;
        }
    }

    if (request == torvane::incrementalSecantRequest && dEps != 0.0)
        tangent = (stress - committedStress) / dEps;
    else if (request == torvane::totalSecantRequest && eps - epsend != 0.0)
        tangent = stress / (eps - epsend);

    trialHistory[0] = epsmin;
    trialHistory[1] = Eu;
    trialHistory[2] = epsend;
}

void torvaneConcr2(const double *data, double *committedHistory, double *trialHistory,
                   const double &committedStrain, const double &committedStress,
                   const double &strainIncrement, double &stress, double &tangent,
                   const int &request) {
    if (request == torvane::sizeQuery) {
        committedHistory[0] = 7.0;
        trialHistory[0] = 2.0;
        return;
    }
    // The values go in by position, so they must follow the field order of TensionConcrete;
    // data[6] lands in Ets.
    TensionConcrete c{data[0], data[1], data[2], data[3], data[4], data[5],
                      data[6], 0.0,     0.0,     0.0,     0.0,     false};
    tensionConcrete(c, committedHistory, trialHistory, committedStrain, committedStress,
                    strainIncrement, stress, tangent, request);
}

void torvaneConcr3(const double *data, double *committedHistory, double *trialHistory,
                   const double &committedStrain, const double &committedStress,
                   const double &strainIncrement, double &stress, double &tangent,
                   const int &request) {
    if (request == torvane::sizeQuery) {
        committedHistory[0] = 10.0;
        trialHistory[0] = 2.0;
        return;
    }
    // Here data[6] to data[9] fill epst0, ft0, beta and epstu, and Ets stays zero.
    TensionConcrete c{data[0], data[1], data[2], data[3], data[4], data[5],
                      0.0,     data[6], data[7], data[8], data[9], true};
    tensionConcrete(c, committedHistory, trialHistory, committedStrain, committedStress,
                    strainIncrement, stress, tangent, request);
}
