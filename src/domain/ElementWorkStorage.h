#ifndef TARVELIN_DOMAIN_ELEMENTWORKSTORAGE_H
#define TARVELIN_DOMAIN_ELEMENTWORKSTORAGE_H

// The work matrix and vector an element forms its results in, one pair per
// dof count shared by every element of one class: each element class keeps
// one ElementWorkStorage, and an element takes the pair of its size when it
// learns its dofs, so that forming a tangent or a residual allocates
// nothing. A result handed out from the pair is valid until the next request
// of the same size on any element of the class; the callers copy it at once.
//
// A pair is made at the first request for its size and kept until the
// program ends. One thread only.

#include <memory>
#include <vector>

class Matrix;
class Vector;

class ElementWorkStorage {
public:
    ElementWorkStorage();
    ~ElementWorkStorage();

    ElementWorkStorage(const ElementWorkStorage &) = delete;
    ElementWorkStorage &operator=(const ElementWorkStorage &) = delete;

    // The size x size matrix and the size vector of elements with that many
    // dofs (size at least 1).
    void take(int size, Matrix *&matrix, Vector *&vector);

private:
    std::vector<std::unique_ptr<Matrix>> matrices; // by size
    std::vector<std::unique_ptr<Vector>> vectors;
};

#endif
