/*
 * Declares three parsers with one common signature, the same one the other material parsers of the
 * command use, each returning TCL_OK or TCL_ERROR.
 */
#ifndef TARVELIN_INTERPRETER_PARSERS_SOILMATERIALPARSERS_H
#define TARVELIN_INTERPRETER_PARSERS_SOILMATERIALPARSERS_H

// The soil rows of the nDMaterial command: the pressure-independent and
// pressure-dependent multi-yield soils and the fluid-solid porous material.

#include "interpreter/parsers/NDMaterialCommand.h"

// theMaterial is set only on TCL_OK; on TCL_ERROR a message has been written or the material found
// itself incomplete.
int TclModelBuilder_addPressureIndependMultiYield(ClientData clientData, Tcl_Interp *interp,
                                                  int argc, const char **argv,
                                                  TclModelBuilder &theBuilder,
                                                  NDMaterial *&theMaterial);
int TclModelBuilder_addPressureDependMultiYield(ClientData clientData, Tcl_Interp *interp, int argc,
                                                const char **argv, TclModelBuilder &theBuilder,
                                                NDMaterial *&theMaterial);
// The soil named by soilMatTag must already be in theBuilder.
int TclModelBuilder_addFluidSolidPorous(ClientData clientData, Tcl_Interp *interp, int argc,
                                        const char **argv, TclModelBuilder &theBuilder,
                                        NDMaterial *&theMaterial);

#endif
