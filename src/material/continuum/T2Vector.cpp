/*
 * Holds a symmetric tensor in two forms at once, the six components and their split into deviator
 * and mean, and keeps the two in step. A setter writes one form and derives the other before it
 * returns, so the accessors and norms read stored numbers without taking traces. The norms go
 * through the contraction operator at the end, which counts the shears twice. The two views are
 * not refreshed after construction, so they must refer to the member arrays and not hold copies.
 */
#include "material/continuum/T2Vector.h"

#include <cmath>

#include "core/MessageStream.h"

namespace {

Vector &scratch() {
    // One object serves the whole process. References kept from a.fullVector(1) and
    // b.fullVector(1) name the same vector and both show b, so copy the first result before asking
    // for the second.
    static Vector work(6);
    return work;
}

} // namespace

T2Vector::T2Vector()
    : components{0, 0, 0, 0, 0, 0}, deviatorComponents{0, 0, 0, 0, 0, 0}, theMean(0.0),
      componentView(components, 6), deviatorView(deviatorComponents, 6) {}

T2Vector::T2Vector(const Vector &full, int engineeringShear) : T2Vector() {
    // The result is dropped here: after a refused vector the object stays the zero tensor that the
    // delegated constructor made.
    setFull(full, engineeringShear);
}

T2Vector::T2Vector(const Vector &deviator, double mean) : T2Vector() {
    setDeviatorAndMean(deviator, mean);
}

// Default construction comes first so that the views are bound to this object's own arrays; the
// assignment then moves numbers alone.
T2Vector::T2Vector(const T2Vector &other) : T2Vector() {
    *this = other;
}

T2Vector &T2Vector::operator=(const T2Vector &other) {
    for (int i = 0; i < 6; i++) {
        components[i] = other.components[i];
        deviatorComponents[i] = other.deviatorComponents[i];
    }
    theMean = other.theMean;
    return *this;
}

void T2Vector::fillFromComponents() {
    // Normals 3, 6, 9 give mean 6 and deviator -3, 0, 3. The shears have no part in the trace and
    // pass unchanged.
    theMean = (components[0] + components[1] + components[2]) * 0.3333333333333333;
    for (int i = 0; i < 3; i++)
        deviatorComponents[i] = components[i] - theMean;
    for (int i = 3; i < 6; i++)
        deviatorComponents[i] = components[i];
}

int T2Vector::setFull(const Vector &full, int engineeringShear) {
    // The size is tested before the first write, which is what leaves a refused call without
    // effect.
    if (full.Size() != 6) {
        *consoleStream << "FATAL:T2Vector::T2Vector(Vector &): vector size not equal to 6\n";
        return -1;
    }
    for (int i = 0; i < 6; i++)
        components[i] = full(i);
    // An engineering shear of 0.02 is stored as 0.01, the tensor form that the contraction
    // expects.
    if (engineeringShear == 1)
        for (int i = 3; i < 6; i++)
            components[i] /= 2.0;
    fillFromComponents();
    return 0;
}

int T2Vector::setDeviatorAndMean(const Vector &deviator, double mean) {
    if (deviator.Size() != 6) {
        *consoleStream << "FATAL:T2Vector::T2Vector(Vector &, double): vector size not equal 6\n";
        return -1;
    }
    theMean = mean;
    // A trace in the given deviator is discarded, not moved into the mean: 1, 2, 3 with mean 10
    // has shift 2, stores the deviator -1, 0, 1 and gives the normals 9, 10, 11.
    const double shift = (deviator(0) + deviator(1) + deviator(2)) * 0.3333333333333333;
    for (int i = 0; i < 6; i++)
        deviatorComponents[i] = deviator(i);
    for (int i = 0; i < 3; i++)
        deviatorComponents[i] -= shift;
    for (int i = 0; i < 6; i++)
        components[i] = deviatorComponents[i];
    for (int i = 0; i < 3; i++)
        components[i] += mean;
    return 0;
}

void T2Vector::setFull(const double *full) {
    for (int i = 0; i < 6; i++)
        components[i] = full[i];
    fillFromComponents();
}

void T2Vector::setDeviatorAndMean(const double *deviator, double mean) {
    theMean = mean;
    const double shift = (deviator[0] + deviator[1] + deviator[2]) * 0.3333333333333333;
    for (int i = 0; i < 6; i++)
        deviatorComponents[i] = deviator[i];
    for (int i = 0; i < 3; i++)
        deviatorComponents[i] -= shift;
    for (int i = 0; i < 6; i++)
        components[i] = deviatorComponents[i];
    for (int i = 0; i < 3; i++)
        components[i] += mean;
}

void T2Vector::setZero() {
    for (int i = 0; i < 6; i++)
        components[i] = deviatorComponents[i] = 0.0;
    theMean = 0.0;
}

const Vector &T2Vector::fullVector(int engineeringShear) const {
    if (engineeringShear == 0)
        return componentView;
    Vector &work = scratch();
    for (int i = 0; i < 6; i++)
        work(i) = i < 3 ? components[i] : 2.0 * components[i];
    return work;
}

const Vector &T2Vector::deviator(int engineeringShear) const {
    if (engineeringShear == 0)
        return deviatorView;
    Vector &work = scratch();
    for (int i = 0; i < 6; i++)
        work(i) = i < 3 ? deviatorComponents[i] : 2.0 * deviatorComponents[i];
    return work;
}

double T2Vector::fullNorm() const {
    // This is the overloaded contraction, not a logical and. A lone shear of 3 gives sqrt(2 x 9),
    // about 4.24.
    return std::sqrt(componentView && componentView);
}

double T2Vector::deviatorNorm() const {
    return std::sqrt(deviatorView && deviatorView);
}

double T2Vector::octahedralShear(int engineeringShear) const {
    const double shear = deviatorNorm() * std::sqrt(0.3333333333333333);
    return engineeringShear != 0 ? 2.0 * shear : shear;
}

double T2Vector::deviatorRatio(double residualPress) const {
    // Both magnitudes are taken before adding, so a mean of -100 and a residual pressure of 20
    // give 120, whatever the sign convention.
    double volume = std::fabs(theMean) + std::fabs(residualPress);
    if (volume <= LOW_LIMIT) {
        // A tensor with no confinement has no stress ratio: the ratio is
        // taken over the limit, and the model goes on.
        *consoleStream << "WARNING:T2Vector::deviatorRatio(): volume <=" << LOW_LIMIT << "\n";
        volume = LOW_LIMIT;
    }
    return std::sqrt(1.5 * (deviatorView && deviatorView)) / volume;
}

const Vector &T2Vector::unitT2Vector() const {
    double length = fullNorm();
    if (length <= LOW_LIMIT) {
        *consoleStream << "WARNING:T2Vector::unitT2Vector(): vector length <=" << LOW_LIMIT << "\n";
        // With this floor a zero tensor yields a zero vector instead of 0/0. A tensor shorter than
        // the limit comes back with a norm below one.
        length = LOW_LIMIT;
    }
    Vector &work = scratch();
    for (int i = 0; i < 6; i++)
        work(i) = components[i] / length;
    return work;
}

int T2Vector::isZero() const {
    // The test is exact, without LOW_LIMIT: a component left over from rounding makes the tensor
    // non-zero.
    for (int i = 0; i < 6; i++)
        if (components[i] != 0.0)
            return 0;
    return 1;
}

double operator&&(const Vector &a, const Vector &b) {
    if (a.Size() != 6 || b.Size() != 6) {
        *consoleStream << "FATAL:operator && (Vector &, Vector &): vector size not equal 6\n";
        return 0.0;
    }
    double result = 0.0;
    // One pass takes normal i and shear i + 3 together. The factor 2 stands for the two equal
    // off-diagonal entries of the symmetric tensor.
    for (int i = 0; i < 3; i++)
        result += a(i) * b(i) + 2.0 * a(i + 3) * b(i + 3);
    return result;
}
