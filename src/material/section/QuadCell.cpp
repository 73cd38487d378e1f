#include "material/section/QuadCell.h"

#include "core/MessageStream.h"

QuadCell::QuadCell(const Matrix &vertexCoords) : vertCoord(vertexCoords), centroid(2) {}

namespace {

// The shoelace sum over the four edges: positive counter-clockwise.
double signedArea(const Matrix &v) {
    double area = 0.0;
    for (int i = 0; i < 4; i++) {
        int next = (i + 1) % 4;
        double dz = v(next, 1) - v(i, 1);
        area += dz * (v(next, 0) + v(i, 0));
    }
    return 0.5 * area;
}

} // namespace

void QuadCell::orderCounterClockwise(Matrix &v) {
    if (signedArea(v) >= 0.0)
        return;
    for (int c = 0; c < 2; c++) {
        double second = v(1, c);
        v(1, c) = v(3, c);
        v(3, c) = second;
    }
}

double QuadCell::getArea() const {
    return signedArea(vertCoord);
}

// First moments of area as edge integrals (Green's theorem), divided by the
// area; the sign of the area cancels, so clockwise vertices give the same
// centroid.
const Vector &QuadCell::getCentroidPosition() {
    double area = getArea();
    double sumY = 0.0;
    double sumZ = 0.0;
    for (int i = 0; i < 4; i++) {
        int next = (i + 1) % 4;
        double y = vertCoord(i, 0);
        double z = vertCoord(i, 1);
        double dy = vertCoord(next, 0) - y;
        double dz = vertCoord(next, 1) - z;
        double b = 0.5 * (z * dy + y * dz) + dy * dz / 3.0 + y * z;
        sumY += b * dy;
        sumZ += b * dz;
    }
    centroid(0) = -sumY / area;
    centroid(1) = sumZ / area;
    return centroid;
}

void QuadCell::Print(MessageStream &s, int) const {
    s << "\nCell Type: QuadCell";
    s << "\nVertex Coordinates: " << vertCoord;
}
