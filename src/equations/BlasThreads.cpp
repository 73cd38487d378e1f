#include "equations/BlasThreads.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include <dirent.h>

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

// The threads of this process the kernel counts as running.
int runningThreadsOfThisProcess() {
    DIR *tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return 1;
    int running = 0;
    std::string path;
    while (dirent *entry = readdir(tasks)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
            continue;
        path = "/proc/self/task/";
        path += entry->d_name;
        path += "/stat";
        std::FILE *file = std::fopen(path.c_str(), "r");
        if (file == nullptr)
            continue;
        // pid (command) state ...: the command may hold spaces and
        // parentheses, so the state follows the last ')'; the command has
        // at most 16 characters, so the state is among the first bytes.
        char text[512];
        std::size_t n = std::fread(text, 1, sizeof(text) - 1, file);
        std::fclose(file);
        text[n] = '\0';
        const char *close = std::strrchr(text, ')');
        if (close != nullptr && close[1] == ' ' && close[2] == 'R')
            running++;
    }
    closedir(tasks);
    return running;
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
    // Half the idle cores: the machine's load changes during a call, and
    // a thread that finds its core taken holds up the whole call.
    return std::max(1, std::min({bound, ThreadLimit::fewThreads, idleCores() / 2}));
}

int BlasThreads::idleCores() {
    // The fourth field of /proc/loadavg counts the running tasks of the
    // whole machine now; this process's own (the caller, and library
    // threads still waiting for work after an earlier call) are not load.
    // The first field, the last minute's average, keeps a load that comes
    // and goes (builds, other analyses) from looking like idle cores; this
    // process's own caller is part of it.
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
    int others = std::max(0, running - std::max(1, runningThreadsOfThisProcess()));
    others = std::max(others, static_cast<int>(std::ceil(one - 1.0)));
    int machine = std::max(cores, static_cast<int>(std::thread::hardware_concurrency()));
    return std::max(1, std::min(cores, machine - others));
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
