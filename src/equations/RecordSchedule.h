#ifndef TARVELIN_EQUATIONS_RECORDSCHEDULE_H
#define TARVELIN_EQUATIONS_RECORDSCHEDULE_H

// When a record of a factorised matrix is worth making. A record costs a
// copy of the matrix and pays when a later matrix has the same values: in a
// linear analysis every matrix does, and under Newton's method often the
// iterations of a step that change no material state. A record replaced
// before any matrix matched it was wasted; after two wasted records in a row
// the records are made ever more rarely (1, 3, 7, then 15 factorisations in
// every 16 go unrecorded), which is all a matrix that changes at every
// factorisation costs. A match brings back a record at every factorisation;
// a matrix that stops changing is recorded again within 16 factorisations.

class RecordSchedule {
public:
    // The matrix matched the record.
    void matched() {
        used = true;
        wasted = 0;
    }
    // The matrix did not match: the record is replaced.
    void missed() {
        if (!used && wasted < maxWasted)
            wasted++;
        skip = wasted > 1 ? (1 << (wasted - 1)) - 1 : 0;
    }
    // True when the factorisation about to be made is to be recorded.
    bool recordNext() {
        if (skip > 0) {
            skip--;
            return false;
        }
        used = false;
        return true;
    }

private:
    static constexpr int maxWasted = 5;
    int wasted = 0;
    int skip = 0;
    bool used = false;
};

#endif
