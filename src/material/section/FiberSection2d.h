#ifndef TARVELIN_MATERIAL_SECTION_FIBERSECTION2D_H
#define TARVELIN_MATERIAL_SECTION_FIBERSECTION2D_H

// The fiber section of plane frames: one private uniaxial material per fiber
// with the fiber's coordinate and area, integrated into the axial force P and
// the moment Mz over the axial strain and the curvature about z, taken about
// the area centroid. It carries the parameter and sensitivity operations of
// the reliability layer; the rest it shares with the spatial fiber sections
// (FiberSectionBase).
//
// The tangent and the resultant live in the section's own arrays; note that
// getInitialTangent writes the same storage that getSectionTangent returns.

#include "core/Matrix.h"
#include "core/Vector.h"
#include "material/section/FiberSectionBase.h"

struct FiberSection2dTraits {
    static constexpr const char *name = "FiberSection2d";
    static constexpr bool spatial = false;
    static constexpr int order = 2;
    static constexpr int codes[2] = {2, 1}; // P, Mz
    // The full 2 x 2, column-major, that the tangent Matrix wraps.
    static constexpr int tangentSize = 4;
    // The packed plane tangent (kPP, kPM, kMM) into the column-major 2 x 2.
    static void storeTangent(const double *k, double *kData) {
        kData[0] = k[0];
        kData[1] = kData[2] = k[1];
        kData[3] = k[2];
    }
    static constexpr const char *constructionFailed =
        "FiberSection2d::FiberSection2d -- failed to get copy of a Material\n";
    static constexpr const char *copyFailed =
        "FiberSection2d::getCopy -- failed to get copy of a Material";
    static constexpr const char *sendHeaderFailed =
        "FiberSection2d::sendSelf - failed to send ID data\n";
    static constexpr const char *sendMaterialIDsFailed =
        "FiberSection2d::sendSelf - failed to send material data\n";
    static constexpr const char *sendDataFailed =
        "FiberSection2d::sendSelf - failed to send material data\n";
    static constexpr const char *recvHeaderFailed =
        "FiberSection2d::recvSelf - failed to recv ID data\n";
    static constexpr FiberSet::ReceiveMessages receiveFailed = {
        "FiberSection2d::recvSelf - failed to recv material data\n",
        "FiberSection2d::recvSelf - failed to recv material data\n",
        "FiberSection2d::recvSelf -- failed to allocate double array for material data\n"};
};

extern template class FiberSectionBase<FiberSection2dTraits>;

class FiberSection2d final : public FiberSectionBase<FiberSection2dTraits> {
public:
    // Ends the process when a fiber's material cannot be copied.
    FiberSection2d(int tag, int numFibers, Fiber **fibers);
    FiberSection2d(); // a blank section for the object broker
    ~FiberSection2d() override;

    // Appends one fiber (a copy of its material, its location and area) and
    // moves the centroid; -1 with nothing changed when that cannot be done.
    int addFiber(Fiber &theFiber);

    void Print(MessageStream &s, int flag = 0) override;

    const Vector &getStressResultant() override;
    const Matrix &getSectionTangent() override;

    SectionForceDeformation *getCopy() override;

    // "material matTag name..." reaches every fiber material of that tag;
    // the identifier carries the material tag (x 1000) and the section tag
    // (x 100000), which the sensitivity operations decode.
    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;
    int activateParameter(int parameterID) override;

    const Vector &getStressResultantSensitivity(int gradNumber, bool conditional) override;
    const Vector &getSectionDeformationSensitivity(int gradNumber) override;
    const Matrix &getSectionTangentSensitivity(int gradNumber) override;
    double getDensitySensitivity(int gradNumber) override;
    int commitSensitivity(const Vector &deformationSensitivity, int gradNumber,
                          int numGrads) override;

private:
    Vector s;
    Matrix ks;
    int parameterID;
};

#endif
