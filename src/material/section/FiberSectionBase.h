#ifndef TARVELIN_MATERIAL_SECTION_FIBERSECTIONBASE_H
#define TARVELIN_MATERIAL_SECTION_FIBERSECTIONBASE_H

// What the plane, the spatial and the torsion fiber sections share, written
// once on a traits struct: the fibers (a FiberSet, plane or spatial), the
// centroid they are measured from, the deformation and its commit, the state
// determination, the state operations, the "fiber ..." responses, the
// parameters of the fiber materials and the persistent form of the fibers.
//
// Traits give the section's facts: `name`, `spatial` (fibers at y or at
// (y, z)), `order` and `codes` of the resultants, the storage of the tangent
// (`tangentSize` doubles, filled from the packed fiber integral by
// `storeTangent`), and the messages that differ in more than the name. The
// sections keep their own resultant and tangent objects, their Print, their
// copy and what only one of them has.

#include "core/ID.h"
#include "core/Vector.h"
#include "material/section/FiberSet.h"
#include "material/section/SectionForceDeformation.h"

template <class Traits> class FiberSectionBase : public SectionForceDeformation {
public:
    // The resultants the fibers carry: (P, Mz) or (P, Mz, My).
    static constexpr int fiberOrder = Traits::spatial ? 3 : 2;
    // The packed upper triangle of their tangent.
    static constexpr int packedSize = Traits::spatial ? 6 : 3;

    ~FiberSectionBase() override;

    int setTrialSectionDeformation(const Vector &deformations) override;
    const Vector &getSectionDeformation() override { return e; }
    // Writes the storage of the section tangent, and returns that.
    const Matrix &getInitialTangent() override;
    // Constant when every fiber's material is.
    bool hasConstantTangent() const override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    const ID &getType() override;
    int getOrder() const override { return Traits::order; }

    // The interface's words, then "fiber i word...", "fiber y z word..." and
    // "fiber y z matTag word..." to reach one fiber's material.
    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;

    // "material matTag name..." reaches the fiber materials of that tag; the
    // identifier is theirs + 100. The update takes the material tag from
    // entry 1 of the ID the Information carries.
    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;

    // An ID (tag, number of fibers, 0), then the fibers.
    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    int getNumFibers() const { return fibers.size(); }

protected:
    // Without fibers: a blank section. Ends the process when a fiber's
    // material cannot be copied.
    FiberSectionBase(int tag, int classTag, int numFibers = 0, Fiber **theFibers = nullptr);

    // The centroid of the fibers as they are now.
    void locateCentroid();
    // Tangent and resultant from the fibers' current states.
    void sumFiberStates();
    // The tag, fibers and state of this section into a blank one; ends the
    // process when a fiber's material cannot be copied.
    void copyInto(FiberSectionBase &copy) const;

    // The fibers after a section's own header has been sent with result
    // res: nothing for a section without fibers.
    int sendFibers(int res, int commitTag, ObjectChannel &channel);
    // count fibers after a header received with result res; the centroid
    // follows them.
    int receiveFibers(int count, int res, int commitTag, ObjectChannel &channel,
                      FEM_ObjectBroker &broker);

    // The lines of Print up to the centroid, and the fiber listing of flag 1.
    void printSummary(MessageStream &out);
    void printFibers(MessageStream &out);

    FiberSet fibers;
    double kData[Traits::tangentSize];
    double sData[fiberOrder];
    double yBar;
    double zBar; // 0 in a plane section
    Vector e;
    Vector eCommit;
};

#endif
