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
// The places are kept from the second assembly of a pattern on: a pattern
// assembled only once (a linear static step) never pays for them, and its
// memory is the factor's when the factor needs it most.
//
// A slot holds the equation numbers, then the places in the most compact of
// three forms: every place of the matrix (dropped ones included), the kept
// places alone behind a mask of which entries they are (the lower triangle
// of a symmetric system), or, when few are kept, each kept place with its
// row and column. Slots are packed into blocks that never move, so that the
// record grows without copies and without room to spare.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "core/ID.h"

class ScatterPlaces {
public:
    // What locate answers for an entry the system does not store.
    static constexpr int dropped = -1;

    // The next addA is the first of an assembly.
    void restart();
    // Every place is forgotten; at most budget entries are kept from now on.
    void clear(std::size_t budget);

    // Calls add(place, i, j) for every entry (row j, column i) of a matrix
    // with the equation numbers id that is not dropped, as locate(i, j)
    // places it, column after column and down each column.
    template <class Locate, class Add> void scatter(const ID &id, Locate &&locate, Add &&add);

private:
    enum class Form : int { every, masked, listed };
    struct Slot {
        int *start; // the equation numbers, then the places
        int length; // entries the slot holds
        int size;   // the matrix's order
        int count;  // places kept (every: size * size)
        Form form;
    };
    // The places of a listed slot: the place, then (column << 16) | row.
    static constexpr int maxListedOrder = 0x7fff;
    // Blocks of this many entries; a slot that needs more has its own.
    static constexpr std::size_t blockEntries = std::size_t(1) << 18;

    // The slot of this call when its numbers are those of id, else null.
    const Slot *match(const ID &id);
    // Keeps the places of the scratch for the numbers of id in the slot of
    // this call, or a new one, when they fit; the next call is the next slot.
    void keep(const ID &id);
    int *take(std::size_t entries);

    std::deque<Slot> slots;
    std::vector<std::unique_ptr<int[]>> blocks;
    std::size_t blockFree = 0; // entries left in the last block
    std::size_t kept = 0;      // entries of all slots
    std::vector<int> scratch;  // the places of the present call, n x n
    std::size_t next = 0;
    std::size_t budget = 0;
    bool keeping = false;   // the pattern has been assembled once already
    bool scattered = false; // a matrix has come since the pattern was set
};

inline const ScatterPlaces::Slot *ScatterPlaces::match(const ID &id) {
    const int n = id.Size();
    if (next >= slots.size() || slots[next].size != n)
        return nullptr;
    const int *numbers = slots[next].start;
    for (int i = 0; i < n; i++)
        if (numbers[i] != id(i))
            return nullptr;
    return &slots[next++];
}

template <class Locate, class Add>
void ScatterPlaces::scatter(const ID &id, Locate &&locate, Add &&add) {
    const int n = id.Size();
    scattered = true;
    if (const Slot *slot = match(id)) {
        const int *places = slot->start + n;
        switch (slot->form) {
        case Form::every:
            for (int i = 0; i < n; i++)
                for (int j = 0; j < n; j++)
                    if (places[i * n + j] != dropped)
                        add(places[i * n + j], i, j);
            break;
        case Form::masked: {
            const std::uint32_t *mask = reinterpret_cast<const std::uint32_t *>(places);
            const int *place = places + (n * n + 31) / 32;
            for (int i = 0, k = 0; i < n; i++)
                for (int j = 0; j < n; j++, k++)
                    if (mask[k >> 5] >> (k & 31) & 1u)
                        add(*place++, i, j);
            break;
        }
        case Form::listed:
            for (int k = 0; k < slot->count; k++) {
                int packed = places[2 * k + 1];
                add(places[2 * k], packed >> 16, packed & 0xffff);
            }
            break;
        }
        return;
    }
    const std::size_t square = static_cast<std::size_t>(n) * n;
    if (scratch.size() < square)
        scratch.resize(square);
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
            scratch[i * n + j] = locate(i, j);
    if (keeping)
        keep(id);
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
            if (scratch[i * n + j] != dropped)
                add(scratch[i * n + j], i, j);
}

#endif
