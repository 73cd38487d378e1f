/*
 * Keeps the fibers as two parallel arrays, owned material copies in one and flat coordinates and
 * areas in the other, and integrates their stiffness and stress over the section. Index i in
 * materials belongs to the dataStride doubles starting at i * dataStride in data, so code that
 * grows, clears or receives one array has to treat the other alike. The sums of area and first
 * moments follow each added fiber and give the centroid, which the caller passes to integrate()
 * itself. Sending takes three messages, and receive() rebuilds the set from them, reusing
 * materials whose class still matches.
 */
#include "material/section/FiberSet.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/ID.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "material/section/Fiber.h"
#include "material/section/SectionWords.h"
#include "material/uniaxial/UniaxialMaterial.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {

// reserve() grows to exactly what it is asked for, which would make one
// fiber at a time quadratic; double the room instead.
template <class T> void makeRoom(std::vector<T> &v, std::size_t extra) {
    // Full at size 4 and capacity 4, one more element reserves max(8, 5) = 8. An empty vector has
    // capacity 0, where doubling gives nothing, so the second operand supplies the room.
    if (v.size() + extra > v.capacity())
        v.reserve(std::max(2 * v.capacity(), v.size() + extra));
}

} // namespace

FiberSet::FiberSet(int stride) : dataStride(stride), sumA(0.0), sumYsA(0.0), sumZA(0.0) {}

FiberSet::~FiberSet() {
    clear();
}

// Deletes the owned materials before dropping their pointers. The sums go back to zero with the
// arrays, since yBar() and zBar() read only the sums. Null slots, as receive() can leave them, are
// harmless to delete.
void FiberSet::clear() {
    for (UniaxialMaterial *m : materials)
        delete m;
    materials.clear();
    data.clear();
    sumA = sumYsA = sumZA = 0.0;
}

// The steps that can fail come first: room in both arrays, then the material copy. The arrays
// therefore never differ in length, and a failed reservation leaves no copy to free.
bool FiberSet::add(Fiber &fiber) {
    UniaxialMaterial *source = fiber.getMaterial();
    if (source == nullptr)
        return false;
    double yLoc = 0.0;
    double zLoc = 0.0;
    fiber.getLocation(yLoc, zLoc);
    double A = fiber.getArea();

    try {
        makeRoom(materials, 1);
        makeRoom(data, static_cast<std::size_t>(dataStride));
    } catch (const std::bad_alloc &) {
        return false;
    }
    UniaxialMaterial *copy = source->getCopy();
    if (copy == nullptr)
        return false;

    // reserve above leaves room for these, so nothing below can fail.
    materials.push_back(copy);
    // The negated y is what is stored and summed; nearest() negates it back before comparing with
    // a caller's y. In a plane set z is not stored, though sumZA still gathers it.
    data.push_back(-yLoc);
    if (dataStride == 3)
        data.push_back(zLoc);
    data.push_back(A);
    // Fibers of area 2 at y = 1 and area 1 at y = 4 give sumA = 3 and sumYsA = -2 - 4 = -6, so
    // yBar() answers -2 in the stored coordinates.
    sumA += A;
    sumYsA += -yLoc * A;
    sumZA += zLoc * A;
    return true;
}

// The set is emptied before anything is read from the other one, so other must be a different set.
// The data is taken over as it stands, which presumes that both sets have the same stride.
bool FiberSet::copyFrom(const FiberSet &other) {
    clear();
    try {
        materials.reserve(other.materials.size());
        data = other.data;
    } catch (const std::bad_alloc &) {
        clear();
        return false;
    }
    for (UniaxialMaterial *m : other.materials) {
        UniaxialMaterial *copy = m->getCopy();
        if (copy == nullptr) {
            // The copies made so far are freed here, and the data already assigned goes with them,
            // so the two arrays stay the same length.
            clear();
            return false;
        }
        materials.push_back(copy);
    }
    sumA = other.sumA;
    sumYsA = other.sumYsA;
    sumZA = other.sumZA;
    return true;
}

// Rebuilds from the stored data what add() keeps running. Here d[0] is already the negated y, so
// no sign changes.
void FiberSet::recomputeSums() {
    sumA = sumYsA = sumZA = 0.0;
    int n = size();
    for (int i = 0; i < n; i++) {
        const double *d = &data[static_cast<std::size_t>(i * dataStride)];
        double A = d[dataStride - 1];
        sumA += A;
        sumYsA += d[0] * A;
        if (dataStride == 3)
            sumZA += d[1] * A;
    }
}

// A section whose fibers have no area in all has no centroid; its fibers are
// then measured from the origin of the coordinates they were given in.
double FiberSet::yBar() const {
    return sumA != 0.0 ? sumYsA / sumA : 0.0;
}

double FiberSet::zBar() const {
    return sumA != 0.0 ? sumZA / sumA : 0.0;
}

// A linear search over the set. A plane set compares y alone and ignores z; a spatial set uses the
// straight-line distance.
int FiberSet::nearest(double y, double z, const int *matTag) const {
    int found = -1;
    double closest = 0.0;
    int n = size();
    for (int i = 0; i < n; i++) {
        if (matTag != nullptr && materials[static_cast<std::size_t>(i)]->getTag() != *matTag)
            continue;
        const double *d = &data[static_cast<std::size_t>(i * dataStride)];
        double dy = -d[0] - y;
        double distance = std::fabs(dy);
        if (dataStride == 3) {
            double dz = d[1] - z;
            distance = std::sqrt(dy * dy + dz * dz);
        }
        // The test found < 0 lets the first candidate in whatever closest holds, and the strict
        // comparison keeps the earlier of two equally near fibers.
        if (found < 0 || distance < closest) {
            found = i;
            closest = distance;
        }
    }
    return found;
}

namespace {

// One pass over the fibers, specialised by stride and state so that the
// inner loop carries no branches of its own.
template <int stride, FiberSet::State state>
int integrateFibers(UniaxialMaterial *const *materials, const double *data, int n,
                    const double *deformation, double yBar, double zBar, double *k, double *s) {
    // Three packed entries for a plane section, six for a spatial one. Two fibers of area 1 and
    // tangent 100 at y = 2 and y = -2 add up to kk = {200, 0, 800}.
    constexpr int numK = stride == 2 ? 3 : 6;
    double kk[numK] = {};
    double ss[3] = {};
    int result = 0;
    for (int i = 0; i < n; i++) {
        const double *d = data + stride * i;
        double y = d[0] - yBar;
        double z = stride == 3 ? d[1] - zBar : 0.0;
        double A = d[stride - 1];
        UniaxialMaterial *m = materials[i];
        double tangent = 0.0;
        double stress = 0.0;
        if (state == FiberSet::State::trial) {
            double strain = deformation[0] + y * deformation[1];
            if (stride == 3)
                strain += z * deformation[2];
            // The call fills both stress and tangent, so a trial needs no further reads from the
            // material. A nonzero result is remembered only if it is the first, and the loop goes
            // on.
            int res = m->setTrialStrainWithResult(strain, stress, tangent, 0.0);
            if (res != 0 && result == 0)
                result = res;
        } else if (state == FiberSet::State::current) {
            tangent = m->getTangent();
            stress = m->getStress();
        } else {
            tangent = m->getInitialTangent();
        }
        double EA = tangent * A;
        double fs = stress * A;
        if (stride == 2) {
            kk[0] += EA;
            kk[1] += EA * y;
            kk[2] += EA * y * y;
        } else {
            kk[0] += EA;
            kk[1] += EA * y;
            kk[2] += EA * z;
            kk[3] += EA * y * y;
            kk[4] += EA * y * z;
            kk[5] += EA * z * z;
        }
        ss[0] += fs;
        ss[1] += fs * y;
        if (stride == 3)
            ss[2] += fs * z;
    }
    // The sums are gathered in locals and reach the caller's arrays only after the last fiber. For
    // the initial state s is not touched, and deformation is read only for a trial.
    for (int j = 0; j < numK; j++)
        k[j] = kk[j];
    if (state != FiberSet::State::initial)
        for (int j = 0; j < stride; j++)
            s[j] = ss[j];
    return result;
}

// Turns the run-time state into a template argument, so the choice is made once per integration
// and not once per fiber.
template <int stride>
int integrateState(FiberSet::State state, UniaxialMaterial *const *materials, const double *data,
                   int n, const double *deformation, double yBar, double zBar, double *k,
                   double *s) {
    switch (state) {
    case FiberSet::State::trial:
        return integrateFibers<stride, FiberSet::State::trial>(materials, data, n, deformation,
                                                               yBar, zBar, k, s);
    case FiberSet::State::current:
        return integrateFibers<stride, FiberSet::State::current>(materials, data, n, deformation,
                                                                 yBar, zBar, k, s);
    default:
        return integrateFibers<stride, FiberSet::State::initial>(materials, data, n, deformation,
                                                                 yBar, zBar, k, s);
    }
}

} // namespace

int FiberSet::integrate(State state, const double *deformation, double yBarValue, double zBarValue,
                        double *k, double *s) {
    if (dataStride == 2)
        return integrateState<2>(state, materials.data(), data.data(), size(), deformation,
                                 yBarValue, zBarValue, k, s);
    return integrateState<3>(state, materials.data(), data.data(), size(), deformation, yBarValue,
                             zBarValue, k, s);
}

ResponseHandle *FiberSet::fiberResponse(const char **argv, int argc, Information &info) {
    using sectionwords::readDouble;
    using sectionwords::readInt;
    // The number of words decides the form. "fiber 3 stress" has three and addresses fiber 3; four
    // words are read as y, z and one word for the material; with five or more, the fourth must be
    // an integer material tag.
    if (argc < 3 || size() == 0)
        return nullptr;
    if (argc == 3) {
        int key = 0;
        if (!readInt(argv[1], key) || key < 0 || key >= size())
            return nullptr;
        // The material sees only the words after the address, with the count reduced to match; the
        // two forms below do the same with offsets 3 and 4.
        return material(key)->setResponse(argv + 2, argc - 2, info);
    }

    // A plane section reads the z word and does not use it.
    double y = 0.0;
    double z = 0.0;
    if (!readDouble(argv[1], y) || (dataStride == 3 && !readDouble(argv[2], z)))
        return nullptr;
    if (argc == 4) {
        int key = nearest(y, z, nullptr);
        return key < 0 ? nullptr : material(key)->setResponse(argv + 3, argc - 3, info);
    }
    int matTag = 0;
    if (!readInt(argv[3], matTag))
        return nullptr;
    int key = nearest(y, z, &matTag);
    return key < 0 ? nullptr : material(key)->setResponse(argv + 4, argc - 4, info);
}

int FiberSet::setMaterialParameter(int matTag, const char **argv, int argc, Information &info) {
    int result = -1;
    // Each fiber owns a separate copy of its material, so the loop does not stop at the first
    // match: the other copies with the tag need the parameter too.
    for (UniaxialMaterial *m : materials)
        if (m->getTag() == matTag)
            result = m->setParameter(argv, argc, info);
    return result;
}

int FiberSet::updateMaterialParameter(int matTag, int parameterID, Information &info) {
    int result = -1;
    for (UniaxialMaterial *m : materials)
        if (m->getTag() == matTag)
            result = m->updateParameter(parameterID, info);
    return result;
}

void FiberSet::activateMaterialParameter(int matTag, int parameterID) {
    for (UniaxialMaterial *m : materials)
        if (m->getTag() == matTag)
            m->activateParameter(parameterID);
}

// Fiber i fills entries 2i and 2i + 1 with its class tag and database tag, the layout receive()
// reads back.
int FiberSet::sendMaterialIDs(int dbTag, int commitTag, ObjectChannel &channel) {
    int n = size();
    ID materialData(2 * n);
    for (int i = 0; i < n; i++) {
        UniaxialMaterial *m = materials[static_cast<std::size_t>(i)];
        materialData(2 * i) = m->getClassTag();
        int matDbTag = m->getDbTag();
        // A database tag of 0 counts as not yet assigned. A new one is stored in the material, so
        // sendMaterials() and later sends use the same tag; call this before sendMaterials().
        if (matDbTag == 0) {
            matDbTag = channel.newDbTag();
            if (matDbTag != 0)
                m->setDbTag(matDbTag);
        }
        materialData(2 * i + 1) = matDbTag;
    }
    return channel.sendID(dbTag, commitTag, materialData);
}

int FiberSet::sendData(int dbTag, int commitTag, ObjectChannel &channel) {
    Vector fiberValues(data.data(), static_cast<int>(data.size()));
    return channel.sendVector(dbTag, commitTag, fiberValues);
}

void FiberSet::sendMaterials(int commitTag, ObjectChannel &channel) {
    for (UniaxialMaterial *m : materials)
        m->sendSelf(commitTag, channel);
}

// Both messages are looked up by their expected sizes before anything is allocated, with products
// taken in long long so that a huge count does not overflow there. Three plane fibers need an ID
// of 6 and a Vector of 6. Until the ID has arrived the set is unchanged; a count of zero or less
// empties it without reading the channel.
int FiberSet::receive(int count, int dbTag, int commitTag, ObjectChannel &channel,
                      FEM_ObjectBroker &broker, const ReceiveMessages &messages) {
    if (count <= 0) {
        clear();
        return 0;
    }
    // A damaged count finds no messages of its sizes.
    if (!channel.holdsID(dbTag, commitTag, 2LL * count) ||
        !channel.holdsVector(dbTag, commitTag, static_cast<long long>(count) * dataStride)) {
        *consoleStream << messages.materialIDs;
        return -1;
    }
    ID materialData(2 * count);
    int res = channel.recvID(dbTag, commitTag, materialData);
    if (res < 0) {
        *consoleStream << messages.materialIDs;
        return res;
    }

    // With an equal count the present materials stay in their slots and may be reused below.
    // Otherwise the set starts over, and the resize fills it with null slots for the broker.
    if (count != size())
        clear();
    materials.resize(static_cast<std::size_t>(count), nullptr);
    data.resize(static_cast<std::size_t>(count * dataStride), 0.0);

    // The Vector is laid over the storage of data, so receiving writes straight into the array. It
    // has to be made after the resize, which may move that storage.
    Vector fiberValues(data.data(), count * dataStride);
    res += channel.recvVector(dbTag, commitTag, fiberValues);
    if (res < 0) {
        *consoleStream << messages.data;
        clear();
        return res;
    }

    for (int i = 0; i < count; i++) {
        // A reference to the slot, so that replacing the material updates the array. The slot is
        // nulled after the delete, or clear() would delete the same material again when the broker
        // has none.
        UniaxialMaterial *&m = materials[static_cast<std::size_t>(i)];
        int classTag = materialData(2 * i);
        if (m != nullptr && m->getClassTag() != classTag) {
            delete m;
            m = nullptr;
        }
        if (m == nullptr) {
            m = broker.getNewUniaxialMaterial(classTag);
            if (m == nullptr) {
                *consoleStream << messages.broker;
                clear();
                return -1;
            }
        }
        // The sender's database tag is set first, so that the material has it when it receives its
        // own message.
        m->setDbTag(materialData(2 * i + 1));
        res += m->recvSelf(commitTag, channel, broker);
    }
    // The sums are not part of the messages and are derived from the received data.
    recomputeSums();
    return res;
}
