#ifndef TARVELIN_INTERPRETER_PARSERS_DISPLAYRECORDERPARSERS_H
#define TARVELIN_INTERPRETER_PARSERS_DISPLAYRECORDERPARSERS_H

// The recorder types that draw into windows: `display` (the model),
// `plot` (columns of a file), `increments` (a solution algorithm's
// iterations, through algorithmRecorder only) and `YsVisual` (an element's
// yield surfaces): the branches of the recorder factory for their type
// words. Each answers 0 with the new recorder (the caller's), or 1 with a
// message and none; 0 with none means the words fitted no form.

#include <tcl.h>

class Domain;
class EquiSolnAlgo;
class Recorder;

namespace parsers {

// recorder display title xLoc yLoc pixelsX pixelsY <-wipe | -file fileName>
int displayRecorder(Tcl_Interp *interp, int argc, const char **argv, Domain &theDomain,
                    EquiSolnAlgo *theAlgorithm, Recorder *&theRecorder);
// recorder plot fileName windowTitle xLoc yLoc pixelsX pixelsY -columns colX colY ... <-dT dT>
int filePlotter(Tcl_Interp *interp, int argc, const char **argv, Domain &theDomain,
                EquiSolnAlgo *theAlgorithm, Recorder *&theRecorder);
// algorithmRecorder increments windowTitle xLoc yLoc pixelsX pixelsY <-file fileName> <-display>
int algorithmIncrements(Tcl_Interp *interp, int argc, const char **argv, Domain &theDomain,
                        EquiSolnAlgo *theAlgorithm, Recorder *&theRecorder);
// recorder YsVisual eleTag title scale xLoc yLoc pixelsX pixelsY
int ysVisualRecorder(Tcl_Interp *interp, int argc, const char **argv, Domain &theDomain,
                     EquiSolnAlgo *theAlgorithm, Recorder *&theRecorder);

} // namespace parsers

#endif
