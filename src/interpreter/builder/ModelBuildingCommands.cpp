/*
 * Carries out the script commands that put nodes, masses, supports, imposed motions, equal-dof
 * ties and loads into the current Domain. A command takes the builder and Domain from
 * theTclBuilderState, reads and checks its words, then makes its object and hands it over; a
 * refused object is deleted here. Script dof numbers count from 1 and are stored from 0. Supports
 * and ties take free tags from the Domain, constraints in a pattern use that pattern's count, and
 * loads use two counters in theTclBuilderState that advance after a success.
 */
#include "interpreter/builder/ModelBuildingCommands.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Beam2dPointLoad.h"
#include "domain/Beam2dTempLoad.h"
#include "domain/Beam2dUniformLoad.h"
#include "domain/Beam3dPointLoad.h"
#include "domain/Beam3dUniformLoad.h"
#include "domain/BrickSelfWeight.h"
#include "domain/Domain.h"
#include "domain/Element.h"
#include "domain/ElementIter.h"
#include "domain/FreeConstraintTag.h"
#include "domain/GroundMotion.h"
#include "domain/ImposedMotionSP.h"
#include "domain/ImposedMotionSP1.h"
#include "domain/LoadPattern.h"
#include "domain/MP_Constraint.h"
#include "domain/MultiSupportPattern.h"
#include "domain/NodalLoad.h"
#include "domain/Node.h"
#include "domain/NodeIter.h"
#include "domain/SP_Constraint.h"
#include "domain/SP_ConstraintIter.h"
#include "interpreter/builder/TclCommand.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/builder/TypeWords.h"

namespace {

bool isWord(const char *word, const char *expected) {
    return std::strcmp(word, expected) == 0;
}

// The current builder; none after the command's own warning.
TclModelBuilder *currentBuilder(const char *noBuilder) {
    // Callers return TCL_ERROR on null and otherwise dereference the Domain of the same state at
    // once, so that state must hold a Domain whenever it holds a builder.
    TclModelBuilder *builder = theTclBuilderState.builder;
    if (builder == nullptr)
        *consoleStream << noBuilder;
    return builder;
}

// Fixes one dof of a node with a constant zero SP. Tags of the constraints
// these commands make start at the Domain's count of constraints, as the
// user expects; after a removal that tag may still be in use, so the first
// free tag from spTag is taken, and spTag moves past it. False when the
// Domain refuses the constraint (it is deleted; the caller says why).
bool fixDof(Domain &domain, int &spTag, int nodeTag, int dof) {
    // With tags 0 to 3 in use spTag comes in as 4, and two fixed dofs get 4 and 5. Had tag 1 been
    // removed, the count would be 3; tag 3 is still taken, so the first dof gets 4 again.
    spTag = constrainttags::firstFreeSP_Tag(domain, spTag);
    SP_Constraint *sp = new SP_Constraint(spTag, nodeTag, dof, 0.0, true);
    // Ownership passes to the Domain when it accepts the constraint. spTag stays on the refused
    // tag in the other case, and the callers stop there.
    if (!domain.addSP_Constraint(sp)) {
        delete sp;
        return false;
    }
    spTag++;
    return true;
}

// The options of sp and load from word `first` on: "-const" makes the
// constraint or load constant, "-pattern" takes the next word as the pattern
// tag; other words are passed over, and listed in `ignored`. False after the
// message when the tag is missing or not an integer.
bool readPatternOptions(Tcl_Interp *interp, int argc, const char **argv, int first, int nodeTag,
                        int ndf, bool &isConstant, bool &patternGiven, int &patternTag,
                        std::vector<int> &ignored) {
    // The word after -pattern is consumed together with it, so "-pattern 3 -const" yields tag 3
    // and the constant flag, and the 3 is not listed as ignored. When -pattern is given twice the
    // later tag holds.
    for (int i = first; i < argc; i++) {
        if (isWord(argv[i], "-const")) {
            isConstant = true;
        } else if (isWord(argv[i], "-pattern")) {
            i++;
            if (i >= argc || getIntWord(interp, argv[i], &patternTag) != TCL_OK) {
                *consoleStream << "WARNING invalid patternTag - load " << nodeTag << " " << ndf
                               << " forces pattern patterntag\n";
                return false;
            }
            patternGiven = true;
        } else {
            ignored.push_back(i);
        }
    }
    return true;
}

const char *const patternOptions = "the options are -const and -pattern with its tag";

// The number of SPs the pattern holds: the tag of the next one, so that tags
// restart at 0 in every pattern.
int countSPs(LoadPattern &pattern) {
    // An empty pattern gives 0 and one with three constraints gives 3, whatever tags those three
    // carry. The whole list is walked on each call, so the cost of adding a constraint grows with
    // the pattern.
    int count = 0;
    SP_ConstraintIter &sps = pattern.getSPs();
    while (sps() != nullptr)
        count++;
    return count;
}

// The number of dofs a dof word may name at a node: the node's own count
// when the node exists, else the builder's.
int dofLimit(Domain &domain, int nodeTag, int ndf) {
    // A node made under another model command can have more or fewer dofs than the current ndf.
    // For a tag without a node the builder's count is the best bound there is, and whether the
    // command then succeeds is up to the Domain.
    Node *node = domain.getNode(nodeTag);
    return node ? node->getNumDOF() : ndf;
}

// The mass terms of words first .. first+ndf-1 that are numbers must be
// masses: finite and not negative (a negative mass makes the dynamic
// stiffness indefinite, an infinite one every inertia force). False after
// a message naming the command, the node, the dof and the value.
bool massValuesFit(const char **argv, int first, int ndf, const char *command, int nodeTag) {
    for (int i = 0; i < ndf; i++) {
        double value = 0.0;
        // A word that is not a number is passed over here because readNodalMass reads the same
        // words and has its own message for it. A true result therefore does not mean that every
        // word was a number.
        if (Tcl_GetDouble(nullptr, argv[first + i], &value) != TCL_OK)
            continue;
        // The negated comparison holds for a NaN as well as for a negative value. Positive
        // infinity gets past it and is caught by the second test.
        if (!(value >= 0.0) || !std::isfinite(value)) {
            *consoleStream << "WARNING " << command << " " << nodeTag << ": nodal mass term "
                           << value << " of dof " << i + 1
                           << " must be a finite mass of 0 or more\n";
            return false;
        }
    }
    return true;
}

// Reads the mass terms of words first .. first+ndf-1 into a diagonal matrix.
bool readNodalMass(Tcl_Interp *interp, const char **argv, int first, int ndf, int nodeTag,
                   const char *command, Matrix &mass) {
    // Clearing first leaves the off-diagonal terms at zero, as the loop writes the diagonal alone:
    // for ndf = 3 the words "2 2 0" give a 3 x 3 matrix with 2, 2 and 0 on the diagonal.
    mass.Zero();
    for (int i = 0; i < ndf; i++) {
        double value = 0.0;
        if (Tcl_GetDouble(interp, argv[first + i], &value) != TCL_OK) {
            *consoleStream << "WARNING invalid nodal mass term\n";
            *consoleStream << "node: " << nodeTag << ", dof: " << i + 1 << "\n";
            return false;
        }
        mass(i, i) = value;
    }
    // Every word has been read as a number by now, so none is passed over in this check. The
    // callers hand the matrix to the node after a true result, so a refused term leaves the node's
    // mass unchanged.
    return massValuesFit(argv, first, ndf, command, nodeTag);
}

} // namespace

int TclModelBuilder_addNode(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    TclModelBuilder *builder = currentBuilder("WARNING builder has been destroyed\n");
    if (builder == nullptr)
        return TCL_ERROR;
    Domain &domain = *theTclBuilderState.domain;
    int ndm = builder->getNDM();
    int ndf = builder->getNDF();

    // The second test matters for a negative ndm, where the first could pass without a word 1; ndm
    // itself is not checked until after the tag is read.
    if (argc < ndm + 2 || argc < 2) {
        *consoleStream << "WARNING insufficient arguments\n";
        printInputCommand(argc, argv);
        *consoleStream << "Want: node nodeTag? [ndm coordinates?] <-mass [ndf values?]>\n";
        return TCL_ERROR;
    }

    int nodeTag = 0;
    if (getIntWord(interp, argv[1], &nodeTag) != TCL_OK) {
        *consoleStream << "WARNING invalid nodeTag\n";
        *consoleStream << "Want: node nodeTag? [ndm coordinates?] <-mass [ndf values?]>\n";
        return TCL_ERROR;
    }

    // crd and coordinateMessages have three entries, so another dimension must be refused before
    // the loop below indexes them.
    if (ndm < 1 || ndm > 3) {
        *consoleStream << "WARNING invalid ndm\n";
        *consoleStream << "node: " << nodeTag << "\n";
        return TCL_ERROR;
    }
    static const char *const coordinateMessages[] = {"WARNING invalid XCoordinate\n",
                                                     "WARNING invalid YCoordinate\n",
                                                     "WARNING invalid ZCoordinate\n"};
    double crd[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < ndm; i++) {
        if (Tcl_GetDouble(interp, argv[2 + i], &crd[i]) != TCL_OK) {
            *consoleStream << coordinateMessages[i];
            *consoleStream << "node: " << nodeTag << "\n";
            return TCL_ERROR;
        }
    }

    // Masses that are numbers but no masses refuse the command before the
    // node is made, so that the model stays as it was.
    const bool withMass = argc > ndm + 2 && isWord(argv[ndm + 2], "-mass");
    // The length test keeps massValuesFit inside argv, as it reads words ndm + 3 to ndm + ndf + 2.
    // With ndm = 2 and ndf = 3 these are words 5 to 7, so argc must be at least 8.
    if (withMass && argc >= ndm + ndf + 3 && !massValuesFit(argv, ndm + 3, ndf, "node", nodeTag))
        return TCL_ERROR;

    Node *node = nullptr;
    if (ndm == 1)
        node = new Node(nodeTag, ndf, crd[0]);
    else if (ndm == 2)
        node = new Node(nodeTag, ndf, crd[0], crd[1]);
    else
        node = new Node(nodeTag, ndf, crd[0], crd[1], crd[2]);

    // The Domain owns the node once it accepts it, and the pointer stays in use below to set the
    // mass. A refused node is still owned by this command.
    if (!domain.addNode(node)) {
        *consoleStream << "WARNING failed to add node to the domain\n";
        *consoleStream << "node: " << nodeTag << "\n";
        delete node;
        return TCL_ERROR;
    }

    if (withMass) {
        if (argc < ndm + ndf + 3) {
            *consoleStream << "WARNING incorrect number of nodal mass terms\n";
            *consoleStream << "node: " << nodeTag << "\n";
            return TCL_ERROR;
        }
        Matrix mass(ndf, ndf);
        if (!readNodalMass(interp, argv, ndm + 3, ndf, nodeTag, "node", mass))
            return TCL_ERROR;
        if (node->setMass(mass) != 0)
            return TCL_ERROR;
    }
    // The words used are the command, the tag and ndm coordinates, and with masses also the flag
    // and ndf values: for ndm = 2 and ndf = 3 that is 4 or 8. Words beyond them are reported, but
    // the command still succeeds.
    warnIgnoredWords(argc, argv, nodeTag, withMass ? ndm + ndf + 3 : ndm + 2,
                     withMass ? noMoreWords
                              : "only -mass and its ndf values follow the coordinates",
                     "nodeTag? [ndm coordinates?] <-mass [ndf values?]>", CommandName::word);
    return TCL_OK;
}

int TclModelBuilder_addMass(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    TclModelBuilder *builder = currentBuilder("WARNING builder has been destroyed - load \n");
    if (builder == nullptr)
        return TCL_ERROR;
    Domain &domain = *theTclBuilderState.domain;
    int ndf = builder->getNDF();

    // One value per dof of the model is required, so a dof without mass needs its 0 written out:
    // under ndf = 3 the command has at least 5 words.
    if (argc < ndf + 2) {
        *consoleStream << "WARNING bad command - want: mass nodeId " << ndf << " mass values\n";
        printInputCommand(argc, argv);
        return TCL_ERROR;
    }
    int nodeTag = 0;
    if (getIntWord(interp, argv[1], &nodeTag) != TCL_OK) {
        *consoleStream << "WARNING invalid nodeId: " << argv[1] << " - mass nodeId " << ndf
                       << " forces\n";
        return TCL_ERROR;
    }
    Node *node = domain.getNode(nodeTag);
    if (node == nullptr) {
        *consoleStream << "WARNING failed to get node pointer from the domain\n";
        *consoleStream << "node: " << nodeTag << "\n";
        return TCL_ERROR;
    }
    // The matrix has the size of the builder's ndf, not of the node's own dof count. It reaches
    // the node after all terms were read and checked, so a bad term changes nothing.
    Matrix mass(ndf, ndf);
    if (!readNodalMass(interp, argv, 2, ndf, nodeTag, "mass", mass))
        return TCL_ERROR;
    // A node made under a builder with another dof count refuses the
    // matrix with its own message.
    if (node->setMass(mass) != 0)
        return TCL_ERROR;
    warnIgnoredWords(argc, argv, nodeTag, ndf + 2,
                     "the command reads one mass per dof of the model", "nodeTag? [ndf values?]",
                     CommandName::word);
    return TCL_OK;
}

int TclModelBuilder_addFix(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    TclModelBuilder *builder =
        currentBuilder("WARNING builder has been destroyed - elasticBeam \n");
    if (builder == nullptr)
        return TCL_ERROR;
    Domain &domain = *theTclBuilderState.domain;
    int ndf = builder->getNDF();
    // This is the first tag to try. fixDof takes it by reference and moves it past each tag it
    // uses, so the dofs of one command get different tags.
    int spTag = domain.getNumSPs();

    if (argc < ndf + 2) {
        *consoleStream << "WARNING bad command - want: fix nodeId " << ndf << " [0,1] conditions";
        printInputCommand(argc, argv);
        return TCL_ERROR;
    }
    int nodeTag = 0;
    if (getIntWord(interp, argv[1], &nodeTag) != TCL_OK) {
        *consoleStream << "WARNING invalid nodeId - fix nodeId " << ndf << " [0,1] conditions\n";
        return TCL_ERROR;
    }
    int numDOF = dofLimit(domain, nodeTag, ndf);

    // Dofs are fixed as their words are read, so an error in a later word leaves the earlier ones
    // fixed. "fix 4 1 0 1" under ndf = 3 makes two constraints, for dofs 0 and 2; a 0 makes none,
    // and every other integer counts as fixed.
    for (int i = 0; i < ndf; i++) {
        int fixity = 0;
        if (getIntWord(interp, argv[i + 2], &fixity) != TCL_OK) {
            *consoleStream << "WARNING invalid fixity " << i + 1 << " - load " << nodeTag << " "
                           << ndf << " fixities\n";
            return TCL_ERROR;
        }
        if (fixity == 0)
            continue;
        // A node with fewer dofs than the builder's count has nothing to fix there.
        if (i >= numDOF) {
            *consoleStream << "WARNING invalid fixity " << i + 1 << " - load " << nodeTag << " "
                           << ndf << " fixities\n";
            return TCL_ERROR;
        }
        if (!fixDof(domain, spTag, nodeTag, i)) {
            *consoleStream << "WARNING could not add SP_Constraint to domain - fix" << nodeTag
                           << " " << ndf << " [0,1] conditions\n";
            return TCL_ERROR;
        }
    }
    warnIgnoredWords(argc, argv, nodeTag, ndf + 2,
                     "the command reads one fixity per dof of the model",
                     "nodeTag? [ndf fixities?]", CommandName::word);
    return TCL_OK;
}

namespace {

// fixX, fixY and fixZ: every node whose coordinate `axis` lies within the
// tolerance of the location gets the fixities.
int addFixAtCoordinate(Tcl_Interp *interp, int argc, const char **argv, int axis) {
    static const char *const commands[] = {"fixX", "fixY", "fixZ"};
    static const char *const locations[] = {"xLoc", "yLoc", "zLoc"};
    static const char *const coordinates[] = {"xCrd", "yCrd", "zCrd"};
    const char *command = commands[axis];

    TclModelBuilder *builder =
        currentBuilder("WARNING builder has been destroyed - elasticBeam \n");
    if (builder == nullptr)
        return TCL_ERROR;
    Domain &domain = *theTclBuilderState.domain;
    int ndf = builder->getNDF();
    int spTag = domain.getNumSPs();

    if (argc < ndf + 2) {
        *consoleStream << "WARNING bad command - want: " << command << " " << locations[axis] << " "
                       << ndf << " [0,1] conditions";
        printInputCommand(argc, argv);
        return TCL_ERROR;
    }
    double location = 0.0;
    if (Tcl_GetDouble(interp, argv[1], &location) != TCL_OK) {
        *consoleStream << "WARNING invalid " << coordinates[axis] << " - " << command << " "
                       << locations[axis] << " " << ndf << " [0,1] conditions\n";
        return TCL_ERROR;
    }
    // All fixities are read before a node is touched, so a bad word leaves the model unchanged,
    // unlike in addFix, which fixes dofs while reading.
    std::vector<int> fixities(static_cast<size_t>(ndf), 0);
    for (int i = 0; i < ndf; i++) {
        if (getIntWord(interp, argv[i + 2], &fixities[static_cast<size_t>(i)]) != TCL_OK) {
            *consoleStream << "WARNING invalid fixity " << i + 1 << " - " << command << " "
                           << location << " " << ndf << " fixities\n";
            return TCL_ERROR;
        }
    }
    double tolerance = 1e-10;
    // The option is recognised just after the fixities and with a word behind it: for ndf = 2 it
    // must be word 4 and argc at least 6. The tolerance is an absolute distance in the units of
    // the coordinates, not a fraction of the location.
    const bool tolGiven = argc >= ndf + 4 && isWord(argv[ndf + 2], "-tol");
    if (tolGiven) {
        if (Tcl_GetDouble(interp, argv[ndf + 3], &tolerance) != TCL_OK) {
            *consoleStream << "WARNING invalid tol specified - " << command << " " << location
                           << "\n";
            return TCL_ERROR;
        }
    }
    // The named string keeps the text alive that c_str() points to while the warning is printed.
    const std::string syntax = std::string(locations[axis]) + "? [ndf fixities?] <-tol tol?>";
    warnIgnoredWords(argc, argv, std::nullopt, tolGiven ? ndf + 4 : ndf + 2,
                     tolGiven ? noMoreWords : "only -tol and its value follow the fixities",
                     syntax.c_str(), CommandName::word);

    NodeIter &nodes = domain.getNodes();
    Node *node;
    while ((node = nodes()) != nullptr) {
        const Vector &crd = node->getCoords();
        // The size test comes first so that a missing coordinate is not read: a node with two
        // coordinates is passed over by fixZ, whose axis is 2. The distance must be strictly below
        // the tolerance. With location 10 and tolerance 0.01, a node at 10.005 is fixed and one at
        // 10.02 is not; a tolerance of 0 matches no node.
        if (crd.Size() <= axis || std::fabs(crd(axis) - location) >= tolerance)
            continue;
        int nodeTag = node->getTag();
        // One command can meet nodes with different dof counts, so fixities past a node's last dof
        // are dropped without a message, where addFix returns an error. A node with more dofs than
        // ndf gets no constraint on the extra ones.
        int numDOF = std::min(node->getNumDOF(), ndf);
        for (int j = 0; j < numDOF; j++) {
            if (fixities[static_cast<size_t>(j)] == 0)
                continue;
            // The first refusal ends the command; the nodes and dofs handled before it keep their
            // constraints. A dof of a matching node that the Domain will not constrain again
            // therefore stops the walk over the remaining nodes.
            if (!fixDof(domain, spTag, nodeTag, j)) {
                *consoleStream << "WARNING could not add SP_Constraint to domain for node "
                               << nodeTag << " - " << command << " " << location << " " << ndf
                               << " [0,1] conditions\n";
                return TCL_ERROR;
            }
        }
    }
    return TCL_OK;
}

} // namespace

// The last argument is the index of the coordinate to compare, 0, 1 or 2. It also selects the
// command name and the words of the messages from the tables in addFixAtCoordinate, so those must
// stay in the order x, y, z.
int TclModelBuilder_addFixX(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    return addFixAtCoordinate(interp, argc, argv, 0);
}

int TclModelBuilder_addFixY(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    return addFixAtCoordinate(interp, argc, argv, 1);
}

int TclModelBuilder_addFixZ(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    return addFixAtCoordinate(interp, argc, argv, 2);
}

int TclModelBuilder_addSP(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    TclModelBuilder *builder = currentBuilder("WARNING builder has been destroyed - sp \n");
    if (builder == nullptr)
        return TCL_ERROR;
    Domain &domain = *theTclBuilderState.domain;
    int ndf = builder->getNDF();

    if (argc < 4) {
        *consoleStream << "WARNING bad command - want: sp nodeId dofID value";
        printInputCommand(argc, argv);
        return TCL_ERROR;
    }
    int nodeTag = 0;
    int dof = 0;
    double value = 0.0;
    if (getIntWord(interp, argv[1], &nodeTag) != TCL_OK) {
        *consoleStream << "WARNING invalid nodeId: " << argv[1] << " -  sp nodeId dofID value\n";
        return TCL_ERROR;
    }
    // The node tag has to be read before this test, because the range of the dof depends on the
    // node: one with 6 dofs accepts 1 to 6 even when the current ndf is 3. The range test runs
    // after the word was read, so dof is set when it is compared.
    if (getIntWord(interp, argv[2], &dof) != TCL_OK || dof < 1 ||
        dof > dofLimit(domain, nodeTag, ndf)) {
        *consoleStream << "WARNING invalid dofId: " << argv[2] << " -  sp " << nodeTag
                       << " dofID value\n";
        return TCL_ERROR;
    }
    if (Tcl_GetDouble(interp, argv[3], &value) != TCL_OK) {
        *consoleStream << "WARNING invalid value: " << argv[3] << " -  sp " << nodeTag
                       << " dofID value\n";
        return TCL_ERROR;
    }

    bool isConstant = false;
    bool patternGiven = false;
    int patternTag = 0;
    std::vector<int> ignored;
    if (!readPatternOptions(interp, argc, argv, 4, nodeTag, ndf, isConstant, patternGiven,
                            patternTag, ignored))
        return TCL_ERROR;
    warnIgnoredWords(argv, nodeTag, ignored, patternOptions,
                     "nodeTag? dof? value? <-const> <-pattern patternTag?>", CommandName::word);

    LoadPattern *pattern = nullptr;
    // -pattern sends the constraint to the named pattern even while another one is open. Without
    // it the current pattern is used and its tag is copied, so that both ways end with pattern and
    // patternTag naming the same pattern.
    if (patternGiven) {
        pattern = domain.getLoadPattern(patternTag);
        if (pattern == nullptr) {
            *consoleStream << "WARNING no load pattern with tag " << patternTag << " - sp "
                           << nodeTag << " dofID value\n";
            return TCL_ERROR;
        }
    } else {
        pattern = getCurrentLoadPattern();
        if (pattern == nullptr) {
            *consoleStream << "WARNING no current pattern - sp " << nodeTag << " dofID value\n";
            return TCL_ERROR;
        }
        patternTag = pattern->getTag();
    }

    // The script's dof counts from 1 and the constraint's from 0. "sp 5 2 0.01" in a pattern that
    // holds two constraints makes one with tag 2 for node 5, dof 1 and value 0.01.
    SP_Constraint *sp = new SP_Constraint(countSPs(*pattern), nodeTag, dof - 1, value, isConstant);
    // The Domain finds the pattern again by its tag and owns the constraint once it accepts it. A
    // refused one is deleted after the command has been printed.
    if (!domain.addSP_Constraint(sp, patternTag)) {
        *consoleStream << "WARNING could not add SP_Constraint to domain ";
        printInputCommand(argc, argv);
        delete sp;
        return TCL_ERROR;
    }
    return TCL_OK;
}

int TclModelBuilder_addImposedMotionSP(ClientData, Tcl_Interp *interp, int argc,
                                       const char **argv) {
    TclModelBuilder *builder = currentBuilder("WARNING builder has been destroyed - sp \n");
    if (builder == nullptr)
        return TCL_ERROR;
    Domain &domain = *theTclBuilderState.domain;
    int ndf = builder->getNDF();

    if (argc < 4) {
        *consoleStream << "WARNING bad command - want: imposedMotion nodeId dofID gMotionID\n";
        printInputCommand(argc, argv);
        return TCL_ERROR;
    }
    int nodeTag = 0;
    int dof = 0;
    int groundMotionTag = 0;
    if (getIntWord(interp, argv[1], &nodeTag) != TCL_OK) {
        *consoleStream << "WARNING invalid nodeId: " << argv[1]
                       << " - imposedMotion nodeId dofID gMotionID\n";
        return TCL_ERROR;
    }
    // The same rule as for sp: the range follows the node's own dof count when the node exists, so
    // the node tag is read first.
    if (getIntWord(interp, argv[2], &dof) != TCL_OK || dof < 1 ||
        dof > dofLimit(domain, nodeTag, ndf)) {
        *consoleStream << "WARNING invalid dofId: " << argv[2] << " -  imposedMotion " << nodeTag
                       << " dofID gMotionID\n";
        return TCL_ERROR;
    }
    if (getIntWord(interp, argv[3], &groundMotionTag) != TCL_OK) {
        *consoleStream << "WARNING invalid gMotionID: " << argv[3] << " -  imposedMotion "
                       << nodeTag << " dofID gMotionID\n";
        return TCL_ERROR;
    }

    // -other is taken just as the fifth and last word. Anywhere else, or with words after it, the
    // ordinary ImposedMotionSP is made and the words from the fifth on are reported as ignored.
    bool handlerForm = argc == 5 && std::strcmp(argv[4], "-other") == 0;
    warnIgnoredWords(argc, argv, nodeTag, handlerForm ? 5 : 4,
                     "only -other may follow the ground motion, as the last word",
                     "nodeTag? dof? gMotionTag? <-other>", CommandName::word);

    // The command belongs in the body of a multiple-support pattern.
    MultiSupportPattern *pattern = getCurrentMultiSupportPattern();
    if (pattern == nullptr) {
        *consoleStream << "WARNING no current MultipleSupport pattern - imposedMotion " << nodeTag
                       << " dofID gMotionID\n";
        return TCL_ERROR;
    }
    // The motion is looked up by its tag in the open pattern, so the script must define it there
    // before the imposedMotion command that names it.
    GroundMotion *motion = pattern->getMotion(groundMotionTag);
    if (motion == nullptr) {
        *consoleStream << "WARNING no GroundMotion with tag: " << argv[3]
                       << " in current MultipleSupportPattern\n";
        return TCL_ERROR;
    }

    // Tagged by the number of SPs the pattern holds; the motion stays the pattern's.
    int tag = countSPs(*pattern);
    // The two arms of the conditional need one pointer type, which the cast to the base class
    // supplies. dof - 1 turns the script's count from 1 into the stored count from 0.
    SP_Constraint *sp = handlerForm ? static_cast<SP_Constraint *>(new ImposedMotionSP1(
                                          tag, nodeTag, dof - 1, motion, false))
                                    : new ImposedMotionSP(tag, nodeTag, dof - 1, motion, false);
    // The constraint goes straight to the pattern that holds its motion, where sp goes through the
    // Domain with a pattern tag. The pattern owns it on success; a refused one is deleted here,
    // without the motion.
    if (!pattern->addSP_Constraint(sp)) {
        *consoleStream << "WARNING could not add SP_Constraint to pattern ";
        printInputCommand(argc, argv);
        delete sp;
        return TCL_ERROR;
    }
    return TCL_OK;
}

int TclModelBuilder_addEqualDOF(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    TclModelBuilder *builder = currentBuilder("WARNING builder has been destroyed - equalDOF \n");
    if (builder == nullptr)
        return TCL_ERROR;
    Domain &domain = *theTclBuilderState.domain;
    int ndf = builder->getNDF();

    if (argc < 4) {
        *consoleStream << "WARNING bad command - want: equalDOF RnodeID? CnodeID? DOF1? DOF2? ...";
        printInputCommand(argc, argv);
        return TCL_ERROR;
    }
    int retainedNode = 0;
    int constrainedNode = 0;
    if (getIntWord(interp, argv[1], &retainedNode) != TCL_OK) {
        *consoleStream << "WARNING invalid RnodeID: " << argv[1]
                       << " equalDOF RnodeID? CnodeID? DOF1? DOF2? ...";
        return TCL_ERROR;
    }
    if (getIntWord(interp, argv[2], &constrainedNode) != TCL_OK) {
        *consoleStream << "WARNING invalid CnodeID: " << argv[2]
                       << " equalDOF RnodeID? CnodeID? DOF1? DOF2? ...";
        return TCL_ERROR;
    }

    // A dof word must name a dof of both nodes, and each dof once: a dof
    // tied twice would be counted twice where the constraint is sized. So
    // there are never more words than dofs, and the list is checked whole
    // before anything is made for it.
    int numDOF =
        std::min(dofLimit(domain, retainedNode, ndf), dofLimit(domain, constrainedNode, ndf));
    // argc is at least 4 here, so there is at least one dof word. The bound numDOF is the smaller
    // of the two nodes' counts: between nodes with 3 and 6 dofs, the words 1 to 3 may be used.
    int numDOFs = argc - 3;
    if (numDOFs > numDOF) {
        *consoleStream << "WARNING equalDOF - " << numDOFs << " dofs named, the nodes have "
                       << numDOF << " equalDOF RnodeID? CnodeID? DOF1? DOF2? ...\n";
        return TCL_ERROR;
    }
    std::vector<int> named;
    for (int k = 0; k < numDOFs; k++) {
        int dof = 0;
        if (getIntWord(interp, argv[k + 3], &dof) != TCL_OK || dof < 1 || dof > numDOF) {
            *consoleStream << "WARNING invalid dofID: " << argv[k + 3]
                           << " equalDOF RnodeID? CnodeID? DOF1? DOF2? ...";
            return TCL_ERROR;
        }
        // named holds dofs counted from 0, hence the dof - 1 in the search. It has at most numDOF
        // entries, so a plain search is enough.
        if (std::find(named.begin(), named.end(), dof - 1) != named.end()) {
            *consoleStream << "WARNING dofID named twice: " << argv[k + 3]
                           << " equalDOF RnodeID? CnodeID? DOF1? DOF2? ...\n";
            return TCL_ERROR;
        }
        named.push_back(dof - 1);
    }
    // The identity ties each listed dof of the constrained node to the same dof of the retained
    // node with a factor of 1. The dof words "1 3" give the list 0, 2 and a 2 x 2 identity; entry
    // k of the list belongs to row and column k.
    Matrix constraint(numDOFs, numDOFs);
    constraint.Zero();
    ID dofs(numDOFs);
    for (int k = 0; k < numDOFs; k++) {
        dofs(k) = named[static_cast<size_t>(k)];
        constraint(k, k) = 1.0;
    }

    // The count of constraints is where the search starts, not the tag itself: after a removal the
    // count may equal a tag still in use. The same dof list is passed for both nodes because the
    // tied dofs have the same numbers.
    int mpTag = constrainttags::firstFreeMP_Tag(domain, domain.getNumMPs());
    MP_Constraint *mp =
        new MP_Constraint(mpTag, retainedNode, constrainedNode, constraint, dofs, dofs);
    if (!domain.addMP_Constraint(mp)) {
        *consoleStream << "WARNING could not add equalDOF MP_Constraint to domain ";
        printInputCommand(argc, argv);
        delete mp;
        return TCL_ERROR;
    }
    return TCL_OK;
}

int TclModelBuilder_addMP(ClientData, Tcl_Interp *, int, const char **) {
    // It makes no constraint, so it does not succeed.
    *consoleStream << "WARNING - TclModelBuilder_addMP() not yet implemented\n";
    return TCL_ERROR;
}

int TclModelBuilder_addNodalLoad(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    TclModelBuilder *builder = currentBuilder("WARNING builder has been destroyed - load \n");
    if (builder == nullptr)
        return TCL_ERROR;
    Domain &domain = *theTclBuilderState.domain;
    int ndf = builder->getNDF();

    if (argc < ndf + 2) {
        *consoleStream << "WARNING bad command - want: load nodeId " << ndf << " forces\n";
        printInputCommand(argc, argv);
        return TCL_ERROR;
    }
    int nodeTag = 0;
    if (getIntWord(interp, argv[1], &nodeTag) != TCL_OK) {
        *consoleStream << "WARNING invalid nodeId: " << argv[1] << " - load nodeId " << ndf
                       << " forces\n";
        return TCL_ERROR;
    }
    // Exactly one force per dof of the model is read, so a zero force must be written out. The
    // options start right behind them, at word ndf + 2: under ndf = 3, "load 4 10 0 0 -const" has
    // the flag at word 5.
    Vector forces(ndf);
    for (int j = 0; j < ndf; j++) {
        double value = 0.0;
        if (Tcl_GetDouble(interp, argv[j + 2], &value) != TCL_OK) {
            *consoleStream << "WARNING invalid force " << j + 1 << " - load " << nodeTag << " "
                           << ndf << " forces\n";
            return TCL_ERROR;
        }
        forces(j) = value;
    }

    bool isConstant = false;
    bool patternGiven = false;
    int patternTag = 0;
    std::vector<int> ignored;
    if (!readPatternOptions(interp, argc, argv, ndf + 2, nodeTag, ndf, isConstant, patternGiven,
                            patternTag, ignored))
        return TCL_ERROR;
    warnIgnoredWords(argv, nodeTag, ignored, patternOptions,
                     "nodeTag? [ndf forces?] <-const> <-pattern patternTag?>", CommandName::word);
    // Without -pattern the open pattern takes the load. A tag given with -pattern is not looked up
    // here, unlike in addSP, and is left to addNodalLoad below.
    if (!patternGiven) {
        LoadPattern *pattern = getCurrentLoadPattern();
        if (pattern == nullptr) {
            *consoleStream << "WARNING no current load pattern - load " << nodeTag << " " << ndf
                           << " forces\n";
            return TCL_ERROR;
        }
        patternTag = pattern->getTag();
    }

    // The builder's dof count need not be the node's (a node made under an
    // earlier `model basic`): a load of another size could never be put on
    // the node, and every step would drop it.
    if (Node *node = domain.getNode(nodeTag); node != nullptr && node->getNumDOF() != ndf) {
        *consoleStream << "WARNING load " << nodeTag << " - the load has " << ndf
                       << " values (the model's ndf) but node " << nodeTag << " has "
                       << node->getNumDOF() << " dofs\n";
        printInputCommand(argc, argv);
        return TCL_ERROR;
    }
    // The tag comes from a counter shared by the nodal loads of all patterns, unlike the tags of
    // constraints in a pattern, which restart in each one. A tag without a node passes the dof
    // check above and is left to the Domain.
    NodalLoad *load =
        new NodalLoad(theTclBuilderState.nextNodalLoadTag, nodeTag, forces, isConstant);
    if (!domain.addNodalLoad(load, patternTag)) {
        *consoleStream << "WARNING TclModelBuilder - could not add load to domain ";
        printInputCommand(argc, argv);
        delete load;
        return TCL_ERROR;
    }
    // The counter moves after the Domain has accepted the load, so a refused load leaves its tag
    // to the next one.
    theTclBuilderState.nextNodalLoadTag++;
    return TCL_OK;
}

namespace {

// A range of element tags never allocates for tags the model lacks beyond a
// small allowance: a range wider than that takes the elements that exist in
// it, in tag order. Elements missing from a load are skipped when it is
// applied in any case.
const long long rangeAllowance = 1024;

// A range from 1 to 10 has width 10 and appends all ten tags, whether or not the elements exist
// yet. A range from 1 to 1000000 in a model of 50 elements walks those elements instead and
// appends the ones inside. A reversed range appends nothing and is no error.
void appendElementRange(Domain &domain, int first, int last, std::vector<int> &tags) {
    if (last < first)
        return;
    // Widened before the subtraction, since the width of a range from a large negative to a large
    // positive tag does not fit an int.
    long long width = static_cast<long long>(last) - first + 1;
    if (width <= std::max<long long>(rangeAllowance, domain.getNumElements())) {
        // The loop variable is wider than int so that the loop can end when last is the largest
        // integer; the increment after it would overflow an int.
        for (long long tag = first; tag <= last; tag++)
            tags.push_back(static_cast<int>(tag));
        return;
    }
    // Collected apart from tags so that the sort reorders this range alone, and tags from earlier
    // options keep their place in front of it.
    std::vector<int> existing;
    ElementIter &elements = domain.getElements();
    Element *element;
    while ((element = elements()) != nullptr) {
        int tag = element->getTag();
        if (tag >= first && tag <= last)
            existing.push_back(tag);
    }
    std::sort(existing.begin(), existing.end());
    tags.insert(tags.end(), existing.begin(), existing.end());
}

// The element list of eleLoad: any number of "-ele tag tag .." and
// "-range first last" from word `count` on; `count` ends at the first word
// that is neither.
bool readElementList(Tcl_Interp *interp, int argc, const char **argv, Domain &domain, int &count,
                     std::vector<int> &elementTags) {
    elementTags.reserve(16);
    // Options can be mixed and repeated, and their tags are appended in the order read; a tag
    // named twice is listed twice. For "eleLoad -ele 1 2 -range 5 7 -type ..." the list becomes 1,
    // 2, 5, 6, 7 and count goes from 1 to 4 to 7, the index of -type.
    while (count < argc && (isWord(argv[count], "-ele") || isWord(argv[count], "-range"))) {
        if (isWord(argv[count], "-ele")) {
            count++;
            int tag = 0;
            // The first word that is no integer ends the tags and is not an error here, so no
            // interpreter is passed to take a message. That word is then looked at by the outer
            // loop or by the caller.
            while (count < argc && getIntWord(nullptr, argv[count], &tag) == TCL_OK) {
                elementTags.push_back(tag);
                count++;
            }
            continue;
        }
        int first = 0;
        int last = 0;
        // A word missing at the end of the command is replaced for the message. The tests on count
        // come first in the conditions below, so such a replacement is refused without being read
        // as a number.
        const char *firstWord = count + 1 < argc ? argv[count + 1] : "";
        const char *lastWord = count + 2 < argc ? argv[count + 2] : "";
        if (count + 1 >= argc || getIntWord(interp, firstWord, &first) != TCL_OK) {
            *consoleStream << "WARNING eleLoad -range invalid eleStart " << firstWord << "\n";
            return false;
        }
        if (count + 2 >= argc || getIntWord(interp, lastWord, &last) != TCL_OK) {
            *consoleStream << "WARNING eleLoad -range invalid eleEnd " << lastWord << "\n";
            return false;
        }
        appendElementRange(domain, first, last, elementTags);
        // Steps over -range and its two tags, so the next pass starts at the word behind them.
        count += 3;
    }
    return true;
}

// Reads the real in word `index`, a missing word failing like a bad one.
bool readLoadValue(Tcl_Interp *interp, int argc, const char **argv, int index, const char *name,
                   const char *tail, double &value) {
    // The index is tested before argv is used, so a command that ends early gives the same message
    // as a bad number. Callers that treat a value as optional test the index themselves and call
    // this just when the word is there.
    const char *word = index < argc ? argv[index] : "";
    if (index >= argc || Tcl_GetDouble(interp, word, &value) != TCL_OK) {
        *consoleStream << "WARNING eleLoad - invalid " << name << " " << word << tail;
        return false;
    }
    return true;
}

} // namespace

namespace {

// The loads of `eleLoad -type`; a word not here is refused.
enum class ElementLoadKind { BeamUniform, BeamPoint, BrickSelfWeight, BeamTemperature };
// Each word needs a branch of its own in TclModelBuilder_addElementalLoad, which compares words
// and not the kinds. A row added here alone would be found in the table and still end in the last
// branch, which returns an error. elementLoadTypeWords gives out this same table.
const WordRow<ElementLoadKind> elementLoadTypes[] = {
    {"-beamUniform", ElementLoadKind::BeamUniform},
    {"-beamPoint", ElementLoadKind::BeamPoint},
    {"-BrickW", ElementLoadKind::BrickSelfWeight},
    {"-beamTemp", ElementLoadKind::BeamTemperature},
};

} // namespace

WordList elementLoadTypeWords() {
    return wordsOf(elementLoadTypes);
}

int TclModelBuilder_addElementalLoad(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    TclModelBuilder *builder =
        currentBuilder("WARNING current builder has been destroyed - eleLoad\n");
    if (builder == nullptr)
        return TCL_ERROR;
    Domain &domain = *theTclBuilderState.domain;
    int ndm = builder->getNDM();

    std::vector<int> elementTags;
    int count = 1;
    // count goes in as the index of the first word after the command name and comes back as the
    // index of the first word that is neither option, which has to be -type.
    if (!readElementList(interp, argc, argv, domain, count, elementTags))
        return TCL_ERROR;

    if (count >= argc || !isWord(argv[count], "-type")) {
        *consoleStream << "WARNING eleLoad - expecting -type option but got "
                       << (count < argc ? argv[count] : "") << "\n";
        return TCL_ERROR;
    }
    count++;
    const char *typeWord = count < argc ? argv[count] : "";
    // A word the table lacks matches no branch below.
    const char *type = findWord(elementLoadTypes, typeWord) != nullptr ? typeWord : "";
    count++;

    // The loads take their elements as an ID, so the collected tags are copied into one of exactly
    // that size, in the same order.
    ID elements(static_cast<int>(elementTags.size()));
    for (size_t i = 0; i < elementTags.size(); i++)
        elements(static_cast<int>(i)) = elementTags[i];

    // Each type reads its values into makeLoad, which builds the load once
    // it is known that a pattern will take it.
    int loadTag = theTclBuilderState.nextElementalLoadTag;
    // The branches capture their values by copy because variables such as wt end with their block,
    // before makeLoad is called. elements is captured by reference: it lives until the function
    // returns, and makeLoad runs within it.
    std::function<ElementalLoad *()> makeLoad;
    const char *uniformTail = " for -beamUniform \n";
    const char *pointTail = " for -beamPoint\n";
    const char *tempTail = " for -beamTemp\n";
    // The word after the last value the type reads, and the form of its
    // values.
    int valuesEnd = argc;
    const char *valuesForm = "";

    if (isWord(type, "-beamUniform")) {
        if (ndm == 2) {
            double wt = 0.0, wa = 0.0;
            // wt is required. wa is read just when a word is there and stays 0 otherwise, but a
            // word that is there and is no number refuses the command instead of falling back to
            // 0.
            if (!readLoadValue(interp, argc, argv, count, "wt", uniformTail, wt))
                return TCL_ERROR;
            if (count + 1 < argc &&
                !readLoadValue(interp, argc, argv, count + 1, "wa", uniformTail, wa))
                return TCL_ERROR;
            makeLoad = [=, &elements]() -> ElementalLoad * {
                return new Beam2dUniformLoad(loadTag, wt, wa, elements);
            };
            // The optional value is counted whether or not it was given. Without wa this lies one
            // past argc, so no word is left to report; with a word too many it points at that
            // word.
            valuesEnd = count + 2;
            valuesForm = "-beamUniform wt? <wa?>";
        } else if (ndm == 3) {
            // The words come in the order wy, wz, wx, and the first two are required. A missing wx
            // leaves 0.
            double wy = 0.0, wz = 0.0, wx = 0.0;
            if (!readLoadValue(interp, argc, argv, count, "wy", uniformTail, wy) ||
                !readLoadValue(interp, argc, argv, count + 1, "wz", uniformTail, wz))
                return TCL_ERROR;
            if (count + 2 < argc &&
                !readLoadValue(interp, argc, argv, count + 2, "wx", uniformTail, wx))
                return TCL_ERROR;
            makeLoad = [=, &elements]() -> ElementalLoad * {
                return new Beam3dUniformLoad(loadTag, wy, wz, wx, elements);
            };
            valuesEnd = count + 3;
            valuesForm = "-beamUniform wy? wz? <wx?>";
        } else {
            *consoleStream << "WARNING eleLoad -beamUniform currently only valid only for ndm=2 "
                              "or 3\n";
            return TCL_ERROR;
        }
    } else if (isWord(type, "-beamPoint")) {
        double xDivL = 0.0;
        if (ndm == 2) {
            double P = 0.0, N = 0.0;
            if (!readLoadValue(interp, argc, argv, count, "P", pointTail, P) ||
                !readLoadValue(interp, argc, argv, count + 1, "xDivL", pointTail, xDivL))
                return TCL_ERROR;
            if (count + 2 < argc &&
                !readLoadValue(interp, argc, argv, count + 2, "N", pointTail, N))
                return TCL_ERROR;
            // Both ends of the range are allowed: 0, 0.25 and 1 pass, 2.5 is refused. The check
            // stands before makeLoad is set, so no load is built from a value outside the range.
            if (xDivL < 0.0 || xDivL > 1.0) {
                *consoleStream << "WARNING eleLoad - invalid xDivL of " << xDivL
                               << " for -beamPoint (valid range [0.0, 1.0]\n";
                return TCL_ERROR;
            }
            makeLoad = [=, &elements]() -> ElementalLoad * {
                return new Beam2dPointLoad(loadTag, P, xDivL, elements, N);
            };
            valuesEnd = count + 3;
            valuesForm = "-beamPoint P? xDivL? <N?>";
        } else if (ndm == 3) {
            // With three dimensions a second force comes in front, so xDivL is the third word here
            // and the second with two dimensions. The optional N stays last in both and defaults
            // to 0.
            double Py = 0.0, Pz = 0.0, N = 0.0;
            if (!readLoadValue(interp, argc, argv, count, "Py", pointTail, Py) ||
                !readLoadValue(interp, argc, argv, count + 1, "Pz", pointTail, Pz) ||
                !readLoadValue(interp, argc, argv, count + 2, "xDivL", pointTail, xDivL))
                return TCL_ERROR;
            if (count + 3 < argc &&
                !readLoadValue(interp, argc, argv, count + 3, "N", pointTail, N))
                return TCL_ERROR;
            if (xDivL < 0.0 || xDivL > 1.0) {
                *consoleStream << "WARNING eleLoad - invalid xDivL of " << xDivL
                               << " for -beamPoint (valid range [0.0, 1.0]\n";
                return TCL_ERROR;
            }
            makeLoad = [=, &elements]() -> ElementalLoad * {
                return new Beam3dPointLoad(loadTag, Py, Pz, xDivL, elements, N);
            };
            valuesEnd = count + 4;
            valuesForm = "-beamPoint Py? Pz? xDivL? <N?>";
        } else {
            *consoleStream << "WARNING eleLoad -beamPoint type currently only valid only for "
                              "ndm=2\n";
            return TCL_ERROR;
        }
    } else if (isWord(type, "-BrickW")) {
        makeLoad = [=, &elements]() -> ElementalLoad * {
            return new BrickSelfWeight(loadTag, elements);
        };
        // This type reads no values, so every word after it is reported as ignored.
        valuesEnd = count;
        valuesForm = "-BrickW";
    } else if (isWord(type, "-beamTemp")) {
        if (ndm != 2) {
            *consoleStream << "WARNING eleLoad -beamTempLoad type currently only valid only for "
                              "ndm=2\n";
            return TCL_ERROR;
        }
        // The number of words left selects the form of the load, so the values must end the
        // command: "-beamTemp 20 10" has two, and three are refused. valuesEnd keeps its starting
        // value argc for this type, as no word can be left over.
        int numValues = argc - count;
        double t[4] = {0.0, 0.0, 0.0, 0.0};
        if (numValues == 4) {
            const char *names[] = {"Ttop1", "Tbot1", "Ttop2", "Tbot2"};
            for (int k = 0; k < 4; k++)
                if (!readLoadValue(interp, argc, argv, count + k, names[k], tempTail, t[k]))
                    return TCL_ERROR;
            // The array is captured by value as a whole, so the four temperatures outlast this
            // block and are still there when makeLoad runs.
            makeLoad = [=, &elements]() -> ElementalLoad * {
                return new Beam2dTempLoad(loadTag, t[0], t[1], t[2], t[3], elements);
            };
        } else if (numValues == 2) {
            if (!readLoadValue(interp, argc, argv, count, "Ttop", tempTail, t[0]) ||
                !readLoadValue(interp, argc, argv, count + 1, "Tbot", tempTail, t[1]))
                return TCL_ERROR;
            makeLoad = [=, &elements]() -> ElementalLoad * {
                return new Beam2dTempLoad(loadTag, t[0], t[1], elements);
            };
        } else if (numValues == 1) {
            if (!readLoadValue(interp, argc, argv, count, "Tbot", tempTail, t[0]))
                return TCL_ERROR;
            makeLoad = [=, &elements]() -> ElementalLoad * {
                return new Beam2dTempLoad(loadTag, t[0], elements);
            };
        } else if (numValues == 0) {
            makeLoad = [=, &elements]() -> ElementalLoad * {
                return new Beam2dTempLoad(loadTag, elements);
            };
        } else {
            *consoleStream << "WARNING eleLoad -beamTempLoad invalid number of temperature "
                              "aguments,/n looking for 0, 1, 2 or 4 arguments.\n";
            return TCL_ERROR;
        }
    } else {
        *consoleStream << "WARNING eleLoad - out of memory creating load of type " << typeWord;
        return TCL_ERROR;
    }

    // valuesForm was set by the branch of the type, so the warning shows the syntax of the type in
    // use. The string is named to keep its text alive during the call.
    const std::string form = std::string("<-ele tags?> <-range first? last?> -type ") + valuesForm;
    warnIgnoredWords(argc, argv, std::nullopt, valuesEnd,
                     "the load type reads its values and no more words", form.c_str(),
                     CommandName::word);

    // Nothing is made when there is no pattern to put the load into.
    LoadPattern *pattern = getCurrentLoadPattern();
    if (pattern == nullptr) {
        *consoleStream << "WARNING eleLoad - no current load pattern - eleLoad " << type << "\n";
        return TCL_ERROR;
    }
    // The load is built after the words and the pattern have been checked, so none of the returns
    // above has a load to delete.
    ElementalLoad *load = makeLoad();
    // The Domain owns the load once it accepts it. A refused one is printed before it is deleted,
    // since the message shows the load itself.
    if (!domain.addElementalLoad(load, pattern->getTag())) {
        *consoleStream << "WARNING eleLoad - could not add following load to domain:\n ";
        load->Print(*consoleStream, 0);
        delete load;
        return TCL_ERROR;
    }
    // loadTag was copied from this counter at the start. Advancing it after a success alone means
    // that a refused command uses up no tag.
    theTclBuilderState.nextElementalLoadTag++;
    return TCL_OK;
}
