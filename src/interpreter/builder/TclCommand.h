#ifndef TARVELIN_INTERPRETER_BUILDER_TCLCOMMAND_H
#define TARVELIN_INTERPRETER_BUILDER_TCLCOMMAND_H

// What every command handler of the system shares: the handler signature,
// registration behind a guard, number formatting for results, and the one
// warning of words a command was given and does not read.

#include <exception>
#include <new>
#include <optional>
#include <string>
#include <vector>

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

// The words that name a command in its warnings: the command word alone
// ("mass 1: ..."), or the command word and its type word ("element quad
// 1: ...").
enum class CommandName { word = 1, wordAndType = 2 };

// A value given is never ignored without a word. Where a command reads
// fewer words than it was given (a part of an optional group that is read
// whole or not at all, an option it does not know, words beyond its longest
// form), it still does what it did before, and says so once: the words that
// name the command ("element quad"), the tag when the command has one, the
// words it ignores, why, and the form that reads them, for example
// "WARNING element quad 1: 0.0 1.8 are ignored; pressure, rho, b1 and b2
// are read all four or none: element quad eleTag? ... <pressure? rho? b1?
// b2?>". `syntax` is the form after the naming words. The words ignored are
// argv[first] to the last one; nothing is written when there are none.
void warnIgnoredWords(int argc, const char *const *argv, std::optional<int> tag, int first,
                      const char *why, const char *syntax,
                      CommandName name = CommandName::wordAndType);

// The same for words that need not be the last: argv[i] for each i.
void warnIgnoredWords(const char *const *argv, std::optional<int> tag,
                      const std::vector<int> &indices, const char *why, const char *syntax,
                      CommandName name = CommandName::wordAndType);

// The reasons given for words beyond a command's longest form, and for any
// word of a command that reads none.
extern const char *const noMoreWords;
extern const char *const readsNoWords;

#endif
