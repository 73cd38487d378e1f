#ifndef TARVELIN_INTERPRETER_BUILDER_MODELBUILDINGCOMMANDS_H
#define TARVELIN_INTERPRETER_BUILDER_MODELBUILDINGCOMMANDS_H

// The handlers of the builder's words that put nodes, masses, constraints,
// loads and load patterns into the Domain. The builder registers them; they
// reach the builder and its Domain through theTclBuilderState.

#include <tcl.h>

int TclModelBuilder_addNode(ClientData, Tcl_Interp *, int argc, const char **argv);
int TclModelBuilder_addMass(ClientData, Tcl_Interp *, int argc, const char **argv);
int TclModelBuilder_addFix(ClientData, Tcl_Interp *, int argc, const char **argv);
int TclModelBuilder_addFixX(ClientData, Tcl_Interp *, int argc, const char **argv);
int TclModelBuilder_addFixY(ClientData, Tcl_Interp *, int argc, const char **argv);
int TclModelBuilder_addFixZ(ClientData, Tcl_Interp *, int argc, const char **argv);
int TclModelBuilder_addSP(ClientData, Tcl_Interp *, int argc, const char **argv);
int TclModelBuilder_addImposedMotionSP(ClientData, Tcl_Interp *, int argc, const char **argv);
int TclModelBuilder_addEqualDOF(ClientData, Tcl_Interp *, int argc, const char **argv);
int TclModelBuilder_addMP(ClientData, Tcl_Interp *, int argc, const char **argv);
int TclModelBuilder_addNodalLoad(ClientData, Tcl_Interp *, int argc, const char **argv);
int TclModelBuilder_addElementalLoad(ClientData, Tcl_Interp *, int argc, const char **argv);

// The block meshers (BlockCommands.cpp).
int TclModelBuilder_doBlock2D(ClientData, Tcl_Interp *, int argc, const char **argv);
int TclModelBuilder_doBlock3D(ClientData, Tcl_Interp *, int argc, const char **argv);

int TclModelBuilder_addPattern(ClientData, Tcl_Interp *, int argc, const char **argv);
int TclModelBuilder_addGroundMotion(ClientData, Tcl_Interp *, int argc, const char **argv);

class MultiSupportPattern;
// The multiple-support pattern whose body is running, while it is still in
// the Domain; null otherwise.
MultiSupportPattern *getCurrentMultiSupportPattern();

#endif
