/*
 * Holds the elastic constants and acts as a factory for the dimensional forms. getCopy(type)
 * matches a word to a form, checks that Poisson's ratio suits it and creates it with the same tag
 * and constants. The state operations here are fallbacks that report a refusal and return a
 * failure or a zero object; derived forms override those they support. sendSelf and recvSelf carry
 * the tag and constants through one four-entry vector whose order both must share.
 */
#include "material/continuum/ElasticIsotropicMaterial.h"

#include "core/ClassTags.h"
#include <cstring>

#include "core/MessageStream.h"
#include "core/Vector.h"
#include "material/continuum/ElasticIsotropic3D.h"
#include "material/continuum/ElasticIsotropicAxiSymm.h"
#include "material/continuum/ElasticIsotropicBeamFiber.h"
#include "material/continuum/ElasticIsotropicPlaneStrain2D.h"
#include "material/continuum/ElasticIsotropicPlaneStress2D.h"
#include "material/continuum/ElasticIsotropicPlateFiber.h"
#include "material/continuum/PressureDependentElastic3D.h"
#include "persistence/ObjectChannel.h"

namespace {

// Marks objects made by the public constructor; derived forms pass their own class tag through the
// protected one.
const int prototypeClassTag = classTags::ndMaterial::ElasticIsotropicMaterial;

// The null test must come first, since strcmp may not be given a null pointer. The match is exact
// and case-sensitive.
bool is(const char *word, const char *name) {
    return word != nullptr && std::strcmp(word, name) == 0;
}

// The prototype is never driven: each state operation says so and fails.
int refuse(const char *operation) {
    *consoleStream << "ElasticIsotropicMaterial::" << operation << " -- subclass responsibility\n";
    return -1;
}

} // namespace

ElasticIsotropicMaterial::ElasticIsotropicMaterial(int tag, double E, double v, double rho)
    : NDMaterial(tag, prototypeClassTag), E(E), v(v), rho(rho) {}

ElasticIsotropicMaterial::ElasticIsotropicMaterial(int tag, int classTag, double E, double v,
                                                   double rho)
    : NDMaterial(tag, classTag), E(E), v(v), rho(rho) {}

ElasticIsotropicMaterial::~ElasticIsotropicMaterial() = default;

// Derived forms inherit this lookup, so any of them can also produce another form from its
// constants. The strain is not handed on. A null type matches no word and ends at the last message
// with a null result.
NDMaterial *ElasticIsotropicMaterial::getCopy(const char *type) {
    const int tag = getTag();
    if (is(type, "PlaneStress2D") || is(type, "PlaneStress"))
        return new ElasticIsotropicPlaneStress2D(tag, E, v, rho);
    // The plane-strain, axisymmetric and three-dimensional forms carry the
    // bulk modulus, which divides by 1 - 2v: an incompressible material
    // (v = 0.5, which the plane-stress, plate-fiber and beam-fiber forms
    // take) has none of them, and the caller refuses what it was building.
    const bool bulk = is(type, "PlaneStrain2D") || is(type, "PlaneStrain") ||
                      is(type, "AxiSymmetric2D") || is(type, "AxiSymmetric") ||
                      is(type, "ThreeDimensional") || is(type, "3D") ||
                      is(type, "ElasticIsotropic3D") || is(type, "PressureDependentElastic3D");
    // Written as a negated test so that a NaN ratio is refused as well as v >= 0.5. At v = 0.5 the
    // divisor 1 - 2v is 0, while v = 0.49 leaves 0.02 and passes. A null type never sets bulk, so
    // type can be printed here.
    if (bulk && !(v < 0.5)) {
        *consoleStream << "ElasticIsotropicMaterial " << tag << " - v " << v << " has no " << type
                       << " form: its bulk modulus divides by 1 - 2v (the plane-stress, "
                          "plate-fiber and beam-fiber forms take v = 0.5)\n";
        return nullptr;
    }
    if (is(type, "PlaneStrain2D") || is(type, "PlaneStrain"))
        return new ElasticIsotropicPlaneStrain2D(tag, E, v, rho);
    if (is(type, "AxiSymmetric2D") || is(type, "AxiSymmetric"))
        return new ElasticIsotropicAxiSymm(tag, E, v, rho);
    if (is(type, "ThreeDimensional") || is(type, "3D") || is(type, "ElasticIsotropic3D"))
        return new ElasticIsotropic3D(tag, E, v, rho);
    // The last three arguments are fixed here, so this form gets the same values whatever the
    // prototype holds.
    if (is(type, "PressureDependentElastic3D"))
        return new PressureDependentElastic3D(tag, E, v, rho, 0.5, 100.0, 0.0);
    if (is(type, "PlateFiber"))
        return new ElasticIsotropicPlateFiber(tag, E, v, rho);
    if (is(type, "BeamFiber"))
        return new ElasticIsotropicBeamFiber(tag, E, v, rho);
    // No form for the word: the caller refuses what it was building.
    *consoleStream << "ElasticIsotropicMaterial::getModel failed to get model: "
                   << (type != nullptr ? type : "") << "\n";
    return nullptr;
}

// ElasticIsotropicForm overrides only the Vector versions and brings these tensor versions into
// scope, so a tensor strain given to a vector form compiles and ends here with -1.
int ElasticIsotropicMaterial::setTrialStrain(const VKtensor &, const VKtensor &) {
    return refuse("setTrialStrain");
}

int ElasticIsotropicMaterial::setTrialStrain(const VKtensor &) {
    return refuse("setTrialStrain");
}

int ElasticIsotropicMaterial::setTrialStrain(const Vector &, const Vector &) {
    return refuse("setTrialStrain");
}

int ElasticIsotropicMaterial::setTrialStrain(const Vector &) {
    return refuse("setTrialStrain");
}

int ElasticIsotropicMaterial::setTrialStrainIncr(const VKtensor &, const VKtensor &) {
    return refuse("setTrialStrainIncr");
}

int ElasticIsotropicMaterial::setTrialStrainIncr(const VKtensor &) {
    return refuse("setTrialStrainIncr");
}

int ElasticIsotropicMaterial::setTrialStrainIncr(const Vector &, const Vector &) {
    return refuse("setTrialStrainIncr");
}

int ElasticIsotropicMaterial::setTrialStrainIncr(const Vector &) {
    return refuse("setTrialStrainIncr");
}

// A reference cannot carry the -1 from refuse, so the getters drop it and return a zero object;
// the console line is what tells a refusal from a real zero result.
const Matrix &ElasticIsotropicMaterial::getTangent() {
    refuse("getTangent");
    return zeroMatrix();
}

const Matrix &ElasticIsotropicMaterial::getInitialTangent() {
    refuse("getInitialTangent");
    return zeroMatrix();
}

const Vector &ElasticIsotropicMaterial::getStress() {
    refuse("getStress");
    return zeroVector();
}

const Vector &ElasticIsotropicMaterial::getStrain() {
    refuse("getStrain");
    return zeroVector();
}

// The tensor getters are also what a vector form answers with, since ElasticIsotropicForm does not
// override them.
const VKtensor &ElasticIsotropicMaterial::getTangentTensor() {
    refuse("getTangentTensor");
    return zeroTensor();
}

stresstensor ElasticIsotropicMaterial::getStressTensor() {
    refuse("getStressTensor");
    return zeroStress();
}

straintensor ElasticIsotropicMaterial::getStrainTensor() {
    refuse("getStrainTensor");
    return zeroStrain();
}

straintensor ElasticIsotropicMaterial::getPlasticStrainTensor() {
    refuse("getPlasticStrainTensor");
    return zeroStrain();
}

int ElasticIsotropicMaterial::commitState() {
    return refuse("commitState");
}

int ElasticIsotropicMaterial::revertToLastCommit() {
    return refuse("revertToLastCommit");
}

int ElasticIsotropicMaterial::revertToStart() {
    return refuse("revertToStart");
}

// Without a type there is no form to choose, so the prototype cannot be duplicated this way and
// the caller must handle null.
NDMaterial *ElasticIsotropicMaterial::getCopy() {
    refuse("getCopy");
    return nullptr;
}

const char *ElasticIsotropicMaterial::getType() const {
    return "ElasticIsotropicMaterial";
}

// The order 0 stands for no strain vector at all; the forms answer with their own sizes, such as 3
// for plane strain.
int ElasticIsotropicMaterial::getOrder() const {
    refuse("getOrder");
    return 0;
}

// The flag is ignored. ElasticIsotropicForm does not override this, so a vector form prints the
// same four lines, without its type.
void ElasticIsotropicMaterial::Print(MessageStream &s, int) {
    s << "Elastic Isotropic Material Model"
      << "\n";
    s << "\tE:  " << E << "\n";
    s << "\tv:  " << v << "\n";
    s << "\trho:  " << rho << "\n";
}

// Only the tag and constants travel. A vector form inherits this, so its current strain is not
// sent.
int ElasticIsotropicMaterial::sendSelf(int commitTag, ObjectChannel &channel) {
    // One buffer serves every object, so all four entries are refilled before each send.
    static Vector data(4);
    // The tag travels as a floating-point entry, and recvSelf turns it back into an integer.
    data(0) = getTag();
    data(1) = E;
    data(2) = v;
    data(3) = rho;
    int result = channel.sendVector(getDbTag(), commitTag, data);
    if (result < 0)
        *consoleStream << "ElasticIsotropicMaterial::sendSelf -- could not send Vector\n";
    return result;
}

int ElasticIsotropicMaterial::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    static Vector data(4);
    int result = channel.recvVector(getDbTag(), commitTag, data);
    // Returning before any assignment keeps the old tag and constants when the receive fails.
    if (result < 0) {
        *consoleStream << "ElasticIsotropicMaterial::recvSelf -- could not recv Vector\n";
        return result;
    }
    // The entries are read in the order sendSelf wrote them. Vector forms compute from E and v on
    // each request, so the new constants take effect at the next getStress or getTangent.
    setTag(intFromReceived(data(0)));
    E = data(1);
    v = data(2);
    rho = data(3);
    return result;
}
