#include "element/geometry/TabulatedQuadRule1d.h"

#include "core/MessageStream.h"
#include "element/geometry/QuadratureTables.h"

TabulatedQuadRule1d::TabulatedQuadRule1d(const QuadratureTables &theTables, const char *name)
    : tables(theTables), className(name), order(0), points(nullptr), weights(nullptr) {}

int TabulatedQuadRule1d::setOrder(int newOrder) {
    if (!tables.selectable(newOrder)) {
        *consoleStream << className << "::setOrder() -- Invalid quadrature order, " << newOrder
                       << "\n";
        order = 0;
        points = nullptr;
        weights = nullptr;
        return -1;
    }
    if (newOrder == order)
        return 0;
    order = newOrder;
    points = &tables.points(order);
    weights = &tables.weights(order);
    return 0;
}

int TabulatedQuadRule1d::getNumIntegrPoints() {
    return order;
}

int TabulatedQuadRule1d::getOrder() {
    return order;
}

const Matrix &TabulatedQuadRule1d::getIntegrPointLocations() {
    if (!tables.selectable(order))
        *consoleStream << className << "::getIntegrPointWeights() -- order " << order
                       << " is currently invalid\n";
    return tables.points(order);
}

const Vector &TabulatedQuadRule1d::getIntegrPointWeights() {
    if (!tables.selectable(order))
        *consoleStream << className << "::getIntegrPointWeights() -- order " << order
                       << " is currently invalid\n";
    return tables.weights(order);
}

const Matrix &TabulatedQuadRule1d::getIntegrPointLocations(int wanted) {
    if (wanted != order)
        setOrder(wanted);
    return tables.points(order);
}

const Vector &TabulatedQuadRule1d::getIntegrPointWeights(int wanted) {
    if (wanted != order)
        setOrder(wanted);
    return tables.weights(order);
}
