/*
 * Runs the analysis as a fixed sequence of reset, positioners, Tcl variables and script. The first
 * step that fails returns -1, so the script is not sourced with a point only partly written.
 */
#include "reliability/TclGFunEvaluator.h"

#include "core/MessageStream.h"
#include "core/Vector.h"
#include "reliability/ExpressionTokens.h"

TclGFunEvaluator::TclGFunEvaluator(Tcl_Interp *passedTclInterp,
                                   ReliabilityModel *passedReliabilityModel,
                                   const char *passedFileName)
    : GFunEvaluator(passedTclInterp, passedReliabilityModel), fileName(passedFileName) {}

int TclGFunEvaluator::runAnalysis(const Vector &x) {
    const char *who = "TclGFunEvaluator::runAnalysis()";
    if (!evalCommand("reset", who))
        return -1;
    if (updatePositioners(x) < 0)
        return -1;
    // The vector counts from 0 and the names from 1: x(0) becomes x_1.
    for (int i = 1; i <= x.Size(); i++) {
        std::string name = "x_" + std::to_string(i);
        if (!expressionTokens::setVariable(theTclInterp, name, x(i - 1))) {
            *consoleStream << who << " - could not set " << name << ": "
                           << Tcl_GetStringResult(theTclInterp) << "\n";
            return -1;
        }
    }
    // The file name is one word whatever characters it holds.
    Tcl_Obj *words[2] = {Tcl_NewStringObj("source", -1),
                         Tcl_NewStringObj(fileName.c_str(), static_cast<int>(fileName.size()))};
    // New Tcl objects start with a reference count of zero; holding a reference keeps them alive
    // through the call.
    for (Tcl_Obj *word : words)
        Tcl_IncrRefCount(word);
    int code = Tcl_EvalObjv(theTclInterp, 2, words, 0);
    // Released before the code is tested, so both outcomes free the words.
    for (Tcl_Obj *word : words)
        Tcl_DecrRefCount(word);
    if (code != TCL_OK) {
        *consoleStream << who << " - sourcing " << fileName
                       << " failed: " << Tcl_GetStringResult(theTclInterp) << "\n";
        return -1;
    }
    return 0;
}

// The expression is ignored: this class reads no responses from the model.
int TclGFunEvaluator::setResponseVariables(const char *) {
    return 0;
}
