#ifndef TARVELIN_MATERIAL_SECTION_UNIAXIALFIBER3D_H
#define TARVELIN_MATERIAL_SECTION_UNIAXIALFIBER3D_H

// A fiber of a spatial section: its own copy of a uniaxial material, an area
// and the coordinates (y, z). With the section deformation (axial strain,
// curvature about z, curvature about y) it strains by eps - y*kappaZ +
// z*kappaY and contributes (P, Mz, My) = (f, -y*f, z*f). As in the plane
// fiber, y is kept negated.
//
// Contributions, codes and tangents live in storage the whole class shares.

#include "material/section/UniaxialFiberBase.h"

// Its construction message names the plane fiber, as it always has.
struct UniaxialFiber3dTraits {
    static constexpr const char *name = "UniaxialFiber3d";
    static constexpr int order = 3;
    static constexpr int codes[3] = {2, 1, 4}; // P, Mz, My
    static constexpr const char *copyFailed =
        "UniaxialFiber3d::UniaxialFiber2d -- failed to get copy of "
        "UniaxialMaterial\n";
};

extern template class UniaxialFiberBase<UniaxialFiber3dTraits>;

class UniaxialFiber3d final : public UniaxialFiberBase<UniaxialFiber3dTraits> {
public:
    // position = (y, z). Ends the process when the material cannot be copied.
    UniaxialFiber3d(int tag, UniaxialMaterial &theMat, double area, const Vector &position);
    UniaxialFiber3d(); // a blank fiber for the object broker
    ~UniaxialFiber3d() override;

    int setTrialFiberStrain(const Vector &deformations) override;
    Fiber *getCopy() override;
    void getLocation(double &y, double &z) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;
};

#endif
