/*
 * Supplies the plane frame section's constructors, copy and printout, while the base works out
 * resultants, stiffness and state.
 */
#include "material/section/ElasticSection2d.h"

#include "core/ClassTags.h"
#include "core/MessageStream.h"

// positiveOrOne is static, so it can run before the base is constructed. The list order is what
// the rigidity table and the getters index.
ElasticSection2d::ElasticSection2d(int tag, double E, double A, double I)
    : ElasticSectionBase(tag, classTags::section::ElasticSection2d,
                         {positiveOrOne(E, "E"), positiveOrOne(A, "A"), positiveOrOne(I, "I")}) {}

ElasticSection2d::ElasticSection2d()
    : ElasticSectionBase(0, classTags::section::ElasticSection2d) {}

ElasticSection2d::~ElasticSection2d() = default;

SectionForceDeformation *ElasticSection2d::getCopy() {
    ElasticSection2d *copy = new ElasticSection2d(getTag(), getE(), getA(), getI());
    copy->eCommit = eCommit;
    return copy;
}

void ElasticSection2d::Print(MessageStream &s, int) {
    s << "ElasticSection2d, tag: " << getTag() << "\n";
    s << "\tE: " << getE() << "\n";
    s << "\tA: " << getA() << "\n";
    s << "\tI: " << getI() << "\n";
}
