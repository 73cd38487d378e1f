#include "equations/BlasThreads.h"

#include <cstdlib>
#include <initializer_list>
#include <thread>

#include <sched.h>

// OpenBLAS's own controls, looked up when the program is loaded: null with a
// BLAS that does not have them.
extern "C" {
void openblas_set_num_threads(int threads) __attribute__((weak));
int openblas_get_num_threads(void) __attribute__((weak));
}

namespace {

int fromEnvironment() {
    for (const char *name : {"OPENBLAS_NUM_THREADS", "OMP_NUM_THREADS"}) {
        const char *value = std::getenv(name);
        if (value == nullptr)
            continue;
        char *end = nullptr;
        long threads = std::strtol(value, &end, 10);
        if (end != value && threads > 0 && threads <= 4096)
            return static_cast<int>(threads);
    }
    return 0;
}

int libraryThreads() {
    return openblas_get_num_threads != nullptr ? openblas_get_num_threads() : 1;
}

void setLibraryThreads(int threads) {
    if (openblas_set_num_threads != nullptr && threads > 0 && threads != libraryThreads())
        openblas_set_num_threads(threads);
}

// The cores this process may run on: a run confined to some of the machine's
// cores (taskset, a container's CPU set) must not start a thread for each of
// the machine's.
int availableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        int count = CPU_COUNT(&set);
        if (count > 0)
            return count;
    }
    int cores = static_cast<int>(std::thread::hardware_concurrency());
    return cores > 0 ? cores : 1;
}

} // namespace

int BlasThreads::threadsFor(Use use) {
    static const int overridden = fromEnvironment();
    if (overridden > 0)
        return overridden;
    if (use == SmallCalls)
        return 1;
    static const int cores = availableCores();
    return cores;
}

BlasThreads::BlasThreads(Use use) : previous(libraryThreads()), current(previous) {
    this->use(use);
}

BlasThreads::~BlasThreads() {
    if (current != previous)
        setLibraryThreads(previous);
}

void BlasThreads::use(Use use) {
    int threads = threadsFor(use);
    if (threads != current) {
        setLibraryThreads(threads);
        current = threads;
    }
}
