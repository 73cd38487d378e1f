#ifndef TARVELIN_INTERPRETER_COMMANDS_H
#define TARVELIN_INTERPRETER_COMMANDS_H

// The command layer: the start-up commands and the analysis objects they own.

#include <tcl.h>

// Registers every start-up command and `model`; 0 on success.
int registerStartupCommands(Tcl_Interp *interp);

#endif
