/*
 * Computes the moments, shear forces and tangent of an elastic plate in bending and transverse
 * shear, without membrane action. A trial deformation is stored first, and getStressResultant then
 * applies stiffnesses derived from E, nu and h at each call. Nothing depends on the loading
 * history, so commit and revert have no work to do and the initial tangent is the current one.
 */
#include "material/section/ElasticPlateSection.h"

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "persistence/ObjectChannel.h"

namespace {

const int sectionClassTag = classTags::section::ElasticPlateSection;

struct Shared {
    Vector stress{5};
    Matrix tangent{5, 5};
    ID codes{5}; // all zero: no response codes
};

Shared &shared() {
    static Shared s;
    return s;
}

} // namespace

ElasticPlateSection::ElasticPlateSection(int tag, double E, double nu, double h)
    : SectionForceDeformation(tag, sectionClassTag), E(E), nu(nu), h(h), strain(5) {}

ElasticPlateSection::ElasticPlateSection()
    : SectionForceDeformation(0, sectionClassTag), strain(5) {}

ElasticPlateSection::~ElasticPlateSection() = default;

int ElasticPlateSection::setTrialSectionDeformation(const Vector &deformations) {
    // A shorter or longer vector would change the length of strain, whose entries 0 to 4 the
    // stresses read; a refused one leaves strain as it was.
    if (deformations.Size() != 5) {
        *consoleStream << "ElasticPlateSection::setTrialSectionDeformation - "
                       << deformations.Size() << " deformations given, 5 expected\n";
        return -1;
    }
    strain = deformations;
    return 0;
}

const Vector &ElasticPlateSection::getStressResultant() {
    const double Gh = h * E * 0.5 / (1.0 + nu);
    // D grows with the cube of the thickness and Gs only linearly: doubling h multiplies them by 8
    // and 2. With E = 15, nu = 0.25 and h = 2, Gs is 10 and the twisting factor -D * (1 - nu) / 2
    // is -4, so e(2) = 0.5 gives s(2) = -2. nu of 1 or -1 would divide by zero.
    const double D = h * h * h * E * 0.08333333333333333 / (1.0 - nu * nu);
    const double Gs = 0.8333333333333334 * Gh;
    Vector &s = shared().stress;
    const Vector &e = strain;
    s(0) = -D * (e(0) + nu * e(1));
    s(1) = -D * (nu * e(0) + e(1));
    s(2) = -D * (1.0 - nu) / 2.0 * e(2);
    s(3) = Gs * e(3);
    s(4) = Gs * e(4);
    return s;
}

const Matrix &ElasticPlateSection::getSectionTangent() {
    const double Gh = h * E * 0.5 / (1.0 + nu);
    const double D = h * h * h * E * 0.08333333333333333 / (1.0 - nu * nu);
    const double Gs = 0.8333333333333334 * Gh;
    Matrix &K = shared().tangent;
    // Entries not written below, such as those coupling bending with shear, stay zero. The written
    // ones must match the factors in getStressResultant term by term.
    K.Zero();
    K(0, 0) = K(1, 1) = -D;
    K(0, 1) = K(1, 0) = -D * nu;
    K(2, 2) = -D * (1.0 - nu) / 2.0;
    K(3, 3) = K(4, 4) = Gs;
    return K;
}

const Matrix &ElasticPlateSection::getInitialTangent() {
    return getSectionTangent();
}

SectionForceDeformation *ElasticPlateSection::getCopy() {
    auto *copy = new ElasticPlateSection(getTag(), E, nu, h);
    // The constructor takes only the properties; without this line the copy would not return the
    // same stresses as its source until given a new trial deformation.
    copy->strain = strain;
    return copy;
}

const ID &ElasticPlateSection::getType() {
    return shared().codes;
}

void ElasticPlateSection::Print(MessageStream &s, int) {
    s << "ElasticPlateSection: \n ";
    s << "  Young's Modulus E  = " << E << "\n";
    s << "  Poisson's Ratio nu = " << nu << "\n";
    s << "  Thickness h = " << h << "\n";
}

int ElasticPlateSection::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(4);
    data(0) = getTag();
    data(1) = E;
    data(2) = nu;
    data(3) = h;
    int result = channel.sendVector(getDbTag(), commitTag, data);
    if (result < 0)
        *consoleStream << "ElasticPlateSection::sendSelf() - failed to send data\n";
    return result;
}

int ElasticPlateSection::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    // The length and slot order must equal those in sendSelf. Strain is not part of the message,
    // so a received section keeps its own.
    Vector data(4);
    int result = channel.recvVector(getDbTag(), commitTag, data);
    if (result < 0) {
        *consoleStream << "ElasticPlateSection::recvSelf() - failed to recv data\n";
        return result;
    }
    setTag(intFromReceived(data(0)));
    E = data(1);
    nu = data(2);
    h = data(3);
    return result;
}
