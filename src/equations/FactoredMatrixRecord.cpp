/*
 * Compares a matrix with the recorded copy and reports each comparison to the schedule, which then
 * decides whether record takes a new copy.
 */
#include "equations/FactoredMatrixRecord.h"

#include <cstring>
#include <new>

bool FactoredMatrixRecord::matches(const double *values, std::size_t count) {
    if (!valid)
        return false;
    // Bits, not numbers: a NaN matches itself, and -0 is not taken for 0.
    bool same = count == recorded.size() &&
                (count == 0 || std::memcmp(values, recorded.data(), count * sizeof(double)) == 0);
    if (same)
        schedule.matched();
    else
        schedule.missed();
    return same;
}

void FactoredMatrixRecord::record(const double *values, std::size_t count) {
    // Cleared first, so a skipped or failed copy cannot leave an older matrix matching the new
    // factors.
    valid = false;
    if (!schedule.recordNext())
        return;
    try {
        recorded.assign(values, values + count);
        valid = true;
    } catch (const std::bad_alloc &) {
        std::vector<double>().swap(recorded);
    }
}

void FactoredMatrixRecord::forget() {
    valid = false;
}
