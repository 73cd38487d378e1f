/*
 * Joins an optional base section with a list of uniaxial materials into one section whose
 * components are the base section's first, then one per material. The two groups do not couple, so
 * trial deformations are split between the parts and the results are pieced together again, giving
 * block-diagonal stiffness and flexibility. Result getters return references to storage held by
 * the object, which later calls overwrite and which must match the current total order.
 * Construction copies the parts, and the object deletes those copies; sending and receiving walk
 * the parts in one fixed order.
 */
#include "material/section/SectionAggregator.h"

#include <cstring>
#include <new>

#include "core/ClassTags.h"
#include "core/Fatal.h"
#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "material/uniaxial/UniaxialMaterial.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

SectionAggregator::SectionAggregator(int tag, SectionForceDeformation &section, int numAdds,
                                     UniaxialMaterial **adds, const ID &addCodes)
    : SectionForceDeformation(tag, classTags::section::SectionAggregator), theSection(nullptr),
      theAdditions(nullptr), matCodes(nullptr), numMats(0), e(nullptr), s(nullptr), ks(nullptr),
      fs(nullptr), theCode(nullptr), baseDeformation(nullptr), otherDbTag(0) {
    // The section is copied before setUp() runs, because setUp() reads its order to work out the
    // total.
    theSection = section.getCopy();
    if (theSection == nullptr) {
        fatal("SectionAggregator::SectionAggregator -- failed to get copy of section\n");
    }
    setUp(numAdds, adds, addCodes);
}

SectionAggregator::SectionAggregator(int tag, int numAdds, UniaxialMaterial **adds,
                                     const ID &addCodes)
    : SectionForceDeformation(tag, classTags::section::SectionAggregator), theSection(nullptr),
      theAdditions(nullptr), matCodes(nullptr), numMats(0), e(nullptr), s(nullptr), ks(nullptr),
      fs(nullptr), theCode(nullptr), baseDeformation(nullptr), otherDbTag(0) {
    setUp(numAdds, adds, addCodes);
}

// Makes an empty aggregator that recvSelf() can fill: its order is 0, and zero-length codes and
// results are already allocated so that the getters have something to return.
SectionAggregator::SectionAggregator()
    : SectionForceDeformation(0, classTags::section::SectionAggregator), theSection(nullptr),
      theAdditions(nullptr), matCodes(new ID(0)), numMats(0), e(nullptr), s(nullptr), ks(nullptr),
      fs(nullptr), theCode(nullptr), baseDeformation(nullptr), otherDbTag(0) {
    sizeStorage(0);
}

// Shared by both constructors that take materials, and run once on members that are still null. It
// checks the counts first, then copies the materials, and sizes the results last.
void SectionAggregator::setUp(int numAdds, UniaxialMaterial **adds, const ID &addCodes) {
    if (adds == nullptr && numAdds > 0) {
        fatal("SectionAggregator::SectionAggregator -- null uniaxial material array "
              "passed\n");
    }
    int order = numAdds + baseOrder();
    // There may be more codes than materials, in which case the extra ones are ignored; fewer
    // codes than materials are refused.
    if (order > maxOrder || numAdds < 0 || addCodes.Size() < numAdds) {
        // Refused: nothing beyond the storage is kept, and nothing is kept
        // that would read past the codes it was given.
        *consoleStream << "SectionAggregator::SectionAggregator -- order too big, need to modify "
                          "the #define in SectionAggregator to "
                       << order << "\n";
        // Dropping the base section brings getOrder() to 0, since numMats is still 0, and that
        // matches the zero-length storage set here.
        delete theSection;
        theSection = nullptr;
        matCodes = new ID(0);
        sizeStorage(0);
        return;
    }

    // At least one slot is allocated, so a count of zero still leaves a non-null array that
    // releaseAdditions() can free.
    theAdditions = new (std::nothrow) UniaxialMaterial *[numAdds > 0 ? numAdds : 1];
    if (theAdditions == nullptr) {
        fatal("SectionAggregator::SectionAggregator -- failed to allocate pointers\n");
    }
    for (int i = 0; i < numAdds; i++) {
        if (adds[i] == nullptr) {
            fatal("SectionAggregator::SectionAggregator -- null uniaxial material "
                  "pointer passed\n");
        }
        // The aggregator owns these copies and deletes them; the materials passed in stay with the
        // caller.
        theAdditions[i] = adds[i]->getCopy(this);
        if (theAdditions[i] == nullptr) {
            fatal("SectionAggregator::SectionAggregator -- failed to copy uniaxial "
                  "material\n");
        }
    }
    // Set once every slot holds a copy, because the destructor and the result loops run over
    // numMats slots.
    numMats = numAdds;
    matCodes = new ID(numAdds);
    for (int i = 0; i < numAdds; i++)
        (*matCodes)(i) = addCodes(i);
    sizeStorage(order);
}

SectionAggregator::~SectionAggregator() {
    delete theSection;
    releaseAdditions();
    delete matCodes;
    delete e;
    delete s;
    delete ks;
    delete fs;
    delete theCode;
    delete baseDeformation;
}

// Deletes the materials and their array but leaves numMats as it was. A caller that goes on using
// the object must reset the count, or the loops over the materials would follow a null array.
void SectionAggregator::releaseAdditions() {
    if (theAdditions != nullptr) {
        for (int i = 0; i < numMats; i++)
            delete theAdditions[i];
        delete[] theAdditions;
    }
    theAdditions = nullptr;
}

// The size of e stands for all five objects, which are replaced together. An unchanged order keeps
// them, so references handed out earlier stay valid; a new order leaves such references dangling.
// The baseDeformation buffer is not handled here but sized where it is used.
void SectionAggregator::sizeStorage(int order) {
    if (e != nullptr && e->Size() == order)
        return;
    delete e;
    delete s;
    delete ks;
    delete fs;
    delete theCode;
    e = new Vector(order);
    s = new Vector(order);
    ks = new Matrix(order, order);
    fs = new Matrix(order, order);
    theCode = new ID(order);
}

// Asked afresh on each call, so a section replaced by recvSelf() is counted at its current order.
int SectionAggregator::baseOrder() const {
    return theSection != nullptr ? theSection->getOrder() : 0;
}

int SectionAggregator::getOrder() const {
    return numMats + baseOrder();
}

// A vector shorter than the total order is refused before any part sees it; a longer one is
// accepted and its tail ignored. With a base order of 3 and 2 materials, entries 0 to 2 go to the
// section and entries 3 and 4 to the materials in turn.
int SectionAggregator::setTrialSectionDeformation(const Vector &def) {
    int n = baseOrder();
    if (def.Size() < n + numMats)
        return -1;
    int res = 0;
    if (theSection != nullptr) {
        // The buffer is made on first use and remade when the base order changes, which can happen
        // after recvSelf() has replaced the section.
        if (baseDeformation == nullptr || baseDeformation->Size() != n) {
            delete baseDeformation;
            baseDeformation = new Vector(n);
        }
        for (int i = 0; i < n; i++)
            (*baseDeformation)(i) = def(i);
        res += theSection->setTrialSectionDeformation(*baseDeformation);
    }
    for (int j = 0; j < numMats; j++)
        res += theAdditions[j]->setTrialStrain(def(n + j), 0.0);
    return res;
}

// Reads the strains back from the parts and not from the last vector passed in, so after a revert
// it shows whatever the parts then hold.
const Vector &SectionAggregator::getSectionDeformation() {
    int n = baseOrder();
    if (theSection != nullptr) {
        const Vector &eSec = theSection->getSectionDeformation();
        for (int i = 0; i < n; i++)
            (*e)(i) = eSec(i);
    }
    for (int j = 0; j < numMats; j++)
        (*e)(n + j) = theAdditions[j]->getStrain();
    return *e;
}

// Stacks the section's resultants and then the material stresses, in the same positions as the
// deformations and the codes from getType().
const Vector &SectionAggregator::getStressResultant() {
    int n = baseOrder();
    if (theSection != nullptr) {
        const Vector &sSec = theSection->getStressResultant();
        for (int i = 0; i < n; i++)
            (*s)(i) = sSec(i);
    }
    for (int j = 0; j < numMats; j++)
        (*s)(n + j) = theAdditions[j]->getStress();
    return *s;
}

// Fills the base section's n by n block and then one diagonal entry per material: with n = 3, the
// second material goes to (4, 4). Nothing writes the entries that would link the parts, so the
// clearing at the start is what leaves them zero.
const Matrix &SectionAggregator::getSectionTangent() {
    ks->Zero();
    int n = baseOrder();
    if (theSection != nullptr) {
        const Matrix &kSec = theSection->getSectionTangent();
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++)
                (*ks)(i, j) = kSec(i, j);
    }
    for (int j = 0; j < numMats; j++)
        (*ks)(n + j, n + j) = theAdditions[j]->getTangent();
    return *ks;
}

// Uses the same matrix as getSectionTangent(), so a caller needing both must copy the first before
// asking for the second.
const Matrix &SectionAggregator::getInitialTangent() {
    ks->Zero();
    int n = baseOrder();
    if (theSection != nullptr) {
        const Matrix &kSec = theSection->getInitialTangent();
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++)
                (*ks)(i, j) = kSec(i, j);
    }
    for (int j = 0; j < numMats; j++)
        (*ks)(n + j, n + j) = theAdditions[j]->getInitialTangent();
    return *ks;
}

// One part with a changing tangent is enough to make the answer false; an aggregator with no parts
// answers true.
bool SectionAggregator::hasConstantTangent() const {
    if (theSection != nullptr && !theSection->hasConstantTangent())
        return false;
    for (int j = 0; j < numMats; j++)
        if (!theAdditions[j]->hasConstantTangent())
            return false;
    return true;
}

// Inverts part by part: since the stiffness has no terms linking the parts, the inverse of the
// whole is made of the inverses of the blocks. A material tangent of 200 gives 0.005 on the
// diagonal.
const Matrix &SectionAggregator::getSectionFlexibility() {
    fs->Zero();
    int n = baseOrder();
    if (theSection != nullptr) {
        const Matrix &fSec = theSection->getSectionFlexibility();
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++)
                (*fs)(i, j) = fSec(i, j);
    }
    for (int j = 0; j < numMats; j++) {
        double k = theAdditions[j]->getTangent();
        // A zero tangent has no reciprocal, so a message is written and a very large but finite
        // flexibility takes its place, which keeps an infinity out of this entry.
        if (k == 0.0) {
            *consoleStream << "SectionAggregator::getSectionFlexibility -- singular section "
                              "stiffness\n";
            (*fs)(n + j, n + j) = 1.0e14;
        } else {
            (*fs)(n + j, n + j) = 1.0 / k;
        }
    }
    return *fs;
}

// Shares its matrix with getSectionFlexibility(), so a call to either overwrites the result of the
// other.
const Matrix &SectionAggregator::getInitialFlexibility() {
    fs->Zero();
    int n = baseOrder();
    if (theSection != nullptr) {
        const Matrix &fSec = theSection->getInitialFlexibility();
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++)
                (*fs)(i, j) = fSec(i, j);
    }
    for (int j = 0; j < numMats; j++)
        (*fs)(n + j, n + j) = 1.0 / theAdditions[j]->getInitialTangent();
    return *fs;
}

// Rebuilt on every call from the section's codes and the stored code of each material. Two
// components may carry the same code; duplicates are neither merged nor rejected here.
const ID &SectionAggregator::getType() {
    int n = baseOrder();
    if (theSection != nullptr) {
        const ID &secType = theSection->getType();
        for (int i = 0; i < n; i++)
            (*theCode)(i) = secType(i);
    }
    for (int j = 0; j < numMats; j++)
        (*theCode)(n + j) = (*matCodes)(j);
    return *theCode;
}

// Every part is committed even when an earlier one reports an error; the returned value is the sum
// of their codes.
int SectionAggregator::commitState() {
    int err = 0;
    if (theSection != nullptr)
        err += theSection->commitState();
    for (int j = 0; j < numMats; j++)
        err += theAdditions[j]->commitState();
    return err;
}

// Visits every part as commitState() does, so that the section and the materials step back
// together.
int SectionAggregator::revertToLastCommit() {
    int err = 0;
    if (theSection != nullptr)
        err += theSection->revertToLastCommit();
    for (int j = 0; j < numMats; j++)
        err += theAdditions[j]->revertToLastCommit();
    return err;
}

int SectionAggregator::revertToStart() {
    int err = 0;
    if (theSection != nullptr)
        err += theSection->revertToStart();
    for (int j = 0; j < numMats; j++)
        err += theAdditions[j]->revertToStart();
    return err;
}

// The constructors used here copy the section and the materials themselves, so the new aggregator
// owns its own parts. It starts with no otherDbTag and asks for one on its first send.
SectionForceDeformation *SectionAggregator::getCopy() {
    SectionAggregator *copy = nullptr;
    if (theSection != nullptr)
        copy = new (std::nothrow)
            SectionAggregator(getTag(), *theSection, numMats, theAdditions, *matCodes);
    else
        copy = new (std::nothrow) SectionAggregator(getTag(), numMats, theAdditions, *matCodes);
    if (copy == nullptr) {
        fatal("SectionAggregator::getCopy -- failed to allocate copy\n");
    }
    return copy;
}

// The general section responses are tried first, and the base section is asked with the same
// arguments when they give no handle. The materials are not asked.
ResponseHandle *SectionAggregator::setResponse(const char **argv, int argc, Information &info) {
    ResponseHandle *handle = SectionForceDeformation::setResponse(argv, argc, info);
    if (handle != nullptr)
        return handle;
    if (theSection != nullptr)
        return theSection->setResponse(argv, argc, info);
    return nullptr;
}

// The numbers returned are keys for getVariableValue() and differ from the component codes:
// axialStrain is 1 here but is looked up under code 2. An unknown name gives -1, which
// getVariableValue() refuses in turn.
int SectionAggregator::getVariableID(const char *variable) {
    if (std::strcmp(variable, "axialStrain") == 0)
        return 1;
    if (std::strcmp(variable, "curvatureZ") == 0)
        return 2;
    if (std::strcmp(variable, "curvatureY") == 0)
        return 3;
    return -1;
}

int SectionAggregator::getVariableValue(int variableID, double &value) {
    int code = 0;
    switch (variableID) {
    case 1:
        code = 2; // P
        break;
    case 2:
        code = 1; // Mz
        break;
    case 3:
        code = 4; // My
        break;
    default:
        return -1;
    }
    // Components sharing a code add up: codes 2, 1, 2 with deformations 0.001, 0.02, 0.0005 give
    // an axial strain of 0.0015. A code that no component carries gives 0 with a successful
    // return.
    value = 0.0;
    const Vector &def = getSectionDeformation();
    const ID &type = getType();
    int order = getOrder();
    for (int i = 0; i < order; i++)
        if (type(i) == code)
            value += def(i);
    return 0;
}

void SectionAggregator::Print(MessageStream &out, int flag) {
    // With flag 2 the base section prints alone, without the aggregator's heading; without a base
    // section nothing is printed.
    if (flag == 2) {
        if (theSection != nullptr)
            theSection->Print(out, 2);
        return;
    }
    out << "\nSection Aggregator, tag: " << getTag() << "\n";
    if (theSection != nullptr) {
        out << "\tSection, tag: " << theSection->getTag() << "\n";
        theSection->Print(out, flag);
    }
    out << "\tUniaxial Additions"
        << "\n";
    for (int i = 0; i < numMats; i++)
        out << "\t\tUniaxial Material, tag: " << theAdditions[i]->getTag() << "\n";
    out << "\tUniaxial codes ";
    for (int i = 0; i < numMats; i++)
        out << (*matCodes)(i) << " ";
    out << "\n"
        << "\n";
}

// Sends the counts first, then the tags and codes, then the materials, and the base section last.
// recvSelf() reads in exactly this order, so a change to one must be made in both.
int SectionAggregator::sendSelf(int commitTag, ObjectChannel &channel) {
    int res = 0;
    // The second record goes out under a tag of its own, since the object's database tag already
    // carries the counts. Once obtained, the tag is kept for later sends.
    if (otherDbTag == 0)
        otherDbTag = channel.newDbTag();

    int n = baseOrder();
    ID data(5);
    data(0) = getTag();
    data(1) = otherDbTag;
    data(2) = getOrder();
    data(3) = theSection != nullptr ? n : 0;
    data(4) = numMats;
    res += channel.sendID(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "SectionAggregator::sendSelf -- could not send data ID\n";
        return res;
    }

    int c = numMats + (theSection != nullptr ? 1 : 0);
    // For 2 materials and a section, c is 3 and the record has 8 entries: class tags at 0 to 2
    // with the section's last, database tags at 3 to 5 in the same order, and the material codes
    // at 6 and 7.
    ID classTags(2 * c + numMats);
    for (int i = 0; i < numMats; i++) {
        UniaxialMaterial *m = theAdditions[i];
        classTags(i) = m->getClassTag();
        int matDbTag = m->getDbTag();
        // A part without a database tag gets one now. The tag travels in the record, so the
        // receiver can give its own part the same one.
        if (matDbTag == 0) {
            matDbTag = channel.newDbTag();
            if (matDbTag != 0)
                m->setDbTag(matDbTag);
        }
        classTags(c + i) = matDbTag;
    }
    if (theSection != nullptr) {
        classTags(c - 1) = theSection->getClassTag();
        int secDbTag = theSection->getDbTag();
        if (secDbTag == 0) {
            secDbTag = channel.newDbTag();
            if (secDbTag != 0)
                theSection->setDbTag(secDbTag);
        }
        classTags(2 * c - 1) = secDbTag;
    }
    for (int i = 0; i < numMats; i++)
        classTags(2 * c + i) = (*matCodes)(i);
    res += channel.sendID(otherDbTag, commitTag, classTags);
    if (res < 0) {
        *consoleStream << "SectionAggregator::sendSelf -- could not send classTags ID\n";
        return res;
    }

    for (int i = 0; i < numMats; i++) {
        res += theAdditions[i]->sendSelf(commitTag, channel);
        if (res < 0) {
            *consoleStream << "SectionAggregator::sendSelf -- could not send UniaxialMaterial, "
                              "i = "
                           << i << "\n";
            return res;
        }
    }
    if (theSection != nullptr) {
        res += theSection->sendSelf(commitTag, channel);
        if (res < 0)
            *consoleStream << "SectionAggregator::sendSelf -- could not send "
                              "SectionForceDeformation\n";
    }
    return res;
}

// Fills this object in place, reusing a held part when its class tag matches the incoming one and
// replacing it otherwise.
int SectionAggregator::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) {
    int res = 0;
    ID data(5);
    res += channel.recvID(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "SectionAggregator::recvSelf -- could not receive data ID\n";
        return res;
    }
    int order = data(2);
    int newNumMats = data(4);
    bool withSection = data(3) != 0;
    // A message naming more components than an aggregator takes (or a
    // count that does not add up) is refused before anything is sized by it.
    if (order < 0 || order > maxOrder || newNumMats < 0 || newNumMats > order) {
        *consoleStream << "SectionAggregator::recvSelf -- order too big, need to modify the "
                          "#define in SectionAggregator to "
                       << order << "\n";
        return -1;
    }
    setTag(data(0));
    otherDbTag = data(1);

    // The counts from the first record give the length of the second, which must be sized before
    // it can be received.
    int c = newNumMats + (withSection ? 1 : 0);
    ID classTags(2 * c + newNumMats);
    res += channel.recvID(otherDbTag, commitTag, classTags);
    if (res < 0) {
        *consoleStream << "SectionAggregator::recvSelf -- could not receive classTags ID\n";
        return res;
    }

    // Whatever way the receive ends, the result storage is sized by what the
    // parts are then, so that no result is written past it.
    auto finish = [this](int result) {
        sizeStorage(getOrder());
        return result;
    };

    // A different count drops all present materials, while an equal count keeps them for possible
    // reuse below. The count is cleared too, because releaseAdditions() does not do it.
    if (newNumMats != numMats) {
        releaseAdditions();
        numMats = 0;
    }
    if (theAdditions == nullptr && newNumMats > 0) {
        theAdditions = new (std::nothrow) UniaxialMaterial *[newNumMats];
        if (theAdditions == nullptr) {
            *consoleStream << "SectionAggregator::recvSelf -- could not allocate UniaxialMaterial "
                              "array\n";
            return finish(-1);
        }
        // A null slot tells the loop below to ask the broker for a material, and deleting one does
        // nothing if that loop has to give up halfway.
        for (int i = 0; i < newNumMats; i++)
            theAdditions[i] = nullptr;
    }
    numMats = newNumMats;
    if (matCodes == nullptr || matCodes->Size() != numMats) {
        delete matCodes;
        matCodes = new ID(numMats);
    }

    for (int i = 0; i < numMats; i++) {
        int classTag = classTags(i);
        if (theAdditions[i] != nullptr && theAdditions[i]->getClassTag() != classTag) {
            delete theAdditions[i];
            theAdditions[i] = nullptr;
        }
        if (theAdditions[i] == nullptr) {
            theAdditions[i] = broker.getNewUniaxialMaterial(classTag);
            if (theAdditions[i] == nullptr) {
                *consoleStream << "SectionAggregator::recvSelf -- could not get UniaxialMaterial, "
                                  "i = "
                               << i << "\n";
                // Only whole additions stay, so that no null one is ever used.
                releaseAdditions();
                numMats = 0;
                return finish(-1);
            }
        }
        // The sender's database tag is set first, so that the material has it when it reads its
        // own record.
        theAdditions[i]->setDbTag(classTags(c + i));
        res += theAdditions[i]->recvSelf(commitTag, channel, broker);
        if (res < 0) {
            *consoleStream << "SectionAggregator::recvSelf -- could not receive UniaxialMaterial, "
                              "i = "
                           << i << "\n";
            return finish(res);
        }
    }

    if (withSection) {
        // The section's class tag follows those of the materials, and its database tag closes the
        // second group: with c = 3 they are entries 2 and 5.
        int classTag = classTags(c - 1);
        if (theSection != nullptr && theSection->getClassTag() != classTag) {
            delete theSection;
            theSection = nullptr;
        }
        if (theSection == nullptr) {
            theSection = broker.getNewSection(classTag);
            if (theSection == nullptr) {
                *consoleStream << "SectionAggregator::recvSelf -- could not get a "
                                  "SectionForceDeformation\n";
                return finish(-1);
            }
        }
        theSection->setDbTag(classTags(2 * c - 1));
        res += theSection->recvSelf(commitTag, channel, broker);
        if (res < 0)
            *consoleStream << "SectionAggregator::recvSelf -- could not receive "
                              "SectionForceDeformation\n";
    } else {
        // The sender had no base section, so one held from before is dropped; otherwise
        // baseOrder() would still count it.
        delete theSection;
        theSection = nullptr;
    }

    for (int i = 0; i < numMats; i++)
        (*matCodes)(i) = classTags(2 * c + i);
    // The results are sized after the section has been received, because its order is part of the
    // total.
    return finish(res);
}
