// The element forms that take a section: the section form of `truss` and
// `corotTruss`, and `zeroLengthSection`.

#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "element/truss/CorotTrussSection.h"
#include "element/truss/TrussSection.h"
#include "element/truss/ZeroLength.h"
#include "element/truss/ZeroLengthSection.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/parsers/ElementCommand.h"
#include "interpreter/parsers/ParserSupport.h"
#include "material/section/SectionForceDeformation.h"

using parsers::isWord;
using parsers::readDouble;
using parsers::readInt;

// Finishes a truss command whose element tag, nodes and rho the caller has already read. Here s is
// the index of the type word in argv, and the caller must have made sure that word s + 4 exists
// and that theBuilder is not null, as neither is checked here.
int TclModelBuilder_addTrussSection(int argc, const char **argv, Domain *theDomain,
                                    TclModelBuilder *theBuilder, int s, int trussId, int iNode,
                                    int jNode, double rho) {
    (void)argc;
    int sectTag = 0;
    // With s = 1, "element truss 1 2 3 5" has the section tag 5 at word 5, after the type word,
    // the element tag and the two nodes.
    if (!readInt(argv[s + 4], sectTag)) {
        *consoleStream << "WARNING invalid matTag\n"
                       << "truss element: " << trussId << "\n";
        return TCL_ERROR;
    }
    SectionForceDeformation *section = theBuilder->getSection(sectTag);
    if (section == nullptr) {
        *consoleStream << "WARNING section not found\n"
                       << "section tag: " << sectTag << "\ntruss element: " << trussId << "\n";
        return TCL_ERROR;
    }

    int ndm = theBuilder->getNDM();
    Element *element = nullptr;
    // The type word is read again to choose the class; any word other than corotTruss gives the
    // plain truss section.
    if (isWord(argv[s], "corotTruss"))
        element = new CorotTrussSection(trussId, ndm, iNode, jNode, *section, rho);
    else
        element = new TrussSection(trussId, ndm, iNode, jNode, *section, rho);
    // The null test comes first so that addElement is never called without a domain. In either
    // failing case the element is still owned here and has to be deleted.
    if (theDomain == nullptr || !theDomain->addElement(element)) {
        *consoleStream << "WARNING could not add element to the domain\n"
                       << "truss element: " << trussId << "\n";
        delete element;
        return TCL_ERROR;
    }
    return TCL_OK;
}

namespace {

const char *const zeroLengthSectionUsage = "- element zeroLengthSection eleTag? iNode? jNode? "
                                           "secTag? <-orient x1? x2? x3? y1? y2? y3?>\n";

// The usage text begins with a dash because it is printed straight after the offending word, as in
// "WARNING invalid secTag abc- element zeroLengthSection ...".
int zeroLengthSectionFailure(const char *what, const char *word) {
    *consoleStream << what << word << zeroLengthSectionUsage;
    return TCL_ERROR;
}

} // namespace

// Reads the tags and the optional orientation, checks that the section exists and that the vectors
// are usable, and only then allocates the element. Failures before that point therefore have
// nothing to release.
int TclModelBuilder_addZeroLengthSection(ClientData, Tcl_Interp *, int argc, const char **argv,
                                         Domain *theDomain, TclModelBuilder *theBuilder) {
    if (theBuilder == nullptr) {
        *consoleStream << "WARNING builder has been destroyed\n";
        return TCL_ERROR;
    }
    if (argc < 6) {
        *consoleStream << "WARNING too few arguments "
                       << "want - element zeroLengthSection eleTag? iNode? jNode? "
                       << "secTag? "
                       << "<-orient x1? x2? x3? y1? y2? y3?>\n";
        return TCL_ERROR;
    }

    int eleTag = 0, iNode = 0, jNode = 0, secTag = 0;
    if (!readInt(argv[2], eleTag))
        return zeroLengthSectionFailure("WARNING invalied eleTag ", argv[2]);
    if (!readInt(argv[3], iNode))
        return zeroLengthSectionFailure("WARNING invalied iNode ", argv[3]);
    if (!readInt(argv[4], jNode))
        return zeroLengthSectionFailure("WARNING invalid jNode ", argv[4]);
    if (!readInt(argv[5], secTag))
        return zeroLengthSectionFailure("WARNING invalid secTag ", argv[5]);

    // Without -orient the local x vector is (1, 0, 0) and yp is (0, 1, 0), which are not parallel
    // and so give a usable frame.
    Vector x(3);
    Vector yp(3);
    x(0) = 1.0;
    yp(1) = 1.0;
    // Only -orient and its six values may follow the section tag.
    int firstIgnored = 6;
    // The option is recognised only at word 6, directly after the section tag. Any other word
    // there leaves firstIgnored at 6, so the warning at the end covers everything from that word
    // on.
    if (argc > 6 && isWord(argv[6], "-orient")) {
        firstIgnored = 13;
        // Word 6 is the flag and words 7 to 12 are its values, hence 13 words at least. This check
        // keeps the loop below inside argv.
        if (argc < 13) {
            *consoleStream << "WARNING not enough paramaters after -orient flag for ele " << eleTag
                           << "- element zeroLengthSection eleTag? iNode? jNode? secTag? "
                           << "<-orient x1? x2? x3? y1? y2? y3?>\n";
            return TCL_ERROR;
        }
        for (int i = 0; i < 6; i++) {
            double value = 0.0;
            const char *word = argv[7 + i];
            if (!readDouble(word, value)) {
                *consoleStream << "WARNING invalid -orient value for ele  " << eleTag << word
                               << (i < 3 ? "- element zeroLengthSection eleTag? iNode? jNode "
                                           "secTag? "
                                         : "- element zeroLengthSection eleTag? iNode? jNode? "
                                           "secTag? ")
                               << "<-orient x1? x2? x3? y1? y2? y3?>\n";
                return TCL_ERROR;
            }
            // The first three values fill x and the last three fill yp: the fourth value, i = 3,
            // goes to yp(0). Both vectors are replaced in full, since a bad value ends the
            // command.
            if (i < 3)
                x(i) = value;
            else
                yp(i - 3) = value;
        }
    }

    SectionForceDeformation *section = theBuilder->getSection(secTag);
    if (section == nullptr) {
        *consoleStream << "zeroLengthSection -- no section with tag " << secTag
                       << " exists in Domain\n";
        return TCL_ERROR;
    }

    // The element cannot build a local frame from a zero x or from x parallel
    // to yp, and would end the program; the command refuses them instead.
    if (!ZeroLength::isValidOrientation(x, yp)) {
        *consoleStream << "WARNING invalid -orient vectors for ele " << eleTag
                       << " (x is zero or parallel to yp) " << zeroLengthSectionUsage;
        return TCL_ERROR;
    }

    Element *element =
        new ZeroLengthSection(eleTag, theBuilder->getNDM(), iNode, jNode, x, yp, *section);
    // A null domain is treated like a refused element: it was never handed over, so it is deleted
    // here.
    if (theDomain == nullptr || !theDomain->addElement(element)) {
        delete element;
        return TCL_ERROR;
    }
    // The warning comes only once the element is in the domain, so a failing command reports its
    // error without it. With a complete -orient, counting starts at word 13.
    warnIgnoredWords(argc, argv, eleTag, firstIgnored,
                     "only -orient and its six values follow the section tag",
                     "eleTag? iNode? jNode? secTag? <-orient x1? x2? x3? y1? y2? y3?>");
    return TCL_OK;
}
