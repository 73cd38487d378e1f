/*
 * Computes stress and tangent of a pressure-dependent soil whose yield surfaces are nested cones
 * in stress space, with sizes given as stress ratios. The constructor checks the input, adds a
 * parameter set to a class-wide list and has buildSurfaces derive the cones; objects reach their
 * set through setIndex. computeTrialStress branches on the set's stage, and in stage 1
 * plasticStress restarts from the committed state, splits the strain increment and runs predictor,
 * correction and surface motion for the sub-steps. plasticPotential decides between contraction,
 * dilation and a locked stress, and keeps its memory in trial, which commitPlasticExtra copies to
 * committed. Mean stress is negative in compression throughout.
 */
#include "material/continuum/PressureDependMultiYield.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "material/continuum/MultiYieldSupport.h"
#include "persistence/ObjectChannel.h"

namespace {

const int thisClassTag = classTags::ndMaterial::PressureDependMultiYield;
const double pi = 3.14159265358979;

// One parameter set: what every copy of one construction shares. The
// atmospheric pressure is kept per set, so that two materials given
// different values each keep their own; the initial surfaces are kept to
// return to the virgin state.
struct ParameterSet : multiyield::CommonParameters {
    double phaseTransformAngle = 0.0;
    double contractionParam1 = 0.0;
    double dilationParam1 = 0.0;
    double dilationParam2 = 0.0;
    double liquefactionParam1 = 0.0;
    double liquefactionParam2 = 0.0;
    double liquefactionParam4 = 0.0;
    double e = 0.6;
    double volLimit1 = 0.9;
    double volLimit2 = 0.02;
    double volLimit3 = 0.7;
    // The stress ratio that belongs to phaseTransformAngle; plasticPotential divides by it, so it
    // has to be positive.
    double ptRatio = 0.0;
    // Zero switches the volumetric hardening off in both elasticPredictor and formTangent.
    double Hv = 0.0;
    double Pv = 1.0;
    double atmPress = 101.0;
    // Shear strain at which the backbone reaches ptRatio at the reference pressure; updatePPZ
    // scales it to other pressures.
    double ptStrain = 0.0;
};

// Objects keep an index into this list and not a pointer, because adding a set may move the whole
// vector. A reference to an element must therefore be taken after the last push_back or resize and
// not be held across the construction of another material.
std::vector<ParameterSet> &parameterSets() {
    static std::vector<ParameterSet> sets;
    return sets;
}

// The class-wide scratch: the sub-step increment, the total strain at the
// end of the current sub-step, and the tangents handed out by reference.
struct Scratch {
    T2Vector subIncrement;
    T2Vector subStepStrain;
    Matrix tangent6{6, 6};
    Matrix tangent3{3, 3};
};

// Shared by all objects of the class, so a tangent returned by reference holds its values only
// until another call on any such material writes it. The sub-step strains must be set by
// plasticStress before strainSince, updatePPZ or isCriticalState read them.
Scratch &scratch() {
    static Scratch s;
    return s;
}

// Forms fa * a + fb * b over the six components. Each output depends on its own index alone, so
// out may be the same array as a or b.
void sum(const double *a, double fa, const double *b, double fb, double *out) {
    for (int i = 0; i < 6; i++)
        out[i] = fa * a[i] + fb * b[i];
}

// Turns a friction angle in degrees into the slope of the cone, the ratio of deviatoric stress to
// confinement in triaxial compression. For 30 degrees the sine is 0.5 and the result 3.0 / 2.5 =
// 1.2. buildSurfaces uses the inverse, sin = 3M / (M + 6), for a given curve.
double ratioOfAngle(double degrees) {
    const double s = std::sin(degrees * pi * 0.005555555555555556);
    return 6.0 * s / (3.0 - s);
}

void refuse(const char *message) {
    *consoleStream << "FATAL:PressureDependMultiYield:: " << message << "\n";
}

void correctWith(const char *warning, const char *action) {
    *consoleStream << "WARNING:PressureDependMultiYield:: " << warning << "\n" << action << "\n";
}

} // namespace

// Results of buildSurfaces, held apart from the parameter set until the whole construction has
// succeeded. sizes and moduli have n + 1 entries, so that surface i sits at index i and entry 0
// stays unused.
struct PressureDependMultiYield::Built {
    std::vector<double> sizes;
    std::vector<double> moduli;
    double frictionAngle;
    double phaseTransformAngle;
    double residualPress;
    double ptRatio;
    double ptStrain;
};

// The checks come first and return before anything is added to the class-wide list, so refused
// input leaves no parameter set behind. Values that can be mended are changed with a warning, and
// the order matters: the phase transformation angle is compared with a friction angle that has
// already been found to lie between 0 and 90.
PressureDependMultiYield::PressureDependMultiYield(
    int tag, int nd, double rho, double refShearModul, double refBulkModul, double frictionAng,
    double peakShearStra, double refPress, double pressDependCoe, double phaseTransformAngle,
    double contractionParam1, double dilationParam1, double dilationParam2,
    double liquefactionParam1, double liquefactionParam2, double liquefactionParam4,
    int numberOfYieldSurf, const double *surfaceData, double e, double volLimit1, double volLimit2,
    double volLimit3, double atm, double cohesi, double Hv, double Pv)
    : MultiYieldBase(tag, thisClassTag), modulusFactorValue(0.0), elasticReferenceMean(0.0),
      ptStrain(0.0), minCommittedMean(0.0), lastSubSteps(0) {
    // Input the model cannot use is refused here, so that the command fails
    // instead of the program ending.
    if (nd != 2 && nd != 3) {
        *consoleStream << "FATAL:PressureDependMultiYield:: dimension error"
                       << "\n"
                       << "Dimension has to be 2 or 3, you give nd= " << nd << "\n";
        return;
    }
    if (refShearModul <= 0) {
        refuse("refShearModulus <= 0");
        return;
    }
    if (refBulkModul <= 0) {
        refuse("refBulkModulus <= 0");
        return;
    }
    if (frictionAng <= 0.) {
        refuse("frictionAngle <= 0");
        return;
    }
    if (frictionAng >= 90.) {
        refuse("frictionAngle >= 90");
        return;
    }
    if (phaseTransformAngle <= 0.) {
        refuse("phaseTransformAng <= 0");
        return;
    }
    // Above the friction angle the phase-transformation line would lie outside the outermost cone
    // and no stress could reach it. Equal angles are allowed.
    if (phaseTransformAngle > frictionAng) {
        correctWith("phaseTransformAng > frictionAng", "Will set phaseTransformAng = frictionAng.");
        phaseTransformAngle = frictionAng;
    }
    if (cohesi < 0) {
        correctWith("cohesion < 0", "Will reset cohesion to zero.");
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
    // The curve is dropped along with the count, because it is read as two numbers per surface and
    // cannot be matched to the 10 surfaces used instead. The hyperbolic backbone then takes its
    // place.
    if (numberOfYieldSurf <= 0) {
        correctWith("numberOfSurfaces <= 0", "Will use 10 yield surfaces.");
        numberOfYieldSurf = 10;
        surfaceData = nullptr;
    }
    // A given curve stays in use after the cut, and its first 40 points are the ones read.
    if (numberOfYieldSurf > 40) {
        *consoleStream << "WARNING:PressureDependMultiYield::PressureDependMultiYield: "
                          "numberOfSurfaces > 40"
                       << "\n"
                       << "Will use 40 yield surfaces."
                       << "\n";
        numberOfYieldSurf = 40;
    }
    if (volLimit1 < 0) {
        correctWith("volLim1 < 0", "Will reset volLimit to 0.8");
        volLimit1 = 0.8;
    }
    if (rho < 0) {
        refuse("rho <= 0");
        return;
    }
    if (e < 0) {
        refuse("e <= 0");
        return;
    }
    // An atmospheric pressure of no size would make every pressure ratio
    // of the critical-state rule infinite.
    if (!(atm > 0.0)) {
        refuse("atmospheric pressure <= 0");
        return;
    }

    ParameterSet candidate;
    candidate.nd = nd;
    candidate.rho = rho;
    candidate.refShearModulus = refShearModul;
    candidate.refBulkModulus = refBulkModul;
    candidate.frictionAngle = frictionAng;
    candidate.peakShearStrain = peakShearStra;
    // Stored negative, in the sign of a compressive mean stress, so that it can be compared with
    // stress.mean() directly. Formulas that need the positive pressure write -set.refPress.
    candidate.refPress = -refPress;
    candidate.cohesion = cohesi;
    candidate.pressDependCoe = pressDependCoe;
    candidate.numberOfSurfaces = numberOfYieldSurf;
    candidate.phaseTransformAngle = phaseTransformAngle;
    candidate.contractionParam1 = contractionParam1;
    candidate.dilationParam1 = dilationParam1;
    candidate.dilationParam2 = dilationParam2;
    candidate.liquefactionParam1 = liquefactionParam1;
    candidate.liquefactionParam2 = liquefactionParam2;
    candidate.liquefactionParam4 = liquefactionParam4;
    candidate.e = e;
    candidate.volLimit1 = volLimit1;
    candidate.volLimit2 = volLimit2;
    candidate.volLimit3 = volLimit3;
    candidate.atmPress = atm;
    candidate.Hv = Hv;
    candidate.Pv = Pv;
    // The candidate enters the list before the surfaces are built, because buildSurfaces reads its
    // input through setIndex. It must be the last entry at that point, since pop_back is how a
    // failed build takes it out again.
    std::vector<ParameterSet> &sets = parameterSets();
    sets.push_back(candidate);
    setIndex = static_cast<int>(sets.size()) - 1;
    Built built;
    if (!buildSurfaces(tag, surfaceData, built)) {
        sets.pop_back();
        setIndex = -1;
        return;
    }
    // buildSurfaces may have changed the friction angle and the phase transformation angle, which
    // for a given curve follow from the curve, so the set takes over the values the surfaces were
    // really built with.
    ParameterSet &set = sets[setIndex];
    set.frictionAngle = built.frictionAngle;
    set.phaseTransformAngle = built.phaseTransformAngle;
    set.residualPress = built.residualPress;
    set.ptRatio = built.ptRatio;
    set.ptStrain = built.ptStrain;
    set.initialSizes = built.sizes;
    set.initialModuli = built.moduli;
    // Comes last, because the virgin state is formed from the finished set, the initial surfaces
    // and ptStrain included.
    revertToStart();
}

PressureDependMultiYield::PressureDependMultiYield()
    : MultiYieldBase(0, thisClassTag), modulusFactorValue(0.0), elasticReferenceMean(0.0),
      ptStrain(0.0), minCommittedMean(0.0), lastSubSteps(0) {}

PressureDependMultiYield::~PressureDependMultiYield() = default;

// The reference points into the class-wide list and ends its life when that list grows.
multiyield::CommonParameters &PressureDependMultiYield::commonParameters(int setIndex) {
    return parameterSets()[setIndex];
}

double PressureDependMultiYield::deviatorMeasure() const {
    return currentStress.deviatorRatio(parameterSets()[setIndex].residualPress);
}

double PressureDependMultiYield::backboneShearModulus() const {
    return parameterSets()[setIndex].refShearModulus;
}

// Accepts the dilatancy memory of the trial. The most compressive mean is the lowest number: from
// -100, a committed mean of -80 leaves minCommittedMean alone and one of -120 lowers it.
void PressureDependMultiYield::commitPlasticExtra() {
    committed = trial;
    if (currentStress.mean() < minCommittedMean)
        minCommittedMean = currentStress.mean();
}

void PressureDependMultiYield::resetExtra() {
    const ParameterSet &set = parameterSets()[setIndex];
    modulusFactorValue = 0.0;
    // Here the reference pressure serves as a mark that no elastic mean has been taken yet;
    // stage2Factor looks for exactly this value and replaces it on first use.
    elasticReferenceMean = set.refPress;
    ptStrain = set.ptStrain;
    committed = DilatancyState();
    trial = committed;
    minCommittedMean = 0.0;
    lastSubSteps = 0;
}

// Derives sizes and plastic moduli of the n surfaces from a backbone curve, taken at the reference
// pressure. Without a curve a hyperbola through the strength at peakShearStrain is cut into n
// equal stress steps; with one, its points of shear strain and modulus ratio become the surfaces.
// Between two points the slope of the backbone gives the modulus of the inner one. The outermost
// surface has modulus 0, so the stress flows there without hardening. Returns false after a
// message when the input gives no usable cone.
bool PressureDependMultiYield::buildSurfaces(int tag, const double *curve, Built &built) {
    const ParameterSet &set = parameterSets()[setIndex];
    const int n = set.numberOfSurfaces;
    const double G = set.refShearModulus;
    double phi = set.frictionAngle;
    double phiPT = set.phaseTransformAngle;
    const double coh = set.cohesion;
    const double gammaMax = set.peakShearStrain;
    const double pRef = -set.refPress;
    built.sizes.assign(n + 1, 0.0);
    built.moduli.assign(n + 1, 0.0);
    built.ptStrain = 0.0;
    double pr = 0.0;
    double ptRatio = 0.0;

    // Splits the backbone slope E into elastic and plastic parts acting in series, 1/E = 1/(2G) +
    // 1/H. With G = 100 and E = 50, H = 10000 / 150 = 66.7. A slope as steep as the elastic one
    // leaves no plastic strain, which the bound 1.0e30 stands for.
    auto plasticModulus = [G](double E) {
        if (2.0 * G - E <= 0.0)
            return 1.0e30;
        double H = 2.0 * G * E / (2.0 * G - E);
        if (H < 0.0)
            H = 0.0;
        if (H > 1.0e30)
            H = 1.0e30;
        return H;
    };

    if (curve == nullptr) {
        const double M = ratioOfAngle(phi);
        ptRatio = ratioOfAngle(phiPT);
        // Moves the apex of the cones into tension far enough to give the cohesion its strength at
        // zero pressure. The floor of 0.01 keeps residualPress - mean positive even for a
        // cohesionless soil at zero mean stress, and later formulas divide by that distance.
        pr = 2.0 * coh / M;
        if (pr < 0.01)
            pr = 0.01;
        const double hRef = pRef + pr;
        // Octahedral shear strength at the reference pressure. The ratios r1 below undo the same
        // factor, so the outermost size comes out as M itself.
        const double tauMax = std::sqrt(2.0) * hRef * M / 3.0;
        // The strength has to be reached below the initial elastic line; otherwise the denominator
        // of gammaR is zero or negative and no hyperbola passes through the peak point.
        if (gammaMax * G <= tauMax) {
            *consoleStream << "FATAL:PressureDependMultiYield:: peakShearStra too small for the "
                              "strength: G x peakShearStra = "
                           << G * gammaMax << " <= " << tauMax << "\n";
            return false;
        }
        // Chosen so that the hyperbola meets the strength exactly at gammaMax. With G = 1000,
        // gammaMax = 0.1 and tauMax = 50, gammaR = 5 / (100 - 50) = 0.1, and the strain formula
        // below returns 5 / (100 - 50) = 0.1 for tau = 50.
        const double gammaR = tauMax * gammaMax / (gammaMax * G - tauMax);
        const double dTau = tauMax / n;
        for (int i = 1; i <= n; i++) {
            const double tau1 = i * dTau;
            const double tau2 = tau1 + dTau;
            const double r1 = 3.0 * tau1 / std::sqrt(2.0) / hRef;
            const double r2 = 3.0 * tau2 / std::sqrt(2.0) / hRef;
            const double gamma1 = tau1 * gammaR / (gammaR * G - tau1);
            const double gamma2 = tau2 * gammaR / (gammaR * G - tau2);
            // Linear interpolation between two surfaces of the strain at the phase-transformation
            // ratio. A ratio below the first surface meets no interval and leaves ptStrain at 0.
            if (r1 <= ptRatio && ptRatio <= r2)
                built.ptStrain = gamma2 - (gamma2 - gamma1) * (r2 - ptRatio) / (r2 - r1);
            const double E = 2.0 * (tau2 - tau1) / (gamma2 - gamma1);
            built.sizes[i] = r1;
            built.moduli[i] = i == n ? 0.0 : plasticModulus(E);
        }
    } else {
        // The curve holds pairs of shear strain and G/Gmax, and the stress is their product with
        // G. Copying to index 1 upwards keeps the points aligned with the surface numbers.
        std::vector<double> gamma(n + 1), tau(n + 1);
        for (int j = 1; j <= n; j++) {
            gamma[j] = curve[2 * (j - 1)];
            tau[j] = G * curve[2 * (j - 1) + 1] * gamma[j];
        }
        // X is the cone slope that the last point of the curve implies once the cohesion's share
        // is taken off, and sinPhi is ratioOfAngle solved for the sine. X = 1.2 gives 3.6 / 7.2 =
        // 0.5, a friction angle of 30 degrees. The angle passed to the constructor is not used for
        // this cone.
        const double X = (std::sqrt(3.0) * tau[n] - 2.0 * coh) / pRef;
        const double sinPhi = 3.0 * X / (X + 6.0);
        // A curve that gives the cone no opening (X = 0) has no apex either:
        // it is refused with the negative ones.
        if (!(sinPhi > 0.0 && sinPhi <= 1.0)) {
            *consoleStream << "\nNDMaterial " << tag
                           << ": Invalid friction angle, please modify ref. pressure or G/Gmax "
                              "curve."
                           << "\n";
            return false;
        }
        pr = 2.0 * coh / X;
        if (pr < 0.01)
            pr = 0.01;
        phi = std::asin(sinPhi) * 180.0 / pi;
        *consoleStream << "\nNDMaterial " << tag << ": Friction angle is " << phi << "\n"
                       << "\n";
        // The first comparison in the constructor used the given friction angle; the curve may
        // have produced a smaller one, so the limit is applied again before ptRatio is formed.
        if (phi < phiPT) {
            *consoleStream << "\nNDMaterial " << tag << ": phase Transformation Angle > friction "
                           << "Angle,"
                           << "will set phase Transformation Angle = friction Angle.\n"
                           << "\n";
            phiPT = phi;
        }
        ptRatio = ratioOfAngle(phiPT);
        const double h = pRef + pr;
        // Stops one short of n, because the modulus of surface i needs the point after it.
        for (int i = 1; i < n; i++) {
            // The factor sqrt(3) turns a simple-shear stress into the deviatoric stress measure;
            // division by the distance from the apex makes it a ratio. The interpolated strain is
            // multiplied by sqrt(6) / 3, which turns a simple-shear strain into an octahedral one.
            const double ri = std::sqrt(3.0) * tau[i] / h;
            const double rNext = std::sqrt(3.0) * tau[i + 1] / h;
            if (ri <= ptRatio && ptRatio <= rNext)
                built.ptStrain =
                    (gamma[i + 1] - (gamma[i + 1] - gamma[i]) * (rNext - ptRatio) / (rNext - ri)) *
                    2.449489742783178 / 3.0;
            const double E = 2.0 * (tau[i + 1] - tau[i]) / (gamma[i + 1] - gamma[i]);
            double H = 1.0e30;
            if (2.0 * G - E > 0.0) {
                H = 2.0 * G * E / (2.0 * G - E);
                // A curve whose stress falls from one point to the next has E < 0 and so a
                // negative H, which would mean softening; a flat piece gives H = 0 and is refused
                // as well.
                if (!(H > 0.0)) {
                    *consoleStream << "\nNDMaterial " << tag << ": Surface " << i
                                   << " has plastic modulus < 0.\n Please modify G/Gmax curve.\n"
                                   << "\n";
                    return false;
                }
                if (H > 1.0e30)
                    H = 1.0e30;
            }
            built.sizes[i] = ri;
            built.moduli[i] = H;
        }
        // The outermost surface is the last point of the curve; a curve of
        // one point is that surface alone.
        built.sizes[n] = std::sqrt(3.0) * tau[n] / h;
        built.moduli[n] = 0.0;
    }
    built.frictionAngle = phi;
    built.phaseTransformAngle = phiPT;
    built.residualPress = pr;
    built.ptRatio = ptRatio;
    return true;
}

double PressureDependMultiYield::getResidualPress() const {
    return setIndex >= 0 ? parameterSets()[setIndex].residualPress : 0.0;
}

double PressureDependMultiYield::getPhaseTransformRatio() const {
    return setIndex >= 0 ? parameterSets()[setIndex].ptRatio : 0.0;
}

double PressureDependMultiYield::modulusFactor(const T2Vector &stress) const {
    const ParameterSet &set = parameterSets()[setIndex];
    const double pr = set.residualPress;
    const double pRef = -set.refPress;
    double f = std::pow((pr - stress.mean()) / (pRef + pr), set.pressDependCoe);
    if (!(f >= 1.0e-10))
        f = 1.0e-10;
    return f;
}

// The pressure factor of the stage that is elastic but pressure dependent. The first call stores
// the committed mean and later calls reuse it, so the moduli stay constant although the stress
// goes on changing; resetExtra sets the mark back. The base is checked before the power, so a
// negative one does not reach std::pow.
double PressureDependMultiYield::stage2Factor() {
    const ParameterSet &set = parameterSets()[setIndex];
    if (elasticReferenceMean == set.refPress)
        elasticReferenceMean = currentStress.mean();
    const double pr = set.residualPress;
    const double x = (pr - elasticReferenceMean) / (-set.refPress + pr);
    if (x <= 1.0e-10)
        return 1.0e-10;
    double f = std::pow(x, set.pressDependCoe);
    if (f < 1.0e-10)
        f = 1.0e-10;
    return f;
}

// Negative inside surface k, zero on it and positive outside. The centre is a ratio and is
// multiplied by the distance h from the apex, as is the size, which makes the surface a cone. With
// the centre at zero, h = 100 and size 0.5 the limit is 50, and a deviatoric stress measure of 60
// gives 3600 - 2500 = 1100. With this sign rule the axis of the cone lies at -h times the stored
// centre.
double PressureDependMultiYield::yieldFunction(const T2Vector &stress,
                                               const std::vector<MultiYieldSurface> &list,
                                               int k) const {
    const double pr = parameterSets()[setIndex].residualPress;
    const double h = pr - stress.mean();
    double d[6];
    sum(stress.deviatorData(), 1.0, list[k].centerData(), h, d);
    const double size = h * list[k].size();
    return 1.5 * doubleContraction(d, d) - size * size;
}

// Removes the drift left by a correction, with the mean unchanged. For an inner surface a stress
// inside the cone is moved outward along the line from its axis, and one outside is left for the
// surface motion to deal with. For the outermost surface the stress is brought back from either
// side by scaling the deviator about zero, which agrees with yieldFunction while the centre of
// that surface is zero.
void PressureDependMultiYield::scaleDeviatorOntoSurface(T2Vector &stress,
                                                        const std::vector<MultiYieldSurface> &list,
                                                        int k) const {
    const ParameterSet &set = parameterSets()[setIndex];
    const int n = set.numberOfSurfaces;
    const double h = set.residualPress - stress.mean();
    const double size = h * list[k].size();
    const double *alpha = list[k].centerData();
    double F = yieldFunction(stress, list, k);
    if (k < n) {
        // Each pass puts the stress on the cone up to rounding; the cap only
        // guards against a surface of no size.
        for (int pass = 0; F < 0.0 && pass < 100; pass++) {
            // F + size * size is the squared distance from the cone's axis, so L is that distance.
            // With size 50 and L = 40 the factor is 0.25, which lengthens the distance to 50.
            const double L = std::sqrt(F + size * size);
            double factor = (size - L) / L;
            if (factor < 1.0e-13)
                factor = 1.0e-13;
            const double *s = stress.deviatorData();
            double moved[6];
            for (int c = 0; c < 6; c++)
                moved[c] = s[c] + factor * (s[c] + h * alpha[c]);
            stress.setDeviatorAndMean(moved, stress.mean());
            F = yieldFunction(stress, list, k);
        }
    } else if (std::fabs(F) > LOW_LIMIT) {
        const double factor = size / std::sqrt(F + size * size);
        const double *s = stress.deviatorData();
        double scaled[6];
        for (int c = 0; c < 6; c++)
            scaled[c] = s[c] * factor;
        stress.setDeviatorAndMean(scaled, stress.mean());
    }
}

// Hands the stress reached in an elastic stage over to the surfaces. It changes the committed
// state, although it runs inside a trial or a tangent request, and sets plasticSwitchDone first so
// that both callers skip it from then on. A tensile mean is cut to zero, and a stress without
// deviator needs no surfaces moved.
void PressureDependMultiYield::switchToPlastic() {
    plasticSwitchDone = 1;
    const int n = parameterSets()[setIndex].numberOfSurfaces;
    if (currentStress.mean() > 0.0)
        currentStress.setDeviatorAndMean(currentStress.deviatorData(), 0.0);
    if (currentStress.deviatorNorm() == 0.0)
        return;
    // Counts outward past the surfaces the stress lies outside of; the last one passed becomes
    // active. If even the outermost is exceeded, the stress is brought back onto it, since no
    // state outside it is allowed.
    committedActiveSurface = 0;
    while (committedActiveSurface < n &&
           yieldFunction(currentStress, committedSurfaces, committedActiveSurface + 1) > 0.0)
        committedActiveSurface++;
    if (committedActiveSurface == n)
        scaleDeviatorOntoSurface(currentStress, committedSurfaces, n);
    placeInitialSurfaces();
}

// Shifts the surfaces the stress has passed so that the stress lies on them. The factor f makes s
// + h * center equal to s * size * h / L, whose measure is size * h. With h = 100, L = 60 and size
// 0.5, f = -(1 - 50 / 60) / 100 = -0.00167, and 60 becomes 50. The outermost surface is left out
// and keeps its centre.
void PressureDependMultiYield::placeInitialSurfaces() {
    const int k = committedActiveSurface;
    if (k == 0)
        return;
    const ParameterSet &set = parameterSets()[setIndex];
    const int n = set.numberOfSurfaces;
    const double *s = currentStress.deviatorData();
    const double h = set.residualPress - currentStress.mean();
    const double L = std::sqrt(1.5 * doubleContraction(s, s));
    double center[6];
    const int last = k < n ? k : k - 1;
    for (int i = 1; i <= last; i++) {
        const double f = (1.0 - committedSurfaces[i].size() * h / L) / (-h);
        for (int c = 0; c < 6; c++)
            center[c] = s[c] * f;
        committedSurfaces[i].setCenter(center);
        surfaces[i] = committedSurfaces[i];
    }
    activeSurface = k;
}

// Takes one elastic step of subIncrement from base, with the moduli at the pressure of base, and
// writes trialStress. It also stores modulusFactorValue, which loadingFunction and correctStress
// use for the same sub-step, so it must run before them.
void PressureDependMultiYield::elasticPredictor(const T2Vector &base) {
    const ParameterSet &set = parameterSets()[setIndex];
    const T2Vector &sub = scratch().subIncrement;
    const double f = modulusFactor(base);
    modulusFactorValue = f;
    double d[6];
    sum(base.deviatorData(), 1.0, sub.deviatorData(), 2.0 * set.refShearModulus * f, d);
    double K = set.refBulkModulus * f;
    // Volumetric hardening on first loading beyond the most compressive
    // committed mean.
    const double previousMean = trialStress.mean();
    if (set.Hv != 0.0 && previousMean <= minCommittedMean && sub.mean() < 0.0) {
        // Elastic and hardening stiffness act in series, so the softer one governs: K = 100 with a
        // hardening term of 100 gives 50.
        const double t = std::pow(std::fabs(previousMean - set.residualPress), set.Pv);
        K = t * set.Hv * K / (t * set.Hv + K);
    }
    // The mean strain is a third of the volumetric strain, hence the factor 3. Tension is cut off
    // at zero, which keeps the stress on the compression side of the apex.
    double mean = 3.0 * K * sub.mean() + base.mean();
    if (mean > 0.0)
        mean = 0.0;
    trialStress.setDeviatorAndMean(d, mean);
}

// The unit gradient of yieldFunction at the given stress. Since the size and the position of the
// cone change with pressure, the gradient has a mean part as well as a deviatoric one; mean below
// is a third of the derivative of yieldFunction with respect to the mean stress. The list is an
// argument because the stress update needs the trial surfaces and formTangent the committed ones.
void PressureDependMultiYield::surfaceNormal(const T2Vector &stress,
                                             const std::vector<MultiYieldSurface> &list, int k,
                                             T2Vector &normal) const {
    const double pr = parameterSets()[setIndex].residualPress;
    const double m = stress.mean();
    const double h = pr - m;
    const double *s = stress.deviatorData();
    const double *alpha = list[k].centerData();
    const double r = list[k].size();
    double d[6];
    for (int c = 0; c < 6; c++)
        d[c] = 3.0 * (s[c] + h * alpha[c]);
    const double mean = (doubleContraction(alpha, alpha) - 2.0 / 3.0 * r * r) * (m - pr) -
                        doubleContraction(s, alpha);
    T2Vector direction;
    direction.setDeviatorAndMean(d, mean);
    const Vector &unit = direction.unitT2Vector();
    double u[6];
    for (int c = 0; c < 6; c++)
        u[c] = unit(c);
    normal.setFull(u);
}

// True when the elastic stress change points to the inner side of the active surface. The change
// runs from the committed stress to trialStress, so elasticPredictor must have been called; the
// argument decides where the normal is taken. Without an active surface there is nothing to unload
// from.
bool PressureDependMultiYield::isUnloading(const T2Vector &stress) const {
    if (activeSurface == 0)
        return false;
    T2Vector normal;
    surfaceNormal(stress, surfaces, activeSurface, normal);
    double change[6];
    sum(trialStress.componentData(), 1.0, currentStress.componentData(), -1.0, change);
    return doubleContraction(change, normal.componentData()) < 0.0;
}

void PressureDependMultiYield::alignInnerSurfaces() {
    const int k = activeSurface;
    if (k < 2)
        return;
    const double pr = parameterSets()[setIndex].residualPress;
    const double *s = currentStress.deviatorData();
    // Negative as long as the mean is not positive, because residualPress is at least 0.01 after a
    // build; the centre formula divides by it.
    const double x = currentStress.mean() - pr;
    const double *alpha = surfaces[k].centerData();
    const double rk = surfaces[k].size();
    double center[6];
    for (int i = 1; i < k; i++) {
        const double ratio = surfaces[i].size() / rk;
        for (int c = 0; c < 6; c++)
            center[c] = ((x * alpha[c] - s[c]) * ratio + s[c]) / x;
        surfaces[i].setCenter(center);
    }
}

// Chooses the number of sub-steps as the largest of three counts and leaves one share of the
// increment in scratch. Returns 0 for a zero increment, so that the caller's loop does not run,
// and -1 after a message when the count exceeds maxSubSteps. On the outermost surface it returns 1
// early, and the full increment plasticStress stored before the call stays in place.
int PressureDependMultiYield::subdivideStrainIncrement() {
    const ParameterSet &set = parameterSets()[setIndex];
    const int n = set.numberOfSurfaces;
    if (activeSurface == n)
        return 1;
    if (strainIncrement.isZero())
        return 0;
    const double f = modulusFactor(currentStress);
    const double h = set.residualPress - currentStress.mean();
    const double G = set.refShearModulus;
    double Gm = 2.0 * G * f;
    if (activeSurface > 0) {
        const double H = f * surfaces[activeSurface].modulus();
        // On an active surface the stiffness is the series value of 2G and the plastic modulus, so
        // the estimate below follows the expected real stress change and not the elastic one.
        Gm = 2.0 * (G * f) * H / (2.0 * G * f + H);
    }
    const double t = Gm * strainIncrement.deviatorNorm() * std::sqrt(0.3333333333333333);
    // The stress change is divided by the mean spacing of the surfaces, so that a sub-step crosses
    // about one of them. Adding 1 before rounding down makes the count at least 1; it is limited
    // to n.
    double m1 = std::floor(3.0 * t / std::sqrt(2.0) / (surfaces[n].size() * h / n) + 1.0);
    if (!(m1 <= n))
        m1 = n;
    // Limits the shear strain of a sub-step to about 1.0e-4: an octahedral shear strain of 0.00255
    // asks for 25. m3 does the same with about 1.0e-5 of mean strain, but for expansion alone,
    // since a compressive mean is negative and loses the comparison.
    const double m2 = std::floor(10000.0 * strainIncrement.octahedralShear(1));
    const double m3 = std::floor(99999.99999999999 * strainIncrement.mean());
    double count = m1;
    if (m2 > count)
        count = m2;
    if (m3 > count)
        count = m3;
    if (!(count <= multiyield::maxSubSteps)) {
        *consoleStream << "PressureDependMultiYield::setTrialStrain - material " << getTag()
                       << ": the strain increment would need " << count << " sub-steps, more than "
                       << multiyield::maxSubSteps << "; the trial fails\n";
        return -1;
    }
    const int numSteps = static_cast<int>(count);
    double part[6];
    const double *inc = strainIncrement.componentData();
    for (int i = 0; i < 6; i++)
        part[i] = inc[i] * (1.0 / numSteps);
    scratch().subIncrement.setFull(part);
    return numSteps;
}

// Projects trialStress onto the active surface along the line from the surface's axis, at
// unchanged mean. The result plus h * alpha has the length h * r, which is the condition of
// yieldFunction. A stress on the axis itself gives no direction, and its deviator is then taken as
// it is.
void PressureDependMultiYield::contactStress(T2Vector &contact) const {
    const double pr = parameterSets()[setIndex].residualPress;
    const double m = trialStress.mean();
    const double h = pr - m;
    const double *s = trialStress.deviatorData();
    const double *alpha = surfaces[activeSurface].centerData();
    const double r = surfaces[activeSurface].size();
    double d[6];
    sum(s, 1.0, alpha, h, d);
    const double L = std::sqrt(1.5 * doubleContraction(d, d));
    double c[6];
    if (L <= LOW_LIMIT) {
        for (int i = 0; i < 6; i++)
            c[i] = s[i];
    } else {
        for (int i = 0; i < 6; i++)
            c[i] = h * r / L * d[i] - h * alpha[i];
    }
    contact.setDeviatorAndMean(c, m);
}

// The plastic multiplier: the part of the trial stress beyond the contact point, measured along
// the normal and divided by the combined elastic and plastic stiffness A. Both stresses have the
// same mean, so the deviators suffice. The result is not negative, so plastic flow cannot run
// backwards.
double PressureDependMultiYield::loadingFunction(const T2Vector &contact, const T2Vector &normal,
                                                 double x, int crossed) const {
    const ParameterSet &set = parameterSets()[setIndex];
    const int n = set.numberOfSurfaces;
    const int k = activeSurface;
    const double f = modulusFactorValue;
    const double *q = normal.deviatorData();
    const double qm = normal.mean();
    double A = 2.0 * set.refShearModulus * f * doubleContraction(q, q) +
               9.0 * set.refBulkModulus * f * qm * x + f * surfaces[k].modulus();
    // A contracting potential makes the middle term of A negative and can bring the sum to zero or
    // below; half the plastic modulus is the lower limit. The outermost modulus is 0, so its inner
    // neighbour supplies the limit there.
    const double B = k == n ? f * surfaces[n - 1].modulus() : f * surfaces[k].modulus();
    if (A < B / 2.0)
        A = B / 2.0;
    if (!(A > 0.0))
        return 0.0;
    double over[6];
    sum(trialStress.deviatorData(), 1.0, contact.deviatorData(), -1.0, over);
    double L = doubleContraction(normal.componentData(), over) / A;
    if (L < 0.0)
        L = 0.0;
    if (crossed == 1) {
        const double Hprev = surfaces[k - 1].modulus();
        // After a crossing, the previous surface has already accounted for part of the plastic
        // strain, and just the difference in modulus is still due. Going from modulus 100 to 60
        // leaves a share of 0.4.
        L *= (Hprev - surfaces[k].modulus()) / Hprev;
    }
    return L;
}

// Returns the predicted stress to the active surface and moves on to the next surface while the
// corrected stress still lies beyond it. Returns 0 when the stress is corrected and 1 when it is
// locked, in which case the caller leaves the surfaces where they are. The order within a pass is
// fixed: contact point, normal, potential, multiplier.
int PressureDependMultiYield::correctStress(int crossed) {
    const ParameterSet &set = parameterSets()[setIndex];
    T2Vector contact, normal;
    for (;;) {
        const int k = activeSurface;
        contactStress(contact);
        surfaceNormal(contact, surfaces, k, normal);
        // This call also updates the dilatancy memory in trial, so it has to come before the test
        // of ppzState and must run once in a pass.
        const double x = plasticPotential(contact, normal);
        // Inside the zone of perfect plasticity the stress stays locked.
        if (x == 1.0e30 && (trial.ppzState == -1 || trial.ppzState == 1)) {
            trialStress = trial.lockStress;
            return 1;
        }
        const double L = loadingFunction(contact, normal, x, crossed);
        const double f = modulusFactorValue;
        const double G = set.refShearModulus;
        const double mt = trialStress.mean();
        // A negative x, contraction, moves the mean towards zero, and a positive x, dilation,
        // makes it more compressive.
        double newMean = mt - 3.0 * set.refBulkModulus * L * f * x;
        const double *q = normal.deviatorData();
        double d[6];
        if (newMean > 0.0) {
            // The deviatoric correction goes only as far as the mean reaches 0.
            double scale = 0.0;
            if (mt != newMean)
                scale = mt / (mt - newMean);
            // With a mean of -10 and a corrected value of +10 the scale is -10 / -20 = 0.5: half
            // the correction takes the mean to zero, so half of the deviatoric part is applied.
            sum(trialStress.deviatorData(), 1.0, q, -2.0 * G * L * f * scale, d);
            newMean = 0.0;
        } else {
            sum(trialStress.deviatorData(), 1.0, q, -2.0 * G * L * f, d);
        }
        trialStress.setDeviatorAndMean(d, newMean);
        scaleDeviatorOntoSurface(trialStress, surfaces, k);
        if (crossesNextSurface()) {
            activeSurface++;
            // Tells loadingFunction that the plastic flow of the earlier surface is already in
            // trialStress.
            crossed = 1;
            continue;
        }
        return 0;
    }
}

// Moves the active surface towards the next larger one so that it passes through the new stress
// without the two surfaces crossing. The line from the active axis through the stress is extended
// to the next surface, the motion is directed at that point, and a second quadratic gives the
// length of the move. The outermost surface stays put. Returns -1 after a failed quadratic or a
// contradictory motion, and the trial then fails.
int PressureDependMultiYield::updateActiveSurface() {
    const ParameterSet &set = parameterSets()[setIndex];
    const int n = set.numberOfSurfaces;
    const int k = activeSurface;
    if (k == n)
        return 0;
    const double pr = set.residualPress;
    const double mt = trialStress.mean();
    const double x = mt - pr;
    const double *st = trialStress.deviatorData();
    const double *alphaK = surfaces[k].centerData();
    const double *alphaNext = surfaces[k + 1].centerData();
    const double rk = surfaces[k].size();
    const double rNext = surfaces[k + 1].size();
    double t1[6], t2[6];
    for (int c = 0; c < 6; c++) {
        t1[c] = st[c] + (pr - mt) * alphaK[c];
        t2[c] = x * (alphaK[c] - alphaNext[c]);
    }
    const double t1t1 = doubleContraction(t1, t1);
    double X = 0.0;
    // X stretches t1 until it ends on the next surface. X = 1 means the stress is already there,
    // and X below 1 that it lies beyond, where no move is made.
    if (!second_order_eqn(t1t1, 2.0 * doubleContraction(t1, t2),
                          doubleContraction(t2, t2) - 2.0 / 3.0 * x * x * rNext * rNext, 0, X))
        return -1;
    if (std::fabs(X - 1.0) < LOW_LIMIT)
        X = 1.0;
    if (X < 1.0)
        return 0;
    const double rr = rk / rNext;
    double T[6];
    // The direction joins the point on the active surface to the point with the same outward
    // direction on the next one. Following it, the surfaces can meet in a common tangent but not
    // intersect.
    for (int c = 0; c < 6; c++)
        T[c] = (1.0 - rr) * (X * t1[c] + x * alphaK[c]) - x * (alphaK[c] - rr * alphaNext[c]);
    T2Vector motion;
    motion.setFull(T);
    if (motion.deviatorNorm() < LOW_LIMIT)
        return 0;
    const double *t3 = motion.deviatorData();
    const double A = x * x * doubleContraction(t3, t3);
    double B = 2.0 * x * doubleContraction(t1, t3);
    if (std::fabs(B) < LOW_LIMIT)
        B = 0.0;
    // Two thirds of yieldFunction for the active surface: positive when the stress lies outside.
    // Practically zero means the stress is still on the surface and no motion is due.
    const double C = t1t1 - 2.0 / 3.0 * x * x * rk * rk;
    if (std::fabs(C) < LOW_LIMIT || std::fabs(C) / t1t1 < LOW_LIMIT)
        return 0;
    // The surface has to move towards the stress, which requires the stress outside it, C >= 0,
    // and a motion that shortens the distance, B <= 0. Otherwise the quadratic has no meaningful
    // root.
    if (B > 0.0 || C < 0.0) {
        *consoleStream
            << "FATAL:PressureDependMultiYield::updateActiveSurface(): error in surface motion.\n"
            << "A= " << A << " B= " << B << " C= " << C << " (t1&&t1)= " << t1t1 << "\n";
        return -1;
    }
    double Y = 0.0;
    if (!second_order_eqn(A, B, C, 1, Y))
        return -1;
    double moved[6];
    for (int c = 0; c < 6; c++)
        moved[c] = alphaK[c] - Y * t3[c];
    // With this centre the distance of the stress from the axis equals the surface size again. The
    // trial surfaces alone are changed, so a rejected trial leaves the committed ones as they
    // were.
    surfaces[k].setCenter(moved);
    return 0;
}

// Octahedral shear strain between a stored strain and the end of the current sub-step.
// plasticStress must have set subStepStrain for the sub-step before.
double PressureDependMultiYield::strainSince(const T2Vector &member) const {
    double d[6];
    sum(scratch().subStepStrain.componentData(), 1.0, member.componentData(), -1.0, d);
    T2Vector difference;
    difference.setFull(d);
    return difference.octahedralShear(1);
}

double PressureDependMultiYield::getPPZLimits(int which, const T2Vector &contact) const {
    const ParameterSet &set = parameterSets()[setIndex];
    const double l1 = set.liquefactionParam1;
    const double p = -contact.mean();
    double v = 0.0;
    if (p < l1)
        v = set.liquefactionParam2 * std::pow(std::cos(pi * p / l1 / 2.0), 3.0);
    return which == 1 ? v : set.liquefactionParam4 * v;
}

// Lets translateStrain grow to the largest strain seen since the pivot, within a limit. Once some
// dilation has been recorded, the limit shrinks with the ratio of the present to the largest
// cumulative dilation strain. Where the limit for the contact pressure is zero, nothing changes.
void PressureDependMultiYield::translatePPZ(const T2Vector &contact) {
    const ParameterSet &set = parameterSets()[setIndex];
    if (set.liquefactionParam1 == 0.0 || getPPZLimits(1, contact) == 0.0)
        return;
    const double b = getPPZLimits(2, contact);
    const double since = strainSince(trial.ppzPivot);
    if (since > trial.translateStrain)
        trial.translateStrain = since;
    double limit = b;
    if (trial.maxCumDilationStrain != 0.0)
        limit = b * trial.cumDilationStrain / trial.maxCumDilationStrain;
    if (trial.translateStrain > limit)
        trial.translateStrain = limit;
}

// Decides, for a loading step above the phase-transformation line, whether the stress stays locked
// in the zone of perfect plasticity or may dilate. ppzState 2 stands for dilation under way, 1 and
// -1 for a locked stress, and 0 for a step after which loading of this kind had been interrupted.
// The zone is a region in shear strain with a size and a centre; leaving it outward gives state 2.
// plasticPotential reads the state straight after this call.
void PressureDependMultiYield::updatePPZ(const T2Vector &contact) {
    const ParameterSet &set = parameterSets()[setIndex];
    const Scratch &w = scratch();
    const double l1 = set.liquefactionParam1;
    if (l1 == 0.0) {
        // Without a zone, dilation starts at once. The first such step records the pivot and later
        // ones measure the strain from it.
        if (trial.ppzState == 2) {
            trial.cumDilationStrain = strainSince(trial.ppzPivot);
        } else {
            trial.ppzState = 2;
            trial.ppzPivot = w.subStepStrain;
            trial.cumDilationStrain = 0.0;
        }
        return;
    }
    // While dilation goes on, the pivot follows the strain and the shear of the sub-steps adds up;
    // the maximum is kept for the size of a later zone.
    if (trial.ppzState == 2) {
        trial.ppzPivot = w.subStepStrain;
        trial.cumDilationStrain += w.subIncrement.octahedralShear(1);
        if (trial.cumDilationStrain > trial.maxCumDilationStrain)
            trial.maxCumDilationStrain = trial.cumDilationStrain;
        return;
    }
    const double a = getPPZLimits(1, contact);
    const double b = getPPZLimits(2, contact);
    if ((trial.ppzState == -1 || trial.ppzState == 0) &&
        strainSince(trial.ppzPivot) > trial.cumDilationStrain) {
        // A strain beyond the last dilation range begins a new cycle: the old entry strain moves
        // to priorPPZStrain and a new one is formed for the present pressure. At the reference
        // pressure the power is 1 and the value is ptStrain. In the first cycle both take the new
        // value.
        trial.priorPPZStrain = trial.prePPZStrain;
        const double pr = set.residualPress;
        trial.prePPZStrain =
            std::pow((pr - contact.mean()) / (pr - set.refPress), 1.0 - set.pressDependCoe) *
            ptStrain;
        if (trial.priorPPZStrain == 0.0)
            trial.priorPPZStrain = trial.prePPZStrain;
    }
    // With entry strains of 0.002 each, a maximum of 0.004, b = 0.002 and a = 0.001, the size is
    // 0.010 / 2 + 0.001 = 0.006. In state -1 b is left out, giving 0.005.
    trial.ppzSize = (trial.priorPPZStrain + trial.prePPZStrain + trial.maxCumDilationStrain +
                     (trial.ppzState >= 0 ? b : 0.0)) /
                        2.0 +
                    a;
    if (trial.ppzState == 0 || trial.ppzState == 1) {
        double d[6];
        sum(trial.ppzPivot.componentData(), 1.0, trial.ppzCenter.componentData(), -1.0, d);
        T2Vector D;
        D.setFull(d);
        // A pivot at the centre gives no direction: the centre stays.
        const double length = D.octahedralShear(1);
        if (length > LOW_LIMIT) {
            // Puts the centre on the line from the pivot through the old centre, at the distance
            // ppzSize - translateStrain from the pivot.
            double c[6];
            sum(trial.ppzPivot.componentData(), 1.0, d,
                -(trial.ppzSize - trial.translateStrain) / length, c);
            trial.ppzCenter.setFull(c);
        }
    }
    double s[6];
    sum(w.subStepStrain.componentData(), 1.0, trial.ppzCenter.componentData(), -1.0, s);
    T2Vector S;
    S.setFull(s);
    // The zone is left when the strain lies beyond its size and the increment still points
    // outward; a strain beyond the size that is turning back stays locked. Without a strain limit
    // at this pressure there is no zone to stay in.
    if ((S.octahedralShear(1) > trial.ppzSize &&
         doubleContraction(w.subIncrement.componentData(), s) > 0.0) ||
        a == 0.0) {
        if (strainSince(trial.ppzPivot) > trial.cumDilationStrain) {
            trial.cumDilationStrain = 0.0;
            if (a == 0.0)
                trial.maxCumDilationStrain = 0.0;
        }
        trial.ppzState = 2;
        trial.ppzPivot = w.subStepStrain;
        trial.translateStrain = 0.0;
        return;
    }
    if (trial.ppzState == 0 || trial.ppzState == 1)
        translatePPZ(contact);
    // The stress is recorded on entry while the state is still 0, and kept in state 1, so later
    // sub-steps return to the same lockStress. This is why the change from 0 to 1 comes after it.
    if (trial.ppzState == -1 || trial.ppzState == 0)
        trial.lockStress = contact;
    if (trial.ppzState == 0)
        trial.ppzState = 1;
}

// True when the void ratio reaches or crosses the critical one during the sub-step, in which case
// plasticPotential suppresses the volume change. It is false when both the committed state and the
// end of the sub-step lie strictly on the same side.
bool PressureDependMultiYield::isCriticalState(const T2Vector &contact) const {
    const ParameterSet &set = parameterSets()[setIndex];
    const double e = set.e;
    // The volumetric strain is three times the mean strain. With e = 0.6 and a mean strain of
    // -0.01 the void ratio is 0.6 - 1.6 * 0.03 = 0.552.
    const double eNow = e + (1.0 + e) * 3.0 * currentStrain.mean();
    const double eNext = e + (1.0 + e) * 3.0 * scratch().subStepStrain.mean();
    // The pressure ratios are whole numbers: truncated, never below 0.
    auto pressureRatio = [&set](double mean) {
        // A mean of -250 with an atmospheric pressure of 101 gives 2.47, cut to 2; with the
        // default limits the critical void ratio is then 0.9 - 0.02 * 2^0.7 = 0.8675.
        double q = std::trunc(-mean / set.atmPress);
        return q > 0.0 ? q : 0.0;
    };
    const double qNow = pressureRatio(currentStress.mean());
    const double qNext = pressureRatio(contact.mean());
    auto criticalVoidRatio = [&set](double q) {
        if (set.volLimit3 != 0.0)
            return set.volLimit1 - set.volLimit2 * std::pow(q, set.volLimit3);
        // The logarithmic line lies at infinity for a ratio of 0.
        if (q <= 0.0 || set.volLimit2 == 0.0)
            return set.volLimit2 == 0.0 ? set.volLimit1 : std::numeric_limits<double>::infinity();
        return set.volLimit1 - set.volLimit2 * std::log(q);
    };
    const double ecNow = criticalVoidRatio(qNow);
    const double ecNext = criticalVoidRatio(qNext);
    if ((eNow < ecNow && eNext < ecNext) || (eNow > ecNow && eNext > ecNext))
        return false;
    return true;
}

// Returns the volumetric part of the plastic flow: negative for contraction, positive for
// dilation, 0 in the critical state, and 1.0e30 as a sign to correctStress that the stress is
// locked. The choice depends on the side of the phase-transformation line, on loading or
// unloading, and on onsetPress, the mean at which dilation began, where 0 means none is recorded.
// It changes trial, so it is not a plain query.
double PressureDependMultiYield::plasticPotential(const T2Vector &contact, const T2Vector &normal) {
    const ParameterSet &set = parameterSets()[setIndex];
    const double pr = set.residualPress;
    const double ptRatio = set.ptRatio;
    const int n = set.numberOfSurfaces;
    const double eta = contact.deviatorRatio(pr) / ptRatio;
    // Zero on the phase-transformation line, negative below and positive above it, between -1/3
    // and 1/3: eta = 0 gives -1/3, eta = 1 gives 0 and eta = 2 gives 0.2.
    const double X = ((eta * eta - 1.0) / (eta * eta + 1.0)) / 3.0;
    double contraction = -std::fabs(set.contractionParam1 * X);
    if (contraction < -50000.0)
        contraction = -50000.0;

    const double currentMean = currentStress.mean();
    double unloading = 0.0;
    // Prepares the stronger contraction on unloading after dilation. The condition also makes the
    // divisor onsetPress - currentMean positive. The value is used further down just where an
    // onset is recorded.
    if (currentMean - trial.onsetPress < 0.0) {
        double ref =
            (std::sqrt(1.5) * currentStress.deviatorNorm() + (trial.onsetPress - pr) * ptRatio) /
            (trial.onsetPress - currentMean);
        if (ref < surfaces[n].size())
            ref = surfaces[n].size();
        unloading = -std::sqrt(1.5) * normal.deviatorNorm() *
                    ((trial.onsetStress.mean() - pr) / (trial.onsetPress - pr)) / ref;
    }
    // Loading needs both a growing stress ratio and a deviator that has not turned by more than a
    // right angle; the second test keeps a reversal through zero from passing as loading.
    const bool loading =
        trialStress.deviatorRatio(pr) > currentStress.deviatorRatio(pr) &&
        doubleContraction(currentStress.deviatorData(), trialStress.deviatorData()) >= 0.0;
    double result = 0.0;
    if (X < 0.0) {
        if (trial.onsetPress == 0.0) {
            result = contraction;
        } else if (trialStress.mean() >= trial.onsetPress) {
            // The mean has come back to where dilation began, so its effect is used up and
            // ordinary contraction resumes.
            trial.onsetPress = 0.0;
            result = contraction;
        } else {
            result = loading ? contraction : unloading;
        }
    } else if (loading) {
        // Dilation above the phase-transformation line.
        if (trial.onsetPress == 0.0)
            trial.onsetPress = currentMean;
        // Overwritten in each dilating step, while onsetPress keeps the mean of the first one;
        // unloading scales its contraction by the ratio of the two.
        trial.onsetStress = currentStress;
        updatePPZ(contact);
        if (trial.ppzState == -1 || trial.ppzState == 1)
            return 1.0e30;
        if (isCriticalState(contact))
            return 0.0;
        // Grows with the dilation strain collected in updatePPZ, which therefore has to run first.
        // The cap keeps the exponential from overflowing the correction.
        double dilation =
            set.dilationParam1 * X * std::exp(set.dilationParam2 * trial.cumDilationStrain);
        if (dilation > 50000.0)
            dilation = 50000.0;
        return dilation;
    } else {
        if (trial.onsetPress == 0.0) {
            result = contraction;
        } else if (trialStress.mean() < trial.onsetPress) {
            result = unloading;
        } else {
            trial.onsetPress = 0.0;
            result = contraction;
        }
    }
    // Dilative loading has stopped. State 0 makes the next updatePPZ set up the zone anew, and
    // state -1 is left alone.
    if (trial.ppzState > 0)
        trial.ppzState = 0;
    if (trial.ppzState != -1)
        translatePPZ(contact);
    if (isCriticalState(contact))
        return 0.0;
    return result;
}

// The stress update of the plastic stage. Surfaces, active surface and dilatancy memory are first
// reset to the committed ones, so repeated trials within a step do not build on each other. The
// whole increment is tried elastically, and if it meets no surface, that is the answer. Otherwise
// the increment is divided, and the sub-steps go through prediction, a check for unloading,
// correction and surface motion. Returns -1 when the division or a surface motion fails.
int PressureDependMultiYield::plasticStress() {
    Scratch &w = scratch();
    if (plasticSwitchDone == 0)
        switchToPlastic();
    surfaces = committedSurfaces;
    activeSurface = committedActiveSurface;
    trial = committed;
    // elasticPredictor takes its increment from here, so the full increment has to be in place for
    // the first attempt. subdivideStrainIncrement replaces it with a share.
    w.subIncrement = strainIncrement;
    lastSubSteps = 0;

    double total[6];
    auto setSubStepStrain = [&](double share) {
        const double *c = currentStrain.componentData();
        const double *d = strainIncrement.componentData();
        for (int i = 0; i < 6; i++)
            total[i] = c[i] + share * d[i];
        w.subStepStrain.setFull(total);
    };

    elasticPredictor(currentStress);
    // Unloading frees the stress from the active surface, which then counts as inside all of them;
    // the inner surfaces are aligned while the active number is still known.
    if (activeSurface > 0 && isUnloading(currentStress)) {
        alignInnerSurfaces();
        activeSurface = 0;
    }
    if (activeSurface == 0 && !crossesNextSurface()) {
        setSubStepStrain(1.0);
        return 0;
    }
    const int numSteps = subdivideStrainIncrement();
    if (numSteps < 0)
        return -1;
    lastSubSteps = numSteps;
    T2Vector start;
    for (int j = 0; j < numSteps; j++) {
        // The strain at the end of the sub-step, not at its start: with 4 sub-steps the shares are
        // 0.25, 0.5, 0.75 and 1.
        setSubStepStrain(static_cast<double>(j + 1) / numSteps);
        if (j == 0) {
            start = currentStress;
            elasticPredictor(currentStress);
        } else {
            // A copy is needed, because elasticPredictor overwrites trialStress and isUnloading
            // still needs the stress from which the sub-step began.
            start = trialStress;
            elasticPredictor(start);
        }
        if (activeSurface > 0 && isUnloading(start)) {
            alignInnerSurfaces();
            activeSurface = 0;
        }
        if (activeSurface == 0 && !crossesNextSurface())
            continue;
        if (activeSurface == 0)
            activeSurface = 1;
        // A result of 1 means the stress is locked, and the surfaces must not follow it; the
        // short-circuit skips the motion in that case.
        if (correctStress(0) == 0 && updateActiveSurface() < 0) {
            *consoleStream << "PressureDependMultiYield::setTrialStrain - material " << getTag()
                           << " cannot move its yield surfaces; the trial fails\n";
            return -1;
        }
    }
    return 0;
}

// tangent6 is lent as working storage, so a tangent handed out earlier by reference is
// overwritten.
void PressureDependMultiYield::elasticStress(double factor) {
    const ParameterSet &set = parameterSets()[setIndex];
    elasticTrialStress(set.refShearModulus * factor, set.refBulkModulus * factor,
                       scratch().tangent6);
}

// Stage 1 is plastic, stage 2 elastic with the pressure factor fixed by stage2Factor, and other
// stages are elastic with the reference moduli. trialStage records which one produced the trial
// stress, or -1 after a failure.
int PressureDependMultiYield::computeTrialStress() {
    const ParameterSet &set = parameterSets()[setIndex];
    trialStage = set.stage;
    if (set.stage == 1) {
        if (plasticStress() < 0) {
            trialStage = -1;
            return -1;
        }
        return 0;
    }
    elasticStress(set.stage == 2 ? stage2Factor() : 1.0);
    return 0;
}

// In the plastic stage the matrix is formed from the committed stress and the committed active
// surface, so it stays nearly the same during the iterations of a step; the volumetric hardening
// alone looks at the trial. The same normal is used on both sides of the reduction, which keeps
// the matrix symmetric although the flow rule in correctStress has its own volumetric part.
void PressureDependMultiYield::formTangent(Matrix &D) {
    const ParameterSet &set = parameterSets()[setIndex];
    const double G = set.refShearModulus;
    const double K = set.refBulkModulus;
    if (set.stage == 0) {
        multiyield::elasticTangent(G, K, D);
        return;
    }
    if (set.stage == 2) {
        const double factor = stage2Factor();
        multiyield::elasticTangent(G * factor, K * factor, D);
        return;
    }
    if (set.stage != 1) {
        multiyield::elasticTangent(G, K, D);
        return;
    }
    if (plasticSwitchDone == 0)
        switchToPlastic();
    const double f = modulusFactor(currentStress);
    const double Gf = G * f;
    double Kf = K * f;
    if (set.Hv != 0.0 && trialStress.mean() <= minCommittedMean && strainIncrement.mean() < 0.0) {
        const double t = std::pow(std::fabs(trialStress.mean() - set.residualPress), set.Pv);
        Kf = t * set.Hv * Kf / (t * set.Hv + Kf);
    }
    multiyield::elasticTangent(Gf, Kf, D);
    const int k = committedActiveSurface;
    if (k <= 0)
        return;
    // The normal of the committed active surface at the committed stress.
    T2Vector normal;
    surfaceNormal(currentStress, committedSurfaces, k, normal);
    const double *q = normal.deviatorData();
    const double qm = normal.mean();
    // The stiffness against plastic flow. For Gf = 100, q:q = 1, qm = 0 and a plastic modulus of
    // 100 it is 300; a is then 133.3, and along q the stiffness falls from 200 to 66.7, the series
    // value of 200 and 100.
    const double u = 2.0 * Gf * doubleContraction(q, q) + 9.0 * Kf * qm * qm +
                     f * committedSurfaces[k].modulus();
    if (!(u > 0.0))
        return;
    const double a = 4.0 * Gf * Gf / u;
    const double b = 9.0 * Kf * Kf * qm * qm / u;
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 6; j++)
            D(i, j) -= a * q[i] * q[j];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            D(i, j) -= b;
}

// Returns a reference to shared storage: 6 x 6 in three dimensions, 3 x 3 in plane strain, where
// row 3 of the full matrix is the in-plane shear. An object without a parameter set gives a zero 3
// x 3 matrix.
const Matrix &PressureDependMultiYield::getTangent() {
    Scratch &w = scratch();
    if (setIndex < 0) {
        w.tangent3.Zero();
        return w.tangent3;
    }
    formTangent(w.tangent6);
    if (parameterSets()[setIndex].nd == 3)
        return w.tangent6;
    // The plane-strain form keeps no coupling between normal and shear.
    Matrix &D3 = w.tangent3;
    D3.Zero();
    D3(0, 0) = w.tangent6(0, 0);
    D3(0, 1) = w.tangent6(0, 1);
    D3(1, 0) = w.tangent6(1, 0);
    D3(1, 1) = w.tangent6(1, 1);
    D3(2, 2) = w.tangent6(3, 3);
    return D3;
}

// The elastic matrix without the plastic reduction. In stages 1 and 2 it still depends on
// pressure, through the committed mean or the one stored by stage2Factor, so it need not equal the
// matrix of the virgin state.
const Matrix &PressureDependMultiYield::getInitialTangent() {
    Scratch &w = scratch();
    if (setIndex < 0) {
        w.tangent3.Zero();
        return w.tangent3;
    }
    const ParameterSet &set = parameterSets()[setIndex];
    double factor = 1.0;
    if (set.stage == 2)
        factor = stage2Factor();
    else if (set.stage == 1)
        factor = modulusFactor(currentStress);
    multiyield::elasticTangent(set.refShearModulus * factor, set.refBulkModulus * factor,
                               w.tangent6);
    if (set.nd == 3)
        return w.tangent6;
    Matrix &D3 = w.tangent3;
    D3.Zero();
    D3(0, 0) = w.tangent6(0, 0);
    D3(0, 1) = w.tangent6(0, 1);
    D3(1, 0) = w.tangent6(1, 0);
    D3(1, 1) = w.tangent6(1, 1);
    D3(2, 2) = w.tangent6(3, 3);
    return D3;
}

namespace {

void putSix(Vector &data, int at, const T2Vector &t) {
    for (int i = 0; i < 6; i++)
        data(at + i) = t.componentData()[i];
}

void takeSix(const Vector &data, int at, T2Vector &t) {
    double v[6];
    for (int i = 0; i < 6; i++)
        v[i] = data(at + i);
    t.setFull(v);
}

} // namespace

// The message: an ID [tag, n, stage, nd, set index], then a Vector of the
// set's values, the committed state and the committed surfaces (8n + 70
// values), followed by what else a received object needs to go on and to
// return to its start: the volumetric hardening, the most compressive
// committed mean and the initial surfaces.
int PressureDependMultiYield::sendSelf(int commitTag, ObjectChannel &channel) {
    if (setIndex < 0)
        return -1;
    const ParameterSet &set = parameterSets()[setIndex];
    const int n = set.numberOfSurfaces;
    int result = sendHeader(commitTag, channel);
    if (result < 0)
        return result;
    // The size is 70 fixed values, 8 for each surface, 3 extra ones and 2 for each initial
    // surface. With n = 10 the surfaces start at 70, the extra values at 150 and the initial
    // surfaces at 153, and the length is 173.
    Vector data(10 * n + 73);
    // The order is a contract with the fields array in recvSelf: a value added or moved here must
    // be added or moved there as well.
    const double values[22] = {set.rho,
                               set.e,
                               set.refShearModulus,
                               set.refBulkModulus,
                               set.frictionAngle,
                               set.peakShearStrain,
                               set.refPress,
                               set.cohesion,
                               set.pressDependCoe,
                               set.phaseTransformAngle,
                               set.contractionParam1,
                               set.dilationParam1,
                               set.dilationParam2,
                               set.volLimit1,
                               set.volLimit2,
                               set.volLimit3,
                               set.atmPress,
                               set.liquefactionParam1,
                               set.liquefactionParam2,
                               set.liquefactionParam4,
                               set.residualPress,
                               set.ptRatio};
    for (int i = 0; i < 22; i++)
        data(i) = values[i];
    // Just committed values travel; a trial in progress is not sent. The positions from 22 to 69
    // are repeated one by one in recvSelf.
    data(22) = plasticSwitchDone;
    data(23) = committedActiveSurface;
    data(24) = ptStrain;
    data(25) = committed.onsetPress;
    data(26) = committed.ppzState;
    data(27) = committed.ppzSize;
    data(28) = committed.cumDilationStrain;
    data(29) = committed.maxCumDilationStrain;
    data(30) = committed.translateStrain;
    data(31) = committed.prePPZStrain;
    data(32) = committed.priorPPZStrain;
    putSix(data, 33, currentStress);
    putSix(data, 39, currentStrain);
    putSix(data, 45, committed.ppzPivot);
    putSix(data, 51, committed.ppzCenter);
    putSix(data, 57, committed.lockStress);
    putSix(data, 63, committed.onsetStress);
    data(69) = elasticReferenceMean;
    putSurfaces(data, 70);
    const int extra = 8 * n + 70;
    data(extra) = set.Hv;
    data(extra + 1) = set.Pv;
    data(extra + 2) = minCommittedMean;
    putInitialSurfaces(data, extra + 3);
    return result + sendValues(commitTag, channel, data);
}

// Rebuilds the object from the layout of sendSelf. The header comes first, because the number of
// surfaces in it fixes the length of the second message. Nothing in the object's parameters or
// state is filled until both messages have arrived and the active surface number has been checked
// against n.
int PressureDependMultiYield::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    ID idData(5);
    int result = recvHeader(commitTag, channel, idData);
    if (result < 0)
        return result;
    const int n = idData(1);
    Vector data(10 * n + 73);
    const int received = recvValues(commitTag, channel, data);
    if (received < 0)
        return received;
    // This number later indexes the surface arrays, so one that does not fit n ends the receive
    // before it is stored.
    if (receivedActiveSurface(data(23), n) < 0)
        return -1;
    setTag(idData(0));
    setIndex = idData(4);
    // A process that holds fewer sets is given the missing ones; the
    // received values fill this one.
    std::vector<ParameterSet> &sets = parameterSets();
    // Growing the list may move it, so this has to happen before the reference to the set is
    // taken.
    if (static_cast<int>(sets.size()) <= setIndex)
        sets.resize(setIndex + 1);
    ParameterSet &set = sets[setIndex];
    set.stage = idData(2);
    set.nd = idData(3);
    set.numberOfSurfaces = n;
    double *fields[22] = {&set.rho,
                          &set.e,
                          &set.refShearModulus,
                          &set.refBulkModulus,
                          &set.frictionAngle,
                          &set.peakShearStrain,
                          &set.refPress,
                          &set.cohesion,
                          &set.pressDependCoe,
                          &set.phaseTransformAngle,
                          &set.contractionParam1,
                          &set.dilationParam1,
                          &set.dilationParam2,
                          &set.volLimit1,
                          &set.volLimit2,
                          &set.volLimit3,
                          &set.atmPress,
                          &set.liquefactionParam1,
                          &set.liquefactionParam2,
                          &set.liquefactionParam4,
                          &set.residualPress,
                          &set.ptRatio};
    for (int i = 0; i < 22; i++)
        *fields[i] = data(i);
    plasticSwitchDone = intFromReceived(data(22));
    committedActiveSurface = intFromReceived(data(23));
    ptStrain = data(24);
    // The message carries the object's ptStrain and not a separate one of the set; the set needs
    // it too, because resetExtra copies it back from there.
    set.ptStrain = ptStrain;
    committed = DilatancyState();
    committed.onsetPress = data(25);
    committed.ppzState = intFromReceived(data(26));
    committed.ppzSize = data(27);
    committed.cumDilationStrain = data(28);
    committed.maxCumDilationStrain = data(29);
    committed.translateStrain = data(30);
    committed.prePPZStrain = data(31);
    committed.priorPPZStrain = data(32);
    takeSix(data, 33, currentStress);
    takeSix(data, 39, currentStrain);
    takeSix(data, 45, committed.ppzPivot);
    takeSix(data, 51, committed.ppzCenter);
    takeSix(data, 57, committed.lockStress);
    takeSix(data, 63, committed.onsetStress);
    elasticReferenceMean = data(69);
    takeSurfaces(data, 70, n);
    const int extra = 8 * n + 70;
    set.Hv = data(extra);
    set.Pv = data(extra + 1);
    minCommittedMean = data(extra + 2);
    takeInitialSurfaces(set, data, extra + 3, n);
    // Comes last, once the set, the committed state and both groups of surfaces are filled in.
    resumeFromCommitted(set.stage);
    return result + received;
}
