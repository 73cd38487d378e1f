// The parsers of the plane, solid and shell elements: the quads, the
// eight-node bricks and the MITC4 shell. Besides reading their words they
// check, before anything is built, that the model has the element's
// dimension and that its nodes exist with the dofs and coordinates it
// needs, and refuse an element whose material copies failed: the element
// command fails with a message instead of the analysis meeting a missing
// node or coordinate later.

#include <memory>
#include <string>

#include "core/ID.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "element/continuum/BbarBrick.h"
#include "element/continuum/Brick.h"
#include "element/continuum/ConstantPressureVolumeQuad.h"
#include "element/continuum/ContinuumElementSupport.h"
#include "element/continuum/EnhancedQuad.h"
#include "element/continuum/FourNodeQuad.h"
#include "element/continuum/FourNodeQuadUP.h"
#include "element/continuum/NineNodeMixedQuad.h"
#include "element/continuum/ShellMITC4.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/parsers/ElementCommand.h"
#include "interpreter/parsers/ParserSupport.h"
#include "material/continuum/NDMaterial.h"
#include "material/section/SectionForceDeformation.h"

using parsers::readDouble;
using parsers::readInt;

namespace {

// The words of one element command and its trailer ("<Class> element: ").
struct ElementWords {
    // argc and argv are borrowed from the running command, so an ElementWords must not outlive the
    // call. The parsers brace-initialise the first three members in this order, and tag stays 0
    // until readTag has succeeded.
    int argc;
    const char **argv;
    std::string trailer;
    int tag = 0;

    // Returns TCL_ERROR itself so that a parser can print and leave in one statement. It names no
    // tag, because the count is checked before the tag word is read.
    int insufficient(const char *usage) const {
        *consoleStream << "WARNING insufficient arguments\n";
        printInputCommand(argc, argv);
        *consoleStream << usage;
        return TCL_ERROR;
    }

    // Must succeed before integer, real or fail is used, since those end their message with the
    // tag. A bad tag word therefore gets a message without trailer or tag.
    bool readTag(int index, const char *badTag) {
        if (readInt(argv[index], tag))
            return true;
        *consoleStream << badTag << "\n";
        return false;
    }

    // The index is not compared with argc here, so the caller must have counted the words first.
    // The message brings its own newline, which puts the trailer and the tag on a second line.
    bool integer(int index, const char *message, int &value) const {
        if (readInt(argv[index], value))
            return true;
        *consoleStream << message << trailer << tag << "\n";
        return false;
    }

    // Follows the same contract as integer. For an optional word the caller tests argc before the
    // call, so that a missing word is skipped and its variable keeps the default.
    bool real(int index, const char *message, double &value) const {
        if (readDouble(argv[index], value))
            return true;
        *consoleStream << message << trailer << tag << "\n";
        return false;
    }

    // Serves the cases where no word failed to convert: a number outside its range, an element
    // that came out incomplete, or one the domain did not take.
    int fail(const char *message) const {
        *consoleStream << message << trailer << tag << "\n";
        return TCL_ERROR;
    }

    // The result of a command that built its element; the words from
    // `first` on, which it did not read, are named with the form that reads
    // them.
    int built(int result, int first, const char *why, const char *syntax) const {
        // Ignored words are named only after success, so a failed command prints its error without
        // a second warning about surplus words.
        if (result == TCL_OK)
            warnIgnoredWords(argc, argv, tag, first, why, syntax);
        return result;
    }
};

// Both numbers come from the builder and describe the model as a whole; nodesFit later checks the
// nodes themselves. The QuadUP parser needs three dofs and so makes its own test instead of
// calling this.
bool planeModel(TclModelBuilder *builder) {
    if (builder->getNDM() == 2 && builder->getNDF() == 2)
        return true;
    *consoleStream << "WARNING -- model dimensions and/or nodal DOF not compatible with quad "
                      "element\n";
    return false;
}

// Every node must exist with `numDOF` dofs and `numCoords` coordinates
// before the element is built.
bool nodesFit(Domain *domain, const ElementWords &w, const int *tags, int count, int numDOF,
              int numCoords) {
    // firstUnfitNode takes an ID, so the plain array is copied. Positions stay the same, which
    // lets the returned index be used on tags below.
    ID ids(count);
    for (int i = 0; i < count; i++)
        ids(i) = tags[i];
    // The result is the position of the first node that does not fit, or negative when all fit.
    // Without a domain it is set to 0, so the command is refused and the first node is reported as
    // missing.
    int bad =
        domain != nullptr ? continuum_support::firstUnfitNode(*domain, ids, numDOF, numCoords) : 0;
    if (bad < 0)
        return true;
    // The node is looked up again only to choose the message: missing, wrong number of dofs, or
    // else wrong number of coordinates. For example, a node with 3 dofs given to a quad that needs
    // 2 is reported with both numbers.
    Node *node = domain != nullptr ? domain->getNode(tags[bad]) : nullptr;
    if (node == nullptr)
        *consoleStream << "WARNING node " << tags[bad] << " does not exist\n";
    else if (node->getNumDOF() != numDOF)
        *consoleStream << "WARNING node " << tags[bad] << " has " << node->getNumDOF()
                       << " dofs, the element needs " << numDOF << "\n";
    else
        *consoleStream << "WARNING node " << tags[bad] << " has " << node->getCoords().Size()
                       << " coordinates, the element needs " << numCoords << "\n";
    *consoleStream << w.trailer << w.tag << "\n";
    return false;
}

// Takes an element that was built (or refuses one whose materials failed)
// into the Domain.
template <class ElementClass>
int addToDomain(Domain *domain, const ElementWords &w, ElementClass *element) {
    // The completeness test comes before addElement, so the domain never receives an element that
    // lacks a material copy. Until addElement succeeds the element belongs to this function, which
    // deletes it on both failure paths.
    if (!element->isComplete()) {
        delete element;
        return w.fail("WARNING could not create element\n");
    }
    // A null domain is caught by the short circuit before the call. After a refusal the element is
    // still ours to delete; after success it must not be touched here, as the domain holds it.
    if (domain == nullptr || !domain->addElement(element)) {
        delete element;
        return w.fail("WARNING could not add element to the domain\n");
    }
    // This value passes through ElementWords::built, which then looks for words the parser did not
    // read.
    return TCL_OK;
}

// Prints its own message when the lookup gives null, so callers only return TCL_ERROR. The
// material is not deleted by the parsers; they hand it to the element constructor by reference.
NDMaterial *findMaterial(TclModelBuilder *builder, const ElementWords &w, int matTag,
                         const char *label) {
    NDMaterial *material = builder->getNDMaterial(matTag);
    if (material == nullptr)
        *consoleStream << "WARNING material not found\n"
                       << label << matTag << "\n"
                       << w.trailer << w.tag << "\n";
    return material;
}

// Indexed by the position of the node word in the command, so the order must match the order in
// which the words are read. The four-node parsers use the first four entries and the nine-node
// quad uses all nine.
const char *const nodeMessages[9] = {
    "WARNING invalid iNode\n", "WARNING invalid jNode\n", "WARNING invalid kNode\n",
    "WARNING invalid lNode\n", "WARNING invalid mNode\n", "WARNING invalid nNode\n",
    "WARNING invalid pNode\n", "WARNING invalid qNode\n", "WARNING invalid centerNode\n"};

} // namespace

// Words 0 and 1 are the command and the element type, so the tag is word 2, the nodes are words 3
// to 6, and thickness, type and material tag are words 7 to 9. Everything is read and checked
// before the element is allocated, so the early returns have nothing to free.
int TclModelBuilder_addFourNodeQuad(ClientData, Tcl_Interp *, int argc, const char **argv,
                                    Domain *theDomain, TclModelBuilder *theBuilder) {
    if (!planeModel(theBuilder))
        return TCL_ERROR;
    ElementWords w{argc, argv, "FourNodeQuad element: "};
    // Ten is the two leading words plus the eight required ones. This test is what makes the fixed
    // indices up to 9 below valid.
    if (argc < 10)
        return w.insufficient("Want: element FourNodeQuad eleTag? iNode? jNode? kNode? lNode? "
                              "thk? type? matTag? <pressure? rho? b1? b2?>\n");
    if (!w.readTag(2, "WARNING invalid FourNodeQuad eleTag"))
        return TCL_ERROR;
    int nodes[4];
    for (int i = 0; i < 4; i++)
        if (!w.integer(3 + i, nodeMessages[i], nodes[i]))
            return TCL_ERROR;
    double thickness = 0.0;
    if (!w.real(7, "WARNING invalid thickness\n", thickness))
        return TCL_ERROR;
    // The type word is not checked here; it goes to the element constructor as it was written.
    const char *type = argv[8];
    int matTag = 0;
    if (!w.integer(9, "WARNING invalid matID\n", matTag))
        return TCL_ERROR;
    // The four optional values are read all four or not at all: fewer
    // leave all four 0.0, as they always have, with a warning.
    double pressure = 0.0, rho = 0.0, b1 = 0.0, b2 = 0.0;
    // Words 10 to 13 hold the group, hence 14. With an argc of 12 the group counts as absent,
    // built gets 10 as the first unread word, and words 10 and 11 are named in the warning.
    const bool optionalGroup = argc >= 14;
    if (optionalGroup) {
        // The chain stops at the first word that does not convert, so one bad command gives one
        // message.
        if (!w.real(10, "WARNING invalid pressure\n", pressure) ||
            !w.real(11, "WARNING invalid rho\n", rho) || !w.real(12, "WARNING invalid b1\n", b1) ||
            !w.real(13, "WARNING invalid b2\n", b2))
            return TCL_ERROR;
    }
    // The material is looked up before the nodes are checked, so if both are wrong only the
    // material is reported.
    NDMaterial *material = findMaterial(theBuilder, w, matTag, "Material: ");
    if (material == nullptr || !nodesFit(theDomain, w, nodes, 4, 2, 2))
        return TCL_ERROR;
    // addToDomain runs first, as an argument, and its result decides whether built looks for
    // ignored words. The first unread index and the reason given both depend on whether the
    // optional group was read.
    return w.built(addToDomain(theDomain, w,
                               new FourNodeQuad(w.tag, nodes[0], nodes[1], nodes[2], nodes[3],
                                                *material, type, thickness, pressure, rho, b1, b2)),
                   optionalGroup ? 14 : 10,
                   optionalGroup ? noMoreWords
                                 : "pressure, rho, b1 and b2 are read all four or none",
                   "eleTag? iNode? jNode? kNode? lNode? thk? type? matTag? <pressure? rho? b1? "
                   "b2?>");
}

// Reads the same first ten words as the FourNodeQuad parser, followed by four required fluid
// values and up to three optional ones. The nodes need two coordinates but three dofs.
int TclModelBuilder_addFourNodeQuadUP(ClientData, Tcl_Interp *, int argc, const char **argv,
                                      Domain *theDomain, TclModelBuilder *theBuilder) {
    // planeModel cannot be used here because it insists on two dofs per node.
    if (theBuilder->getNDM() != 2 || theBuilder->getNDF() != 3) {
        *consoleStream << "WARNING -- model dimensions and/or nodal DOF not compatible with QuadUP "
                          "element\n";
        return TCL_ERROR;
    }
    ElementWords w{argc, argv, "FourNodeQuadUP element: "};
    // Fourteen covers the ten words up to the material tag plus bulk, rho and the two
    // permeabilities in words 10 to 13.
    if (argc < 14)
        return w.insufficient("Want: element FourNodeQuadUP eleTag? iNode? jNode? kNode? lNode? "
                              "thk? type? matTag? bulk? rho? perm_x? perm_y? <b1? b2? pressure? "
                              "dM? dK?>\n");
    if (!w.readTag(2, "WARNING invalid FourNodeQuadUP eleTag"))
        return TCL_ERROR;
    int nodes[4];
    for (int i = 0; i < 4; i++)
        if (!w.integer(3 + i, nodeMessages[i], nodes[i]))
            return TCL_ERROR;
    double thickness = 0.0;
    if (!w.real(7, "WARNING invalid thickness\n", thickness))
        return TCL_ERROR;
    const char *type = argv[8];
    int matTag = 0;
    if (!w.integer(9, "WARNING invalid matID\n", matTag))
        return TCL_ERROR;
    double bulk = 0.0, rho = 0.0, permX = 0.0, permY = 0.0;
    // The range test follows directly on the read, so a bad modulus is reported before any later
    // word is looked at. It is written as a negated comparison, which also refuses a NaN, since
    // NaN compares false with everything.
    if (!w.real(10, "WARNING invalid fluid bulk modulus\n", bulk))
        return TCL_ERROR;
    // A fluid of no bulk modulus would have an infinite compressibility and
    // a negative permeability would let the pressure grow without bound:
    // such values are refused with the word's own message.
    if (!(bulk > 0.0))
        return w.fail("WARNING invalid fluid bulk modulus\n");
    if (!w.real(11, "WARNING invalid fluid mass density\n", rho) ||
        !w.real(12, "WARNING invalid lateral permeability\n", permX))
        return TCL_ERROR;
    // Only negative values are refused, so a permeability of zero is accepted. The same holds for
    // the vertical one below.
    if (permX < 0.0)
        return w.fail("WARNING invalid lateral permeability\n");
    if (!w.real(13, "WARNING invalid vertical permeability\n", permY))
        return TCL_ERROR;
    if (permY < 0.0)
        return w.fail("WARNING invalid vertical permeability\n");
    double b1 = 0.0, b2 = 0.0, pressure = 0.0;
    // Unlike the optional group of FourNodeQuad, these words are read one by one as far as they
    // go. With an argc of 16, b1 and b2 are read and pressure stays 0.0.
    if (argc >= 15 && !w.real(14, "WARNING invalid b1\n", b1))
        return TCL_ERROR;
    if (argc >= 16 && !w.real(15, "WARNING invalid b2\n", b2))
        return TCL_ERROR;
    if (argc >= 17 && !w.real(16, "WARNING invalid pressure\n", pressure))
        return TCL_ERROR;
    NDMaterial *material = findMaterial(theBuilder, w, matTag, "Material: ");
    // The 3 is the number of dofs and the 2 the number of coordinates required at each of the four
    // nodes.
    if (material == nullptr || !nodesFit(theDomain, w, nodes, 4, 3, 2))
        return TCL_ERROR;
    // Pressure is word 16, so 17 is the first index that is never read. With fewer words the index
    // lies at or past the end and there is nothing to name.
    return w.built(
        addToDomain(theDomain, w,
                    new FourNodeQuadUP(w.tag, nodes[0], nodes[1], nodes[2], nodes[3], *material,
                                       type, thickness, bulk, rho, permX, permY, b1, b2, pressure)),
        17, noMoreWords,
        "eleTag? iNode? jNode? kNode? lNode? thk? type? matTag? bulk? rho? perm_x? "
        "perm_y? <b1? <b2? <pressure?>>>");
}

// This form has no thickness word, so the type moves up to word 7 and the material tag to word 8;
// the indices of the FourNodeQuad parser do not carry over.
int TclModelBuilder_addEnhancedQuad(ClientData, Tcl_Interp *, int argc, const char **argv,
                                    Domain *theDomain, TclModelBuilder *theBuilder) {
    if (!planeModel(theBuilder))
        return TCL_ERROR;
    ElementWords w{argc, argv, "EnhancedQuad element: "};
    // Two leading words, the tag, four nodes, the type and the material tag make nine.
    if (argc < 9)
        return w.insufficient("Want: element EnhancedQuad eleTag? iNode? jNode? kNode? lNode? "
                              "type? matTag? \n");
    if (!w.readTag(2, "WARNING invalid EnhancedQuad eleTag"))
        return TCL_ERROR;
    int nodes[4];
    for (int i = 0; i < 4; i++)
        if (!w.integer(3 + i, nodeMessages[i], nodes[i]))
            return TCL_ERROR;
    const char *type = argv[7];
    int matTag = 0;
    if (!w.integer(8, "WARNING invalid matID\n", matTag))
        return TCL_ERROR;
    NDMaterial *material = findMaterial(theBuilder, w, matTag, "Material: ");
    if (material == nullptr || !nodesFit(theDomain, w, nodes, 4, 2, 2))
        return TCL_ERROR;
    return w.built(addToDomain(theDomain, w,
                               new EnhancedQuad(w.tag, nodes[0], nodes[1], nodes[2], nodes[3],
                                                *material, type)),
                   9, noMoreWords, "eleTag? iNode? jNode? kNode? lNode? type? matTag?");
}

// Takes neither a thickness nor a type word, so the material tag follows the nodes directly as
// word 7 and eight words are enough.
int TclModelBuilder_addConstantPressureVolumeQuad(ClientData, Tcl_Interp *, int argc,
                                                  const char **argv, Domain *theDomain,
                                                  TclModelBuilder *theBuilder) {
    if (!planeModel(theBuilder))
        return TCL_ERROR;
    ElementWords w{argc, argv, "ConstantPressureVolumeQuad element: "};
    if (argc < 8)
        return w.insufficient("Want: element ConstantPressureVolumeQuad eleTag? iNode? jNode? "
                              "kNode? lNode? matTag?\n");
    if (!w.readTag(2, "WARNING invalid ConstantPressureVolumeQuad eleTag"))
        return TCL_ERROR;
    int nodes[4];
    for (int i = 0; i < 4; i++)
        if (!w.integer(3 + i, nodeMessages[i], nodes[i]))
            return TCL_ERROR;
    int matTag = 0;
    if (!w.integer(7, "WARNING invalid matID\n", matTag))
        return TCL_ERROR;
    NDMaterial *material = findMaterial(theBuilder, w, matTag, "Material: ");
    if (material == nullptr || !nodesFit(theDomain, w, nodes, 4, 2, 2))
        return TCL_ERROR;
    return w.built(addToDomain(theDomain, w,
                               new ConstantPressureVolumeQuad(w.tag, nodes[0], nodes[1], nodes[2],
                                                              nodes[3], *material)),
                   8, noMoreWords, "eleTag? iNode? jNode? kNode? lNode? matTag?");
}

// The nine node words fill indices 3 to 11, which puts the material tag at 12 and the minimum
// count at 13. The words are passed to the constructor in the order given, the centre node last.
int TclModelBuilder_addNineNodeMixedQuad(ClientData, Tcl_Interp *, int argc, const char **argv,
                                         Domain *theDomain, TclModelBuilder *theBuilder) {
    if (!planeModel(theBuilder))
        return TCL_ERROR;
    ElementWords w{argc, argv, "NineNodeMixedQuad element: "};
    if (argc < 13)
        return w.insufficient("Want: element NineNodeMixedQuad  eleTag? iNode? jNode? kNode? "
                              "lNode? mNode, nNode, pNode, qNode, centerNode  matTag?\n");
    if (!w.readTag(2, "WARNING invalid NineNodeMixedQuad eleTag"))
        return TCL_ERROR;
    int nodes[9];
    // Nine is also the length of nodeMessages; a longer node list would need more messages there.
    for (int i = 0; i < 9; i++)
        if (!w.integer(3 + i, nodeMessages[i], nodes[i]))
            return TCL_ERROR;
    int matTag = 0;
    if (!w.integer(12, "WARNING invalid matID\n", matTag))
        return TCL_ERROR;
    NDMaterial *material = findMaterial(theBuilder, w, matTag, "Material: ");
    if (material == nullptr || !nodesFit(theDomain, w, nodes, 9, 2, 2))
        return TCL_ERROR;
    return w.built(
        addToDomain(theDomain, w,
                    new NineNodeMixedQuad(w.tag, nodes[0], nodes[1], nodes[2], nodes[3], nodes[4],
                                          nodes[5], nodes[6], nodes[7], nodes[8], *material)),
        13, noMoreWords,
        "eleTag? iNode? jNode? kNode? lNode? mNode? nNode? pNode? qNode? centerNode? "
        "matTag?");
}

namespace {

// The two eight-node bricks read the same words from the type word s.
template <class BrickClass>
int addEightNodeBrick(int argc, const char **argv, Domain *theDomain, TclModelBuilder *theBuilder,
                      int s, const char *name, const char *bodyForceTrailer) {
    // A solid reads three coordinates at every node; the nodes' dofs are
    // checked with the nodes, which in a mixed model need not have the
    // builder's.
    if (theBuilder->getNDM() != 3)
        return refuseModelSpace(argv[s], theBuilder->getNDM(), theBuilder->getNDF(), "ndm 3");
    // Held as a std::string because the usage, the trailer and the bad tag message are all joined
    // from it.
    const std::string label = name;
    ElementWords w{argc, argv, label + " element: "};
    // Counts from the type word, so the tests below do not depend on where the command starts.
    // With s at 1 and an argc of 12, n is 11: the type, the tag, eight nodes and the material tag.
    const int n = argc - s;
    if (n < 11) {
        const std::string usage = "Want: element " + label +
                                  " eleTag? Node1? Node2? Node3? Node4? Node5? Node6? Node7? "
                                  "Node 8? matTag?\n";
        // usage is a named local, so the pointer from c_str stays valid through the call.
        return w.insufficient(usage.c_str());
    }
    const std::string badTag = "WARNING invalid " + label + " eleTag";
    if (!w.readTag(s + 1, badTag.c_str()))
        return TCL_ERROR;
    int nodes[8];
    for (int i = 0; i < 8; i++) {
        // The bricks number their nodes from 1 in messages, while the array and the word offset
        // count from 0: i of 0 reads word s + 2 and is reported as Node1.
        const std::string message = "WARNING invalid Node" + std::to_string(i + 1) + "\n";
        if (!w.integer(s + 2 + i, message.c_str(), nodes[i]))
            return TCL_ERROR;
    }
    int matTag = 0;
    // The tag is at s + 1 and the nodes at s + 2 to s + 9, so the material tag is at s + 10.
    if (!w.integer(s + 10, "WARNING invalid matTag\n", matTag))
        return TCL_ERROR;
    // The lookup comes before the optional words are read, so a missing material is reported ahead
    // of a bad b1. In the quad parsers the optional words come first.
    NDMaterial *material = theBuilder->getNDMaterial(matTag);
    if (material == nullptr) {
        *consoleStream << "WARNING material not found\n"
                       << "material tag: " << matTag << "\n"
                       << label << " element: " << w.tag << "\n";
        return TCL_ERROR;
    }
    // Words that are absent leave their component at zero, and the constructor is always given all
    // three.
    double b[3] = {0.0, 0.0, 0.0};
    const char *messages[3] = {"WARNING invalid b1\n", "WARNING invalid b2\n",
                               "WARNING invalid b3\n"};
    // The copy differs from w only in its trailer, which the caller chooses for the body force
    // messages. It must be made after readTag, because the tag is copied along with it.
    ElementWords forces = w;
    forces.trailer = bodyForceTrailer;
    // Each word is read only if it is there: with n of 12 just b1 is read, with 13 b1 and b2. The
    // count is tested first, which keeps argv from being read past its end.
    for (int k = 0; k < 3; k++)
        if (n > 11 + k && !forces.real(s + 11 + k, messages[k], b[k]))
            return TCL_ERROR;
    // All eight nodes must have exactly three dofs and three coordinates, whatever dof count the
    // builder currently holds.
    if (!nodesFit(theDomain, w, nodes, 8, 3, 3))
        return TCL_ERROR;
    // b3, the last optional word, is at s + 13, so anything from s + 14 on has not been read.
    return w.built(
        addToDomain(theDomain, w,
                    new BrickClass(w.tag, nodes[0], nodes[1], nodes[2], nodes[3], nodes[4],
                                   nodes[5], nodes[6], nodes[7], *material, b[0], b[1], b[2])),
        s + 14, noMoreWords,
        "eleTag? Node1? Node2? Node3? Node4? Node5? Node6? Node7? Node8? matTag? <b1? "
        "<b2? <b3?>>>");
}

} // namespace

// startIndex is the position of the type word in argv, and all word offsets in the shared parser
// are taken from it.
int TclModelBuilder_addBrick(ClientData, Tcl_Interp *, int argc, const char **argv,
                             Domain *theDomain, TclModelBuilder *theBuilder, int startIndex) {
    return addEightNodeBrick<Brick>(argc, argv, theDomain, theBuilder, startIndex, "Brick",
                                    "Brick element: ");
}

int TclModelBuilder_addBbarBrick(ClientData, Tcl_Interp *, int argc, const char **argv,
                                 Domain *theDomain, TclModelBuilder *theBuilder, int startIndex) {
    // The leading newline in the trailer, after a message that already ends in one, leaves a blank
    // line before the element is named. It affects the body force messages only.
    return addEightNodeBrick<BbarBrick>(argc, argv, theDomain, theBuilder, startIndex, "BbarBrick",
                                        "\nBbarBrick element: ");
}

// Only the model dimension is asked of the builder; the dofs are checked on the nodes themselves,
// as for the bricks. All indices are relative to s, the position of the type word.
int TclModelBuilder_addShellMITC4(ClientData, Tcl_Interp *, int argc, const char **argv,
                                  Domain *theDomain, TclModelBuilder *theBuilder, int s) {
    if (theBuilder->getNDM() != 3)
        return refuseModelSpace(argv[s], theBuilder->getNDM(), theBuilder->getNDF(), "ndm 3");
    ElementWords w{argc, argv, "ShellMITC4 element: "};
    // The seven are the type word, the tag, four nodes and the section tag, so s + 6 is the last
    // index read.
    if (argc - s < 7)
        return w.insufficient(
            "Want: element ShellMITC4 eleTag? iNode? jNode? kNode? lNode? secTag?\n");
    if (!w.readTag(s + 1, "WARNING invalid ShellMITC4 eleTag"))
        return TCL_ERROR;
    int nodes[4];
    for (int i = 0; i < 4; i++)
        if (!w.integer(s + 2 + i, nodeMessages[i], nodes[i]))
            return TCL_ERROR;
    int secTag = 0;
    if (!w.integer(s + 6, "WARNING invalid matTag\n", secTag))
        return TCL_ERROR;
    // A shell takes a section in place of an NDMaterial, so findMaterial does not apply. The
    // section is passed on by reference and is not deleted here.
    SectionForceDeformation *section = theBuilder->getSection(secTag);
    if (section == nullptr) {
        *consoleStream << "WARNING section not found\n"
                       << "section tag: " << secTag << "\nShellMITC4 element: " << w.tag << "\n";
        return TCL_ERROR;
    }
    // A shell node carries three translations and three rotations, hence six dofs with three
    // coordinates.
    if (!nodesFit(theDomain, w, nodes, 4, 6, 3))
        return TCL_ERROR;
    return w.built(
        addToDomain(theDomain, w,
                    new ShellMITC4(w.tag, nodes[0], nodes[1], nodes[2], nodes[3], *section)),
        s + 7, noMoreWords, "eleTag? iNode? jNode? kNode? lNode? secTag?");
}

namespace {

// Several type words may lead to one parser, as quad and stdQuad do. The quad parsers have the
// row's signature and use fixed word indices; those that take a start index are wrapped in
// fromTypeWord to fit the same column.
const ElementParserRow continuumRows[] = {
    {"quad", TclModelBuilder_addFourNodeQuad},
    {"stdQuad", TclModelBuilder_addFourNodeQuad},
    {"enhancedQuad", TclModelBuilder_addEnhancedQuad},
    {"bbarQuad", TclModelBuilder_addConstantPressureVolumeQuad},
    {"mixedQuad", TclModelBuilder_addConstantPressureVolumeQuad},
    {"nineNodeMixedQuad", TclModelBuilder_addNineNodeMixedQuad},
    {"nineNodeQuad", TclModelBuilder_addNineNodeMixedQuad},
    {"quadUP", TclModelBuilder_addFourNodeQuadUP},
    {"shell", fromTypeWord<TclModelBuilder_addShellMITC4>},
    {"shellMITC4", fromTypeWord<TclModelBuilder_addShellMITC4>},
    {"Shell", fromTypeWord<TclModelBuilder_addShellMITC4>},
    {"ShellMITC4", fromTypeWord<TclModelBuilder_addShellMITC4>},
    {"stdBrick", fromTypeWord<TclModelBuilder_addBrick>},
    {"bbarBrick", fromTypeWord<TclModelBuilder_addBbarBrick>},
};

} // namespace

// The rows sit in an unnamed namespace and cannot be named from other files, so the lookup of
// element words goes through this table.
const WordTable<ElementParserRow> continuumElementParsers = continuumRows;
