/*
 * Divides a ring sector into a grid of four-cornered cells, equal steps in radius by equal steps
 * in angle. getCells checks the count through getNumCells, then walks the rings from intRad to
 * extRad and builds one QuadCell per grid position. The patch keeps no pointer to the result, so
 * the caller has to delete both the cells and the array.
 */
#include "material/section/CircPatch.h"

#include <climits>

#include <cmath>
#include <new>

#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "material/section/QuadCell.h"

CircPatch::CircPatch(int materialID, int numSubdivCirc, int numSubdivRad, const Vector &centerPos,
                     double internRadius, double externRadius, double initialAngle,
                     double finalAngle)
    : matID(materialID), nDivCirc(numSubdivCirc), nDivRad(numSubdivRad), centerPosition(centerPos),
      intRad(internRadius), extRad(externRadius), initAng(initialAngle), finalAng(finalAngle) {}

int CircPatch::getNumCells() const {
    // A count beyond the int range is no count of cells that can be made.
    long long count = static_cast<long long>(nDivRad) * nDivCirc;
    return count >= 0 && count <= INT_MAX ? static_cast<int>(count) : 0;
}

Cell **CircPatch::getCells() const {
    // Each count is tested on its own because two negative ones have a positive product.
    if (nDivRad <= 0 || nDivCirc <= 0 || getNumCells() == 0)
        return nullptr;
    int numCells = getNumCells();
    Cell **cells = new (std::nothrow) Cell *[numCells];
    if (cells == nullptr)
        return nullptr;

    const double pi = std::acos(-1.0);
    const double toRadians = pi * 0.005555555555555556;
    double initAngRad = initAng * toRadians;
    double finalAngRad = finalAng * toRadians;
    // Radii 2 to 5 in 3 parts give steps of 1; angles 0 to 90 degrees in 3 parts give steps of 30
    // degrees, held in radians.
    double dRad = (extRad - intRad) / nDivRad;
    double dTheta = (finalAngRad - initAngRad) / nDivCirc;
    double cy = centerPosition(0);
    double cz = centerPosition(1);

    Matrix cellCoords(4, 2);
    int k = 0;
    for (int i = 0; i < nDivRad; i++) {
        double r1 = intRad + i * dRad;
        double r2 = r1 + dRad;
        for (int j = 0; j < nDivCirc; j++) {
            double t1 = initAngRad + j * dTheta;
            double t2 = t1 + dTheta;
            // Straight edges join the corners, so the cells cover slightly less than the true
            // sector. The list runs counter-clockwise when dRad and dTheta are positive; a final
            // angle below the initial one reverses it.
            double corners[4][2] = {{r1, t2}, {r1, t1}, {r2, t1}, {r2, t2}};
            for (int c = 0; c < 4; c++) {
                cellCoords(c, 0) = cy + corners[c][0] * std::cos(corners[c][1]);
                cellCoords(c, 1) = cz + corners[c][0] * std::sin(corners[c][1]);
            }
            QuadCell::orderCounterClockwise(cellCoords);
            cells[k++] = new QuadCell(cellCoords);
        }
    }
    return cells;
}

Patch *CircPatch::getCopy() const {
    // The constructor takes the circumferential count before the radial one; both are int, so a
    // swap would compile unnoticed.
    return new CircPatch(matID, nDivCirc, nDivRad, centerPosition, intRad, extRad, initAng,
                         finalAng);
}

void CircPatch::Print(MessageStream &s, int) const {
    s << "\nPatch Type: CircPatch";
    s << "\nMaterial Id: " << matID;
    s << "\nNumber of subdivisions in the radial direction: " << nDivRad;
    s << "\nNumber of subdivisions in the circunferential direction: " << nDivCirc;
    s << "\nCenter Position: " << centerPosition;
    s << "\nInternal Radius: " << intRad << "\tExternal Radius: " << extRad;
    s << "\nInitial Angle: " << initAng << "\tFinal Angle: " << finalAng;
}
