#ifndef TARVELIN_MATERIAL_CONTINUUM_T2VECTOR_H
#define TARVELIN_MATERIAL_CONTINUUM_T2VECTOR_H

// A symmetric second-order tensor (a stress or a strain) of the multi-yield
// soil models: its six components (three normal, then the three shears in
// the order of the three-dimensional elements, in tensor form: half the
// engineering shear strain), kept together with its deviator and its mean
// normal component so that the models split volumetric from deviatoric
// response without recomputing traces.
//
// The storage is inline and a copy allocates nothing, so the models use
// T2Vectors freely in their stress updates. The engineering-shear forms and
// the unit tensor are written into one class-wide scratch vector: a result
// is valid until the next such call on any T2Vector.

#include "core/Vector.h"

// Below this a length, a coefficient or a root counts as zero: 1.25 x 2^-48.
constexpr double LOW_LIMIT = 4.440892098500626e-15;

class T2Vector {
public:
    T2Vector();
    explicit T2Vector(const Vector &full, int engineeringShear = 0);
    T2Vector(const Vector &deviator, double mean);
    T2Vector(const T2Vector &other);
    T2Vector &operator=(const T2Vector &other);

    // A vector of another size than 6 is refused with a message and leaves
    // the tensor unchanged (0 on success, -1 refused). With
    // engineeringShear 1 (only the value 1 counts) the shears are halved.
    int setFull(const Vector &full, int engineeringShear = 0);
    // The trace of the deviator is removed again before it is stored.
    int setDeviatorAndMean(const Vector &deviator, double mean);
    void setZero();
    // The same from raw arrays of six entries (tensor-form shear).
    void setFull(const double *full);
    void setDeviatorAndMean(const double *deviator, double mean);

    // The stored vectors with flag 0; with any other flag a copy with the
    // shears doubled, in the shared scratch vector.
    const Vector &fullVector(int engineeringShear = 0) const;
    const Vector &deviator(int engineeringShear = 0) const;
    double mean() const { return theMean; }

    double fullNorm() const;
    double deviatorNorm() const;
    // deviatorNorm x sqrt(1/3), doubled for a non-zero flag.
    double octahedralShear(int engineeringShear = 0) const;
    // sqrt(1.5 s:s) / (|mean| + |residualPress|). A volume at or below
    // LOW_LIMIT warns and divides by LOW_LIMIT instead.
    double deviatorRatio(double residualPress = 0.0) const;
    // The tensor divided by its norm, in the shared scratch vector; a
    // length at or below LOW_LIMIT warns and divides by LOW_LIMIT.
    const Vector &unitT2Vector() const;
    int isZero() const;

    // Raw access for the models' inner loops.
    const double *componentData() const { return components; }
    const double *deviatorData() const { return deviatorComponents; }

private:
    void fillFromComponents();

    double components[6];
    double deviatorComponents[6];
    double theMean;
    Vector componentView;
    Vector deviatorView;
};

// The double contraction a:b of two 6-vectors of tensor-form shear: the
// normal products plus twice the shear products. A vector of another size
// gives 0 after a message.
double operator&&(const Vector &a, const Vector &b);

// The same contraction of two raw arrays of six entries.
inline double doubleContraction(const double *a, const double *b) {
    double result = 0.0;
    for (int i = 0; i < 3; i++)
        result += a[i] * b[i] + 2.0 * a[i + 3] * b[i + 3];
    return result;
}

#endif
