#ifndef TARVELIN_INTERPRETER_PARSERS_FRAMEELEMENTPARSERS_H
#define TARVELIN_INTERPRETER_PARSERS_FRAMEELEMENTPARSERS_H

// The parsers of the frame element words of the `element` command.

#include <tcl.h>

class Domain;
class TclModelBuilder;

// "elasticBeamColumn": its words are read relative to startIndex, the
// position of the type word. Plane: beamId iNode jNode A E I <alpha d>
// transTag; spatial: beamId iNode jNode A E G Jx Iy Iz transTag, or beamId
// iNode jNode secTag transTag.
int TclModelBuilder_addElasticBeam(ClientData clientData, Tcl_Interp *interp, int argc,
                                   const char **argv, Domain *theDomain,
                                   TclModelBuilder *theBuilder, int startIndex);

#endif
