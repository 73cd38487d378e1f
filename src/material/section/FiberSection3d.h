#ifndef TARVELIN_MATERIAL_SECTION_FIBERSECTION3D_H
#define TARVELIN_MATERIAL_SECTION_FIBERSECTION3D_H

// The fiber section of spatial frames: fibers located by (y, z), integrated
// into (P, Mz, My) over (axial strain, curvature about z, curvature about y)
// about the area centroid. It carries no response sensitivities.
//
// The tangent and the resultant live in the section's own arrays; note that
// getInitialTangent writes the same storage that getSectionTangent returns.

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "material/section/FiberSet.h"
#include "material/section/SectionForceDeformation.h"

class FiberSection3d : public SectionForceDeformation {
public:
    // Ends the process when a fiber's material cannot be copied.
    FiberSection3d(int tag, int numFibers, Fiber **fibers);
    FiberSection3d(); // a blank section for the object broker
    ~FiberSection3d() override;

    // Appends one fiber and moves the centroid; ends the process when the
    // fiber's material cannot be copied.
    int addFiber(Fiber &theFiber);

    // Flag 2 writes one line per fiber: y, z, area, stress, strain.
    void Print(MessageStream &s, int flag = 0) override;

    int setTrialSectionDeformation(const Vector &deformations) override;
    const Vector &getSectionDeformation() override;
    const Vector &getStressResultant() override;
    const Matrix &getSectionTangent() override;
    const Matrix &getInitialTangent() override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    SectionForceDeformation *getCopy() override;
    const ID &getType() override;
    int getOrder() const override;

    // The interface's words, then the "fiber ..." forms of the plane section
    // with the distance taken in (y, z).
    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;

    // "material matTag name..." reaches the fiber materials of that tag; the
    // identifier is theirs + 100. The update takes the material tag from
    // entry 1 of the ID the Information carries.
    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    int getNumFibers() const { return fibers.size(); }

private:
    // Tangent and resultant from the fibers' current states.
    void sumFiberStates();

    FiberSet fibers;
    double kData[9];
    double sData[3];
    double yBar;
    double zBar;
    Vector e;
    Vector eCommit;
    Vector s;
    Matrix ks;
};

#endif
