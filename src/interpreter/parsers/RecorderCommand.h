#ifndef TARVELIN_INTERPRETER_PARSERS_RECORDERCOMMAND_H
#define TARVELIN_INTERPRETER_PARSERS_RECORDERCOMMAND_H

// The `recorder` command: the factory reads the type word and the options
// and makes one recorder; the command hands it to the Domain, which calls it
// at every commit and owns it from then on.

#include <tcl.h>

#include "interpreter/builder/WordTable.h"

class Domain;
class EquiSolnAlgo;
class Recorder;

int TclRecorderCommand(ClientData clientData, Tcl_Interp *interp, int argc, const char **argv,
                       Domain &theDomain);

// The `algorithmRecorder` command: the same factory, the recorder going to
// the solution algorithm, which records it after every iteration. Without an
// algorithm it does nothing.
int TclAlgorithmRecorderCommand(ClientData clientData, Tcl_Interp *interp, int argc,
                                const char **argv, Domain &theDomain, EquiSolnAlgo *theAlgorithm);

// 0 with the new recorder (the caller's) in theRecorder, or 1 with a message
// and no recorder. The algorithm serves only recorders of solution steps.
int TclCreateRecorder(Tcl_Interp *interp, int argc, const char **argv, Domain &theDomain,
                      EquiSolnAlgo *theAlgorithm, Recorder *&theRecorder);

// The factory's branch for one type word, with the factory's arguments and
// result. A new recorder type is one row of recorderParsers and its branch.
typedef int (*RecorderParser)(Tcl_Interp *interp, int argc, const char **argv, Domain &theDomain,
                              EquiSolnAlgo *theAlgorithm, Recorder *&theRecorder);
typedef WordRow<RecorderParser> RecorderParserRow;

extern const WordTable<RecorderParserRow> recorderParsers;

#endif
