#ifndef TARVELIN_MATERIAL_SECTION_CIRCPATCH_H
#define TARVELIN_MATERIAL_SECTION_CIRCPATCH_H

// An annular sector patch about a centre, between an internal and an
// external radius and two angles (degrees), cut into nDivRad rings and
// nDivCirc sectors, the sector numbered fastest. An internal radius of 0
// gives triangular cells at the centre.

#include "core/Vector.h"
#include "material/section/Patch.h"

class CircPatch : public Patch {
public:
    CircPatch(int materialID, int numSubdivCirc, int numSubdivRad, const Vector &centerPosition,
              double internRadius, double externRadius, double initialAngle, double finalAngle);

    void setMaterialID(int materialID) override { matID = materialID; }
    int getMaterialID() const override { return matID; }
    int getNumCells() const override;
    Cell **getCells() const override;
    Patch *getCopy() const override;
    void Print(MessageStream &s, int flag = 0) const override;

private:
    int matID;
    int nDivCirc;
    int nDivRad;
    Vector centerPosition;
    double intRad;
    double extRad;
    double initAng;
    double finalAng;
};

#endif
