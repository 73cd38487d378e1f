/*
 * Takes the process from its banner to its exit code. interpreterMain creates the Tcl interpreter,
 * publishes the command-line words as Tcl variables, runs the caller's init hook, and then either
 * evaluates the script file or hands over to promptLoop. The variables are set before the hook, so
 * that initialization can read them, and the rc file name that appInit sets is what promptLoop
 * sources first. Both routes give 0 or 1, which ends the process through the Tcl command `exit`.
 */
#include "interpreter/InterpreterMain.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "interpreter/commands.h"

namespace {

void writeBanner() {
    std::fputs("\n\n\t Tarvelin -- Finite Element Analysis of Structures and Soils\n", stderr);
    std::fputs("\tConsole interpreter for static, transient and eigen analysis -- Version 1.5\n\n",
               stderr);
    std::fputs("\tProvided as is, without warranty of any kind.\n", stderr);
    std::fputs("\tResults are to be checked by the engineer who uses them.\n\n\n", stderr);
}

// Text from the command line, converted from the system encoding.
std::string fromSystemEncoding(const char *text) {
    Tcl_DString ds;
    Tcl_ExternalToUtfDString(nullptr, text, -1, &ds);
    // Copied by length before the DString is freed, so the caller holds text of its own.
    std::string result(Tcl_DStringValue(&ds), Tcl_DStringLength(&ds));
    Tcl_DStringFree(&ds);
    return result;
}

// Writes the prompt for the next line; a continuation line gets none unless
// the user's tcl_prompt2 asks for one.
void prompt(Tcl_Interp *interp, bool partial) {
    Tcl_Obj *promptCmd =
        Tcl_GetVar2Ex(interp, partial ? "tcl_prompt2" : "tcl_prompt1", nullptr, TCL_GLOBAL_ONLY);
    bool useDefault = (promptCmd == nullptr);
    if (promptCmd != nullptr) {
        // The prompt script may reassign the variable that holds it; this reference keeps the
        // object alive while it is evaluated.
        Tcl_IncrRefCount(promptCmd);
        int code = Tcl_EvalObjEx(interp, promptCmd, TCL_EVAL_GLOBAL);
        Tcl_DecrRefCount(promptCmd);
        if (code != TCL_OK) {
            Tcl_Channel errChannel = Tcl_GetStdChannel(TCL_STDERR);
            if (errChannel) {
                Tcl_WriteObj(errChannel, Tcl_GetObjResult(interp));
                Tcl_WriteChars(errChannel, "\n", 1);
            }
            Tcl_AddErrorInfo(interp, "\n    (script that generates prompt)");
            useDefault = true;
        }
    }
    // Fetched after the prompt script has run, because that script may have closed or replaced
    // stdout.
    Tcl_Channel outChannel = Tcl_GetStdChannel(TCL_STDOUT);
    // A failing tcl_prompt2 also sets useDefault, but a continuation line still gets no default
    // prompt.
    if (useDefault && !partial && outChannel)
        Tcl_WriteChars(outChannel, "Tarvelin > ", 11);
    // The prompt ends without a newline, so it could stay in the buffer while the program waits
    // for input.
    if (outChannel)
        Tcl_Flush(outChannel);
}

// Reads and evaluates commands until the input ends. Returns the exit code:
// 1 when any command failed or the input ended inside a command, as a
// script that fails ends with 1, so that a caller feeding the program its
// commands learns of the failure.
int promptLoop(Tcl_Interp *interp, bool interactive) {
    Tcl_SourceRCFile(interp);
    Tcl_Obj *command = Tcl_NewObj();
    Tcl_IncrRefCount(command);
    Tcl_Channel inChannel = Tcl_GetStdChannel(TCL_STDIN);
    Tcl_Channel outChannel = Tcl_GetStdChannel(TCL_STDOUT);
    bool partial = false;
    int exitCode = 0;

    while (true) {
        if (interactive)
            prompt(interp, partial);
        if (!inChannel)
            break;
        // Tcl_GetsObj appends to `command`, so the lines of an unfinished command collect in one
        // object. It returns a negative length at the end of the input or on an error.
        int length = Tcl_GetsObj(inChannel, command);
        if (length < 0)
            break;
        if (length == 0 && Tcl_Eof(inChannel) && !partial)
            break;

        // The line was read without its newline. Putting it back keeps the lines of a longer
        // command apart: after "proc f {} {" the command is incomplete, and reading goes on until
        // the closing brace arrives.
        Tcl_AppendToObj(command, "\n", 1);
        if (!Tcl_CommandComplete(Tcl_GetString(command))) {
            partial = true;
            continue;
        }
        partial = false;

        int code = Tcl_RecordAndEvalObj(interp, command, 0);
        // The command may have closed or replaced the standard channels, so all three are fetched
        // again; a null input channel ends the loop on the next pass.
        inChannel = Tcl_GetStdChannel(TCL_STDIN);
        outChannel = Tcl_GetStdChannel(TCL_STDOUT);
        Tcl_Channel errChannel = Tcl_GetStdChannel(TCL_STDERR);
        Tcl_DecrRefCount(command);
        // A new object for each command, since the history may still refer to the old one and Tcl
        // does not allow appending to a shared object.
        command = Tcl_NewObj();
        Tcl_IncrRefCount(command);

        if (code != TCL_OK) {
            // Stays 1 even when later commands succeed; the loop itself goes on.
            exitCode = 1;
            if (errChannel) {
                Tcl_WriteObj(errChannel, Tcl_GetObjResult(interp));
                Tcl_WriteChars(errChannel, "\n", 1);
            }
        } else if (interactive) {
            Tcl_Obj *result = Tcl_GetObjResult(interp);
            int resultLength = 0;
            Tcl_GetStringFromObj(result, &resultLength);
            if (resultLength > 0 && outChannel) {
                Tcl_WriteObj(outChannel, result);
                Tcl_WriteChars(outChannel, "\n", 1);
            }
        }
    }
    if (partial) {
        Tcl_Channel errChannel = Tcl_GetStdChannel(TCL_STDERR);
        if (errChannel)
            Tcl_WriteChars(errChannel,
                           "input ended inside an unfinished command, which was not evaluated\n",
                           -1);
        exitCode = 1;
    }
    Tcl_DecrRefCount(command);
    return exitCode;
}

} // namespace

void interpreterMain(int argc, char **argv, AppInitHook appInitHook) {
    writeBanner();

    Tcl_FindExecutable(argv[0]);
    Tcl_Interp *interp = Tcl_CreateInterp();

    // The first argument names the script unless it looks like an option.
    std::string scriptFile;
    bool haveScript = false;
    if (argc > 1 && argv[1][0] != '-') {
        scriptFile = fromSystemEncoding(argv[1]);
        haveScript = true;
        // After the shift argv[0] is the script. For "prog a.tcl 5 6" the Tcl variables become
        // argv0 = a.tcl, argv = "5 6" and argc = 2.
        argc--;
        argv++;
    }

    // Tcl_Merge quotes the words into a proper list, so an argument with spaces stays one element.
    // The buffer is Tcl's and goes back through Tcl_Free.
    char *merged = Tcl_Merge(argc - 1, const_cast<const char **>(argv + 1));
    std::string argvList = fromSystemEncoding(merged);
    Tcl_Free(merged);
    Tcl_SetVar(interp, "argv", argvList.c_str(), TCL_GLOBAL_ONLY);
    Tcl_SetVar(interp, "argc", std::to_string(argc - 1).c_str(), TCL_GLOBAL_ONLY);
    Tcl_SetVar(interp, "argv0", haveScript ? scriptFile.c_str() : argv[0], TCL_GLOBAL_ONLY);

    bool stdinIsTerminal = isatty(0) != 0;
    // Commands piped into stdin run through the same loop, but without prompts and without their
    // results echoed.
    bool interactive = !haveScript && stdinIsTerminal;
    Tcl_SetVar(interp, "tcl_interactive", interactive ? "1" : "0", TCL_GLOBAL_ONLY);

    // A failed initialization is reported only; the script or the loop still runs.
    if (appInitHook(interp) != TCL_OK) {
        Tcl_Channel errChannel = Tcl_GetStdChannel(TCL_STDERR);
        if (errChannel) {
            Tcl_WriteChars(errChannel, "application-specific initialization failed: ", -1);
            Tcl_WriteObj(errChannel, Tcl_GetObjResult(interp));
            Tcl_WriteChars(errChannel, "\n", 1);
        }
    }

    int exitCode = 0;
    if (haveScript) {
        if (Tcl_EvalFile(interp, scriptFile.c_str()) != TCL_OK) {
            Tcl_Channel errChannel = Tcl_GetStdChannel(TCL_STDERR);
            if (errChannel) {
                // Adding an empty text makes sure errorInfo is set before it is read.
                Tcl_AddErrorInfo(interp, "");
                const char *info = Tcl_GetVar(interp, "errorInfo", TCL_GLOBAL_ONLY);
                Tcl_WriteChars(errChannel, info ? info : "", -1);
                Tcl_WriteChars(errChannel, "\n", 1);
            }
            exitCode = 1;
        }
    } else {
        exitCode = promptLoop(interp, interactive);
    }

    std::string exitCommand = "exit " + std::to_string(exitCode);
    // Evaluated as a Tcl command rather than called directly, so that a replaced `exit` gets to do
    // its own work.
    Tcl_Eval(interp, exitCommand.c_str());
    // `exit` does not return; should it ever, end the process the same way.
    std::exit(exitCode);
}

int appInit(Tcl_Interp *interp) {
    if (Tcl_Init(interp) == TCL_ERROR)
        return TCL_ERROR;
    // Only a negative return counts as failure here.
    if (registerStartupCommands(interp) < 0)
        return TCL_ERROR;
    Tcl_SetVar(interp, "tcl_rcFileName", "~/.tclshrc", TCL_GLOBAL_ONLY);
    return TCL_OK;
}
