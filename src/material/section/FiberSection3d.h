#ifndef TARVELIN_MATERIAL_SECTION_FIBERSECTION3D_H
#define TARVELIN_MATERIAL_SECTION_FIBERSECTION3D_H

// The fiber section of spatial frames: fibers located by (y, z), integrated
// into (P, Mz, My) over (axial strain, curvature about z, curvature about y)
// about the area centroid. It carries no response sensitivities. What it
// shares with the other fiber sections is in FiberSectionBase.
//
// The tangent and the resultant live in the section's own arrays; note that
// getInitialTangent writes the same storage that getSectionTangent returns.

#include "core/Matrix.h"
#include "core/Vector.h"
#include "material/section/FiberSectionBase.h"

// Its persistence messages name the plane section, as they always have.
struct FiberSection3dTraits {
    static constexpr const char *name = "FiberSection3d";
    static constexpr bool spatial = true;
    static constexpr int order = 3;
    static constexpr int codes[3] = {2, 1, 4}; // P, Mz, My
    // The full 3 x 3, column-major, that the tangent Matrix wraps.
    static constexpr int tangentSize = 9;
    // The packed spatial tangent (upper triangle in code order) into the
    // column-major 3 x 3.
    static void storeTangent(const double *k, double *kData) {
        kData[0] = k[0];
        kData[1] = kData[3] = k[1];
        kData[2] = kData[6] = k[2];
        kData[4] = k[3];
        kData[5] = kData[7] = k[4];
        kData[8] = k[5];
    }
    static constexpr const char *constructionFailed =
        "FiberSection3d::FiberSection3d -- failed to get copy of a Material\n";
    static constexpr const char *copyFailed =
        "FiberSection3d::getCopy -- failed to get copy of a Material\n";
    static constexpr const char *sendHeaderFailed =
        "FiberSection2d::sendSelf - failed to send ID data\n";
    static constexpr const char *sendMaterialIDsFailed =
        "FiberSection2d::sendSelf - failed to send material data\n";
    static constexpr const char *sendDataFailed =
        "FiberSection2d::sendSelf - failed to send material data\n";
    static constexpr const char *recvHeaderFailed =
        "FiberSection2d::sendSelf - failed to recv ID data\n";
    static constexpr FiberSet::ReceiveMessages receiveFailed = {
        "FiberSection2d::sendSelf - failed to send material data\n",
        "FiberSection2d::sendSelf - failed to send material data\n",
        "FiberSection2d::recvSelf -- failed to allocate double array for material data\n"};
};

extern template class FiberSectionBase<FiberSection3dTraits>;

class FiberSection3d final : public FiberSectionBase<FiberSection3dTraits> {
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

    const Vector &getStressResultant() override;
    const Matrix &getSectionTangent() override;

    SectionForceDeformation *getCopy() override;

private:
    Vector s;
    Matrix ks;
};

#endif
