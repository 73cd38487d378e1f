#ifndef TARVELIN_ELEMENT_GEOMETRY_QUADRATURERULE_H
#define TARVELIN_ELEMENT_GEOMETRY_QUADRATURERULE_H

// A numerical integration rule of selectable order: the positions of its
// points and their weights.

class Matrix;
class Vector;

class QuadratureRule {
public:
    virtual ~QuadratureRule() = default;

    // Selects the tables of the order; 0 on success.
    virtual int setOrder(int order) = 0;
    virtual int getNumIntegrPoints() = 0;
    virtual int getOrder() = 0;
    // One row per point; one entry per point.
    virtual const Matrix &getIntegrPointLocations() = 0;
    virtual const Vector &getIntegrPointWeights() = 0;
};

#endif
