#ifndef TARVELIN_EQUATIONS_BLASTHREADS_H
#define TARVELIN_EQUATIONS_BLASTHREADS_H

// How many threads the BLAS library runs a call on, chosen by the program:
// one for the many small dense calls inside the sparse kernels, where waking
// threads costs more than it brings, and the machine's cores for large dense
// factorisations. OPENBLAS_NUM_THREADS (or else OMP_NUM_THREADS) set in the
// environment overrides both choices. With a BLAS other than OpenBLAS the
// library keeps its own setting and nothing here has any effect.

class BlasThreads {
public:
    enum Use { SmallCalls, LargeCalls };

    // The threads the program gives calls of that kind.
    static int threadsFor(Use use);

    // Sets the library's thread count for the lifetime of the object and
    // puts back the one it found.
    explicit BlasThreads(Use use);
    ~BlasThreads();

    BlasThreads(const BlasThreads &) = delete;
    BlasThreads &operator=(const BlasThreads &) = delete;

    // Within a scope, switches to the count for calls of that kind.
    void use(Use use);

private:
    int previous;
    int current;
};

#endif
