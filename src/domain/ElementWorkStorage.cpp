/*
 * Looks up the work matrix and vector in two parallel lists indexed by dof count, making a pair
 * only when its slot is still null.
 */
#include "domain/ElementWorkStorage.h"

#include "core/Matrix.h"
#include "core/Vector.h"

ElementWorkStorage::ElementWorkStorage() = default;

ElementWorkStorage::~ElementWorkStorage() = default;

void ElementWorkStorage::take(int size, Matrix *&matrix, Vector *&vector) {
    if (size < 1)
        size = 1;
    std::size_t index = static_cast<std::size_t>(size);
    if (index >= matrices.size()) {
        // A first request for size 6 grows both lists to 7 slots, leaving the new smaller ones
        // null.
        matrices.resize(index + 1);
        vectors.resize(index + 1);
    }
    if (matrices[index] == nullptr) {
        matrices[index].reset(new Matrix(size, size));
        vectors[index].reset(new Vector(size));
    }
    matrix = matrices[index].get();
    vector = vectors[index].get();
}
