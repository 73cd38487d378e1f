#ifndef TARVELIN_INTERPRETER_PARSERS_YIELDSURFACECOMMANDS_H
#define TARVELIN_INTERPRETER_PARSERS_YIELDSURFACECOMMANDS_H

// The commands of the force-space yield-surface models: `yieldSurface_BC`
// (the surfaces), `ysEvolutionModel` (their evolution rules),
// `plasticMaterial` (the plastic hardening materials the rules are built
// from) and `cyclicModel` (the degradation models of the yield-surface
// beams). Each registers what it builds in the model builder under its tag;
// a command that fails registers nothing.

#include <tcl.h>

class SectionForceDeformation;
class TclModelBuilder;

int TclModelBuilder_dispatchYieldSurfaceBC(ClientData clientData, Tcl_Interp *interp, int argc,
                                           const char **argv, TclModelBuilder *theBuilder);
int TclModelYS_EvolutionCommand(ClientData clientData, Tcl_Interp *interp, int argc,
                                const char **argv, TclModelBuilder *theBuilder);
int TclModelBuilder_dispatchPlasticMaterial(ClientData clientData, Tcl_Interp *interp, int argc,
                                            const char **argv, TclModelBuilder *theBuilder);
int TclModelBuilder_dispatchCyclicModel(ClientData clientData, Tcl_Interp *interp, int argc,
                                        const char **argv, TclModelBuilder *theBuilder);

// The section command's last resort: `section YS_Section2D01|YS_Section2d01
// tag E A Iz ysTag <algo>` and `section YS_Section2D02|YS_Section2d02 tag E
// A Iz maxPlastRot ysTag <algo>`. A new section owned by the caller, or
// null (with a message, except for a type word it does not know).
SectionForceDeformation *TclModelBuilder_addYieldSurfaceSection(ClientData clientData,
                                                                Tcl_Interp *interp, int argc,
                                                                const char **argv,
                                                                TclModelBuilder *theBuilder);

#endif
