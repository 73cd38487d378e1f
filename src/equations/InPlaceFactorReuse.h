#ifndef TARVELIN_EQUATIONS_INPLACEFACTORREUSE_H
#define TARVELIN_EQUATIONS_INPLACEFACTORREUSE_H

// For a system whose solver factorises the matrix array in place (profile,
// band and full storage): keeps the factors of the last matrix through zeroA
// and the assembly after it for as long as that assembly may still give the
// same values. The nonzero entries of each matrix (and the entries of the
// records before it, since the last forget) are recorded just before it is
// factorised; while the factors are kept, assembly goes into a store of
// those entries instead of the array, and contributions elsewhere (to entries
// that summed to zero, as the couplings of a symmetric lattice do) into a
// list beside it. At the next solve, equal values and a list that sums to
// zero entry by entry leave the factors standing (no factorisation);
// anything else puts the assembled matrix into the array, exactly as direct
// assembly would have made it, to be factorised as before. A linear transient
// analysis, whose matrix is the same at every step, is then factorised once;
// the cost is a store of the matrix's nonzero entries, not a second array.
// A matrix that keeps changing is recorded only now and then
// (RecordSchedule), and assembled directly in between.

#include <cstddef>
#include <vector>

#include "core/ID.h"
#include "core/Matrix.h"
#include "equations/RecordSchedule.h"
#include "equations/ScatterPlaces.h"

class InPlaceFactorReuse {
public:
    // zeroA: true when the array holds the factors of the recorded matrix
    // (factored) and they are now kept, the store zeroed; false when the
    // caller zeroes its array as usual.
    bool keepFactors(bool factored);
    bool keeping() const { return active; }

    // addA's write of one entry: values[offset] += value, or into the store
    // while the factors are kept.
    void add(double *values, std::size_t length, std::size_t offset, double value) {
        if (active) {
            if (value == 0.0 || addToStore(offset, value))
                return;
            release(values, length);
        }
        values[offset] += value;
    }

    // addA of a whole matrix, entry (j, i) of fact * m at offset(i, j) of
    // the array (negative: an entry the system drops), column after column,
    // as add does it entry by entry. Each element's places are worked out
    // once: in the array until the next forget, in the store while the
    // factors are kept, once per record.
    template <class Offset>
    void addMatrix(double *values, std::size_t length, const Matrix &m, const ID &id, double fact,
                   Offset &&offset);

    // For the solver, when the system is not factored: true when the kept
    // factors belong to the matrix just assembled and stand in the array;
    // otherwise the array holds the assembled matrix, whose entries are now
    // recorded for its factorisation, and false.
    bool factorsHold(double *values, std::size_t length);

    // The array no longer holds factors of the recorded matrix: a failed or
    // partial factorisation, a new size. The array first gets the matrix
    // assembled meanwhile, when the factors were being kept.
    void forget(double *values, std::size_t length);
    // The same where the array is about to be sized anew.
    void forget();

private:
    // The place of the array offset in the store, or outside.
    int storeIndex(std::size_t offset) const;
    // True when every nonzero entry of the array is one of the record's.
    bool coversNonzeros(const double *values, std::size_t length) const;
    bool addToStore(std::size_t offset, double value);
    bool extrasCancel();
    void learnZeroEntries();
    void release(double *values, std::size_t length);
    void record(const double *values, std::size_t length);

    std::vector<std::size_t> offsets; // the recorded matrix's nonzero entries, increasing
    std::vector<double> recorded;     // their values
    std::vector<double> store;        // the assembly while the factors are kept
    struct Extra {
        std::size_t offset;
        double value;
    };
    std::vector<Extra> extras; // contributions to entries the record does not have, in order
    bool valid = false;        // the array's factors belong to the record
    bool active = false;       // assembly goes to the store
    RecordSchedule schedule;
    // addMatrix: the store index of each element entry (outside: not in the
    // record), for the present record.
    ScatterPlaces storePlaces;
    std::size_t storeBudget = 0;
    // addMatrix: the array offset of each element entry (negative: dropped)
    // in an array of arrayLength entries; arrays beyond the int range are
    // assembled without.
    ScatterPlaces arrayPlaces;
    std::size_t arrayLength = 0;
    static constexpr int outside = -2;
    static constexpr long long maxPlace = 0x7fffffff;
};

template <class Offset>
void InPlaceFactorReuse::addMatrix(double *values, std::size_t length, const Matrix &m,
                                   const ID &id, double fact, Offset &&offset) {
    const int n = id.Size();
    if (!active && length > static_cast<std::size_t>(maxPlace)) {
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++) {
                long long at = offset(i, j);
                if (at >= 0)
                    values[at] += fact * m(j, i);
            }
        return;
    }
    if (!active) {
        if (length != arrayLength) {
            arrayLength = length;
            arrayPlaces.clear(length);
        }
        auto locate = [&](int i, int j) {
            long long at = offset(i, j);
            return at < 0 ? ScatterPlaces::dropped : static_cast<int>(at);
        };
        arrayPlaces.scatter(id, locate,
                            [&](int at, int i, int j) { values[at] += fact * m(j, i); });
        return;
    }
    auto locate = [&](int i, int j) {
        long long at = offset(i, j);
        if (at < 0)
            return ScatterPlaces::dropped;
        return storeIndex(static_cast<std::size_t>(at));
    };
    storePlaces.scatter(id, locate, [&](int k, int i, int j) {
        double value = fact * m(j, i);
        if (!active) {
            // Released within this matrix: the rest goes to the array.
            values[offset(i, j)] += value;
        } else if (k >= 0) {
            if (value != 0.0)
                store[k] += value;
        } else {
            add(values, length, static_cast<std::size_t>(offset(i, j)), value);
        }
    });
}

#endif
