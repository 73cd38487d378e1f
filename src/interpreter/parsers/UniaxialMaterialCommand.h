#ifndef TARVELIN_INTERPRETER_PARSERS_UNIAXIALMATERIALCOMMAND_H
#define TARVELIN_INTERPRETER_PARSERS_UNIAXIALMATERIALCOMMAND_H

// The `uniaxialMaterial` command and the further parsers it hands unknown
// type words to, in this order: the two routine families, the Pinching model
// and the soil springs. The dispatcher stores what a parser builds in the
// builder's registry; the further parsers return a new material (the
// caller's) or null, for a word they do not own as for wrong input.

#include <tcl.h>

class Domain;
class TclModelBuilder;
class UniaxialMaterial;

int TclModelBuilder_dispatchUniaxialMaterial(ClientData clientData, Tcl_Interp *interp, int argc,
                                             const char **argv, TclModelBuilder *theBuilder,
                                             Domain *theDomain);

UniaxialMaterial *TclModelBuilder_addTorvaneMaterial(ClientData clientData, Tcl_Interp *interp,
                                                     int argc, const char **argv,
                                                     TclModelBuilder *theBuilder);
UniaxialMaterial *TclModelBuilder_addBreloMaterial(ClientData clientData, Tcl_Interp *interp,
                                                   int argc, const char **argv,
                                                   TclModelBuilder *theBuilder);
UniaxialMaterial *TclModelBuilder_addPinchingMaterial(ClientData clientData, Tcl_Interp *interp,
                                                      int argc, const char **argv,
                                                      TclModelBuilder *theBuilder);
UniaxialMaterial *TclModelBuilder_addSoilSpringMaterial(ClientData clientData, Tcl_Interp *interp,
                                                        int argc, const char **argv,
                                                        TclModelBuilder *theBuilder,
                                                        Domain *theDomain);

#endif
