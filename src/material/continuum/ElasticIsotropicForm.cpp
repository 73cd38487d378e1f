/*
 * Turns a stored strain vector and the constants E and v into stress and tangent for five reduced
 * strain states. A caller sets the strain, and getStress or getTangent then has the static
 * formulas of the Form struct fill that form's shared result object. The formulas keep no state,
 * so a change of E or v shows in the next result. The leaf headers are needed because getCopy
 * creates the leaf class, which the form header only declares.
 */
#include "material/continuum/ElasticIsotropicForm.h"

#include "core/Matrix.h"
#include "material/continuum/ElasticIsotropicAxiSymm.h"
#include "material/continuum/ElasticIsotropicBeamFiber.h"
#include "material/continuum/ElasticIsotropicPlaneStrain2D.h"
#include "material/continuum/ElasticIsotropicPlaneStress2D.h"
#include "material/continuum/ElasticIsotropicPlateFiber.h"
#include "material/continuum/StrainSize.h"

// Each form's formulas as written out for it: the stresses are not formed
// as D times the strain, so that every form keeps its own rounding.

void PlaneStrainElasticForm::tangent(double E, double v, Matrix &D) {
    // With E = 100 and v = 0.25, mu2 = 80, mu = 40 and lam = 0.25 * 80 / 0.5 = 40, so the diagonal
    // is 120 and the coupling 40. lam grows without bound as v nears 0.5.
    double mu2 = E / (1.0 + v);
    double mu = 0.5 * mu2;
    double lam = v * mu2 / (1.0 - 2.0 * v);
    // Only the nonzero entries are written here; the rest rely on getTangent having cleared D.
    D(0, 0) = D(1, 1) = mu2 + lam;
    D(0, 1) = D(1, 0) = lam;
    D(2, 2) = mu;
}

void PlaneStrainElasticForm::stress(double E, double v, const Vector &epsilon, Vector &sigma) {
    double mu2 = E / (1.0 + v);
    double mu = 0.5 * mu2;
    double lam = v * mu2 / (1.0 - 2.0 * v);
    double e0 = epsilon(0), e1 = epsilon(1);
    // With E = 100 and v = 0.25, a strain of (0.001, 0, 0) gives (0.12, 0.04, 0). The out-of-plane
    // stress lam * (e0 + e1) is not part of the result.
    sigma(0) = lam * e1 + (mu2 + lam) * e0;
    sigma(1) = lam * e0 + (mu2 + lam) * e1;
    sigma(2) = mu * epsilon(2);
}

void PlaneStressElasticForm::tangent(double E, double v, Matrix &D) {
    // Eliminating e33 through s33 = 0 leaves d, which stays finite at v = 0.5. For E = 150 and v =
    // 0.25, d = 160 and Gd = (160 - 40) / 2 = 60, the usual shear modulus E / (2 (1 + v)).
    double d = E / (1.0 - v * v);
    double Gd = (d - v * d) * 0.5;
    D(0, 0) = D(1, 1) = d;
    D(0, 1) = D(1, 0) = v * d;
    D(2, 2) = Gd;
}

void PlaneStressElasticForm::stress(double E, double v, const Vector &epsilon, Vector &sigma) {
    double d = E / (1.0 - v * v);
    double Gd = (d - v * d) * 0.5;
    double e0 = epsilon(0), e1 = epsilon(1);
    sigma(0) = d * e0 + v * d * e1;
    sigma(1) = v * d * e0 + d * e1;
    sigma(2) = Gd * epsilon(2);
}

void AxiSymmElasticForm::tangent(double E, double v, Matrix &D) {
    double mu2 = E / (1.0 + v);
    double mu = 0.5 * mu2;
    double lam = v * mu2 / (1.0 - 2.0 * v);
    // Index 2 is the hoop strain, a normal strain coupled to the other two, so the shear sits at
    // index 3.
    D(0, 0) = D(1, 1) = D(2, 2) = mu2 + lam;
    D(0, 1) = D(0, 2) = D(1, 2) = D(1, 0) = D(2, 0) = D(2, 1) = lam;
    D(3, 3) = mu;
}

void AxiSymmElasticForm::stress(double E, double v, const Vector &epsilon, Vector &sigma) {
    double mu2 = E / (1.0 + v);
    double mu = 0.5 * mu2;
    double lam = v * mu2 / (1.0 - 2.0 * v);
    double e0 = epsilon(0), e1 = epsilon(1), e2 = epsilon(2);
    sigma(0) = lam * (e1 + e2) + (mu2 + lam) * e0;
    sigma(1) = lam * (e0 + e2) + (mu2 + lam) * e1;
    sigma(2) = lam * (e0 + e1) + (mu2 + lam) * e2;
    sigma(3) = mu * epsilon(3);
}

void PlateFiberElasticForm::tangent(double E, double v, Matrix &D) {
    double d = E / (1.0 - v * v);
    double Gd = (d - v * d) * 0.5;
    D(0, 0) = D(1, 1) = d;
    D(0, 1) = D(1, 0) = v * d;
    // The in-plane and both transverse shears share one modulus; no shear correction factor is
    // applied here.
    D(2, 2) = D(3, 3) = D(4, 4) = Gd;
}

void PlateFiberElasticForm::stress(double E, double v, const Vector &epsilon, Vector &sigma) {
    double d = E / (1.0 - v * v);
    double Gd = (d - v * d) * 0.5;
    double e0 = epsilon(0), e1 = epsilon(1);
    sigma(0) = d * e0 + v * d * e1;
    sigma(1) = v * d * e0 + d * e1;
    sigma(2) = Gd * epsilon(2);
    sigma(3) = Gd * epsilon(3);
    sigma(4) = Gd * epsilon(4);
}

namespace {

// The fiber's axial modulus G (2G + 3 lambda) / (G + lambda), which is E.
// At v = 0.5 lambda is infinite and the quotient undefined; its limit, 3G,
// is E again.
double beamFiberModulus(double E, double v, double mu, double mu2) {
    // The exact comparison works because 0.5 has an exact binary form; values just below it still
    // go through the quotient.
    if (1.0 - 2.0 * v == 0.0)
        return E;
    double lam = v * mu2 / (1.0 - 2.0 * v);
    // For E = 100 and v = 0.25 this is 40 * (80 + 120) / (40 + 40) = 100.
    return mu * (mu2 + 3.0 * lam) / (mu + lam);
}

} // namespace

void BeamFiberElasticForm::tangent(double E, double v, Matrix &D) {
    double mu2 = E / (1.0 + v);
    double mu = 0.5 * mu2;
    // With the lateral stresses zero, the axial strain and the two shears do not couple, so the
    // matrix is diagonal.
    D(0, 0) = beamFiberModulus(E, v, mu, mu2);
    D(1, 1) = D(2, 2) = mu;
}

void BeamFiberElasticForm::stress(double E, double v, const Vector &epsilon, Vector &sigma) {
    double mu2 = E / (1.0 + v);
    double mu = 0.5 * mu2;
    sigma(0) = beamFiberModulus(E, v, mu, mu2) * epsilon(0);
    sigma(1) = mu * epsilon(1);
    sigma(2) = mu * epsilon(2);
}

namespace {

// One matrix per form, not per size: plane strain and plane stress are both 3 x 3 but do not
// overwrite each other. A caller that needs two results of one form at once must copy the first.
template <class Form> Matrix &sharedTangent() {
    static Matrix tangent(Form::order, Form::order);
    return tangent;
}

template <class Form> Vector &sharedStress() {
    static Vector stress(Form::order);
    return stress;
}

} // namespace

template <class Form>
ElasticIsotropicForm<Form>::ElasticIsotropicForm(int tag, double E, double v, double rho)
    : ElasticIsotropicMaterial(tag, Form::classTag, E, v, rho), epsilon(Form::order) {}

template <class Form> ElasticIsotropicForm<Form>::~ElasticIsotropicForm() = default;

template <class Form> int ElasticIsotropicForm<Form>::setTrialStrain(const Vector &strain) {
    // A vector of the wrong size is refused before the assignment, so the previous strain stays in
    // place.
    if (strain.Size() != epsilon.Size())
        return refuseSize(Form::name, "setTrialStrain", strain.Size(), epsilon.Size());
    epsilon = strain;
    return 0;
}

template <class Form>
int ElasticIsotropicForm<Form>::setTrialStrain(const Vector &strain, const Vector &) {
    return setTrialStrain(strain);
}

// Increments add to the current strain, not to a committed one: 0.002 followed by two increments
// of 0.001 gives 0.004, whether or not commitState or revertToLastCommit ran in between.
template <class Form> int ElasticIsotropicForm<Form>::setTrialStrainIncr(const Vector &increment) {
    if constexpr (Form::takesIncrements) {
        if (increment.Size() != epsilon.Size())
            return refuseSize(Form::name, "setTrialStrainIncr", increment.Size(), epsilon.Size());
        epsilon += increment;
    } else {
        (void)increment;
    }
    // A form that takes no increments also returns 0, so success here does not prove that the
    // strain changed.
    return 0;
}

template <class Form>
int ElasticIsotropicForm<Form>::setTrialStrainIncr(const Vector &increment, const Vector &) {
    return setTrialStrainIncr(increment);
}

template <class Form> const Matrix &ElasticIsotropicForm<Form>::getTangent() {
    Matrix &D = sharedTangent<Form>();
    D.Zero();
    Form::tangent(E, v, D);
    return D;
}

template <class Form> const Matrix &ElasticIsotropicForm<Form>::getInitialTangent() {
    return getTangent();
}

template <class Form> const Vector &ElasticIsotropicForm<Form>::getStress() {
    Vector &sigma = sharedStress<Form>();
    Form::stress(E, v, epsilon, sigma);
    return sigma;
}

// Unlike stress and tangent, this refers to the object's own member, so it follows later strain
// changes and ends with the object.
template <class Form> const Vector &ElasticIsotropicForm<Form>::getStrain() {
    return epsilon;
}

template <class Form> int ElasticIsotropicForm<Form>::commitState() {
    return 0;
}

template <class Form> int ElasticIsotropicForm<Form>::revertToLastCommit() {
    return 0;
}

template <class Form> int ElasticIsotropicForm<Form>::revertToStart() {
    if constexpr (Form::restartClearsStrain)
        epsilon.Zero();
    return 0;
}

template <class Form> NDMaterial *ElasticIsotropicForm<Form>::getCopy() {
    // The copy is a new leaf object with the same tag and constants, handed to the caller.
    auto *copy = new typename Form::Material(getTag(), E, v, rho);
    if constexpr (Form::copiesStrain)
        static_cast<ElasticIsotropicForm &>(*copy).epsilon = epsilon;
    return copy;
}

template <class Form> const char *ElasticIsotropicForm<Form>::getType() const {
    return Form::type;
}

template <class Form> int ElasticIsotropicForm<Form>::getOrder() const {
    return Form::order;
}

// The header declares these instantiations extern, so the member code is generated here; a new
// form needs a line in both places.
template class ElasticIsotropicForm<PlaneStrainElasticForm>;
template class ElasticIsotropicForm<PlaneStressElasticForm>;
template class ElasticIsotropicForm<AxiSymmElasticForm>;
template class ElasticIsotropicForm<PlateFiberElasticForm>;
template class ElasticIsotropicForm<BeamFiberElasticForm>;
