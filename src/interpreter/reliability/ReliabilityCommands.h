#ifndef TARVELIN_INTERPRETER_RELIABILITY_RELIABILITYCOMMANDS_H
#define TARVELIN_INTERPRETER_RELIABILITY_RELIABILITYCOMMANDS_H

// The handlers of the 36 reliability commands and the helpers they share.
// Every message goes to the console stream; a handler answers TCL_OK or
// TCL_ERROR and sets no interpreter result.

#include <tcl.h>

#include "core/MessageStream.h"
#include "interpreter/builder/TclCommand.h"

class ReliabilityAnalysis;

// Random variables and correlation (RandomVariableCommands.cpp).
int TclReliabilityModelBuilder_addRandomVariable(ClientData, Tcl_Interp *, int, const char **);
int TclReliabilityModelBuilder_addCorrelate(ClientData, Tcl_Interp *, int, const char **);
int TclReliabilityModelBuilder_correlateGroup(ClientData, Tcl_Interp *, int, const char **);
int TclReliabilityModelBuilder_correlationStructure(ClientData, Tcl_Interp *, int, const char **);

// Limit-state functions and positioners (LimitStateCommands.cpp).
int TclReliabilityModelBuilder_addLimitState(ClientData, Tcl_Interp *, int, const char **);
int TclReliabilityModelBuilder_addRandomVariablePositioner(ClientData, Tcl_Interp *, int,
                                                           const char **);
int TclReliabilityModelBuilder_addParameterPositioner(ClientData, Tcl_Interp *, int, const char **);

// The random-process items (RandomProcessCommands.cpp).
int TclReliabilityModelBuilder_addModulatingFunction(ClientData, Tcl_Interp *, int, const char **);
int TclReliabilityModelBuilder_addFilter(ClientData, Tcl_Interp *, int, const char **);
int TclReliabilityModelBuilder_addSpectrum(ClientData, Tcl_Interp *, int, const char **);

// Analysis tools (AnalysisToolCommands.cpp).
int TclReliabilityModelBuilder_addFindDesignPointAlgorithm(ClientData, Tcl_Interp *, int,
                                                           const char **);
int TclReliabilityModelBuilder_addStartPoint(ClientData, Tcl_Interp *, int, const char **);
int TclReliabilityModelBuilder_addRootFinding(ClientData, Tcl_Interp *, int, const char **);
int TclReliabilityModelBuilder_addGFunEvaluator(ClientData, Tcl_Interp *, int, const char **);
int TclReliabilityModelBuilder_addGradGEvaluator(ClientData, Tcl_Interp *, int, const char **);
int TclReliabilityModelBuilder_addStepSizeRule(ClientData, Tcl_Interp *, int, const char **);
int TclReliabilityModelBuilder_addSearchDirection(ClientData, Tcl_Interp *, int, const char **);
int TclReliabilityModelBuilder_addHessianApproximation(ClientData, Tcl_Interp *, int,
                                                       const char **);
int TclReliabilityModelBuilder_addMeritFunctionCheck(ClientData, Tcl_Interp *, int, const char **);
int TclReliabilityModelBuilder_addReliabilityConvergenceCheck(ClientData, Tcl_Interp *, int,
                                                              const char **);
int TclReliabilityModelBuilder_addProbabilityTransformation(ClientData, Tcl_Interp *, int,
                                                            const char **);
int TclReliabilityModelBuilder_addFindCurvatures(ClientData, Tcl_Interp *, int, const char **);
int TclReliabilityModelBuilder_addRandomNumberGenerator(ClientData, Tcl_Interp *, int,
                                                        const char **);

// Running analyses and the utilities (AnalysisRunCommands.cpp).
int TclReliabilityModelBuilder_runFORMAnalysis(ClientData, Tcl_Interp *, int, const char **);
int TclReliabilityModelBuilder_runFOSMAnalysis(ClientData, Tcl_Interp *, int, const char **);
int TclReliabilityModelBuilder_runParametricReliabilityAnalysis(ClientData, Tcl_Interp *, int,
                                                                const char **);
int TclReliabilityModelBuilder_runGFunVizAnalysis(ClientData, Tcl_Interp *, int, const char **);
int TclReliabilityModelBuilder_runOutCrossingAnalysis(ClientData, Tcl_Interp *, int, const char **);
int TclReliabilityModelBuilder_runSORMAnalysis(ClientData, Tcl_Interp *, int, const char **);
int TclReliabilityModelBuilder_runSystemAnalysis(ClientData, Tcl_Interp *, int, const char **);
int TclReliabilityModelBuilder_runSamplingAnalysis(ClientData, Tcl_Interp *, int, const char **);
int TclReliabilityModelBuilder_tempCommand(ClientData, Tcl_Interp *, int, const char **);
int TclReliabilityModelBuilder_inputCheck(ClientData, Tcl_Interp *, int, const char **);
int TclReliabilityModelBuilder_getMean(ClientData, Tcl_Interp *, int, const char **);
int TclReliabilityModelBuilder_getStdv(ClientData, Tcl_Interp *, int, const char **);
int TclReliabilityModelBuilder_rvReduction(ClientData, Tcl_Interp *, int, const char **);

namespace reliabilityCommands {

// The word at position i, or null past the last word: a missing word reads
// as an unreadable one.
inline const char *wordAt(int argc, const char **argv, int i) {
    return i < argc ? argv[i] : nullptr;
}

// Tcl_GetInt and Tcl_GetDouble on a word that may be missing.
bool readInt(Tcl_Interp *interp, const char *word, int &value);
bool readDouble(Tcl_Interp *interp, const char *word, double &value);
bool isWord(const char *word, const char *expected);

// The type word of a tool command as the command's table has it, or null
// for a word the table does not have: the table of ReliabilityTypeWords.cpp
// alone decides which types each command takes, so that a type word the
// table lacks is refused as unknown.
const char *knownType(const char *command, const char *word);

// Writes the message ("Need ... before ... can be created") and a line end
// when the slot is empty; true when it is filled.
template <class Slot> bool have(const Slot &slot, const char *message) {
    if (slot)
        return true;
    *consoleStream << message << "\n";
    return false;
}

// The run commands evaluate `inputCheck` for its messages only.
void checkInput(Tcl_Interp *interp);

// True when every correlation coefficient of the model joins two random
// variables that exist; otherwise writes which coefficient names which
// missing variable. `correlate` accepts variables defined later, so this is
// asked where the coefficients are first used.
bool correlationsJoinVariables();

// Runs the analysis just stored in its slot; a failed analysis is a failed
// command, and so is a correlation naming a missing random variable.
int run(ReliabilityAnalysis &analysis);

} // namespace reliabilityCommands

#endif
