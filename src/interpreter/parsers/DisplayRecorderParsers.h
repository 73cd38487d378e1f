#ifndef TARVELIN_INTERPRETER_PARSERS_DISPLAYRECORDERPARSERS_H
#define TARVELIN_INTERPRETER_PARSERS_DISPLAYRECORDERPARSERS_H

// The recorder types that draw into windows: `display` (the model),
// `plot` (columns of a file), `increments` (a solution algorithm's
// iterations, through algorithmRecorder only) and `YsVisual` (an element's
// yield surfaces). Each answers 0 with the new recorder (the caller's), or 1
// with a message and none; 0 with none means the words fitted no form.

#include <tcl.h>

class Domain;
class EquiSolnAlgo;
class Recorder;

namespace parsers {

// True for the four type words.
bool isDisplayRecorderType(const char *type);

int createDisplayRecorder(Tcl_Interp *interp, int argc, const char **argv, Domain &theDomain,
                          EquiSolnAlgo *theAlgorithm, Recorder *&theRecorder);

} // namespace parsers

#endif
