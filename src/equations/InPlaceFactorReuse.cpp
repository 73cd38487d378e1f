#include "equations/InPlaceFactorReuse.h"

#include <algorithm>
#include <cstring>
#include <new>

bool InPlaceFactorReuse::keepFactors(bool factored) {
    active = false;
    if (!factored || !valid)
        return false;
    std::fill(store.begin(), store.end(), 0.0);
    active = true;
    return true;
}

bool InPlaceFactorReuse::addToStore(std::size_t offset, double value) {
    auto place = std::lower_bound(offsets.begin(), offsets.end(), offset);
    if (place == offsets.end() || *place != offset)
        return false;
    store[place - offsets.begin()] += value;
    return true;
}

// The assembly so far goes into the array, which from now on is assembled
// directly; the factors it held are gone.
void InPlaceFactorReuse::release(double *values, std::size_t length) {
    active = false;
    valid = false;
    std::fill(values, values + length, 0.0);
    for (std::size_t k = 0; k < offsets.size(); k++)
        values[offsets[k]] = store[k];
}

bool InPlaceFactorReuse::factorsHold(double *values, std::size_t length) {
    if (active) {
        // Bits, not numbers: a NaN matches itself, and -0 is not taken for 0.
        if (std::memcmp(store.data(), recorded.data(), store.size() * sizeof(double)) == 0) {
            active = false;
            return true;
        }
        release(values, length);
    }
    record(values, length);
    return false;
}

void InPlaceFactorReuse::record(const double *values, std::size_t length) {
    valid = false;
    try {
        offsets.clear();
        recorded.clear();
        for (std::size_t k = 0; k < length; k++) {
            if (values[k] != 0.0) {
                offsets.push_back(k);
                recorded.push_back(values[k]);
            }
        }
        store.assign(recorded.size(), 0.0);
        valid = true;
    } catch (const std::bad_alloc &) {
        // Without room for the record the factors are simply not kept.
        std::vector<std::size_t>().swap(offsets);
        std::vector<double>().swap(recorded);
        std::vector<double>().swap(store);
    }
}

void InPlaceFactorReuse::forget() {
    valid = false;
    active = false;
}
