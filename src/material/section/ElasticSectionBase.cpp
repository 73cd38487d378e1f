/*
 * Implements elastic frame sections whose resultants do not influence one another, for any traits
 * that list properties and pair them into rigidities. A trial deformation goes into e, commitState
 * saves it in eCommit, and revertToLastCommit brings it back. Stresses and stiffness are computed
 * on request from the properties and e, into results shared by the instantiation. The same traits
 * fix the layout of the message that sendSelf writes and recvSelf reads.
 */
#include "material/section/ElasticSectionBase.h"

#include "core/MessageStream.h"
#include "material/section/ElasticSection2d.h"
#include "material/section/ElasticSection3d.h"
#include "material/section/SharedResults.h"
#include "persistence/ObjectChannel.h"

template <class Traits>
ElasticSectionBase<Traits>::ElasticSectionBase(int tag, int classTag)
    : SectionForceDeformation(tag, classTag), property{}, e(Traits::order), eCommit(Traits::order) {
}

// Delegates to the blank constructor, which sizes the vectors, then copies the values one by one
// because an array member cannot be initialised from another array.
template <class Traits>
ElasticSectionBase<Traits>::ElasticSectionBase(int tag, int classTag,
                                               const double (&properties)[Traits::numProperties])
    : ElasticSectionBase(tag, classTag) {
    for (int i = 0; i < Traits::numProperties; i++)
        property[i] = properties[i];
}

template <class Traits> ElasticSectionBase<Traits>::~ElasticSectionBase() = default;

template <class Traits>
double ElasticSectionBase<Traits>::positiveOrOne(double value, const char *name) {
    if (value <= 0.0) {
        *consoleStream << Traits::name << "::" << Traits::name << " -- Input " << name
                       << " <= 0.0 ... setting " << name << " to 1.0\n";
        return 1.0;
    }
    return value;
}

template <class Traits>
int ElasticSectionBase<Traits>::setTrialSectionDeformation(const Vector &deformations) {
    // A longer vector is accepted and its extra entries ignored; a shorter one is refused before e
    // is touched.
    if (deformations.Size() < Traits::order)
        return -1;
    for (int i = 0; i < Traits::order; i++)
        e(i) = deformations(i);
    return 0;
}

template <class Traits> const Vector &ElasticSectionBase<Traits>::getStressResultant() {
    Vector &s = sharedResults<Traits>().resultant;
    // With E = 2, A = 3 and I = 4 in the plane section the rigidities are 6 and 8, so deformations
    // 0.5 and 0.25 give resultants 3 and 2.
    for (int i = 0; i < Traits::order; i++)
        s(i) = rigidity(i) * e(i);
    return s;
}

template <class Traits> const Matrix &ElasticSectionBase<Traits>::getSectionTangent() {
    Matrix &ks = sharedResults<Traits>().tangent;
    // Only the diagonal is written, here and in getSectionFlexibility, since each resultant
    // depends on its own deformation alone.
    for (int i = 0; i < Traits::order; i++)
        ks(i, i) = rigidity(i);
    return ks;
}

template <class Traits> const Matrix &ElasticSectionBase<Traits>::getInitialTangent() {
    return getSectionTangent();
}

template <class Traits> const Matrix &ElasticSectionBase<Traits>::getSectionFlexibility() {
    Matrix &ks = sharedResults<Traits>().tangent;
    // The inverse of a diagonal matrix is the reciprocal of each entry: rigidities 6 and 8 give
    // 1/6 and 1/8. Every rigidity must be nonzero, which positiveOrOne is there to provide for
    // constructed sections.
    for (int i = 0; i < Traits::order; i++)
        ks(i, i) = 1.0 / rigidity(i);
    return ks;
}

template <class Traits> const Matrix &ElasticSectionBase<Traits>::getInitialFlexibility() {
    return getSectionFlexibility();
}

template <class Traits> int ElasticSectionBase<Traits>::commitState() {
    eCommit = e;
    return 0;
}

template <class Traits> int ElasticSectionBase<Traits>::revertToLastCommit() {
    e = eCommit;
    return 0;
}

template <class Traits> int ElasticSectionBase<Traits>::revertToStart() {
    eCommit.Zero();
    return 0;
}

template <class Traits> const ID &ElasticSectionBase<Traits>::getType() {
    return sharedResults<Traits>().code;
}

template <class Traits>
int ElasticSectionBase<Traits>::sendSelf(int commitTag, ObjectChannel &channel) {
    constexpr int np = Traits::numProperties;
    // The plane section sends 1 + 3 + 2 = 6 numbers, with the deformation from slot 4; the spatial
    // one sends 1 + 6 + 4 = 11, with it from slot 7.
    Vector data(1 + np + Traits::order);
    data(0) = getTag();
    for (int i = 0; i < np; i++)
        data(1 + i) = property[i];
    for (int i = 0; i < Traits::order; i++)
        data(1 + np + i) = eCommit(i);
    int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0)
        *consoleStream << Traits::name << "::sendSelf -- failed to send data\n";
    return res;
}

template <class Traits>
int ElasticSectionBase<Traits>::recvSelf(int commitTag, ObjectChannel &channel,
                                         FEM_ObjectBroker &) {
    constexpr int np = Traits::numProperties;
    Vector data(1 + np + Traits::order);
    int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << Traits::name << "::recvSelf -- failed to receive data\n";
        return res;
    }
    // Reached only after a successful receive, so a failure leaves tag, properties and deformation
    // alone. Properties are stored as sent, without passing through positiveOrOne.
    setTag(intFromReceived(data(0)));
    for (int i = 0; i < np; i++)
        property[i] = data(1 + i);
    for (int i = 0; i < Traits::order; i++)
        eCommit(i) = data(1 + np + i);
    return res;
}

// The section headers declare these instantiations extern, so the member code must be emitted
// here. A further traits struct needs its own line, or its users will not link.
template class ElasticSectionBase<ElasticSection2dTraits>;
template class ElasticSectionBase<ElasticSection3dTraits>;
