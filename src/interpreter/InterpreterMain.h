#ifndef TARVELIN_INTERPRETER_INTERPRETERMAIN_H
#define TARVELIN_INTERPRETER_INTERPRETERMAIN_H

// The life of the process: the banner, the interpreter, the script or the
// prompt loop, and the final "exit %d".

#include <tcl.h>

typedef int (*AppInitHook)(Tcl_Interp *interp);

// Never returns: it ends by evaluating "exit <code>".
void interpreterMain(int argc, char **argv, AppInitHook appInit);

// Tcl_Init, the start-up commands and the rc file name; 0 or 1.
int appInit(Tcl_Interp *interp);

#endif
