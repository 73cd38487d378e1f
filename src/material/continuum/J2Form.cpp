/*
 * Adapts the tensor-based J2Plasticity to the strain and stress vectors of each form.
 * setTrialStrain spreads a vector over the 3x3 strain tensor and starts the stress computation;
 * the getters then gather tensor entries back into vectors and matrices, using the form's table of
 * index pairs. A form that condenses also solves for the through-thickness strain, which is kept
 * across trials and commits. Results sit in static storage, one buffer of each kind per form.
 */
#include "material/continuum/J2Form.h"

#include <cstring>

#include "core/Matrix.h"
#include "core/Vector.h"
#include "material/continuum/J2AxiSymm.h"
#include "material/continuum/J2PlaneStrain.h"
#include "material/continuum/J2PlaneStress.h"
#include "material/continuum/J2PlateFiber.h"
#include "material/continuum/J2ThreeDimensional.h"
#include "material/continuum/StrainSize.h"
#include "persistence/ObjectChannel.h"

template <class Form>
J2Form<Form>::J2Form(int tag, double K, double G, double sig0, double sigInf, double delta,
                     double H, double eta)
    : J2Plasticity(tag, Form::classTag, K, G, sig0, sigInf, delta, H, eta) {}

template <class Form> J2Form<Form>::~J2Form() = default;

template <class Form> Vector &J2Form<Form>::sharedStrain() {
    static Vector v(Form::order);
    return v;
}

template <class Form> Vector &J2Form<Form>::sharedStress() {
    static Vector v(Form::order);
    return v;
}

template <class Form> Matrix &J2Form<Form>::sharedTangent() {
    static Matrix m(Form::order, Form::order);
    return m;
}

// A condensing form uses its own index map, and a position outside 0 to 5 gives (0, 0) so the
// table is not read out of bounds. With if constexpr, a form that does not condense needs no map
// at all.
template <class Form> void J2Form<Form>::componentIndices(int m, int &i, int &j) const {
    if constexpr (Form::condenses) {
        if (m < 0 || m > 5) {
            i = j = 0;
            return;
        }
        i = Form::map[m][0];
        j = Form::map[m][1];
    } else {
        J2Plasticity::componentIndices(m, i, j);
    }
}

template <class Form> int J2Form<Form>::setTrialStrain(const Vector &v) {
    constexpr int order = Form::order;
    if (v.Size() != order)
        return refuseSize(Form::name, "setTrialStrain", v.Size(), order);
    // A condensing form starts its iteration from the last through-thickness
    // strain.
    double e33 = 0.0;
    if constexpr (Form::condenses)
        e33 = strain[2][2];
    // Clears the components the form does not carry; the loop below sets only those in its pairs.
    std::memset(strain, 0, sizeof strain);
    for (int a = 0; a < order; a++) {
        const int i = Form::pairs[a][0], j = Form::pairs[a][1];
        if (i == j) {
            strain[i][i] = v(a);
        } else {
            // The vector holds engineering shear, the tensor half of it on each side of the
            // diagonal: 0.002 becomes 0.001 in [i][j] and [j][i].
            strain[i][j] = 0.5 * v(a);
            strain[j][i] = 0.5 * v(a);
        }
    }
    if constexpr (Form::condenses) {
        strain[2][2] = e33;
        return zeroThroughThicknessStress(Form::tolerance, order, Form::name);
    } else {
        return returnMap();
    }
}

template <class Form> int J2Form<Form>::setTrialStrain(const Vector &v, const Vector &) {
    return setTrialStrain(v);
}

template <class Form> int J2Form<Form>::setTrialStrainIncr(const Vector &dv) {
    if constexpr (Form::takesIncrements) {
        constexpr int order = Form::order;
        if (dv.Size() != order)
            return refuseSize(Form::name, "setTrialStrainIncr", dv.Size(), order);
        Vector &v = sharedStrain();
        for (int a = 0; a < order; a++) {
            const int i = Form::pairs[a][0], j = Form::pairs[a][1];
            // The increment is added to the current trial strain, not to the committed one, so
            // repeated calls accumulate. Shear is doubled back to the engineering value first: a
            // tensor entry of 0.001 plus an increment of 0.0005 gives 0.0025.
            v(a) = (i == j ? strain[i][i] : 2.0 * strain[i][j]) + dv(a);
        }
        return setTrialStrain(v);
    } else {
        (void)dv;
        return -1;
    }
}

template <class Form> int J2Form<Form>::setTrialStrainIncr(const Vector &dv, const Vector &) {
    return setTrialStrainIncr(dv);
}

// The tensor overloads refuse with -1 and leave the state alone; these forms take their strain as
// vectors.
template <class Form> int J2Form<Form>::setTrialStrain(const VKtensor &) {
    return -1;
}

template <class Form> int J2Form<Form>::setTrialStrain(const VKtensor &, const VKtensor &) {
    return -1;
}

template <class Form> int J2Form<Form>::setTrialStrainIncr(const VKtensor &) {
    return -1;
}

template <class Form> int J2Form<Form>::setTrialStrainIncr(const VKtensor &, const VKtensor &) {
    return -1;
}

template <class Form> const VKtensor &J2Form<Form>::getTangentTensor() {
    return zeroTensor();
}

template <class Form> const Vector &J2Form<Form>::getStrain() {
    Vector &v = sharedStrain();
    for (int a = 0; a < Form::order; a++) {
        const int i = Form::pairs[a][0], j = Form::pairs[a][1];
        v(a) = i == j ? strain[i][i] : 2.0 * strain[i][j];
    }
    return v;
}

template <class Form> const Vector &J2Form<Form>::getStress() {
    Vector &v = sharedStress();
    for (int a = 0; a < Form::order; a++)
        v(a) = stress[Form::pairs[a][0]][Form::pairs[a][1]];
    return v;
}

// Shear columns need no factor of 2: with a tangent symmetric in its last two indices, the two
// equal tensor shears together make up the engineering shear.
template <class Form> const Matrix &J2Form<Form>::getTangent() {
    constexpr auto &pairs = Form::pairs;
    Matrix &m = sharedTangent();
    for (int a = 0; a < Form::order; a++)
        for (int b = 0; b < Form::order; b++)
            m(a, b) = tangent[pairs[a][0]][pairs[a][1]][pairs[b][0]][pairs[b][1]];
    return m;
}

template <class Form> const Matrix &J2Form<Form>::getInitialTangent() {
    constexpr auto &pairs = Form::pairs;
    elasticTangentTensor();
    const double(&elastic)[3][3][3][3] = elasticTangent();
    // The same buffer as in getTangent, so a result from one of the two is overwritten by a call
    // to the other.
    Matrix &m = sharedTangent();
    for (int a = 0; a < Form::order; a++)
        for (int b = 0; b < Form::order; b++)
            m(a, b) = elastic[pairs[a][0]][pairs[a][1]][pairs[b][0]][pairs[b][1]];
    return m;
}

template <class Form> int J2Form<Form>::commitState() {
    if constexpr (Form::condenses)
        commitEps33 = strain[2][2];
    return J2Plasticity::commitState();
}

template <class Form> int J2Form<Form>::revertToLastCommit() {
    if constexpr (Form::condenses)
        strain[2][2] = commitEps33;
    return J2Plasticity::revertToLastCommit();
}

template <class Form> int J2Form<Form>::revertToStart() {
    if constexpr (Form::condenses)
        commitEps33 = 0.0;
    return J2Plasticity::revertToStart();
}

// Builds a blank object of the concrete class and fills it with this object's state; the caller
// owns it. The concrete classes must be complete types here, hence their headers above.
template <class Form> NDMaterial *J2Form<Form>::getCopy() {
    auto *copy = new typename Form::Material();
    copyStateTo(*copy);
    return copy;
}

template <class Form> const char *J2Form<Form>::getType() const {
    return Form::type;
}

template <class Form> int J2Form<Form>::getOrder() const {
    return Form::order;
}

template <class Form> int J2Form<Form>::sendSelf(int commitTag, ObjectChannel &channel) {
    return sendState(commitTag, channel, Form::sendsEps33, Form::sendsPlasticStrain,
                     Form::sendFailure);
}

template <class Form>
int J2Form<Form>::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    bool withPlasticStrain = Form::sendsPlasticStrain;
    // Such a form asks the channel first whether the vector is there, and recvState is told the
    // answer instead of the form's fixed setting.
    if constexpr (Form::plasticStrainMayBeMissing)
        withPlasticStrain = channel.holdsVector(getDbTag(), commitTag, 18);
    return recvState(commitTag, channel, Form::sendsEps33, withPlasticStrain, Form::recvFailure);
}

// The member definitions are in this source file, so other files can link only against the forms
// instantiated here. A new form needs its own line.
template class J2Form<J2PlaneStrainForm>;
template class J2Form<J2PlaneStressForm>;
template class J2Form<J2AxiSymmForm>;
template class J2Form<J2PlateFiberForm>;
template class J2Form<J2ThreeDimensionalForm>;
