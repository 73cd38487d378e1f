#ifndef TARVELIN_EQUATIONS_INPLACEFACTORREUSE_H
#define TARVELIN_EQUATIONS_INPLACEFACTORREUSE_H

// For a system whose solver factorises the matrix array in place (profile,
// band and full storage): keeps the factors of the last matrix through zeroA
// and the assembly after it for as long as that assembly may still give the
// same values. The nonzero entries of each matrix are recorded just before
// it is factorised; while the factors are kept, assembly goes into a store of
// those entries instead of the array, and contributions elsewhere (to entries
// that summed to zero, as the couplings of a symmetric lattice do) into a
// list beside it. At the next solve, equal values and a list that sums to
// zero entry by entry leave the factors standing (no factorisation);
// anything else puts the assembled matrix into the array, exactly as direct
// assembly would have made it, to be factorised as before. A linear transient
// analysis, whose matrix is the same at every step, is then factorised once;
// the cost is a store of the matrix's nonzero entries, not a second array.

#include <cstddef>
#include <vector>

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
};

#endif
