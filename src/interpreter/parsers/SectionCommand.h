#ifndef TARVELIN_INTERPRETER_PARSERS_SECTIONCOMMAND_H
#define TARVELIN_INTERPRETER_PARSERS_SECTIONCOMMAND_H

// The `section` command and its companions: `section type tag args...`
// builds one section model and stores it in the builder under the tag. The
// dispatcher looks the type word up in its table (SectionCommand.cpp); the
// fiber-section block (`section Fiber tag {...}` with its `patch`, `fiber`
// and `layer` subcommands) and the fiber-file section (`section OstraFiber`)
// have parsers of their own. A command that fails stores nothing.

#include <tcl.h>

class TclModelBuilder;

int TclModelBuilder_dispatchSection(ClientData clientData, Tcl_Interp *interp, int argc,
                                    const char **argv, TclModelBuilder *theBuilder);

// `section Fiber|fiberSec tag [-GJ GJ] {body}` (FiberSectionCommands.cpp).
int TclModelBuilder_addFiberSection(ClientData clientData, Tcl_Interp *interp, int argc,
                                    const char **argv, TclModelBuilder *theBuilder);
// `patch`, `fiber` and `layer`, valid only while a block's body runs.
int TclModelBuilder_parsePatch(ClientData clientData, Tcl_Interp *interp, int argc,
                               const char **argv, TclModelBuilder *theBuilder);
int TclModelBuilder_parseFiber(ClientData clientData, Tcl_Interp *interp, int argc,
                               const char **argv, TclModelBuilder *theBuilder);
int TclModelBuilder_parseLayer(ClientData clientData, Tcl_Interp *interp, int argc,
                               const char **argv, TclModelBuilder *theBuilder);
// Turns the representation registered under the tag into a fiber section of
// the model's dimension and stores it; 0, or 1 after its message.
int TclModelBuilder_buildFiberSection(TclModelBuilder *theBuilder, int secTag, bool isTorsion,
                                      double GJ);

// `section OstraFiber tag fileName` (FiberFileSection.cpp).
int TclModelBuilder_addOstraFiberSection(ClientData clientData, Tcl_Interp *interp, int argc,
                                         const char **argv, TclModelBuilder *theBuilder);

#endif
