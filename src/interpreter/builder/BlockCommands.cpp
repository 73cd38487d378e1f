// The block meshers block2D and block3D: a grid of nodes mapped into a
// block of control points, and one element command per grid cell, so that
// any element type with the right number of nodes can be meshed.

#include <climits>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/ID.h"
#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "interpreter/builder/Block2D.h"
#include "interpreter/builder/Block3D.h"
#include "interpreter/builder/ModelBuildingCommands.h"
#include "interpreter/builder/TclCommand.h"
#include "interpreter/builder/TclModelBuilder.h"

namespace {

const char *const usage2D = "WARNING block2D numX? numY? startNode? startEle? eleType? eleArgs?";
const char *const usage3D =
    "WARNING block3D numX? numY? numZ? startNode? startEle? eleType? eleArgs?";

// The null interpreter keeps Tcl from leaving an error text of its own in the result; the callers
// print a message that names the bad word instead.
bool readInt(const char *word, int &value) {
    return Tcl_GetInt(nullptr, word, &value) == TCL_OK;
}

bool readDouble(const char *word, double &value) {
    return Tcl_GetDouble(nullptr, word, &value) == TCL_OK;
}

// The words of a Tcl list, freed with the object.
class ListWords {
public:
    // Tcl_SplitList puts the word pointers and their texts into one allocated block, so the words
    // stay valid just as long as this object. A malformed list allocates nothing and leaves ok
    // false, which the destructor relies on.
    ListWords(Tcl_Interp *interp, const char *list) {
        ok = Tcl_SplitList(interp, list, &count, &words) == TCL_OK;
    }
    ~ListWords() {
        if (ok)
            Tcl_Free(reinterpret_cast<char *>(words));
    }
    // A copy would free the same block a second time in its destructor.
    ListWords(const ListWords &) = delete;
    ListWords &operator=(const ListWords &) = delete;

    bool ok = false;
    int count = 0;
    const char **words = nullptr;
};

// What the two commands' node blocks say when a group is wrong.
struct BlockWords {
    const char *usage;
    int maxTag;
    const char *tooFewGroup;
    // Chooses what follows tooFewGroup in the message: the whole node block when true, otherwise
    // the first word of the short group.
    bool tooFewNamesWholeBlock;
    const char *badTag;
    const char *tagOutOfBounds;
    const char *badCoordinate;
};

const BlockWords block2DWords = {usage2D,
                                 9,
                                 " : invalid number of node args: ",
                                 false,
                                 " : invalid node tag: ",
                                 " : invalid node tag out of bounds [1,9]: ",
                                 " : invalid node coordinate for node: "};
const BlockWords block3DWords = {usage3D,
                                 27,
                                 " : invalid number of node args: ",
                                 true,
                                 " : invalid node id in node args: ",
                                 " : node tag out of bounds [1, 27]: ",
                                 " : invalid coordinate in node args: "};

// Reads the groups "tag x [y [z]]" of the node block into the tags and the
// coordinate rows; a tag given twice keeps its later coordinates.
bool readNodeBlock(Tcl_Interp *interp, const char *block, int ndm, const BlockWords &w, ID &tags,
                   Matrix &coordinates) {
    ListWords list(interp, block);
    if (!list.ok) {
        *consoleStream << w.usage << " : the node block is not a list: " << block << "\n";
        return false;
    }
    int h = 0;
    while (h < list.count) {
        // A group is a tag and ndm coordinates. With ndm = 2 the block "1 0 0 2 4 0" is read at h
        // = 0 and h = 3; a seventh word would leave 1 word where 3 are needed and be refused. An
        // empty block passes here and fails later for its missing corners.
        if (list.count - h < ndm + 1) {
            *consoleStream << w.usage << w.tooFewGroup
                           << (w.tooFewNamesWholeBlock ? block : list.words[h]) << "\n";
            return false;
        }
        int tag = 0;
        if (!readInt(list.words[h], tag)) {
            *consoleStream << w.usage << w.badTag << list.words[h] << "\n";
            return false;
        }
        // The tag indexes both tables as tag - 1, so its range has to be settled before the
        // coordinates are stored.
        if (tag < 1 || tag > w.maxTag) {
            *consoleStream << w.usage << w.tagOutOfBounds << list.words[h] << "\n";
            return false;
        }
        for (int d = 0; d < ndm; d++) {
            double value = 0.0;
            if (!readDouble(list.words[h + 1 + d], value)) {
                *consoleStream << w.usage << w.badCoordinate << list.words[h] << "\n";
                return false;
            }
            coordinates(tag - 1, d) = value;
        }
        // Storing the tag marks the point as given. Entries that keep the caller's -1 are filled
        // in by the block's constructor or, for a corner, put the block in error.
        tags(tag - 1) = tag;
        h += ndm + 1;
    }
    return true;
}

// The most nodes one block command makes: far beyond a model's block, and
// short of what would exhaust the memory or the tag range.
const long long maxBlockNodes = 10000000;

// Block sizes the grid can be made of, node and element tags that stay
// integers, a dimension the coordinate table holds and element arguments
// that are a list of words.
bool usableBlock(Tcl_Interp *interp, const char *usage, int ndm, std::initializer_list<int> sizes,
                 int startNode, int startEle, int cellNodes, const char *eleArgs) {
    // The temporary splits the list just to test it and frees it again. evalElement splits the
    // same text for each cell, when the nodes already exist, so a malformed list has to be caught
    // here.
    if (!ListWords(interp, eleArgs).ok) {
        *consoleStream << usage << " : the element arguments are not a list: " << eleArgs << "\n";
        return false;
    }
    if (ndm > 3) {
        *consoleStream << usage << " : model dimension (ndm) must be at most 3\n";
        return false;
    }
    long long nodes = 1;
    long long cells = 1;
    for (int n : sizes) {
        if (n < 1) {
            *consoleStream << usage << " : the block needs at least one cell in each direction\n";
            return false;
        }
        // Checked at every factor, so the products never overflow.
        nodes *= static_cast<long long>(n) + 1;
        // Each factor of cells is one less than that of nodes, so the limit on nodes bounds both.
        // nodes enters each step at 10000000 or less, and that times any int size plus one still
        // fits a long long.
        cells *= n;
        if (nodes > maxBlockNodes) {
            *consoleStream << usage << " : a block makes at most "
                           << static_cast<int>(maxBlockNodes) << " nodes\n";
            return false;
        }
    }
    // A nine-node cell covers two by two grid intervals: a 4 x 2 grid has 8 / 4 = 2 cells. The
    // division is exact because block2D has already refused odd sizes for such cells.
    if (cellNodes == 9)
        cells /= 4;
    // The sums are made in long long, so they can pass INT_MAX and be compared with it. The first
    // tag counts as one of the block: 15 nodes from tag 1 end at 15.
    if (startNode + nodes - 1 > INT_MAX || startEle + cells - 1 > INT_MAX) {
        *consoleStream << usage << " : the node or element tags would pass the largest integer\n";
        return false;
    }
    return true;
}

// An element type the element command does not build would fail at the
// first cell, after every node of the block was made: refused first, with
// every type it does build (from the element command's own tables).
bool knownElementType(const char *usage, const char *eleType) {
    const std::vector<const char *> &types = theTclBuilderState.elementTypes;
    // With no table there is nothing to compare with, so the word goes through and the element
    // command decides.
    if (types.empty())
        return true;
    for (const char *type : types)
        if (std::strcmp(type, eleType) == 0)
            return true;
    *consoleStream << usage << " : unknown element type " << eleType << "; the element types are:";
    for (size_t i = 0; i < types.size(); i++)
        *consoleStream << (i > 0 ? ", " : " ") << types[i];
    *consoleStream << "\n";
    return false;
}

bool addGridNode(Domain &domain, int tag, int ndf, int ndm, const Vector &x) {
    // A two-dimensional model drops the third coordinate. Otherwise ndm is 3, since the two
    // commands and usableBlock have refused smaller and larger dimensions.
    Node *node = ndm == 2 ? new Node(tag, ndf, x(0), x(1)) : new Node(tag, ndf, x(0), x(1), x(2));
    // An accepted node belongs to the Domain; a refused one is still owned here and must be
    // deleted.
    if (!domain.addNode(node)) {
        *consoleStream << "WARNING failed to add node to the domain\n"
                       << "node: " << tag << "\n";
        delete node;
        return false;
    }
    return true;
}

// Runs "element eleType tag node... eleArgs..." as one command of words:
// the element arguments are split as a list and passed on as they are, so
// nothing in them is substituted or run a second time.
int evalElement(Tcl_Interp *interp, const char *eleType, int tag, const ID &cellNodes,
                int startNode, const char *eleArgs) {
    ListWords args(interp, eleArgs);
    if (!args.ok)
        return TCL_ERROR;
    std::vector<Tcl_Obj *> words;
    words.push_back(Tcl_NewStringObj("element", -1));
    words.push_back(Tcl_NewStringObj(eleType, -1));
    words.push_back(Tcl_NewIntObj(tag));
    // The cell holds offsets, not tags: with startNode = 101, the offsets 0, 1, 6, 5 become the
    // node tags 101, 102, 107, 106.
    for (int n = 0; n < cellNodes.Size(); n++)
        words.push_back(Tcl_NewIntObj(startNode + cellNodes(n)));
    for (int i = 0; i < args.count; i++)
        words.push_back(Tcl_NewStringObj(args.words[i], -1));
    // New Tcl objects start with a reference count of zero. Holding one reference to each keeps
    // them alive during the call, and giving it back afterwards frees those that nothing else has
    // kept.
    for (Tcl_Obj *word : words)
        Tcl_IncrRefCount(word);
    int result = Tcl_EvalObjv(interp, static_cast<int>(words.size()), words.data(), 0);
    for (Tcl_Obj *word : words)
        Tcl_DecrRefCount(word);
    return result;
}

} // namespace

// Words, sizes, node block and control points are all checked before the first node is made, so an
// error in them leaves the Domain as it was. From then on a node or element that fails ends the
// command, and what was added before it stays.
int TclModelBuilder_doBlock2D(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    TclModelBuilder *builder = theTclBuilderState.builder;
    if (builder == nullptr || theTclBuilderState.domain == nullptr) {
        *consoleStream << "WARNING builder has been destroyed\n";
        return TCL_ERROR;
    }
    Domain &domain = *theTclBuilderState.domain;
    const int ndm = builder->getNDM();
    const int ndf = builder->getNDF();

    if (ndm < 2) {
        *consoleStream << usage2D << " : model dimension (ndm) must be at leat 2 "
                       << "\n";
        return TCL_ERROR;
    }
    if (argc < 8) {
        *consoleStream << "WARNING incorrect numer of args :block2D numX? numY? startNode? "
                          "startEle? eleType? eleArgs?";
        return TCL_ERROR;
    }
    int numX = 0, numY = 0, startNode = 0, startEle = 0;
    const char *intNames[4] = {" : invalid numX: ", " : invalid numY: ", " : invalid startNode: ",
                               " : invalid startEle: "};
    int *ints[4] = {&numX, &numY, &startNode, &startEle};
    for (int i = 0; i < 4; i++)
        if (!readInt(argv[1 + i], *ints[i])) {
            *consoleStream << usage2D << intNames[i] << argv[1 + i] << "\n";
            return TCL_ERROR;
        }
    const char *eleType = argv[5];
    const char *eleArgs = argv[6];

    int numEleNodes = 4;
    const char *nodeBlock = argv[7];
    // The option counts just in a command of exactly ten words, where the count is word 8 and the
    // node block word 9; in other commands the node block is word 7 and cells have 4 nodes.
    const bool withNodeCount = argc == 10 && std::string(argv[7]) == "-numEleNodes";
    if (withNodeCount) {
        if (!readInt(argv[8], numEleNodes)) {
            *consoleStream << usage2D << " -numEleNodes numNodes?: invalid numNodes: " << argv[8]
                           << "\n";
            return TCL_ERROR;
        }
        if (numEleNodes != 4 && numEleNodes != 9) {
            *consoleStream << usage2D << " "
                           << "-numEleNodes numNodes?: invalid numNodes: " << argv[8]
                           << " 4 or 9 only\n";
            return TCL_ERROR;
        }
        // A nine-node cell takes two grid intervals in each direction, so an odd size would leave
        // half a cell over.
        if (numEleNodes == 9 && (numX % 2 != 0 || numY % 2 != 0)) {
            *consoleStream << usage2D << " "
                           << "-numEleNodes 9: numX and numY MUST BOTH BE EVEN\n";
            return TCL_ERROR;
        }
        nodeBlock = argv[9];
    }
    if (!usableBlock(interp, usage2D, ndm, {numX, numY}, startNode, startEle, numEleNodes,
                     eleArgs) ||
        !knownElementType(usage2D, eleType))
        return TCL_ERROR;

    Matrix coordinates(9, 3);
    ID tags(9);
    // -1 means "not given" to the Block2D constructor; readNodeBlock overwrites the entries of the
    // points it finds.
    for (int k = 0; k < 9; k++)
        tags(k) = -1;
    if (!readNodeBlock(interp, nodeBlock, ndm, block2DWords, tags, coordinates))
        return TCL_ERROR;

    Block2D block(numX, numY, tags, coordinates, numEleNodes);
    if (block.isInError())
        return TCL_ERROR;
    warnIgnoredWords(argc, argv, std::nullopt, withNodeCount ? 10 : 8,
                     "the node block follows eleArgs, or -numEleNodes and its count in a "
                     "command of ten words",
                     "numX? numY? startNode? startEle? eleType? eleArgs? "
                     "<-numEleNodes numNodes?> {nodeBlock}",
                     CommandName::word);

    // i runs fastest, so the tag offset i + j * (numX + 1) is the numbering getElementNodes uses:
    // with numX = 4, node (0, 1) has offset 5. Changing one without the other would connect the
    // elements to the wrong nodes.
    for (int j = 0; j <= numY; j++)
        for (int i = 0; i <= numX; i++)
            if (!addGridNode(domain, startNode + i + j * (numX + 1), ndf, ndm,
                             block.getNodalCoords(i, j)))
                return TCL_ERROR;

    // The element loops count cells, not intervals: 4 x 2 intervals give 2 x 1 nine-node cells,
    // while the node loops above still cover all 5 x 3 grid points.
    int cellsX = numEleNodes == 9 ? numX / 2 : numX;
    int cellsY = numEleNodes == 9 ? numY / 2 : numY;
    // Counted past the last tag in a wider type: the last tag may be the
    // largest integer.
    long long eleTag = startEle;
    for (int j = 0; j < cellsY; j++)
        for (int i = 0; i < cellsX; i++)
            if (evalElement(interp, eleType, static_cast<int>(eleTag++),
                            block.getElementNodes(i, j), startNode, eleArgs) != TCL_OK)
                return TCL_ERROR;
    return TCL_OK;
}

// Takes the same steps in the same order as block2D, with all checks before the first node. It has
// a third size, 27 control points and a single cell type of 8 nodes, so the node block is word 8
// in every command.
int TclModelBuilder_doBlock3D(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    TclModelBuilder *builder = theTclBuilderState.builder;
    if (builder == nullptr || theTclBuilderState.domain == nullptr) {
        *consoleStream << "WARNING builder has been destroyed\n";
        return TCL_ERROR;
    }
    Domain &domain = *theTclBuilderState.domain;
    const int ndm = builder->getNDM();
    const int ndf = builder->getNDF();

    // The command needs three dimensions; the message has always said two.
    if (ndm < 3) {
        *consoleStream << "WARNING block3D numX? numY? startNode? startEle? eleType? eleArgs?"
                       << " : model dimension (ndm) must be at leat 2 "
                       << "\n";
        return TCL_ERROR;
    }
    if (argc < 9) {
        *consoleStream << "WARNING incorrect number of args :block3D numX? numY? numZ? "
                          "startNode? startEle? eleType? eleArgs? nodeBlock?\n";
        return TCL_ERROR;
    }
    int numX = 0, numY = 0, numZ = 0, startNode = 0, startEle = 0;
    const char *intNames[5] = {" : invalid numX: ", " : invalid numY: ", " : invalid numZ: ",
                               " : invalid startNode: ", " : invalid startEle: "};
    int *ints[5] = {&numX, &numY, &numZ, &startNode, &startEle};
    for (int i = 0; i < 5; i++)
        if (!readInt(argv[1 + i], *ints[i])) {
            *consoleStream << usage3D << intNames[i] << argv[1 + i] << "\n";
            return TCL_ERROR;
        }
    const char *eleType = argv[6];
    const char *eleArgs = argv[7];
    const char *nodeBlock = argv[8];
    if (!usableBlock(interp, usage3D, ndm, {numX, numY, numZ}, startNode, startEle, 8, eleArgs) ||
        !knownElementType(usage3D, eleType))
        return TCL_ERROR;

    Matrix coordinates(27, 3);
    ID tags(27);
    for (int k = 0; k < 27; k++)
        tags(k) = -1;
    if (!readNodeBlock(interp, nodeBlock, ndm, block3DWords, tags, coordinates))
        return TCL_ERROR;

    Block3D block(numX, numY, numZ, tags, coordinates);
    if (block.isInError())
        return TCL_ERROR;
    warnIgnoredWords(argc, argv, std::nullopt, 9, noMoreWords,
                     "numX? numY? numZ? startNode? startEle? eleType? eleArgs? {nodeBlock}",
                     CommandName::word);

    // These are the row and layer steps of Block3D::getElementNodes and must agree with them. With
    // numX = 2 and numY = 1, d = 3 and e = 6, so node (1, 0, 1) gets the tag startNode + 7.
    int d = numX + 1;
    int e = d * (numY + 1);
    for (int k = 0; k <= numZ; k++)
        for (int j = 0; j <= numY; j++)
            for (int i = 0; i <= numX; i++)
                if (!addGridNode(domain, startNode + i + j * d + k * e, ndf, ndm,
                                 block.getNodalCoords(i, j, k)))
                    return TCL_ERROR;

    // Wider than int because the increment after the last cell may pass the largest integer.
    // Element tags rise along i first, then j, then k.
    long long eleTag = startEle;
    for (int k = 0; k < numZ; k++)
        for (int j = 0; j < numY; j++)
            for (int i = 0; i < numX; i++)
                if (evalElement(interp, eleType, static_cast<int>(eleTag++),
                                block.getElementNodes(i, j, k), startNode, eleArgs) != TCL_OK)
                    return TCL_ERROR;
    return TCL_OK;
}
