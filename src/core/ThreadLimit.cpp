#include "core/ThreadLimit.h"

#include <cstdlib>
#include <string>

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

// The marker the program puts into its own environment when it starts
// itself again: 'T' when it added OPENBLAS_THREAD_TIMEOUT as well, '-' when
// not, then the user's own OPENBLAS_NUM_THREADS (nothing when there was
// none). startUp puts back what the user had.
const char *const markerName = "TARVELIN_BLAS_POOL";

// How long a library thread waits for work by spinning before it sleeps:
// 2^18 cycles, a tenth of a millisecond, where the library's own 2^28
// (a tenth of a second) burns a core per idle thread after every call and
// after the library starts.
const char *const spinningTime = "18";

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
// library is not ready when the program restarts itself.
const char *valueIn(char **envp, const char *name) {
    for (char **entry = envp; *entry != nullptr; entry++)
        if (names(*entry, name))
            return *entry + lengthOf(name) + 1;
    return nullptr;
}

char *copyInto(char *to, const char *text) {
    while (*text != '\0')
        *to++ = *text++;
    return to;
}

char *writeCount(char *to, int count) {
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + count % 10);
        count /= 10;
    } while (count > 0 && n < 11);
    while (n > 0)
        *to++ = digits[--n];
    return to;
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
    int asked = 0;     // the user's OPENBLAS_NUM_THREADS, else OMP_NUM_THREADS
    int cores = 1;
    int fitting = 0; // BLAS threads the address space holds, 0 without a limit
};

const Settings &settings() {
    static const Settings read = [] {
        Settings s;
        const char *setting = std::getenv("TARVELIN_THREADS");
        s.setting = ThreadLimit::parseCount(setting);
        s.valid = setting == nullptr || s.setting > 0;
        // After a restart OPENBLAS_NUM_THREADS is the program's; the user's
        // own is in the marker.
        const char *marker = std::getenv(markerName);
        s.asked = ThreadLimit::parseCount(marker != nullptr && marker[0] != '\0'
                                              ? marker + 1
                                              : std::getenv("OPENBLAS_NUM_THREADS"));
        if (s.asked == 0)
            s.asked = ThreadLimit::parseCount(std::getenv("OMP_NUM_THREADS"));
        s.cores = coresOfThisProcess();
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
    int bound = maxThreads();
    int fitting = settings().fitting;
    return fitting > 0 && fitting < bound ? fitting : bound;
}

bool ThreadLimit::startUp() {
    settings();
    const char *marker = std::getenv(markerName);
    if (marker != nullptr && marker[0] != '\0') {
        std::string own = marker + 1;
        if (marker[0] == 'T')
            unsetenv("OPENBLAS_THREAD_TIMEOUT");
        if (own.empty())
            unsetenv("OPENBLAS_NUM_THREADS");
        else
            setenv("OPENBLAS_NUM_THREADS", own.c_str(), 1);
        unsetenv(markerName);
    }
    if (omp_set_num_threads != nullptr)
        omp_set_num_threads(maxThreads());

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

void ThreadLimit::restartWithinLimits(char **argv, char **envp) {
    if (argv == nullptr || argv[0] == nullptr || envp == nullptr)
        return;
    // Started again already (or the marker set by hand): never a loop.
    if (valueIn(envp, markerName) != nullptr)
        return;
    const char *openblas = valueIn(envp, "OPENBLAS_NUM_THREADS");
    int cores = coresOfThisProcess();
    int pool = libraryPoolFrom(openblas, valueIn(envp, "GOTO_NUM_THREADS"),
                               valueIn(envp, "OMP_NUM_THREADS"), cores);
    // A count the user asked of the BLAS is for every call; otherwise the
    // program gives no call more than a few threads.
    int asked = parseCount(openblas);
    if (asked == 0)
        asked = parseCount(valueIn(envp, "OMP_NUM_THREADS"));
    int wanted = asked > 0 ? asked : fewThreads;
    int setting = parseCount(valueIn(envp, "TARVELIN_THREADS"));
    if (setting > 0 && setting < wanted)
        wanted = setting;
    if (wanted > cores)
        wanted = cores;
    int fitting = blasThreadsFitting(addressSpaceLimit(), threadStackBytes());
    if (fitting > 0 && fitting < wanted)
        wanted = fitting;
    if (wanted >= pool)
        return;

    // The new environment: every entry but OPENBLAS_NUM_THREADS, then the
    // count, the spinning time unless the user set one, and the marker.
    std::size_t entries = 0;
    for (char **e = envp; *e != nullptr; e++)
        entries++;
    const char *own = openblas != nullptr ? openblas : "";
    bool addTimeout = valueIn(envp, "OPENBLAS_THREAD_TIMEOUT") == nullptr;
    std::size_t bytes = (entries + 4) * sizeof(char *) + 128 + lengthOf(markerName) + lengthOf(own);
    void *block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        return;
    char **env = static_cast<char **>(block);
    char *text = reinterpret_cast<char *>(env + entries + 4);
    std::size_t k = 0;
    for (char **e = envp; *e != nullptr; e++)
        if (!names(*e, "OPENBLAS_NUM_THREADS"))
            env[k++] = *e;
    env[k++] = text;
    text = writeCount(copyInto(text, "OPENBLAS_NUM_THREADS="), wanted);
    *text++ = '\0';
    if (addTimeout) {
        env[k++] = text;
        text = copyInto(copyInto(text, "OPENBLAS_THREAD_TIMEOUT="), spinningTime);
        *text++ = '\0';
    }
    env[k++] = text;
    text = copyInto(copyInto(text, markerName), addTimeout ? "=T" : "=-");
    text = copyInto(text, own);
    *text = '\0';
    env[k] = nullptr;
    execve("/proc/self/exe", argv, env);
    // Not started again (no /proc): the program runs with the library's pool.
    munmap(block, bytes);
}
