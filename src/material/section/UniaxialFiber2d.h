#ifndef TARVELIN_MATERIAL_SECTION_UNIAXIALFIBER2D_H
#define TARVELIN_MATERIAL_SECTION_UNIAXIALFIBER2D_H

// A fiber of a plane section: its own copy of a uniaxial material, an area
// and one coordinate y. With the section deformation (axial strain, curvature
// about z) it strains by eps - y*kappa and contributes (P, Mz) = (f, -y*f).
// The coordinate is kept with the opposite sign (ys = -y), so that every
// contribution reads as a plain product.
//
// Contributions, codes and tangents live in storage the whole class shares.
// What it shares with the spatial fiber is in UniaxialFiberBase.

#include "material/section/UniaxialFiberBase.h"

struct UniaxialFiber2dTraits {
    static constexpr const char *name = "UniaxialFiber2d";
    static constexpr int order = 2;
    static constexpr int codes[2] = {2, 1}; // P, Mz
    static constexpr const char *copyFailed =
        "UniaxialFiber2d::UniaxialFiber2d  -- failed to get copy of "
        "UniaxialMaterial\n";
};

extern template class UniaxialFiberBase<UniaxialFiber2dTraits>;

class UniaxialFiber2d final : public UniaxialFiberBase<UniaxialFiber2dTraits> {
public:
    // Ends the process when the material cannot be copied.
    UniaxialFiber2d(int tag, UniaxialMaterial &theMat, double area, double yLoc);
    UniaxialFiber2d(); // a blank fiber for the object broker
    ~UniaxialFiber2d() override;

    int setTrialFiberStrain(const Vector &deformations) override;
    Fiber *getCopy() override;
    void getLocation(double &y, double &z) override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;
};

#endif
