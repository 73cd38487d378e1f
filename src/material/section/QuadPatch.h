#ifndef TARVELIN_MATERIAL_SECTION_QUADPATCH_H
#define TARVELIN_MATERIAL_SECTION_QUADPATCH_H

// A quadrilateral patch with vertices I, J, K, L, subdivided bilinearly into
// nDivIJ cells along IJ and nDivJK along JK, the IJ direction numbered
// fastest.

#include "core/Matrix.h"
#include "material/section/Patch.h"

class QuadPatch : public Patch {
public:
    // vertexCoords: 4 x 2, the vertices I, J, K, L as rows (y, z).
    QuadPatch(int materialID, int numSubdivIJ, int numSubdivJK, const Matrix &vertexCoords);

    void setMaterialID(int materialID) override { matID = materialID; }
    int getMaterialID() const override { return matID; }
    int getNumCells() const override;
    Cell **getCells() const override;
    Patch *getCopy() const override;
    void Print(MessageStream &s, int flag = 0) const override;

private:
    int matID;
    int nDivIJ;
    int nDivJK;
    Matrix vertCoord;
};

#endif
