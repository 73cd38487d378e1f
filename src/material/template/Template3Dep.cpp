/*
 * Integrates the stress of an elastoplastic material assembled from a yield surface, a potential
 * surface, a state and up to four scalar and four tensorial evolution laws. Each material owns
 * private copies of its parts. A step enters through setTrialStrainIncr, which checks the parts,
 * lets ExplicitStressUpdate work on copies of the state and stores the result only on success. The
 * update finds the yield crossing by a root search and takes one explicit plastic step from there.
 * Commit and revert then act on the stored state and the tensorial laws, while sending and
 * receiving depend on one fixed order of the parts in a flat vector.
 */
#include "material/template/Template3Dep.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "material/template/CamClayPotentialSurface.h"
#include "material/template/CamClayYieldSurface.h"
#include "material/template/DruckerPragerPotentialSurface.h"
#include "material/template/DruckerPragerYieldSurface.h"
#include "material/template/EPState.h"
#include "material/template/EvolutionLaw_NL_EijMD.h"
#include "material/template/LinearScalarEvolutionLaw.h"
#include "material/template/LinearTensorialEvolutionLaw.h"
#include "material/template/MDPotentialSurface.h"
#include "material/template/ManzariDafaliasYieldSurface.h"
#include "material/template/NonlinearScalarEvolutionLaw.h"
#include "material/template/RoundedMohrCoulombPotentialSurface.h"
#include "material/template/RoundedMohrCoulombYieldSurface.h"
#include "material/template/TemplateTensors.h"
#include "material/template/VonMisesPotentialSurface.h"
#include "material/template/VonMisesYieldSurface.h"
#include "persistence/ObjectChannel.h"

using namespace template_tensors;

namespace {

const int dims4[4] = {3, 3, 3, 3};
const int materialClassTag = classTags::ndMaterial::Template3Dep;

// Kept as a function-local static because getTangentTensor hands it out by reference, so it has to
// outlive the call.
const VKtensor &zeroTangent() {
    static const VKtensor zero(4, dims4, 0.0);
    return zero;
}

const Matrix &emptyMatrix() {
    static const Matrix empty;
    return empty;
}

const Vector &emptyVector() {
    static const Vector empty;
    return empty;
}

// The isotropic tensor lambda d_ij d_kl + mu2 (d_ik d_jl + d_il d_jk) / 2.
VKtensor isotropic(double lambda, double mu2) {
    // With nu = 0.25 the stiffness call passes lambda = 0.4 E and mu2 = 0.8 E, so entry 1111 is
    // 0.4 E + 0.8 E = 1.2 E, while 1122 and 1212 are both 0.4 E. The compliance uses the same form
    // with -nu / E and (1 + nu) / E, which makes entry 1111 equal to 1 / E.
    VKtensor t(4, dims4, 0.0);
    double *v = t.data();
    // The offset treats the storage as row-major with the last index running fastest: zero-based
    // indices 0, 1, 0, 1 land at position 10.
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            for (int k = 0; k < 3; k++)
                for (int l = 0; l < 3; l++)
                    v[((i * 3 + j) * 3 + k) * 3 + l] =
                        (i == j && k == l ? lambda : 0.0) +
                        0.5 * mu2 *
                            ((i == k && j == l ? 1.0 : 0.0) + (i == l && j == k ? 1.0 : 0.0));
    return t;
}

// The 21 components of a cross-anisotropic 6 x 6 matrix (order 11, 22, 33,
// 12, 13, 23) in a tensor.
VKtensor crossAnisotropicTensor(const Matrix &T) {
    VKtensor X(4, dims4, 0.0);
    // The tensor's indices count from 1 and the matrix's from 0, so the pair 22 of the tensor
    // belongs to row or column 1 of the matrix.
    auto at = [&](int i, int j, int k, int l) -> double & { return X.entry(i, j, k, l); };
    at(1, 1, 1, 1) = T(0, 0);
    at(2, 2, 2, 2) = T(1, 1);
    at(3, 3, 3, 3) = T(2, 2);
    at(1, 1, 2, 2) = T(0, 1);
    at(2, 2, 1, 1) = T(1, 0);
    at(1, 1, 3, 3) = T(0, 2);
    at(3, 3, 1, 1) = T(2, 0);
    at(2, 2, 3, 3) = T(1, 2);
    at(3, 3, 2, 2) = T(2, 1);
    at(1, 2, 1, 2) = at(1, 2, 2, 1) = at(2, 1, 1, 2) = at(2, 1, 2, 1) = T(3, 3);
    at(1, 3, 1, 3) = at(1, 3, 3, 1) = at(3, 1, 1, 3) = at(3, 1, 3, 1) = T(4, 4);
    at(2, 3, 2, 3) = at(2, 3, 3, 2) = at(3, 2, 2, 3) = at(3, 2, 3, 2) = T(5, 5);
    return X;
}

Matrix crossAnisotropicCompliance(const EPState &s) {
    Matrix M(6, 6);
    const double Eh = s.getEo();
    const double nu = s.getnu_Poisson();
    // Directions 1 and 2 share one modulus and direction 3 has its own. With Eh = 100 and nu = 0.2
    // the in-plane normal entries are 0.01 and the coupling between 1 and 2 is -0.002.
    M(0, 0) = M(1, 1) = 1.0 / Eh;
    M(2, 2) = 1.0 / s.getE_v();
    M(0, 1) = M(1, 0) = -nu / Eh;
    M(0, 2) = M(2, 0) = M(1, 2) = M(2, 1) = -s.getnu_hv() / s.getE_v();
    M(3, 3) = (1.0 + nu) / Eh;
    M(4, 4) = M(5, 5) = 0.5 / s.getG_hv();
    return M;
}

// The modulus of the pressure-dependent isotropic elasticity: Eo at the
// reference pressure, growing with the square root of the mean pressure
// above a floor of 500.
double pressureDependentModulus(const EPState &s) {
    double p = s.getStress().p_mean();
    // The floor keeps the base of the power positive for a positive reference pressure, even in
    // tension, and the negated test sends a NaN pressure to the floor as well. With po = 100, p =
    // 400000 gives sqrt(4) = 2 times Eo, and any pressure up to 500 gives sqrt(0.005), about 0.07
    // times Eo.
    if (!(p > 500.0))
        p = 500.0;
    return s.getEo() * std::pow(0.001 * p / s.getpo(), 0.5);
}

// The parts a material can be made of, blank, from their class tags.
TemplateYieldSurface *newYieldSurface(int classTag) {
    namespace tags = classTags::templateYieldSurface;
    // The tags here must agree with what getClassTag returns, since sendSelf writes the one and
    // recvSelf looks up the other. An unknown tag yields null, which recvSelf turns into a
    // failure. A new surface class needs a case here before it can be received.
    switch (classTag) {
    case tags::DruckerPrager:
        return new DruckerPragerYieldSurface();
    case tags::VonMises:
        return new VonMisesYieldSurface();
    case tags::RoundedMohrCoulomb:
        return new RoundedMohrCoulombYieldSurface();
    case tags::ManzariDafalias:
        return new ManzariDafaliasYieldSurface();
    case tags::CamClay:
        return new CamClayYieldSurface(0.0);
    default:
        return nullptr;
    }
}

TemplatePotentialSurface *newPotentialSurface(int classTag) {
    namespace tags = classTags::templatePotentialSurface;
    switch (classTag) {
    case tags::DruckerPrager:
        return new DruckerPragerPotentialSurface(0.0);
    case tags::VonMises:
        return new VonMisesPotentialSurface();
    case tags::RoundedMohrCoulomb:
        return new RoundedMohrCoulombPotentialSurface();
    case tags::ManzariDafalias:
        return new MDPotentialSurface();
    case tags::CamClay:
        return new CamClayPotentialSurface(0.0);
    default:
        return nullptr;
    }
}

ScalarEvolutionLaw *newScalarLaw(int classTag) {
    namespace tags = classTags::templateEvolutionLaw;
    switch (classTag) {
    case tags::LinearScalar:
        return new LinearScalarEvolutionLaw(0.0);
    case tags::NonlinearScalar:
        // With all constants zero, lambda - kappa is zero and h_s would divide by it, so this law
        // must not be used before recvSelf has called setParameters.
        return new NonlinearScalarEvolutionLaw(0.0, 0.0, 0.0);
    default:
        return nullptr;
    }
}

TensorialEvolutionLaw *newTensorialLaw(int classTag) {
    namespace tags = classTags::templateEvolutionLaw;
    switch (classTag) {
    case tags::Tensorial:
        return new TensorialEvolutionLaw();
    case tags::LinearTensorial:
        return new LinearTensorialEvolutionLaw(0.0);
    case tags::NL_EijMD:
        // These arguments only hold the places until the received constants are set.
        return new EvolutionLaw_NL_EijMD(1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    default:
        return nullptr;
    }
}

// The yield surface's derivative with respect to hardening variable i + 1.
double scalarDerivative(const TemplateYieldSurface &ys, int i, const EPState *s) {
    // The index counts from 0 while the method names count from 1. Callers loop over 0 to 3, so
    // the default case stands for the fourth variable.
    switch (i) {
    case 0:
        return ys.dFodScalar1(s);
    case 1:
        return ys.dFodScalar2(s);
    case 2:
        return ys.dFodScalar3(s);
    default:
        return ys.dFodScalar4(s);
    }
}

stresstensor tensorDerivative(const TemplateYieldSurface &ys, int i, const EPState *s) {
    switch (i) {
    case 0:
        return ys.dFodTensor1(s);
    case 1:
        return ys.dFodTensor2(s);
    case 2:
        return ys.dFodTensor3(s);
    default:
        return ys.dFodTensor4(s);
    }
}

const char *const scalarHeadings[4] = {"\nFor 1st scalar var:\n", "\nFor 2nd scalar var:\n",
                                       "\nFor 3rd scalar var:\n", "\nFor 4th scalar var:\n"};
const char *const tensorialHeadings[4] = {
    "\nFor 1st tensorial var:\n", "\nFor 2nd tensorial var:\n", "\nFor 3rd tensorial var:\n",
    "\nFor 4th tensorial var:\n"};

} // namespace

// ------------------------------------------------------------ construction

void Template3Dep::build(const TemplateYieldSurface *ys, const TemplatePotentialSurface *ps,
                         const EPState *eps, const ScalarEvolutionLaw *const *scalarLaws,
                         const TensorialEvolutionLaw *const *tensorialLaws,
                         bool setElasticTangent) {
    // Every pointer is cleared before anything can return, because the destructor deletes all of
    // them whether or not the build got further. The constructors that call build leave this
    // initialisation to it.
    YS = nullptr;
    PS = nullptr;
    EPS = nullptr;
    updateFailed = false;
    partsFit = false;
    for (int i = 0; i < 4; i++) {
        ELS[i] = nullptr;
        ELT[i] = nullptr;
    }
    if (ys == nullptr || ps == nullptr || eps == nullptr) {
        // The material stays without parts and fails every step.
        *consoleStream << "Template3Dep:: Template3Dep failed to construct the template3Dep\n";
        return;
    }
    // The material works on its own copies, so the caller keeps ownership of what it passed in and
    // may delete it afterwards.
    YS = ys->getCopy();
    PS = ps->getCopy();
    EPS = eps->getCopy();
    for (int i = 0; i < 4; i++) {
        if (scalarLaws[i] != nullptr)
            ELS[i] = scalarLaws[i]->getCopy();
        if (tensorialLaws[i] != nullptr)
            ELT[i] = tensorialLaws[i]->getCopy();
    }
    // The state and the laws have to be in place before this check, and the state before the
    // stiffness that follows, as both read the members. A failed check does not stop the build:
    // the parts stay, and partsFit makes isComplete answer false.
    partsFit = checkVariables();
    const VKtensor elastic = ElasticStiffnessTensor();
    if (setElasticTangent)
        EPS->setEep(elastic);
    // A state that was never committed has no tangent to go back to: the
    // elastic one is where a revert or a reset returns.
    if (EPS->getEep_commit().rank() != 4)
        EPS->setEep_commit(elastic);
    if (EPS->getEep_init().rank() != 4)
        EPS->setEep_init(elastic);
}

// This and the next five constructors differ only in how many laws they take: the free slots are
// null, and the tangent already held by the given state is kept.
Template3Dep::Template3Dep(int tag, const TemplateYieldSurface *YS_,
                           const TemplatePotentialSurface *PS_, const EPState *EPS_)
    : NDMaterial(tag, materialClassTag) {
    const ScalarEvolutionLaw *s[4] = {nullptr, nullptr, nullptr, nullptr};
    const TensorialEvolutionLaw *t[4] = {nullptr, nullptr, nullptr, nullptr};
    build(YS_, PS_, EPS_, s, t, false);
}

Template3Dep::Template3Dep(int tag, const TemplateYieldSurface *YS_,
                           const TemplatePotentialSurface *PS_, const EPState *EPS_,
                           const ScalarEvolutionLaw *ELS1)
    : NDMaterial(tag, materialClassTag) {
    const ScalarEvolutionLaw *s[4] = {ELS1, nullptr, nullptr, nullptr};
    const TensorialEvolutionLaw *t[4] = {nullptr, nullptr, nullptr, nullptr};
    build(YS_, PS_, EPS_, s, t, false);
}

Template3Dep::Template3Dep(int tag, const TemplateYieldSurface *YS_,
                           const TemplatePotentialSurface *PS_, const EPState *EPS_,
                           const TensorialEvolutionLaw *ELT1)
    : NDMaterial(tag, materialClassTag) {
    const ScalarEvolutionLaw *s[4] = {nullptr, nullptr, nullptr, nullptr};
    const TensorialEvolutionLaw *t[4] = {ELT1, nullptr, nullptr, nullptr};
    build(YS_, PS_, EPS_, s, t, false);
}

Template3Dep::Template3Dep(int tag, const TemplateYieldSurface *YS_,
                           const TemplatePotentialSurface *PS_, const EPState *EPS_,
                           const ScalarEvolutionLaw *ELS1, const TensorialEvolutionLaw *ELT1)
    : NDMaterial(tag, materialClassTag) {
    const ScalarEvolutionLaw *s[4] = {ELS1, nullptr, nullptr, nullptr};
    const TensorialEvolutionLaw *t[4] = {ELT1, nullptr, nullptr, nullptr};
    build(YS_, PS_, EPS_, s, t, false);
}

Template3Dep::Template3Dep(int tag, const TemplateYieldSurface *YS_,
                           const TemplatePotentialSurface *PS_, const EPState *EPS_,
                           const ScalarEvolutionLaw *ELS1, const ScalarEvolutionLaw *ELS2,
                           const TensorialEvolutionLaw *ELT1)
    : NDMaterial(tag, materialClassTag) {
    const ScalarEvolutionLaw *s[4] = {ELS1, ELS2, nullptr, nullptr};
    const TensorialEvolutionLaw *t[4] = {ELT1, nullptr, nullptr, nullptr};
    build(YS_, PS_, EPS_, s, t, false);
}

Template3Dep::Template3Dep(int tag, const TemplateYieldSurface *YS_,
                           const TemplatePotentialSurface *PS_, const EPState *EPS_,
                           const ScalarEvolutionLaw *ELS1, const ScalarEvolutionLaw *ELS2,
                           const TensorialEvolutionLaw *ELT1, const TensorialEvolutionLaw *ELT2)
    : NDMaterial(tag, materialClassTag) {
    const ScalarEvolutionLaw *s[4] = {ELS1, ELS2, nullptr, nullptr};
    const TensorialEvolutionLaw *t[4] = {ELT1, ELT2, nullptr, nullptr};
    build(YS_, PS_, EPS_, s, t, false);
}

// The full form, also used by getCopy, overwrites the state's current tangent with the elastic one
// at its present stress. A copy taken after a plastic step therefore starts with the elastic
// tangent and not the plastic one.
Template3Dep::Template3Dep(int tag, const TemplateYieldSurface *YS_,
                           const TemplatePotentialSurface *PS_, const EPState *EPS_,
                           const ScalarEvolutionLaw *ELS1, const ScalarEvolutionLaw *ELS2,
                           const ScalarEvolutionLaw *ELS3, const ScalarEvolutionLaw *ELS4,
                           const TensorialEvolutionLaw *ELT1, const TensorialEvolutionLaw *ELT2,
                           const TensorialEvolutionLaw *ELT3, const TensorialEvolutionLaw *ELT4)
    : NDMaterial(tag, materialClassTag) {
    const ScalarEvolutionLaw *s[4] = {ELS1, ELS2, ELS3, ELS4};
    const TensorialEvolutionLaw *t[4] = {ELT1, ELT2, ELT3, ELT4};
    build(YS_, PS_, EPS_, s, t, true);
}

// A blank material that owns nothing; isComplete is false and steps fail until recvSelf has filled
// it.
Template3Dep::Template3Dep()
    : NDMaterial(0, materialClassTag), YS(nullptr), PS(nullptr),
      EPS(nullptr), ELS{nullptr, nullptr, nullptr, nullptr}, ELT{nullptr, nullptr, nullptr,
                                                                 nullptr},
      updateFailed(false), partsFit(false) {}

// What the state lacks for the parts, or null: law i drives variable i, the
// sand model's law reads scalars 1 and 2 and tensors 1 to 3, and each
// surface reads its own.
const char *Template3Dep::missingVariables(bool surfaces) const {
    // The state must exist, and for the surface check both surfaces too. Only the first lack found
    // is named, by a string with static lifetime that callers need not free.
    const int scalars = EPS->getNScalarVar();
    const int tensors = EPS->getNTensorVar();
    if (surfaces) {
        if (YS->scalarVariablesNeeded() > scalars || YS->tensorVariablesNeeded() > tensors)
            return "yield surface";
        if (PS->scalarVariablesNeeded() > scalars || PS->tensorVariablesNeeded() > tensors)
            return "potential surface";
        return nullptr;
    }
    static const char *const scalarNames[4] = {"scalar law 1", "scalar law 2", "scalar law 3",
                                               "scalar law 4"};
    static const char *const tensorNames[4] = {"tensorial law 1", "tensorial law 2",
                                               "tensorial law 3", "tensorial law 4"};
    for (int i = 0; i < 4; i++) {
        // Law i + 1 needs at least i + 1 variables: a second scalar law on a state with one scalar
        // variable gives 2 > 1 and returns "scalar law 2".
        if (ELS[i] != nullptr && i + 1 > scalars)
            return scalarNames[i];
        if (ELT[i] != nullptr && (i + 1 > tensors || ELT[i]->scalarVariablesNeeded() > scalars ||
                                  ELT[i]->tensorVariablesNeeded() > tensors))
            return tensorNames[i];
    }
    return nullptr;
}

void Template3Dep::reportMissing(const char *where, const char *part) const {
    *consoleStream << where << " the state of material " << getTag() << " has "
                   << EPS->getNScalarVar() << " scalar and " << EPS->getNTensorVar()
                   << " tensorial hardening variables, too few for its " << part << "\n";
}

bool Template3Dep::checkVariables() const {
    // A law without its variable would be ignored without a word: such a
    // material is not made. A surface that reads a variable the state
    // lacks fails each step instead, when it is used.
    const char *part = missingVariables(false);
    if (part == nullptr)
        return true;
    reportMissing("Template3Dep::", part);
    return false;
}

// Shared by the destructor and recvSelf. Deleting null is harmless, and resetting the pointers
// allows new parts to be assigned or the method to run again without a double delete.
void Template3Dep::deleteParts() {
    delete YS;
    delete PS;
    delete EPS;
    YS = nullptr;
    PS = nullptr;
    EPS = nullptr;
    for (int i = 0; i < 4; i++) {
        delete ELS[i];
        delete ELT[i];
        ELS[i] = nullptr;
        ELT[i] = nullptr;
    }
}

Template3Dep::~Template3Dep() {
    deleteParts();
}

// Covers the laws' variables through partsFit, but not those of the surfaces, which
// setTrialStrainIncr checks at each step.
bool Template3Dep::isComplete() const {
    return YS != nullptr && PS != nullptr && EPS != nullptr && partsFit;
}

void Template3Dep::setEPState(const EPState &state) {
    // Copies the values into the state already owned; without one the call does nothing.
    if (EPS != nullptr)
        *EPS = state;
}

// --------------------------------------------------------------- elasticity

VKtensor Template3Dep::ElasticStiffnessTensor() const {
    // The result depends on the current stress when the flag is 1, so it has to be computed anew
    // after the state changes. A zero tensor is returned where no stiffness can be formed.
    if (EPS == nullptr)
        return zeroTangent();
    const double nu = EPS->getnu_Poisson();
    switch (EPS->getElasticflag()) {
    case 1: {
        const double E = pressureDependentModulus(*EPS);
        return isotropic(E * nu / ((1.0 + nu) * (1.0 - 2.0 * nu)), E / (1.0 + nu));
    }
    case 3: {
        // The stiffness is found by inverting the compliance, whose entries follow directly from
        // the moduli. A nonzero code from Invert ends in the message and the zero tensor.
        Matrix M = crossAnisotropicCompliance(*EPS);
        Matrix inverse(6, 6);
        if (M.Invert(inverse) != 0) {
            *consoleStream << "Template3Dep::ElasticStiffnessTensor - the cross-anisotropic "
                              "compliance is singular\n";
            return zeroTangent();
        }
        return crossAnisotropicTensor(inverse);
    }
    default:
        return zeroTangent();
    }
}

VKtensor Template3Dep::ElasticComplianceTensor() const {
    if (EPS == nullptr)
        return zeroTangent();
    const int flag = EPS->getElasticflag();
    if (flag == 1) {
        // The modulus is proportional to Eo and stands in the denominator below, so zero has to be
        // caught first.
        if (EPS->getEo() == 0.0) {
            *consoleStream << "\n"
                           << "Ey = 0! Can't give you D!!"
                           << "\n";
            return zeroTangent();
        }
        const double E = pressureDependentModulus(*EPS);
        const double nu = EPS->getnu_Poisson();
        return isotropic(-nu / E, (1.0 + nu) / E);
    }
    if (flag == 3)
        return crossAnisotropicTensor(crossAnisotropicCompliance(*EPS));
    *consoleStream << "Template3Dep::ElasticComplianceTensor failed to create elastic compliance "
                      "tensor. Eflag must be 1 or 3: "
                   << flag << "\n";
    return zeroTangent();
}

// ------------------------------------------------------ stress integration

double Template3Dep::YieldValueAlongPath(const stresstensor &start, const stresstensor &end,
                                         double x) {
    // Only the stress of the probe moves; its hardening variables remain those of the current
    // state, so the surface stands still during the search. At x = 0.25 the stress is three
    // quarters start and one quarter end.
    EPState probe(*EPS);
    probe.setStress(combine(1.0 - x, start, x, end));
    return YS->f(&probe);
}

// Brent's method: finds x between x1 and x2 where the yield value vanishes, trying interpolation
// first and falling back to bisection when the interpolated step is not good enough.
double Template3Dep::ZBRENTstress(const stresstensor &start, const stresstensor &end, double x1,
                                  double x2, double tol) {
    const double eps = machine_epsilon();
    double a = x1, b = x2;
    double fa = YieldValueAlongPath(start, end, a);
    double fb = YieldValueAlongPath(start, end, b);
    // The two ends must not lie on the same side of the surface; an end exactly on it is accepted.
    // On failure the returned 0 is no root, so callers have to look at updateFailed.
    if (fa * fb > 0.0) {
        *consoleStream << "\a\nRoot must be bracketed in ZBRENTstress\n";
        updateFailed = true;
        return 0.0;
    }
    double c = b, fc = fb, d = b - a, e = d;
    for (int iter = 1; iter <= 30; iter++) {
        // Keeps the root between b and c: when both have the same sign, the previous point a is on
        // the other side and takes the place of c.
        if (fb * fc > 0.0) {
            c = a;
            fc = fa;
            d = b - a;
            e = d;
        }
        // The point with the smaller yield value becomes b, the best estimate, which is the one
        // that is returned.
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        // Half the requested tolerance plus a share for the rounding of b, so that the search
        // never asks for more digits than a double can hold.
        const double tol1 = 2.0 * eps * std::fabs(b) + 0.5 * tol;
        const double xm = 0.5 * (c - b);
        if (std::fabs(xm) <= tol1 || fb == 0.0)
            return b;
        // Interpolation is tried only if the step before last was large enough and the yield value
        // has been shrinking.
        if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
            const double s = fb / fa;
            double p, q;
            // Two distinct points allow only a secant step, three an inverse quadratic one. For a
            // linear path with values -2 at 0 and 6 at 1, b is 0 after the swap, s = -1/3, p =
            // -1/3 and q = 4/3, which gives the step 0.25 and hits the root at once.
            if (a == c) {
                p = 2.0 * xm * s;
                q = 1.0 - s;
            } else {
                q = fa / fc;
                const double r = fb / fc;
                p = s * (2.0 * xm * q * (q - r) - (b - a) * (r - 1.0));
                q = (q - 1.0) * (r - 1.0) * (s - 1.0);
            }
            // Moves the sign into q so that p is positive and the tests below need to bound its
            // size only.
            if (p > 0.0)
                q = -q;
            p = std::fabs(p);
            const double min1 = 3.0 * xm * q - std::fabs(tol1 * q);
            const double min2 = std::fabs(e * q);
            // The step is accepted if it stays within about three quarters of the way to c and is
            // smaller than half the step before last; otherwise the interval is halved. This is
            // what guarantees that slow interpolation gives way to bisection.
            if (2.0 * p < (min1 < min2 ? min1 : min2)) {
                e = d;
                d = p / q;
            } else {
                d = xm;
                e = d;
            }
        } else {
            d = xm;
            e = d;
        }
        a = b;
        fa = fb;
        // A move of at least tol1 towards c prevents the search from creeping in steps too small
        // to change the yield value.
        if (std::fabs(d) > tol1)
            b += d;
        else
            b += xm >= 0.0 ? std::fabs(tol1) : -std::fabs(tol1);
        fb = YieldValueAlongPath(start, end, b);
    }
    return 0.0;
}

stresstensor Template3Dep::YieldCrossingStress(const stresstensor &start, const stresstensor &end) {
    // If the root search cannot bracket, x is 0 and the result is the start stress, with
    // updateFailed set.
    const double x = ZBRENTstress(start, end, 0.0, 1.0, 1e-9);
    return combine(1.0 - x, start, x, end);
}

EPState Template3Dep::ExplicitStressUpdate(const straintensor &de) {
    updateFailed = false;
    // Only the isotropic and the cross-anisotropic elasticities have a
    // compliance, and the isotropic one none without a modulus: the step
    // fails with the compliance's message instead of working with a zero
    // stiffness.
    const int flag = EPS->getElasticflag();
    if ((flag == 1 && EPS->getEo() == 0.0) || (flag != 1 && flag != 3)) {
        // Called for its message alone; the tensor it returns is dropped.
        ElasticComplianceTensor();
        updateFailed = true;
        return *EPS;
    }
    const double volumetric = de.first_invariant();
    EPState R(*EPS);
    // The stiffness at the start of the step is used for the whole of it, so with
    // pressure-dependent elasticity large increments are less accurate than small ones.
    const VKtensor E = ElasticStiffnessTensor();
    const stresstensor dsigma = contractRight(E, de);

    const stresstensor sigma0 = EPS->getStress();
    EPState I(*EPS);
    EPState P(*EPS);
    const stresstensor predictor = combine(1.0, sigma0, 1.0, dsigma);
    P.setStress(predictor);
    const double f0 = YS->f(EPS);
    const double fp = YS->f(&P);

    // Elastic if both ends lie inside or on the surface, or if the yield value falls. The second
    // test lets a stress that drifted slightly outside unload elastically: 0.3 before and 0.1
    // after counts as elastic.
    if ((f0 <= 0.0 && fp <= 0.0) || f0 > fp) {
        P.setElasticStrain(combine(1.0, P.getElasticStrain(), 1.0, de));
        P.setStrain(combine(1.0, P.getStrain(), 1.0, de));
        P.setdElasticStrain(de);
        if (ELT[0] != nullptr)
            ELT[0]->updateModelState(&P, -volumetric, 0.0);
        P.setEep(E);
        return P;
    }

    // The part of the increment up to the surface is elastic; the flow and
    // hardening are taken at the crossing and act on the rest.
    double x = 0.0;
    stresstensor start = sigma0;
    // Past the elastic return, f0 <= 0 implies fp > 0, so the search has its bracket. A start
    // already outside keeps x = 0 and the whole increment is treated as plastic.
    if (f0 <= 0.0) {
        x = ZBRENTstress(sigma0, predictor, 0.0, 1.0, 1e-9);
        start = combine(1.0 - x, sigma0, x, predictor);
        I.setStress(start);
        if (ELT[0] != nullptr) {
            ELT[0]->updateModelState(&I, -x * volumetric, 0.0);
            ELT[0]->updateModelState(&R, -x * volumetric, 0.0);
        }
    }
    const straintensor plasticPart = scaled(1.0 - x, de);

    const stresstensor nF = YS->dFods(&I);
    const stresstensor mQ = PS->dQods(&I);
    const stresstensor A = contractRight(E, mQ);
    const stresstensor B = contractLeft(nF, E);
    // K0 is nF : E : mQ, the modulus without hardening. A and B are kept because the stress
    // correction and the tangent need them again.
    const double K0 = ddot(B, mQ);

    // H collects how the yield value changes per unit of plastic multiplier through the hardening
    // variables. Rates are evaluated at the crossing and stored, so the variables are later
    // advanced with exactly those that entered the modulus.
    double H = 0.0;
    double hs[4] = {0.0, 0.0, 0.0, 0.0};
    stresstensor ht[4];
    for (int i = 0; i < 4; i++)
        if (ELS[i] != nullptr) {
            hs[i] = ELS[i]->h_s(&I, PS);
            H += scalarDerivative(*YS, i, &I) * hs[i];
        }
    for (int i = 0; i < 4; i++)
        if (ELT[i] != nullptr) {
            ht[i] = ELT[i]->h_t(&I, PS);
            H += ddot(tensorDerivative(*YS, i, &I), ht[i]);
        }
    // Hardening makes H negative and so raises K. With K0 = 200 and H = -50, K is 250, and a
    // projected strain B : de of 0.5 gives dlambda = 0.002; softening with H = 50 gives 0.5 / 150
    // = 0.0033.
    const double K = K0 - H;
    // Relative to K0, to the rounding of the invariants.
    if (!(std::fabs(K) > std::sqrt(machine_epsilon()) * std::fabs(K0))) {
        *consoleStream << "Template3Dep::ExplicitStressUpdate - the plastic modulus vanishes: "
                          "the step cannot be integrated\n";
        updateFailed = true;
        return R;
    }
    double dlambda = ddot(B, plasticPart) / K;
    // Plastic flow cannot run backwards: a negative multiplier is cut to zero, and the step then
    // ends with the elastic stress and tangent.
    if (dlambda < 0.0)
        dlambda = 0.0;

    // Starts from the crossing and not from sigma0, since the elastic share is already contained
    // in start. The last term takes back the stress that belongs to the plastic strain.
    const stresstensor sigmaNew =
        combine(1.0, combine(1.0, start, 1.0, contractRight(E, plasticPart)), -dlambda, A);
    const straintensor dEp = scaled(dlambda, mQ);
    // The plastic strain is subtracted from the full increment, so the elastic share before the
    // crossing is included and the two parts add up to de.
    const straintensor dEe = combine(1.0, de, -1.0, dEp);

    R.setdPlasticStrain(dEp);
    R.setdElasticStrain(dEe);
    R.setPlasticStrain(combine(1.0, R.getPlasticStrain(), 1.0, dEp));
    R.setElasticStrain(combine(1.0, R.getElasticStrain(), 1.0, dEe));
    R.setStrain(combine(1.0, R.getStrain(), 1.0, de));

    // Continuum tangent E - A B / K, from eliminating dlambda. It is not symmetric when flow and
    // loading directions differ.
    if (dlambda > 0.0)
        R.setEep(combine(1.0, E, -1.0 / K, outer(A, B)));
    else
        R.setEep(E);
    R.setStress(sigmaNew);

    // A variable without a law has the rate 0 and keeps its value.
    for (int i = 0; i < R.getNScalarVar(); i++)
        R.setScalarVar(i + 1, R.getScalarVar(i + 1) + dlambda * hs[i]);
    for (int i = 0; i < R.getNTensorVar(); i++)
        if (ELT[i] != nullptr)
            R.setTensorVar(i + 1, combine(1.0, R.getTensorVar(i + 1), dlambda, ht[i]));

    // The void ratio follows the total volume change of the plastic part.
    if (ELT[0] != nullptr)
        ELT[0]->updateModelState(&R, -(1.0 - x) * volumetric, dlambda);
    return R;
}

// ---------------------------------------------------------- the interface

double Template3Dep::getPsi() {
    return EPS != nullptr ? EPS->getpsi() : 0.0;
}

int Template3Dep::setTrialStrain(const VKtensor &strain, const VKtensor &) {
    return setTrialStrain(strain);
}

int Template3Dep::setTrialStrain(const VKtensor &strain) {
    if (EPS == nullptr)
        return -1;
    // Records the total strain only; stress and tangent stay as they were. Integration happens in
    // the setTrialStrainIncr overload that takes a single tensor.
    EPS->setStrain(straintensor(strain));
    return 0;
}

int Template3Dep::setTrialStrain(const Vector &, const Vector &) {
    return 0;
}

int Template3Dep::setTrialStrain(const Vector &) {
    return 0;
}

int Template3Dep::setTrialStrainIncr(const VKtensor &increment, const VKtensor &) {
    if (EPS == nullptr)
        return -1;
    EPS->setStrain(combine(1.0, EPS->getStrain(), 1.0, increment));
    return 0;
}

// Integrates one increment from the current trial state, not from the last commit: two calls with
// 0.001 add up to 0.002 until a revert. On failure it returns -1 and the stored stress, strain and
// variables remain as before the call.
int Template3Dep::setTrialStrainIncr(const VKtensor &increment) {
    if (!isComplete()) {
        *consoleStream << "Template3Dep::setTrialStrainIncr - material " << getTag()
                       << " is incomplete: it has no yield surface, potential or state, or its "
                          "state lacks hardening variables its parts need\n";
        return -1;
    }
    // Asked at each step because a surface with too few variables does not prevent construction.
    // It has to come before the update, which lets the surfaces read those variables.
    if (const char *part = missingVariables(true)) {
        reportMissing("Template3Dep::setTrialStrainIncr -", part);
        return -1;
    }
    // Clears leftovers, so that an error found below belongs to this step. Both the result and the
    // stored state are asked afterwards, as the update reads from each.
    EPS->clearRangeError();
    const EPState result = ExplicitStressUpdate(straintensor(increment));
    // NaN or infinity in the stress or tangent also rejects the step, which keeps it out of the
    // stored state where later steps would inherit it.
    if (updateFailed || result.hadRangeError() || EPS->hadRangeError() ||
        !isFinite(result.getStress()) || !isFinite(result.getEep())) {
        *consoleStream << "Template3Dep::setTrialStrainIncr - material " << getTag()
                       << " could not integrate the strain increment\n";
        EPS->clearRangeError();
        return -1;
    }
    setEPState(result);
    return 0;
}

int Template3Dep::setTrialStrainIncr(const Vector &, const Vector &) {
    return 0;
}

int Template3Dep::setTrialStrainIncr(const Vector &) {
    return 0;
}

const Matrix &Template3Dep::getTangent() {
    return emptyMatrix();
}

const Matrix &Template3Dep::getInitialTangent() {
    return emptyMatrix();
}

const Vector &Template3Dep::getStress() {
    return emptyVector();
}

const Vector &Template3Dep::getStrain() {
    return emptyVector();
}

const VKtensor &Template3Dep::getTangentTensor() {
    return EPS != nullptr ? EPS->currentEep() : zeroTangent();
}

stresstensor Template3Dep::getStressTensor() {
    return EPS != nullptr ? EPS->getStress() : stresstensor(0.0);
}

straintensor Template3Dep::getStrainTensor() {
    return EPS != nullptr ? EPS->getStrain() : straintensor();
}

straintensor Template3Dep::getPlasticStrainTensor() {
    return EPS != nullptr ? EPS->getPlasticStrain() : straintensor();
}

int Template3Dep::commitState() {
    if (EPS == nullptr)
        return -1;
    // Tensorial laws are committed along with the state because they carry history of their own;
    // scalar laws hold constants only and are left out. The codes are summed, so zero means that
    // each reported zero, barring codes that cancel.
    int result = EPS->commitState();
    for (TensorialEvolutionLaw *law : ELT)
        if (law != nullptr)
            result += law->commitState();
    return result;
}

int Template3Dep::revertToLastCommit() {
    if (EPS == nullptr)
        return -1;
    // State and tensorial laws must go back together, or the laws' history would no longer fit the
    // restored variables.
    int result = EPS->revertToLastCommit();
    for (TensorialEvolutionLaw *law : ELT)
        if (law != nullptr)
            result += law->revertToLastCommit();
    return result;
}

int Template3Dep::revertToStart() {
    if (EPS == nullptr)
        return -1;
    int result = EPS->revertToStart();
    for (TensorialEvolutionLaw *law : ELT)
        if (law != nullptr)
            result += law->revertToStart();
    return result;
}

NDMaterial *Template3Dep::getCopy() {
    // Without its parts the material passes null on, and build reports it and leaves the copy
    // equally without parts.
    if (YS == nullptr || PS == nullptr || EPS == nullptr)
        return new Template3Dep(getTag(), YS, PS, EPS);
    return new Template3Dep(getTag(), YS, PS, EPS, ELS[0], ELS[1], ELS[2], ELS[3], ELT[0], ELT[1],
                            ELT[2], ELT[3]);
}

NDMaterial *Template3Dep::getCopy(const char *type) {
    if (type == nullptr || std::strcmp(type, "Template3Dep") != 0) {
        *consoleStream << "Template3Dep::getCopy failed to get model: "
                       << (type != nullptr ? type : "") << "\n";
        return nullptr;
    }
    // The cast holds because getCopy without arguments creates a Template3Dep on both of its
    // paths. The caller owns the result.
    auto *copy = static_cast<Template3Dep *>(getCopy());
    if (copy->EPS != nullptr)
        copy->EPS->setInit();
    // The laws of this copy are taken back to their start, while those of the material it came
    // from are untouched.
    for (TensorialEvolutionLaw *law : copy->ELT)
        if (law != nullptr)
            law->revertToStart();
    return copy;
}

const char *Template3Dep::getType() const {
    return "Template3Dep";
}

int Template3Dep::getOrder() const {
    // The number of independent components of a symmetric stress or strain tensor in three
    // dimensions.
    return 6;
}

void Template3Dep::Print(MessageStream &s, int) {
    s << "\n"
      << "Template3Dep: "
      << "\n";
    s << "\ttag: " << getTag() << "\n";
    s << "=================================================================\n";
    if (YS != nullptr)
        YS->print();
    if (PS != nullptr)
        PS->print();
    if (EPS != nullptr)
        EPS->print();
    s << "\n"
      << "Scalar Evolution Laws: "
      << "\n";
    for (int i = 0; i < 4; i++)
        if (ELS[i] != nullptr) {
            s << scalarHeadings[i];
            ELS[i]->print();
        }
    s << "\n"
      << "Tensorial Evolution Laws: "
      << "\n";
    for (int i = 0; i < 4; i++)
        if (ELT[i] != nullptr) {
            s << tensorialHeadings[i];
            ELT[i]->print();
        }
    s << "\n";
}

// ------------------------------------------------------------ persistence

namespace {

// The ID: the tag, the class tags of the two surfaces, of the four scalar
// and the four tensorial laws (0 where there is none), and the length of
// the vector that follows.
const int idSize = 12;

} // namespace

int Template3Dep::sendSelf(int commitTag, ObjectChannel &channel) {
    if (YS == nullptr || PS == nullptr || EPS == nullptr) {
        *consoleStream << "Template3Dep::sendSelf - material " << getTag()
                       << " has no parts to send\n";
        return -1;
    }
    ID idData(idSize);
    idData(0) = getTag();
    idData(1) = YS->getClassTag();
    idData(2) = PS->getClassTag();
    // The length is counted first, as the receiver compares it with its own count before it reads
    // the vector. Each part added to the stream has to be counted here and in recvSelf alike.
    int size = YS->numParameters() + PS->numParameters() + EPState::packedSize();
    for (int i = 0; i < 4; i++) {
        idData(3 + i) = ELS[i] != nullptr ? ELS[i]->getClassTag() : 0;
        idData(7 + i) = ELT[i] != nullptr ? ELT[i]->getClassTag() : 0;
        if (ELS[i] != nullptr)
            size += ELS[i]->numParameters();
        if (ELT[i] != nullptr)
            size += ELT[i]->numParameters();
    }
    idData(11) = size;
    Vector data(size);
    // Each part writes its constants to the front of this buffer and append moves them to their
    // place. It is as long as the whole message, so no single part can overrun it, and the extra
    // element keeps it from being empty.
    std::vector<double> buffer(static_cast<std::size_t>(size) + 1);
    int at = 0;
    auto append = [&](int count) {
        for (int k = 0; k < count; k++)
            data(at + k) = buffer[static_cast<std::size_t>(k)];
        at += count;
    };
    // The order is yield surface, potential surface, scalar laws, tensorial laws, packed state. No
    // separators are written, so recvSelf has to read in the same order.
    YS->getParameters(buffer.data());
    append(YS->numParameters());
    PS->getParameters(buffer.data());
    append(PS->numParameters());
    for (ScalarEvolutionLaw *law : ELS)
        if (law != nullptr) {
            law->getParameters(buffer.data());
            append(law->numParameters());
        }
    for (TensorialEvolutionLaw *law : ELT)
        if (law != nullptr) {
            law->getParameters(buffer.data());
            append(law->numParameters());
        }
    Vector state(EPState::packedSize());
    EPS->pack(state);
    for (int k = 0; k < state.Size(); k++)
        data(at + k) = state(k);
    // The ID goes first because the receiver needs its tags and length to size the vector.
    if (channel.sendID(getDbTag(), commitTag, idData) < 0 ||
        channel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "Template3Dep::sendSelf - failed to send data\n";
        return -1;
    }
    return 0;
}

int Template3Dep::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    ID idData(idSize);
    if (channel.recvID(getDbTag(), commitTag, idData) < 0) {
        *consoleStream << "Template3Dep::recvSelf - failed to receive the ID\n";
        return -1;
    }
    // The new parts are held in local pointers until everything has arrived, so a failed transfer
    // leaves the present material unchanged.
    TemplateYieldSurface *ys = newYieldSurface(idData(1));
    TemplatePotentialSurface *ps = newPotentialSurface(idData(2));
    ScalarEvolutionLaw *scalarLaws[4] = {nullptr, nullptr, nullptr, nullptr};
    TensorialEvolutionLaw *tensorialLaws[4] = {nullptr, nullptr, nullptr, nullptr};
    // Guards the size count below, which would otherwise call through a null surface. Any unknown
    // law tag also clears it.
    bool known = ys != nullptr && ps != nullptr;
    int size = known ? ys->numParameters() + ps->numParameters() + EPState::packedSize() : 0;
    for (int i = 0; i < 4; i++) {
        if (idData(3 + i) != 0) {
            scalarLaws[i] = newScalarLaw(idData(3 + i));
            known = known && scalarLaws[i] != nullptr;
            if (scalarLaws[i] != nullptr)
                size += scalarLaws[i]->numParameters();
        }
        if (idData(7 + i) != 0) {
            tensorialLaws[i] = newTensorialLaw(idData(7 + i));
            known = known && tensorialLaws[i] != nullptr;
            if (tensorialLaws[i] != nullptr)
                size += tensorialLaws[i]->numParameters();
        }
    }
    // A count that differs from the sent length means that the two sides disagree on the parts,
    // and the vector is not requested. The length 1 is then just a placeholder.
    Vector data(known && size == idData(11) ? size : 1);
    const bool received =
        known && size == idData(11) && channel.recvVector(getDbTag(), commitTag, data) >= 0;
    if (!received) {
        *consoleStream << "Template3Dep::recvSelf - failed to receive the material's parts\n";
        delete ys;
        delete ps;
        for (int i = 0; i < 4; i++) {
            delete scalarLaws[i];
            delete tensorialLaws[i];
        }
        return -1;
    }
    std::vector<double> values(static_cast<std::size_t>(size) + 1);
    for (int k = 0; k < size; k++)
        values[static_cast<std::size_t>(k)] = data(k);
    int at = 0;
    // Points at the first value not yet consumed; at must advance by each part's own count before
    // the next part reads.
    auto next = [&]() { return values.data() + at; };
    ys->setParameters(next());
    at += ys->numParameters();
    ps->setParameters(next());
    at += ps->numParameters();
    for (ScalarEvolutionLaw *law : scalarLaws)
        if (law != nullptr) {
            law->setParameters(next());
            at += law->numParameters();
        }
    for (TensorialEvolutionLaw *law : tensorialLaws)
        if (law != nullptr) {
            law->setParameters(next());
            at += law->numParameters();
        }
    Vector state(EPState::packedSize());
    for (int k = 0; k < state.Size(); k++)
        state(k) = values[static_cast<std::size_t>(at + k)];
    // From here on nothing can leave early: the old parts are released and the members take
    // ownership of the new ones.
    deleteParts();
    setTag(idData(0));
    YS = ys;
    PS = ps;
    for (int i = 0; i < 4; i++) {
        ELS[i] = scalarLaws[i];
        ELT[i] = tensorialLaws[i];
    }
    EPS = new EPState();
    EPS->unpack(state);
    // The received laws are checked against the received state, as in build. If the variables are
    // too few, the parts stay in place but the call returns -1 and steps are refused.
    partsFit = checkVariables();
    return partsFit ? 0 : -1;
}
