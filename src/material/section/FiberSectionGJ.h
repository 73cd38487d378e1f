#ifndef TARVELIN_MATERIAL_SECTION_FIBERSECTIONGJ_H
#define TARVELIN_MATERIAL_SECTION_FIBERSECTIONGJ_H

// The spatial fiber section with a fourth, uncoupled resultant: the torque
// T = GJ times the twist, with a constant torsional stiffness GJ. Codes
// (P, Mz, My, T). The fibers carry the flexural part exactly as in the
// spatial fiber section.
//
// The 4-entry resultant and the 4 x 4 tangent are shared by the whole class:
// a result is good until the next call on any section of this class.

#include "core/ID.h"
#include "core/Vector.h"
#include "material/section/FiberSet.h"
#include "material/section/SectionForceDeformation.h"

class FiberSectionGJ : public SectionForceDeformation {
public:
    // Ends the process when a fiber's material cannot be copied.
    FiberSectionGJ(int tag, int numFibers, Fiber **fibers, double GJ);
    FiberSectionGJ(); // a blank section (GJ 1.0)
    ~FiberSectionGJ() override;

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

    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    int getNumFibers() const { return fibers.size(); }
    double getGJ() const { return GJ; }

private:
    void sumFiberStates();
    const Matrix &fillTangent();

    FiberSet fibers;
    double kData[6]; // packed flexural tangent: P-P, P-Mz, P-My, Mz-Mz, Mz-My, My-My
    double sData[3];
    double yBar;
    double zBar;
    Vector e;
    Vector eCommit;
    double GJ;
};

#endif
