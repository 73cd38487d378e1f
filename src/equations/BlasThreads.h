#ifndef TARVELIN_EQUATIONS_BLASTHREADS_H
#define TARVELIN_EQUATIONS_BLASTHREADS_H

// How many threads the BLAS library runs a call on, chosen from the work:
// one for small dense work - the many calls inside the sparse kernels, the
// factorisation of a small system - where waking threads costs more than it
// brings, and a few for large dense work, no more than half the cores the
// rest of the machine leaves idle (now and over the last minute): beyond four the factorisations
// gain little, and threads that wait for a busy core make a call slower than one thread would.
// ThreadLimit bounds both; OPENBLAS_NUM_THREADS (or else OMP_NUM_THREADS) set in the environment
// replaces both choices within that bound. With a BLAS other than OpenBLAS the library keeps its
// own setting and nothing here has any effect.

class BlasThreads {
public:
    enum Use { SmallCalls, LargeCalls };

    // The threads the program gives calls of that kind.
    static int threadsFor(Use use);
    // The kind of a call of about that many floating-point operations.
    static Use forWork(double flops) { return flops > largeCallFlops ? LargeCalls : SmallCalls; }
    static constexpr double largeCallFlops = 4.0e7;
    // The cores that no running task of other processes occupies, at least 1.
    static int idleCores();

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
    int largeThreads = 0;
};

#endif
