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

// "nonlinearBeamColumn": a force-based element with Lobatto points;
// "dispBeamColumn": a displacement-based element with Gauss points;
// "forceBeamColumn": a force-based element with the integration rule its
// form word names; "beamWithHinges", "beamWithHinges2", "beamWithHinges3":
// a force-based element with plastic hinges at its ends. Fixed word
// positions, the element tag is word 2.
int TclModelBuilder_addFrameElement(ClientData clientData, Tcl_Interp *interp, int argc,
                                    const char **argv, Domain *theDomain,
                                    TclModelBuilder *theBuilder);
int TclModelBuilder_addDispBeamColumn(ClientData clientData, Tcl_Interp *interp, int argc,
                                      const char **argv, Domain *theDomain,
                                      TclModelBuilder *theBuilder);
int TclModelBuilder_addForceBeamColumn(ClientData clientData, Tcl_Interp *interp, int argc,
                                       const char **argv, Domain *theDomain,
                                       TclModelBuilder *theBuilder);
int addBeamWithHinges(ClientData clientData, Tcl_Interp *interp, int argc, const char **argv,
                      Domain *theDomain, TclModelBuilder *theBuilder);

#endif
