// The fiber-section block: `section Fiber tag {...}` registers a section
// representation for the tag, evaluates the body (whose `patch`, `fiber` and
// `layer` commands fill it), and turns it into a fiber section.

#include <memory>
#include <vector>

#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/builder/TypeWords.h"
#include "interpreter/parsers/ParserSupport.h"
#include "interpreter/parsers/SectionCommand.h"
#include "material/section/Cell.h"
#include "material/section/CircPatch.h"
#include "material/section/CircReinfLayer.h"
#include "material/section/FiberSection2d.h"
#include "material/section/FiberSection3d.h"
#include "material/section/FiberSectionGJ.h"
#include "material/section/FiberSectionRepr.h"
#include "material/section/QuadPatch.h"
#include "material/section/ReinfBar.h"
#include "material/section/StraightReinfLayer.h"
#include "material/section/UniaxialFiber2d.h"
#include "material/section/UniaxialFiber3d.h"
#include "material/uniaxial/UniaxialMaterial.h"

using parsers::isWord;
using parsers::readDouble;
using parsers::readInt;

namespace {

// The block whose body is being evaluated, if any. Blocks may nest: each
// puts back the state it found when it ends.
struct OpenBlock {
    // The tag below means something only while this is true; at the top level, outside a block, it
    // is false and patch, fiber and layer refuse to run.
    bool open = false;
    int tag = 0;
};

// Shared by the whole block: addFiberSection sets it around Tcl_Eval, and the patch, layer and
// fiber parsers, which get no section tag in their own words, read it to find the representation
// to fill.
OpenBlock theOpenBlock;

// The open block's fiber representation, or null after the message that
// says why there is none.
FiberSectionRepr *openRepresentation(TclModelBuilder *theBuilder, const char *noBlockMessage) {
    if (!theOpenBlock.open || theBuilder == nullptr) {
        *consoleStream << noBlockMessage;
        return nullptr;
    }
    // The representation is looked up by tag at every call instead of being kept as a pointer, so
    // a body command that removes it yields the null handled below.
    SectionRepres *repr = theBuilder->getSectionRepres(theOpenBlock.tag);
    if (repr == nullptr) {
        *consoleStream << "WARNING cannot retrieve section\n";
        return nullptr;
    }
    // The type is tested before the downcast at the end, because static_cast itself checks
    // nothing.
    if (repr->getType() != 1) {
        *consoleStream << "WARNING section invalid: patch can only be added to fiber sections\n";
        return nullptr;
    }
    return static_cast<FiberSectionRepr *>(repr);
}

// Prints the message as it stands, so the text must bring its own line end, and gives back
// TCL_ERROR so that a caller can refuse in one return statement.
int fail(const char *message) {
    *consoleStream << message;
    return TCL_ERROR;
}

const char *const quadUsage = "patch quad matTag numSubdivIJ numSubdivJK yVertI zVertI yVertJ "
                              "zVertJ yVertK zVertK yVertL zVertL\n";
const char *const quadCoordinates = "...yVertI zVertI yVertJ zVertJ yVertK zVertK yVertL zVertL\n";

// matTag, numSubdivIJ and numSubdivJK of a quadrilateral or rectangular
// patch, with the quad messages for both.
// The most fibers one patch or layer may make: a count from a script is a
// size, and two near 2^31 would ask for more cells than memory holds (or than
// an int counts) before anything says no.
const long long maxFibersPerPiece = 1000000;

bool fiberCountsUsable(int first, int second, const char *what) {
    // Both counts are tested before the product, since two negative counts would multiply to a
    // positive one. The cast widens before multiplying: 65536 x 65536 is 4294967296, beyond a
    // 32-bit int, and is refused here; 1000 x 1000 just passes and 1000 x 1001 does not. Layers
    // pass 1 as the second count, so the limit falls on the bars alone.
    if (first >= 1 && second >= 1 && static_cast<long long>(first) * second <= maxFibersPerPiece)
        return true;
    *consoleStream << "WARNING " << what << " - " << first << " x " << second
                   << " subdivisions; each must be at least 1 and their product at most "
                   << static_cast<int>(maxFibersPerPiece) << "\n";
    return false;
}

// Takes argv[2] to argv[4], so the caller must have checked argc first. A false return may come
// after some of the outputs are already set; the callers drop them and return.
bool readQuadIntegers(const char **argv, int &matTag, int &nIJ, int &nJK) {
    if (!readInt(argv[2], matTag)) {
        *consoleStream << "WARNING invalid matTag: " << quadUsage;
        return false;
    }
    if (!readInt(argv[3], nIJ)) {
        *consoleStream << "WARNING invalid numSubdivIJ: " << quadUsage;
        return false;
    }
    if (!readInt(argv[4], nJK)) {
        *consoleStream << "WARNING invalid numSubdivJK: " << quadUsage;
        return false;
    }
    // The counts are judged only once both are read, as the limit is on their product.
    return fiberCountsUsable(nIJ, nJK, "patch");
}

// count (y, z) pairs from argv[first] on.
bool readCoordinates(const char **argv, int first, int count, double *yz) {
    // Even i is a y and odd i the z of the same point, which also picks the message. With first 5
    // and count 4 the words are argv[5] to argv[12], which is why the quad patch asks for argc of
    // at least 13.
    for (int i = 0; i < 2 * count; i++) {
        if (!readDouble(argv[first + i], yz[i])) {
            *consoleStream << (i % 2 == 0 ? "WARNING invalid Coordinate y: "
                                          : "WARNING invalid Coordinate z: ")
                           << quadCoordinates;
            return false;
        }
    }
    return true;
}

// The words of a command named in one usage text: "WARNING invalid <name>: "
// and the usage.
bool readNamedDoubles(const char **argv, int first, const char *const *names, int count,
                      double *values, const char *usage) {
    // Stops at the first word that is no number, leaving the values after it unset, so callers
    // must not use the array after a false return. names needs at least count entries.
    for (int i = 0; i < count; i++) {
        if (!readDouble(argv[first + i], values[i])) {
            *consoleStream << "WARNING invalid " << names[i] << ": " << usage;
            return false;
        }
    }
    return true;
}

bool readNamedInt(const char *word, const char *name, int &value, const char *usage) {
    if (!readInt(word, value)) {
        *consoleStream << "WARNING invalid " << name << ": " << usage;
        return false;
    }
    return true;
}

// One cell or bar of the build: its material, area and location.
struct FiberData {
    // Plain copies of the numbers, so the cells and bars they came from can be deleted before any
    // fiber is made.
    int matTag;
    double area;
    double y;
    double z;
};

} // namespace

// Runs in a fixed order: read the words, register an empty representation under the tag, evaluate
// the body so that its commands fill that representation, then have buildFiberSection turn it into
// the stored section. A failure at any of these steps returns TCL_ERROR.
int TclModelBuilder_addFiberSection(ClientData, Tcl_Interp *interp, int argc, const char **argv,
                                    TclModelBuilder *theBuilder) {
    if (argc < 4 || theBuilder == nullptr)
        return TCL_ERROR;

    int secTag = 0;
    if (!readInt(argv[2], secTag))
        return fail("WARNING bad command - want: \nsection fiberSec secTag { \n\tpatch <patch "
                    "arguments> \n\tlayer <layer arguments> \n}\n");

    // The body and the torsion option are read before anything is made, so
    // that a refused command leaves nothing behind.
    bool isTorsion = false;
    // Handed on to the build in either case, but it reaches a section only when isTorsion is set;
    // without -GJ this value is just a placeholder.
    double GJ = 1.0;
    const char *body = argv[3];
    // Without the option the body is argv[3]. With it the words shift by two: argv[4] is the
    // number and argv[5] the body, hence the test for six words.
    if (isWord(argv[3], "-GJ")) {
        if (argc < 6) {
            *consoleStream << "WARNING insufficient arguments\n";
            printInputCommand(argc, argv);
            *consoleStream << "Want: section Fiber tag? -GJ GJ? { ... }\n";
            return TCL_ERROR;
        }
        if (!readDouble(argv[4], GJ)) {
            // This message goes into the interpreter's result and not to the console stream.
            // TCL_STATIC makes Tcl keep the pointer without copying, which suits a string literal
            // because it lives as long as the program.
            Tcl_SetResult(interp, const_cast<char *>("WARNING invalid GJ"), TCL_STATIC);
            return TCL_ERROR;
        }
        isTorsion = true;
        body = argv[5];
    }

    FiberSectionRepr *repr = new FiberSectionRepr(secTag, 30, 30);
    // Registration has to come before the body is evaluated, since the commands inside find the
    // representation through the builder by its tag.
    if (theBuilder->addSectionRepres(*repr) < 0) {
        // A refused representation still belongs to this function.
        delete repr;
        return fail("WARNING - cannot add section representation\n");
    }

    // A copy of the state, not a reference, so it survives the assignments below. If the body of
    // section 1 holds a section 2 block, previous is {true, 1} in the inner call, and later
    // patches of the outer body go to section 1 again.
    OpenBlock previous = theOpenBlock;
    theOpenBlock.open = true;
    theOpenBlock.tag = secTag;
    int evaluated = Tcl_Eval(interp, body);
    // Restored before the result is looked at, so that a body that failed does not leave its block
    // open for commands that follow.
    theOpenBlock = previous;

    // A body may end the builder it was read for (wipe, model); nothing is
    // then left to build into.
    if (evaluated != TCL_OK || theTclBuilderState.builder != theBuilder)
        return fail("WARNING - error reading information in { } \n");

    // The build takes the tag and not repr, and looks the representation up again after the body
    // has run.
    if (TclModelBuilder_buildFiberSection(theBuilder, secTag, isTorsion, GJ) != TCL_OK)
        return fail("WARNING - error constructing the section\n");
    // The count is of the words that were used, six with -GJ and four without; anything after them
    // is reported, but the section is already stored and the command succeeds.
    warnIgnoredWords(argc, argv, secTag, isTorsion ? 6 : 4, noMoreWords,
                     "tag? <-GJ GJ?> { patch ...; layer ...; fiber ... }");
    return TCL_OK;
}

namespace {

// The shapes `patch` and `layer` build, by their words.
enum class PatchShape { Quadrilateral, Rectangle, Circular, Unknown };
// A shape may have several words, one row each. The parser and patchTypeWords both read this
// table, so a new word here is known to both, while a new shape also needs its own branch in
// parsePatch.
const WordRow<PatchShape> patchShapes[] = {
    {"quad", PatchShape::Quadrilateral}, {"quadr", PatchShape::Quadrilateral},
    {"rect", PatchShape::Rectangle},     {"rectangular", PatchShape::Rectangle},
    {"circ", PatchShape::Circular},
};

enum class LayerShape { Straight, Circular, Unknown };
const WordRow<LayerShape> layerShapes[] = {
    {"straight", LayerShape::Straight},
    {"circ", LayerShape::Circular},
};

// The table size N is deduced from the array, so rows can be added without a count to keep in
// step. A word with no row gives the caller's unknown value, which matches no branch and ends in
// the parser's last message.
template <typename Shape, std::size_t N>
Shape shapeOf(const WordRow<Shape> (&shapes)[N], const char *word, Shape unknown) {
    const WordRow<Shape> *row = findWord(shapes, word);
    return row != nullptr ? row->handler : unknown;
}

} // namespace

WordList patchTypeWords() {
    return wordsOf(patchShapes);
}
WordList layerTypeWords() {
    return wordsOf(layerShapes);
}

// Every branch follows the same order: check the word count, read and check the numbers, fetch the
// open representation, then add the patch. A misspelled number is thus refused before the
// representation is touched. The material tag is passed on unresolved; the build looks the
// material up when the block ends.
int TclModelBuilder_parsePatch(ClientData, Tcl_Interp *, int argc, const char **argv,
                               TclModelBuilder *theBuilder) {
    if (!theOpenBlock.open || theBuilder == nullptr)
        return fail("WARNING subcommand 'patch' is only valid inside a 'section' command\n");
    if (argc < 2)
        return fail("WARNING need to specify a patch type \n");

    const PatchShape shape = shapeOf(patchShapes, argv[1], PatchShape::Unknown);
    std::unique_ptr<Patch> patch;
    if (shape == PatchShape::Quadrilateral) {
        // Thirteen words: the command and its type, three integers and four (y, z) pairs.
        if (argc < 13)
            return fail("WARNING invalid number of parameters: patch quad matTag numSubdivIJ "
                        "numSubdivJK yVertI zVertI yVertJ zVertJ yVertK zVertK yVertL zVertL\n");
        int matTag = 0, nIJ = 0, nJK = 0;
        double yz[8];
        if (!readQuadIntegers(argv, matTag, nIJ, nJK) || !readCoordinates(argv, 5, 4, yz))
            return TCL_ERROR;
        // The message is empty because the open block was already tested on entry, so that case
        // cannot arise here; the other refusals print their own text.
        FiberSectionRepr *repr = openRepresentation(theBuilder, "");
        if (repr == nullptr)
            return TCL_ERROR;
        Matrix vertices(4, 2);
        // One row per corner, in the order I, J, K, L: row 2, corner K, takes yz[4] and yz[5].
        for (int v = 0; v < 4; v++) {
            vertices(v, 0) = yz[2 * v];
            vertices(v, 1) = yz[2 * v + 1];
        }
        patch.reset(new QuadPatch(matTag, nIJ, nJK, vertices));
        if (repr->addPatch(*patch) != 0)
            return fail("WARNING cannot add patch to section\n");
        warnIgnoredWords(argc, argv, std::nullopt, 13, noMoreWords,
                         "matTag? numSubdivIJ? numSubdivJK? yVertI? zVertI? yVertJ? "
                         "zVertJ? yVertK? zVertK? yVertL? zVertL?");
        return TCL_OK;
    }
    if (shape == PatchShape::Rectangle) {
        // Nine words: the command and its type, three integers and two (y, z) pairs.
        if (argc < 9)
            return fail("WARNING invalid number of parameters: patch quad matTag numSubdivIJ "
                        "numSubdivJK yVertI zVertI yVertK zVertK\n");
        int matTag = 0, nIJ = 0, nJK = 0;
        double yz[4];
        if (!readQuadIntegers(argv, matTag, nIJ, nJK) || !readCoordinates(argv, 5, 2, yz))
            return TCL_ERROR;
        FiberSectionRepr *repr = openRepresentation(theBuilder, "");
        if (repr == nullptr)
            return TCL_ERROR;
        // Corners I and K given; J and L complete the rectangle.
        Matrix vertices(4, 2);
        vertices(0, 0) = yz[0];
        vertices(0, 1) = yz[1];
        vertices(1, 0) = yz[2];
        vertices(1, 1) = yz[1];
        vertices(2, 0) = yz[2];
        vertices(2, 1) = yz[3];
        vertices(3, 0) = yz[0];
        vertices(3, 1) = yz[3];
        patch.reset(new QuadPatch(matTag, nIJ, nJK, vertices));
        if (repr->addPatch(*patch) != 0)
            return fail("WARNING cannot add patch to section\n");
        warnIgnoredWords(argc, argv, std::nullopt, 9, noMoreWords,
                         "matTag? numSubdivIJ? numSubdivJK? yVertI? zVertI? yVertK? "
                         "zVertK?");
        return TCL_OK;
    }
    if (shape == PatchShape::Circular) {
        const char *usage = "patch circ matTag numSubdivCirc numSubdivRad yCenter zCenter "
                            "intRad extRad startAng endAng\n";
        // Eleven words: the command and its type, three integers and the six numbers named below.
        if (argc < 11) {
            *consoleStream << "WARNING invalid number of parameters: " << usage;
            return TCL_ERROR;
        }
        int matTag = 0, nCirc = 0, nRad = 0;
        // The chain stops at the first failure, so one message is printed, and the counts are
        // checked only after both have been read.
        if (!readNamedInt(argv[2], "matTag", matTag, usage) ||
            !readNamedInt(argv[3], "numSubdivCirc", nCirc, usage) ||
            !readNamedInt(argv[4], "numSubdivRad", nRad, usage) ||
            !fiberCountsUsable(nCirc, nRad, "patch circ"))
            return TCL_ERROR;
        static const char *const names[] = {"yCenter", "zCenter",  "intRad",
                                            "extRad",  "startAng", "endAng"};
        // Filled in the order of names: the centre in 0 and 1, the radii in 2 and 3, the angles in
        // 4 and 5.
        double values[6];
        if (!readNamedDoubles(argv, 5, names, 6, values, usage))
            return TCL_ERROR;
        FiberSectionRepr *repr = openRepresentation(theBuilder, "");
        if (repr == nullptr)
            return TCL_ERROR;
        Vector centre(2);
        centre(0) = values[0];
        centre(1) = values[1];
        patch.reset(
            new CircPatch(matTag, nCirc, nRad, centre, values[2], values[3], values[4], values[5]));
        if (repr->addPatch(*patch) != 0)
            return fail("WARNING cannot add patch to section\n");
        warnIgnoredWords(argc, argv, std::nullopt, 11, noMoreWords,
                         "matTag? numSubdivCirc? numSubdivRad? yCenter? zCenter? "
                         "intRad? extRad? startAng? endAng?");
        return TCL_OK;
    }
    return fail("WARNING patch type is not available\n");
}

// Unlike patch and layer, this makes the fiber at once, so its material must already exist when
// the command runs, not merely by the end of the block.
int TclModelBuilder_parseFiber(ClientData, Tcl_Interp *, int argc, const char **argv,
                               TclModelBuilder *theBuilder) {
    if (!theOpenBlock.open || theBuilder == nullptr)
        return fail("WARNING subcommand 'fiber' is only valid inside a 'section' command\n");
    if (argc < 5)
        return fail("WARNING invalid num args: fiber yLoc zLoc area matTag\n");

    FiberSectionRepr *repr = openRepresentation(theBuilder, "");
    if (repr == nullptr)
        return TCL_ERROR;

    const char *usage = "fiber yLoc zLoc area matTag\n";
    static const char *const names[] = {"yLoc", "zLoc", "area"};
    double values[3];
    int matTag = 0;
    if (!readNamedDoubles(argv, 1, names, 3, values, usage) ||
        !readNamedInt(argv[4], "matTag", matTag, usage))
        return TCL_ERROR;
    UniaxialMaterial *material = theBuilder->getUniaxialMaterial(matTag);

    int ndm = theBuilder->getNDM();
    // Checked before the fiber is made, so that the else branch below can take anything other than
    // 2 to mean 3.
    if (ndm != 2 && ndm != 3)
        return fail("WARNING fiber command for FiberSection only fo 2 or 3d \n");
    if (material == nullptr)
        return fail("WARNING invalid material ID for patch\n");

    // The count before this fiber is added serves as its number: the first single fiber gets 0,
    // the next 1.
    int number = repr->getNumFibers();
    Fiber *fiber = nullptr;
    if (ndm == 2) {
        // In 2-D only yLoc places the fiber; zLoc must still be given and read as a number, but it
        // is not passed on.
        fiber = new UniaxialFiber2d(number, *material, values[2], values[0]);
    } else {
        Vector position(2);
        position(0) = values[0];
        position(1) = values[1];
        fiber = new UniaxialFiber3d(number, *material, values[2], position);
    }
    // The representation owns the fiber from here on.
    if (repr->addFiber(*fiber) != 0) {
        // The representation did not take the fiber, so it is still this function's to delete.
        delete fiber;
        return fail("WARNING cannot add patch to section\n");
    }
    warnIgnoredWords(argc, argv, std::nullopt, 5, noMoreWords, "yLoc? zLoc? area? matTag?",
                     CommandName::word);
    return TCL_OK;
}

int TclModelBuilder_parseLayer(ClientData, Tcl_Interp *, int argc, const char **argv,
                               TclModelBuilder *theBuilder) {
    if (!theOpenBlock.open || theBuilder == nullptr)
        return fail("WARNING subcommand 'layer' is only valid inside a 'section' command\n");
    if (argc < 2)
        return fail("WARNING need to specify a layer type \n");

    // An unlisted word is not refused here but falls past both branches to the last return.
    const LayerShape shape = shapeOf(layerShapes, argv[1], LayerShape::Unknown);
    std::unique_ptr<ReinfLayer> layer;
    if (shape == LayerShape::Straight) {
        if (argc < 9)
            return fail("WARNING invalid number of parameters: layer straight matTag "
                        "numReinfBars reinfBarArea yStartPt zStartPt yEndPt zEndPt\n");
        const char *usage = "layer straight matTag numReinfBars reinfBarArea  yStartPt zStartPt "
                            "yEndPt zEndPt\n";
        int matTag = 0, numBars = 0;
        // The bar count goes through the same limit as the patches, with 1 as the other factor:
        // from 1 to 1000000 bars.
        if (!readNamedInt(argv[2], "matTag", matTag, usage) ||
            !readNamedInt(argv[3], "numReinfBars", numBars, usage) ||
            !fiberCountsUsable(numBars, 1, "layer"))
            return TCL_ERROR;
        static const char *const names[] = {"reinfBarArea", "yStartPt", "zStartPt", "yEndPt",
                                            "zEndPt"};
        double values[5];
        if (!readNamedDoubles(argv, 4, names, 5, values, usage))
            return TCL_ERROR;
        FiberSectionRepr *repr = openRepresentation(theBuilder, "");
        if (repr == nullptr)
            return TCL_ERROR;
        Vector start(2), end(2);
        // values[0] is the bar area, so the start point begins at index 1 and the end point at
        // index 3.
        start(0) = values[1];
        start(1) = values[2];
        end(0) = values[3];
        end(1) = values[4];
        layer.reset(new StraightReinfLayer(matTag, numBars, values[0], start, end));
        if (repr->addReinLayer(*layer) != 0)
            return fail("WARNING cannot add reinforcing layer to section\n");
        warnIgnoredWords(argc, argv, std::nullopt, 9, noMoreWords,
                         "matTag? numReinfBars? reinfBarArea? yStartPt? zStartPt? "
                         "yEndPt? zEndPt?");
        return TCL_OK;
    }
    if (shape == LayerShape::Circular) {
        // Eight words are enough: the command and its type, two integers, and the area, centre and
        // radius. The two angles would make ten.
        if (argc < 8)
            return fail("WARNING invalid number of parameters: layer circ matTag numReinfBars "
                        "reinfBarArea yCenter zCenter arcRadius <startAng endAng>\n");
        const char *usage = "layer circ matTag numReinfBars reinfBarArea yCenter zCenter radius "
                            "startAng endAng\n";
        int matTag = 0, numBars = 0;
        if (!readNamedInt(argv[2], "matTag", matTag, usage) ||
            !readNamedInt(argv[3], "numReinfBars", numBars, usage) ||
            !fiberCountsUsable(numBars, 1, "layer"))
            return TCL_ERROR;
        static const char *const names[] = {"reinfBarArea", "yCenter",  "zCenter",
                                            "radius",       "startAng", "endAng"};
        // The angles are read only when both are given.
        int count = argc >= 10 ? 6 : 4;
        // Without the angles only the first four entries are set, so values[4] and values[5] may
        // be read only when count is 6, as the choice of constructor below does.
        double values[6];
        if (!readNamedDoubles(argv, 4, names, count, values, usage))
            return TCL_ERROR;
        FiberSectionRepr *repr = openRepresentation(theBuilder, "");
        if (repr == nullptr)
            return TCL_ERROR;
        Vector centre(2);
        centre(0) = values[1];
        centre(1) = values[2];
        if (count == 6)
            layer.reset(new CircReinfLayer(matTag, numBars, values[0], centre, values[3], values[4],
                                           values[5]));
        else
            layer.reset(new CircReinfLayer(matTag, numBars, values[0], centre, values[3]));
        if (repr->addReinLayer(*layer) != 0)
            return fail("WARNING cannot add reinforcing layer to section\n");
        // A lone ninth word is not the pair of angles: the full circle is
        // built, as it always was.
        warnIgnoredWords(argc, argv, std::nullopt, 4 + count,
                         count == 4 ? "startAng and endAng are read both or neither" : noMoreWords,
                         "matTag? numReinfBars? reinfBarArea? yCenter? zCenter? radius? "
                         "<startAng? endAng?>");
        return TCL_OK;
    }
    return fail("WARNING reinforcing layer type is not available\n");
}

// Gathers the cells and bars as plain numbers, makes a fiber from each, and builds one section
// from these and the single fibers. The section kind depends on the number of dimensions and, in
// 3-D, on isTorsion. The representation must have been filled before this call, as nothing is
// added to it here.
int TclModelBuilder_buildFiberSection(TclModelBuilder *theBuilder, int secTag, bool isTorsion,
                                      double GJ) {
    SectionRepres *found = theBuilder->getSectionRepres(secTag);
    if (found == nullptr)
        return fail("WARNING cannot retrieve section\n");
    if (found->getType() != 1)
        return fail("WARNING section invalid: can only build fiber sections\n");
    FiberSectionRepr *repr = static_cast<FiberSectionRepr *>(found);

    // The cells of every patch, then the bars of every layer, in the order
    // given; only the bars a layer really yields are counted.
    std::vector<FiberData> collected;
    Patch **patches = repr->getPatches();
    for (int p = 0; p < repr->getNumPatches(); p++) {
        // The array and the cells in it are handed to the caller, which is why both are deleted
        // here, unlike the patches themselves.
        Cell **cells = patches[p]->getCells();
        if (cells == nullptr)
            return fail("WARNING out of run to create fibers\n");
        int numCells = patches[p]->getNumCells();
        int matTag = patches[p]->getMaterialID();
        for (int c = 0; c < numCells; c++) {
            const Vector &centroid = cells[c]->getCentroidPosition();
            // The centroid is held by reference and may live inside the cell, so its numbers are
            // copied out before the cell is deleted.
            collected.push_back({matTag, cells[c]->getArea(), centroid(0), centroid(1)});
            delete cells[c];
        }
        delete[] cells;
    }
    ReinfLayer **layers = repr->getReinfLayers();
    for (int l = 0; l < repr->getNumReinfLayers(); l++) {
        // The bars come as one array of objects, so a single delete[] frees them, where the cells
        // are pointers deleted one by one. A layer that gives null is skipped, while a patch that
        // gives null ends the build.
        ReinfBar *bars = layers[l]->getReinfBars();
        if (bars == nullptr)
            continue;
        int numBars = layers[l]->getNumReinfBars();
        int matTag = layers[l]->getMaterialID();
        for (int b = 0; b < numBars; b++) {
            const Vector &position = bars[b].getPosition();
            collected.push_back({matTag, bars[b].getArea(), position(0), position(1)});
        }
        delete[] bars;
    }

    int ndm = theBuilder->getNDM();
    if (ndm != 2 && ndm != 3) {
        *consoleStream << "WARNING NDM = " << ndm
                       << " is imcompatible with available frame elements\n";
        return TCL_ERROR;
    }

    // The single fibers stay the representation's; the fibers made here from
    // the cells and bars are this build's and go with it.
    std::vector<Fiber *> fibers;
    // Owns the made fibers while the other list holds plain pointers to them. Growth of this
    // vector moves the unique_ptrs but not the fibers, so those pointers stay valid until the
    // function returns, on the error paths too.
    std::vector<std::unique_ptr<Fiber>> made;
    int numSingle = repr->getNumFibers();
    Fiber **single = repr->getFibers();
    // Single fibers come first whatever their place in the body: with two of them and three cells,
    // entries 0 and 1 are the single ones and 2 to 4 the cells.
    for (int i = 0; i < numSingle; i++)
        fibers.push_back(single[i]);
    Vector position(2);
    for (std::size_t k = 0; k < collected.size(); k++) {
        const FiberData &d = collected[k];
        // Tags from patches and layers are resolved here for the first time, so their materials
        // may be defined after the patch command as long as they exist when the block ends.
        UniaxialMaterial *material = theBuilder->getUniaxialMaterial(d.matTag);
        if (material == nullptr)
            return fail("WARNING invalid material ID for patch\n");
        int number = static_cast<int>(k);
        if (ndm == 2) {
            made.emplace_back(new UniaxialFiber2d(number, *material, d.area, d.y));
        } else {
            if (d.area < 0.0)
                *consoleStream << "ERROR: " << d.y << " " << d.z << "\n";
            position(0) = d.y;
            position(1) = d.z;
            made.emplace_back(new UniaxialFiber3d(number, *material, d.area, position));
        }
        fibers.push_back(made.back().get());
    }

    int numFibers = static_cast<int>(fibers.size());
    // Torsion is considered only for 3-D; in 2-D the plane section is built whether or not -GJ was
    // given.
    SectionForceDeformation *section = nullptr;
    if (ndm == 2)
        section = new FiberSection2d(secTag, numFibers, fibers.data());
    else if (isTorsion)
        section = new FiberSectionGJ(secTag, numFibers, fibers.data(), GJ);
    else
        section = new FiberSection3d(secTag, numFibers, fibers.data());

    if (theBuilder->addSection(*section) < 0) {
        // A refused section is still owned here. Once accepted, it is left to the builder and must
        // not be deleted in this function.
        delete section;
        return fail("WARNING - cannot add section\n");
    }
    return TCL_OK;
}
