#ifndef TARVELIN_INTERPRETER_PARSERS_DISPLAYCOMMANDS_H
#define TARVELIN_INTERPRETER_PARSERS_DISPLAYCOMMANDS_H

// The view commands of the model display: vrp, vpn, vup, viewWindow, plane,
// projection, fill, prp, port, display, clearImage and saveImage. They act on
// the current display recorder and do nothing (successfully) while there is
// none. `recorder display` registers them; they stay registered after the
// recorder is gone.

#include <tcl.h>

void registerDisplayCommands(Tcl_Interp *interp);

#endif
