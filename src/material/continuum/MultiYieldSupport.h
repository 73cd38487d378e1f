#ifndef TARVELIN_MATERIAL_CONTINUUM_MULTIYIELDSUPPORT_H
#define TARVELIN_MATERIAL_CONTINUUM_MULTIYIELDSUPPORT_H

// What the two multi-yield soil models share: the elastic tangent of their
// moduli, the plane-strain reduction of a 6 x 6 tangent, the mapping of an
// element's strain vector into six tensor components, the count of
// sub-steps beyond which a stress update gives up, and the reading of the
// confining pressures of a backbone request.

#include <vector>

class Matrix;
class Vector;

namespace multiyield {

// A trial whose strain increment would need more sub-steps than this fails
// with a message instead of grinding on.
constexpr int maxSubSteps = 100000;

// The isotropic elastic 6 x 6 tangent of shear modulus G and bulk modulus K
// (engineering shear strains).
void elasticTangent(double G, double K, Matrix &D);

// Rows and columns 0, 1 and 3 of a 6 x 6 tangent: the plane-strain form.
void planeStrainTangent(const Matrix &D6, Matrix &D3);

// The strain of an element of dimension nd (3 entries xx, yy, xy for nd 2,
// 6 for nd 3) as six components with engineering shear, zeros where the
// plane-strain form has none; false when the vector has the wrong size.
bool fullStrain(const Vector &strain, int nd, double out[6]);

// The leading integers of the words after "backbone": the confining
// pressures of the request.
std::vector<int> backbonePressures(const char **argv, int argc);

} // namespace multiyield

#endif
