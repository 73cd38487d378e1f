#include "core/MessageStream.h"
#include "core/ThreadLimit.h"
#include "interpreter/InterpreterMain.h"

namespace {

// Runs before any library starts, so that the BLAS library starts no more
// threads than the thread setting and the address-space limit allow.
void boundThreadPools(int, char **argv, char **envp) {
    ThreadLimit::restartWithinLimits(argv, envp);
}

__attribute__((section(".preinit_array"),
               used)) void (*const boundThreadPoolsFirst)(int, char **, char **) = boundThreadPools;

} // namespace

int main(int argc, char **argv) {
    if (!ThreadLimit::startUp()) {
        *consoleStream << "WARNING tarvelin - ran out of memory: the address-space limit"
                       << " (ulimit -v) leaves no room for the BLAS library's work buffer\n";
        return 1;
    }
    if (!ThreadLimit::settingIsValid())
        *consoleStream << "WARNING TARVELIN_THREADS must be a positive integer - ignored\n";
    interpreterMain(argc, argv, appInit);
    return 0;
}
