// The parsers of the truss and zero-length elements.

#include <vector>

#include "core/ID.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "element/truss/CorotTruss.h"
#include "element/truss/Truss.h"
#include "element/truss/ZeroLength.h"
#include "element/truss/fTruss.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/parsers/ElementCommand.h"
#include "interpreter/parsers/ParserSupport.h"
#include "material/uniaxial/UniaxialMaterial.h"

using parsers::isWord;
using parsers::readDouble;
using parsers::readInt;

namespace {

// The callers pass a text that carries its own newline, so the tag lands on the line below.
// Returning TCL_ERROR from here lets a parser report and leave in one statement, which is why the
// tag has to be read before this is called.
int trussFailure(const char *what, int tag) {
    *consoleStream << what << "truss element: " << tag << "\n";
    return TCL_ERROR;
}

// The usage tail that ends every message of the zero-length parser.
const char *const zeroLengthUsage = "- element ZeroLength eleTag? iNode? jNode? "
                                    "-mat matID1? ... -dir dirMat1? .. "
                                    "<-orient x1? x2? x3? y1? y2? y3?>\n";

// The two pieces and the usage tail are written with nothing between them, so a text that is to
// stand apart from the quoted word must end in a blank itself.
int zeroLengthFailure(const char *what, const char *word) {
    *consoleStream << what << word << zeroLengthUsage;
    return TCL_ERROR;
}

} // namespace

// Here s is the place of the type word; the tag and the nodes follow at s + 1 to s + 3. The number
// of words left once the -rho pair is taken out picks the form: six, counted from the type word,
// mean an area and a uniaxial material, and other counts go to the section parser.
int TclModelBuilder_addTruss(ClientData, Tcl_Interp *, int argc, const char **argv,
                             Domain *theDomain, TclModelBuilder *theBuilder, int s) {
    if (theBuilder == nullptr) {
        *consoleStream << "WARNING builder has been destroyed\n";
        return TCL_ERROR;
    }

    // The count includes the type word. For "element truss 1 1 2 10.0 3 -rho 0.5" with s = 1 it
    // starts at 8 and drops to 6 when the pair is found, so the area form is chosen.
    int n = argc - s;
    // Type word, tag, two nodes and one more word are the least that can be read. The test also
    // guarantees that argv[s + 1] to argv[s + 3] exist for the reads below.
    if (n < 5) {
        *consoleStream << "WARNING insufficient arguments\n";
        printInputCommand(argc, argv);
        *consoleStream << "Want: element truss eleTag? iNode? jNode? A? matTag?\n"
                       << " -or- element truss eleTag? iNode? jNode? sectTag?"
                       << "\n";
        return TCL_ERROR;
    }

    int trussId = 0;
    int iNode = 0;
    int jNode = 0;
    // The tag comes first because the later messages quote it.
    if (!readInt(argv[s + 1], trussId)) {
        *consoleStream << "WARNING invalid truss eleTag"
                       << "\n";
        return TCL_ERROR;
    }
    if (!readInt(argv[s + 2], iNode))
        return trussFailure("WARNING invalid iNode\n", trussId);
    if (!readInt(argv[s + 3], jNode))
        return trussFailure("WARNING invalid jNode\n", trussId);

    // "-rho value" may follow the positional words; a "-rho" that is the last
    // word is no option.
    double rho = 0.0;
    // The place of the flag is kept, with -1 for none, so that the warning about ignored words can
    // leave out the pair.
    int rhoOption = -1;
    // Stopping one short of argc keeps argv[i + 1] inside the command. The first pair found ends
    // the search, so a second -rho is not looked at.
    for (int i = s + 4; i < argc - 1; i++) {
        if (isWord(argv[i], "-rho")) {
            if (!readDouble(argv[i + 1], rho))
                return trussFailure("WARNING invalid rho\n", trussId);
            // Without this the optional pair would change the count, and an area form with -rho
            // would be taken for a section form.
            n -= 2;
            rhoOption = i;
            break;
        }
    }

    int ndm = theBuilder->getNDM();

    // The area and the material tag are read at fixed places, so the -rho pair has to stand behind
    // them: put before the area, it would leave the flag itself at s + 4, where a number is
    // expected.
    if (n == 6) {
        double A = 0.0;
        int matTag = 0;
        if (!readDouble(argv[s + 4], A))
            return trussFailure("WARNING invalid A\n", trussId);
        if (!readInt(argv[s + 5], matTag))
            return trussFailure("WARNING invalid matTag\n", trussId);
        // The lookup comes before the element is made, so a missing material leaves nothing to
        // free.
        UniaxialMaterial *material = theBuilder->getUniaxialMaterial(matTag);
        if (material == nullptr) {
            *consoleStream << "WARNING material not found\n"
                           << "Material: " << matTag << "\ntruss element: " << trussId << "\n";
            return TCL_ERROR;
        }

        // The type word decides: "corotTruss" follows the displaced chord.
        Element *element = isWord(argv[s], "corotTruss")
                               ? static_cast<Element *>(
                                     new CorotTruss(trussId, ndm, iNode, jNode, *material, A, rho))
                               : new Truss(trussId, ndm, iNode, jNode, *material, A, rho);
        // A null domain is caught before the call. An element that the domain did not take still
        // belongs to this function and is deleted; one that was added is left to the domain.
        if (theDomain == nullptr || !theDomain->addElement(element)) {
            *consoleStream << "WARNING could not add element to the domain\n"
                           << "truss element: " << trussId << "\n";
            delete element;
            return TCL_ERROR;
        }
        return TCL_OK;
    }

    // The nodes, the tag and rho are already read and are handed on, while the section parser gets
    // the whole command to find its section tag.
    const int result = TclModelBuilder_addTrussSection(argc, argv, theDomain, theBuilder, s,
                                                       trussId, iNode, jNode, rho);
    // The section form reads the section tag and the -rho pair; a second
    // number after the tag (an area and a material given as integers, with
    // one word too many) is not read.
    if (result == TCL_OK) {
        std::vector<int> ignored;
        // The section tag is at s + 4, so ignored words start at s + 5. For "truss 1 1 2 10 3 7"
        // the count is 7, the section form reads 10, and the words 3 and 7 are collected here.
        for (int i = s + 5; i < argc; i++)
            if (rhoOption < 0 || (i != rhoOption && i != rhoOption + 1))
                ignored.push_back(i);
        warnIgnoredWords(argv, trussId, ignored,
                         "other than the two words A and matTag after the nodes make the "
                         "section form, which reads one",
                         "eleTag? iNode? jNode? sectTag? <-rho rho?>");
    }
    return result;
}

// Places are counted from the start of the command: tag at 2, nodes at 3 and 4, -mat at 5, the
// materials from 6 to the -dir flag, then one direction for each material and the optional
// -orient. The element is made after the last check, so the refusals before that have nothing to
// free.
int TclModelBuilder_addZeroLength(ClientData, Tcl_Interp *, int argc, const char **argv,
                                  Domain *theDomain, TclModelBuilder *theBuilder) {
    if (theBuilder == nullptr) {
        *consoleStream << "WARNING builder has been destroyed\n";
        return TCL_ERROR;
    }

    // The shortest full command, such as "element zeroLength 1 1 2 -mat 1 -dir 1", has nine words.
    if (argc < 9) {
        *consoleStream << "WARNING too few arguments "
                       << "want - element ZeroLength eleTag? iNode? jNode? "
                       << "-mat matID1? ... -dir dirMat1? .. "
                       << "<-orient x1? x2? x3? y1? y2? y3?>\n";
        return TCL_ERROR;
    }

    int eleTag = 0;
    int iNode = 0;
    int jNode = 0;
    if (!readInt(argv[2], eleTag))
        return zeroLengthFailure("WARNING invalied eleTag ", argv[2]);
    if (!readInt(argv[3], iNode))
        return zeroLengthFailure("WARNING invalied iNode ", argv[3]);
    if (!readInt(argv[4], jNode))
        return zeroLengthFailure("WARNING invalid jNode ", argv[4]);

    if (!isWord(argv[5], "-mat"))
        return zeroLengthFailure("WARNING expecting -mat flag %s %s %s %s\n", argv[5]);

    // The material tags run up to the first "-dir".
    int dirFlag = -1;
    for (int i = 6; i < argc; i++) {
        if (isWord(argv[i], "-dir")) {
            dirFlag = i;
            break;
        }
    }
    if (dirFlag < 0) {
        *consoleStream << "WARNING no -dirn flag encountered " << zeroLengthUsage;
        return TCL_ERROR;
    }
    // The distance between the flags gives the number of materials. With "-mat 5 6 -dir 1 2" the
    // -dir flag is word 8, so there are two materials, and their directions are words 9 and 10.
    int numMat = dirFlag - 6;
    if (numMat == 0) {
        *consoleStream << "WARNING no materials specified "
                       << "- element ZeroLength eleTag? iNode? jNode? "
                       << "-mat <matID1? ... -dir irMat1? .. "
                       << "<-orient x1? x2? x3? y1? y2? y3?>\n";
        return TCL_ERROR;
    }

    // The array lives until this function returns; the materials it points to were looked up in
    // the builder and are not freed here.
    std::vector<UniaxialMaterial *> materials(numMat, nullptr);
    for (int i = 0; i < numMat; i++) {
        int matTag = 0;
        if (!readInt(argv[6 + i], matTag))
            return zeroLengthFailure("WARNING invalid matID ", argv[6 + i]);
        materials[i] = theBuilder->getUniaxialMaterial(matTag);
        if (materials[i] == nullptr) {
            *consoleStream << "WARNING no material " << matTag
                           << "exitsts - element ZeroLength eleTag? iNode? jNode? "
                           << "-mat matID1? ... -dir dirMat1? .. "
                           << "<-orient x1? x2? x3? y1? y2? y3?>\n";
            return TCL_ERROR;
        }
    }

    // This bounds the loop below, which reads numMat words after the flag without looking at argc
    // again.
    if (argc - (dirFlag + 1) < numMat) {
        *consoleStream << "WARNING not enough directions provided for ele " << eleTag
                       << zeroLengthUsage;
        return TCL_ERROR;
    }
    // Directions count from 1 in scripts and from 0 in the element.
    ID directions(numMat);
    // Material i acts in direction i of the list, so both lists must keep the same order.
    for (int i = 0; i < numMat; i++) {
        int dir = 0;
        const char *word = argv[dirFlag + 1 + i];
        // The element knows directions 1 to 6 only and would quietly take
        // any other for direction 1.
        if (!readInt(word, dir) || dir < 1 || dir > 6)
            return zeroLengthFailure("WARNING invalid directiion ", word);
        directions(i) = dir - 1;
    }

    // Without -orient the local x is (1, 0, 0) and yp is (0, 1, 0).
    Vector x(3);
    Vector yp(3);
    x(0) = 1.0;
    yp(1) = 1.0;
    int next = dirFlag + 1 + numMat;
    // Only -orient and its six values may follow the directions.
    int firstIgnored = next;
    // A different word at this place leaves the default axes as they are, and the words from here
    // on are named in the warning at the end.
    if (next < argc && isWord(argv[next], "-orient")) {
        // The flag and its six values make seven words, so the first word that nobody reads is
        // seven further on.
        firstIgnored = next + 7;
        if (argc - (next + 1) < 6) {
            *consoleStream << "WARNING not enough paramaters after -orient flag for ele " << eleTag
                           << zeroLengthUsage;
            return TCL_ERROR;
        }
        for (int i = 0; i < 6; i++) {
            double value = 0.0;
            const char *word = argv[next + 1 + i];
            if (!readDouble(word, value)) {
                *consoleStream << "WARNING invalid -orient value for ele  " << eleTag << word
                               << zeroLengthUsage;
                return TCL_ERROR;
            }
            // The first three values fill x and the other three fill yp; the fifth value, i = 4,
            // becomes yp(1).
            if (i < 3)
                x(i) = value;
            else
                yp(i - 3) = value;
        }
    }

    // The element cannot build a local frame from a zero x or from x parallel
    // to yp, and would end the program; the command refuses them instead.
    if (!ZeroLength::isValidOrientation(x, yp)) {
        *consoleStream << "WARNING invalid -orient vectors for ele " << eleTag
                       << " (x is zero or parallel to yp) " << zeroLengthUsage;
        return TCL_ERROR;
    }

    Element *element = new ZeroLength(eleTag, theBuilder->getNDM(), iNode, jNode, x, yp, numMat,
                                      materials.data(), directions);
    // The delete covers both a null domain and a refusal by the domain, as the element is still
    // owned here in either case.
    if (theDomain == nullptr || !theDomain->addElement(element)) {
        delete element;
        return TCL_ERROR;
    }
    // The warning waits until the element is in the domain, so a refused command gives just its
    // refusal.
    warnIgnoredWords(argc, argv, eleTag, firstIgnored,
                     "only -orient and its six values follow the directions",
                     "eleTag? iNode? jNode? -mat matID1? ... -dir dir1? ... <-orient x1? "
                     "x2? x3? y1? y2? y3?>");
    return TCL_OK;
}

// Reads exactly tag, two nodes, A and E after the type word at s. Unlike the other parsers here,
// it asks the element after adding it whether it found its nodes, and undoes the addition if not.
int TclModelBuilder_addFTruss(ClientData, Tcl_Interp *, int argc, const char **argv,
                              Domain *theDomain, TclModelBuilder *theBuilder, int s) {
    if (theBuilder == nullptr) {
        *consoleStream << "WARNING builder has been destroyed\n";
        return TCL_ERROR;
    }
    // The model's dimensions are tested before the words are counted, so in an unsuitable model
    // this message comes first even when words are missing.
    if (theBuilder->getNDM() != 2 || theBuilder->getNDF() != 2) {
        *consoleStream << "WARNING - fTruss eleTag? iNode? jNode? A? E? needs ndm=2, ndf=2\n";
        return TCL_ERROR;
    }
    if (argc - s < 6) {
        *consoleStream << "WARNING insufficient arguments\n";
        printInputCommand(argc, argv);
        *consoleStream << "Want: element fTruss eleTag? iNode? jNode? A? E?\n";
        return TCL_ERROR;
    }
    int tag = 0;
    int iNode = 0;
    int jNode = 0;
    double A = 0.0;
    double E = 0.0;
    if (!readInt(argv[s + 1], tag)) {
        *consoleStream << "WARNING invalid truss eleTag"
                       << "\n";
        return TCL_ERROR;
    }
    if (!readInt(argv[s + 2], iNode))
        return trussFailure("WARNING invalid iNode\n", tag);
    if (!readInt(argv[s + 3], jNode))
        return trussFailure("WARNING invalid jNode\n", tag);
    if (!readDouble(argv[s + 4], A))
        return trussFailure("WARNING invalid A\n", tag);
    if (!readDouble(argv[s + 5], E))
        return trussFailure("WARNING invalid E\n", tag);

    // The last argument is fixed at zero; no word of the command sets it.
    fTruss *element = new fTruss(tag, iNode, jNode, A, E, 0.0);
    if (theDomain == nullptr || !theDomain->addElement(element)) {
        delete element;
        return trussFailure("WARNING could not add element to the domain\n", tag);
    }
    // A bar whose nodes are missing or do not match has said so; it would
    // carry nothing, so the command takes it out again.
    if (!element->isAttached()) {
        // The domain has to let go of the element before it is deleted, or it would keep a pointer
        // to freed memory.
        theDomain->removeElement(tag);
        delete element;
        return trussFailure("WARNING could not add element to the domain\n", tag);
    }
    // Word s + 5 is E, so reading ends there and s + 6 is the first word to name as ignored.
    warnIgnoredWords(argc, argv, tag, s + 6, noMoreWords, "eleTag? iNode? jNode? A? E?");
    return TCL_OK;
}

namespace {

// The family's words. "truss" and "corotTruss" share one parser, which
// builds the class its type word names.
const ElementParserRow trussRows[] = {
    {"fTruss", fromTypeWord<TclModelBuilder_addFTruss>},
    {"truss", fromTypeWord<TclModelBuilder_addTruss>},
    {"corotTruss", fromTypeWord<TclModelBuilder_addTruss>},
    {"zeroLength", TclModelBuilder_addZeroLength},
    {"zeroLengthSection", TclModelBuilder_addZeroLengthSection},
    {"Joint2D", TclModelBuilder_addJoint2D},
    {"beamColumnJoint", fromTypeWord<TclModelBuilder_addBeamColumnJoint>},
};

} // namespace

// Built from the rows above, so a new word of this family needs a row there and no change here.
const WordTable<ElementParserRow> trussElementParsers = trussRows;
