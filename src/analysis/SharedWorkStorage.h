#ifndef TARVELIN_ANALYSIS_SHAREDWORKSTORAGE_H
#define TARVELIN_ANALYSIS_SHAREDWORKSTORAGE_H

// Work vectors and matrices shared by size among the objects of one class
// (DOF_Group, FE_Element and their transformation kinds): entry n of the
// tables holds the one n-vector and the one n x n matrix every object of size
// n works in, so that forming a tangent or a residual allocates nothing. A
// result handed out from them is valid until the next request of the same
// size on any object of the class.
//
// The class counts its objects: the tables are made, every entry empty, when
// the first object joins and discarded with everything in them when the last
// leaves. Objects larger than the tables, or made while the tables could not
// be, own their storage. One thread only; the count is unguarded.

class Matrix;
class Vector;

class SharedWorkStorage {
public:
    explicit SharedWorkStorage(int largestShared);
    // Nothing is freed here: the tables go with the last object, and an
    // object still alive at the end of the program keeps them.
    ~SharedWorkStorage() = default;

    SharedWorkStorage(const SharedWorkStorage &) = delete;
    SharedWorkStorage &operator=(const SharedWorkStorage &) = delete;

    // Counts one more object. False when this was the first and the tables
    // could not be made; they are then absent until every object has left.
    bool join();
    // Counts one object less; the last discards the tables.
    void leave();
    // Whether any object of the class exists.
    bool inUse() const;

    // Whether objects of this size work in the tables rather than own their
    // storage.
    bool shares(int size) const;
    // The vector and matrix of an object of that size: the shared pair, made
    // at the first request, when the size is shared, otherwise a new pair of
    // the caller's own. Either is null when memory ran out.
    void take(int size, Vector *&vector, Matrix *&matrix);

private:
    int largestShared;
    int count;
    Vector **vectors;
    Matrix **matrices;
};

#endif
