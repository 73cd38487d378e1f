#ifndef TARVELIN_CORE_THREADLIMIT_H
#define TARVELIN_CORE_THREADLIMIT_H

// The one bound on the threads of every pool the program runs: the BLAS
// library's, the OpenMP runtime's and the ordering's own searches. It is
// TARVELIN_THREADS when that is set to a positive integer; otherwise the
// count asked of the BLAS (OPENBLAS_NUM_THREADS, else OMP_NUM_THREADS);
// otherwise the cores this process may run on. The BLAS and OpenMP pools
// never exceed the cores whatever is asked: threads beyond them wait for a
// core while the others spin, and a dense solve takes many times longer.
//
// Under an address-space limit (ulimit -v) the BLAS pool is bounded further.
// OpenBLAS maps a work buffer of 128 MB for each of its threads when it is
// loaded, and for the calling thread on its first call; when a mapping
// fails it tries again for ever, so a pool that does not fit hangs the
// program instead of failing it. The pool is therefore sized to fit in a
// quarter of the limit. The library reads its thread count from the
// environment once, in its constructor, before main: the program chooses
// the count before any library starts (chooseLibraryStart, from the
// program's .preinit_array) and gives it to the library when it asks
// (startingValue, which the program's getenv consults), so the pool starts
// bounded and the environment itself is never changed. So it does too when
// the library would start more threads than the program will use: each
// idle library thread spins on a core for a while after it starts.

class ThreadLimit {
public:
    // The bound of any pool of the program.
    static int maxThreads();
    // The bound of the BLAS library's pool: maxThreads, the cores, and no
    // more than the address-space limit holds.
    static int blasPoolBound();
    // The thread count the user asked of the BLAS (held to the cores), 0
    // when none.
    static int blasThreadsAsked();
    // The cores this process may run on.
    static int availableCores();
    // False when TARVELIN_THREADS is set to something other than a positive
    // integer (it is then ignored).
    static bool settingIsValid();

    // First thing in main: ends the answers of startingValue, reads the
    // settings once, bounds the OpenMP runtime and gives the BLAS library
    // its calling thread's buffer while memory is free. False when that
    // buffer cannot be had: no BLAS call could then return.
    static bool startUp();

    // Before the libraries start (the program's .preinit_array), from the
    // environment the program was given: when the BLAS library would start
    // more threads than the program will use, keeps the count it is to
    // start with (libraryStartThreads), and a short OPENBLAS_THREAD_TIMEOUT
    // unless the user set one. Uses system calls only: nothing of the C or
    // C++ library is ready yet (the C library sets its environment after
    // this runs, so the environment cannot be changed here).
    static void chooseLibraryStart(char **envp);
    // From chooseLibraryStart to startUp: the value the libraries starting
    // meanwhile are given for that environment variable in place of the
    // environment's own; null when the environment's holds.
    static const char *startingValue(const char *name);

    // The threads the BLAS library is to start with, given its variables as
    // the environment holds them (null when unset), TARVELIN_THREADS, the
    // cores and the threads an address-space limit holds (0: no limit); 0
    // when the pool the library chooses itself is already within that.
    static int libraryStartThreads(const char *openblas, const char *gotoblas, const char *omp,
                                   const char *setting, int cores, int fitting);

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
