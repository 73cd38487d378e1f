#ifndef TARVELIN_MATERIAL_SECTION_FIBER_H
#define TARVELIN_MATERIAL_SECTION_FIBER_H

// One fiber of a fiber section: a uniaxial material at a location in the
// section plane with an area. It turns the section deformation into its own
// strain and gives back its share of the section's stress resultants and
// tangent, in the response codes of getType. Fibers are tagged and persistent
// but are not materials themselves: the material they carry is.
//
// The contributions come back by reference to storage that the fiber's whole
// class shares; the caller uses a result before asking any fiber of the same
// class again.

#include "core/TaggedObject.h"
#include "core/TransmittableObject.h"

class ID;
class Information;
class Matrix;
class ResponseHandle;
class UniaxialMaterial;
class Vector;

class Fiber : public TaggedObject, public TransmittableObject {
public:
    Fiber(int tag, int classTag);
    ~Fiber() override;

    Fiber(const Fiber &) = delete;
    Fiber &operator=(const Fiber &) = delete;

    // Derives the fiber strain from the section deformations (in the codes of
    // getType) and sets it as the material's trial strain; the material's
    // result.
    virtual int setTrialFiberStrain(const Vector &deformations) = 0;
    virtual const Vector &getStressResultantContribution() = 0;
    virtual const Matrix &getTangentContribution() = 0;

    virtual int commitState() = 0;
    virtual int revertToLastCommit() = 0;
    virtual int revertToStart() = 0;

    // A new fiber with the same tag, location, area and its own copy of the
    // material, owned by the caller.
    virtual Fiber *getCopy() = 0;
    // The size of the contribution vector and its response codes.
    virtual int getOrder() = 0;
    virtual const ID &getType() = 0;

    // A handle for a response word (owned by the caller), or none; none and
    // -1 by default.
    virtual ResponseHandle *setResponse(const char **argv, int argc, Information &info);
    virtual int getResponse(int responseID, Information &info);

    // The coordinates as given at construction (z is 0 in a plane section).
    virtual void getLocation(double &y, double &z) = 0;
    // The fiber's own material (not a copy).
    virtual UniaxialMaterial *getMaterial() = 0;
    virtual double getArea() = 0;
};

#endif
