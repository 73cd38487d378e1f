#include "interpreter/parsers/ElementCommand.h"

#include "core/MessageStream.h"
#include "interpreter/builder/TclModelBuilder.h"

// A word that no table builds. The command line follows, so that a script's
// author sees which line failed.
int refuseUnknownElementType(int argc, const char **argv) {
    *consoleStream << "WARNING unknown element type: " << argv[1]
                   << "Valid types: truss, elasticBeamColumn, nonlinearBeamColumn, \n"
                   << "beamWithHinges, zeroLength, quad, brick, shellMITC4\n";
    printInputCommand(argc, argv);
    return TCL_ERROR;
}

int refuseModelSpace(const char *word, int ndm, int ndf, const char *needs) {
    *consoleStream << "WARNING element " << word << ": the model has ndm " << ndm << " and ndf "
                   << ndf << ", the element needs " << needs << "\n";
    return TCL_ERROR;
}

namespace {

int refuseZeroLengthND(ClientData, Tcl_Interp *, int, const char **, Domain *, TclModelBuilder *) {
    *consoleStream << "element zeroLengthND is no longer available, please use "
                   << "the zeroLengthSection element instead"
                   << "\n";
    return TCL_ERROR;
}

// The word the dispatcher answers itself, and the families whose parsers
// are still to come; each family's rows move to its own parser file's table
// when it comes.
const ElementParserRow elementCommandRows[] = {
    {"zeroLengthND", refuseZeroLengthND},
};

const WordTable<ElementParserRow> elementCommandWords = elementCommandRows;

// The tables the type word is looked up in, in turn. The words are
// distinct, so the order decides nothing but the cost of a lookup.
const WordTable<ElementParserRow> *const elementParserTables[] = {
    &trussElementParsers,     &frameElementParsers, &yieldSurfaceElementParsers,
    &continuumElementParsers, &brickElementParsers, &elementCommandWords,
};

} // namespace

std::vector<const char *> elementTypeWords() {
    std::vector<const char *> words;
    for (const WordTable<ElementParserRow> *table : elementParserTables)
        if (table != &elementCommandWords)
            for (const ElementParserRow &row : *table)
                if (row.handler != nullptr)
                    words.push_back(row.word);
    return words;
}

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

    ElementParser parser = handlerOf(findWord(elementParserTables, argv[1]));
    if (parser == nullptr)
        return refuseUnknownElementType(argc, argv);
    return parser(clientData, interp, argc, argv, theDomain, theBuilder);
}
