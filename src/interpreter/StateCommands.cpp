// The commands that change the state of the model and of the analysis
// without running it.

#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "analysis/ConvergenceTest.h"
#include "analysis/DirectIntegrationAnalysis.h"
#include "analysis/StaticAnalysis.h"
#include "analysis/StaticIntegrator.h"
#include "analysis/TransientIntegrator.h"
#include "core/ID.h"
#include "core/MessageStream.h"
#include "core/SystemReason.h"
#include "domain/Domain.h"
#include "domain/DomainPatternIter.h"
#include "domain/Element.h"
#include "domain/ElementIter.h"
#include "domain/ElementalLoad.h"
#include "domain/ElementalLoadIter.h"
#include "domain/LoadPattern.h"
#include "domain/NodalLoad.h"
#include "domain/NodalLoadIter.h"
#include "domain/Node.h"
#include "domain/RigidBeam.h"
#include "domain/RigidDiaphragm.h"
#include "domain/RigidRod.h"
#include "domain/SP_Constraint.h"
#include "interpreter/CommandLayer.h"
#include "interpreter/Timer.h"
#include "interpreter/builder/ModelBuilder.h"
#include "interpreter/commands.h"
#include "interpreter/reliability/TclReliabilityBuilder.h"
#include "output/graphics/TclVideoPlayer.h"
#include "reliability/LimitStateFunction.h"
#include "reliability/RandomVariablePositioner.h"
#include "reliability/ReliabilityModel.h"

namespace {

bool isWord(const char *word, const char *expected) {
    return std::strcmp(word, expected) == 0;
}

// Elemental loads keep pointers to the elements they act on: a removed
// element leaves every load that names it, so that no load is applied to
// freed memory.
void detachElementFromLoads(int eleTag) {
    DomainPatternIter &patterns = theDomain.getLoadPatterns();
    LoadPattern *pattern;
    while ((pattern = patterns()) != nullptr) {
        ElementalLoadIter &loads = pattern->getElementalLoads();
        ElementalLoad *load;
        while ((load = loads()) != nullptr) {
            while (load->getElementTags().getLocation(eleTag) >= 0)
                load->removeElement(eleTag);
        }
    }
}

// A node that an element is built on or that a nodal load has been applied
// to is referred to by pointer: removing it would leave those pointing at
// freed memory, so it is refused until they are gone. Constraints name
// their nodes by tag and do not hold the node back.
bool nodeIsInUse(int nodeTag) {
    ElementIter &elements = theDomain.getElements();
    Element *element;
    while ((element = elements()) != nullptr) {
        if (element->getNodeTags().getLocation(nodeTag) >= 0) {
            *consoleStream << "WARNING remove node " << nodeTag << " - element "
                           << element->getTag() << " uses the node, node not removed\n";
            return true;
        }
    }
    DomainPatternIter &patterns = theDomain.getLoadPatterns();
    LoadPattern *pattern;
    while ((pattern = patterns()) != nullptr) {
        NodalLoadIter &loads = pattern->getNodalLoads();
        NodalLoad *load;
        while ((load = loads()) != nullptr) {
            if (load->getNodeTag() == nodeTag) {
                *consoleStream << "WARNING remove node " << nodeTag << " - load pattern "
                               << pattern->getTag() << " loads the node, node not removed\n";
                return true;
            }
        }
    }
    return false;
}

} // namespace

namespace {

// The convergence test belongs to no analysis (an algorithm only refers to
// it), so `wipe` and `wipeAnalysis` delete it themselves.
void deleteConvergenceTest() {
    delete theCommandLayer.convergenceTest;
    theCommandLayer.convergenceTest = nullptr;
}

} // namespace

int wipeModel(ClientData, Tcl_Interp *, int argc, const char **argv) {
    warnIgnoredWords(argc, argv, std::nullopt, 1, readsNoWords, "", CommandName::word);
    if (theCommandLayer.modelBuilder != nullptr) {
        delete theCommandLayer.modelBuilder;
        theCommandLayer.modelBuilt = false;
        theCommandLayer.modelBuilder = nullptr;
    }
    // The analyses go before the model: their DOF groups and FE elements
    // still refer to the nodes and elements.
    releaseSensitivityPieces();
    deleteAnalyses(true);
    theDomain.clearAll();
    deleteConvergenceTest();
    delete theCommandLayer.videoPlayer;
    theCommandLayer.videoPlayer = nullptr;
    theCommandLayer.eigenAnalysisFailed = false;
    theCommandLayer.forgetAnalysisPieces();
    return TCL_OK;
}

int wipeAnalysis(ClientData, Tcl_Interp *, int argc, const char **argv) {
    warnIgnoredWords(argc, argv, std::nullopt, 1, readsNoWords, "", CommandName::word);
    releaseSensitivityPieces();
    deleteAnalyses(true);
    deleteConvergenceTest();
    theCommandLayer.forgetAnalysisPieces();
    return TCL_OK;
}

int resetModel(ClientData, Tcl_Interp *, int argc, const char **argv) {
    warnIgnoredWords(argc, argv, std::nullopt, 1, readsNoWords, "", CommandName::word);
    theDomain.revertToStart();
    if (theCommandLayer.transientIntegrator != nullptr)
        theCommandLayer.transientIntegrator->revertToStart();
    // A static integrator that adapts its increment starts again from the first.
    if (theCommandLayer.staticIntegrator != nullptr)
        theCommandLayer.staticIntegrator->revertToStart();
    return TCL_OK;
}

int initializeAnalysis(ClientData, Tcl_Interp *, int argc, const char **argv) {
    warnIgnoredWords(argc, argv, std::nullopt, 1, readsNoWords, "", CommandName::word);
    // A failure has already been reported by the analysis.
    if (theCommandLayer.transientAnalysis != nullptr)
        theCommandLayer.transientAnalysis->initialize();
    else if (theCommandLayer.staticAnalysis != nullptr)
        theCommandLayer.staticAnalysis->initialize();
    theDomain.initialize();
    return TCL_OK;
}

int setLoadConst(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    theDomain.setLoadConstant();
    // The time is read only as the two words "-time t": any other words,
    // and those two beside others, leave the time as it is.
    if (argc != 3 || !isWord(argv[1], "-time"))
        warnIgnoredWords(argc, argv, std::nullopt, 1,
                         "the time is read only from the two words -time and its value",
                         "<-time time?>", CommandName::word);
    if (argc == 3 && isWord(argv[1], "-time")) {
        double time = 0.0;
        if (Tcl_GetDouble(interp, argv[2], &time) != TCL_OK) {
            *consoleStream << "WARNING readingvalue - loadConst -time value \n";
            return TCL_ERROR;
        }
        // An infinite time would become the load factor and the time of
        // every later step, and recorders would write it.
        if (!std::isfinite(time)) {
            *consoleStream << "WARNING loadConst -time value - the time " << argv[2]
                           << " is not finite\n";
            return TCL_ERROR;
        }
        theDomain.setCurrentTime(time);
        theDomain.setCommittedTime(time);
    }
    return TCL_OK;
}

int setTime(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    if (argc < 2) {
        *consoleStream << "WARNING illegal command - time pseudoTime? \n";
        return TCL_ERROR;
    }
    double time = 0.0;
    if (Tcl_GetDouble(interp, argv[1], &time) != TCL_OK) {
        *consoleStream << "WARNING reading time value - time pseudoTime? \n";
        return TCL_ERROR;
    }
    if (!std::isfinite(time)) {
        *consoleStream << "WARNING setTime pseudoTime? - the time " << argv[1]
                       << " is not finite\n";
        return TCL_ERROR;
    }
    theDomain.setCurrentTime(time);
    theDomain.setCommittedTime(time);
    warnIgnoredWords(argc, argv, std::nullopt, 2, noMoreWords, "pseudoTime?", CommandName::word);
    return TCL_OK;
}

int getTime(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    warnIgnoredWords(argc, argv, std::nullopt, 1, readsNoWords, "", CommandName::word);
    setResult(interp, formatNumber("%f", theDomain.getCurrentTime()));
    return TCL_OK;
}

int buildModel(ClientData, Tcl_Interp *, int argc, const char **argv) {
    warnIgnoredWords(argc, argv, std::nullopt, 1, readsNoWords, "", CommandName::word);
    if (theCommandLayer.modelBuilder == nullptr) {
        *consoleStream << "WARNING No ModelBuilder type has been specified \n";
        return TCL_ERROR;
    }
    if (theCommandLayer.modelBuilt) {
        *consoleStream << "WARNING Model has already been built - not built again \n";
        return TCL_ERROR;
    }
    theCommandLayer.modelBuilt = true;
    return theCommandLayer.modelBuilder->build();
}

int rigidLink(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    if (argc < 4) {
        *consoleStream << "WARNING rigidLink linkType? rNode? cNode?\n";
        return TCL_ERROR;
    }
    int retainedNode = 0;
    int constrainedNode = 0;
    if (getIntWord(interp, argv[2], &retainedNode) != TCL_OK) {
        *consoleStream << "WARNING rigidLink linkType? rNode? cNode? - could not read rNode \n";
        return TCL_ERROR;
    }
    if (getIntWord(interp, argv[3], &constrainedNode) != TCL_OK) {
        *consoleStream << "WARNING rigidLink linkType? rNode? cNode? - could not read CNode \n";
        return TCL_ERROR;
    }
    // The link numbers its constraint from the count of constraints
    // present, moving on to a free tag when that one is taken.
    int mpTag = theDomain.getNumMPs();
    if (isWord(argv[1], "-bar") || isWord(argv[1], "bar")) {
        RigidRod link(theDomain, retainedNode, constrainedNode, mpTag);
    } else if (isWord(argv[1], "-beam") || isWord(argv[1], "beam")) {
        RigidBeam link(theDomain, retainedNode, constrainedNode, mpTag);
    } else {
        *consoleStream << "WARNING rigidLink linkType? rNode? cNode? - unrecognised link type "
                          "(-bar, -beam) \n";
        return TCL_ERROR;
    }
    // The link has said why it made no constraint (a missing node, nodes
    // that do not match); the command fails with it.
    if (theDomain.getNumMPs() <= mpTag)
        return TCL_ERROR;
    warnIgnoredWords(argc, argv, std::nullopt, 4, noMoreWords, "rNode? cNode?");
    return TCL_OK;
}

int rigidDiaphragm(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    if (argc < 3) {
        *consoleStream << "WARNING rigidLink perpDirn? rNode? <cNodes?>\n";
        return TCL_ERROR;
    }
    int perpDirn = 0;
    int retainedNode = 0;
    if (getIntWord(interp, argv[1], &perpDirn) != TCL_OK) {
        *consoleStream << "WARNING rigidLink perpDirn rNode cNodes - could not read perpDirn? \n";
        return TCL_ERROR;
    }
    if (getIntWord(interp, argv[2], &retainedNode) != TCL_OK) {
        *consoleStream << "WARNING rigidLink perpDirn rNode cNodes - could not read rNode \n";
        return TCL_ERROR;
    }
    int numConstrained = argc - 3;
    ID constrainedNodes(numConstrained);
    for (int i = 0; i < numConstrained; i++) {
        int nodeTag = 0;
        if (getIntWord(interp, argv[3 + i], &nodeTag) != TCL_OK) {
            *consoleStream << "WARNING rigidLink perpDirn rNode cNodes - could not read a cNode\n";
            return TCL_ERROR;
        }
        constrainedNodes(i) = nodeTag;
    }
    // A missing node is a mistyped tag: the diaphragm says which and leaves
    // it out, and the command fails. Nodes the diaphragm leaves out for not
    // lying in its plane are only warned of.
    int missing = 0;
    for (int i = 0; i < numConstrained; i++)
        if (theDomain.getNode(constrainedNodes(i)) == nullptr)
            missing++;
    int before = theDomain.getNumMPs();
    // Directions 1 to 3 become 0 to 2; any other stays out of that range
    // (and INT_MIN is not taken one further).
    int perpIndex = perpDirn >= 1 && perpDirn <= 3 ? perpDirn - 1 : -1;
    RigidDiaphragm diaphragm(theDomain, retainedNode, constrainedNodes, perpIndex, before);
    bool nothingMade = numConstrained > 0 && theDomain.getNumMPs() == before;
    return missing > 0 || nothingMade ? TCL_ERROR : TCL_OK;
}

namespace {

// The words after the object that `remove` was told to remove.
void warnRemoveWords(int argc, const char **argv, int first, const char *syntax) {
    warnIgnoredWords(argc, argv, std::nullopt, first, noMoreWords, syntax);
}

// Removing an object that is not there is a mistyped tag, not a removal.
int noSuchObject(const char *type, int tag) {
    *consoleStream << "WARNING remove " << type << " " << tag << " - no such object in the model\n";
    return TCL_ERROR;
}

} // namespace

int removeObject(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    if (argc < 2) {
        *consoleStream << "WARNING want - remove objectType?\n";
        return TCL_ERROR;
    }
    const char *type = argv[1];
    int tag = 0;

    if (isWord(type, "element") || isWord(type, "ele")) {
        if (argc < 3) {
            *consoleStream << "WARNING want - remove element eleTag?\n";
            return TCL_ERROR;
        }
        if (getIntWord(interp, argv[2], &tag) != TCL_OK) {
            *consoleStream << "WARNING remove element tag? failed to read tag: " << argv[2] << "\n";
            return TCL_ERROR;
        }
        Element *element = theDomain.removeElement(tag);
        if (element == nullptr)
            return noSuchObject("element", tag);
        detachElementFromLoads(tag);
        delete element;
        warnRemoveWords(argc, argv, 3, "eleTag?");
        return TCL_OK;
    }

    if (isWord(type, "loadPattern")) {
        if (argc < 3) {
            *consoleStream << "WARNING want - remove loadPattern patternTag?\n";
            return TCL_ERROR;
        }
        if (getIntWord(interp, argv[2], &tag) != TCL_OK) {
            *consoleStream << "WARNING remove loadPattern tag? failed to read tag: " << argv[2]
                           << "\n";
            return TCL_ERROR;
        }
        // The builder finds its current pattern by tag, so it forgets this
        // one by itself. The pattern's loads and constraints go with it.
        LoadPattern *pattern = theDomain.removeLoadPattern(tag);
        if (pattern == nullptr)
            return noSuchObject("loadPattern", tag);
        pattern->clearAll();
        delete pattern;
        warnRemoveWords(argc, argv, 3, "patternTag?");
        return TCL_OK;
    }

    if (isWord(type, "node")) {
        if (argc < 3) {
            *consoleStream << "WARNING want - remove node nodeTag?\n";
            return TCL_ERROR;
        }
        if (getIntWord(interp, argv[2], &tag) != TCL_OK) {
            *consoleStream << "WARNING remove node tag? failed to read tag: " << argv[2] << "\n";
            return TCL_ERROR;
        }
        if (theDomain.getNode(tag) == nullptr)
            return noSuchObject("node", tag);
        if (nodeIsInUse(tag))
            return TCL_ERROR;
        Node *node = theDomain.removeNode(tag);
        delete node;
        warnRemoveWords(argc, argv, 3, "nodeTag?");
        return TCL_OK;
    }

    if (isWord(type, "recorders")) {
        theDomain.removeRecorders();
        warnRemoveWords(argc, argv, 2, "");
        return TCL_OK;
    }

    if (isWord(type, "SPconstraint") || isWord(type, "sp")) {
        if (argc < 3) {
            *consoleStream << "WARNING want - remove SPconstraint spTag?\n";
            return TCL_ERROR;
        }
        if (getIntWord(interp, argv[2], &tag) != TCL_OK) {
            *consoleStream << "WARNING remove loadPattern tag? failed to read tag: " << argv[2]
                           << "\n";
            return TCL_ERROR;
        }
        SP_Constraint *sp = theDomain.removeSP_Constraint(tag);
        if (sp == nullptr)
            return noSuchObject("SPconstraint", tag);
        delete sp;
        warnRemoveWords(argc, argv, 3, "spTag?");
        return TCL_OK;
    }

    if (isWord(type, "randomVariablePositioner") || isWord(type, "performanceFunction")) {
        const bool positioner = isWord(type, "randomVariablePositioner");
        if (argc < 3)
            return TCL_ERROR;
        if (getIntWord(interp, argv[2], &tag) != TCL_OK) {
            *consoleStream << (positioner ? "WARNING invalid input: rvPositionerTag \n"
                                          : "WARNING invalid input: lsfTag \n");
            return TCL_ERROR;
        }
        if (theCommandLayer.reliabilityBuilder == nullptr) {
            *consoleStream << "WARNING remove " << type
                           << " - there is no reliability model; give 'reliability' first\n";
            return TCL_ERROR;
        }
        // A running analysis may be evaluating the very function.
        if (theCommandLayer.reliabilityBuilder->isAnalysisRunning()) {
            *consoleStream << "WARNING remove " << type
                           << " - not while a reliability analysis is running\n";
            return TCL_ERROR;
        }
        // Taken out of the model and deleted: nothing else holds it.
        ReliabilityModel *model = theCommandLayer.reliabilityBuilder->getReliabilityModel();
        if (positioner) {
            RandomVariablePositioner *item = model->getRandomVariablePositioner(tag);
            if (item == nullptr)
                return noSuchObject(type, tag);
            model->removeRandomVariablePositioner(tag);
            delete item;
        } else {
            LimitStateFunction *item = model->getLimitStateFunction(tag);
            if (item == nullptr)
                return noSuchObject(type, tag);
            model->removeLimitStateFunction(tag);
            delete item;
        }
        warnRemoveWords(argc, argv, 3, positioner ? "rvPositionerTag?" : "lsfTag?");
        return TCL_OK;
    }
    if (isWord(type, "sensitivityAlgorithm")) {
        // The analysis deletes the algorithm it holds; one it was never
        // given is deleted here.
        dropSensitivityAlgorithm();
        warnRemoveWords(argc, argv, 2, "");
        return TCL_OK;
    }

    // A word that names nothing removes nothing: the script has a mistake.
    *consoleStream << "WARNING remove element, loadPattern - only commands  available at the "
                      "moment: "
                   << "\n";
    return TCL_ERROR;
}

int startTimer(ClientData, Tcl_Interp *, int argc, const char **argv) {
    warnIgnoredWords(argc, argv, std::nullopt, 1, readsNoWords, "", CommandName::word);
    if (theCommandLayer.timer == nullptr)
        theCommandLayer.timer = new Timer();
    theCommandLayer.timer->start();
    return TCL_OK;
}

int stopTimer(ClientData, Tcl_Interp *, int argc, const char **argv) {
    warnIgnoredWords(argc, argv, std::nullopt, 1, readsNoWords, "", CommandName::word);
    if (theCommandLayer.timer != nullptr) {
        theCommandLayer.timer->pause();
        theCommandLayer.timer->Print(*consoleStream);
    }
    return TCL_OK;
}

int rayleighDamping(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    if (argc < 5) {
        *consoleStream << "WARNING rayleigh alphaM? betaK? betaK0? betaKc? - not enough "
                          "arguments to command\n";
        return TCL_ERROR;
    }
    static const char *const names[] = {"alphaM", "betaK", "betaK0", "betaKc"};
    double factors[4] = {0.0, 0.0, 0.0, 0.0};
    for (int i = 0; i < 4; i++) {
        if (Tcl_GetDouble(interp, argv[1 + i], &factors[i]) != TCL_OK) {
            *consoleStream << "WARNING rayleigh alphaM? betaK? betaK0? betaKc? - could not read "
                           << names[i] << "? \n";
            return TCL_ERROR;
        }
    }
    theDomain.setRayleighDampingFactors(factors[0], factors[1], factors[2], factors[3]);
    warnIgnoredWords(argc, argv, std::nullopt, 5, noMoreWords, "alphaM? betaK? betaK0? betaKc?",
                     CommandName::word);
    return TCL_OK;
}

int logFile(ClientData, Tcl_Interp *, int argc, const char **argv) {
    if (argc < 2) {
        *consoleStream << "WARNING logFile fileName? - no filename supplied\n";
        return TCL_ERROR;
    }
    int append = (argc >= 3 && isWord(argv[2], "-append")) ? 1 : 0;
    // Said before the file changes, beside the messages of the commands
    // before it.
    std::vector<int> ignored;
    for (int i = 2; i < argc; i++)
        if (i > 2 || !append)
            ignored.push_back(i);
    warnIgnoredWords(argv, std::nullopt, ignored,
                     "only -append may follow the file name, which is otherwise written afresh",
                     "fileName? <-append>", CommandName::word);
    // Messages the user asked to keep would otherwise be lost unnoticed.
    errno = 0;
    if (consoleStream->setFile(argv[1], append) < 0) {
        const int error = errno;
        *consoleStream << "WARNING logFile " << argv[1] << " failed to set the file"
                       << systemReason(error) << "\n";
        return TCL_ERROR;
    }
    return TCL_OK;
}
