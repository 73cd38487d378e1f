/*
 * Implements the counted storage behind the tensors and the arithmetic that works directly on it.
 * The constructors that take a shape ask makeRecord() for a record, which comes from a pool of
 * released ones or from the heap, and then write the values themselves, because the record arrives
 * with its data unset. Copy construction and assignment only move references, and release() hands
 * a record back when its last reference goes. The in-place operators check the shapes, call
 * detach() so that other sharers keep their values, and then loop over the flat data. Subscripted
 * access goes through offset(), while trace() and print() compute the same row-major positions
 * inline.
 */
#include "tensor/nDarray.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

[[noreturn]] void outOfMemory(const char *message) {
    std::fprintf(stderr, "%s", message);
    std::exit(1);
}

} // namespace

namespace {

// Records of up to 81 values (every 3 x 3 x 3 x 3 tensor and smaller) are
// kept for reuse when their last sharer lets go: the library makes a fresh
// record for every product and sum, and the constitutive loops that use it
// then run without going to the heap once the first call has filled the
// pool. One list per value count; the pool lives until the program ends.
const int pooledCount = 81;
// Every pooled record has room for this many dimensions, so rank need not be part of the pool's
// key.
const int pooledDims = 4;

// Lists are indexed directly by value count, so slot 0 stays unused. The function-local static is
// built on first use, which lets arrays in static storage be constructed before this unit's own
// globals. The lists are never deleted, so arrays destroyed during program exit can still return
// their records.
std::vector<nDarray_rep *> *recordPool() {
    static std::vector<nDarray_rep *> *pools = new std::vector<nDarray_rep *>[pooledCount + 1];
    return pools;
}

} // namespace

// Overwrites the record pointer without releasing what it held, so a caller that already owns a
// record must keep track of it, as detach() does. The values are left unset: a pooled record still
// holds those of its previous owner. Null dims means that every dimension is 1.
void nDarray::makeRecord(int rank, const int *dims) {
    int count = 1;
    for (int i = 0; i < rank; i++)
        count *= dims != nullptr ? dims[i] : 1;
    // Only the value count has to match. A record released as a 9-element vector can come back as
    // a 3 x 3 matrix, because rank and dimensions are rewritten below.
    if (count >= 1 && count <= pooledCount && rank <= pooledDims && !recordPool()[count].empty()) {
        pc_nDarray_rep = recordPool()[count].back();
        recordPool()[count].pop_back();
    } else {
        pc_nDarray_rep = new (std::nothrow) nDarray_rep;
        if (pc_nDarray_rep == nullptr)
            outOfMemory("\a\nInsufficient memory\n");
        // A rank-0 array still owns a dimension; pooled records hold four.
        int dimSize = rank > pooledDims ? rank : pooledDims;
        // Allocating four dimensions even for low ranks is what makes reuse across ranks work: an
        // 81-element vector's record may return as a 3 x 3 x 3 x 3 tensor, which writes dim[0] to
        // dim[3].
        pc_nDarray_rep->dim = new (std::nothrow) int[dimSize];
        if (pc_nDarray_rep->dim == nullptr)
            outOfMemory("\a\nInsufficient memory\n");
        pc_nDarray_rep->data = new (std::nothrow) double[count > 0 ? count : 1];
        if (pc_nDarray_rep->data == nullptr)
            outOfMemory("\a\nInsufficient memory for array\n");
    }
    pc_nDarray_rep->rank = rank;
    // For rank 0 the loop below does not run, so this line replaces whatever dimension a reused
    // record had.
    pc_nDarray_rep->dim[0] = 1;
    for (int i = 0; i < rank; i++)
        pc_nDarray_rep->dim[i] = dims != nullptr ? dims[i] : 1;
    pc_nDarray_rep->total_count = count;
    // A pooled record comes back with a count of 0, so the new owner's reference has to be set
    // here.
    pc_nDarray_rep->reference_count = 1;
}

// With null dims every extent is 1, so there is a single value at any rank; rank 4 gives a 1 x 1 x
// 1 x 1 array.
nDarray::nDarray(int rank, double initval) : pc_nDarray_rep(nullptr) {
    makeRecord(rank, nullptr);
    pc_nDarray_rep->data[0] = initval;
}

nDarray::nDarray(int rank, const int *dims, const double *values) : pc_nDarray_rep(nullptr) {
    makeRecord(rank, dims);
    for (int i = 0; i < pc_nDarray_rep->total_count; i++)
        pc_nDarray_rep->data[i] = values[i];
}

nDarray::nDarray(int rank, const int *dims, double initval) : pc_nDarray_rep(nullptr) {
    makeRecord(rank, dims);
    for (int i = 0; i < pc_nDarray_rep->total_count; i++)
        pc_nDarray_rep->data[i] = initval;
}

// The rank may be at most 2, as makeRecord() reads that many entries of the two-element dims; at
// rank 1 only rows is used.
nDarray::nDarray(int rank, int rows, int cols, double initval) : pc_nDarray_rep(nullptr) {
    int dims[2] = {rows, cols};
    makeRecord(rank, dims);
    for (int i = 0; i < pc_nDarray_rep->total_count; i++)
        pc_nDarray_rep->data[i] = initval;
}

// The flag is checked before any record is made, but the rank alone selects the contents. Rank 4
// takes none of the branches below and stays zero.
nDarray::nDarray(const char *flag, int rank, const int *dims) : pc_nDarray_rep(nullptr) {
    if (flag == nullptr || (flag[0] != 'I' && flag[0] != 'e')) {
        std::printf("\nTo create a 2nd rank Kronecker delta type: nDarray (\"I\",2,dims);\n");
        std::printf("To create a 3th rank Levi-Civita VKtensor type: nDarray (\"e\",3,dims);\n");
        std::exit(1);
    }
    makeRecord(rank, dims);
    // Unit arrays of the ranks without a unit start at zero.
    for (int i = 0; i < pc_nDarray_rep->total_count; i++)
        pc_nDarray_rep->data[i] = 0.0;
    // Only a message is printed here; the caller goes on with an array of zeros.
    if (rank == 0 || rank == 1) {
        std::printf("\a\n Unit nDarray of rank %d ???\n", rank);
        return;
    }
    if (rank == 2) {
        // A rectangular array gets ones as far as its shorter side: 2 x 3 sets offsets 0 and 4.
        int n = dims[0] < dims[1] ? dims[0] : dims[1];
        for (int i = 0; i < n; i++)
            pc_nDarray_rep->data[i * dims[1] + i] = 1.0;
        return;
    }
    if (rank == 3) {
        // The letter does not choose: rank 3 always gives the permutation
        // symbol over 3 x 3 x 3.
        int d1 = dims[1], d2 = dims[2];
        // Takes 1-based subscripts like entry(). For 3 x 3 x 3, at(2, 3, 1) is ((1 * 3) + 2) * 3 +
        // 0 = 15.
        auto at = [&](int i, int j, int k) -> double & {
            return pc_nDarray_rep->data[((i - 1) * d1 + (j - 1)) * d2 + (k - 1)];
        };
        at(1, 2, 3) = at(2, 3, 1) = at(3, 1, 2) = 1.0;
        at(1, 3, 2) = at(2, 1, 3) = at(3, 2, 1) = -1.0;
    }
}

nDarray::nDarray(const nDarray &other) : pc_nDarray_rep(other.pc_nDarray_rep) {
    pc_nDarray_rep->reference_count++;
}

nDarray::~nDarray() {
    release();
}

// Safe to call with no record. The pool list is picked from the record's current total_count, so
// that number must still equal the count the data was allocated for, or a later makeRecord() would
// hand out a block of the wrong size.
void nDarray::release() {
    if (pc_nDarray_rep == nullptr)
        return;
    if (--pc_nDarray_rep->reference_count == 0) {
        const int count = pc_nDarray_rep->total_count;
        if (count >= 1 && count <= pooledCount && pc_nDarray_rep->rank <= pooledDims) {
            recordPool()[count].push_back(pc_nDarray_rep);
        } else {
            delete[] pc_nDarray_rep->data;
            delete[] pc_nDarray_rep->dim;
            delete pc_nDarray_rep;
        }
    }
    // Clearing the pointer makes a second release() do nothing.
    pc_nDarray_rep = nullptr;
}

nDarray &nDarray::operator=(const nDarray &other) {
    // The new record is taken before the old one goes, so self-assignment
    // keeps the record.
    nDarray_rep *source = other.pc_nDarray_rep;
    source->reference_count++;
    release();
    pc_nDarray_rep = source;
    return *this;
}

// Changes the shape for every sharer of the record and leaves total_count alone, so the product of
// the new dimensions should stay the same.
void nDarray::set_dim(const int *dims) {
    for (int i = 0; i < pc_nDarray_rep->rank; i++)
        pc_nDarray_rep->dim[i] = dims[i];
}

// Folds the subscripts from left to right, so the last one varies fastest. In a 3 x 3 array (2, 3)
// gives (0 * 3 + 1) * 3 + 2 = 5.
int nDarray::offset(const int *s) const {
    const int *d = pc_nDarray_rep->dim;
    int off = 0;
    for (int i = 0; i < pc_nDarray_rep->rank; i++)
        off = off * d[i] + (s[i] - 1);
    return off;
}

// The trailing arguments are read as int, so they must be passed as int and there must be at least
// rank() subscripts in total. Rank 0 returns before the argument list is opened.
double &nDarray::entry(int first, ...) {
    int r = pc_nDarray_rep->rank;
    if (r == 0)
        return pc_nDarray_rep->data[0];
    int s[4] = {first, 1, 1, 1};
    va_list args;
    va_start(args, first);
    for (int i = 1; i < r && i < 4; i++)
        s[i] = va_arg(args, int);
    va_end(args);
    return pc_nDarray_rep->data[offset(s)];
}

double nDarray::value(int first, ...) const {
    int r = pc_nDarray_rep->rank;
    if (r == 0)
        return pc_nDarray_rep->data[0];
    int s[4] = {first, 1, 1, 1};
    va_list args;
    va_start(args, first);
    for (int i = 1; i < r && i < 4; i++)
        s[i] = va_arg(args, int);
    va_end(args);
    return pc_nDarray_rep->data[offset(s)];
}

// Gives this array its own copy of the values when the record is shared. The old record still has
// references, so it is not in the pool and makeRecord() cannot hand the same one back while its
// dimensions and values are being read.
void nDarray::detach() {
    if (pc_nDarray_rep->reference_count <= 1)
        return;
    nDarray_rep *old = pc_nDarray_rep;
    makeRecord(old->rank, old->dim);
    for (int i = 0; i < old->total_count; i++)
        pc_nDarray_rep->data[i] = old->data[i];
    // The count was at least 2 on entry, so it cannot reach 0 here and the record stays with its
    // other sharers.
    old->reference_count--;
}

namespace {

// Ranks, then every dimension, must agree; `what` names the operator.
void checkConformity(const nDarray_rep *a, const nDarray_rep *b, const char *rankMessage,
                     const char *dimMessage) {
    if (a->rank != b->rank) {
        std::printf("%s", rankMessage);
        std::exit(1);
    }
    for (int i = 0; i < a->rank; i++) {
        if (a->dim[i] != b->dim[i]) {
            // dimMessage serves as the format and must hold four %d conversions: position, extent,
            // position, extent. Positions are printed counting from 0.
            std::fprintf(stderr, dimMessage, i, a->dim[i], i, b->dim[i]);
            std::exit(1);
        }
    }
}

} // namespace

nDarray &nDarray::operator+=(const nDarray &arg) {
    checkConformity(pc_nDarray_rep, arg.pc_nDarray_rep,
                    "\a\nnDarrays of different ranks: += not possible\n",
                    "\a\nDimension discrepancy in operator+=\nthis->pc_nDarray_rep->dim[%d]=%d\n"
                    "arg.pc_nDarray_rep->dim[%d]=%d\n");
    // When arg shares this array's record, the copy goes to this array and
    // arg keeps the old record, so its values stay readable.
    const nDarray_rep *source = arg.pc_nDarray_rep;
    detach();
    for (int i = 0; i < pc_nDarray_rep->total_count; i++)
        pc_nDarray_rep->data[i] += source->data[i];
    return *this;
}

nDarray &nDarray::operator-=(const nDarray &arg) {
    checkConformity(pc_nDarray_rep, arg.pc_nDarray_rep,
                    "\a\nnDarrays of different ranks: -= not possible\n",
                    "\a\nDimension discrepancy in operator-=\nthis->pc_nDarray_rep->dim[%d]=%d\n"
                    "arg.pc_nDarray_rep->dim[%d]=%d\n");
    // Taking the pointer before detach() also covers x -= x. An unshared record is then both
    // source and target, and each element becomes zero; a shared one is kept alive by its other
    // owner while it is read.
    const nDarray_rep *source = arg.pc_nDarray_rep;
    detach();
    for (int i = 0; i < pc_nDarray_rep->total_count; i++)
        pc_nDarray_rep->data[i] -= source->data[i];
    return *this;
}

// Sums the elements whose subscripts are all equal. At rank 0 that is the single value, which is
// how callers read the result of a full contraction.
double nDarray::trace() const {
    const nDarray_rep *r = pc_nDarray_rep;
    const int *d = r->dim;
    double sum = 0.0;
    switch (r->rank) {
    case 0:
        return r->data[0];
    case 1:
        if (d[0] != 1) {
            std::printf("\a\nERROR in trace function : not a squared 1-st rank VKtensor\n");
            std::exit(1);
        }
        return r->data[0];
    case 2:
        if (d[0] != d[1]) {
            std::printf("\a\nERROR in trace function : not a sqared 2nd-rank VKtensor\n");
            std::exit(1);
        }
        for (int i = 0; i < d[0]; i++)
            sum += r->data[i * d[1] + i];
        return sum;
    case 3:
        if (d[0] != d[1] || d[1] != d[2] || d[2] != d[0]) {
            std::printf("\a\nERROR in trace function : not a sqared 3nd-rank VKtensor\n");
            std::exit(1);
        }
        for (int i = 0; i < d[0]; i++)
            sum += r->data[(i * d[1] + i) * d[2] + i];
        return sum;
    case 4:
        if (d[0] != d[1] || d[1] != d[2] || d[2] != d[3] || d[3] != d[0]) {
            std::printf("\a\nERROR in trace function : not a sqared 4nd-rank VKtensor\n");
            std::exit(1);
        }
        // For 3 x 3 x 3 x 3 the offsets are 0, 40 and 80, since each step adds 27 + 9 + 3 + 1.
        for (int i = 0; i < d[0]; i++)
            sum += r->data[((i * d[1] + i) * d[2] + i) * d[3] + i];
        return sum;
    default:
        return 0.0;
    }
}

void nDarray::print(const char *name, const char *message) const {
    if (message != nullptr && message[0] != '\0')
        std::printf("%s\n", message);
    const nDarray_rep *r = pc_nDarray_rep;
    const int *d = r->dim;
    const double *v = r->data;
    switch (r->rank) {
    case 0:
        std::printf("%s(1)=%+8.4e  ", name, v[0]);
        std::printf("\n");
        break;
    case 1:
        for (int i = 1; i <= d[0]; i++) {
            std::printf("%s(%2d)=%+8.4e  ", name, i, v[i - 1]);
            std::printf("\n");
        }
        break;
    case 2:
        for (int i = 1; i <= d[0]; i++) {
            for (int j = 1; j <= d[1]; j++)
                std::printf("%s(%2d,%2d)=%+12.8e ", name, i, j, v[(i - 1) * d[1] + (j - 1)]);
            std::printf("\n");
        }
        break;
    // From here on a line of output holds one run of the last subscript, with the leading ones
    // fixed.
    case 3:
        for (int i = 1; i <= d[0]; i++)
            for (int j = 1; j <= d[1]; j++) {
                for (int k = 1; k <= d[2]; k++)
                    std::printf("%s(%d,%d,%d)=%+8.4e  ", name, i, j, k,
                                v[((i - 1) * d[1] + (j - 1)) * d[2] + (k - 1)]);
                std::printf("\n");
            }
        break;
    case 4:
        for (int i = 1; i <= d[0]; i++)
            for (int j = 1; j <= d[1]; j++)
                for (int k = 1; k <= d[2]; k++) {
                    for (int l = 1; l <= d[3]; l++)
                        std::printf(
                            "%s(%d,%d,%d,%d)=%+8.4e  ", name, i, j, k, l,
                            v[(((i - 1) * d[1] + (j - 1)) * d[2] + (k - 1)) * d[3] + (l - 1)]);
                    std::printf("\n");
                }
        break;
    default:
        break;
    }
}

double machine_epsilon() {
    // Computed, not taken from <limits>: the library's tolerances are
    // defined by this loop.
    volatile double a = 0.5;
    // Storing through volatile rounds the sum to double on each pass, so wider registers cannot
    // prolong the loop. It stops at a = 2^-53, where 1 + a rounds back to 1, and twice that is
    // returned.
    volatile double sum = 1.0 + a;
    while (sum > 1.0) {
        a = a / 2.0;
        sum = 1.0 + a;
    }
    return 2.0 * a;
}
