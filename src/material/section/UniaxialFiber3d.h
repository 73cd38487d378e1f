#ifndef TARVELIN_MATERIAL_SECTION_UNIAXIALFIBER3D_H
#define TARVELIN_MATERIAL_SECTION_UNIAXIALFIBER3D_H

// A fiber of a spatial section: its own copy of a uniaxial material, an area
// and the coordinates (y, z). With the section deformation (axial strain,
// curvature about z, curvature about y) it strains by eps - y*kappaZ +
// z*kappaY and contributes (P, Mz, My) = (f, -y*f, z*f). As in the plane
// fiber, y is kept negated.
//
// Contributions, codes and tangents live in storage the whole class shares.

#include "material/section/Fiber.h"

class UniaxialFiber3d : public Fiber {
public:
    // position = (y, z). Ends the process when the material cannot be copied.
    UniaxialFiber3d(int tag, UniaxialMaterial &theMat, double area, const Vector &position);
    UniaxialFiber3d(); // a blank fiber for the object broker
    ~UniaxialFiber3d() override;

    void Print(MessageStream &s, int flag = 0) override;

    int setTrialFiberStrain(const Vector &deformations) override;
    const Vector &getStressResultantContribution() override;
    const Matrix &getTangentContribution() override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    Fiber *getCopy() override;
    int getOrder() override;
    const ID &getType() override;

    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

    void getLocation(double &y, double &z) override;
    UniaxialMaterial *getMaterial() override;
    double getArea() override;

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

private:
    UniaxialMaterial *theMaterial;
    double area;
    double as[2]; // the negated y and z
};

#endif
