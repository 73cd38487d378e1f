/*
 * Cuts a quadrilateral into a grid of smaller ones and hands each out as a newly made QuadCell.
 * The grid is even in natural coordinates from -1 to 1, and each cell corner is mapped back to the
 * section plane through the patch's four vertices.
 */
#include "material/section/QuadPatch.h"

#include <climits>
#include <new>

#include "core/MessageStream.h"
#include "material/section/QuadCell.h"

QuadPatch::QuadPatch(int materialID, int numSubdivIJ, int numSubdivJK, const Matrix &vertexCoords)
    : matID(materialID), nDivIJ(numSubdivIJ), nDivJK(numSubdivJK), vertCoord(vertexCoords) {}

int QuadPatch::getNumCells() const {
    // A count beyond the int range is no count of cells that can be made.
    long long count = static_cast<long long>(nDivIJ) * nDivJK;
    // With 50000 by 50000 subdivisions the product 2500000000 exceeds INT_MAX, so the count is 0;
    // the long long cast keeps the multiplication itself from overflowing.
    return count >= 0 && count <= INT_MAX ? static_cast<int>(count) : 0;
}

Cell **QuadPatch::getCells() const {
    // Both signs are tested here because two negative subdivisions, say -2 and -3, give a positive
    // count of 6.
    if (nDivIJ <= 0 || nDivJK <= 0 || getNumCells() == 0)
        return nullptr;
    int numCells = getNumCells();
    Cell **cells = new (std::nothrow) Cell *[numCells];
    if (cells == nullptr)
        return nullptr;

    // With 4 subdivisions along IJ the step is 0.5, so j = 1 covers xi from -0.5 to 0.
    double dXi = 2.0 / nDivIJ;
    double dEta = 2.0 / nDivJK;
    // Corners of each cell in natural coordinates, mapped to the section
    // plane with the bilinear shape functions of I, J, K, L.
    Matrix cellCoords(4, 2);
    for (int i = 0; i < nDivJK; i++) {
        for (int j = 0; j < nDivIJ; j++) {
            double xi0 = j * dXi - 1.0;
            double eta0 = i * dEta - 1.0;
            double natural[4][2] = {
                {xi0, eta0}, {xi0 + dXi, eta0}, {xi0 + dXi, eta0 + dEta}, {xi0, eta0 + dEta}};
            for (int k = 0; k < 4; k++) {
                double xi = natural[k][0];
                double eta = natural[k][1];
                double N[4] = {(1.0 - xi) * (1.0 - eta) / 4.0, (1.0 + xi) * (1.0 - eta) / 4.0,
                               (1.0 + xi) * (1.0 + eta) / 4.0, (1.0 - xi) * (1.0 + eta) / 4.0};
                for (int c = 0; c < 2; c++) {
                    double x = 0.0;
                    for (int v = 0; v < 4; v++)
                        x += N[v] * vertCoord(v, c);
                    cellCoords(k, c) = x;
                }
            }
            QuadCell::orderCounterClockwise(cellCoords);
            // QuadCell keeps its own copy of the corners, so the one matrix can be refilled for
            // the next cell.
            cells[i * nDivIJ + j] = new QuadCell(cellCoords);
        }
    }
    return cells;
}

Patch *QuadPatch::getCopy() const {
    return new QuadPatch(matID, nDivIJ, nDivJK, vertCoord);
}

void QuadPatch::Print(MessageStream &s, int) const {
    s << "\nPatch Type: QuadPatch";
    s << "\nMaterial Id: " << matID;
    s << "\nNumber of subdivisions in the IJ direction: " << nDivIJ;
    s << "\nNumber of subdivisions in the JK direction: " << nDivJK;
    s << "\nVertex Coordinates: " << vertCoord;
}
