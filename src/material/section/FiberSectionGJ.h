#ifndef TARVELIN_MATERIAL_SECTION_FIBERSECTIONGJ_H
#define TARVELIN_MATERIAL_SECTION_FIBERSECTIONGJ_H

// The spatial fiber section with a fourth, uncoupled resultant: the torque
// T = GJ times the twist, with a constant torsional stiffness GJ. Codes
// (P, Mz, My, T). The fibers carry the flexural part exactly as in the
// spatial fiber section, whose code they share (FiberSectionBase).
//
// The 4-entry resultant and the 4 x 4 tangent are shared by the whole class:
// a result is good until the next call on any section of this class.

#include "material/section/FiberSectionBase.h"

// Its persistence messages name the plane section, as they always have.
struct FiberSectionGJTraits {
    static constexpr const char *name = "FiberSectionGJ";
    static constexpr bool spatial = true;
    static constexpr int order = 4;
    static constexpr int codes[4] = {2, 1, 4, 6}; // P, Mz, My, T
    // The packed flexural tangent as the fibers give it: P-P, P-Mz, P-My,
    // Mz-Mz, Mz-My, My-My; the 4 x 4 is filled from it on demand.
    static constexpr int tangentSize = 6;
    static void storeTangent(const double *k, double *kData) {
        for (int i = 0; i < 6; i++)
            kData[i] = k[i];
    }
    static constexpr const char *constructionFailed =
        "FiberSectionGJ::FiberSectionGJ -- failed to get copy of a Material\n";
    static constexpr const char *copyFailed =
        "FiberSectionGJ::getCopy -- failed to get copy of a Material\n";
    static constexpr const char *sendHeaderFailed =
        "FiberSection2d::sendSelf - failed to send ID data\n";
    static constexpr const char *sendMaterialIDsFailed =
        "FiberSection2d::sendSelf- failed to send material data\n";
    static constexpr const char *sendDataFailed =
        "FiberSection2d::sendSelf - failed to send material data\n";
    static constexpr const char *recvHeaderFailed =
        "FiberSection2d::recvSelf - failed to recv ID data\n";
    static constexpr FiberSet::ReceiveMessages receiveFailed = {
        "FiberSection2d::recvSelf - failed to send material data\n",
        "FiberSection2d::recvSelf - failed to send material data\n",
        "FiberSection2d::recvSelf -- failed to allocate double array for material data\n"};
};

extern template class FiberSectionBase<FiberSectionGJTraits>;

class FiberSectionGJ final : public FiberSectionBase<FiberSectionGJTraits> {
public:
    // Ends the process when a fiber's material cannot be copied.
    FiberSectionGJ(int tag, int numFibers, Fiber **fibers, double GJ);
    FiberSectionGJ(); // a blank section (GJ 1.0)
    ~FiberSectionGJ() override;

    void Print(MessageStream &s, int flag = 0) override;

    const Vector &getStressResultant() override;
    const Matrix &getSectionTangent() override;

    SectionForceDeformation *getCopy() override;

    // A Vector (tag, number of fibers, GJ, 0), then the fibers.
    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

    double getGJ() const { return GJ; }

private:
    const Matrix &fillTangent();

    double GJ;
};

#endif
