// What a program of this system does before its libraries start: it
// chooses the BLAS library's starting pool and tells the library when it
// asks. Linked into tarvelin and into the benchmarks that run as it does
// (the object library tarvelin_program_start), once in each.

#include <cstring>

#include <unistd.h>

#include "core/ThreadLimit.h"

namespace {

// Runs before any library starts, so that the BLAS library starts no more
// threads than the thread setting and the address-space limit allow.
void boundThreadPools(int, char **, char **envp) {
    ThreadLimit::chooseLibraryStart(envp);
}

__attribute__((section(".preinit_array"),
               used)) void (*const boundThreadPoolsFirst)(int, char **, char **) = boundThreadPools;

} // namespace

// The program's own getenv, which every library calls in place of the C
// library's (the program's definitions come first). The BLAS library reads
// its thread count in its constructor, after the C library has set its
// environment and before main: the only way to give it the bounded count
// without changing the environment, or starting the program a second time,
// is to answer its question. Otherwise the lookup is the C library's: the
// first entry "name=value" of the environment.
extern "C" char *getenv(const char *name) noexcept {
    if (const char *value = ThreadLimit::startingValue(name))
        return const_cast<char *>(value);
    std::size_t length = std::strlen(name);
    if (length == 0 || environ == nullptr)
        return nullptr;
    for (char **entry = environ; *entry != nullptr; entry++)
        if (std::strncmp(*entry, name, length) == 0 && (*entry)[length] == '=')
            return *entry + length + 1;
    return nullptr;
}
