#ifndef TARVELIN_CORE_THREADLIMIT_H
#define TARVELIN_CORE_THREADLIMIT_H

// The one bound on the threads of every pool the program runs: the BLAS
// library's, the OpenMP runtime's and the ordering's own searches. It is
// TARVELIN_THREADS when that is set to a positive integer; otherwise the
// count asked of the BLAS (OPENBLAS_NUM_THREADS, else OMP_NUM_THREADS);
// otherwise the cores this process may run on.
//
// Under an address-space limit (ulimit -v) the BLAS pool is bounded further.
// OpenBLAS maps a work buffer of 128 MB for each of its threads when it is
// loaded, and for the calling thread on its first call; when a mapping
// fails it tries again for ever, so a pool that does not fit hangs the
// program instead of failing it. The pool is therefore sized to fit in a
// quarter of the limit, and as the library reads its thread count only when
// it is loaded, a program whose pool would not fit starts itself again with
// the count set (restartWithinLimits, run before any library starts). So
// does a program whose library would start more threads than it will use:
// each idle library thread spins on a core for a while after it starts.

class ThreadLimit {
public:
    // The bound of any pool of the program.
    static int maxThreads();
    // The bound of the BLAS library's pool: maxThreads, and no more than
    // the address-space limit holds.
    static int blasPoolBound();
    // The thread count the user asked of the BLAS, 0 when none.
    static int blasThreadsAsked();
    // The cores this process may run on.
    static int availableCores();
    // False when TARVELIN_THREADS is set to something other than a positive
    // integer (it is then ignored).
    static bool settingIsValid();

    // First thing in main: reads the settings once, takes back from the
    // environment what restartWithinLimits put there (so that programs the
    // script starts see the user's own), bounds the OpenMP runtime and gives
    // the BLAS library its calling thread's buffer while memory is free.
    // False when that buffer cannot be had: no BLAS call could then return.
    static bool startUp();

    // Before the libraries start (the program's .preinit_array): when the
    // BLAS library would start more threads than the program will use
    // (fewThreads unless the user asked for a count, within
    // TARVELIN_THREADS and the address-space limit), executes the program
    // again with OPENBLAS_NUM_THREADS set to that, and with a short
    // OPENBLAS_THREAD_TIMEOUT unless the user set one. Uses system calls
    // only: nothing of the C or C++ library is ready yet.
    static void restartWithinLimits(char **argv, char **envp);

    // How many BLAS threads fit in an address space of limitBytes (negative:
    // no limit, 0 returned) with thread stacks of stackBytes; at least 1.
    static int blasThreadsFitting(long long limitBytes, long long stackBytes);
    // A positive integer of at most 4096 written in text; 0 for anything else.
    static int parseCount(const char *text);

    static constexpr long long blasBufferBytes = 128LL << 20;
    // The most threads the program gives one BLAS call of its own choice
    // (large dense factorisations gain little beyond), and so the library's
    // pool when the user asked for no count.
    static constexpr int fewThreads = 4;
};

#endif
