#include "core/ThreadLimit.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

// Present only when the program runs with those libraries.
extern "C" {
void omp_set_num_threads(int threads) __attribute__((weak));
void dpotrf_(const char *uplo, const int *n, double *a, const int *lda, int *info,
             std::size_t uploLength);
}

namespace {

// How long a library thread waits for work by spinning before it sleeps:
// 2^18 cycles, a tenth of a millisecond, where the library's own 2^28
// (a tenth of a second) burns a core per idle thread after every call and
// after the library starts.
const char *const spinningTime = "18";

// What the libraries are told while they start, chosen before they do and
// read in their constructors; set once before any thread exists, ended by
// startUp.
std::atomic<bool> starting{false};
bool startingTimeout = false;
char startingCount[12];

// True when the entry name=value is one of that name.
bool names(const char *entry, const char *name) {
    while (*name != '\0' && *entry == *name) {
        entry++;
        name++;
    }
    return *name == '\0' && *entry == '=';
}

std::size_t lengthOf(const char *text) {
    std::size_t n = 0;
    while (text[n] != '\0')
        n++;
    return n;
}

// The value of name in a null-ended environment, or null; by hand, as the C
// library is not ready before the libraries start.
const char *valueIn(char **envp, const char *name) {
    for (char **entry = envp; *entry != nullptr; entry++)
        if (names(*entry, name))
            return *entry + lengthOf(name) + 1;
    return nullptr;
}

// Writes count in decimal and a terminating null: at most 12 characters.
void writeCount(char *to, int count) {
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + count % 10);
        count /= 10;
    } while (count > 0 && n < 11);
    while (n > 0)
        *to++ = digits[--n];
    *to = '\0';
}

int coresOfThisProcess() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        int count = CPU_COUNT(&set);
        if (count > 0)
            return count;
    }
    long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

long long addressSpaceLimit() {
    struct rlimit limit;
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return -1;
    return static_cast<long long>(limit.rlim_cur);
}

long long threadStackBytes() {
    struct rlimit limit;
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 8LL << 20;
    return static_cast<long long>(limit.rlim_cur);
}

// What OpenBLAS starts when it is loaded: its own variables in its order of
// preference, else a thread per core, never more than the cores.
int libraryPoolFrom(const char *openblas, const char *gotoblas, const char *omp, int cores) {
    int pool = ThreadLimit::parseCount(openblas);
    if (pool == 0)
        pool = ThreadLimit::parseCount(gotoblas);
    if (pool == 0)
        pool = ThreadLimit::parseCount(omp);
    if (pool == 0 || pool > cores)
        pool = cores;
    return pool;
}

struct Settings {
    int setting = 0;   // TARVELIN_THREADS
    bool valid = true; // TARVELIN_THREADS absent or a positive integer
    int asked = 0;     // the user's OPENBLAS_NUM_THREADS, else OMP_NUM_THREADS, within the cores
    int cores = 1;
    int fitting = 0; // BLAS threads the address space holds, 0 without a limit
};

const Settings &settings() {
    static const Settings read = [] {
        Settings s;
        const char *setting = std::getenv("TARVELIN_THREADS");
        s.setting = ThreadLimit::parseCount(setting);
        s.valid = setting == nullptr || s.setting > 0;
        s.cores = coresOfThisProcess();
        s.asked = ThreadLimit::parseCount(std::getenv("OPENBLAS_NUM_THREADS"));
        if (s.asked == 0)
            s.asked = ThreadLimit::parseCount(std::getenv("OMP_NUM_THREADS"));
        s.asked = std::min(s.asked, s.cores);
        s.fitting = ThreadLimit::blasThreadsFitting(addressSpaceLimit(), threadStackBytes());
        return s;
    }();
    return read;
}

} // namespace

int ThreadLimit::parseCount(const char *text) {
    if (text == nullptr || *text == '\0')
        return 0;
    long value = 0;
    for (const char *c = text; *c != '\0'; c++) {
        if (*c < '0' || *c > '9')
            return 0;
        value = value * 10 + (*c - '0');
        if (value > 4096)
            return 0;
    }
    return static_cast<int>(value);
}

int ThreadLimit::blasThreadsFitting(long long limitBytes, long long stackBytes) {
    if (limitBytes < 0)
        return 0;
    long long perThread = blasBufferBytes + (stackBytes > 0 ? stackBytes : 0);
    long long fitting = limitBytes / 4 / perThread;
    if (fitting < 1)
        return 1;
    return fitting > 4096 ? 4096 : static_cast<int>(fitting);
}

int ThreadLimit::availableCores() {
    return settings().cores;
}

bool ThreadLimit::settingIsValid() {
    return settings().valid;
}

int ThreadLimit::blasThreadsAsked() {
    return settings().asked;
}

int ThreadLimit::maxThreads() {
    const Settings &s = settings();
    if (s.setting > 0)
        return s.setting;
    if (s.asked > 0)
        return s.asked;
    return s.cores;
}

int ThreadLimit::blasPoolBound() {
    int bound = std::min(maxThreads(), settings().cores);
    int fitting = settings().fitting;
    return fitting > 0 && fitting < bound ? fitting : bound;
}

bool ThreadLimit::startUp() {
    // From here on every library reads the environment as the user set it.
    starting.store(false, std::memory_order_relaxed);
    settings();
    if (omp_set_num_threads != nullptr)
        omp_set_num_threads(std::min(maxThreads(), availableCores()));

    if (addressSpaceLimit() < 0)
        return true;
    // The library keeps the buffer it maps on the calling thread's first
    // call and uses it for every later one: mapped now, it cannot fail
    // later when the model has taken the memory. First a mapping of that
    // size of our own, as the library would wait for ever for one it cannot
    // have.
    std::size_t probe = static_cast<std::size_t>(blasBufferBytes + (16LL << 20));
    void *room =
        mmap(nullptr, probe, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED)
        return false;
    munmap(room, probe);
    double one = 1.0;
    int n = 1, info = 0;
    dpotrf_("L", &n, &one, &n, &info, 1);
    return true;
}

int ThreadLimit::libraryStartThreads(const char *openblas, const char *gotoblas, const char *omp,
                                     const char *setting, int cores, int fitting) {
    int pool = libraryPoolFrom(openblas, gotoblas, omp, cores);
    // A count the user asked of the BLAS is for every call; otherwise the
    // program gives no call more than a few threads.
    int asked = parseCount(openblas);
    if (asked == 0)
        asked = parseCount(omp);
    int wanted = asked > 0 ? asked : fewThreads;
    int bound = parseCount(setting);
    if (bound > 0 && bound < wanted)
        wanted = bound;
    if (wanted > cores)
        wanted = cores;
    if (fitting > 0 && fitting < wanted)
        wanted = fitting;
    return wanted < pool ? wanted : 0;
}

void ThreadLimit::chooseLibraryStart(char **envp) {
    if (envp == nullptr)
        return;
    int threads = libraryStartThreads(
        valueIn(envp, "OPENBLAS_NUM_THREADS"), valueIn(envp, "GOTO_NUM_THREADS"),
        valueIn(envp, "OMP_NUM_THREADS"), valueIn(envp, "TARVELIN_THREADS"), coresOfThisProcess(),
        blasThreadsFitting(addressSpaceLimit(), threadStackBytes()));
    if (threads == 0)
        return;
    writeCount(startingCount, threads);
    startingTimeout = valueIn(envp, "OPENBLAS_THREAD_TIMEOUT") == nullptr;
    starting.store(true, std::memory_order_relaxed);
}

const char *ThreadLimit::startingValue(const char *name) {
    if (!starting.load(std::memory_order_relaxed))
        return nullptr;
    if (std::strcmp(name, "OPENBLAS_NUM_THREADS") == 0)
        return startingCount;
    if (startingTimeout && std::strcmp(name, "OPENBLAS_THREAD_TIMEOUT") == 0)
        return spinningTime;
    return nullptr;
}
