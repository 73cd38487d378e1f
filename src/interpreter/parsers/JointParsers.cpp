// The parsers of the joint elements: the planar panel Joint2D and the
// four-node beam-column joints.

#include <string>

#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "element/joint/BeamColumnJoint.h"
#include "element/joint/BeamColumnJoint2D.h"
#include "element/joint/Joint2D.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/parsers/ElementCommand.h"
#include "interpreter/parsers/ParserSupport.h"
#include "material/uniaxial/UniaxialMaterial.h"

using parsers::readInt;

namespace {

// The caller's text must end its own line: it is printed directly before the element line, with
// nothing put between them. The error code is returned so that a failed read can report and leave
// in one statement.
int jointFailure(const char *what, int tag) {
    *consoleStream << what << "Joint2D element: " << tag << "\n";
    return TCL_ERROR;
}

// The text is a string because the callers build it with a position counted from 1: a bad second
// node gives "WARNING invalid Node 2".
int beamColumnJointFailure(const std::string &what, int tag) {
    *consoleStream << what << "beamColumnJoint Element: " << tag << "\n";
    return TCL_ERROR;
}

} // namespace

// The number of words alone selects the form. Everything is read and looked up before the joint is
// allocated, so the returns above the allocation have nothing to release. The words are read from
// left to right, and the first bad one ends the command.
int TclModelBuilder_addJoint2D(ClientData, Tcl_Interp *, int argc, const char **argv,
                               Domain *theDomain, TclModelBuilder *theBuilder) {
    if (theBuilder == nullptr) {
        *consoleStream << "WARNING builder has been destroyed\n";
        return TCL_ERROR;
    }
    if (theBuilder->getNDM() != 2 || theBuilder->getNDF() != 3)
        return refuseModelSpace("Joint2D", theBuilder->getNDM(), theBuilder->getNDF(),
                                "ndm 2 and ndf 3");
    // The count includes "element" and "Joint2D". The short form has 2 + 8 = 10 words, and four
    // spring materials make it 14. "-damage" with one tag turns 10 into 12, and with five tags
    // turns 14 into 20.
    if (argc != 10 && argc != 12 && argc != 14 && argc != 20) {
        *consoleStream << "WARNING incorrect number of arguments\n";
        printInputCommand(argc, argv);
        *consoleStream << "Want:\n"
                       << "element Joint2D Tag? NodI? NodJ? NodK? NodL? NodC? MatC? LrgDsp?\n"
                       << "or:\n"
                       << "element Joint2D Tag? NodI? NodJ? NodK? NodL? NodC? MatC? LrgDsp? "
                          "-damage DmgTag?\n"
                       << "or:\n"
                       << "element Joint2D Tag? NodI? NodJ? NodK? NodL? NodC? MatI? MatJ? MatK? "
                          "MatL? MatC? LrgDsp?\n"
                       << "or:\n"
                       << "element Joint2D Tag? NodI? NodJ? NodK? NodL? NodC? MatI? MatJ? MatK? "
                          "MatL? MatC? LrgDsp? -damage DmgI DmgJ DmgK DmgL DmgC\n";
        return TCL_ERROR;
    }

    // The tag is read before the other words because their messages quote it.
    int tag = 0;
    if (!readInt(argv[2], tag)) {
        *consoleStream << "WARNING invalid Joint2D eleTag"
                       << "\n";
        return TCL_ERROR;
    }
    int nodes[4] = {0, 0, 0, 0};
    const char *nodeMessages[4] = {"WARNING invalid iNode\n", "WARNING invalid jNode\n",
                                   "WARNING invalid kNode\n", "WARNING invalid lNode\n"};
    // Words 3 to 6 are the outer nodes I, J, K and L. Only their form is checked here, not whether
    // the domain has such nodes.
    for (int i = 0; i < 4; i++)
        if (!readInt(argv[3 + i], nodes[i]))
            return jointFailure(nodeMessages[i], tag);
    int centre = 0;
    if (!readInt(argv[7], centre))
        return jointFailure("WARNING invalid tag for center node\n", tag);
    // The domain is needed from here on: for the lookup that follows and for the joint's
    // constructor.
    if (theDomain == nullptr)
        return TCL_ERROR;
    // The centre tag must still be free, unlike the four outer tags, which name the nodes the
    // joint connects.
    if (theDomain->getNode(centre) != nullptr) {
        *consoleStream << "WARNING node tag specified for the center node already exists.\n"
                       << "Use a new node tag.\n"
                       << "Joint2D element: " << tag << "\n";
        return TCL_ERROR;
    }
    // The damage forms are not available.
    if (argc == 12 || argc == 20)
        return TCL_ERROR;

    // Spring tags I, J, K, L (0: no spring, a rigid end) and the panel's.
    int matTags[5] = {0, 0, 0, 0, 0};
    // A flag that is no integer counts as 0, small displacements, as it
    // always has; the command says so.
    int largeDisp = 0;
    // Only the forms of 10 and 14 words get this far, and both end with the flag, so its index is
    // 9 or 13.
    const int flagWord = argc - 1;
    // The warning waits until the joint is in the domain, so a command refused further down does
    // not also report an ignored word.
    bool flagIgnored = false;
    // The short form names only the panel material. The four spring tags keep their 0, which gives
    // a joint without rotational springs.
    if (argc == 10) {
        if (!readInt(argv[8], matTags[4]))
            return jointFailure("WARNING invalid matID\n", tag);
        if (!readInt(argv[9], largeDisp)) {
            // Set again so that the value does not depend on what a failed read leaves behind.
            largeDisp = 0;
            flagIgnored = true;
        }
    } else {
        const char *springMessages[4] = {"WARNING invalid material ID for spring I\n",
                                         "WARNING invalid material ID for spring J\n",
                                         "WARNING invalid material ID for spring K\n",
                                         "WARNING invalid material ID for spring L\n"};
        for (int i = 0; i < 4; i++)
            if (!readInt(argv[8 + i], matTags[i]))
                return jointFailure(springMessages[i], tag);
        if (!readInt(argv[12], matTags[4]))
            return jointFailure("WARNING invalid matID\n", tag);
        if (!readInt(argv[13], largeDisp)) {
            largeDisp = 0;
            flagIgnored = true;
        }
    }

    // An entry that stays null tells the constructor that this spring was not named.
    UniaxialMaterial *springs[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    for (int i = 0; i < 5; i++) {
        // The panel is always needed; a rotational spring only when named.
        if (i < 4 && matTags[i] == 0)
            continue;
        // Spring tags 0 5 0 0 with panel 3 look up only materials 5 and 3. A panel tag of 0 is not
        // skipped but looked up like any other tag.
        springs[i] = theBuilder->getUniaxialMaterial(matTags[i]);
        if (springs[i] == nullptr) {
            *consoleStream << "WARNING material not found\n"
                           << "Material: " << matTags[i] << "\nJoint2D element: " << tag << "\n";
            return TCL_ERROR;
        }
    }

    // The constructor receives the domain and can change it before addElement is called. That is
    // why an incomplete joint has to be deleted, not just dropped.
    Joint2D *element =
        new Joint2D(tag, nodes[0], nodes[1], nodes[2], nodes[3], centre, springs[0], springs[1],
                    springs[2], springs[3], springs[4], theDomain, largeDisp);
    // A joint that could not be built has said why; deleting it takes out
    // what it had added.
    if (!element->isComplete()) {
        delete element;
        return TCL_ERROR;
    }
    // A refused joint still belongs to this function, so it is deleted here.
    if (!theDomain->addElement(element)) {
        *consoleStream << "WARNING could not add element to the domain\n"
                       << "Joint2D element: " << tag << "\n";
        delete element;
        return TCL_ERROR;
    }
    if (flagIgnored)
        warnIgnoredWords(argv, tag, {flagWord},
                         "LrgDsp is an integer, and is taken as 0 (small displacements)",
                         argc == 10 ? "Tag? NodI? NodJ? NodK? NodL? NodC? MatC? LrgDsp?"
                                    : "Tag? NodI? NodJ? NodK? NodL? NodC? MatI? MatJ? "
                                      "MatK? MatL? MatC? LrgDsp?");
    return TCL_OK;
}

// Positions count from word s: the tag is at s + 1, the nodes at s + 2 to s + 5, the materials at
// s + 6 to s + 18. With s = 1 the tag is argv[2] and the last material argv[19].
int TclModelBuilder_addBeamColumnJoint(ClientData, Tcl_Interp *, int argc, const char **argv,
                                       Domain *theDomain, TclModelBuilder *theBuilder, int s) {
    if (theBuilder == nullptr) {
        *consoleStream << "WARNING builder has been destroyed\n";
        return TCL_ERROR;
    }
    int ndm = theBuilder->getNDM();
    int ndf = theBuilder->getNDF();
    if (!((ndm == 2 && ndf == 3) || (ndm == 3 && ndf == 6))) {
        *consoleStream << "WARNING NDM = " << ndm << " and NDF = " << ndf
                       << "is imcompatible with available frame elements";
        return TCL_ERROR;
    }
    // The 19 words are the one at s, the tag, 4 nodes and 13 materials. Later reads rely on this
    // check and do not test argc again.
    if (argc - s < 19) {
        *consoleStream << "WARNING insufficient arguments\n";
        printInputCommand(argc, argv);
        *consoleStream << "Want: element beamColumnJoint eleTag? node1? node2? node3? node4? "
                          "matTag1? matTag2? matTag3?\n"
                       << "matTag4? matTag5? matTag6? matTag7? matTag8? matTag9? matTag10? "
                          "matTag11? matTag12? matTag13?\n";
        return TCL_ERROR;
    }

    int tag = 0;
    if (!readInt(argv[s + 1], tag)) {
        *consoleStream << "WARNING invalid beamColumnJoint eleTag"
                       << "\n";
        return TCL_ERROR;
    }
    int nodes[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; i++)
        if (!readInt(argv[s + 2 + i], nodes[i]))
            return beamColumnJointFailure("WARNING invalid Node " + std::to_string(i + 1) + "\n",
                                          tag);
    // Needs no starting values: either all thirteen are read or the function returns.
    int matTags[13];
    for (int i = 0; i < 13; i++)
        if (!readInt(argv[s + 6 + i], matTags[i]))
            return beamColumnJointFailure(
                "WARNING invalid Material Tag " + std::to_string(i + 1) + "\n", tag);
    UniaxialMaterial *materials[13];
    for (int i = 0; i < 13; i++) {
        // All thirteen materials are required. A tag of 0 has no special meaning here, unlike for
        // the springs of Joint2D.
        materials[i] = theBuilder->getUniaxialMaterial(matTags[i]);
        if (materials[i] == nullptr) {
            *consoleStream << "WARNING material not found\n"
                           << "Material: " << matTags[i] << "\nbeamColumnJoint element: " << tag
                           << "\n";
            return TCL_ERROR;
        }
    }

    // The base pointer lets both joint classes share the steps below. Testing ndm alone is enough,
    // as only the pairs 2 with 3 and 3 with 6 pass the check above.
    BeamColumnJointCore *element = nullptr;
    if (ndm == 2)
        element = new BeamColumnJoint2D(tag, nodes[0], nodes[1], nodes[2], nodes[3], materials);
    else
        element = new BeamColumnJoint(tag, nodes[0], nodes[1], nodes[2], nodes[3], materials);
    // A null domain is noticed only here, when the element already exists, so both failures share
    // the delete.
    if (theDomain == nullptr || !theDomain->addElement(element)) {
        *consoleStream << "WARNING could not add element to the domain\n"
                       << "beamColumnJoint element: " << tag << "\n";
        delete element;
        return TCL_ERROR;
    }
    // A joint whose nodes could not give it a geometry has said why; it
    // would only fail every step, so the command takes it out again.
    if (!element->isReady()) {
        // Removal comes before the delete, or the domain would be left holding a pointer to a
        // destroyed element. The readiness test itself has to follow addElement, because these
        // constructors are given node tags but no domain to find the nodes in.
        theDomain->removeElement(tag);
        delete element;
        *consoleStream << "WARNING could not add element to the domain\n"
                       << "beamColumnJoint element: " << tag << "\n";
        return TCL_ERROR;
    }
    // Words from s + 19 on are reported but do not make the command fail.
    warnIgnoredWords(argc, argv, tag, s + 19, noMoreWords,
                     "eleTag? node1? node2? node3? node4? matTag1? ... matTag13?");
    return TCL_OK;
}
