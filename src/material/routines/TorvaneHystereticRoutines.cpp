// The two hysteretic laws of the Torvane family: envelopes on each side
// (bilinear or trilinear), reloading through a pinching point, and damage
// that pushes the targeted extremes outwards with ductility and dissipated
// energy. The negative-side points are negative numbers.

#include <algorithm>

#include "material/routines/TorvaneRoutines.h"

namespace {

// Computes stress and tangent for one strain increment from a flat array of model data and six
// history values. Each entry point answers a size query itself; otherwise it unpacks the data
// through readData and hands over to hysteretic, which serves both laws through the trilinear
// flag. There a strain beyond a recorded extreme takes its stress from the envelope, while one
// between the extremes follows unloading and pinched reloading lines aimed at the envelope stress
// of the targeted extreme. That path only reads the committed history and fills the trial history
// at the end, so a step can be repeated from the same committed state.
const double noZeroCrossing = 1.0e15;

struct EnvelopePoint {
    double stress;
    double zeroStrain; // where a softening branch reaches zero stress
    double slope;
};

struct Hysteretic {
    bool trilinear;
    double s1p, e1p, s2p, e2p, s3p, e3p;
    double s1n, e1n, s2n, e2n, s3n, e3n;
    double px, py, d1, d2;
    double E1p, E1n, E2p, E2n, E3p, E3n, Eref;

    // Each branch starts from the stress reached at the end of the one before. The last branch
    // keeps its slope beyond the last data point, which only sets that slope and the reference
    // energy. Negative strain gives zero stress with a token slope of 1e-9 instead of 0.
    EnvelopePoint envP(double x) const {
        double a1 = s1p / E1p;
        if (x < 0.0)
            return {0.0, noZeroCrossing, 1.0e-9};
        if (x <= a1)
            return {E1p * x, noZeroCrossing, E1p};
        if (!trilinear) {
            // A softening branch ends where it meets zero stress: s1p = 10, E1p = 100 and E2p =
            // -20 give 0.1 + 10 / 20 = 0.6. The bilinear results need no zero strain, since
            // hysteretic reads that field for the trilinear law only.
            if (E2p < 0.0 && x >= a1 - s1p / E2p)
                return {0.0, noZeroCrossing, 1.0e-9};
            return {s1p + E2p * (x - a1), noZeroCrossing, E2p};
        }
        if (x <= e2p) {
            if (E2p >= 0.0)
                return {s1p + E2p * (x - a1), noZeroCrossing, E2p};
            double ez = a1 - s1p / E2p;
            return {x <= ez ? s1p + E2p * (x - a1) : 0.0, ez, E2p};
        }
        // The stress change along the second branch, negative when it softens. With a1 = 0.1, e2p
        // = 0.3 and E2p = -20 it is -4, so the third branch starts at 10 - 4 = 6 and with E3p =
        // -10 reaches zero at 0.3 + 0.6 = 0.9.
        double b = (e2p - a1) * E2p;
        if (E3p >= 0.0)
            return {s1p + b + E3p * (x - e2p), noZeroCrossing, E3p};
        double ez = e2p - (s1p + b) / E3p;
        if (x <= ez)
            return {s1p + b + E3p * (x - e2p), ez, E3p};
        return {0.0, ez, 0.0};
    }

    // Mirror of envP for negative strains and stresses, with the comparisons turned round. Slopes
    // keep their sign convention, so a negative E2n or E3n still means softening.
    EnvelopePoint envN(double x) const {
        double a1 = s1n / E1n;
        if (x > 0.0)
            return {0.0, -noZeroCrossing, 1.0e-9};
        if (x >= a1)
            return {E1n * x, -noZeroCrossing, E1n};
        if (!trilinear) {
            if (E2n < 0.0 && x <= a1 - s1n / E2n)
                return {0.0, -noZeroCrossing, 1.0e-9};
            return {s1n + E2n * (x - a1), -noZeroCrossing, E2n};
        }
        if (x >= e2n) {
            if (E2n >= 0.0)
                return {s1n + E2n * (x - a1), -noZeroCrossing, E2n};
            double ez = a1 - s1n / E2n;
            return {x >= ez ? s1n + E2n * (x - a1) : 0.0, ez, E2n};
        }
        double b = (e2n - a1) * E2n;
        if (E3n >= 0.0)
            return {s1n + b + E3n * (x - e2n), -noZeroCrossing, E3n};
        double ez = e2n - (s1n + b) / E3n;
        if (x >= ez)
            return {s1n + b + E3n * (x - e2n), ez, E3n};
        return {0.0, ez, 0.0};
    }
};

Hysteretic readData(const double *data, bool trilinear) {
    // The empty braces zero the third-point fields, which the bilinear layout does not fill.
    Hysteretic h{};
    h.trilinear = trilinear;
    if (trilinear) {
        h.s1p = data[0];
        h.e1p = data[1];
        h.s2p = data[2];
        h.e2p = data[3];
        h.s3p = data[4];
        h.e3p = data[5];
        h.s1n = data[6];
        h.e1n = data[7];
        h.s2n = data[8];
        h.e2n = data[9];
        h.s3n = data[10];
        h.e3n = data[11];
        h.px = data[12];
        h.py = data[13];
        h.d1 = data[14];
        h.d2 = data[15];
    } else {
        h.s1p = data[0];
        h.e1p = data[1];
        h.s2p = data[2];
        h.e2p = data[3];
        h.s1n = data[4];
        h.e1n = data[5];
        h.s2n = data[6];
        h.e2n = data[7];
        h.px = data[8];
        h.py = data[9];
        h.d1 = data[10];
        h.d2 = data[11];
    }
    // The slopes are quotients of data, so the first strain on a side must not be zero and
    // successive points must differ in strain.
    h.E1p = h.s1p / h.e1p;
    h.E1n = h.s1n / h.e1n;
    h.E2p = (h.s2p - h.s1p) / (h.e2p - h.e1p);
    h.E2n = (h.s2n - h.s1n) / (h.e2n - h.e1n);
    // The reference energy: the area under both envelopes to their last
    // points.
    if (trilinear) {
        h.E3p = (h.s3p - h.s2p) / (h.e3p - h.e2p);
        h.E3n = (h.s3n - h.s2n) / (h.e3n - h.e2n);
        h.Eref = 0.5 * (h.s2n + h.s3n) * (h.e3n - h.e2n) + 0.5 * (h.s1n + h.s2n) * (h.e2n - h.e1n) +
                 0.5 * h.e1n * h.s1n + 0.5 * (h.s3p + h.s2p) * (h.e3p - h.e2p) +
                 0.5 * (h.s1p + h.s2p) * (h.e2p - h.e1p) + 0.5 * h.e1p * h.s1p;
    } else {
        // Stress and strain are both negative on the negative side, so its products add to the
        // sum. Positive points (0.1, 10) and (0.5, 12), strain first, contribute 0.5 * 22 * 0.4 +
        // 0.5 * 0.1 * 10 = 4.9.
        h.Eref = 0.5 * (h.s2n + h.s1n) * (h.e2n - h.e1n) + 0.5 * h.e1n * h.s1n +
                 0.5 * (h.s2p + h.s1p) * (h.e2p - h.e1p) + 0.5 * h.e1p * h.s1p;
    }
    return h;
}

// In the history, kon is 0 before the first step, 1 while loading and 2 while unloading; eunP and
// eunN are the strains where elastic unloading from positive and negative stress ends at zero.
void hysteretic(const Hysteretic &m, double *committedHistory, double *trialHistory,
                double committedStrain, double committedStress, double dEps, double &stress,
                double &tangent, int request) {
    double emax = committedHistory[0];
    double emin = committedHistory[1];
    double eunP = committedHistory[2];
    double eunN = committedHistory[3];
    double energy = committedHistory[4];
    int kon = static_cast<int>(committedHistory[5]);
    if (kon == 0) {
        energy = 0.0;
        kon = dEps >= 0.0 ? 1 : 2;
    }

    const double sigP = committedStress;
    const double epsP = committedStrain;
    const double eps = epsP + dEps;
    double sigma;
    double k;

    // Both tests use the committed extremes, before any damage of this step. A return to exactly
    // the extreme counts as on the envelope for the trilinear law, but goes to the reloading lines
    // for the bilinear one.
    bool beyondMax = m.trilinear ? eps >= emax : eps > emax;
    bool beyondMin = m.trilinear ? eps <= emin : eps < emin;
    if (beyondMax) {
        EnvelopePoint e = m.envP(eps);
        sigma = e.stress;
        k = e.slope;
        emax = eps;
    } else if (beyondMin) {
        EnvelopePoint e = m.envN(eps);
        sigma = e.stress;
        k = e.slope;
        emin = eps;
    } else if (dEps >= 0.0) {
        if (kon == 2) {
            kon = 1;
            if (sigP <= 0.0) {
                // Elastic unloading from the reversal meets zero stress here: strain -0.3, stress
                // -10 and E1n = 100 give -0.2.
                eunN = epsP - sigP / m.E1n;
                // The elastic energy still stored at the reversal is taken off, so the d2 term
                // grows with dissipated energy only.
                double Estar = energy - 0.5 * sigP * sigP / m.E1p;
                double f = 0.0;
                // The positive target is damaged only once the negative side has passed yield, and
                // the d1 term needs a reversal from the extreme itself. With d1 = 0.05, d2 = 0,
                // emax = 0.3 and e1p = 0.1, f is 0.1 and emax moves to 0.33.
                if (emin < m.e1n) {
                    f = m.d2 * Estar / m.Eref;
                    if (epsP == emin)
                        f += m.d1 * (emax - m.e1p) / m.e1p;
                }
                emax *= 1.0 + f;
            }
        }
        // A side not yet loaded to yield is still aimed at its yield point, which also keeps the
        // target off zero.
        emax = std::max(m.s1p / m.E1p, emax);
        double smax = m.envP(emax).stress;
        // Where the negative envelope has softened to zero, reloading starts no earlier than that
        // zero strain. Without a crossing the field holds -1e15, so eunN wins the maximum.
        double e0 = m.trilinear ? std::max(eunN, m.envN(emin).zeroStrain) : eunN;
        // At stress py * smax, eb lies on the straight line from e0 to the extreme and ea on the
        // elastic line through the extreme; px chooses between them. With e0 = 0, emax = 0.4, smax
        // = 12, E1p = 100, py = 0.25 and px = 0.5, eb = 0.1, ea = 0.31 and the pinching point is
        // strain 0.205 at stress 3.
        double eb = e0 + m.py * (emax - e0);
        double ea = emax - (1.0 - m.py) * smax / m.E1p;
        double epin = eb + m.px * (ea - eb);
        double sigmaTrial = sigP + m.E1p * dEps;
        // Negative stress is still being removed; the cap at zero keeps the elastic line from
        // running into tension before the reloading branch takes over.
        if (eps < eunN) {
            sigma = std::min(0.0, sigP + m.E1n * dEps);
            k = sigma == 0.0 ? 1.0e-9 : m.E1n;
        } else if (eps >= epin && epin < emax) {
            // The last stretch from the pinching point up to the extreme;
            // with full stress pinching (py = 1) it has no length, and a
            // reload to exactly the extreme takes the line through the
            // pinching point, which ends there at smax.
            double slope = (1.0 - m.py) * smax / (emax - epin);
            double sigmaR = m.py * smax + slope * (eps - epin);
            // The elastic line from the committed stress bounds the rise, so a reload begun below
            // the pinched path approaches it at slope E1p instead of jumping onto it.
            sigma = std::min(sigmaR, sigmaTrial);
            k = sigma == sigmaTrial ? m.E1p : slope;
        } else if (m.trilinear && eps <= e0) {
            sigma = 0.0;
            k = 0.0;
        } else {
            // A stretch of no length (the reload starts where the extreme
            // is, e.g. on an envelope softened to zero) is just its end.
            double slope = epin != e0 ? m.py * smax / (epin - e0) : 0.0;
            double sigmaR = epin != e0 ? slope * (eps - e0) : m.py * smax;
            sigma = std::min(sigmaR, sigmaTrial);
            k = sigma == sigmaTrial ? m.E1p : slope;
        }
    } else {
        if (kon == 1) {
            kon = 2;
            // A reversal from exactly zero stress renews eunP and applies damage in the trilinear
            // law, but not in the bilinear one.
            bool positiveStress = m.trilinear ? sigP >= 0.0 : sigP > 0.0;
            if (positiveStress) {
                eunP = epsP - sigP / m.E1p;
                double Estar = energy - 0.5 * sigP * sigP / m.E1p;
                double f = 0.0;
                if (emax > m.e1p) {
                    f = m.d2 * Estar / m.Eref;
                    if (epsP == emax)
                        f += m.d1 * (emin - m.e1n) / m.e1n;
                }
                // emin is negative, so a factor above 1 moves it further out.
                emin *= 1.0 + f;
            }
        }
        emin = std::min(m.s1n / m.E1n, emin);
        double smin = m.envN(emin).stress;
        double e0 = m.trilinear ? std::min(eunP, m.envP(emax).zeroStrain) : eunP;
        double eb = e0 + m.py * (emin - e0);
        double ea = emin - (1.0 - m.py) * smin / m.E1n;
        double epin = eb + m.px * (ea - eb);
        double sigmaTrial = sigP + m.E1p * dEps;
        if (eps > eunP) {
            sigma = std::max(0.0, sigP + m.E1p * dEps);
            k = sigma == 0.0 ? 1.0e-9 : m.E1p;
        } else if (eps <= epin && epin > emin) {
            double slope = (1.0 - m.py) * smin / (emin - epin);
            double sigmaR = m.py * smin + slope * (eps - epin);
            sigma = std::max(sigmaR, sigmaTrial);
            k = sigma == sigmaTrial ? m.E1p : slope;
        } else if (m.trilinear && eps >= e0) {
            sigma = 0.0;
            k = 0.0;
        } else {
            double slope = epin != e0 ? m.py * smin / (epin - e0) : 0.0;
            double sigmaR = epin != e0 ? slope * (eps - e0) : m.py * smin;
            sigma = std::max(sigmaR, sigmaTrial);
            k = sigma == sigmaTrial ? m.E1p : slope;
        }
    }

    // Trapezoidal work of the step, added after the branches because the damage above needs the
    // energy as it stood at the reversal.
    energy += 0.5 * (sigP + sigma) * dEps;

    if (request == torvane::incrementalSecantRequest) {
        k = (sigma - sigP) / dEps;
    } else if (request == torvane::totalSecantRequest) {
        // The total secant is measured from the zero-stress strain of the side last unloaded, not
        // from the origin.
        double eref = kon == 1 ? eunN : eunP;
        k = sigma / ((epsP - eref) + dEps);
    }
    stress = sigma;
    tangent = k;

    // The slots must keep the order in which they are read at the top, since these values come
    // back as the next committed history.
    trialHistory[0] = emax;
    trialHistory[1] = emin;
    trialHistory[2] = eunP;
    trialHistory[3] = eunN;
    trialHistory[4] = energy;
    trialHistory[5] = static_cast<double>(kon);
}

} // namespace

void torvaneHyster1(const double *data, double *committedHistory, double *trialHistory,
                    const double &committedStrain, const double &committedStress,
                    const double &strainIncrement, double &stress, double &tangent,
                    const int &request) {
    if (request == torvane::sizeQuery) {
        // These sizes must match the indices used in readData and hysteretic; the model data are
        // not read on this path.
        committedHistory[0] = 12.0;
        trialHistory[0] = 6.0;
        return;
    }
    hysteretic(readData(data, false), committedHistory, trialHistory, committedStrain,
               committedStress, strainIncrement, stress, tangent, request);
}

void torvaneHyster2(const double *data, double *committedHistory, double *trialHistory,
                    const double &committedStrain, const double &committedStress,
                    const double &strainIncrement, double &stress, double &tangent,
                    const int &request) {
    if (request == torvane::sizeQuery) {
        committedHistory[0] = 16.0;
        trialHistory[0] = 6.0;
        return;
    }
    hysteretic(readData(data, true), committedHistory, trialHistory, committedStrain,
               committedStress, strainIncrement, stress, tangent, request);
}
