/*
 * Computes stress and consistent tangent from a total strain and the last committed plastic state.
 * returnMap reads strain and committed and writes trial, stress and tangent; commitState then
 * makes trial the next starting point, so repeated trials within a step do not build on one
 * another. zeroThroughThicknessStress repeats that update while correcting one strain component.
 * The remaining code builds the forms by name, copies their state and moves parameters and
 * committed values through a channel.
 */
#include "material/continuum/J2Plasticity.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/CurrentTimeStep.h"
#include "material/continuum/J2AxiSymm.h"
#include "material/continuum/J2PlaneStrain.h"
#include "material/continuum/J2PlaneStress.h"
#include "material/continuum/J2PlateFiber.h"
#include "material/continuum/J2ThreeDimensional.h"
#include "persistence/ObjectChannel.h"

namespace {

const double twoThirds = 0.6666666666666666;
const double oneThird = 0.3333333333333333;
const double sqrtTwoThirds = std::sqrt(2.0 / 3.0);

const int maxReturnMapPasses = 25;
const int maxThicknessPasses = 25;

// The constant fourth-order arrays of the family.
struct J2Constants {
    // One where both index pairs are diagonal; times K it gives the bulk part of the tangent.
    double identityOuter[3][3][3][3];
    // Maps a strain to its symmetric deviator: diag(3, 0, 0) gives 2/3 * 3 = 2 in the first entry
    // and -1/3 * 3 = -1 in the other two.
    double devProjector[3][3][3][3];

    J2Constants() {
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++)
                for (int k = 0; k < 3; k++)
                    for (int l = 0; l < 3; l++) {
                        identityOuter[i][j][k][l] = (i == j && k == l) ? 1.0 : 0.0;
                        devProjector[i][j][k][l] = 0.0;
                    }
        for (int i = 0; i < 3; i++)
            for (int k = 0; k < 3; k++) {
                if (i == k) {
                    devProjector[i][i][i][i] = twoThirds;
                } else {
                    devProjector[i][i][k][k] = -oneThird;
                    devProjector[i][k][i][k] = 0.5;
                    devProjector[i][k][k][i] = 0.5;
                }
            }
    }
};

const J2Constants &constants() {
    // Built on the first call, so a material constructed during static initialisation also finds
    // it filled.
    static const J2Constants c;
    return c;
}

// A null word matches nothing, which keeps null away from strcmp.
bool is(const char *word, const char *name) {
    return word != nullptr && std::strcmp(word, name) == 0;
}

} // namespace

J2Plasticity::J2Plasticity(int tag, int classTag, double K, double G, double sig0, double sigInf,
                           double delta, double H, double eta)
    : NDMaterial(tag, classTag), K(K), G(G), sig0(sig0), sigInf(sigInf), delta(delta), H(H),
      eta(eta) {
    zeroState();
    // The tangent before the first update is the elastic one.
    elasticTangentTensor();
    // The scratch array is shared by the family, so its values are copied out at once.
    std::memcpy(tangent, elasticTangent(), sizeof tangent);
}

J2Plasticity::J2Plasticity()
    : NDMaterial(0, 0), K(0.0), G(0.0), sig0(0.0), sigInf(0.0), delta(0.0), H(0.0), eta(0.0) {
    zeroState();
    std::memset(tangent, 0, sizeof tangent);
}

J2Plasticity::~J2Plasticity() = default;

void J2Plasticity::zeroState() {
    std::memset(&committed, 0, sizeof committed);
    std::memset(&trial, 0, sizeof trial);
    std::memset(stress, 0, sizeof stress);
    std::memset(strain, 0, sizeof strain);
    commitEps33 = 0.0;
}

// Yield stress at equivalent plastic strain alpha. It equals sig0 at alpha = 0; with sig0 = 250,
// sigInf = 400, delta = 10 and H = 0, alpha = 0.1 gives 400 - 150 * exp(-1), about 344.8.
double J2Plasticity::q(double alpha) const {
    return sigInf + (sig0 - sigInf) * std::exp(-delta * alpha) + H * alpha;
}

// Exact derivative of q, used in both the Newton slope and the tangent. A change to q must be
// matched here, or convergence slows and the tangent stops being consistent with the stress.
double J2Plasticity::qPrime(double alpha) const {
    return -delta * (sig0 - sigInf) * std::exp(-delta * alpha) + H;
}

// Forms may override the order but must still cover all six pairs, because the tangent loops fill
// only the entries these pairs reach. An index outside 0 to 5 yields (0, 0).
void J2Plasticity::componentIndices(int m, int &i, int &j) const {
    static const int map[6][2] = {{0, 0}, {1, 1}, {2, 2}, {0, 1}, {1, 2}, {2, 0}};
    if (m < 0 || m > 5) {
        i = j = 0;
        return;
    }
    i = map[m][0];
    j = map[m][1];
}

// Leaves committed untouched and always starts from it, so it can be called repeatedly with
// different strains in one step.
int J2Plasticity::returnMap() {
    const J2Constants &c = constants();
    // Scales with sig0 to follow the stress units; it serves both as the zero test on the deviator
    // and as the Newton residual limit.
    const double tol = 1e-8 * sig0;
    // The viscous term eta / dt only over a step that takes time: without
    // viscosity, or over a zero step (a state determination at a fixed
    // time, which the constraint handlers and path-following integrators
    // make between steps) or a pseudo-time that runs backwards, the return
    // is rate-independent; 0 / 0 would turn every stress into NaN.
    const double dt = currentTimeStep;
    const double viscosity = (eta != 0.0 && dt > 0.0) ? eta / dt : 0.0;
    int status = 0;

    const double tr = strain[0][0] + strain[1][1] + strain[2][2];
    double e[3][3], s[3][3], n[3][3];
    std::memcpy(e, strain, sizeof e);
    for (int i = 0; i < 3; i++)
        e[i][i] -= tr * oneThird;

    double norm = 0.0;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            // Elastic predictor, with plastic flow frozen at the committed value. The plastic
            // strain is built from multiples of a deviator, so it has no trace to remove here.
            s[i][j] = 2.0 * G * (e[i][j] - committed.epsP[i][j]);
            norm += s[i][j] * s[i][j];
        }
    norm = std::sqrt(norm);

    // A vanishing deviator has no direction; zero n and invNorm avoid the division and drop the
    // directional terms from the tangent.
    double invNorm = 0.0;
    if (norm > tol) {
        invNorm = 1.0 / norm;
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++)
                n[i][j] = s[i][j] * invNorm;
    } else {
        std::memset(n, 0, sizeof n);
    }

    // The factor converts a uniaxial yield stress to a deviator norm: uniaxial 300 has deviator
    // (200, -100, -100), whose norm is about 244.9 = 0.8165 * 300.
    const double phi = norm - sqrtTwoThirds * q(committed.alpha);
    double gamma = 0.0;
    double thetaInv = 0.0;
    if (phi > 0.0) {
        int count = 0;
        double r = 0.0;
        // Newton iteration for the multiplier gamma that puts the stress on the hardened, viscous
        // yield surface. With constant q, no viscosity, G = 100, norm = 3 and sqrtTwoThirds * q =
        // 1, the first pass gives gamma = 2 / 200 = 0.01 and the second finds r = 3 - 2 - 1 = 0.
        do {
            double alpha = committed.alpha + sqrtTwoThirds * gamma;
            r = norm - 2.0 * G * gamma - sqrtTwoThirds * q(alpha) - viscosity * gamma;
            double slope = -2.0 * G - twoThirds * qPrime(alpha) - viscosity;
            gamma -= r / slope;
            // r belongs to gamma before this pass's correction, so reaching the limit counts as
            // failure only if that residual is still too large. The update below is completed
            // either way, with the last gamma.
            if (++count > maxReturnMapPasses) {
                // "constituive": kept as specified.
                if (std::fabs(r) > tol) {
                    *consoleStream << "More than " << maxReturnMapPasses
                                   << " iterations in constituive subroutine J2-plasticity \n";
                    status = -1;
                }
                break;
            }
        } while (std::fabs(r) > tol);

        // Scaled before the plastic strain, alpha and tangent are formed, so all of them use the
        // same gamma.
        gamma *= 0.99999999;
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++) {
                trial.epsP[i][j] = committed.epsP[i][j] + gamma * n[i][j];
                s[i][j] = 2.0 * G * (e[i][j] - trial.epsP[i][j]);
            }
        trial.alpha = committed.alpha + sqrtTwoThirds * gamma;
        // Inverse of the negated Newton slope at the final alpha, which linearises gamma with
        // respect to the strain.
        thetaInv = 1.0 / (twoThirds * qPrime(trial.alpha) + viscosity + 2.0 * G);
    } else {
        // An earlier trial in the same step may have been plastic, so its values must be
        // overwritten even when this one is elastic.
        std::memcpy(trial.epsP, committed.epsP, sizeof trial.epsP);
        trial.alpha = committed.alpha;
    }

    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            stress[i][j] = s[i][j] + (i == j ? K * tr : 0.0);

    // In an elastic step thetaInv and gamma are both zero, so c2 and c3 vanish and the sum below
    // reduces to the elastic tangent.
    const double c1 = -4.0 * G * G;
    const double c2 = c1 * thetaInv;
    const double c3 = c1 * gamma * invNorm;
    // Six by six pairs are enough: each value is also written with its first pair, its second pair
    // and both swapped, which fills all 81 entries.
    for (int m1 = 0; m1 < 6; m1++) {
        int i, j;
        componentIndices(m1, i, j);
        for (int m2 = 0; m2 < 6; m2++) {
            int k, l;
            componentIndices(m2, k, l);
            double N = n[i][j] * n[k][l];
            double value = K * c.identityOuter[i][j][k][l] + 2.0 * G * c.devProjector[i][j][k][l] +
                           c2 * N + c3 * (c.devProjector[i][j][k][l] - N);
            tangent[i][j][k][l] = value;
            tangent[j][i][k][l] = value;
            tangent[i][j][l][k] = value;
            tangent[j][i][l][k] = value;
        }
    }
    return status;
}

// One array for every object of the family; the next elasticTangentTensor call on any of them
// overwrites it.
double (&J2Plasticity::elasticTangent())[3][3][3][3] {
    static double scratch[3][3][3][3];
    return scratch;
}

// Same sum as in returnMap without the plastic terms, so it depends on K and G alone and leaves
// the object's own tangent as it was.
void J2Plasticity::elasticTangentTensor() {
    const J2Constants &c = constants();
    double(&out)[3][3][3][3] = elasticTangent();
    for (int m1 = 0; m1 < 6; m1++) {
        int i, j;
        componentIndices(m1, i, j);
        for (int m2 = 0; m2 < 6; m2++) {
            int k, l;
            componentIndices(m2, k, l);
            double value = K * c.identityOuter[i][j][k][l] + 2.0 * G * c.devProjector[i][j][k][l];
            out[i][j][k][l] = value;
            out[j][i][k][l] = value;
            out[i][j][l][k] = value;
            out[j][i][l][k] = value;
        }
    }
}

// Newton iteration on strain(2,2) with tangent(2,2,2,2) as slope, starting from whatever
// strain(2,2) holds. The first `condensed` components of componentIndices must not include (2,2).
int J2Plasticity::zeroThroughThicknessStress(double tolerance, int condensed,
                                             const char *formName) {
    int status = returnMap();
    double scale = 0.0;
    auto stressNorm = [this]() {
        double sum = 0.0;
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++)
                sum += stress[i][j] * stress[i][j];
        return std::sqrt(sum);
    };
    scale = stressNorm();
    // A stress is known only to the roundings of the moduli times the
    // strains it comes from: at a point unloaded to zero stress the
    // tolerance on the stress alone cannot be met.
    double strainSize = 0.0;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            strainSize += strain[i][j] * strain[i][j];
    // For K + 2G = 3e5 and a strain norm of 1e-3 this floor is about 4.3e-12, in stress units.
    const double roundings = 64.0 * DBL_EPSILON * (K + 2.0 * G) * std::sqrt(strainSize);
    // In the elastic range stress(2,2) is linear in this strain, so one correction suffices and
    // the next pass only confirms it.
    strain[2][2] -= stress[2][2] / tangent[2][2][2][2];
    int count = 1;
    while (std::fabs(stress[2][2]) > std::max(tolerance * scale, roundings)) {
        // Replaces the previous status, so an inner failure at an intermediate strain does not
        // count once a later pass succeeds.
        status = returnMap();
        double size = stressNorm();
        if (size > scale)
            scale = size;
        strain[2][2] -= stress[2][2] / tangent[2][2][2][2];
        if (++count > maxThicknessPasses) {
            *consoleStream << "More than " << maxThicknessPasses
                           << " iterations in setTrialStrain of " << formName << " \n";
            status = -1;
            break;
        }
    }

    // Eliminates the (2,2) strain increment by requiring a zero (2,2) stress increment: entries
    // 10, coupling 4 and 4, and pivot 8 give 10 - 4 * 4 / 8 = 8. Working in place is possible
    // because the (2,2) couplings and pivot lie outside the condensed set and keep their values
    // during the loop.
    for (int a = 0; a < condensed; a++) {
        int i, j;
        componentIndices(a, i, j);
        for (int b = 0; b < condensed; b++) {
            int k, l;
            componentIndices(b, k, l);
            double value = tangent[i][j][k][l] -
                           tangent[2][2][k][l] * tangent[i][j][2][2] / tangent[2][2][2][2];
            tangent[i][j][k][l] = value;
            tangent[j][i][k][l] = value;
            tangent[i][j][l][k] = value;
            tangent[j][i][l][k] = value;
        }
    }
    return status;
}

void J2Plasticity::Print(MessageStream &s, int) {
    s << "\n";
    s << "J2-Plasticity : " << getType() << "\n";
    s << "Bulk Modulus =   " << K << "\n";
    s << "Shear Modulus =  " << G << "\n";
    s << "Sigma_0 =        " << sig0 << "\n";
    s << "Sigma_infty =    " << sigInf << "\n";
    s << "Delta =          " << delta << "\n";
    s << "H =              " << H << "\n";
    s << "Eta =            " << eta << "\n";
    s << "\n";
}

int J2Plasticity::commitState() {
    committed = trial;
    return 0;
}

// Nothing is copied back, since returnMap starts from committed; trial, stress and strain keep
// their last values until the next update.
int J2Plasticity::revertToLastCommit() {
    return 0;
}

// Clears the plastic history, stress and strain; commitEps33 is not touched here.
int J2Plasticity::revertToStart() {
    // The tangent keeps its values.
    std::memset(&committed, 0, sizeof committed);
    std::memset(&trial, 0, sizeof trial);
    std::memset(stress, 0, sizeof stress);
    std::memset(strain, 0, sizeof strain);
    return 0;
}

// Each form answers to its full word and, except PlateFiber, to a short alias. The new object
// keeps this tag and belongs to the caller; a null type falls through to the message.
NDMaterial *J2Plasticity::getCopy(const char *type) {
    const int tag = getTag();
    if (is(type, "PlaneStress2D") || is(type, "PlaneStress"))
        return new J2PlaneStress(tag, K, G, sig0, sigInf, delta, H, eta);
    if (is(type, "PlaneStrain2D") || is(type, "PlaneStrain"))
        return new J2PlaneStrain(tag, K, G, sig0, sigInf, delta, H, eta);
    if (is(type, "AxiSymmetric2D") || is(type, "AxiSymmetric"))
        return new J2AxiSymm(tag, K, G, sig0, sigInf, delta, H, eta);
    if (is(type, "ThreeDimensional") || is(type, "3D"))
        return new J2ThreeDimensional(tag, K, G, sig0, sigInf, delta, H, eta);
    if (is(type, "PlateFiber"))
        return new J2PlateFiber(tag, K, G, sig0, sigInf, delta, H, eta);
    *consoleStream << "J2Plasticity::getModel failed to get model: " << (type ? type : "") << "\n";
    return nullptr;
}

NDMaterial *J2Plasticity::getCopy() {
    *consoleStream << "J2Plasticity::getCopy -- subclass responsibility\n";
    return nullptr;
}

const char *J2Plasticity::getType() const {
    return "J2Plasticity";
}

int J2Plasticity::getOrder() const {
    *consoleStream << "J2Plasticity::getOrder -- subclass responsibility\n";
    return 0;
}

// Copies trial as well as committed, so the copy can continue in mid-step. A new parameter or
// state member must be added here too.
void J2Plasticity::copyStateTo(J2Plasticity &other) const {
    other.setTag(getTag());
    other.K = K;
    other.G = G;
    other.sig0 = sig0;
    other.sigInf = sigInf;
    other.delta = delta;
    other.H = H;
    other.eta = eta;
    other.committed = committed;
    other.trial = trial;
    std::memcpy(other.stress, stress, sizeof stress);
    std::memcpy(other.tangent, tangent, sizeof tangent);
    std::memcpy(other.strain, strain, sizeof strain);
    other.commitEps33 = commitEps33;
}

int J2Plasticity::sendState(int commitTag, ObjectChannel &channel, bool withEps33,
                            bool withPlasticStrain, const char *failure) {
    // Nine head values, then the optional strain at index 9, then the plastic strain row by row.
    // With both options the size is 19 and the plastic strain fills 10 to 18; without the
    // thickness strain it is 18 and fills 9 to 17.
    int size = 9 + (withEps33 ? 1 : 0) + (withPlasticStrain ? 9 : 0);
    Vector data(size);
    // The tag travels as a double, which holds an int exactly. Only committed values are sent, so
    // an uncommitted trial is not saved.
    double values[9] = {double(getTag()), K, G, sig0, sigInf, delta, H, eta, committed.alpha};
    for (int i = 0; i < 9; i++)
        data(i) = values[i];
    int next = 9;
    if (withEps33)
        data(next++) = commitEps33;
    if (withPlasticStrain)
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++)
                data(next++) = committed.epsP[i][j];
    if (channel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << failure;
        return -1;
    }
    return 0;
}

// Must read in the order sendState writes, with the same two flags. A failed receive returns
// before any member is changed.
int J2Plasticity::recvState(int commitTag, ObjectChannel &channel, bool withEps33,
                            bool withPlasticStrain, const char *failure) {
    int size = 9 + (withEps33 ? 1 : 0) + (withPlasticStrain ? 9 : 0);
    Vector data(size);
    if (channel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << failure;
        return -1;
    }
    setTag(static_cast<int>(data(0)));
    K = data(1);
    G = data(2);
    sig0 = data(3);
    sigInf = data(4);
    delta = data(5);
    H = data(6);
    eta = data(7);
    committed.alpha = data(8);
    int next = 9;
    if (withEps33)
        commitEps33 = data(next++);
    if (withPlasticStrain)
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++)
                committed.epsP[i][j] = data(next++);
    // Trial must match the restored state, or a commit before the next update would overwrite it
    // with old values.
    trial = committed;
    // Puts the committed thickness strain back where zeroThroughThicknessStress reads its starting
    // value.
    if (withEps33)
        strain[2][2] = commitEps33;
    return 0;
}

// Sends only the nine head values, without plastic strain; recvSelf below must use the same flags.
int J2Plasticity::sendSelf(int commitTag, ObjectChannel &channel) {
    return sendState(commitTag, channel, false, false,
                     "J2Plasticity::sendSelf - failed to send vector to channel\n");
}

int J2Plasticity::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    return recvState(commitTag, channel, false, false,
                     "J2Plasticity::recvSelf - failed to recv vector from channel\n");
}
