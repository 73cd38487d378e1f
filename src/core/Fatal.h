#ifndef TARVELIN_CORE_FATAL_H
#define TARVELIN_CORE_FATAL_H

// The one way the system ends the process on an error: where an object
// cannot go on and nothing can refuse the operation on its behalf, it writes
// its message on the console stream and ends the program with status -1
// (255 to the shell). Everything that can fail a command instead returns an
// error; this is for what cannot.

#include <string>

[[noreturn]] void fatal(const std::string &message);

#endif
