#ifndef TARVELIN_MATERIAL_SECTION_FIBERSECTION2D_H
#define TARVELIN_MATERIAL_SECTION_FIBERSECTION2D_H

// The fiber section of plane frames: one private uniaxial material per fiber
// with the fiber's coordinate and area, integrated into the axial force P and
// the moment Mz over the axial strain and the curvature about z, taken about
// the area centroid. It carries the parameter and sensitivity operations of
// the reliability layer.
//
// The tangent and the resultant live in the section's own arrays; note that
// getInitialTangent writes the same storage that getSectionTangent returns.

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/Vector.h"
#include "material/section/FiberSet.h"
#include "material/section/SectionForceDeformation.h"

class FiberSection2d : public SectionForceDeformation {
public:
    // Ends the process when a fiber's material cannot be copied.
    FiberSection2d(int tag, int numFibers, Fiber **fibers);
    FiberSection2d(); // a blank section for the object broker
    ~FiberSection2d() override;

    // Appends one fiber (a copy of its material, its location and area) and
    // moves the centroid; -1 with nothing changed when that cannot be done.
    int addFiber(Fiber &theFiber);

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

    // The interface's words, then "fiber i word...", "fiber y z word..." and
    // "fiber y z matTag word..." to reach one fiber's material.
    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;

    // "material matTag name..." reaches every fiber material of that tag;
    // the identifier carries the material tag (x 1000) and the section tag
    // (x 100000).
    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;
    int activateParameter(int parameterID) override;

    const Vector &getStressResultantSensitivity(int gradNumber, bool conditional) override;
    const Vector &getSectionDeformationSensitivity(int gradNumber) override;
    const Matrix &getSectionTangentSensitivity(int gradNumber) override;
    double getDensitySensitivity(int gradNumber) override;
    int commitSensitivity(const Vector &deformationSensitivity, int gradNumber,
                          int numGrads) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    int getNumFibers() const { return fibers.size(); }

private:
    // Zeroes tangent and resultant and adds every fiber's current values.
    void sumFiberStates();

    FiberSet fibers;
    double kData[4];
    double sData[2];
    double yBar;
    Vector e;
    Vector eCommit;
    Vector s;
    Matrix ks;
    int parameterID;
};

#endif
