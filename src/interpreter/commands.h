#ifndef TARVELIN_INTERPRETER_COMMANDS_H
#define TARVELIN_INTERPRETER_COMMANDS_H

// The command layer: the start-up commands, the model they work on and the
// analysis objects they own.

#include <tcl.h>

class Domain;
class FEM_ObjectBroker;

// The one model of the process and the broker that rebuilds saved objects.
extern Domain theDomain;
extern FEM_ObjectBroker &theBroker;

// Registers every start-up command and `model`; 0 on success.
int registerStartupCommands(Tcl_Interp *interp);

#endif
