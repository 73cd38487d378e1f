#ifndef TARVELIN_EQUATIONS_SCATTERPLACES_H
#define TARVELIN_EQUATIONS_SCATTERPLACES_H

// Where the entries of each element matrix go in a system's storage, worked
// out once per pattern and kept from one assembly to the next. An analysis
// assembles the same matrices in the same order every time, so the k-th addA
// after zeroA finds the places the k-th addA of the previous assembly worked
// out, once it has checked that its equation numbers are the same ones. A
// call that finds other numbers works its places out anew and keeps them for
// the next assembly; clear (a new pattern) forgets them all. The places take
// at most a budget of entries; calls beyond it work their places out every
// time, as without the record.

#include <cstddef>
#include <vector>

#include "core/ID.h"

class ScatterPlaces {
public:
    // The next addA is the first of an assembly.
    void restart() { next = 0; }
    // Every place is forgotten; at most budget entries are kept from now on.
    void clear(std::size_t budget);

    // The places of the entries of a matrix with the equation numbers id, as
    // locate(i, j) gives them for row j, column i of the matrix: entry
    // i * id.Size() + j of the result. Valid until the next call.
    template <class Locate> const int *places(const ID &id, Locate &&locate);

private:
    struct Slot {
        std::size_t start; // the equation numbers, then the places
        int size;
    };
    // Room for the places of id, its numbers recorded: the slot of this
    // call when it can hold them, else scratch storage.
    int *claim(const ID &id);

    std::vector<Slot> slots;
    std::vector<int> store;
    std::vector<int> scratch;
    std::size_t next = 0;
    std::size_t budget = 0;
};

template <class Locate> const int *ScatterPlaces::places(const ID &id, Locate &&locate) {
    const int n = id.Size();
    if (next < slots.size() && slots[next].size == n) {
        const int *numbers = store.data() + slots[next].start;
        bool same = true;
        for (int i = 0; i < n && same; i++)
            same = numbers[i] == id(i);
        if (same) {
            next++;
            return numbers + n;
        }
    }
    int *out = claim(id);
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
            out[i * n + j] = locate(i, j);
    return out;
}

#endif
