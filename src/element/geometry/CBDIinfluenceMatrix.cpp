#include "element/geometry/CBDIinfluenceMatrix.h"

#include <cmath>
#include <vector>

#include "core/Matrix.h"
#include "core/MessageStream.h"

namespace {

// Column j of G is the monomial xi^j at the points; column j of l its double
// integral (xi^(j+2) - xi) / ((j+1)(j+2)), which vanishes at both ends.
// Ginv * kappa are the coefficients of the curvature polynomial, l turns
// them into deflections on the unit interval and L^2 scales to the member.
void influenceMatrix(int n, const std::vector<double> &points, double L, Matrix &ls) {
    Matrix G(n, n);
    Matrix Ginv(n, n);
    Matrix l(n, n);
    Matrix I(n, n);
    for (int i = 0; i < n; i++) {
        double x = points[static_cast<std::size_t>(i)];
        for (int j = 0; j < n; j++) {
            G(i, j) = std::pow(x, j);
            l(i, j) = (std::pow(x, j + 2) - x) / ((j + 1) * (j + 2));
        }
    }
    I.Zero();
    for (int i = 0; i < n; i++)
        I(i, i) = 1.0;
    if (G.Solve(I, Ginv) < 0)
        *consoleStream << "LargeDispBeamCol3d::getCBDIinfluenceMatrix() - could not invert G\n";
    ls.addMatrixProduct(0.0, l, Ginv, L * L);
}

} // namespace

void getCBDIinfluenceMatrix(int n, const Matrix &xi, double L, Matrix &ls) {
    std::vector<double> points(static_cast<std::size_t>(n > 0 ? n : 0));
    for (int i = 0; i < n; i++)
        points[static_cast<std::size_t>(i)] = xi(i, 0);
    influenceMatrix(n, points, L, ls);
}

void getCBDIinfluenceMatrix(int n, const double *xi, double L, Matrix &ls) {
    std::vector<double> points(xi, xi + (n > 0 ? n : 0));
    influenceMatrix(n, points, L, ls);
}
