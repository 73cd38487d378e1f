#ifndef TARVELIN_INTERPRETER_PARSERS_MATERIALUPDATECOMMANDS_H
#define TARVELIN_INTERPRETER_PARSERS_MATERIALUPDATECOMMANDS_H

// `updateMaterialStage -material tag -stage value` and `updateParameter
// -material tag -refG|-refB value`: change a registered continuum prototype
// (the soil materials, which pass the change on to their copies) through its
// updateParameter.

#include <tcl.h>

class TclModelBuilder;

int TclModelBuilder_updateMaterialStage(ClientData clientData, Tcl_Interp *interp, int argc,
                                        const char **argv, TclModelBuilder *theBuilder);
int TclModelBuilder_updateParameter(ClientData clientData, Tcl_Interp *interp, int argc,
                                    const char **argv, TclModelBuilder *theBuilder);

#endif
