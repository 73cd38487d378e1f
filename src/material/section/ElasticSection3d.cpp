/*
 * Supplies the spatial frame section's constructors, copy and printout, while the base works out
 * resultants, stiffness and state.
 */
#include "material/section/ElasticSection3d.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"

// Iz comes before Iy, both here and in the property slots: slot 2 feeds Mz and slot 3 feeds My, so
// swapping them would exchange the two bending stiffnesses.
ElasticSection3d::ElasticSection3d(int tag, double E, double A, double Iz, double Iy, double G,
                                   double J)
    : ElasticSectionBase(tag, classTags::section::ElasticSection3d,
                         {positiveOrOne(E, "E"), positiveOrOne(A, "A"), positiveOrOne(Iz, "Iz"),
                          positiveOrOne(Iy, "Iy"), positiveOrOne(G, "G"), positiveOrOne(J, "J")}) {}

ElasticSection3d::ElasticSection3d()
    : ElasticSectionBase(0, classTags::section::ElasticSection3d) {}

ElasticSection3d::~ElasticSection3d() = default;

SectionForceDeformation *ElasticSection3d::getCopy() {
    ElasticSection3d *copy =
        new ElasticSection3d(getTag(), getE(), getA(), getIz(), getIy(), getG(), getJ());
    // Only the committed deformation is carried over; revertToLastCommit on the copy makes it the
    // trial one.
    copy->eCommit = eCommit;
    return copy;
}

void ElasticSection3d::Print(MessageStream &s, int) {
    s << "ElasticSection3d, tag: " << getTag() << "\n";
    s << "\t E: " << getE() << "\n";
    s << "\t A: " << getA() << "\n";
    s << "\tIz: " << getIz() << "\n";
    s << "\tIy: " << getIy() << "\n";
    s << "\t G: " << getG() << "\n";
    s << "\t J: " << getJ() << "\n";
}
