#ifndef TARVELIN_MATERIAL_CONTINUUM_MULTIYIELDSURFACE_H
#define TARVELIN_MATERIAL_CONTINUUM_MULTIYIELDSURFACE_H

// One member of the nest of von-Mises-type yield surfaces of the multi-yield
// soil models: its size (a stress for the pressure-independent model, a
// stress ratio for the pressure-dependent one), its centre in deviatoric
// space (tensor-form shear) and the plastic shear modulus that holds while
// it is the active surface. The models keep surfaces in arrays indexed from
// 1 (innermost) to n (outermost); entry 0 is never used.
//
// second_order_eqn solves the quadratic that says where a moving surface
// meets the next one.

#include "core/Vector.h"

class MultiYieldSurface {
public:
    MultiYieldSurface();
    MultiYieldSurface(const Vector &center, double size, double plasticShearModulus);

    void set(const Vector &center, double size, double plasticShearModulus);
    // A centre of another size than 6 is refused with a message.
    void setCenter(const Vector &center);
    void setCenter(const double *center);
    void setData(double size, double plasticShearModulus);

    double size() const { return theSize; }
    double modulus() const { return plasticShearModulus; }
    const Vector &center() const { return centerView; }
    const double *centerData() const { return theCenter; }

    MultiYieldSurface(const MultiYieldSurface &other);
    MultiYieldSurface &operator=(const MultiYieldSurface &other);

private:
    double theSize;
    double theCenter[6];
    double plasticShearModulus;
    Vector centerView; // over theCenter
};

// The root of A x^2 + B x + C = 0 that the surface-translation rules need:
// the smaller non-negative root, the only non-negative one, or 0 when a
// negative root is within LOW_LIMIT of zero. True with the root in `root`;
// false after a message (caller 0: finding the reference point on the outer
// surface, 1: moving the active surface) when A is 0 or the roots are
// complex or both negative. The stress update that asked fails its trial.
bool second_order_eqn(double A, double B, double C, int caller, double &root);

#endif
