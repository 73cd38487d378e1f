#ifndef TARVELIN_EQUATIONS_SCATTERPLACES_H
#define TARVELIN_EQUATIONS_SCATTERPLACES_H

// Where the entries of each element matrix go in a system's storage, worked
// out once per pattern and kept from one assembly to the next. An analysis
// assembles the same matrices in the same order every time, so the k-th addA
// after zeroA finds the places the k-th addA of the previous assembly worked
// out, once it has checked that its equation numbers are the same ones. A
// call that finds other numbers works its places out anew, and keeps them
// for the next assembly when they fit in what the slot holds; clear (a new
// pattern) forgets them all. The places take at most a budget of entries;
// calls beyond it work their places out every time, as without the record.
//
// A matrix whose entries are mostly dropped (the upper triangle of a
// symmetric system) keeps only the entries that are not, each with its row
// and column, so that assembly does not pass over the others.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/ID.h"

class ScatterPlaces {
public:
    // What locate answers for an entry the system does not store.
    static constexpr int dropped = -1;

    // The next addA is the first of an assembly.
    void restart() { next = 0; }
    // Every place is forgotten; at most budget entries are kept from now on.
    void clear(std::size_t budget);

    // Calls add(place, i, j) for every entry (row j, column i) of a matrix
    // with the equation numbers id that is not dropped, as locate(i, j)
    // places it, column after column and down each column.
    template <class Locate, class Add> void scatter(const ID &id, Locate &&locate, Add &&add);

private:
    struct Slot {
        std::size_t start;  // the equation numbers, then the places
        std::size_t length; // entries the slot holds
        int size;           // the matrix's order
        int count;          // sparse: entries kept; dense: -1
    };
    // The places of a sparse slot: the place, then (column << 16) | row.
    static constexpr int maxSparseOrder = 0x7fff;

    // The slot of this call when its numbers are those of id, else null.
    const Slot *match(const ID &id);
    // Keeps the places of the scratch for the numbers of id in the slot of
    // this call, or a new one, when they fit; the next call is the next slot.
    void keep(const ID &id);

    std::vector<Slot> slots;
    std::vector<int> store;
    std::vector<int> scratch; // the places of the present call, n x n
    std::size_t next = 0;
    std::size_t budget = 0;
};

inline const ScatterPlaces::Slot *ScatterPlaces::match(const ID &id) {
    const int n = id.Size();
    if (next >= slots.size() || slots[next].size != n)
        return nullptr;
    const int *numbers = store.data() + slots[next].start;
    for (int i = 0; i < n; i++)
        if (numbers[i] != id(i))
            return nullptr;
    return &slots[next++];
}

template <class Locate, class Add>
void ScatterPlaces::scatter(const ID &id, Locate &&locate, Add &&add) {
    const int n = id.Size();
    if (const Slot *slot = match(id)) {
        const int *places = store.data() + slot->start + n;
        if (slot->count < 0) {
            for (int i = 0; i < n; i++)
                for (int j = 0; j < n; j++)
                    if (places[i * n + j] != dropped)
                        add(places[i * n + j], i, j);
        } else {
            for (int k = 0; k < slot->count; k++) {
                int packed = places[2 * k + 1];
                add(places[2 * k], packed >> 16, packed & 0xffff);
            }
        }
        return;
    }
    const std::size_t square = static_cast<std::size_t>(n) * n;
    if (scratch.size() < square)
        scratch.resize(square);
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
            scratch[i * n + j] = locate(i, j);
    keep(id);
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
            if (scratch[i * n + j] != dropped)
                add(scratch[i * n + j], i, j);
}

#endif
