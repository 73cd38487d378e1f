#ifndef TARVELIN_MATERIAL_SECTION_FIBERSECTIONREPR_H
#define TARVELIN_MATERIAL_SECTION_FIBERSECTIONREPR_H

// The geometry of a fiber section while its block is read: copies of the
// patches and layers given to it, and the single fibers given one by one, in
// the order given. The model builder turns it into a fiber section.
//
// The representation owns everything it holds, the single fibers included:
// they are deleted once, with the representation, and the section built from
// them keeps copies of their materials.

#include "material/section/SectionRepres.h"

class Fiber;
class Patch;
class ReinfLayer;

class FiberSectionRepr : public SectionRepres {
public:
    // Room for maxNumPatches patches and maxNumReinfLayers layers to start
    // with; both grow when full.
    FiberSectionRepr(int sectionID, int maxNumPatches, int maxNumReinfLayers);
    ~FiberSectionRepr() override;

    FiberSectionRepr(const FiberSectionRepr &) = delete;
    FiberSectionRepr &operator=(const FiberSectionRepr &) = delete;

    int getType() override { return 1; }
    void Print(MessageStream &s, int flag = 0) override;

    // Keep a copy of the patch or layer; 0, or 1 when out of memory (nothing
    // changes then).
    int addPatch(const Patch &patch);
    int addReinLayer(const ReinfLayer &layer);
    // Takes the fiber over; 0, or -1 when out of memory (the fiber stays the
    // caller's then).
    int addFiber(Fiber &fiber);

    int getNumPatches() const { return numPatches; }
    Patch **getPatches() const { return patch; }
    int getNumReinfLayers() const { return numReinfLayers; }
    ReinfLayer **getReinfLayers() const { return reinfLayer; }
    int getNumFibers() const { return numFibers; }
    Fiber **getFibers() const { return fibers; }

private:
    int sectionID;
    int maxNumPatches;
    int maxNumReinfLayers;
    Patch **patch;
    ReinfLayer **reinfLayer;
    int numPatches;
    int numReinfLayers;
    int numFibers;
    Fiber **fibers;
    int sizeFibers;
};

#endif
