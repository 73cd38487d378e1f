/*
 * Integrates five plate-fiber materials through the thickness of a shell section to turn eight
 * section strains into eight resultants and an 8 by 8 tangent. A trial deformation is mapped to a
 * five-component strain at each depth and handed to the fiber there; the resultant and tangent
 * calls then read the fibers back with the same depths and weights, so a trial has to come first.
 * The five fibers are owned and held as a complete set, with calls that need them testing
 * isComplete(). Results are returned in storage shared by the class, valid until the next call
 * that writes it.
 */
#include "material/section/MembranePlateFiberSection.h"

#include "core/ClassTags.h"
#include <cmath>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "material/continuum/NDMaterial.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

const int sectionClassTag = classTags::section::MembranePlateFiberSection;
// The five-point Lobatto rule on [-1, 1], to the digits the section uses.
const double sg[5] = {-1.0, -0.65465367, 0.0, 0.65465367, 1.0};
// The weights add up to 2, the length of [-1, 1], so after scaling by h / 2 the layers add up to
// the thickness. For h = 0.2 they are 0.01, 0.0544, 0.0711, 0.0544 and 0.01, about 0.2 in all.
const double wg[5] = {0.1, 0.5444444444, 0.7111111111, 0.5444444444, 0.1};
// The root of the shear correction factor 5/6. It is applied once to the shear strains and once to
// the shear forces, so the shear stiffness carries the full 5/6.
const double root56 = std::sqrt(5.0 / 6.0);

// Shared by the sections of this class: a caller must copy a resultant or tangent before asking
// another section for its own.
struct Shared {
    Vector stress{8};
    Matrix tangent{8, 8};
    Vector fiberStrain{5};
    ID codes{8};
};

Shared &shared() {
    static Shared s;
    return s;
}

// The integration reads five stress components and a 5 by 5 tangent from each fiber, so a material
// of another order cannot be used even if the copy succeeded.
bool isPlateFiber(NDMaterial *m) {
    return m != nullptr && m->getOrder() == 5;
}

} // namespace

// The caller's material is only the source of five separate copies, one per depth, since each
// layer goes through its own strain history.
MembranePlateFiberSection::MembranePlateFiberSection(int tag, double thickness, NDMaterial &fiber)
    : SectionForceDeformation(tag, sectionClassTag), h(thickness), hasThickness(true),
      strainResultant(8) {
    for (int i = 0; i < 5; i++) {
        theFibers[i] = fiber.getCopy("PlateFiber");
        if (!isPlateFiber(theFibers[i])) {
            // The loop runs through i itself, because that copy may exist and merely have the
            // wrong order. The slots are nulled so that the destructor does not free them again,
            // and the caller has to test isComplete() to notice the failure.
            for (int k = 0; k <= i; k++) {
                delete theFibers[k];
                theFibers[k] = nullptr;
            }
            return;
        }
    }
}

MembranePlateFiberSection::MembranePlateFiberSection()
    : SectionForceDeformation(0, sectionClassTag), strainResultant(8) {}

MembranePlateFiberSection::~MembranePlateFiberSection() {
    for (NDMaterial *f : theFibers)
        delete f;
}

// Components 0 to 2 are membrane strains, 3 to 5 curvatures and 6 and 7 transverse shears. With h
// = 0.2, e(0) = 0.001 and e(3) = 0.02, the first layer lies at z = -0.1 and gets f(0) = 0.001 +
// 0.002 = 0.003.
int MembranePlateFiberSection::setTrialSectionDeformation(const Vector &e) {
    if (!isComplete() || e.Size() != 8) {
        *consoleStream << "MembranePlateFiberSection::setTrialSectionDeformation - no fibers "
                          "or not 8 deformations\n";
        return -1;
    }
    strainResultant = e;
    Vector &f = shared().fiberStrain;
    int result = 0;
    for (int i = 0; i < 5; i++) {
        const double z = 0.5 * h * sg[i];
        f(0) = e(0) - z * e(3);
        f(1) = e(1) - z * e(4);
        f(2) = e(2) - z * e(5);
        // The shear strains do not depend on z, so each layer gets the same two values.
        f(3) = root56 * e(6);
        f(4) = root56 * e(7);
        // Each layer is given its strain even after one has failed; the results are summed, not
        // returned at the first failure.
        result += theFibers[i]->setTrialStrain(f);
    }
    return result;
}

// Sums the stresses the fibers hold since the last trial. An incomplete section answers zeros, as
// the shared vector is cleared before the test.
const Vector &MembranePlateFiberSection::getStressResultant() {
    Vector &s = shared().stress;
    s.Zero();
    if (!isComplete())
        return s;
    for (int i = 0; i < 5; i++) {
        const double z = 0.5 * h * sg[i];
        // The factor h / 2 carries the rule from [-1, 1] to the real thickness, for the depth z as
        // well as for the weight.
        const double w = 0.5 * h * wg[i];
        const Vector &sigma = theFibers[i]->getStress();
        for (int k = 0; k < 3; k++) {
            s(k) += w * sigma(k);
            s(3 + k) += w * z * sigma(k);
        }
        s(6) += w * sigma(3);
        s(7) += w * sigma(4);
    }
    // Taken once after the loop, since the factor is the same for each layer. With an elastic
    // shear modulus G and shear strain g, the fibers see root56 * g, and the force becomes 5/6 * G
    // * h * g.
    s(6) *= root56;
    s(7) *= root56;
    return s;
}

// Adds up one product per layer, with depths and weights as in getStressResultant(). Ae must stay
// in step with the strain mapping in setTrialSectionDeformation(), and As with the sums of the
// resultants, or the tangent no longer matches the forces.
const Matrix &MembranePlateFiberSection::getSectionTangent() {
    Matrix &K = shared().tangent;
    K.Zero();
    if (!isComplete())
        return K;
    for (int i = 0; i < 5; i++) {
        const double z = 0.5 * h * sg[i];
        const double w = 0.5 * h * wg[i];
        const Matrix &d = theFibers[i]->getTangent();
        // Ae maps the section strains to the fiber strains, As the fiber
        // stresses to the resultants; K += As (w d) Ae.
        double Ae[5][8] = {};
        Ae[0][0] = 1.0, Ae[0][3] = -z;
        Ae[1][1] = 1.0, Ae[1][4] = -z;
        Ae[2][2] = 1.0, Ae[2][5] = -z;
        Ae[3][6] = root56;
        Ae[4][7] = root56;
        double As[8][5] = {};
        As[0][0] = As[1][1] = As[2][2] = 1.0;
        As[3][0] = As[4][1] = As[5][2] = z;
        As[6][3] = As[7][4] = root56;
        // The product d * Ae is formed first and already includes the weight, so the second loop
        // only applies As and adds the layer to K.
        double dAe[5][8];
        for (int r = 0; r < 5; r++)
            for (int c = 0; c < 8; c++) {
                double sum = 0.0;
                for (int k = 0; k < 5; k++)
                    sum += d(r, k) * Ae[k][c];
                dAe[r][c] = w * sum;
            }
        for (int r = 0; r < 8; r++)
            for (int c = 0; c < 8; c++) {
                double sum = 0.0;
                for (int k = 0; k < 5; k++)
                    sum += As[r][k] * dAe[k][c];
                K(r, c) += sum;
            }
    }
    return K;
}

const Matrix &MembranePlateFiberSection::getInitialTangent() {
    return getSectionTangent();
}

// Integrates the fibers' density over the thickness, giving mass per unit of shell area: 2400 in
// each layer and h = 0.2 give 480. An incomplete section answers 0.
double MembranePlateFiberSection::getDensity() {
    double density = 0.0;
    if (isComplete())
        for (int i = 0; i < 5; i++)
            density += theFibers[i]->getDensity() * 0.5 * h * wg[i];
    return density;
}

// Commit and both reverts visit the fibers that exist and add up their results, so a blank section
// answers 0 and not an error.
int MembranePlateFiberSection::commitState() {
    int result = 0;
    for (NDMaterial *f : theFibers)
        if (f != nullptr)
            result += f->commitState();
    return result;
}

int MembranePlateFiberSection::revertToLastCommit() {
    int result = 0;
    for (NDMaterial *f : theFibers)
        if (f != nullptr)
            result += f->revertToLastCommit();
    return result;
}

int MembranePlateFiberSection::revertToStart() {
    int result = 0;
    for (NDMaterial *f : theFibers)
        if (f != nullptr)
            result += f->revertToStart();
    return result;
}

// Null when this section is incomplete or when the constructor could not copy the fiber, so a
// caller never gets a section without fibers. The caller owns the copy.
SectionForceDeformation *MembranePlateFiberSection::getCopy() {
    if (!isComplete())
        return nullptr;
    auto *copy = new MembranePlateFiberSection(getTag(), h, *theFibers[0]);
    if (!copy->isComplete()) {
        delete copy;
        return nullptr;
    }
    return copy;
}

const ID &MembranePlateFiberSection::getType() {
    return shared().codes;
}

void MembranePlateFiberSection::Print(MessageStream &s, int flag) {
    s << "MembranePlateFiberSection: \n ";
    s << "  Thickness h = " << h << "\n";
    if (theFibers[0] != nullptr)
        theFibers[0]->Print(s, flag);
}

// The ID holds the five class tags in entries 0 to 4, the five database tags in 5 to 9 and the
// section tag in 10. It is followed by the thickness and then by the fibers in order.
int MembranePlateFiberSection::sendSelf(int commitTag, ObjectChannel &channel) {
    if (!isComplete())
        return -1;
    ID data(11);
    for (int i = 0; i < 5; i++) {
        data(i) = theFibers[i]->getClassTag();
        int dbTag = theFibers[i]->getDbTag();
        // Fibers without a database tag get one now and keep it, so that the tag written in the ID
        // is the one their own messages use.
        if (dbTag == 0) {
            dbTag = channel.newDbTag();
            if (dbTag != 0)
                theFibers[i]->setDbTag(dbTag);
        }
        data(5 + i) = dbTag;
    }
    data(10) = getTag();
    int result = channel.sendID(getDbTag(), commitTag, data);
    if (result < 0) {
        *consoleStream << "WARNING MembranePlateFiberSection::sendSelf() - " << getTag()
                       << " failed to send ID\n";
        return result;
    }
    // The thickness travels as a Vector of its own beside the ID, whose
    // layout older files share: a receiver tells a record saved before
    // thicknesses were saved by the missing Vector.
    Vector thickness(1);
    thickness(0) = h;
    if (channel.sendVector(getDbTag(), commitTag, thickness) < 0) {
        *consoleStream << "WARNING MembranePlateFiberSection::sendSelf() - " << getTag()
                       << " failed to send its thickness\n";
        return -1;
    }
    for (int i = 0; i < 5; i++) {
        result += theFibers[i]->sendSelf(commitTag, channel);
        if (result < 0) {
            *consoleStream << "WARNING MembranePlateFiberSection::sendSelf() - " << getTag()
                           << " failed to send its Material\n";
            return result;
        }
    }
    return result;
}

// The new tag is taken over only after the thickness has been settled, so a failure up to that
// point leaves tag and fibers as they were. Until then the messages name the section by data(10).
int MembranePlateFiberSection::recvSelf(int commitTag, ObjectChannel &channel,
                                        FEM_ObjectBroker &broker) {
    ID data(11);
    int result = channel.recvID(getDbTag(), commitTag, data);
    if (result < 0) {
        *consoleStream << "WARNING MembranePlateFiberSection::recvSelf() - " << getTag()
                       << " failed to receive ID\n";
        return result;
    }
    // Asking first keeps an absent thickness apart from one that fails to arrive: the former may
    // be acceptable, the latter ends the receipt.
    if (channel.holdsVector(getDbTag(), commitTag, 1)) {
        Vector thickness(1);
        if (channel.recvVector(getDbTag(), commitTag, thickness) < 0 ||
            !std::isfinite(thickness(0))) {
            *consoleStream << "WARNING MembranePlateFiberSection::recvSelf() - " << data(10)
                           << " failed to receive its thickness\n";
            return -1;
        }
        // The value has been checked to be finite before it replaces h, since each depth and
        // weight is scaled by it.
        h = thickness(0);
        hasThickness = true;
    } else if (!hasThickness) {
        // A record saved before thicknesses were saved: a section that has
        // its thickness keeps it, but a blank one (as every restore first
        // receives the saved model into) would be a shell of no thickness,
        // which no model means.
        *consoleStream << "WARNING MembranePlateFiberSection::recvSelf() - section " << data(10)
                       << " was saved without its thickness; build the model again and save "
                          "it anew\n";
        return -1;
    }
    setTag(data(10));
    for (int i = 0; i < 5; i++) {
        if (theFibers[i] == nullptr || theFibers[i]->getClassTag() != data(i)) {
            // A fiber the broker cannot make fails the receipt, and the
            // section keeps no partial set of fibers.
            NDMaterial *fresh = broker.getNewNDMaterial(data(i));
            if (fresh == nullptr) {
                *consoleStream << "MembranePlateFiberSection::recvSelf() - "
                               << "Broker could not create NDMaterial of class type " << data(i)
                               << "\n";
                // The loop variable is a reference to the slot, so the nulls reach the array and
                // the destructor finds nothing to delete a second time.
                for (NDMaterial *&f : theFibers) {
                    delete f;
                    f = nullptr;
                }
                return -1;
            }
            // The old fiber is deleted only once its replacement is at hand. If the slot was
            // empty, deleting null does nothing.
            delete theFibers[i];
            theFibers[i] = fresh;
        }
        // The fiber gets the sender's database tag before it receives, so that it has the tag
        // under which its state was sent.
        theFibers[i]->setDbTag(data(5 + i));
        result += theFibers[i]->recvSelf(commitTag, channel, broker);
        // Stops at the first negative sum. Unlike a broker failure, this leaves the fibers in
        // place, with the later ones not yet received.
        if (result < 0) {
            *consoleStream << "MembranePlateFiberSection::recvSelf() - material " << i
                           << ", failed to recv itself\n";
            return result;
        }
    }
    return result;
}
