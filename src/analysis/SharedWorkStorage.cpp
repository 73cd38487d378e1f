/*
 * Hands out one vector and one square matrix per size, made on demand in take() and held in two
 * tables indexed by size. join() and leave() count the users and create and free the tables. A
 * non-null vectors pointer is the sign that the tables exist, which shares() relies on.
 */
#include "analysis/SharedWorkStorage.h"

#include <new>

#include "core/Matrix.h"
#include "core/Vector.h"

SharedWorkStorage::SharedWorkStorage(int largest)
    : largestShared(largest), count(0), vectors(nullptr), matrices(nullptr) {}

bool SharedWorkStorage::join() {
    if (count++ > 0)
        return true;
    // Sizes 0 to largestShared need one entry more than largestShared; the empty parentheses set
    // each entry to null.
    vectors = new (std::nothrow) Vector *[largestShared + 1]();
    matrices = new (std::nothrow) Matrix *[largestShared + 1]();
    if (vectors != nullptr && matrices != nullptr)
        return true;
    // One table may have been made without the other; both go, so that testing vectors alone is
    // enough.
    delete[] vectors;
    delete[] matrices;
    vectors = nullptr;
    matrices = nullptr;
    return false;
}

void SharedWorkStorage::leave() {
    if (--count > 0)
        return;
    // Brings a count of -1 back to 0 when leave() is called without a matching join().
    count = 0;
    if (vectors != nullptr) {
        for (int i = 0; i <= largestShared; i++) {
            delete vectors[i];
            delete matrices[i];
        }
    }
    delete[] vectors;
    delete[] matrices;
    vectors = nullptr;
    matrices = nullptr;
}

bool SharedWorkStorage::inUse() const {
    return count > 0;
}

bool SharedWorkStorage::shares(int size) const {
    return size >= 0 && size <= largestShared && vectors != nullptr;
}

void SharedWorkStorage::take(int size, Vector *&vector, Matrix *&matrix) {
    if (!shares(size)) {
        vector = new (std::nothrow) Vector(size);
        matrix = new (std::nothrow) Matrix(size, size);
        return;
    }
    if (vectors[size] == nullptr) {
        vectors[size] = new (std::nothrow) Vector(size);
        matrices[size] = new (std::nothrow) Matrix(size, size);
    }
    vector = vectors[size];
    matrix = matrices[size];
}
