/*
 * Computes the eight stress resultants and the tangent of a linear elastic isotropic plate that
 * carries membrane, bending and transverse shear action together. setTrialSectionDeformation
 * stores the strains, and getStressResultant multiplies them by stiffnesses worked out anew from
 * E, nu and h. The tangent depends on those constants alone, so it serves as the initial tangent
 * too. Results sit in storage common to the class: a caller must use or copy one before asking
 * another section for the same quantity.
 */
#include "material/section/ElasticMembranePlateSection.h"

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "persistence/ObjectChannel.h"

namespace {

const int sectionClassTag = classTags::section::ElasticMembranePlateSection;

struct Shared {
    Vector stress{8};
    Matrix tangent{8, 8};
    ID codes{8}; // all zero: no response codes
};

// Built on the first call, not at program start, so static objects in other sources can use it
// whatever their order of construction.
Shared &shared() {
    static Shared s;
    return s;
}

} // namespace

ElasticMembranePlateSection::ElasticMembranePlateSection(int tag, double E, double nu, double h,
                                                         double rho)
    : SectionForceDeformation(tag, sectionClassTag), E(E), nu(nu), h(h), rhoH(rho * h), strain(8) {}

ElasticMembranePlateSection::ElasticMembranePlateSection()
    : SectionForceDeformation(0, sectionClassTag), strain(8) {}

ElasticMembranePlateSection::~ElasticMembranePlateSection() = default;

int ElasticMembranePlateSection::setTrialSectionDeformation(const Vector &deformations) {
    // The size must be exact because the stresses index entries 0 to 7 of strain; on refusal the
    // previous strain stays in force.
    if (deformations.Size() != 8) {
        *consoleStream << "ElasticMembranePlateSection::setTrialSectionDeformation - "
                       << deformations.Size() << " deformations given, 8 expected\n";
        return -1;
    }
    strain = deformations;
    return 0;
}

const Vector &ElasticMembranePlateSection::getStressResultant() {
    // Entries 0 to 2 are membrane, 3 to 5 bending, 6 and 7 transverse shear. nu must not be 1 or
    // -1, where a divisor becomes zero. With E = 15, nu = 0.25 and h = 2, M is 32, so e(0) = 0.01
    // alone gives s(0) = 0.32 and s(1) = 0.08.
    const double M = E * h / (1.0 - nu * nu);
    const double Gh = h * E * 0.5 / (1.0 + nu);
    const double D = h * h * h * E * 0.08333333333333333 / (1.0 - nu * nu);
    const double Gs = 0.8333333333333334 * Gh;
    Vector &s = shared().stress;
    const Vector &e = strain;
    s(0) = M * (e(0) + nu * e(1));
    s(1) = M * (nu * e(0) + e(1));
    s(2) = Gh * e(2);
    // These minus signs must agree with rows 3 to 5 of getSectionTangent, or the tangent would not
    // be the derivative of the moments.
    s(3) = -D * (e(3) + nu * e(4));
    s(4) = -D * (nu * e(3) + e(4));
    s(5) = -D * (1.0 - nu) / 2.0 * e(5);
    s(6) = Gs * e(6);
    s(7) = Gs * e(7);
    return s;
}

const Matrix &ElasticMembranePlateSection::getSectionTangent() {
    const double M = E * h / (1.0 - nu * nu);
    const double Gh = h * E * 0.5 / (1.0 + nu);
    const double D = h * h * h * E * 0.08333333333333333 / (1.0 - nu * nu);
    const double Gs = 0.8333333333333334 * Gh;
    Matrix &K = shared().tangent;
    K.Zero();
    K(0, 0) = K(1, 1) = M;
    K(0, 1) = K(1, 0) = M * nu;
    K(2, 2) = Gh;
    K(3, 3) = K(4, 4) = -D;
    K(3, 4) = K(4, 3) = -D * nu;
    K(5, 5) = -D * (1.0 - nu) / 2.0;
    K(6, 6) = K(7, 7) = Gs;
    return K;
}

const Matrix &ElasticMembranePlateSection::getInitialTangent() {
    return getSectionTangent();
}

SectionForceDeformation *ElasticMembranePlateSection::getCopy() {
    auto *copy = new ElasticMembranePlateSection(getTag(), E, nu, h, 0.0);
    // The constructor takes a density and multiplies it by h. Setting the product directly avoids
    // recovering the density by a division by h, with its rounding.
    copy->rhoH = rhoH;
    copy->strain = strain;
    return copy;
}

const ID &ElasticMembranePlateSection::getType() {
    return shared().codes;
}

void ElasticMembranePlateSection::Print(MessageStream &s, int) {
    s << "ElasticMembranePlateSection: \n ";
    s << "  Young's Modulus E = " << E << "\n";
    s << "  Poisson's Ratio nu = " << nu << "\n";
    s << "  Thickness h = " << h << "\n";
    s << "  Density rho = " << rhoH / h << "\n";
}

int ElasticMembranePlateSection::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(5);
    data(0) = getTag();
    data(1) = E;
    data(2) = nu;
    data(3) = h;
    data(4) = rhoH;
    int result = channel.sendVector(getDbTag(), commitTag, data);
    if (result < 0)
        *consoleStream << "ElasticMembranePlateSection::sendSelf() - failed to send data\n";
    return result;
}

int ElasticMembranePlateSection::recvSelf(int commitTag, ObjectChannel &channel,
                                          FEM_ObjectBroker &) {
    Vector data(5);
    int result = channel.recvVector(getDbTag(), commitTag, data);
    if (result < 0) {
        *consoleStream << "ElasticMembranePlateSection::recvSelf() - failed to recv data\n";
        return result;
    }
    // Slots follow the order of sendSelf. Slot 4 already holds density times thickness, so it is
    // stored unscaled. A failed receive has returned before this point with the section unchanged.
    setTag(intFromReceived(data(0)));
    E = data(1);
    nu = data(2);
    h = data(3);
    rhoH = data(4);
    return result;
}
