/*
 * Converts between the six-component form and an element's plane-strain form, builds the elastic
 * tangent and parses backbone requests.
 */
#include "material/continuum/MultiYieldSupport.h"

#include <cstdlib>

#include "core/Matrix.h"
#include "core/Vector.h"

namespace multiyield {

void elasticTangent(double G, double K, Matrix &D) {
    D.Zero();
    // With G = 3 and K = 4 this is 2 and the normal diagonal becomes 8, that is K + 4G/3.
    const double offDiagonal = K - G * 0.6666666666666666;
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 3; j++)
            D(i, j) = offDiagonal;
        D(i, i) = G + G + offDiagonal;
    }
    for (int i = 3; i < 6; i++)
        D(i, i) = G;
}

void planeStrainTangent(const Matrix &D6, Matrix &D3) {
    const int index[3] = {0, 1, 3};
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            D3(i, j) = D6(index[i], index[j]);
}

bool fullStrain(const Vector &strain, int nd, double out[6]) {
    // Zeroed first, so plane strain leaves components 2, 4 and 5 at 0, and a wrong size returns
    // zeros with false.
    for (int i = 0; i < 6; i++)
        out[i] = 0.0;
    if (nd == 2 && strain.Size() == 3) {
        out[0] = strain(0);
        out[1] = strain(1);
        out[3] = strain(2);
        return true;
    }
    if (nd == 3 && strain.Size() == 6) {
        for (int i = 0; i < 6; i++)
            out[i] = strain(i);
        return true;
    }
    return false;
}

std::vector<int> backbonePressures(const char **argv, int argc) {
    std::vector<int> pressures;
    // A null or non-numeric word becomes 0, which backbone reports and skips; "50.7" is read as
    // 50.
    for (int i = 1; i < argc; i++)
        pressures.push_back(argv[i] != nullptr ? static_cast<int>(std::strtol(argv[i], nullptr, 10))
                                               : 0);
    return pressures;
}

} // namespace multiyield
