#include "equations/ScatterPlaces.h"

#include <new>

void ScatterPlaces::clear(std::size_t newBudget) {
    std::vector<Slot>().swap(slots);
    std::vector<int>().swap(store);
    next = 0;
    budget = newBudget;
}

void ScatterPlaces::keep(const ID &id) {
    const int n = id.Size();
    const std::size_t square = static_cast<std::size_t>(n) * n;
    std::size_t count = 0;
    for (std::size_t k = 0; k < square; k++)
        if (scratch[k] != dropped)
            count++;
    const bool sparse = n <= maxSparseOrder && 2 * count < square;
    const std::size_t needed = n + (sparse ? 2 * count : square);

    std::size_t slot = next++;
    if (slot < slots.size()) {
        if (slots[slot].length < needed)
            return; // the slot keeps the places of the numbers it holds
    } else if (slot == slots.size() && store.size() + needed <= budget) {
        try {
            store.resize(store.size() + needed);
            slots.push_back({store.size() - needed, needed, 0, 0});
        } catch (const std::bad_alloc &) {
            // Without room the places are worked out at every assembly.
            budget = 0;
            return;
        }
    } else {
        return;
    }

    Slot &s = slots[slot];
    int *numbers = store.data() + s.start;
    for (int i = 0; i < n; i++)
        numbers[i] = id(i);
    int *places = numbers + n;
    if (sparse) {
        int k = 0;
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++) {
                int place = scratch[i * n + j];
                if (place != dropped) {
                    places[2 * k] = place;
                    places[2 * k + 1] = (i << 16) | j;
                    k++;
                }
            }
        s.count = k;
    } else {
        for (std::size_t k = 0; k < square; k++)
            places[k] = scratch[k];
        s.count = -1;
    }
    s.size = n;
}
