/*
 * Collects the patches, reinforcing layers and single fibers that describe a section, in three
 * pointer arrays that grow on demand. Patches and layers are stored as copies, while a fiber is
 * stored as the very object passed in; the destructor deletes all three kinds. Growing moves only
 * pointers, so the objects themselves stay where they are.
 */
#include "material/section/FiberSectionRepr.h"

#include <new>
#include <string>

#include "core/Fatal.h"
#include "core/MessageStream.h"
#include "material/section/Fiber.h"
#include "material/section/Patch.h"
#include "material/section/ReinfLayer.h"

namespace {

// A pointer array of twice the old room holding the old entries, the rest
// null; null when out of memory.
template <class T> T **grown(T **old, int count, int newRoom) {
    // The nothrow form gives the callers a null to test instead of an exception. The old array is
    // not freed here, so after a failure the caller still holds it intact.
    T **bigger = new (std::nothrow) T *[newRoom];
    if (bigger == nullptr)
        return nullptr;
    for (int i = 0; i < count; i++)
        bigger[i] = old[i];
    for (int i = count; i < newRoom; i++)
        bigger[i] = nullptr;
    return bigger;
}

} // namespace

// Room for patches and layers is at least 1, because addPatch and addReinLayer grow by doubling
// and a room of 0 would stay 0.
FiberSectionRepr::FiberSectionRepr(int section, int maxPatches, int maxLayers)
    : SectionRepres(section), sectionID(section), maxNumPatches(maxPatches > 0 ? maxPatches : 1),
      maxNumReinfLayers(maxLayers > 0 ? maxLayers : 1), patch(nullptr), reinfLayer(nullptr),
      numPatches(0), numReinfLayers(0), numFibers(0), fibers(nullptr), sizeFibers(32) {
    fibers = grown<Fiber>(nullptr, 0, sizeFibers);
    if (fibers == nullptr) {
        *consoleStream << "FiberSectionRepr::FiberSectionRepr -- failed to allocate Fiber "
                          "pointers\n";
        // Failing here is not fatal: with the room at 0, the first addFiber tries again with two
        // entries.
        sizeFibers = 0;
    }
    patch = grown<Patch>(nullptr, 0, maxNumPatches);
    if (patch == nullptr) {
        fatal("FATAL ERROR: FiberSectionRepr - not enough memory to allocate " +
              std::to_string(maxNumPatches) + " patches");
    }
    reinfLayer = grown<ReinfLayer>(nullptr, 0, maxNumReinfLayers);
    if (reinfLayer == nullptr) {
        fatal("FATAL ERROR: FiberSectionRepr - not enough memory to allocate " +
              std::to_string(maxNumReinfLayers) + "reinforcing layers");
    }
}

FiberSectionRepr::~FiberSectionRepr() {
    for (int i = 0; i < numPatches; i++)
        delete patch[i];
    delete[] patch;
    for (int i = 0; i < numReinfLayers; i++)
        delete reinfLayer[i];
    delete[] reinfLayer;
    // Fibers are deleted here although the caller created them, so each must come from new, be
    // added only once and not be deleted elsewhere.
    for (int i = 0; i < numFibers; i++)
        delete fibers[i];
    delete[] fibers;
}

int FiberSectionRepr::addPatch(const Patch &aPatch) {
    if (numPatches >= maxNumPatches) {
        Patch **bigger = grown(patch, numPatches, 2 * maxNumPatches);
        if (bigger == nullptr) {
            *consoleStream << "FiberSectionRepr::addPatch() - out of memory\n";
            return 1;
        }
        // Only the pointer array is released; the patches now belong to the bigger array.
        delete[] patch;
        patch = bigger;
        maxNumPatches *= 2;
    }
    patch[numPatches++] = aPatch.getCopy();
    return 0;
}

int FiberSectionRepr::addReinLayer(const ReinfLayer &layer) {
    if (numReinfLayers >= maxNumReinfLayers) {
        ReinfLayer **bigger = grown(reinfLayer, numReinfLayers, 2 * maxNumReinfLayers);
        if (bigger == nullptr) {
            *consoleStream << "FiberSectionRepr::addReinLayer() - out of memory\n";
            return 1;
        }
        delete[] reinfLayer;
        reinfLayer = bigger;
        maxNumReinfLayers *= 2;
    }
    reinfLayer[numReinfLayers++] = layer.getCopy();
    return 0;
}

int FiberSectionRepr::addFiber(Fiber &fiber) {
    if (numFibers >= sizeFibers) {
        // A full array of 32 grows to 64; the 2 serves the case where no array could be allocated
        // at construction.
        int newSize = numFibers > 0 ? 2 * numFibers : 2;
        Fiber **bigger = grown(fibers, numFibers, newSize);
        if (bigger == nullptr) {
            *consoleStream << "FiberSection::addFiber -- failed to allocate Fiber pointers\n";
            return -1;
        }
        delete[] fibers;
        fibers = bigger;
        sizeFibers = newSize;
    }
    // Ownership passes at this point, so after a return of -1 the fiber still belongs to the
    // caller.
    fibers[numFibers++] = &fiber;
    return 0;
}

void FiberSectionRepr::Print(MessageStream &s, int) {
    s << "\nSection representation type: Fiber Section";
    // This is the present room, not a fixed limit: a section built for 3 patches reports 6 once a
    // fourth is added.
    s << "\nMaximum Number of patches: " << maxNumPatches;
    s << "\nMaximum Number of reinf. layers: " << maxNumReinfLayers;
    s << "\nCurrent Number of patches: " << numPatches;
    s << "\nCurrent Number of reinf. layers: " << numReinfLayers;
}
