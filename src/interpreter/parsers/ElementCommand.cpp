#include "interpreter/parsers/ElementCommand.h"

#include "core/MessageStream.h"
#include "interpreter/TclModelBuilder.h"
#include "interpreter/parsers/ParserSupport.h"

using parsers::isWord;

namespace {

// Every type word of the element command, with the parsers that exist so
// far. A word whose element class is still to come is refused as a word the
// command does not know, as is any word outside the table.
// The command line follows, so that a script's author sees which line failed.
int refuseUnknownType(int argc, const char **argv) {
    *consoleStream << "WARNING unknown element type: " << argv[1]
                   << "Valid types: truss, elasticBeamColumn, nonlinearBeamColumn, \n"
                   << "beamWithHinges, zeroLength, quad, brick, shellMITC4\n";
    printInputCommand(argc, argv);
    return TCL_ERROR;
}

} // namespace

int TclModelBuilder_dispatchElement(ClientData clientData, Tcl_Interp *interp, int argc,
                                    const char **argv, Domain *theDomain,
                                    TclModelBuilder *theBuilder) {
    if (theBuilder == nullptr) {
        *consoleStream << "WARNING builder has been destroyed\n";
        return TCL_ERROR;
    }
    if (argc < 2) {
        *consoleStream << "WARNING need to specify an element type\n"
                       << "Want: element eleType <specific element args> .. see manual for valid "
                          "eleTypes & arguments\n";
        return TCL_ERROR;
    }

    const char *type = argv[1];
    if (isWord(type, "truss") || isWord(type, "corotTruss"))
        return TclModelBuilder_addTruss(clientData, interp, argc, argv, theDomain, theBuilder, 1);
    if (isWord(type, "zeroLength"))
        return TclModelBuilder_addZeroLength(clientData, interp, argc, argv, theDomain, theBuilder);
    if (isWord(type, "zeroLengthND")) {
        *consoleStream << "element zeroLengthND is no longer available, please use "
                       << "the zeroLengthSection element instead"
                       << "\n";
        return TCL_ERROR;
    }
    return refuseUnknownType(argc, argv);
}
