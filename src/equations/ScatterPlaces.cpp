#include "equations/ScatterPlaces.h"

#include <new>

void ScatterPlaces::clear(std::size_t newBudget) {
    std::vector<Slot>().swap(slots);
    std::vector<int>().swap(store);
    next = 0;
    budget = newBudget;
}

int *ScatterPlaces::claim(const ID &id) {
    const int n = id.Size();
    const std::size_t length = static_cast<std::size_t>(n) * (n + 1);
    std::size_t slot = next++;
    int *numbers = nullptr;
    if (slot < slots.size() && slots[slot].size == n) {
        numbers = store.data() + slots[slot].start;
    } else if (slot == slots.size() && store.size() + length <= budget) {
        try {
            slots.push_back({store.size(), n});
            store.resize(store.size() + length);
            numbers = store.data() + slots.back().start;
        } catch (const std::bad_alloc &) {
            // Without room the places are worked out at every assembly.
            if (slots.size() > slot)
                slots.pop_back();
            budget = store.size();
        }
    }
    if (numbers == nullptr) {
        if (scratch.size() < length)
            scratch.resize(length);
        numbers = scratch.data();
    }
    for (int i = 0; i < n; i++)
        numbers[i] = id(i);
    return numbers + n;
}
