/*
 * Integrates the stress of a soil whose shear response is a nest of yield surfaces in deviatoric
 * stress space and whose volumetric response is elastic. The constructor checks the input, turns a
 * backbone curve into surface sizes and plastic moduli, and stores them in a parameter set found
 * by setIndex. In stage 1 each trial restarts from the committed stress and surfaces, predicts
 * elastically in sub-steps, corrects back towards the active surface and then moves that surface
 * to the new stress. The first plastic trial or tangent also scales the surfaces to the
 * confinement present, once per object. The tangent is formed from the committed state, not from
 * the trial.
 */
#include "material/continuum/PressureIndependMultiYield.h"

#include <cmath>
#include <cstring>

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "material/continuum/MultiYieldSupport.h"
#include "persistence/ObjectChannel.h"

namespace {

const int thisClassTag = classTags::ndMaterial::PressureIndependMultiYield;
const double degree = 0.017453292519943278;

// One parameter set: what every copy of one construction shares. The
// reference moduli live here too, so that a change of them reaches every
// copy; the initial surfaces are kept to return to the virgin state. The
// model needs no member beyond those both models have.
using ParameterSet = multiyield::CommonParameters;

// Sets are appended, and the last one is removed again when its surfaces cannot be built, so an
// index once given out stays valid. A reference to an element does not: growing the vector may
// move the sets, so take it after any push_back or resize.
std::vector<ParameterSet> &parameterSets() {
    static std::vector<ParameterSet> sets;
    return sets;
}

// The class-wide scratch objects: the tangents handed out by reference and
// the sub-step increment.
struct Scratch {
    // elasticPredictor reads this, so it must hold the wanted increment first: computeTrialStress
    // puts the whole increment here and subdivideStrainIncrement replaces it by one part.
    T2Vector subIncrement;
    Matrix tangent6{6, 6};
    Matrix tangent3{3, 3};
};

Scratch &scratch() {
    static Scratch s;
    return s;
}

void sum(const double *a, double fa, const double *b, double fb, double *out) {
    for (int i = 0; i < 6; i++)
        out[i] = fa * a[i] + fb * b[i];
}

// Elastic and plastic strain act in series, 1/E = 1/(2G) + 1/H, which gives H = 2GE / (2G - E).
// For G = 100 and E = 100, H is 200. A slope E at or above 2G leaves no plastic strain, and the
// cap of 1.0e30 stands for that rigid limit.
double plasticModulus(double G, double E) {
    if (2.0 * G - E <= 0.0)
        return 1.0e30;
    double H = 2.0 * G * E / (2.0 * G - E);
    if (H < 0.0)
        H = 0.0;
    if (H > 1.0e30)
        H = 1.0e30;
    return H;
}

const char *const constructorName = "PressureIndependMultiYield::PressureIndependMultiYield";

bool refuse(const char *message) {
    *consoleStream << "FATAL:" << constructorName << ": " << message << "\n";
    return false;
}

void correctWith(const char *warning, const char *action) {
    *consoleStream << "WARNING:" << constructorName << ": " << warning << "\n" << action << "\n";
}

} // namespace

// What buildSurfaces hands back. Both vectors have n + 1 entries, because surfaces are numbered
// from 1 and entry 0 stays zero. Friction angle and cohesion are returned because a user curve can
// replace the values given.
struct PressureIndependMultiYield::Built {
    std::vector<double> sizes;
    std::vector<double> moduli;
    double frictionAngle;
    double cohesion;
    double residualPress;
};

PressureIndependMultiYield::PressureIndependMultiYield(int tag, int nd, double rho,
                                                       double refShearModul, double refBulkModul,
                                                       double cohesi, double peakShearStra,
                                                       double frictionAng, double refPress,
                                                       double pressDependCoe, int numberOfYieldSurf,
                                                       const double *surfaceData)
    : MultiYieldBase(tag, thisClassTag), confinementFactor(1.0) {
    // Input the model cannot use is refused here, so that the command fails
    // instead of the program ending.
    if (nd != 2 && nd != 3) {
        *consoleStream << "FATAL:PressureIndependMultiYield:: dimension error"
                       << "\n"
                       << "Dimension has to be 2 or 3, you give nd= " << nd << "\n";
        return;
    }
    // The refusals from here on return before a parameter set is added, so a rejected construction
    // leaves the shared sets as they were.
    if (refShearModul <= 0) {
        refuse("refShearModulus <= 0");
        return;
    }
    if (refBulkModul <= 0) {
        refuse("refBulkModulus <= 0");
        return;
    }
    // The negative angle is reset before the next test, so an angle of -5 with no cohesion becomes
    // zero and is then refused as a soil without strength.
    if (frictionAng < 0.) {
        correctWith("frictionAngle < 0", "Will reset frictionAngle to zero.");
        frictionAng = 0.;
    }
    if (frictionAng == 0. && cohesi <= 0.) {
        refuse("frictionAngle && cohesion <= 0.");
        return;
    }
    if (frictionAng > 0. && cohesi <= 0.) {
        correctWith("cohesion <= 0", "Will reset cohesion to zero.");
        cohesi = 0.;
    }
    if (peakShearStra <= 0) {
        refuse("peakShearStra <= 0");
        return;
    }
    if (refPress <= 0) {
        refuse("refPress <= 0");
        return;
    }
    if (pressDependCoe < 0) {
        correctWith("pressDependCoe < 0", "Will reset pressDependCoe to zero.");
        pressDependCoe = 0.;
    }
    if (numberOfYieldSurf <= 0) {
        correctWith("numberOfSurfaces <= 0", "Will use 10 yield surfaces.");
        numberOfYieldSurf = 10;
        // A user backbone of that many points is not there: the surfaces
        // come from the formula.
        surfaceData = nullptr;
    }
    // A user curve with more than 40 points is read up to its 40th, and that point then gives the
    // strength.
    if (numberOfYieldSurf > 40) {
        correctWith("numberOfSurfaces > 40", "Will use 40 yield surfaces.");
        numberOfYieldSurf = 40;
    }
    if (rho < 0) {
        correctWith("mass density < 0", "Will use rho = 0.");
        rho = 0.;
    }

    ParameterSet candidate;
    candidate.nd = nd;
    candidate.rho = rho;
    candidate.frictionAngle = frictionAng;
    candidate.peakShearStrain = peakShearStra;
    // Stored negative because a compressive mean stress is negative here; the formulas negate it
    // again to get a positive pRef.
    candidate.refPress = -refPress;
    candidate.cohesion = cohesi;
    candidate.pressDependCoe = pressDependCoe;
    candidate.numberOfSurfaces = numberOfYieldSurf;
    candidate.refShearModulus = refShearModul;
    candidate.refBulkModulus = refBulkModul;
    std::vector<ParameterSet> &sets = parameterSets();
    // The surfaces are built against the candidate set, which becomes a
    // set only when they could be built.
    sets.push_back(candidate);
    // buildSurfaces finds the candidate through setIndex, so the index has to be in place before
    // the call and is withdrawn if the call fails.
    setIndex = static_cast<int>(sets.size()) - 1;
    Built built;
    if (!buildSurfaces(tag, refShearModul, surfaceData, built)) {
        sets.pop_back();
        setIndex = -1;
        return;
    }
    ParameterSet &set = sets[setIndex];
    set.frictionAngle = built.frictionAngle;
    set.cohesion = built.cohesion;
    set.residualPress = built.residualPress;
    set.initialSizes = built.sizes;
    set.initialModuli = built.moduli;
    // Comes last because returning to the start needs the initial surfaces stored just above.
    revertToStart();
}

PressureIndependMultiYield::PressureIndependMultiYield()
    : MultiYieldBase(0, thisClassTag), confinementFactor(1.0) {}

PressureIndependMultiYield::~PressureIndependMultiYield() = default;

multiyield::CommonParameters &PressureIndependMultiYield::commonParameters(int setIndex) {
    return parameterSets()[setIndex];
}

// Has the same measure as a surface's size, the square root of 1.5 s:s, so the two can be compared
// directly.
double PressureIndependMultiYield::deviatorMeasure() const {
    return std::sqrt(1.5) * currentStress.deviatorNorm();
}

// Fills built from the formula or from the user's points. With friction the sizes are divided by
// h, the reference confinement plus pr, and become stress ratios; scaleToConfinement turns them
// back into stresses. Without friction h is 1 and they are stresses from the start.
bool PressureIndependMultiYield::buildSurfaces(int tag, double G, const double *curve,
                                               Built &built) {
    const ParameterSet &set = parameterSets()[setIndex];
    const int n = set.numberOfSurfaces;
    double phi = set.frictionAngle;
    double coh = set.cohesion;
    const double gammaMax = set.peakShearStrain;
    const double pRef = -set.refPress;
    double pr = 0.0;
    built.sizes.assign(n + 1, 0.0);
    built.moduli.assign(n + 1, 0.0);

    if (curve == nullptr) {
        double h = 1.0;
        double tauMax = 0.0;
        if (phi > 0.0) {
            const double sinPhi = std::sin(phi * degree);
            // M is the slope of strength against confinement; 30 degrees gives 6 * 0.5 / 2.5 =
            // 1.2. The residual pressure pr is chosen so that at zero mean stress the strength,
            // sqrt(2) * M * pr / 3, is exactly the cohesion.
            const double M = 6.0 * sinPhi / (3.0 - sinPhi);
            pr = 3.0 * coh / (std::sqrt(2.0) * M);
            h = pRef + pr;
            tauMax = std::sqrt(2.0) * M * h / 3.0;
        } else {
            tauMax = coh;
        }
        // The hyperbolic backbone reaches its strength at the peak strain
        // only when the elastic line passes above it there.
        if (G * gammaMax <= tauMax) {
            *consoleStream << "FATAL:" << constructorName
                           << ": peakShearStra too small for the strength: G x peakShearStra = "
                           << G * gammaMax << " <= " << tauMax << "\n";
            return false;
        }
        // Makes the hyperbola tau = G * gamma * gammaR / (gammaR + gamma) pass through tauMax at
        // gammaMax. With G = 1000, gammaMax = 0.1 and tauMax = 50, gammaR is 5 / (100 - 50) = 0.1.
        const double gammaR = tauMax * gammaMax / (G * gammaMax - tauMax);
        const double dTau = tauMax / n;
        for (int i = 1; i <= n; i++) {
            // The strength is cut into n equal stress steps, and surface i takes the slope of the
            // segment beyond it, from tau1 to tau2, because that is the stiffness once the surface
            // is reached.
            const double tau1 = i * dTau;
            const double tau2 = tau1 + dTau;
            const double gamma1 = tau1 * gammaR / (G * gammaR - tau1);
            const double gamma2 = tau2 * gammaR / (G * gammaR - tau2);
            // The factor 3 / sqrt(2) turns an octahedral shear stress into the measure of the
            // sizes.
            double size = 3.0 * tau1 / std::sqrt(2.0);
            if (phi > 0.0)
                size /= h;
            const double E = 2.0 * (tau2 - tau1) / (gamma2 - gamma1);
            built.sizes[i] = size;
            // The outermost surface has no plastic modulus, so the stress cannot harden past it,
            // and the slope computed beyond the strength goes unused.
            built.moduli[i] = i == n ? 0.0 : plasticModulus(G, E);
        }
    } else {
        std::vector<double> gamma(n + 1), tau(n + 1);
        for (int j = 1; j <= n; j++) {
            gamma[j] = curve[2 * (j - 1)];
            // Each pair is a shear strain and G/Gmax, so with G = 1000 the pair (0.01, 0.5) is a
            // stress of 5.
            tau[j] = G * curve[2 * (j - 1) + 1] * gamma[j];
        }
        double h = 1.0;
        if (phi > 0.0) {
            const double peak = std::sqrt(3.0) * tau[n];
            // X is the strength slope left after cohesion has taken its share of the peak. If
            // nothing is left, the friction is dropped and the cohesion alone is set to carry the
            // peak.
            const double X = (peak - 2.0 * coh) / pRef;
            if (X <= 0.0) {
                phi = 0.0;
                coh = peak / 2.0;
                h = 1.0;
                pr = 0.0;
            } else {
                // Inverts X = 6 sin / (3 - sin): X = 1.2 gives 3.6 / 7.2 = 0.5, or 30 degrees.
                // Above X = 3 the sine would exceed 1 and no such angle exists.
                const double sinPhi = 3.0 * X / (X + 6.0);
                if (sinPhi < 0.0 || sinPhi > 1.0) {
                    *consoleStream << "\nNDMaterial " << tag
                                   << ": Invalid friction angle, please modify ref. pressure or "
                                      "G/Gmax curve."
                                   << "\n";
                    return false;
                }
                // With this pr the outer strength at the reference pressure, X * (pRef + pr),
                // equals the peak of the curve. The floor of 0.01 keeps some size in the surfaces
                // at zero mean stress when there is no cohesion.
                pr = 2.0 * coh / X;
                if (pr < 0.01)
                    pr = 0.01;
                h = pRef + pr;
                phi = std::asin(sinPhi) * 57.29577951308239;
            }
        } else {
            coh = std::sqrt(3.0) * tau[n] / 2.0;
            h = 1.0;
            pr = 0.0;
        }
        *consoleStream << "\nNDMaterial " << tag << ": Friction angle = " << phi
                       << ", Cohesion = " << coh << "\n"
                       << "\n";
        for (int i = 1; i < n; i++) {
            // A flat or falling segment gives a modulus that is not positive and is refused,
            // unlike in the formula branch, where plasticModulus clamps it to zero.
            const double E = 2.0 * (tau[i + 1] - tau[i]) / (gamma[i + 1] - gamma[i]);
            double H = 1.0e30;
            if (2.0 * G - E > 0.0) {
                H = 2.0 * G * E / (2.0 * G - E);
                if (!(H > 0.0)) {
                    *consoleStream << "\nNDMaterial " << tag << ": Surface " << i
                                   << " has plastic modulus < 0.\n Please modify G/Gmax curve.\n"
                                   << "\n";
                    return false;
                }
                if (H > 1.0e30)
                    H = 1.0e30;
            }
            built.sizes[i] = std::sqrt(3.0) * tau[i] / h;
            built.moduli[i] = H;
        }
        // The outermost surface is the last point of the curve; a curve of
        // one point is that surface alone.
        built.sizes[n] = std::sqrt(3.0) * tau[n] / h;
        built.moduli[n] = 0.0;
    }
    built.frictionAngle = phi;
    built.cohesion = coh;
    built.residualPress = pr;
    return true;
}

// The shared reference modulus times this object's own confinementFactor, so a change of the
// reference reaches every copy while each keeps its own confinement. An object without a set reads
// zero.
double PressureIndependMultiYield::getShearModulus() const {
    return setIndex >= 0 ? parameterSets()[setIndex].refShearModulus * confinementFactor : 0.0;
}

double PressureIndependMultiYield::getBulkModulus() const {
    return setIndex >= 0 ? parameterSets()[setIndex].refBulkModulus * confinementFactor : 0.0;
}

// Negative inside surface k, zero on it and positive outside, as the difference of two squared
// stresses. Adding the squared size back gives the squared distance from the centre, which
// scaleDeviatorOntoSurface relies on.
double PressureIndependMultiYield::yieldFunction(const T2Vector &stress,
                                                 const std::vector<MultiYieldSurface> &list,
                                                 int k) const {
    double d[6];
    sum(stress.deviatorData(), 1.0, list[k].centerData(), -1.0, d);
    return 1.5 * doubleContraction(d, d) - list[k].size() * list[k].size();
}

void PressureIndependMultiYield::switchToPlastic() {
    // The flag guards against a second run, which would multiply sizes and moduli by the
    // confinement again.
    plasticSwitchDone = 1;
    const ParameterSet &set = parameterSets()[setIndex];
    const int n = set.numberOfSurfaces;
    // Tension is cut to zero before the scaling, because a positive mean would shrink the
    // confinement below pr and could turn the sizes negative.
    if (currentStress.mean() > 0.0 && set.frictionAngle > 0.0)
        currentStress.setDeviatorAndMean(currentStress.deviatorData(), 0.0);
    scaleToConfinement();
    if (currentStress.deviatorNorm() == 0.0)
        return;
    committedActiveSurface = 0;
    // Finds the outermost surface the stress already lies beyond. With sizes 10, 20 and 30 and a
    // measure of 25 the result is 2. A stress beyond the last one is pulled back onto it, since
    // nothing outside it is admissible.
    while (committedActiveSurface < n &&
           yieldFunction(currentStress, committedSurfaces, committedActiveSurface + 1) > 0.0)
        committedActiveSurface++;
    if (committedActiveSurface == n)
        scaleDeviatorOntoSurface(currentStress, committedSurfaces, n);
    placeInitialSurfaces();
}

void PressureIndependMultiYield::scaleToConfinement() {
    const ParameterSet &set = parameterSets()[setIndex];
    if (set.frictionAngle == 0.0)
        return;
    const double pRef = -set.refPress;
    const double pr = set.residualPress;
    // Ratios times h become stresses, and the moduli grow with the power factor. With pRef + pr =
    // 100, a mean that makes h 200 and an exponent of 0.5, a ratio of 0.5 becomes a size of 100
    // and the moduli grow by 1.414.
    const double h = pr - currentStress.mean();
    const double factor = std::pow(h / (pRef + pr), set.pressDependCoe);
    confinementFactor *= factor;
    const double zero[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 1; i <= set.numberOfSurfaces; i++) {
        MultiYieldSurface &s = committedSurfaces[i];
        s.setCenter(zero);
        s.setData(s.size() * h, s.modulus() * factor);
    }
}

void PressureIndependMultiYield::placeInitialSurfaces() {
    const int k = committedActiveSurface;
    if (k == 0)
        return;
    const int n = parameterSets()[setIndex].numberOfSurfaces;
    const double *s = currentStress.deviatorData();
    const double L = std::sqrt(1.5 * doubleContraction(s, s));
    double center[6];
    // The outermost surface keeps its centre at the origin, so it is left out when it is the
    // active one.
    const int last = k < n ? k : k - 1;
    for (int i = 1; i <= last; i++) {
        // Moves the centre along the stress until the surface passes through it: with size 10 and
        // L = 25, f is 0.6, the centre lies at 15 and the distance to the stress is 10.
        const double f = 1.0 - committedSurfaces[i].size() / L;
        for (int c = 0; c < 6; c++)
            center[c] = s[c] * f;
        committedSurfaces[i].setCenter(center);
    }
}

// Adds the elastic deviator of the current sub-increment and keeps the mean of base;
// computeTrialStress adds the volumetric part once, after the sub-steps.
void PressureIndependMultiYield::elasticPredictor(const T2Vector &base) {
    const double G = getShearModulus();
    double d[6];
    sum(base.deviatorData(), 1.0, scratch().subIncrement.deviatorData(), 2.0 * G, d);
    trialStress.setDeviatorAndMean(d, base.mean());
}

// Expects trialStress to hold the elastic prediction for the whole increment. The step unloads
// when its change of stress points back into the active surface, against the outward direction q.
// With no active surface, or the stress at its centre, there is no such direction and the answer
// is no.
bool PressureIndependMultiYield::isUnloading() const {
    if (activeSurface == 0)
        return false;
    double q[6], change[6];
    sum(currentStress.deviatorData(), 1.0, surfaces[activeSurface].centerData(), -1.0, q);
    const double norm = std::sqrt(doubleContraction(q, q));
    sum(trialStress.deviatorData(), 1.0, currentStress.deviatorData(), -1.0, change);
    if (norm == 0.0)
        return false;
    return doubleContraction(change, q) / norm < 0.0;
}

void PressureIndependMultiYield::alignInnerSurfaces() {
    const int k = activeSurface;
    if (k < 2)
        return;
    const double *s = currentStress.deviatorData();
    const double *alpha = surfaces[k].centerData();
    const double size = surfaces[k].size();
    double center[6];
    for (int i = 1; i < k; i++) {
        // Shrinks the active surface about the current stress by the ratio of sizes, so that each
        // inner surface touches it there. In one dimension, a stress of 50 on a surface of size 30
        // centred at 20 puts the centre of a surface of size 10 at 40, which also passes through
        // 50.
        const double ratio = surfaces[i].size() / size;
        for (int c = 0; c < 6; c++)
            center[c] = (alpha[c] - s[c]) * ratio + s[c];
        surfaces[i].setCenter(center);
    }
}

// Returns the number of sub-steps and leaves one part in the scratch increment. On the outermost
// surface there is no further one to cross, so the whole increment stands as one step; a zero
// increment returns 0 and skips the loop.
int PressureIndependMultiYield::subdivideStrainIncrement() {
    const ParameterSet &set = parameterSets()[setIndex];
    const int n = set.numberOfSurfaces;
    T2Vector &sub = scratch().subIncrement;
    if (activeSurface == n)
        return 1;
    if (strainIncrement.isZero())
        return 0;
    const double G = getShearModulus();
    double Gm = 2.0 * G;
    if (activeSurface > 0) {
        const double H = surfaces[activeSurface].modulus();
        // The series stiffness of elastic shear and the active surface, so a softer surface needs
        // fewer steps.
        Gm = 2.0 * H * G / (2.0 * G + H);
    }
    const double t = Gm * strainIncrement.deviatorNorm() * std::sqrt(0.3333333333333333);
    // Keeps a step to about the mean spacing of the surfaces. With an outer size of 100, ten
    // surfaces and an expected change of 35, the spacing is 10 and 4.5 is cut to 4 steps.
    int m = static_cast<int>(3.0 * t / std::sqrt(2.0) / (surfaces[n].size() / n) + 1.0);
    if (m > n)
        m = n;
    if (m < 1)
        m = 1;
    double part[6];
    const double *inc = strainIncrement.componentData();
    for (int i = 0; i < 6; i++)
        part[i] = inc[i] / m;
    sub.setFull(part);
    return m;
}

// Needs an active surface of at least 1. Each pass corrects against one surface and goes on to the
// next if the result still crosses it; the index only rises and stops at n, so the loop ends.
void PressureIndependMultiYield::correctStress(int crossed) {
    const double G = getShearModulus();
    const int n = parameterSets()[setIndex].numberOfSurfaces;
    for (;;) {
        const int k = activeSurface;
        const MultiYieldSurface &surface = surfaces[k];
        const double *alpha = surface.centerData();
        const double *s = trialStress.deviatorData();
        double d[6];
        sum(s, 1.0, alpha, -1.0, d);
        const double L = std::sqrt(1.5 * doubleContraction(d, d));
        // A trial at the centre has no direction to be corrected along.
        if (L <= LOW_LIMIT)
            return;
        double contact[6], normal[6], over[6];
        sum(alpha, 1.0, d, surface.size() / L, contact);
        const double normalLength = std::sqrt(doubleContraction(d, d));
        for (int c = 0; c < 6; c++)
            normal[c] = d[c] / normalLength;
        sum(s, 1.0, contact, -1.0, over);
        // The correction removes the share 2G / (H + 2G) of the overshoot. With H equal to 2G half
        // of it remains; with H = 0 the stress comes back onto the surface.
        double loading = doubleContraction(normal, over) / (surface.modulus() + 2.0 * G);
        if (crossed == 1) {
            const double Hprev = surfaces[k - 1].modulus();
            // The surface before has already accounted for part of the plastic flow, so only the
            // difference is added: moduli of 300 and then 200 leave one third. crossed becomes 1
            // only after a move outward, so k - 1 is a real surface here.
            loading *= (Hprev - surface.modulus()) / Hprev;
        }
        double corrected[6];
        sum(s, 1.0, normal, -2.0 * G * loading, corrected);
        trialStress.setDeviatorAndMean(corrected, trialStress.mean());
        scaleDeviatorOntoSurface(trialStress, surfaces, k);
        if (k < n && crossesNextSurface()) {
            activeSurface++;
            crossed = 1;
            continue;
        }
        return;
    }
}

void PressureIndependMultiYield::scaleDeviatorOntoSurface(
    T2Vector &stress, const std::vector<MultiYieldSurface> &list, int k) const {
    const int n = parameterSets()[setIndex].numberOfSurfaces;
    const double size = list[k].size();
    const double *alpha = list[k].centerData();
    double F = yieldFunction(stress, list, k);
    // On an inner surface only a stress inside it is pushed out; one outside is left, because
    // updateActiveSurface will bring the surface to it. For size 10 and L = 8 the factor is 0.25,
    // and 8 * 1.25 = 10.
    if (k < n) {
        // Each pass puts the stress on the surface up to rounding; the cap
        // only guards against a surface of no size.
        for (int pass = 0; F < 0.0 && pass < 100; pass++) {
            const double L = std::sqrt(F + size * size);
            double factor = (size - L) / L;
            // A tiny positive step keeps the stress moving outward when rounding leaves almost no
            // distance.
            if (factor < 1.0e-13)
                factor = 1.0e-13;
            const double *s = stress.deviatorData();
            double moved[6];
            for (int c = 0; c < 6; c++)
                moved[c] = s[c] + factor * (s[c] - alpha[c]);
            stress.setDeviatorAndMean(moved, stress.mean());
            F = yieldFunction(stress, list, k);
        }
    } else if (std::fabs(F) > LOW_LIMIT) {
        // The outermost surface is corrected from either side, by scaling about the origin where
        // its centre stays.
        const double factor = size / std::sqrt(size * size + F);
        const double *s = stress.deviatorData();
        double scaled[6];
        for (int c = 0; c < 6; c++)
            scaled[c] = s[c] * factor;
        stress.setDeviatorAndMean(scaled, stress.mean());
    }
}

// Moves the active surface so that it passes through the trial stress and can meet the next one
// without cutting it. In one dimension, sizes 10 and 20 centred at zero and a stress of 12 give X
// = 1.667, a direction of 10 and Y = 0.2, so the centre moves to 2. The outermost surface does not
// move. A negative return fails the trial.
int PressureIndependMultiYield::updateActiveSurface() {
    const int n = parameterSets()[setIndex].numberOfSurfaces;
    const int k = activeSurface;
    if (k == n)
        return 0;
    const MultiYieldSurface &active = surfaces[k];
    const MultiYieldSurface &next = surfaces[k + 1];
    double t1[6], t2[6];
    sum(trialStress.deviatorData(), 1.0, active.centerData(), -1.0, t1);
    sum(active.centerData(), 1.0, next.centerData(), -1.0, t2);
    const double t1t1 = doubleContraction(t1, t1);
    double X = 0.0;
    // X stretches the line from the active centre through the stress until it meets the next
    // surface. The 2/3 converts a squared size to the plain contraction d:d.
    if (!second_order_eqn(t1t1, 2.0 * doubleContraction(t1, t2),
                          doubleContraction(t2, t2) - 2.0 / 3.0 * next.size() * next.size(), 0, X))
        return -1;
    if (std::fabs(X - 1.0) < LOW_LIMIT)
        X = 1.0;
    // Below 1 the stress already lies beyond the next surface, which correctStress should have
    // dealt with, so no valid direction exists.
    if (X < 1.0) {
        *consoleStream << "FATAL:PressureIndependMultiYield::updateActiveSurface(): error in "
                          "Direction of surface motion."
                       << "\n";
        return -1;
    }
    const double r = active.size() / next.size();
    double t[6];
    const double *alphaK = active.centerData();
    const double *alphaNext = next.centerData();
    // The direction runs from the point of the active surface that shares its normal with the
    // target to the target itself, so the two surfaces come to touch there with a common normal.
    for (int c = 0; c < 6; c++)
        t[c] = (1.0 - r) * (alphaK[c] + X * t1[c]) - alphaK[c] + r * alphaNext[c];
    T2Vector motion;
    motion.setFull(t);
    const double *t3 = motion.deviatorData();
    if (motion.deviatorNorm() < LOW_LIMIT)
        return 0;
    const double A = doubleContraction(t3, t3);
    double B = -2.0 * doubleContraction(t1, t3);
    if (std::fabs(B) < LOW_LIMIT)
        B = 0.0;
    const double C = t1t1 - 2.0 / 3.0 * active.size() * active.size();
    // The stress is already on the surface, up to rounding, and no motion is needed.
    if (std::fabs(C) < LOW_LIMIT || std::fabs(C) / t1t1 < LOW_LIMIT)
        return 0;
    if (B > 0.0 || C < 0.0) {
        *consoleStream
            << "FATAL:PressureIndependMultiYield::updateActiveSurface(): error in surface motion.\n"
            << "A= " << A << " B= " << B << " C= " << C << " (t1&&t1)= " << t1t1 << "\n";
        return -1;
    }
    double Y = 0.0;
    // Solves |t1 - Y t3| = radius, the condition that the moved surface passes through the stress.
    if (!second_order_eqn(A, B, C, 1, Y))
        return -1;
    double moved[6];
    for (int c = 0; c < 6; c++)
        moved[c] = alphaK[c] + Y * t3[c];
    surfaces[k].setCenter(moved);
    return 0;
}

int PressureIndependMultiYield::computeTrialStress() {
    ParameterSet &set = parameterSets()[setIndex];
    trialStage = set.stage;
    if (set.stage != 1) {
        elasticTrialStress(getShearModulus(), getBulkModulus(), scratch().tangent6);
        return 0;
    }
    if (plasticSwitchDone == 0)
        switchToPlastic();
    // Every trial starts again from the committed surfaces, so repeated iterations within a step
    // do not accumulate motion.
    surfaces = committedSurfaces;
    activeSurface = committedActiveSurface;
    scratch().subIncrement = strainIncrement;

    elasticPredictor(currentStress);
    if (isUnloading()) {
        // After a reversal the stress re-enters the elastic region, so the inner surfaces are
        // gathered at the stress before the active index is cleared.
        alignInnerSurfaces();
        activeSurface = 0;
    }
    const int numSubIncrements = subdivideStrainIncrement();
    for (int i = 0; i < numSubIncrements; i++) {
        // The first sub-step starts from the committed stress and later ones from the running
        // trial, so the parts add up to the whole increment.
        elasticPredictor(i == 0 ? currentStress : trialStress);
        if (activeSurface == 0 && !crossesNextSurface())
            continue;
        if (activeSurface == 0)
            activeSurface = 1;
        correctStress(0);
        if (updateActiveSurface() < 0) {
            *consoleStream << "PressureIndependMultiYield::setTrialStrain - material " << getTag()
                           << " cannot move its yield surfaces; the trial fails\n";
            trialStage = -1;
            return -1;
        }
    }
    // The volumetric response is elastic.
    trialStress.setDeviatorAndMean(trialStress.deviatorData(),
                                   3.0 * getBulkModulus() * strainIncrement.mean() +
                                       currentStress.mean());
    return 0;
}

// Subtracts the plastic part of the active surface from the elastic matrix. Along q the stiffness
// drops from 2G to 2GH / (2G + H), so G = 100 and H = 200 leave 100, and the outermost surface
// leaves none. Asking for the tangent in stage 1 can itself trigger the plastic switch.
void PressureIndependMultiYield::formTangent(Matrix &D) {
    const ParameterSet &set = parameterSets()[setIndex];
    const double G = getShearModulus();
    multiyield::elasticTangent(G, getBulkModulus(), D);
    if (set.stage != 1)
        return;
    if (plasticSwitchDone == 0)
        switchToPlastic();
    const int k = committedActiveSurface;
    if (k < 1)
        return;
    const MultiYieldSurface &surface = committedSurfaces[k];
    double q[6];
    sum(currentStress.deviatorData(), 1.0, surface.centerData(), -1.0, q);
    // The 6 is 4 times 1.5: q is not normalised, and on the surface q:q is 2/3 of the squared
    // size.
    const double a =
        6.0 * G * G / (surface.modulus() + 2.0 * G) / (surface.size() * surface.size());
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 6; j++)
            D(i, j) -= a * q[i] * q[j];
}

const Matrix &PressureIndependMultiYield::getTangent() {
    Scratch &w = scratch();
    if (setIndex < 0) {
        w.tangent3.Zero();
        return w.tangent3;
    }
    formTangent(w.tangent6);
    if (parameterSets()[setIndex].nd == 3)
        return w.tangent6;
    multiyield::planeStrainTangent(w.tangent6, w.tangent3);
    return w.tangent3;
}

const Matrix &PressureIndependMultiYield::getInitialTangent() {
    Scratch &w = scratch();
    if (setIndex < 0) {
        w.tangent3.Zero();
        return w.tangent3;
    }
    // Elastic whatever the stage, and without triggering the plastic switch, but it does carry the
    // present confinementFactor.
    multiyield::elasticTangent(getShearModulus(), getBulkModulus(), w.tangent6);
    if (parameterSets()[setIndex].nd == 3)
        return w.tangent6;
    multiyield::planeStrainTangent(w.tangent6, w.tangent3);
    return w.tangent3;
}

// The message: an ID [tag, n, stage, nd, set index], then a Vector of the
// set's values and the committed state. Besides what the surfaces need, it
// carries the reference moduli, the confinement factor and the initial
// surfaces, so that a received object goes on (and returns to its start)
// as the one sent.
int PressureIndependMultiYield::sendSelf(int commitTag, ObjectChannel &channel) {
    if (setIndex < 0)
        return -1;
    const ParameterSet &set = parameterSets()[setIndex];
    const int n = set.numberOfSurfaces;
    int result = sendHeader(commitTag, channel);
    if (result < 0)
        return result;
    // 23 leading values, 8 per surface, 3 moduli and factors, and 2 per initial surface. With n =
    // 20 this is 226 values, the extra block starts at 183 and the initial surfaces at 186.
    Vector data(10 * n + 26);
    data(0) = set.rho;
    // These are scaled moduli; recvSelf restores its state from the reference moduli and the
    // factor in the extra block.
    data(1) = getShearModulus();
    data(2) = getBulkModulus();
    data(3) = set.frictionAngle;
    data(4) = set.peakShearStrain;
    data(5) = set.refPress;
    data(6) = set.cohesion;
    data(7) = set.pressDependCoe;
    data(8) = set.residualPress;
    data(9) = plasticSwitchDone;
    data(10) = committedActiveSurface;
    for (int i = 0; i < 6; i++) {
        data(11 + i) = currentStress.componentData()[i];
        data(17 + i) = currentStrain.componentData()[i];
    }
    putSurfaces(data, 23);
    const int extra = 8 * n + 23;
    data(extra) = set.refShearModulus;
    data(extra + 1) = set.refBulkModulus;
    data(extra + 2) = confinementFactor;
    putInitialSurfaces(data, extra + 3);
    return result + sendValues(commitTag, channel, data);
}

int PressureIndependMultiYield::recvSelf(int commitTag, ObjectChannel &channel,
                                         FEM_ObjectBroker &) {
    ID idData(5);
    int result = recvHeader(commitTag, channel, idData);
    if (result < 0)
        return result;
    const int n = idData(1);
    Vector data(10 * n + 26);
    const int received = recvValues(commitTag, channel, data);
    if (received < 0)
        return received;
    // The index is checked before the object or its set is changed, because it is later used to
    // address the surfaces.
    if (receivedActiveSurface(data(10), n) < 0)
        return -1;
    setTag(idData(0));
    setIndex = idData(4);
    // A process that holds fewer sets is given the missing ones; the
    // received values fill this one.
    std::vector<ParameterSet> &sets = parameterSets();
    if (static_cast<int>(sets.size()) <= setIndex)
        sets.resize(setIndex + 1);
    // Taken after the resize, which may move the sets. Filling it affects each local object that
    // uses the same index.
    ParameterSet &set = sets[setIndex];
    set.stage = idData(2);
    set.nd = idData(3);
    set.numberOfSurfaces = n;
    set.rho = data(0);
    set.frictionAngle = data(3);
    set.peakShearStrain = data(4);
    set.refPress = data(5);
    set.cohesion = data(6);
    set.pressDependCoe = data(7);
    set.residualPress = data(8);
    plasticSwitchDone = intFromReceived(data(9));
    committedActiveSurface = intFromReceived(data(10));
    double stress[6], strain[6];
    for (int i = 0; i < 6; i++) {
        stress[i] = data(11 + i);
        strain[i] = data(17 + i);
    }
    currentStress.setFull(stress);
    currentStrain.setFull(strain);
    takeSurfaces(data, 23, n);
    const int extra = 8 * n + 23;
    set.refShearModulus = data(extra);
    set.refBulkModulus = data(extra + 1);
    confinementFactor = data(extra + 2);
    takeInitialSurfaces(set, data, extra + 3, n);
    // Runs once the committed stress, strain, surfaces and factor are in place, since it continues
    // from them.
    resumeFromCommitted(set.stage);
    return result + received;
}
