#include "interpreter/parsers/RecorderCommand.h"

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/EquiSolnAlgo.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/MeshRegion.h"
#include "domain/Node.h"
#include "domain/NodeIter.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/builder/TypeWords.h"
#include "interpreter/parsers/DisplayRecorderParsers.h"
#include "interpreter/parsers/OutputRecorderParsers.h"
#include "interpreter/parsers/ParserSupport.h"
#include "output/EnvelopeNodeRecorder.h"
#include "output/NodeRecorder.h"
#include "output/NodeResponse.h"

using parsers::isWord;
using parsers::readInt;

namespace {

// A growable tag list for the node options; copied into an ID at the end.
using Tags = std::vector<int>;

ID toID(const Tags &tags) {
    ID id(static_cast<int>(tags.size()));
    for (size_t i = 0; i < tags.size(); i++)
        id(static_cast<int>(i)) = tags[i];
    return id;
}

void appendAllNodes(Domain &theDomain, Tags &tags) {
    NodeIter &nodes = theDomain.getNodes();
    for (Node *node = nodes(); node != nullptr; node = nodes())
        tags.push_back(node->getTag());
}

// Every tag from first to last. A range wider than the model would name
// mostly nodes that do not exist: then only the nodes that do are taken, so
// that a range like 1 to 2000000000 costs no more than the model's size.
void appendNodeRange(Domain &theDomain, int first, int last, Tags &tags) {
    long long width = static_cast<long long>(last) - first + 1;
    long long limit = std::max(1024, theDomain.getNumNodes());
    if (width <= limit) {
        for (long long tag = first; tag <= last; tag++)
            tags.push_back(static_cast<int>(tag));
        return;
    }
    Tags inRange;
    NodeIter &nodes = theDomain.getNodes();
    for (Node *node = nodes(); node != nullptr; node = nodes())
        if (node->getTag() >= first && node->getTag() <= last)
            inRange.push_back(node->getTag());
    std::sort(inRange.begin(), inRange.end());
    tags.insert(tags.end(), inRange.begin(), inRange.end());
}

bool isNodeOption(const char *word) {
    return isWord(word, "-time") || isWord(word, "-load") || isWord(word, "-dT") ||
           isWord(word, "-node") || isWord(word, "-dof") || isWord(word, "-file");
}

// recorder Node|EnvelopeNode|NodeEnvelope ...: 0 with the recorder, or 1.
int createNodeRecorder(Tcl_Interp *interp, int argc, const char **argv, Domain &theDomain,
                       EquiSolnAlgo *, Recorder *&theRecorder) {
    if (argc < 7) {
        *consoleStream << "WARNING recorder Node "
                       // "reponse", with no line end: kept as specified.
                       << "-node <list nodes> -dof <doflist> -file <fileName> -dT <dT> reponse";
        return TCL_ERROR;
    }

    const char *fileName = nullptr;
    const char *responseID = nullptr;
    int pos = 2;
    // The old form names the file and the response before the options.
    if (!isNodeOption(argv[2])) {
        fileName = argv[2];
        responseID = argv[3];
        pos = 4;
    }

    Tags nodes;
    Tags dofs;
    int flag = 0;
    double dT = 0.0;
    int sensitivity = 0;
    // A range names at least one tag, so it never stands for every node,
    // even when none of its nodes exist.
    bool rangeGiven = false;
    // The envelope recorders keep no time column and no sensitivity: the
    // words that ask for them are named with the others not read.
    std::vector<int> ignored;
    const bool envelope = !isWord(argv[1], "Node");

    while (pos < argc) {
        const char *option = argv[pos];
        if (isWord(option, "-time")) {
            flag = 1;
            if (envelope)
                ignored.push_back(pos);
            pos++;
        } else if (isWord(option, "-load")) {
            flag = 2;
            if (envelope)
                ignored.push_back(pos);
            pos++;
        } else if (isWord(option, "-file") && pos + 1 < argc) {
            fileName = argv[pos + 1];
            pos += 2;
        } else if (isWord(option, "-dT") && pos + 1 < argc) {
            if (Tcl_GetDouble(interp, argv[pos + 1], &dT) != TCL_OK)
                return TCL_ERROR;
            pos += 2;
        } else if (isWord(option, "-node") || isWord(option, "-nodes")) {
            if (pos + 1 < argc && isWord(argv[pos + 1], "all")) {
                appendAllNodes(theDomain, nodes);
                pos += 2;
            } else {
                pos++;
                int tag = 0;
                while (pos < argc && readInt(argv[pos], tag)) {
                    nodes.push_back(tag);
                    pos++;
                }
            }
        } else if (isWord(option, "-nodeRange")) {
            if (pos + 2 >= argc) {
                *consoleStream << "WARNING recorder Node .. -nodeRange start? end?  .. - no ele "
                                  "tags specified\n";
                return TCL_ERROR;
            }
            int start = 0;
            int end = 0;
            if (getIntWord(interp, argv[pos + 1], &start) != TCL_OK) {
                *consoleStream << "WARNING recorder Node -nodeRange start? end? - invalid start "
                               << argv[pos + 1] << "\n";
                return TCL_ERROR;
            }
            if (getIntWord(interp, argv[pos + 2], &end) != TCL_OK) {
                *consoleStream << "WARNING recorder Node -nodeRange start? end? - invalid end "
                               << argv[pos + 2] << "\n";
                return TCL_ERROR;
            }
            rangeGiven = true;
            appendNodeRange(theDomain, std::min(start, end), std::max(start, end), nodes);
            pos += 3;
        } else if (isWord(option, "-region")) {
            if (pos + 1 >= argc) {
                *consoleStream << "WARNING recorder Node .. -region tag?  .. - no region "
                                  "specified\n";
                return TCL_ERROR;
            }
            int regionTag = 0;
            if (getIntWord(interp, argv[pos + 1], &regionTag) != TCL_OK) {
                *consoleStream << "WARNING recorder Node -region tag? - invalid tag "
                               << argv[pos + 1] << "\n";
                return TCL_ERROR;
            }
            MeshRegion *region = theDomain.getRegion(regionTag);
            if (region == nullptr) {
                *consoleStream << "WARNING recorder Node -region " << regionTag
                               << " - region does not exist"
                               << "\n";
                return TCL_ERROR;
            }
            const ID *regionNodes = region->getNodes();
            if (regionNodes != nullptr)
                for (int i = 0; i < regionNodes->Size(); i++)
                    nodes.push_back((*regionNodes)(i));
            pos += 2;
        } else if (isWord(option, "-dof")) {
            pos++;
            int dof = 0;
            while (pos < argc && readInt(argv[pos], dof)) {
                dofs.push_back(dof);
                pos++;
            }
        } else if (isWord(option, "-sensitivity")) {
            if (pos + 1 >= argc || getIntWord(interp, argv[pos + 1], &sensitivity) != TCL_OK) {
                *consoleStream << "ERROR: Invalid gradient number to node recorder."
                               << "\n";
                return TCL_ERROR;
            }
            if (envelope) {
                ignored.push_back(pos);
                ignored.push_back(pos + 1);
            }
            pos += 2;
        } else {
            break;
        }
    }
    // The response word ends the command: in the new form it is the word
    // that ended the options, in the old form it came before them.
    if (responseID == nullptr && pos < argc)
        responseID = argv[pos++];
    for (int i = pos; i < argc; i++)
        ignored.push_back(i);

    // Without a file nothing would be written, and without a response word
    // there is nothing to write: both are refused rather than recorded as
    // nothing.
    if (fileName == nullptr) {
        *consoleStream << "WARNING recorder " << argv[1] << " - no file name given (-file "
                       << "fileName?)\n";
        return TCL_ERROR;
    }
    if (responseID == nullptr) {
        *consoleStream << "WARNING recorder " << argv[1]
                       << " - no response given (disp, vel, accel, incrDisp, incrDeltaDisp, "
                          "eigen)\n";
        return TCL_ERROR;
    }

    // Nodes present now, when none are named; nodes added later are not
    // recorded.
    if (nodes.empty() && !rangeGiven)
        appendAllNodes(theDomain, nodes);

    // A word that names no response, or a dof a node does not have, would
    // make a recorder of zeros: refused before its file is touched.
    bool plain = isWord(argv[1], "Node");
    const char *who =
        plain ? "NodeRecorder::NodeRecorder" : "EnvelopeNodeRecorder::EnvelopeNodeRecorder";
    if (nodeResponse::codeOf(responseID, who) == nodeResponse::nothing) {
        *consoleStream << "WARNING recorder " << argv[1] << " - the response " << responseID
                       << " names nothing to record\n";
        return TCL_ERROR;
    }
    // The words count dofs from 1, the recorders from 0. A dof named twice
    // is a slip, as in every dof list.
    for (size_t k = 0; k < dofs.size(); k++) {
        int &dof = dofs[k];
        if (dof < 1) {
            *consoleStream << "WARNING recorder " << argv[1] << " - invalid dof " << dof << "\n";
            return TCL_ERROR;
        }
        if (std::find(dofs.begin() + static_cast<long>(k) + 1, dofs.end(), dof) != dofs.end()) {
            *consoleStream << "WARNING recorder " << argv[1] << " - dof " << dof
                           << " named twice\n";
            return TCL_ERROR;
        }
        for (int tag : nodes) {
            Node *node = theDomain.getNode(tag);
            if (node != nullptr && dof > node->getNumDOF()) {
                *consoleStream << "WARNING recorder " << argv[1] << " - dof " << dof
                               << " is beyond the " << node->getNumDOF() << " dofs of node " << tag
                               << "\n";
                return TCL_ERROR;
            }
        }
        dof -= 1;
    }

    ID theNodes = toID(nodes);
    ID theDofs = toID(dofs);
    if (plain) {
        auto *recorder = new NodeRecorder(theDofs, theNodes, sensitivity, theDomain, fileName,
                                          responseID, dT, flag);
        if (!recorder->canWriteFile()) {
            delete recorder;
            return TCL_ERROR;
        }
        theRecorder = recorder;
    } else {
        auto *recorder =
            new EnvelopeNodeRecorder(theDofs, theNodes, theDomain, fileName, responseID, dT, 0);
        if (!recorder->canWriteFile()) {
            delete recorder;
            return TCL_ERROR;
        }
        theRecorder = recorder;
    }
    warnIgnoredWords(argv, std::nullopt, ignored,
                     envelope ? "the options come before the response word, which ends "
                                "the command; an envelope keeps no time column and no "
                                "sensitivity"
                              : "the options come before the response word, which ends "
                                "the command",
                     envelope ? "-file fileName? <-dT dT?> <-node tags? | -nodeRange "
                                "start? end? | -region tag?> <-dof dofs?> response"
                              : "-file fileName? <-time | -load> <-dT dT?> <-node tags? "
                                "| -nodeRange start? end? | -region tag?> <-dof dofs?> "
                                "<-sensitivity k?> response");
    return TCL_OK;
}

// The type words in the order the factory compares them.
const RecorderParserRow recorderRows[] = {
    {"Element", parsers::elementRecorder},
    {"EnvelopeElement", parsers::elementRecorder},
    {"ElementEnvelope", parsers::elementRecorder},
    {"Node", createNodeRecorder},
    {"EnvelopeNode", createNodeRecorder},
    {"NodeEnvelope", createNodeRecorder},
    {"Pattern", parsers::patternRecorder},
    {"Drift", parsers::driftRecorder},
    {"display", parsers::displayRecorder},
    {"plot", parsers::filePlotter},
    {"increments", parsers::algorithmIncrements},
    {"GSA", parsers::gsaRecorder},
    {"YsVisual", parsers::ysVisualRecorder},
};

bool isRecorderType(const char *type) {
    return handlerOf(findWord(recorderParsers, type)) != nullptr;
}

} // namespace

const WordTable<RecorderParserRow> recorderParsers = recorderRows;

int TclCreateRecorder(Tcl_Interp *interp, int argc, const char **argv, Domain &theDomain,
                      EquiSolnAlgo *theAlgorithm, Recorder *&theRecorder) {
    theRecorder = nullptr;
    if (argc < 2) {
        *consoleStream << "WARNING need to specify a Recorder type\n";
        return TCL_ERROR;
    }

    const char *type = argv[1];
    RecorderParser parser = handlerOf(findWord(recorderParsers, type));
    if (parser == nullptr) {
        *consoleStream << "WARNING No recorder type exists "
                       << "for recorder of type:" << type;
        return TCL_ERROR;
    }
    int result = parser(interp, argc, argv, theDomain, theAlgorithm, theRecorder);

    if (result == TCL_OK && theRecorder == nullptr) {
        *consoleStream << "WARNING ran out of memory - recorder " << type << "\n";
        return TCL_ERROR;
    }
    return result;
}

int TclRecorderCommand(ClientData, Tcl_Interp *interp, int argc, const char **argv,
                       Domain &theDomain) {
    Recorder *theRecorder = nullptr;
    TclCreateRecorder(interp, argc, argv, theDomain, nullptr, theRecorder);
    if (theRecorder != nullptr && theDomain.addRecorder(*theRecorder) >= 0)
        return TCL_OK;

    // No type word at all: the factory's message is the whole report.
    if (argc < 2)
        return TCL_ERROR;
    *consoleStream << "WARNING could not add to domain - recorder " << argv[1] << "\n";
    if (theRecorder == nullptr)
        *consoleStream << "could not create recorder\n";
    else
        delete theRecorder;
    // A type word the factory does not know: the command line follows, so
    // that a script's author sees which line failed.
    if (!isRecorderType(argv[1]))
        printInputCommand(argc, argv);
    return TCL_ERROR;
}

int TclAlgorithmRecorderCommand(ClientData, Tcl_Interp *interp, int argc, const char **argv,
                                Domain &theDomain, EquiSolnAlgo *theAlgorithm) {
    // Without a solution algorithm there is nothing to record.
    if (theAlgorithm == nullptr)
        return TCL_OK;
    Recorder *theRecorder = nullptr;
    // The factory has reported its own failure.
    if (TclCreateRecorder(interp, argc, argv, theDomain, theAlgorithm, theRecorder) != TCL_OK)
        return TCL_ERROR;
    if (theRecorder != nullptr && theAlgorithm->addRecorder(*theRecorder) >= 0)
        return TCL_OK;
    *consoleStream << "WARNING could not add to algorithm - recorder " << argv[1] << "\n";
    delete theRecorder;
    return TCL_ERROR;
}

WordList recorderTypeWords() {
    return wordsOf(recorderParsers);
}
