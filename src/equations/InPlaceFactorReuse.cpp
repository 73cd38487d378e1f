#include "equations/InPlaceFactorReuse.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Contributions to entries outside the record beyond twice its size are
// taken as a matrix of another pattern: assembly then goes to the array at
// once.
constexpr std::size_t extraShare = 2;

} // namespace

bool InPlaceFactorReuse::keepFactors(bool factored) {
    active = false;
    arrayPlaces.restart();
    storePlaces.restart();
    if (!factored || !valid)
        return false;
    std::fill(store.begin(), store.end(), 0.0);
    extras.clear();
    active = true;
    return true;
}

int InPlaceFactorReuse::storeIndex(std::size_t offset) const {
    auto place = std::lower_bound(offsets.begin(), offsets.end(), offset);
    if (place != offsets.end() && *place == offset)
        return static_cast<int>(place - offsets.begin());
    return outside;
}

bool InPlaceFactorReuse::addToStore(std::size_t offset, double value) {
    int k = storeIndex(offset);
    if (k != outside) {
        store[k] += value;
        return true;
    }
    if (extras.size() >= offsets.size() * extraShare + 1024)
        return false;
    try {
        extras.push_back({offset, value});
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

// The assembly so far goes into the array, which from now on is assembled
// directly; the factors it held are gone. Each entry gets its contributions
// in the order they came, as direct assembly would have summed them.
void InPlaceFactorReuse::release(double *values, std::size_t length) {
    active = false;
    valid = false;
    std::fill(values, values + length, 0.0);
    for (std::size_t k = 0; k < offsets.size(); k++)
        values[offsets[k]] = store[k];
    for (const Extra &extra : extras)
        values[extra.offset] += extra.value;
    extras.clear();
}

// The contributions outside the record sum to zero, entry by entry, in the
// order they came.
bool InPlaceFactorReuse::extrasCancel() {
    std::stable_sort(extras.begin(), extras.end(),
                     [](const Extra &a, const Extra &b) { return a.offset < b.offset; });
    for (std::size_t k = 0; k < extras.size();) {
        double sum = 0.0;
        std::size_t next = k;
        for (; next < extras.size() && extras[next].offset == extras[k].offset; next++)
            sum += extras[next].value;
        if (sum != 0.0)
            return false;
        k = next;
    }
    return true;
}

// The entries that summed to zero join the record, with their zero, so that
// the next assembly finds them in the store.
void InPlaceFactorReuse::learnZeroEntries() {
    if (extras.empty())
        return;
    try {
        std::vector<std::size_t> mergedOffsets;
        std::vector<double> mergedValues;
        mergedOffsets.reserve(offsets.size() + extras.size());
        mergedValues.reserve(offsets.size() + extras.size());
        std::size_t k = 0;
        for (std::size_t e = 0; e < extras.size(); e++) {
            std::size_t offset = extras[e].offset;
            if (e > 0 && extras[e - 1].offset == offset)
                continue;
            for (; k < offsets.size() && offsets[k] < offset; k++) {
                mergedOffsets.push_back(offsets[k]);
                mergedValues.push_back(recorded[k]);
            }
            mergedOffsets.push_back(offset);
            mergedValues.push_back(0.0);
        }
        for (; k < offsets.size(); k++) {
            mergedOffsets.push_back(offsets[k]);
            mergedValues.push_back(recorded[k]);
        }
        store.assign(mergedValues.size(), 0.0);
        offsets.swap(mergedOffsets);
        recorded.swap(mergedValues);
        // The store indices have moved.
        storePlaces.clear(storeBudget);
    } catch (const std::bad_alloc &) {
        // The record stays as it was: the extras are met again next time.
    }
    extras.clear();
}

bool InPlaceFactorReuse::factorsHold(double *values, std::size_t length) {
    if (active) {
        // Bits, not numbers: a NaN matches itself, and -0 is not taken for 0.
        bool same = std::memcmp(store.data(), recorded.data(), store.size() * sizeof(double)) == 0;
        if (same && extrasCancel()) {
            active = false;
            schedule.matched();
            learnZeroEntries();
            return true;
        }
        schedule.missed();
        release(values, length);
    }
    record(values, length);
    return false;
}

bool InPlaceFactorReuse::coversNonzeros(const double *values, std::size_t length) const {
    std::size_t p = 0;
    for (std::size_t k = 0; k < length; k++) {
        if (values[k] == 0.0)
            continue;
        while (p < offsets.size() && offsets[p] < k)
            p++;
        if (p == offsets.size() || offsets[p] != k)
            return false;
    }
    return true;
}

// The record holds the entries of the last record (of the same array) and
// every nonzero entry of this one. Under Newton's method the entries stay
// the same from one matrix to the next: only the values are taken again,
// and the store keeps its places.
void InPlaceFactorReuse::record(const double *values, std::size_t length) {
    valid = false;
    if (!schedule.recordNext())
        return;
    bool previous = !offsets.empty() && offsets.back() < length;
    if (previous && coversNonzeros(values, length)) {
        for (std::size_t k = 0; k < offsets.size(); k++)
            recorded[k] = values[offsets[k]];
        valid = true;
        return;
    }
    // The places may take as much memory as the array.
    storeBudget = 2 * length;
    storePlaces.clear(storeBudget);
    try {
        std::vector<std::size_t> newOffsets;
        std::vector<double> newValues;
        std::size_t p = 0;
        for (std::size_t k = 0; k < length; k++) {
            bool recordedBefore = false;
            if (previous) {
                while (p < offsets.size() && offsets[p] < k)
                    p++;
                recordedBefore = p < offsets.size() && offsets[p] == k;
            }
            if (recordedBefore || values[k] != 0.0) {
                newOffsets.push_back(k);
                newValues.push_back(values[k]);
            }
        }
        offsets.swap(newOffsets);
        recorded.swap(newValues);
        store.assign(recorded.size(), 0.0);
        valid = true;
    } catch (const std::bad_alloc &) {
        // Without room for the record the factors are simply not kept.
        std::vector<std::size_t>().swap(offsets);
        std::vector<double>().swap(recorded);
        std::vector<double>().swap(store);
    }
}

void InPlaceFactorReuse::forget(double *values, std::size_t length) {
    if (active)
        release(values, length);
    forget();
}

void InPlaceFactorReuse::forget() {
    valid = false;
    active = false;
    // The array may be of another size or band from now on.
    arrayLength = 0;
    offsets.clear();
    recorded.clear();
}
