#ifndef TARVELIN_EQUATIONS_FACTOREDMATRIXRECORD_H
#define TARVELIN_EQUATIONS_FACTOREDMATRIXRECORD_H

// The values of the matrix a solver last factorised, kept beside factors
// that live apart from the assembled matrix: when the next assembly gives
// the same values, bit for bit, the factors still hold and the solver only
// substitutes. A linear transient analysis, whose matrix is the same at
// every step, is then factorised once. Comparing costs one pass over the
// matrix, far less than a factorisation; a matrix that keeps changing is
// recorded only now and then (RecordSchedule).

#include <cstddef>
#include <vector>

#include "equations/RecordSchedule.h"

class FactoredMatrixRecord {
public:
    // True when the count values equal the recorded ones.
    bool matches(const double *values, std::size_t count);
    // Records the values that are about to be factorised, when the schedule
    // says so; without memory or without a record nothing matches until the
    // next record.
    void record(const double *values, std::size_t count);
    // The factors no longer belong to the recorded values: a failed
    // factorisation, a new size.
    void forget();

private:
    std::vector<double> recorded;
    bool valid = false;
    RecordSchedule schedule;
};

#endif
