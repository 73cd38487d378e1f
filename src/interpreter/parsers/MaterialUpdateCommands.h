#ifndef TARVELIN_INTERPRETER_PARSERS_MATERIALUPDATECOMMANDS_H
#define TARVELIN_INTERPRETER_PARSERS_MATERIALUPDATECOMMANDS_H

// `updateMaterialStage -material tag -stage value` and `updateParameter
// -material tag -refG|-refB value`: change a registered soil prototype
// (the multi-yield soils and the fluid-solid porous material, which pass
// the change on to their copies) through its updateParameter; the stage
// also reaches the liquefiable pile springs of the tag. Any other material
// is refused, and so is an update the material cannot take.

#include <tcl.h>

class TclModelBuilder;

int TclModelBuilder_updateMaterialStage(ClientData clientData, Tcl_Interp *interp, int argc,
                                        const char **argv, TclModelBuilder *theBuilder);
int TclModelBuilder_updateParameter(ClientData clientData, Tcl_Interp *interp, int argc,
                                    const char **argv, TclModelBuilder *theBuilder);

#endif
