// The commands that run analyses and give results back to the script.

#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "analysis/EquiSolnAlgo.h"
#include "analysis/StaticAnalysis.h"
#include "analysis/StaticIntegrator.h"
#include "analysis/TransientIntegrator.h"
#include "analysis/VariableTimeStepDirectIntegrationAnalysis.h"
#include "core/FileStream.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/SystemReason.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "domain/ElementIter.h"
#include "domain/Node.h"
#include "domain/NodeIter.h"
#include "interpreter/CommandLayer.h"
#include "interpreter/DynamicsCommands.h"
#include "interpreter/commands.h"

namespace {

bool isWord(const char *word, const char *expected) {
    return std::strcmp(word, expected) == 0;
}

// Fixed notation with 20 decimals, padded on the left to 35 characters: 1.5 takes 22 characters
// and so gets 13 leading blanks. Tcl arithmetic accepts the blanks, but a string comparison in a
// script sees them.
const char *const resultFormat = "%35.20f";

// Entry dof (counting from 1) of a response vector; 0 outside it.
double entryOf(const Vector &response, int dof) {
    // The range is checked before the entry is read, so dof 3 reads index 2 of a vector of three
    // or more, and dof 0 or one past the end gives 0 without an error.
    return (dof >= 1 && dof <= response.Size()) ? response(dof - 1) : 0.0;
}

// The words after a "-node" or "-ele" option: nothing (every object, flag
// 0), "-flag f" with or without tags, or tags. Returns false after the
// message when a word cannot be read.
struct Selection {
    // After a successful read this is true exactly when `tags` is empty.
    bool all = true;
    int flag = 0;
    std::vector<int> tags;
};

// `first` is the index of the word after the option. The words "-flag 2 4 7" give flag 2 and tags
// 4 and 7, while "-flag 2" alone gives flag 2 for every object. On failure the selection may be
// half filled, and the callers drop it.
bool readSelection(Tcl_Interp *interp, int argc, const char **argv, int first, const char *kind,
                   Selection &selection) {
    int i = first;
    if (i < argc && (isWord(argv[i], "flag") || isWord(argv[i], "-flag"))) {
        if (i + 1 >= argc) {
            *consoleStream << "WARNING print <filename> " << kind
                           << " <flag int> no int specified \n";
            return false;
        }
        if (getIntWord(interp, argv[i + 1], &selection.flag) != TCL_OK) {
            *consoleStream << "WARNING print " << kind << " failed to get integer flag: \n"
                           << argv[i + 1] << "\n";
            return false;
        }
        i += 2;
    }
    // Decided after the flag and its value are skipped, so that a flag alone still selects
    // everything.
    selection.all = (i >= argc);
    for (; i < argc; i++) {
        int tag = 0;
        if (getIntWord(interp, argv[i], &tag) != TCL_OK) {
            *consoleStream << "WARNING print " << kind << " failed to get integer: " << argv[i]
                           << "\n";
            return false;
        }
        selection.tags.push_back(tag);
    }
    return true;
}

// All words are read before the first node is printed, so a mistyped tag gives an error and no
// partial output.
int printNodes(Tcl_Interp *interp, int argc, const char **argv, int first, MessageStream &s) {
    Selection selection;
    if (!readSelection(interp, argc, argv, first, "node", selection))
        return TCL_ERROR;
    if (selection.all) {
        NodeIter &nodes = theDomain.getNodes();
        Node *node;
        while ((node = nodes()) != nullptr)
            node->Print(s, selection.flag);
        return TCL_OK;
    }
    for (int tag : selection.tags) {
        Node *node = theDomain.getNode(tag);
        // A tag without a node is passed over silently, and the command still succeeds.
        if (node != nullptr)
            node->Print(s, selection.flag);
    }
    return TCL_OK;
}

int printElements(Tcl_Interp *interp, int argc, const char **argv, int first, MessageStream &s) {
    Selection selection;
    if (!readSelection(interp, argc, argv, first, "ele", selection))
        return TCL_ERROR;
    // Shared by both loops below through the lambda, so the header is written at most once per
    // command, and not at all when no element is found.
    bool frameHeaderWritten = false;
    auto print = [&](Element *element) {
        if (selection.flag == 2 && !frameHeaderWritten) {
            s << "#FRAME\n";
            frameHeaderWritten = true;
        }
        element->Print(s, selection.flag);
    };
    if (selection.all) {
        ElementIter &elements = theDomain.getElements();
        Element *element;
        while ((element = elements()) != nullptr)
            print(element);
        return TCL_OK;
    }
    for (int tag : selection.tags) {
        Element *element = theDomain.getElement(tag);
        // An unknown tag is skipped before the lambda is called, so it does not bring out the
        // header either.
        if (element != nullptr)
            print(element);
    }
    return TCL_OK;
}

// `print integrator` and `print algorithm`: to the global output stream
// (also when the other words named a file), with the flag of the word at
// flagWord when there is one.
bool readPrintFlag(Tcl_Interp *interp, int argc, const char **argv, int flagWord, int &flag) {
    // Set first, so that a missing word means flag 0.
    flag = 0;
    if (flagWord >= argc)
        return true;
    if (getIntWord(interp, argv[flagWord], &flag) != TCL_OK) {
        *consoleStream << "WARNING print algorithm failed to get integer flag: \n"
                       << argv[flagWord] << "\n";
        return false;
    }
    return true;
}

// The words after the flag of `print integrator` and `print algorithm`.
void warnAfterPrintFlag(int argc, const char **argv, int flagWord) {
    warnIgnoredWords(argc, argv, std::nullopt, flagWord + 1,
                     "the integrator and the algorithm are printed with one flag",
                     "<fileName?> <-string text?> -integrator|-algorithm <flag?>",
                     CommandName::word);
}

int printIntegrator(Tcl_Interp *interp, int argc, const char **argv, int flagWord) {
    // The static integrator goes first; the transient one is printed only when there is no static
    // one.
    Integrator *integrator = theCommandLayer.staticIntegrator;
    if (integrator == nullptr)
        integrator = theCommandLayer.transientIntegrator;
    // Having no integrator is not an error. The function returns before the flag is read, so a bad
    // flag goes unreported in that case.
    if (integrator == nullptr)
        return TCL_OK;
    int flag = 0;
    if (!readPrintFlag(interp, argc, argv, flagWord, flag))
        return TCL_ERROR;
    integrator->Print(*consoleStream, flag);
    warnAfterPrintFlag(argc, argv, flagWord);
    return TCL_OK;
}

int printAlgorithm(Tcl_Interp *interp, int argc, const char **argv, int flagWord) {
    EquiSolnAlgo *algorithm = theCommandLayer.algorithm;
    // As with the integrator, no algorithm means no output and success, whatever words follow.
    if (algorithm == nullptr)
        return TCL_OK;
    int flag = 0;
    if (!readPrintFlag(interp, argc, argv, flagWord, flag))
        return TCL_ERROR;
    algorithm->Print(*consoleStream, flag);
    warnAfterPrintFlag(argc, argv, flagWord);
    return TCL_OK;
}

// The nodal queries share their word checks; `quiet` commands put the
// usage text into the result instead of writing it.
bool readNodeAndDof(Tcl_Interp *interp, int argc, const char **argv, const char *usage,
                    bool usageToResult, const char *readPrefix, const char *lineEnd, int &nodeTag,
                    int &dof) {
    // Three words are the command itself, the node tag and the dof. The dof is only read here, not
    // checked against the node: each caller decides what a dof out of range gives.
    if (argc < 3) {
        if (usageToResult)
            setResult(interp, usage);
        else
            *consoleStream << usage;
        return false;
    }
    if (getIntWord(interp, argv[1], &nodeTag) != TCL_OK) {
        *consoleStream << readPrefix << " - could not read nodeTag? " << lineEnd;
        return false;
    }
    if (getIntWord(interp, argv[2], &dof) != TCL_OK) {
        *consoleStream << readPrefix << " - could not read dof? " << lineEnd;
        return false;
    }
    // Comes after both numbers have been read, so a command that is refused does not also warn
    // about extra words.
    warnIgnoredWords(argc, argv, std::nullopt, 3, noMoreWords, "nodeTag? dof?", CommandName::word);
    return true;
}

// An analysis of no steps does nothing: a count that is not positive is a
// mistake in the script, not a request.
bool positiveSteps(int numIncr) {
    // The message is written here, so a caller only has to return TCL_ERROR on false.
    if (numIncr >= 1)
        return true;
    *consoleStream << "WARNING analyze numIncr? - the number of steps must be positive, not "
                   << numIncr << "\n";
    return false;
}

// The node a query names; a missing one is no node of 0 displacement but a
// mistyped tag, and fails the query.
Node *existingNode(const char *command, int nodeTag) {
    // Writes the message itself and returns null, which the callers turn into TCL_ERROR.
    Node *node = theDomain.getNode(nodeTag);
    if (node == nullptr)
        *consoleStream << "WARNING " << command << " nodeTag? dof? - no node with tag " << nodeTag
                       << "\n";
    return node;
}

} // namespace

int analyzeModel(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    int result = 0;
    // The static analysis takes precedence: when both pointers are set, the transient one is not
    // looked at.
    if (theCommandLayer.staticAnalysis != nullptr) {
        if (argc < 2) {
            *consoleStream << "WARNING static analysis: analysis numIncr?\n";
            return TCL_ERROR;
        }
        int numIncr = 0;
        if (getIntWord(interp, argv[1], &numIncr) != TCL_OK)
            return TCL_ERROR;
        if (!positiveSteps(numIncr))
            return TCL_ERROR;
        warnIgnoredWords(argc, argv, std::nullopt, 2,
                         "a static analysis reads only the number of steps", "numIncr?",
                         CommandName::word);
        result = theCommandLayer.staticAnalysis->analyze(numIncr);
    } else if (theCommandLayer.transientAnalysis != nullptr) {
        if (argc < 3) {
            *consoleStream << "WARNING transient analysis: analysis numIncr? deltaT?\n";
            return TCL_ERROR;
        }
        int numIncr = 0;
        double dt = 0.0;
        if (getIntWord(interp, argv[1], &numIncr) != TCL_OK ||
            Tcl_GetDouble(interp, argv[2], &dt) != TCL_OK)
            return TCL_ERROR;
        if (!positiveSteps(numIncr))
            return TCL_ERROR;
        // An infinite step makes every time after it infinite.
        if (!std::isfinite(dt)) {
            *consoleStream << "WARNING analyze numIncr? deltaT? - the time step " << argv[2]
                           << " is not finite\n";
            return TCL_ERROR;
        }
        // Set before the analysis starts, so that whatever reads it during the run sees the step
        // of this command.
        currentTimeStep = dt;
        // Exactly six words ask for a variable step, as in "analyze 10 0.1 0.01 0.5 8". With four
        // or five the extra words are warned about and the step stays constant.
        if (argc == 6) {
            double dtMin = 0.0, dtMax = 0.0;
            int Jd = 0;
            if (Tcl_GetDouble(interp, argv[3], &dtMin) != TCL_OK ||
                Tcl_GetDouble(interp, argv[4], &dtMax) != TCL_OK ||
                getIntWord(interp, argv[5], &Jd) != TCL_OK)
                return TCL_ERROR;
            // The variable-step analysis has a pointer of its own, so a transient analysis can
            // exist without it.
            if (theCommandLayer.variableStepAnalysis == nullptr) {
                *consoleStream << "WARNING analyze - no variable time step transient analysis "
                                  "object constructed\n";
                return TCL_ERROR;
            }
            // Bounds under which the step would shrink or be clamped for ever.
            if (!(dtMin > 0.0 && dtMax >= dtMin && std::isfinite(dtMax) && Jd >= 1)) {
                *consoleStream << "WARNING analyze numIncr? dt? dtMin? dtMax? Jd? - needs "
                                  "0 < dtMin <= dtMax and Jd >= 1\n";
                return TCL_ERROR;
            }
            result = theCommandLayer.variableStepAnalysis->analyze(numIncr, dt, dtMin, dtMax, Jd);
        } else {
            warnIgnoredWords(argc, argv, std::nullopt, 3,
                             "dtMin, dtMax and Jd are read only as the last three of six words",
                             "numIncr? dt? <dtMin? dtMax? Jd?>", CommandName::word);
            result = theCommandLayer.transientAnalysis->analyze(numIncr, dt);
        }
    } else {
        *consoleStream << "WARNING No Analysis type has been specified \n";
        return TCL_ERROR;
    }
    // A failed analysis is not a failed command: scripts test the number.
    if (result < 0)
        *consoleStream << "Tarvelin > analyze failed, returned: " << result << " error flag\n";
    // The number becomes the result of the command, so a script can write "set ok [analyze 10]"
    // and test it for a negative value.
    setResult(interp, formatNumber("%d", result));
    return TCL_OK;
}

int eigenAnalysis(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    return runEigenCommand(interp, argc, argv);
}

int nodeDisp(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    int nodeTag = 0, dof = 0;
    if (!readNodeAndDof(interp, argc, argv, "WARNING want - nodeDisp nodeTag? dof?\n", false,
                        "WARNING nodeDisp nodeTag? dof?", "\n", nodeTag, dof))
        return TCL_ERROR;
    Node *node = existingNode("nodeDisp", nodeTag);
    if (node == nullptr)
        return TCL_ERROR;
    // The value comes from the node's trial displacement. A dof outside the node gives 0 through
    // entryOf, unlike a missing node, which fails the command.
    setResult(interp, formatNumber(resultFormat, entryOf(node->getTrialDisp(), dof)));
    return TCL_OK;
}

int nodeVel(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    int nodeTag = 0, dof = 0;
    // With `true` the usage text becomes the Tcl result, where nodeDisp writes it to the stream.
    if (!readNodeAndDof(interp, argc, argv, "WARNING want - nodeVel nodeTag? dof?\n", true,
                        "WARNING nodeDisp nodeTag? dof?", "", nodeTag, dof))
        return TCL_ERROR;
    Node *node = existingNode("nodeVel", nodeTag);
    if (node == nullptr)
        return TCL_ERROR;
    setResult(interp, formatNumber(resultFormat, entryOf(node->getTrialVel(), dof)));
    return TCL_OK;
}

int nodeEigenvector(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    int nodeTag = 0, dof = 0;
    if (!readNodeAndDof(interp, argc, argv, "WARNING want - nodeEigen nodeTag? dof?\n", false,
                        "WARNING nodeEigen nodeTag? dof?", "\n", nodeTag, dof))
        return TCL_ERROR;
    Node *node = existingNode("nodeEigen", nodeTag);
    if (node == nullptr)
        return TCL_ERROR;
    const Matrix *eigenvectors = node->getEigenvectors();
    // A missing matrix is an error only when the last eigen analysis failed. Otherwise, as when
    // none has been run, the query goes on and answers 0.
    if (eigenvectors == nullptr && theCommandLayer.eigenAnalysisFailed) {
        *consoleStream << "WARNING nodeEigen nodeTag? dof? - node " << nodeTag
                       << " has no eigenvector: the last eigen analysis failed\n";
        return TCL_ERROR;
    }
    double value = 0.0;
    // The row is the dof and only column 0 is read, so dof 2 reads entry (1, 0). A dof outside the
    // matrix leaves the value at 0.
    if (eigenvectors != nullptr && eigenvectors->noCols() >= 1 && dof >= 1 &&
        dof <= eigenvectors->noRows())
        value = (*eigenvectors)(dof - 1, 0);
    setResult(interp, formatNumber(resultFormat, value));
    return TCL_OK;
}

namespace {

// Serves both sensitivity commands; `velocity` selects the stored quantity, the command name in
// the messages and the line end.
int sensitivityQuery(Tcl_Interp *interp, int argc, const char **argv, bool velocity) {
    const char *lineEnd = velocity ? "\n" : "";
    if (argc < 4) {
        setResult(interp, "WARNING want - sensNodeDisp nodeTag? dof?\n");
        return TCL_ERROR;
    }
    int nodeTag = 0, dof = 0, gradNum = 0;
    if (getIntWord(interp, argv[1], &nodeTag) != TCL_OK) {
        *consoleStream << "WARNING nodeDisp nodeTag? dof? gradNum?- could not read nodeTag? "
                       << lineEnd;
        return TCL_ERROR;
    }
    if (getIntWord(interp, argv[2], &dof) != TCL_OK ||
        getIntWord(interp, argv[3], &gradNum) != TCL_OK) {
        *consoleStream << "WARNING nodeDisp nodeTag? dof? gradNum?- could not read dof? "
                       << lineEnd;
        return TCL_ERROR;
    }
    // Only stored entries are read: the dof and the gradient number count
    // from 1 and stay within the node's dofs. A derivative that was never
    // computed is refused, never read as a zero that looks like one.
    const char *command = velocity ? "sensNodeVel" : "sensNodeDisp";
    Node *node = theDomain.getNode(nodeTag);
    if (node == nullptr) {
        *consoleStream << "WARNING " << command << " nodeTag? dof? gradNum? - no node with tag "
                       << nodeTag << "\n";
        return TCL_ERROR;
    }
    // Stricter than nodeDisp, where a dof out of range reads as 0: here it fails the command.
    if (dof < 1 || dof > node->getNumDOF()) {
        *consoleStream << "WARNING " << command << " nodeTag? dof? gradNum? - node " << nodeTag
                       << " has no dof " << dof << "\n";
        return TCL_ERROR;
    }
    warnIgnoredWords(argc, argv, std::nullopt, 4, noMoreWords, "nodeTag? dof? gradNum?",
                     CommandName::word);
    // This also covers a gradient number out of range, so it has to come before the value is
    // fetched below.
    bool stored = velocity ? node->hasVelSensitivity(gradNum) : node->hasDispSensitivity(gradNum);
    if (!stored) {
        *consoleStream << "WARNING " << command << " nodeTag? dof? gradNum? - no derivative for "
                       << "gradient " << gradNum << " has been computed at node " << nodeTag
                       << " (define sensitivityIntegrator and sensitivityAlgorithm, then "
                       << "analyze or computeGradients)\n";
        return TCL_ERROR;
    }
    // The dof is passed on counting from 1, not lowered by one as for the entries of a Vector.
    double value =
        velocity ? node->getVelSensitivity(dof, gradNum) : node->getDispSensitivity(dof, gradNum);
    setResult(interp, formatNumber(resultFormat, value));
    return TCL_OK;
}

} // namespace

// Takes the displacement side of sensitivityQuery, whose messages then end without a newline when
// a number cannot be read.
int sensNodeDisp(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    return sensitivityQuery(interp, argc, argv, false);
}

int sensNodeVel(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    return sensitivityQuery(interp, argc, argv, true);
}

namespace {

// A file that does not hold all that was printed into it (its device is
// full) fails the command, with the reason of the first write lost.
bool printedWhole(const FileStream &output, const char *fileName) {
    // Both callers close the stream before they ask, so that the check covers the closing as well.
    // The value is zero for no failure and otherwise the error that systemReason puts into words.
    if (output.failure() == 0)
        return true;
    *consoleStream << "print <filename> .. - could not write file: " << fileName
                   << systemReason(output.failure()) << "\n";
    return false;
}

} // namespace

int printModel(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    // With no further word the whole domain is printed to the console stream.
    if (argc == 1) {
        theDomain.Print(*consoleStream, 0);
        return TCL_OK;
    }
    // The options are tested before a file name is considered, so "print node" prints the nodes. A
    // file of that name needs a path, as in "print ./node".
    const char *option = argv[1];
    if (isWord(option, "-ele") || isWord(option, "ele"))
        return printElements(interp, argc, argv, 2, *consoleStream);
    if (isWord(option, "-node") || isWord(option, "node"))
        return printNodes(interp, argc, argv, 2, *consoleStream);
    if (isWord(option, "integrator") || isWord(option, "-integrator"))
        return printIntegrator(interp, argc, argv, 2);
    if (isWord(option, "algorithm") || isWord(option, "-algorithm"))
        return printAlgorithm(interp, argc, argv, 2);

    // Any other second word names a file that the output is appended to.
    FileStream output;
    if (output.setFile(argv[1], 1) != 0) {
        // Saved at once, because writing the message could change errno before systemReason gets
        // it.
        const int error = errno;
        *consoleStream << "print <filename> .. - failed to open file: " << argv[1]
                       << systemReason(error) << "\n";
        return TCL_ERROR;
    }
    if (argc == 2) {
        theDomain.Print(output, 0);
        output.close();
        return printedWhole(output, argv[1]) ? TCL_OK : TCL_ERROR;
    }
    // Index of the word that says what to print. In "print out.txt -string Hello -node 3" the text
    // moves it to 4, which is -node, and printNodes reads its tags from index 5.
    int next = 2;
    if (isWord(argv[2], "string") || isWord(argv[2], "-string")) {
        // Without a text after it, -string writes an empty line; `next` is then past the last word
        // and nothing more is printed.
        output << (argc > 3 ? argv[3] : "") << "\n";
        next = 4;
    }
    // Kept rather than returned from the branches, so that the file is closed and checked even
    // when a selection could not be read. An unknown word only warns and leaves the result at
    // TCL_OK.
    int result = TCL_OK;
    if (next < argc) {
        const char *what = argv[next];
        if (isWord(what, "ele") || isWord(what, "-ele"))
            result = printElements(interp, argc, argv, next + 1, output);
        else if (isWord(what, "node") || isWord(what, "-node"))
            result = printNodes(interp, argc, argv, next + 1, output);
        else if (isWord(what, "integrator") || isWord(what, "-integrator"))
            result = printIntegrator(interp, argc, argv, next + 1);
        else if (isWord(what, "algorithm") || isWord(what, "-algorithm"))
            result = printAlgorithm(interp, argc, argv, next + 1);
        else
            warnIgnoredWords(argc, argv, std::nullopt, next,
                             "after the file name and its text come -node, -ele, -integrator "
                             "or -algorithm with their words",
                             "fileName? <-string text?> <-node|-ele|-integrator|-algorithm ...>",
                             CommandName::word);
    }
    output.close();
    // A lost write fails the command even when the printing itself reported success.
    if (!printedWhole(output, argv[1]))
        return TCL_ERROR;
    return result;
}
