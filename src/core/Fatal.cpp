#include "core/Fatal.h"

#include <cstdio>
#include <cstdlib>

#include "core/MessageStream.h"

void fatal(const std::string &message) {
    *consoleStream << message;
    // The stream may buffer; the message must be out before the process goes.
    std::fflush(nullptr);
    std::exit(-1);
}
