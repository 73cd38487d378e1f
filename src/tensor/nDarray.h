#ifndef TARVELIN_TENSOR_NDARRAY_H
#define TARVELIN_TENSOR_NDARRAY_H

// Storage base of the tensor library: an array of doubles of rank 0 to 4
// addressed by 1-based subscripts, row-major. The values live in a record
// that copies share and count; a write through entry() is seen by every
// sharer, and only += and -= detach before writing. Copies are therefore one
// reference-count increment, which is why the library returns tensors by
// value everywhere.
//
// The library's checks are programming checks (wrong ranks, dimensions or
// index letters): they write to standard output or error and end the program.

struct nDarray_rep {
    double *data = nullptr;
    int rank = 0;
    int total_count = 1;
    int *dim = nullptr;
    int reference_count = 1;
};

class nDarray {
public:
    nDarray(int rank, double initval);
    nDarray(int rank, const int *dims, const double *values);
    nDarray(int rank, const int *dims, double initval);
    nDarray(int rank, int rows, int cols, double initval);
    // The unit arrays: Kronecker delta for rank 2, permutation symbol for
    // rank 3; flag must begin with "I" or "e".
    nDarray(const char *flag, int rank, const int *dims);
    nDarray(const nDarray &other);
    virtual ~nDarray();

    nDarray &operator=(const nDarray &other);

    // Exactly rank() subscripts are read; further ones are ignored, so a
    // caller may pad with 1. Subscripts are not checked against dims.
    double &entry(int first, ...);
    double value(int first, ...) const;

    int rank() const { return pc_nDarray_rep->rank; }
    const int *dim() const { return pc_nDarray_rep->dim; }
    int dim(int which) const { return pc_nDarray_rep->dim[which - 1]; }
    int total_count() const { return pc_nDarray_rep->total_count; }
    double *data() const { return pc_nDarray_rep->data; }
    int reference_count(int change) { return pc_nDarray_rep->reference_count += change; }

    void set_rank(int rank) { pc_nDarray_rep->rank = rank; }
    void set_dim(const int *dims);
    void set_total_count(int count) { pc_nDarray_rep->total_count = count; }
    void set_data(double *values) { pc_nDarray_rep->data = values; }
    void set_reference_count(int count) { pc_nDarray_rep->reference_count = count; }

    nDarray &operator+=(const nDarray &arg);
    nDarray &operator-=(const nDarray &arg);

    double trace() const;
    void print(const char *name, const char *message) const;

    // True when both arrays point to one record.
    bool sharesStorageWith(const nDarray &other) const {
        return pc_nDarray_rep == other.pc_nDarray_rep;
    }

protected:
    // The offset of 1-based subscripts in row-major storage.
    int offset(const int *subscripts) const;
    // Points this array to a fresh unshared record of the given shape.
    void makeRecord(int rank, const int *dims);
    void release();
    void detach();

    nDarray_rep *pc_nDarray_rep;
};

// The tolerance base of the tensor library: 2^-52.
double machine_epsilon();

#endif
