#include "interpreter/commands.h"

#include "core/MessageStream.h"

int registerStartupCommands(Tcl_Interp *) {
    // Both notation requests: doubles print in general notation.
    consoleStream->setFloatField(1);
    consoleStream->setFloatField(0);
    return 0;
}
