/*
 * Maintains the record that scatter replays: restart and clear set its state, keep packs the
 * scratch into a slot, and take finds the room. Slots are ordered by call, so slot k serves the
 * k-th matrix of an assembly.
 */
#include "equations/ScatterPlaces.h"

#include <new>

void ScatterPlaces::restart() {
    next = 0;
    // A restart straight after clear finds scattered false, so the first assembly is not kept.
    if (scattered)
        keeping = true;
}

void ScatterPlaces::clear(std::size_t newBudget) {
    // Swapping with an empty container gives the memory back, which clear() need not do.
    std::deque<Slot>().swap(slots);
    std::vector<std::unique_ptr<int[]>>().swap(blocks);
    blockFree = 0;
    kept = 0;
    next = 0;
    budget = newBudget;
    keeping = false;
    scattered = false;
}

// Room for a slot: in the last block, in a new one, or, for a slot larger
// than a block, in a block of its own.
int *ScatterPlaces::take(std::size_t entries) {
    if (entries > blockFree) {
        std::size_t size = entries > blockEntries ? entries : blockEntries;
        blocks.emplace_back(new int[size]);
        blockFree = size;
        if (entries > blockEntries) {
            // Zero makes the next slot open a new block, as the offset below holds only for blocks
            // of blockEntries.
            blockFree = 0;
            return blocks.back().get();
        }
    }
    int *start = blocks.back().get() + (blockEntries - blockFree);
    blockFree -= entries;
    return start;
}

void ScatterPlaces::keep(const ID &id) {
    const int n = id.Size();
    const std::size_t square = static_cast<std::size_t>(n) * n;
    std::size_t count = 0;
    for (std::size_t k = 0; k < square; k++)
        if (scratch[k] != dropped)
            count++;
    // For n = 24 with the 300 places of a triangle, the mask takes 18 entries and the masked form
    // 318 against 576. With 5 places kept, listing takes 10 against 23.
    const std::size_t maskEntries = (square + 31) / 32;
    Form form = Form::every;
    std::size_t placeEntries = square;
    if (maskEntries + count < placeEntries) {
        form = Form::masked;
        placeEntries = maskEntries + count;
    }
    if (n <= maxListedOrder && 2 * count < placeEntries) {
        form = Form::listed;
        placeEntries = 2 * count;
    }
    const std::size_t needed = n + placeEntries;

    // Counted even when nothing is kept: later calls then lie past slots.size() and get no slot,
    // so none is filed under another call's number.
    std::size_t slot = next++;
    if (slot < slots.size()) {
        if (static_cast<std::size_t>(slots[slot].length) < needed)
            return; // the slot keeps the places of the numbers it holds
    } else if (slot == slots.size() && kept + needed <= budget) {
        try {
            int *start = take(needed);
            slots.push_back({start, static_cast<int>(needed), 0, 0, Form::every});
            kept += needed;
        } catch (const std::bad_alloc &) {
            // Without room the places are worked out at every assembly.
            budget = 0;
            return;
        }
    } else {
        return;
    }

    Slot &s = slots[slot];
    int *numbers = s.start;
    for (int i = 0; i < n; i++)
        numbers[i] = id(i);
    int *places = numbers + n;
    switch (form) {
    case Form::every:
        for (std::size_t k = 0; k < square; k++)
            places[k] = scratch[k];
        break;
    case Form::masked: {
        std::uint32_t *mask = reinterpret_cast<std::uint32_t *>(places);
        for (std::size_t w = 0; w < maskEntries; w++)
            mask[w] = 0;
        int *place = places + maskEntries;
        for (std::size_t k = 0; k < square; k++)
            if (scratch[k] != dropped) {
                // Entry k = 37 sets bit 5 of word 1.
                mask[k >> 5] |= 1u << (k & 31);
                *place++ = scratch[k];
            }
        break;
    }
    case Form::listed: {
        int k = 0;
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++) {
                int place = scratch[i * n + j];
                if (place != dropped) {
                    places[2 * k] = place;
                    // maxListedOrder keeps i within 15 bits, so the packed value stays positive
                    // and scatter's shift returns i.
                    places[2 * k + 1] = (i << 16) | j;
                    k++;
                }
            }
        break;
    }
    }
    s.size = n;
    s.count = static_cast<int>(count);
    s.form = form;
}
