#include "equations/BlasThreads.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include "core/ThreadLimit.h"

// OpenBLAS's own controls, looked up when the program is loaded: null with a
// BLAS that does not have them.
extern "C" {
void openblas_set_num_threads(int threads) __attribute__((weak));
int openblas_get_num_threads(void) __attribute__((weak));
}

namespace {

int libraryThreads() {
    return openblas_get_num_threads != nullptr ? openblas_get_num_threads() : 1;
}

void setLibraryThreads(int threads) {
    if (openblas_set_num_threads != nullptr && threads > 0 && threads != libraryThreads())
        openblas_set_num_threads(threads);
}

} // namespace

int BlasThreads::threadsFor(Use use) {
    // A count the user asked of the BLAS holds for every call, as far as
    // the bound allows.
    int asked = ThreadLimit::blasThreadsAsked();
    int bound = ThreadLimit::blasPoolBound();
    if (asked > 0)
        return std::min(asked, bound);
    if (use == SmallCalls)
        return 1;
    return std::min({bound, largeCallThreads, idleCores()});
}

int BlasThreads::idleCores() {
    // The fourth field of /proc/loadavg is running/existing tasks of the
    // whole machine, this process included.
    int cores = ThreadLimit::availableCores();
    std::FILE *file = std::fopen("/proc/loadavg", "r");
    if (file == nullptr)
        return cores;
    double one, five, fifteen;
    int running = 0, existing = 0;
    int read = std::fscanf(file, "%lf %lf %lf %d/%d", &one, &five, &fifteen, &running, &existing);
    std::fclose(file);
    if (read != 5 || running < 1)
        return cores;
    int machine = static_cast<int>(std::thread::hardware_concurrency());
    if (machine < cores)
        machine = cores;
    return std::max(1, std::min(cores, machine - (running - 1)));
}

BlasThreads::BlasThreads(Use use) : previous(libraryThreads()), current(previous) {
    this->use(use);
}

BlasThreads::~BlasThreads() {
    if (current != previous)
        setLibraryThreads(previous);
}

void BlasThreads::use(Use use) {
    // The machine's load is read once for the work of one object.
    if (use == LargeCalls && largeThreads == 0)
        largeThreads = threadsFor(LargeCalls);
    int threads = use == LargeCalls ? largeThreads : threadsFor(SmallCalls);
    if (threads != current) {
        setLibraryThreads(threads);
        current = threads;
    }
}
