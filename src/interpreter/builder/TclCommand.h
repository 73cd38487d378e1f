#ifndef TARVELIN_INTERPRETER_BUILDER_TCLCOMMAND_H
#define TARVELIN_INTERPRETER_BUILDER_TCLCOMMAND_H

// What every command handler of the system shares: the handler signature,
// registration behind a guard, and number formatting for results.

#include <exception>
#include <new>
#include <string>

#include <tcl.h>

#include "core/MessageStream.h"

typedef int (*CommandHandler)(ClientData, Tcl_Interp *, int, const char **);

// Runs the handler; an allocation failure or any other exception that
// escapes it becomes a warning and TCL_ERROR, so that nothing unwinds through
// the interpreter's C frames.
template <CommandHandler handler>
int guardedCommand(ClientData clientData, Tcl_Interp *interp, int argc, const char **argv) {
    try {
        return handler(clientData, interp, argc, argv);
    } catch (const std::bad_alloc &) {
        *consoleStream << "WARNING " << (argc > 0 ? argv[0] : "") << " - ran out of memory\n";
        return TCL_ERROR;
    } catch (const std::exception &failure) {
        *consoleStream << "WARNING " << (argc > 0 ? argv[0] : "") << " - " << failure.what()
                       << "\n";
        return TCL_ERROR;
    }
}

// The client data reaches the handler unchanged; the start-up commands take
// none.
template <CommandHandler handler>
void registerCommand(Tcl_Interp *interp, const char *word, ClientData clientData = nullptr) {
    Tcl_CreateCommand(interp, word, guardedCommand<handler>, clientData, nullptr);
}

// One number formatted with a printf format, whatever its length.
std::string formatNumber(const char *format, double value);
std::string formatNumber(const char *format, int value);

// Tcl_GetInt for the words of commands: Tcl_GetInt takes any word that fits
// 32 bits unsigned and wraps it (4294967295 reads as -1), so a tag or a count
// beyond the int range would name another object or turn negative. This one
// refuses them as a word that is no integer, with Tcl's own message in the
// result when an interpreter is given.
int getIntWord(Tcl_Interp *interp, const char *word, int *value);

// Sets the interpreter result to text.
void setResult(Tcl_Interp *interp, const std::string &text);

#endif
