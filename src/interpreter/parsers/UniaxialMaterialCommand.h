#ifndef TARVELIN_INTERPRETER_PARSERS_UNIAXIALMATERIALCOMMAND_H
#define TARVELIN_INTERPRETER_PARSERS_UNIAXIALMATERIALCOMMAND_H

// The `uniaxialMaterial` command and the further parsers it hands unknown
// type words to, in this order: the two routine families, the Pinching model
// and the soil springs. The dispatcher stores what a parser builds in the
// builder's registry; the further parsers return a new material (the
// caller's) or null, for a word they do not own as for wrong input.
//
// Every type word is a row of one of the tables below, with its parse
// function: the command's own words in uniaxialMaterialParsers, each
// further parser's words in its own table. A new material word is one row
// and its parse function.

#include <tcl.h>

#include "interpreter/builder/WordTable.h"

class Domain;
class TclModelBuilder;
class UniaxialMaterial;

int TclModelBuilder_dispatchUniaxialMaterial(ClientData clientData, Tcl_Interp *interp, int argc,
                                             const char **argv, TclModelBuilder *theBuilder,
                                             Domain *theDomain);

// The parse function of one type word: TCL_OK with the new material (the
// caller's) in theMaterial, or TCL_ERROR having written why and made
// nothing. The Domain serves only the springs coupled to soil elements.
typedef int (*UniaxialMaterialParser)(ClientData clientData, Tcl_Interp *interp, int argc,
                                      const char **argv, TclModelBuilder &theBuilder,
                                      Domain *theDomain, UniaxialMaterial *&theMaterial);
typedef WordRow<UniaxialMaterialParser> UniaxialMaterialParserRow;
typedef WordTable<UniaxialMaterialParserRow> UniaxialMaterialTable;

// The command's own words (UniaxialMaterialCommand.cpp); a row found here
// decides the command.
extern const UniaxialMaterialTable uniaxialMaterialParsers;

// The words of the further parsers (UniaxialMaterialParsers.cpp; the two
// routine families in RoutineMaterialParsers.cpp).
extern const UniaxialMaterialTable torvaneMaterialParsers;
extern const UniaxialMaterialTable breloMaterialParsers;
extern const UniaxialMaterialTable pinchingMaterialParsers;
extern const UniaxialMaterialTable soilSpringMaterialParsers;

// What every further parser does with a word: the common start (enough
// words, an integer tag, else a warning with the echo of the command), then
// its table; a new material or null.
UniaxialMaterial *offerToFurtherParser(const UniaxialMaterialTable &table, ClientData clientData,
                                       Tcl_Interp *interp, int argc, const char **argv,
                                       TclModelBuilder &theBuilder, Domain *theDomain);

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
