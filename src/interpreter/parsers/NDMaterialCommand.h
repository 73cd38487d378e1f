#ifndef TARVELIN_INTERPRETER_PARSERS_NDMATERIALCOMMAND_H
#define TARVELIN_INTERPRETER_PARSERS_NDMATERIALCOMMAND_H

// The `nDMaterial` command: `nDMaterial type tag args...` builds one
// continuum material and stores it in the builder under its tag. The type
// words are rows of ndMaterialParsers; a word the table does not build is
// offered to the routine-backed continuum parser (skelmMaterialParsers),
// and what nobody builds ends with "WARNING count not create nDMaterial: ".
// A new continuum material word is one row and its parse function.

#include <tcl.h>

#include "interpreter/builder/WordTable.h"

class NDMaterial;
class TclModelBuilder;

int TclModelBuilder_dispatchNDMaterial(ClientData clientData, Tcl_Interp *interp, int argc,
                                       const char **argv, TclModelBuilder *theBuilder);

// The parse function of one type word: TCL_OK with the new material (the
// caller's) in theMaterial, or TCL_ERROR having written why and made
// nothing.
typedef int (*NDMaterialParser)(ClientData clientData, Tcl_Interp *interp, int argc,
                                const char **argv, TclModelBuilder &theBuilder,
                                NDMaterial *&theMaterial);
typedef WordRow<NDMaterialParser> NDMaterialParserRow;
typedef WordTable<NDMaterialParserRow> NDMaterialTable;

extern const NDMaterialTable ndMaterialParsers;
extern const NDMaterialTable skelmMaterialParsers;

// The routine-backed continuum materials: a new material, or null (with a
// message for wrong input, silently for a word it does not own).
NDMaterial *TclModelBuilder_addSkelmMaterial(ClientData clientData, Tcl_Interp *interp, int argc,
                                             const char **argv, TclModelBuilder *theBuilder);

#endif
