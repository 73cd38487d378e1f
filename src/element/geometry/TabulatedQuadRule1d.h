#ifndef TARVELIN_ELEMENT_GEOMETRY_TABULATEDQUADRULE1D_H
#define TARVELIN_ELEMENT_GEOMETRY_TABULATEDQUADRULE1D_H

// What the Gauss-Legendre and Gauss-Lobatto rules share: a rule object only
// remembers the order it selected; the points and weights live in its
// class's tables. Selecting an order re-points two pointers, nothing more.
//
// An order the tables do not hold is refused with the class's message and
// leaves no order selected, so the order-taking accessors then answer empty
// tables rather than those of an earlier order.

#include "element/geometry/QuadratureRule1d.h"

class QuadratureTables;

class TabulatedQuadRule1d : public QuadratureRule1d {
public:
    int setOrder(int order) override;
    int getNumIntegrPoints() override;
    int getOrder() override;
    const Matrix &getIntegrPointLocations() override;
    const Vector &getIntegrPointWeights() override;

    // Select the order first when it differs from the selected one.
    const Matrix &getIntegrPointLocations(int order);
    const Vector &getIntegrPointWeights(int order);

protected:
    TabulatedQuadRule1d(const QuadratureTables &tables, const char *className);

private:
    const QuadratureTables &tables;
    const char *className;
    int order;
    const Matrix *points;
    const Vector *weights;
};

#endif
