#ifndef TARVELIN_MATERIAL_SECTION_UNIAXIALFIBER2D_H
#define TARVELIN_MATERIAL_SECTION_UNIAXIALFIBER2D_H

// A fiber of a plane section: its own copy of a uniaxial material, an area
// and one coordinate y. With the section deformation (axial strain, curvature
// about z) it strains by eps - y*kappa and contributes (P, Mz) = (f, -y*f).
// The coordinate is kept with the opposite sign (ys = -y), so that every
// contribution reads as a plain product.
//
// Contributions, codes and tangents live in storage the whole class shares.

#include "material/section/Fiber.h"

class UniaxialFiber2d : public Fiber {
public:
    // Ends the process when the material cannot be copied.
    UniaxialFiber2d(int tag, UniaxialMaterial &theMat, double area, double yLoc);
    UniaxialFiber2d(); // a blank fiber for the object broker
    ~UniaxialFiber2d() override;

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

    // "force"/"forces" give the contribution (response 1); any other word
    // goes to the material.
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
    double y; // the negated location
};

#endif
