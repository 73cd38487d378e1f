/*
 * Wraps a soil skeleton material and adds a pore pressure to its normal stresses. A strain setter
 * sums the normal strains into the trial volume strain and passes the vector on to the skeleton;
 * getStress turns the change since the last commit into the trial pressure, and commitState keeps
 * it. So getStress has to run between a new trial strain and its commit, or an older pressure is
 * committed. Stage and bulk modulus sit in a process-wide list reached by index. Strain, stress
 * and tangent calls on an object without a skeleton or an index give zeros or -1.
 */
#include "material/continuum/FluidSolidPorousMaterial.h"

#include <cstring>
#include <vector>

#include "core/ClassTags.h"
#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "material/uniaxial/MaterialResponseHandle.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

// A received parameter-set index beyond this is damage: a restore gives the
// process every set up to the index, and no model defines this many.
const int maxReceivedSetIndex = 1 << 16;

const int thisClassTag = classTags::ndMaterial::FluidSolidPorousMaterial;

// What every copy of one construction shares. The atmospheric pressure is
// kept per set, so that two materials given different values keep their
// own.
struct ParameterSet {
    int stage = 0;
    int nd = 2;
    double combinedBulkModulus = 0.0;
    double atmPress = 101.0;
};

// The list is built on first use and only grows, so an index handed out stays valid for the life
// of the process. A reference to an element does not: adding a set may move them all, which is why
// objects keep the index.
std::vector<ParameterSet> &parameterSets() {
    static std::vector<ParameterSet> sets;
    return sets;
}

// One set of result buffers serves every object of the class. A caller that needs a result after a
// further call, on this or another object, has to copy it first.
struct Scratch {
    Vector stress3{3};
    Vector stress6{6};
    Matrix tangent3{3, 3};
    Matrix tangent6{6, 6};
    Vector pressure{2};
};

Scratch &scratch() {
    static Scratch s;
    return s;
}

// Number of strain or stress components: 3 in two dimensions, 6 otherwise. Callers pass 2 or 3,
// since the constructor and recvSelf refuse other dimensions.
int orderOf(int nd) {
    return nd == 2 ? 3 : 6;
}

} // namespace

FluidSolidPorousMaterial::FluidSolidPorousMaterial(int tag, int nd, NDMaterial &soilMaterial,
                                                   double combinedBulkModul, double atm)
    : NDMaterial(tag, thisClassTag), setIndex(-1), skeleton(nullptr), trialExcessPressure(0.0),
      committedExcessPressure(0.0), trialVolumeStrain(0.0), committedVolumeStrain(0.0),
      initialMinStress(0.0), initialMinStressSet(0) {
    // A dimension the material cannot work in, or a skeleton of another
    // dimension, would fail every trial: it is refused here instead.
    if (nd != 2 && nd != 3) {
        *consoleStream << "FATAL:FluidSolidPorousMaterial:: dimension error"
                       << "\n"
                       << "Dimension has to be 2 or 3, you give nd= " << nd << "\n";
        // Leaves the skeleton null and the index at -1, so isComplete() is false and the strain
        // setters return -1.
        return;
    }
    if (combinedBulkModul < 0) {
        *consoleStream << "WARNING:FluidSolidPorousMaterial::FluidSolidPorousMaterial: "
                          "combinedBulkModulus < 0"
                       << "\n"
                       << "Will reset to 0."
                       << "\n";
        combinedBulkModul = 0.;
    }
    // The copy is checked before it is adopted: its order must be 3 for nd 2 and 6 for nd 3,
    // because strain vectors go to it unchanged and its stress is copied into a buffer of that
    // size.
    NDMaterial *copy = soilMaterial.getCopy();
    if (copy == nullptr || copy->getOrder() != orderOf(nd)) {
        *consoleStream << "FATAL:FluidSolidPorousMaterial:: the soil material "
                       << soilMaterial.getTag() << " has no form of dimension " << nd << "\n";
        // The copy belongs to this constructor, so a form of the wrong order has to be freed here;
        // deleting null does nothing.
        delete copy;
        return;
    }
    // From here the object owns the copy and the destructor frees it. The parameter set is added
    // only after both checks, so a refused construction adds nothing to the list.
    skeleton = copy;
    ParameterSet set;
    set.nd = nd;
    set.combinedBulkModulus = combinedBulkModul;
    set.atmPress = atm;
    parameterSets().push_back(set);
    // The new set is the last one: with two sets already in the list, this object gets index 2.
    setIndex = static_cast<int>(parameterSets().size()) - 1;
}

FluidSolidPorousMaterial::FluidSolidPorousMaterial()
    : NDMaterial(0, thisClassTag), setIndex(-1), skeleton(nullptr), trialExcessPressure(0.0),
      committedExcessPressure(0.0), trialVolumeStrain(0.0), committedVolumeStrain(0.0),
      initialMinStress(0.0), initialMinStressSet(0) {}

// Copies the index but not the set behind it, so original and copy see the same stage and bulk
// modulus. The skeleton is duplicated, because each object deletes its own, and the pressure and
// volume strain histories run separately from here on.
FluidSolidPorousMaterial::FluidSolidPorousMaterial(const FluidSolidPorousMaterial &other)
    : NDMaterial(other.getTag(), thisClassTag), setIndex(other.setIndex), skeleton(nullptr),
      trialExcessPressure(other.trialExcessPressure),
      committedExcessPressure(other.committedExcessPressure),
      trialVolumeStrain(other.trialVolumeStrain),
      committedVolumeStrain(other.committedVolumeStrain), initialMinStress(other.initialMinStress),
      initialMinStressSet(other.initialMinStressSet) {
    if (other.skeleton != nullptr)
        skeleton = other.skeleton->getCopy();
}

FluidSolidPorousMaterial::~FluidSolidPorousMaterial() {
    delete skeleton;
}

// An object without a parameter set counts as stage 0, in which no pore pressure is added.
int FluidSolidPorousMaterial::getStage() const {
    return setIndex >= 0 ? parameterSets()[setIndex].stage : 0;
}

namespace {

// The volumetric strain of a strain vector of the material's dimension;
// false when the size does not fit.
bool volumeStrain(const Vector &strain, int nd, double &volume) {
    if (strain.Size() != orderOf(nd)) {
        *consoleStream << "Fatal:FluidSolidPorousMaterial:: Material dimension is: " << nd << "\n"
                       << "But strain vector size is: " << strain.Size() << "\n";
        return false;
    }
    // Only normal strains change the volume, so the shear entries are left out. In two dimensions
    // (0.001, 0.002, 0.005) gives 0.003. The output is written only once the size fits, so a
    // refused vector leaves the caller's value as it was.
    volume = strain(0) + strain(1);
    if (nd == 3)
        volume += strain(2);
    return true;
}

} // namespace

// The size is checked before the skeleton sees the vector, so a wrong size changes neither the
// volume strain nor the skeleton. No pressure is computed here; that waits for getStress.
int FluidSolidPorousMaterial::setTrialStrain(const Vector &strain) {
    if (!isComplete() || !volumeStrain(strain, parameterSets()[setIndex].nd, trialVolumeStrain))
        return -1;
    return skeleton->setTrialStrain(strain);
}

int FluidSolidPorousMaterial::setTrialStrain(const Vector &strain, const Vector &rate) {
    if (!isComplete() || !volumeStrain(strain, parameterSets()[setIndex].nd, trialVolumeStrain))
        return -1;
    return skeleton->setTrialStrain(strain, rate);
}

int FluidSolidPorousMaterial::setTrialStrainIncr(const Vector &increment) {
    double volume = 0.0;
    if (!isComplete() || !volumeStrain(increment, parameterSets()[setIndex].nd, volume))
        return -1;
    // The increment counts from the last commit, so a repeated call replaces the trial volume
    // strain and does not add to the previous trial. With -0.001 committed and an increment of
    // -0.0002 the trial value is -0.0012.
    trialVolumeStrain = committedVolumeStrain + volume;
    return skeleton->setTrialStrainIncr(increment);
}

int FluidSolidPorousMaterial::setTrialStrainIncr(const Vector &increment, const Vector &rate) {
    double volume = 0.0;
    if (!isComplete() || !volumeStrain(increment, parameterSets()[setIndex].nd, volume))
        return -1;
    trialVolumeStrain = committedVolumeStrain + volume;
    return skeleton->setTrialStrainIncr(increment, rate);
}

const Matrix &FluidSolidPorousMaterial::getTangent() {
    Scratch &w = scratch();
    if (!isComplete()) {
        w.tangent3.Zero();
        return w.tangent3;
    }
    const ParameterSet &set = parameterSets()[setIndex];
    Matrix &D = set.nd == 2 ? w.tangent3 : w.tangent6;
    // The skeleton's tangent is copied into the shared buffer, so the fluid term is added to the
    // copy and not to the matrix the skeleton returned.
    D = skeleton->getTangent();
    // The pressure depends on the sum of the normal strains and acts equally on each normal
    // stress, so its derivative is the same modulus in every entry of the normal block. Shear rows
    // and columns get nothing. The modulus stays in the tangent even when getStress holds the
    // pressure at its limit.
    if (set.stage != 0)
        for (int i = 0; i < set.nd; i++)
            for (int j = 0; j < set.nd; j++)
                D(i, j) += set.combinedBulkModulus;
    return D;
}

const Matrix &FluidSolidPorousMaterial::getInitialTangent() {
    if (!isComplete()) {
        scratch().tangent3.Zero();
        return scratch().tangent3;
    }
    return skeleton->getInitialTangent();
}

// Also updates state: it computes the trial pressure that commitState later stores. Repeated calls
// within one trial give the same pressure, since each starts from the committed pressure and does
// not build on the previous result.
const Vector &FluidSolidPorousMaterial::getStress() {
    Scratch &w = scratch();
    if (!isComplete()) {
        w.stress3.Zero();
        return w.stress3;
    }
    const ParameterSet &set = parameterSets()[setIndex];
    Vector &stress = set.nd == 2 ? w.stress3 : w.stress6;
    stress = skeleton->getStress();
    if (set.stage == 0)
        return stress;
    // The first stress computed outside stage 0 fixes the reference for the pressure limit and for
    // the reported ratio. It is taken from the skeleton alone, before any pressure is added.
    // Normal stresses of -30 and -80 give -80, the strongest compression. Later calls keep this
    // value until revertToStart clears the flag.
    if (initialMinStressSet == 0) {
        initialMinStress = stress(0);
        for (int i = 1; i < set.nd; i++)
            if (stress(i) < initialMinStress)
                initialMinStress = stress(i);
        initialMinStressSet = 1;
    }
    // Only the volume change since the last commit is new pressure. With a modulus of 2.0e6, a
    // volume strain going from -0.001 to -0.0012 and -50 committed, the result is -400 - 50 =
    // -450.
    trialExcessPressure = set.combinedBulkModulus * (trialVolumeStrain - committedVolumeStrain) +
                          committedExcessPressure;
    // The pore water cavitates: a dilating skeleton cannot draw the excess
    // pressure beyond this limit.
    if (trialExcessPressure > set.atmPress - initialMinStress)
        trialExcessPressure = set.atmPress - initialMinStress;
    for (int i = 0; i < set.nd; i++)
        stress(i) += trialExcessPressure;
    return stress;
}

const Vector &FluidSolidPorousMaterial::getStrain() {
    if (!isComplete()) {
        scratch().stress3.Zero();
        return scratch().stress3;
    }
    return skeleton->getStrain();
}

const Vector &FluidSolidPorousMaterial::getCommittedStress() {
    if (!isComplete()) {
        scratch().stress3.Zero();
        return scratch().stress3;
    }
    return skeleton->getCommittedStress();
}

const Vector &FluidSolidPorousMaterial::getCommittedStrain() {
    if (!isComplete()) {
        scratch().stress3.Zero();
        return scratch().stress3;
    }
    return skeleton->getCommittedStrain();
}

// Needs only the skeleton, not a parameter set, and adds no share for the fluid.
double FluidSolidPorousMaterial::getDensity() {
    return skeleton != nullptr ? skeleton->getDensity() : 0.0;
}

int FluidSolidPorousMaterial::commitState() {
    if (!isComplete())
        return -1;
    // The volume strain and the pressure move together: the next getStress measures its increment
    // from this strain and adds it to this pressure.
    committedVolumeStrain = trialVolumeStrain;
    // In stage 0 the committed pressure is held at zero, so the pressure starts from zero when the
    // stage is changed, whatever volume strain built up before.
    committedExcessPressure = getStage() != 0 ? trialExcessPressure : 0.0;
    return skeleton->commitState();
}

// An incomplete object has nothing to restore and reports success, unlike commitState, which
// returns -1.
int FluidSolidPorousMaterial::revertToLastCommit() {
    if (!isComplete())
        return 0;
    trialVolumeStrain = committedVolumeStrain;
    trialExcessPressure = committedExcessPressure;
    return skeleton->revertToLastCommit();
}

int FluidSolidPorousMaterial::revertToStart() {
    if (!isComplete())
        return 0;
    trialVolumeStrain = committedVolumeStrain = 0.0;
    trialExcessPressure = committedExcessPressure = 0.0;
    // Clearing the flag makes the next getStress outside stage 0 take a new reference stress. The
    // stage itself stays as it is, because it belongs to the shared set.
    initialMinStress = 0.0;
    initialMinStressSet = 0;
    return skeleton->revertToStart();
}

// The accepted names all lead to the same full copy, which keeps this object's parameter set and
// history. A null or unknown name gives null. The caller owns the result.
NDMaterial *FluidSolidPorousMaterial::getCopy(const char *type) {
    if (type != nullptr &&
        (std::strcmp(type, "FluidSolidPorous") == 0 || std::strcmp(type, "PlaneStrain") == 0 ||
         std::strcmp(type, "ThreeDimensional") == 0))
        return getCopy();
    return nullptr;
}

NDMaterial *FluidSolidPorousMaterial::getCopy() {
    return new FluidSolidPorousMaterial(*this);
}

// A blank object has no set to ask and answers as two-dimensional, as getOrder does.
const char *FluidSolidPorousMaterial::getType() const {
    const int nd = setIndex >= 0 ? parameterSets()[setIndex].nd : 2;
    return nd == 2 ? "PlaneStrain" : "ThreeDimensional";
}

int FluidSolidPorousMaterial::getOrder() const {
    const int nd = setIndex >= 0 ? parameterSets()[setIndex].nd : 2;
    return orderOf(nd);
}

int FluidSolidPorousMaterial::updateParameter(int responseID, Information &info) {
    if (setIndex < 0)
        return -1;
    // The change lands in the shared set, so one call on one object switches the stage or modulus
    // for every copy with the same index.
    ParameterSet &set = parameterSets()[setIndex];
    if (responseID < 10) {
        set.stage = responseID;
        return 0;
    }
    if (responseID == 11 && info.kind == Information::DoubleKind && info.doubleValue >= 0.0) {
        set.combinedBulkModulus = info.doubleValue;
        return 0;
    }
    return -1;
}

// The numbers given to the handles are the cases getResponse answers, so the two have to be
// changed together. Stress and strain are the skeleton's committed values, without pore pressure,
// while the tangent is the current one with the fluid term.
ResponseHandle *FluidSolidPorousMaterial::setResponse(const char **argv, int argc,
                                                      Information &info) {
    if (argc < 1 || argv == nullptr || argv[0] == nullptr || !isComplete())
        return nullptr;
    const char *word = argv[0];
    if (std::strcmp(word, "stress") == 0 || std::strcmp(word, "stresses") == 0)
        return new MaterialResponseHandle(this, 1, getCommittedStress());
    if (std::strcmp(word, "strain") == 0 || std::strcmp(word, "strains") == 0)
        return new MaterialResponseHandle(this, 2, getCommittedStrain());
    if (std::strcmp(word, "tangent") == 0)
        return new MaterialResponseHandle(this, 3, getTangent());
    // The skeleton gets the whole argument list, first word included, and builds the handle
    // itself.
    if (std::strcmp(word, "backbone") == 0)
        return skeleton->setResponse(argv, argc, info);
    if (std::strcmp(word, "pressure") == 0)
        return new MaterialResponseHandle(this, 5, scratch().pressure);
    return nullptr;
}

int FluidSolidPorousMaterial::getResponse(int responseID, Information &info) {
    switch (responseID) {
    case 1:
        return info.setVector(getCommittedStress());
    case 2:
        return info.setVector(getCommittedStrain());
    case 3:
        return info.setMatrix(getTangent());
    case 4:
        return skeleton != nullptr ? skeleton->getResponse(4, info) : -1;
    case 5: {
        Vector &pressure = scratch().pressure;
        // Both entries use committed values: a committed pressure of -40 with an initial smallest
        // stress of -80 is reported as -40 and 0.5.
        pressure(0) = committedExcessPressure;
        // The ratio to the initial smallest normal stress, 0 before that
        // stress is known.
        pressure(1) = initialMinStressSet != 0 && initialMinStress != 0.0
                          ? committedExcessPressure / initialMinStress
                          : 0.0;
        return info.setVector(pressure);
    }
    default:
        return -1;
    }
}

void FluidSolidPorousMaterial::Print(MessageStream &s, int) {
    s << "FluidSolidPorousMaterial"
      << "\n";
}

// The message: a Vector [tag, nd, stage, combined bulk modulus, committed
// excess pressure, committed volume strain, set index], followed by what a
// received material also needs to go on: the atmospheric pressure and the
// initial smallest stress with its flag; then an ID [skeleton class tag,
// skeleton database tag] and the skeleton itself.
int FluidSolidPorousMaterial::sendSelf(int commitTag, ObjectChannel &channel) {
    if (!isComplete())
        return -1;
    // Only committed pressure and volume strain are sent. The set's values travel with each
    // object, because the receiving process may not hold that set yet.
    const ParameterSet &set = parameterSets()[setIndex];
    const int dbTag = getDbTag();
    Vector data(10);
    data(0) = getTag();
    data(1) = set.nd;
    data(2) = set.stage;
    data(3) = set.combinedBulkModulus;
    data(4) = committedExcessPressure;
    data(5) = committedVolumeStrain;
    data(6) = setIndex;
    data(7) = set.atmPress;
    data(8) = initialMinStress;
    data(9) = initialMinStressSet;
    int result = channel.sendVector(dbTag, commitTag, data);
    if (result < 0) {
        *consoleStream << "FluidSolidPorousMaterial::sendSelf -- could not send Vector\n";
        return result;
    }
    ID classTags(2);
    classTags(0) = skeleton->getClassTag();
    // The skeleton needs a nonzero database tag of its own before the ID is sent, because the
    // receiver uses the tag in that ID to fetch the skeleton's data. A tag once given is kept for
    // later sends.
    int skeletonDbTag = skeleton->getDbTag();
    if (skeletonDbTag == 0) {
        skeletonDbTag = channel.newDbTag();
        skeleton->setDbTag(skeletonDbTag);
    }
    classTags(1) = skeletonDbTag;
    const int idResult = channel.sendID(dbTag, commitTag, classTags);
    result += idResult;
    if (idResult < 0) {
        *consoleStream << "WARNING FluidSolidPorousMaterial::sendSelf() - " << getTag()
                       << " failed to send ID\n";
        return result;
    }
    const int skeletonResult = skeleton->sendSelf(commitTag, channel);
    result += skeletonResult;
    if (skeletonResult < 0)
        *consoleStream << "WARNING FluidSolidPorousMaterial::sendSelf() - " << getTag()
                       << " failed to send its Material\n";
    return result;
}

int FluidSolidPorousMaterial::recvSelf(int commitTag, ObjectChannel &channel,
                                       FEM_ObjectBroker &broker) {
    const int dbTag = getDbTag();
    Vector data(10);
    int result = channel.recvVector(dbTag, commitTag, data);
    if (result < 0) {
        *consoleStream << "FluidSolidPorousMaterial::recvSelf -- could not receive Vector\n";
        return result;
    }
    // Index and dimension are checked before anything is stored, so a refused message leaves this
    // object and the shared list unchanged. The index sizes the list below.
    const int index = intFromReceived(data(6));
    const int nd = intFromReceived(data(1));
    if (index < 0 || index > maxReceivedSetIndex || (nd != 2 && nd != 3)) {
        *consoleStream << "FluidSolidPorousMaterial::recvSelf -- could not receive Vector\n";
        return -1;
    }
    setTag(intFromReceived(data(0)));
    // Trial values are set equal to the committed ones, so the restored object stands as if just
    // committed.
    committedExcessPressure = trialExcessPressure = data(4);
    committedVolumeStrain = trialVolumeStrain = data(5);
    setIndex = index;
    std::vector<ParameterSet> &sets = parameterSets();
    // Growing the list gives the skipped indices default sets, which are overwritten when objects
    // using them arrive. The reference to the set is taken only after this, since resizing may
    // move the elements.
    if (static_cast<int>(sets.size()) <= setIndex)
        sets.resize(setIndex + 1);
    ParameterSet &set = sets[setIndex];
    set.nd = nd;
    set.stage = intFromReceived(data(2));
    set.combinedBulkModulus = data(3);
    set.atmPress = data(7);
    initialMinStress = data(8);
    initialMinStressSet = intFromReceived(data(9));

    ID classTags(2);
    const int idResult = channel.recvID(dbTag, commitTag, classTags);
    result += idResult;
    if (idResult < 0) {
        *consoleStream << "FluidSolidPorousMaterial::recvSelf() - failed to recv ID data\n";
        return result;
    }
    // A skeleton of the right class is reused and only refilled. Otherwise it is replaced by a
    // blank one from the broker; if the broker has none, the pointer stays null and the object is
    // incomplete.
    if (skeleton == nullptr || skeleton->getClassTag() != classTags(0)) {
        delete skeleton;
        skeleton = broker.getNewNDMaterial(classTags(0));
        if (skeleton == nullptr) {
            *consoleStream << "FluidSolidPorousMaterial::recvSelf() - "
                           << "Broker could not create NDMaterial of class type" << classTags(0)
                           << "\n";
            return -1;
        }
    }
    // The tag must be in place before the skeleton receives, as it looks up its own data under it.
    skeleton->setDbTag(classTags(1));
    const int skeletonResult = skeleton->recvSelf(commitTag, channel, broker);
    result += skeletonResult;
    if (skeletonResult < 0)
        *consoleStream << "FluidSolidPorousMaterial::recvSelf() - material failed to recv itself\n";
    return result;
}
