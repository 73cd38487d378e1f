// The `model` command: creates the model builder, replacing the current one.

#include <cstring>
#include <new>
#include <vector>

#include "core/MessageStream.h"
#include "interpreter/CommandLayer.h"
#include "interpreter/TclUniaxialMAterialTester.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/builder/TypeWords.h"
#include "interpreter/commands.h"

namespace {

bool isWord(const char *word, const char *expected) {
    return std::strcmp(word, expected) == 0;
}

const char *const basicUsage = "model modelBuilderType -ndm ndm? <-ndf ndf?> \n";

// The most dofs a node may have: the elements of the system use at most six.
const int maxNodalDOF = 64;

// The result gets a fixed text that a script can catch, while the stream also names the refused
// type. The return value lets a caller refuse and return in one statement.
int refuseBuilderType(Tcl_Interp *interp, const char *type) {
    setResult(interp, "WARNING unknown model builder type");
    *consoleStream << "WARNING model builder type " << type << " not supported\n";
    return TCL_ERROR;
}

int makeBasicBuilder(Tcl_Interp *interp, int argc, const char **argv) {
    if (argc < 4) {
        *consoleStream << "WARNING incorrect number of command arguments\n" << basicUsage;
        return TCL_ERROR;
    }
    int ndm = 0;
    int ndf = 0;
    // Positions of the words that were not understood. They are reported together once the rest is
    // accepted, so a refused command gives only its error.
    std::vector<int> ignored;
    for (int i = 2; i < argc; i++) {
        bool isNdm = isWord(argv[i], "-ndm") || isWord(argv[i], "-NDM");
        bool isNdf = isWord(argv[i], "-ndf") || isWord(argv[i], "-NDF");
        // An option that is the last word has no value and is ignored too: "model basic -ndm 2
        // -ndf" leaves ndf at 0, and the default below makes it 3.
        if ((!isNdm && !isNdf) || i + 1 >= argc) {
            ignored.push_back(i);
            continue;
        }
        // Steps onto the value; the loop's own increment then passes it. When an option is
        // repeated, the last value stands.
        i++;
        // A node needs at least one dof: a negative count would size its
        // arrays negatively, so it is refused like a word that is no number.
        // So is a count no element could have, whose node and element
        // matrices would not fit in memory.
        int &value = isNdm ? ndm : ndf;
        if (getIntWord(interp, argv[i], &value) != TCL_OK ||
            (isNdf && (value < 0 || value > maxNodalDOF))) {
            *consoleStream << (isNdm ? "WARNING error reading ndm: "
                                     : "WARNING error reading ndf: ")
                           << argv[i] << "\nmodel modelBuilderType -ndm ndm? <-ndf ndf?>\n";
            return TCL_ERROR;
        }
    }
    if (ndm == 0) {
        *consoleStream << "WARNING need to specify ndm\n" << basicUsage;
        return TCL_ERROR;
    }
    // Zero means that no count was given, or that 0 was. The defaults are those of a frame node:
    // in the plane two translations and a rotation, in space three of each.
    if (ndf == 0) {
        if (ndm == 1) {
            ndf = 1;
        } else if (ndm == 2) {
            ndf = 3;
        } else if (ndm == 3) {
            ndf = 6;
        } else {
            *consoleStream << "WARNING specified ndm, " << ndm << ", will not work\n"
                           << "with any elements in BasicBuilder\n";
            return TCL_ERROR;
        }
    }
    warnIgnoredWords(argv, std::nullopt, ignored,
                     "the options are -ndm and -ndf, each with its value", "-ndm ndm? <-ndf ndf?>");
    // The slot is empty at this point, since specifyModelBuilder has deleted the previous builder.
    // The next `model` command deletes this one.
    theCommandLayer.modelBuilder = new TclModelBuilder(theDomain, interp, ndm, ndf);
    return TCL_OK;
}

enum class BuilderKind { Basic, UniaxialTester };
// One table serves both the lookup in specifyModelBuilder and the list from modelBuilderTypeWords,
// so the words listed are the words accepted. A new kind also needs its own branch in
// specifyModelBuilder.
const WordRow<BuilderKind> builderKinds[] = {
    {"basic", BuilderKind::Basic},
    {"BasicBuilder", BuilderKind::Basic},
    {"test", BuilderKind::UniaxialTester},
    {"TestUniaxial", BuilderKind::UniaxialTester},
};

int specifyModelBuilder(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    if (argc < 2) {
        *consoleStream << "WARNING need to specify a model type, valid types:\n"
                       << "\tBasicBuilder\n";
        return TCL_ERROR;
    }
    // The old builder goes first, whatever follows; the built flag stays.
    delete theCommandLayer.modelBuilder;
    // Cleared before anything can fail, so that a refusal below leaves no builder rather than a
    // pointer to a deleted one.
    theCommandLayer.modelBuilder = nullptr;

    const char *type = argv[1];
    const WordRow<BuilderKind> *kind = findWord(builderKinds, type);
    if (kind != nullptr && kind->handler == BuilderKind::Basic)
        return makeBasicBuilder(interp, argc, argv);

    if (kind != nullptr && kind->handler == BuilderKind::UniaxialTester) {
        int count = 1;
        // "model test 5" gives a count of 5. "model test 5 x" has four words, so the count stays 1
        // and the warning starts at index 2, covering the 5 as well.
        if (argc == 3 && getIntWord(interp, argv[2], &count) != TCL_OK)
            return TCL_ERROR;
        warnIgnoredWords(argc, argv, std::nullopt, argc == 3 ? 3 : 2,
                         "the commit interval is read only when it is the one word after the "
                         "type",
                         "<commitInterval?>");
        // Running out of memory becomes a failed command; the builder pointer is still null then.
        try {
            theCommandLayer.modelBuilder = new TclUniaxialMAterialTester(theDomain, interp, count);
        } catch (const std::bad_alloc &) {
            *consoleStream << "WARNING ran out of memory in creating TclUniaxialMAterialTester "
                              "model\n";
            return TCL_ERROR;
        }
        return TCL_OK;
    }
    // Reached only when the word is not in the table, as both kinds have returned above.
    return refuseBuilderType(interp, type);
}

} // namespace

WordList modelBuilderTypeWords() {
    return wordsOf(builderKinds);
}

int registerModelCommand(Tcl_Interp *interp) {
    registerCommand<specifyModelBuilder>(interp, "model");
    return 0;
}
