#ifndef TARVELIN_INTERPRETER_PARSERS_ELEMENTCOMMAND_H
#define TARVELIN_INTERPRETER_PARSERS_ELEMENTCOMMAND_H

// The `element` command: the dispatcher chooses the parser of the element
// family by the type word (the second word) and returns its result. Each
// parser reads its words, looks up the materials it names in the builder,
// builds one element and adds it to the Domain; a command that fails
// creates nothing.

#include <tcl.h>

class Domain;
class TclModelBuilder;

int TclModelBuilder_dispatchElement(ClientData clientData, Tcl_Interp *interp, int argc,
                                    const char **argv, Domain *theDomain,
                                    TclModelBuilder *theBuilder);

// "truss": its words are read relative to startIndex, the position of the
// type word.
int TclModelBuilder_addTruss(ClientData clientData, Tcl_Interp *interp, int argc, const char **argv,
                             Domain *theDomain, TclModelBuilder *theBuilder, int startIndex);

// "zeroLength": fixed positions, the element tag is word 2.
int TclModelBuilder_addZeroLength(ClientData clientData, Tcl_Interp *interp, int argc,
                                  const char **argv, Domain *theDomain,
                                  TclModelBuilder *theBuilder);

#endif
