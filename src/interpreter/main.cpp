/*
 * Runs the interpreter once the thread limit has started: a failed start ends the process with
 * status 1, whereas an invalid thread setting draws a warning and the run goes on.
 */
#include "core/MessageStream.h"
#include "core/ThreadLimit.h"
#include "interpreter/InterpreterMain.h"

// The BLAS library's pool is chosen before main (ProgramStart.cpp).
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
