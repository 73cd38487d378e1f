// The parsers of the tensor bricks ("Brick8N", "Brick20N") and the u-p-U
// bricks of saturated soil ("Brick8N_u_p_U", "Brick20N_u_p_U"). Their words
// are counted from the type word. Besides reading them they check, before
// the element enters the Domain, that the model is three-dimensional, that
// its nodes exist with the dofs and three coordinates it needs, that its
// material has the tensor form the bricks use, and that the element takes
// its nodes (a positive Jacobian): the command fails with a message instead
// of the analysis meeting a bad element later.

#include <string>

#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "element/brick/EightNodeBrick.h"
#include "element/brick/EightNodeBrick_u_p_U.h"
#include "element/brick/TwentyNodeBrick.h"
#include "element/brick/TwentyNodeBrick_u_p_U.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/parsers/ElementCommand.h"
#include "interpreter/parsers/ParserSupport.h"
#include "material/continuum/NDMaterial.h"

using parsers::readDouble;
using parsers::readInt;

namespace {

// The words of one brick command; P is the head of its messages
// ("command: element Brick8N "), followed by the element tag.
struct BrickWords {
    // The whole command as Tcl passed it, not only the part after the type word; indices given to
    // integer() and real() count from argv[0].
    int argc;
    const char **argv;
    std::string P;
    // Stays 0 until the command has read its tag word, so named() is of use only after that;
    // earlier messages are written out in full instead.
    int tag = 0;

    // With P "command: element Brick8N " and tag 12 this gives "command: element Brick8N 12"; the
    // trailing blank of P is what separates the two.
    std::string named() const { return P + std::to_string(tag); }

    // Reads one word as an integer and, on failure, prints the message with the offending word, so
    // a caller has only to return TCL_ERROR. The index is not compared with argc: the command's
    // word count check must come first.
    bool integer(int index, const char *text, int &value) const {
        if (readInt(argv[index], value))
            return true;
        *consoleStream << named() << text << argv[index] << "\n";
        return false;
    }

    // The counterpart of integer() for floating-point words, with the same precondition on the
    // index.
    bool real(int index, const char *text, double &value) const {
        if (readDouble(argv[index], value))
            return true;
        *consoleStream << named() << text << argv[index] << "\n";
        return false;
    }
};

// Every node must exist with numDOF dofs and three coordinates.
bool nodesFit(Domain *domain, const BrickWords &w, const int *nodes, int count, int numDOF) {
    // Stops at the first node that does not fit, so the user sees one message for each attempt.
    for (int i = 0; i < count; i++) {
        // A null domain is treated like a missing node. This is what lets addToDomain use its
        // domain without a test of its own.
        Node *node = domain != nullptr ? domain->getNode(nodes[i]) : nullptr;
        if (node == nullptr) {
            *consoleStream << w.named() << " - node " << nodes[i] << " does not exist\n";
            return false;
        }
        // The match is exact: a node with more dofs than the element needs is refused just like
        // one with fewer.
        if (node->getNumDOF() != numDOF) {
            *consoleStream << w.named() << " - node " << nodes[i] << " has " << node->getNumDOF()
                           << " dofs, the element needs " << numDOF << "\n";
            return false;
        }
        // Tested on the node itself, since the builder's dimension, checked earlier, does not
        // prove that this node was made with three coordinates.
        if (node->getCoords().Size() != 3) {
            *consoleStream << w.named() << " - node " << nodes[i] << " has "
                           << node->getCoords().Size() << " coordinates, the element needs 3\n";
            return false;
        }
    }
    return true;
}

// The bricks are solids: a model of another dimension has no node they
// could be built on. The dofs are the nodes' to tell, since a mixed model's
// nodes need not have the builder's.
bool modelIsSpatial(TclModelBuilder *builder, const char *word) {
    // Called before any word is read, so a model of the wrong dimension is reported ahead of
    // mistakes in the arguments.
    if (builder->getNDM() == 3)
        return true;
    refuseModelSpace(word, builder->getNDM(), builder->getNDF(), "ndm 3");
    return false;
}

// The bricks talk to their materials in tensors only.
bool hasTensorForm(NDMaterial *material, const BrickWords &w, int matTag) {
    // The question is put to a temporary copy, which is deleted here whatever the answer. A
    // material that returns no copy counts as unfit, and so does one whose tangent is not a
    // fourth-rank tensor.
    NDMaterial *probe = material->getCopy();
    const bool fits = probe != nullptr && probe->getTangentTensor().rank() == 4;
    delete probe;
    if (!fits)
        *consoleStream << w.named() << " - material " << matTag
                       << " has no three-dimensional tensor form for this element\n";
    return fits;
}

// The element must take its nodes and have its materials before the
// Domain gets it; refused or not taken, it is deleted.
template <class Brick> int addToDomain(Domain *domain, Brick *element, const std::string &refusal) {
    // An element that is incomplete after construction is never shown the domain; it falls through
    // to the refusal below.
    if (element->isComplete())
        element->setDomain(domain);
    // The order matters: completeness is asked again after setDomain, then whether the element
    // attached to its nodes, and only when both hold does addElement run. The short circuit thus
    // keeps a bad element out of the Domain.
    if (!element->isComplete() || !element->isAttached() || !domain->addElement(element)) {
        // Reached only when the Domain has not taken the element, so it is still owned here. After
        // a successful addElement it must not be deleted.
        delete element;
        *consoleStream << refusal;
        return TCL_ERROR;
    }
    return TCL_OK;
}

// ------------------------------------------------------- the tensor bricks

template <int numNodes>
int addTensorBrick(int argc, const char **argv, Domain *theDomain, TclModelBuilder *theBuilder,
                   int s) {
    // The template is instantiated for 8 and 20 nodes only; whatever is not 8 is treated as the
    // 20-node brick in the messages, the word count and the constructor choice.
    const bool eight = numNodes == 8;
    if (!modelIsSpatial(theBuilder, argv[s]))
        return TCL_ERROR;
    BrickWords w{argc, argv, eight ? "command: element Brick8N " : "command: element Brick20N "};
    // Counts the words from the type word on, whatever precedes it in argv. The 8-node form needs
    // 1 type word, 1 tag, 8 nodes, 1 material, 3 body forces and 1 density, which makes 15; with
    // 20 nodes it is 27.
    const int n = argc - s;
    if (n < (eight ? 15 : 27)) {
        if (eight)
            *consoleStream << "command: element Brick8N - insufficient args - want: "
                           << "element Brick8N eleTag? node1? node2? .. node8? matTag? bforce1? "
                              "bforce2? bforce3? massDensity?\n";
        else
            *consoleStream << "command: element Brick20N - insufficient args - want "
                           << "element Brick20N eleTag? node1? node2? .. node20?  matTag? "
                              "bforce1? bforce2? bforce3? massDensity?\n";
        return TCL_ERROR;
    }
    // Read directly rather than through w.integer, whose message would name the element by a tag
    // that is not known yet.
    if (!readInt(argv[s + 1], w.tag)) {
        *consoleStream << (eight ? "command: element Brick8N - invalid integer tag "
                                 : "command: element Brick20N - invalid integer tag ")
                       << argv[s + 1] << "\n";
        return TCL_ERROR;
    }
    // Node i is the word at s + 2 + i, after the type word and the tag; with s = 1 the first node
    // is argv[3].
    int nodes[numNodes];
    for (int i = 0; i < numNodes; i++)
        if (!w.integer(s + 2 + i, " - invalid integer tag ", nodes[i]))
            return TCL_ERROR;
    int matTag = 0;
    // Index of the material tag, from which the remaining positions are counted. With s = 1 and 8
    // nodes m is 11, the body forces are at 12 to 14, the density is at 15 and surplus words start
    // at 16.
    const int m = s + 2 + numNodes;
    if (!w.integer(m, " - invalid matID tag ", matTag))
        return TCL_ERROR;
    // The lookup needs the material to be defined already, so in a script the nDMaterial command
    // has to come before the element.
    NDMaterial *material = theBuilder->getNDMaterial(matTag);
    if (material == nullptr) {
        *consoleStream << w.named() << " - no NDMaterial with tag " << argv[m] << "exists\n";
        return TCL_ERROR;
    }
    double b[3], rho = 0.0;
    for (int k = 0; k < 3; k++)
        if (!w.real(m + 1 + k, " - invalid bodyforces tag ", b[k]))
            return TCL_ERROR;
    if (!w.real(m + 4, eight ? " - invalid massDensity " : "- invalid massDensity ", rho))
        return TCL_ERROR;
    // All words have been read by now, and the nodes are checked before the material. The short
    // circuit means that only the first failing check prints its message.
    if (!nodesFit(theDomain, w, nodes, numNodes, 3) || !hasTensorForm(material, w, matTag))
        return TCL_ERROR;
    const std::string refusal =
        eight ? w.named() + "- could not add ele to domain\n"
              : "command: element Brick20N  - could not add ele: " + std::to_string(w.tag) +
                    " to domain\n";
    // Both arms are compiled in each instantiation but only one is evaluated, so the 20-node arm,
    // which names nodes[8] to nodes[19], never runs with the 8-entry array.
    const int result =
        eight
            ? addToDomain(theDomain,
                          new EightNodeBrick(w.tag, nodes[0], nodes[1], nodes[2], nodes[3],
                                             nodes[4], nodes[5], nodes[6], nodes[7], material, b[0],
                                             b[1], b[2], rho, 0.0),
                          refusal)
            : addToDomain(theDomain,
                          new TwentyNodeBrick(w.tag, nodes[0], nodes[1], nodes[2], nodes[3],
                                              nodes[4], nodes[5], nodes[6], nodes[7], nodes[8],
                                              nodes[9], nodes[10], nodes[11], nodes[12], nodes[13],
                                              nodes[14], nodes[15], nodes[16], nodes[17], nodes[18],
                                              nodes[19], material, b[0], b[1], b[2], rho, 0.0),
                          refusal);
    // Surplus words do not fail the command: the element is already in the Domain and the result
    // stays TCL_OK. After a refusal this warning is skipped, leaving the refusal as the last
    // message.
    if (result == TCL_OK)
        warnIgnoredWords(argc, argv, w.tag, m + 5, noMoreWords,
                         eight ? "eleTag? node1? .. node8? matTag? bforce1? bforce2? "
                                 "bforce3? massDensity?"
                               : "eleTag? node1? .. node20? matTag? bforce1? bforce2? "
                                 "bforce3? massDensity?");
    return result;
}

// -------------------------------------------------------- the u-p-U bricks

template <int numNodes>
int addUpUBrick(int argc, const char **argv, Domain *theDomain, TclModelBuilder *theBuilder,
                int s) {
    // Follows the same sequence as addTensorBrick: dimension, word count, tag, nodes, material,
    // real values, then the checks against the model and the hand-over to the Domain.
    const bool eight = numNodes == 8;
    if (!modelIsSpatial(theBuilder, argv[s]))
        return TCL_ERROR;
    BrickWords w{argc, argv,
                 eight ? "command: element Brick8_u_p_U " : "command: element Brick20N_u_p_U "};
    // The count is again taken from the type word: type word, tag, 8 nodes, material and 12 real
    // values make 23, and with 20 nodes 35.
    const int n = argc - s;
    if (n < (eight ? 23 : 35)) {
        if (eight)
            *consoleStream << "command: element Brick8_u_p_U - insufficient args - want %s";
        else
            *consoleStream << "command: element Brick20N_u_p_U - insufficient args - want "
                           << "element Brick20N_u_p_U eleTag? node1? node2? .. node20?  matTag? "
                              "bforce1? bforce2? bforce3?\n"
                           << "porosity? alpha?  solidDensity? fluidDensity? \n"
                           << "permeability_in_x_dir? permeability_in_y_dir? "
                              "permeability_in_z_dir?"
                           << "solid_bulk_modulus, fluid_bulk_modulus? pressure?\n";
        return TCL_ERROR;
    }
    // As in addTensorBrick, the tag is read without w.integer because named() cannot identify the
    // element yet.
    if (!readInt(argv[s + 1], w.tag)) {
        *consoleStream << (eight ? "command: element Brick8_u_p_U - invalid integer tag "
                                 : "command: element Brick20N_u_p_U - invalid integer tag ")
                       << argv[s + 1] << "\n";
        return TCL_ERROR;
    }
    int nodes[numNodes];
    for (int i = 0; i < numNodes; i++)
        if (!w.integer(s + 2 + i, " - invalid integer tag ", nodes[i]))
            return TCL_ERROR;
    int matTag = 0;
    // With s = 1 and 20 nodes m is 23, so the 12 real values are at 24 to 35 and surplus words
    // start at m + 13 = 36.
    const int m = s + 2 + numNodes;
    if (!w.integer(m, " - invalid matID tag ", matTag))
        return TCL_ERROR;
    // Looked up before the real values are read, so an unknown material is reported ahead of a
    // malformed number further along the command.
    NDMaterial *material = theBuilder->getNDMaterial(matTag);
    if (material == nullptr) {
        if (eight)
            *consoleStream << w.named() << " - no NDMaterial with tag %s exists" << argv[m] << "\n";
        else
            *consoleStream << w.named() << " - no NDMaterial with tag " << argv[m] << " exists\n";
        return TCL_ERROR;
    }
    // bforce1..3, porosity, alpha, solidDensity, fluidDensity, the three
    // permeabilities, the two bulk moduli.
    const char *texts[12] = {
        " - invalid bodyforces tag ",
        " - invalid bodyforces tag ",
        " - invalid bodyforces tag ",
        " - invalid porosity ",
        " - invalid alpha ",
        " - invalid solidDensity ",
        " - invalid fluidDensity ",
        " - invalid permeability in x direction ",
        " - invalid permeability in y direction ",
        " - invalid permeability in z direction ",
        eight ? " - invalid bulk modulus of solid " : "  - invalid bulk modulus of solid ",
        eight ? " - invalid bulk modulus of fluid " : "  - invalid bulk modulus of fluid "};
    // Value k comes from the word at m + 1 + k and fails with texts[k], and the constructor calls
    // below pass v[0] to v[11] in that order. A change in the order of the words therefore has to
    // be made in texts, in the constructor arguments and in the usage strings together.
    double v[12];
    for (int k = 0; k < 12; k++)
        if (!w.real(m + 1 + k, texts[k], v[k]))
            return TCL_ERROR;
    // These bricks need 7 dofs at every node where the tensor bricks need 3, so nodes made for one
    // family are refused by the other.
    if (!nodesFit(theDomain, w, nodes, numNodes, 7) || !hasTensorForm(material, w, matTag))
        return TCL_ERROR;
    const std::string refusal = w.named() + " - could not add ele to domain\n";
    // As in addTensorBrick, one arm is evaluated for each instantiation. addToDomain either passes
    // the new element to the Domain or deletes it, so nothing is left to free here.
    const int result =
        eight ? addToDomain(theDomain,
                            new EightNodeBrick_u_p_U(w.tag, nodes[0], nodes[1], nodes[2], nodes[3],
                                                     nodes[4], nodes[5], nodes[6], nodes[7],
                                                     material, v[0], v[1], v[2], v[3], v[4], v[5],
                                                     v[6], v[7], v[8], v[9], v[10], v[11], 0.0),
                            refusal)
              : addToDomain(theDomain,
                            new TwentyNodeBrick_u_p_U(
                                w.tag, nodes[0], nodes[1], nodes[2], nodes[3], nodes[4], nodes[5],
                                nodes[6], nodes[7], nodes[8], nodes[9], nodes[10], nodes[11],
                                nodes[12], nodes[13], nodes[14], nodes[15], nodes[16], nodes[17],
                                nodes[18], nodes[19], material, v[0], v[1], v[2], v[3], v[4], v[5],
                                v[6], v[7], v[8], v[9], v[10], v[11], 0.0),
                            refusal);
    // The pressure the 20-node usage text names is not read: the element
    // starts from zero.
    if (result == TCL_OK)
        warnIgnoredWords(argc, argv, w.tag, m + 13, noMoreWords,
                         eight ? "eleTag? node1? .. node8? matTag? bforce1? bforce2? "
                                 "bforce3? porosity? alpha? solidDensity? fluidDensity? "
                                 "permX? permY? permZ? solidBulk? fluidBulk?"
                               : "eleTag? node1? .. node20? matTag? bforce1? bforce2? "
                                 "bforce3? porosity? alpha? solidDensity? fluidDensity? "
                                 "permX? permY? permZ? solidBulk? fluidBulk?");
    // TCL_OK is returned even when surplus words drew a warning; TCL_ERROR here means that
    // addToDomain has deleted the element and printed the refusal.
    return result;
}

} // namespace

// The entry points below differ only in the template and node count they choose. startIndex is the
// position of the type word in argv, and each further word is located relative to it.
int TclModelBuilder_addEightNodeBrick(ClientData, Tcl_Interp *, int argc, const char **argv,
                                      Domain *theDomain, TclModelBuilder *theBuilder,
                                      int startIndex) {
    return addTensorBrick<8>(argc, argv, theDomain, theBuilder, startIndex);
}

int TclModelBuilder_addTwentyNodeBrick(ClientData, Tcl_Interp *, int argc, const char **argv,
                                       Domain *theDomain, TclModelBuilder *theBuilder,
                                       int startIndex) {
    return addTensorBrick<20>(argc, argv, theDomain, theBuilder, startIndex);
}

// Goes to the u-p-U template, so it expects 12 real values after the material where the plain
// 8-node brick expects 4.
int TclModelBuilder_addEightNodeBrick_u_p_U(ClientData, Tcl_Interp *, int argc, const char **argv,
                                            Domain *theDomain, TclModelBuilder *theBuilder,
                                            int startIndex) {
    return addUpUBrick<8>(argc, argv, theDomain, theBuilder, startIndex);
}

int TclModelBuilder_addTwentyNodeBrick_u_p_U(ClientData, Tcl_Interp *, int argc, const char **argv,
                                             Domain *theDomain, TclModelBuilder *theBuilder,
                                             int startIndex) {
    return addUpUBrick<20>(argc, argv, theDomain, theBuilder, startIndex);
}

namespace {

// Words are compared whole and case-sensitively, so "Brick8N" does not catch "Brick8N_u_p_U"
// although it is the beginning of it, and the order of these rows does not affect the lookup.
const ElementParserRow brickRows[] = {
    {"Brick8N", fromTypeWord<TclModelBuilder_addEightNodeBrick>},
    {"Brick20N", fromTypeWord<TclModelBuilder_addTwentyNodeBrick>},
    {"Brick8N_u_p_U", fromTypeWord<TclModelBuilder_addEightNodeBrick_u_p_U>},
    {"Brick20N_u_p_U", fromTypeWord<TclModelBuilder_addTwentyNodeBrick_u_p_U>},
};

} // namespace

// A view holding a pointer to brickRows and its length, not a copy. The length is deduced from the
// array, so a new brick needs only its row above.
const WordTable<ElementParserRow> brickElementParsers = brickRows;
