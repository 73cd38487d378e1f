#ifndef TARVELIN_MATERIAL_SECTION_UNIAXIALFIBERBASE_H
#define TARVELIN_MATERIAL_SECTION_UNIAXIALFIBERBASE_H

// What the plane and the spatial uniaxial fiber share, written once on a
// traits struct: the owned material, the area and the coordinates as kept
// (as[0] = -y, and as[1] = z in a spatial fiber), the contributions
// (P, Mz[, My]) = f (1, as) and k (1, as)(1, as)^T, the state operations,
// the codes and the responses. Traits give `name`, `order` and `codes`, and
// `copyFailed`, the message of a material that cannot be copied. The fibers
// keep their constructors, their strain, their copy and their persistence,
// which differ in more than the dimension.
//
// The contributions, codes and tangents live in storage that the whole class
// (each instantiation) shares.

#include "material/section/Fiber.h"

template <class Traits> class UniaxialFiberBase : public Fiber {
public:
    // The coordinates kept: one in a plane fiber, two in a spatial one.
    static constexpr int numCoords = Traits::order - 1;

    ~UniaxialFiberBase() override;

    void Print(MessageStream &s, int flag = 0) override;

    const Vector &getStressResultantContribution() override;
    const Matrix &getTangentContribution() override;

    int commitState() override;
    int revertToLastCommit() override;
    int revertToStart() override;

    int getOrder() override { return Traits::order; }
    const ID &getType() override;

    // "force"/"forces" give the contribution (response 1); any other word
    // goes to the material.
    ResponseHandle *setResponse(const char **argv, int argc, Information &info) override;
    int getResponse(int responseID, Information &info) override;

    UniaxialMaterial *getMaterial() override { return theMaterial; }
    double getArea() override { return area; }

protected:
    // A blank fiber: no material, no area, at the origin.
    UniaxialFiberBase(int tag, int classTag);
    // With a copy of theMat; ends the process when it cannot be copied.
    UniaxialFiberBase(int tag, int classTag, UniaxialMaterial &theMat, double area,
                      const double (&coords)[numCoords]);

    // The fiber's record: an ID (tag, the material's class tag and database
    // tag, one being given to a material that has none) and a Vector
    // (area, as).
    void fillRecord(ObjectChannel &channel, ID &idData, Vector &dData);
    // The area and coordinates of a received Vector.
    void readLocation(const Vector &dData);
    // A material of the received class: the one held when it is of that
    // class, else a blank one from the broker; false after the message when
    // the broker has none.
    bool materialOfClass(int classTag, FEM_ObjectBroker &broker);

    UniaxialMaterial *theMaterial;
    double area;
    double as[numCoords];
};

#endif
