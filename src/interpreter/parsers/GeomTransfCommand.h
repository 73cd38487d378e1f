#ifndef TARVELIN_INTERPRETER_PARSERS_GEOMTRANSFCOMMAND_H
#define TARVELIN_INTERPRETER_PARSERS_GEOMTRANSFCOMMAND_H

// The `geomTransf` command: a coordinate transformation of frame elements
// (Linear, PDelta or Corotational, with optional rigid joint offsets),
// registered in the builder under its tag. The model's dimensions choose
// the plane or the spatial form; the spatial one also takes the vector that
// fixes the local x-z plane.

#include <tcl.h>

class Domain;
class TclModelBuilder;

int addGeomTransf(ClientData clientData, Tcl_Interp *interp, int argc, const char **argv,
                  Domain *theDomain, TclModelBuilder *theBuilder);

#endif
