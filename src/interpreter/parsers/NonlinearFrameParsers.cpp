// The nonlinear frame words of the `element` command: nonlinearBeamColumn,
// dispBeamColumn, forceBeamColumn (every integration form) and the
// beamWithHinges family. Each reads its words at fixed positions counted
// from "element", looks the sections and the transformation up in the
// builder, builds the element and adds it to the Domain. The integration
// rule, the section pointer arrays and any temporary section live only for
// the call: the element copies what it keeps.
//
// Counts are checked against what the element can hold before a word they
// govern is read (at most 10 sections, 2 or more Lobatto points), and the
// local iteration must be able to end: a limit of at least 1 iteration and
// a positive tolerance. An element that cannot be set up on its nodes is
// taken out again, and the command fails.

#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "element/frame/DispBeamColumn2d.h"
#include "element/frame/DispBeamColumn3d.h"
#include "element/frame/ForceBeamColumn2d.h"
#include "element/frame/ForceBeamColumn3d.h"
#include "element/geometry/CrdTransf2d.h"
#include "element/geometry/CrdTransf3d.h"
#include "element/geometry/HingeMidpointBeamIntegration2d.h"
#include "element/geometry/HingeMidpointBeamIntegration3d.h"
#include "element/geometry/HingeRadauBeamIntegration2d.h"
#include "element/geometry/HingeRadauBeamIntegration3d.h"
#include "element/geometry/HingeRadauTwoBeamIntegration2d.h"
#include "element/geometry/HingeRadauTwoBeamIntegration3d.h"
#include "element/geometry/LobattoBeamIntegration.h"
#include "element/geometry/UserDefinedBeamIntegration.h"
#include "element/geometry/UserDefinedHingeIntegration2d.h"
#include "element/geometry/UserDefinedHingeIntegration3d.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/builder/TypeWords.h"
#include "interpreter/parsers/FrameElementParsers.h"
#include "interpreter/parsers/ParserSupport.h"
#include "material/section/ElasticSection2d.h"
#include "material/section/ElasticSection3d.h"
#include "material/section/SectionForceDeformation.h"

using parsers::isWord;
using parsers::readDouble;
using parsers::readInt;

namespace {

// The ceiling comes from the plane force element but serves both dimensions and the displacement
// elements too: the Gauss point count, the UserDefined count and the two hinge counts of UserHinge
// taken together are held to it. The Lobatto forms ask LobattoBeamIntegration::holds instead.
const int maxSections = ForceBeamColumn2d::maxSections;

// A force-based element's local iteration ends when the energy of an
// increment falls below the tolerance, or after the iteration limit: a
// tolerance that is not a positive number is never met, and is refused with
// the command's word for it. Any limit of 1 or more is the user's to choose.
bool localToleranceFits(const char *command, int tag, const char *toleranceWord, double tolerance) {
    // Written as a negated comparison because a NaN fails every comparison: `tolerance <= 0.0`
    // would let it through, this form refuses it. The finite test is still needed for infinity,
    // which is greater than zero but would let any increment end the iteration.
    if (!(tolerance > 0.0) || !std::isfinite(tolerance)) {
        *consoleStream << "WARNING element " << command << " " << tag << ": " << toleranceWord
                       << " " << tolerance << " must be a positive number\n";
        return false;
    }
    return true;
}

// Where both dimensions build the same way: the plane or space class of
// each element, and the transformation registry of the model's dimension.
struct Plane {
    // The templates below name these types and the lookup as Dim::Transformation, Dim::Force,
    // Dim::Disp and Dim::transformation. Plane and Space must therefore offer the same member
    // names, and the two element classes of a pair must take the same constructor arguments.
    typedef CrdTransf2d Transformation;
    typedef ForceBeamColumn2d Force;
    typedef DispBeamColumn2d Disp;
    // Callers test the result for null and write their own message, as each command words a
    // missing transformation differently.
    static Transformation *transformation(TclModelBuilder &builder, int tag) {
        return builder.getCrdTransf2d(tag);
    }
};

// Chosen by the entry functions when modelIsFrame reports three dimensions. Section properties
// that only space needs (Iy, G, J) are not part of this struct; the parsers take a separate
// `space` flag for them, which has to agree with the Dim they are instantiated with.
struct Space {
    typedef CrdTransf3d Transformation;
    typedef ForceBeamColumn3d Force;
    typedef DispBeamColumn3d Disp;
    static Transformation *transformation(TclModelBuilder &builder, int tag) {
        return builder.getCrdTransf3d(tag);
    }
};

// Adds the element; one the Domain refuses is deleted with the refusal
// message, and one that could not be set up on its nodes (it has said why)
// is taken out again and deleted.
template <class Frame>
int addToDomain(Domain *theDomain, Frame *element, const std::string &refusal,
                const std::string &trailer) {
    // From this call on the element belongs to this function or to the Domain: on success the
    // Domain keeps it, on either failure it is deleted here. Callers must not touch the pointer
    // afterwards.
    int tag = element->getTag();
    // The null test comes first, so a command without a Domain takes the same path as a refused
    // element: one message, one delete, TCL_ERROR.
    if (theDomain == nullptr || !theDomain->addElement(element)) {
        *consoleStream << refusal;
        delete element;
        return TCL_ERROR;
    }
    // The connection can be judged only now, because an element is given its nodes when it is
    // added to the Domain. That is why a failure here has to undo an addition that succeeded.
    if (!element->isConnected()) {
        // Removal comes before the delete; the other way round the Domain would still hold a
        // pointer to freed memory under this tag.
        theDomain->removeElement(tag);
        delete element;
        *consoleStream << "WARNING element could not be set up on its nodes and "
                          "transformation\n"
                       << trailer;
        return TCL_ERROR;
    }
    return TCL_OK;
}

// Accepts two pairs: 2 dimensions with 3 degrees of freedom per node, and 3 dimensions with 6.
// `space` is written even when the answer is false, so a model with ndm 3 and ndf 3 sets it to
// true and is still refused; use it only after a true result.
bool modelIsFrame(TclModelBuilder &builder, bool &space) {
    int ndm = builder.getNDM(), ndf = builder.getNDF();
    space = ndm == 3;
    return (ndm == 2 && ndf == 3) || (ndm == 3 && ndf == 6);
}

// A hinge length is a length: negative, or not a number, it would give the
// elastic interior more than the member. That both hinges fit on the member
// is the element's to check, once its nodes give it a length.
bool hingeLengthFits(const char *command, int tag, const char *word, double length) {
    // Zero passes and means a hinge without length. NaN fails the comparison and infinity fails
    // the finite test, so both reach the message along with negative lengths.
    if (length >= 0.0 && std::isfinite(length))
        return true;
    *consoleStream << "WARNING element " << command << " " << tag << ": " << word << " " << length
                   << " must be a length of 0 or more\n";
    return false;
}

// ------------------------------------------------------ nonlinearBeamColumn

const char *const frameUsage =
    " element nonlinearBeamColumn eleTag? iNode? jNode? numIntgrPts? secTag? transfTag? <-mass "
    "massDens?> <-iter nMaxLocIters? locToler?>\n";

// The words with every brace turned into a blank, split again, so that a
// group of section tags may be written in braces.
class SplitWords {
public:
    // Has to be spelled out: declaring the deleted copy constructor stops the compiler from
    // supplying a default one. Copying is ruled out because two objects would free the same word
    // array.
    SplitWords() = default;
    SplitWords(const SplitWords &) = delete;
    SplitWords &operator=(const SplitWords &) = delete;
    // Tcl_SplitList puts the pointer array and the text of the words in one block, so this single
    // Tcl_Free releases both. Any word taken from `words` is dead once the object goes out of
    // scope.
    ~SplitWords() {
        if (words != nullptr)
            Tcl_Free(reinterpret_cast<char *>(words));
    }
    // Merges the words into one Tcl list string, blanks the braces and splits the string again.
    // Tcl_Merge itself wraps a word that contains blanks in braces, so a group such as {1 2 3}
    // arrives as one word and leaves as three. Call it once per object, as a second split would
    // overwrite `words` without freeing the first array.
    bool split(int argc, const char **argv) {
        char *merged = Tcl_Merge(argc, argv);
        if (merged == nullptr) {
            *consoleStream << "WARNING - TclModelBuilder_addFrameElement - problem merging list\n";
            return false;
        }
        // Blanking in place keeps the length of the string, so no new buffer is needed. It touches
        // every brace, not just those around section tags; an empty word, which Tcl_Merge writes
        // as {}, disappears altogether and the words after it move up by one.
        for (char *c = merged; *c != '\0'; c++)
            if (*c == '{' || *c == '}')
                *c = ' ';
        // The split words do not point into `merged`, which is why it can be freed on the next
        // line, before the result is tested. The null interpreter means Tcl leaves no message of
        // its own; the one below is all the user gets.
        int result = Tcl_SplitList(nullptr, merged, &count, &words);
        Tcl_Free(merged);
        if (result != TCL_OK) {
            *consoleStream << "WARNING - TclModelBuilder_addFrameElement - problem spliting list\n";
            // Keeps the destructor from freeing an array that a failed split did not hand over.
            words = nullptr;
            return false;
        }
        return true;
    }
    // Positions and counts in buildFrameElement refer to this count, not to the argc of the
    // command: `-sections {1 2 3} 5` is three words before the split and five after it.
    int count = 0;
    const char **words = nullptr;
};

// Reads and checks every word first, then looks up sections and transformation, and allocates the
// element last. Each early return therefore has nothing to release, and a failed command leaves
// the model as it was.
template <class Dim>
int buildFrameElement(int argc, const char **argv, Domain *theDomain, TclModelBuilder &builder) {
    // Eight is the shortest form: element, the type word, eleTag, iNode, jNode, numIntgrPts, one
    // secTag and transfTag. It covers argv[2] to argv[7]; positions beyond these are checked again
    // before they are read.
    if (argc < 8) {
        *consoleStream << "WARNING bad command - want:" << frameUsage;
        return TCL_ERROR;
    }
    int eleTag = 0, iNode = 0, jNode = 0, numIntgrPts = 0, transfTag = 0;
    if (!readInt(argv[2], eleTag)) {
        *consoleStream << "WARNING invalid eleTag:" << frameUsage;
        return TCL_ERROR;
    }
    if (!readInt(argv[3], iNode)) {
        *consoleStream << "WARNING invalid iNode: " << frameUsage;
        return TCL_ERROR;
    }
    if (!readInt(argv[4], jNode)) {
        *consoleStream << "WARNING invalid jNode:" << frameUsage;
        return TCL_ERROR;
    }
    if (!readInt(argv[5], numIntgrPts)) {
        *consoleStream << "WARNING invalid numIntgrPts:" << frameUsage;
        return TCL_ERROR;
    }
    // Must come before the vector below is sized, since a negative count cast to size_t would ask
    // for an enormous allocation. The limits in the message are plain text, so they have to be
    // changed by hand if what the rule holds changes.
    if (!LobattoBeamIntegration::holds(numIntgrPts)) {
        *consoleStream << "WARNING numIntgrPts must be 2 to 10 Lobatto points, not " << numIntgrPts
                       << " -" << frameUsage;
        return TCL_ERROR;
    }
    // One tag for each integration point, in order along the member. Both ways of writing the
    // sections fill this vector, so the lookup further down need not know which was used.
    std::vector<int> sectionTags(static_cast<size_t>(numIntgrPts));
    int next = 6;
    if (isWord(argv[6], "-sections")) {
        // Makes sure of the section tags only. With 3 points the tags are argv[7] to argv[9] and
        // argc must be at least 10; the transformation tag at argv[10] is covered by the test on
        // `next` below.
        if (argc < numIntgrPts + 7) {
            *consoleStream << "WARNING insufficient number of section tags -" << frameUsage;
            return TCL_ERROR;
        }
        for (int i = 0; i < numIntgrPts; i++)
            if (!readInt(argv[7 + i], sectionTags[i])) {
                *consoleStream << "WARNING invalid secTag -" << frameUsage;
                return TCL_ERROR;
            }
        // `next` is the position of transfTag: 7 plus the number of points after -sections, or 7
        // when a single tag serves all points. The options start one word later.
        next = 7 + numIntgrPts;
    } else {
        int tag = 0;
        if (!readInt(argv[6], tag)) {
            *consoleStream << "WARNING invalid secTag -" << frameUsage;
            return TCL_ERROR;
        }
        for (int &t : sectionTags)
            t = tag;
        next = 7;
    }
    // The order of the two conditions matters: with -sections the list may use up the last word,
    // and argv[next] may not be read then.
    if (next >= argc || !readInt(argv[next], transfTag)) {
        *consoleStream << "WARNING invalid transfTag? -" << frameUsage;
        return TCL_ERROR;
    }
    // These values stand when an option is left out: no mass, 10 local iterations and a tolerance
    // of 1e-8. The other commands in this file have different default tolerances, so they cannot
    // share one constant without changing results.
    double massDens = 0.0;
    int nMaxLocIters = 10;
    double locToler = 1.0e-8;
    // Options may come in any order, and a repeated one overrides the earlier. Unlike the other
    // element commands here, this one refuses a word it does not know instead of passing over it
    // with a warning.
    for (int i = next + 1; i < argc; i++) {
        if (isWord(argv[i], "-mass")) {
            if (i + 1 >= argc || !readDouble(argv[i + 1], massDens)) {
                *consoleStream << "WARNING invalid massDens -" << frameUsage;
                return TCL_ERROR;
            }
            i++;
        } else if (isWord(argv[i], "-iter")) {
            // -iter takes two values, and each has its own test so the message can say which one
            // is missing or wrong. The limit is checked at once; the sign of the tolerance is
            // checked after the loop.
            if (i + 1 >= argc || !readInt(argv[i + 1], nMaxLocIters) || nMaxLocIters < 1) {
                *consoleStream << "WARNING invalid nMaxLocIters -" << frameUsage;
                return TCL_ERROR;
            }
            if (i + 2 >= argc || !readDouble(argv[i + 2], locToler)) {
                *consoleStream << "WARNING invalid locToler -" << frameUsage;
                return TCL_ERROR;
            }
            i += 2;
        } else {
            *consoleStream << "WARNING bad command  -" << frameUsage << "invalid: " << argv[i]
                           << "\n";
            return TCL_ERROR;
        }
    }
    // Placed after the loop so that it judges the tolerance that will really be used, whether it
    // is the default or the last one given.
    if (!localToleranceFits("nonlinearBeamColumn", eleTag, "locToler", locToler))
        return TCL_ERROR;
    // The pointers are borrowed from the builder and are not deleted here. The same section may
    // stand at several points, as it does whenever one tag was given for all of them.
    std::vector<SectionForceDeformation *> sections(static_cast<size_t>(numIntgrPts));
    for (int i = 0; i < numIntgrPts; i++) {
        sections[i] = builder.getSection(sectionTags[i]);
        if (sections[i] == nullptr) {
            *consoleStream << "WARNING TclElmtBuilder - frameElement - no Section found with tag "
                           << sectionTags[i] << "\n";
            return TCL_ERROR;
        }
    }
    typename Dim::Transformation *transformation = Dim::transformation(builder, transfTag);
    if (transformation == nullptr) {
        *consoleStream << "WARNING TclElmtBuilder - frameElement - no geometric transformation "
                          "found with tag "
                       << transfTag << "\n";
        return TCL_ERROR;
    }
    // A local object is enough, although the element outlives it, because the element keeps its
    // own copy of the rule.
    LobattoBeamIntegration lobatto;
    // The nothrow form returns null when the allocation itself fails, which lets the command end
    // with a message. An exception thrown further inside the constructor would not be turned into
    // null.
    auto *element = new (std::nothrow)
        typename Dim::Force(eleTag, iNode, jNode, numIntgrPts, sections.data(), lobatto,
                            *transformation, massDens, nMaxLocIters, locToler);
    if (element == nullptr) {
        *consoleStream
            << "WARNING  TclElmtBuilder - addFrameElement - ran out of memory to create element\n";
        return TCL_ERROR;
    }
    return addToDomain(theDomain, element,
                       "WARNING TclElmtBuilder - addFrameElement - could not add element to "
                       "domain " +
                           std::to_string(eleTag) + "\n",
                       "nonlinearBeamColumn element: " + std::to_string(eleTag) + "\n");
}

// ------------------------------------------------------------ dispBeamColumn

const char *const dispUsage =
    " - element dispBeamColumn eleTag? iNode? jNode? nIP? secTag? transfTag?\n";

// Follows the same path as buildFrameElement, with a point count that may be as low as 1 and no
// local iteration. Its words come straight from Tcl without SplitWords, so section tags after
// -sections must be separate words; a braced group stays one word and does not read as an integer.
template <class Dim>
int buildDispBeamColumn(int argc, const char **argv, Domain *theDomain, TclModelBuilder &builder) {
    if (argc < 8) {
        *consoleStream << "WARNING insufficient arguments\n";
        printInputCommand(argc, argv);
        *consoleStream << "Want: element dispBeamColumn eleTag? iNode? jNode? nIP? secTag? "
                          "transfTag?\n";
        return TCL_ERROR;
    }
    int eleTag = 0, iNode = 0, jNode = 0, nIP = 0, transfTag = 0;
    if (!readInt(argv[2], eleTag)) {
        *consoleStream << "WARNING invalid dispBeamColumn eleTag\n";
        return TCL_ERROR;
    }
    // Built as soon as the tag is known, so that every later message can name the element. The
    // failure just above happens before there is a tag to name.
    std::string trailer = "dispBeamColumn element: " + std::to_string(eleTag) + "\n";
    if (!readInt(argv[3], iNode)) {
        *consoleStream << "WARNING invalid iNode " << trailer;
        return TCL_ERROR;
    }
    if (!readInt(argv[4], jNode)) {
        *consoleStream << "WARNING invalid jNode " << trailer;
        return TCL_ERROR;
    }
    if (!readInt(argv[5], nIP)) {
        *consoleStream << "WARNING invalid nIP " << trailer;
        return TCL_ERROR;
    }
    // The range test precedes the sizing of the vector and the arithmetic on argc, both of which
    // rely on a small positive count.
    if (nIP < 1 || nIP > maxSections) {
        *consoleStream << "WARNING nIP must be 1 to " << maxSections << " Gauss points, not " << nIP
                       << "\n"
                       << trailer;
        return TCL_ERROR;
    }
    std::vector<int> sectionTags(static_cast<size_t>(nIP));
    int next = 6;
    if (isWord(argv[6], "-sections")) {
        // With nIP 4 the tags fill argv[7] to argv[10], so 11 words are needed here. A missing
        // transformation tag at argv[11] is caught by the test on `next`.
        if (argc < nIP + 7) {
            *consoleStream << "WARNING insufficient number of section tags" << dispUsage;
            return TCL_ERROR;
        }
        for (int i = 0; i < nIP; i++)
            if (!readInt(argv[7 + i], sectionTags[i])) {
                *consoleStream << "WARNING invalid secTag" << dispUsage;
                return TCL_ERROR;
            }
        next = 7 + nIP;
    } else {
        int tag = 0;
        if (!readInt(argv[6], tag)) {
            *consoleStream << "WARNING invalid secTag" << dispUsage;
            return TCL_ERROR;
        }
        for (int &t : sectionTags)
            t = tag;
        next = 7;
    }
    if (next >= argc || !readInt(argv[next], transfTag)) {
        *consoleStream << "WARNING invalid transfTag?" << dispUsage;
        return TCL_ERROR;
    }
    // -mass is the one option; other words are passed over, as they always
    // were, and named once the element stands.
    double massDens = 0.0;
    // Positions in argv, not the words themselves. They are collected during parsing but reported
    // only after success, so a failed command shows its error without extra warnings.
    std::vector<int> ignored;
    for (int i = next + 1; i < argc; i++) {
        // A -mass that is the last word has no value and lands in the ignored list, whereas a
        // -mass followed by something that is not a number fails the command.
        if (i + 1 < argc && isWord(argv[i], "-mass")) {
            if (!readDouble(argv[i + 1], massDens)) {
                *consoleStream << "WARNING invalid massDens" << dispUsage;
                return TCL_ERROR;
            }
            i++;
        } else {
            ignored.push_back(i);
        }
    }
    // All sections are resolved before the transformation and before anything is allocated; the
    // first missing tag ends the command.
    std::vector<SectionForceDeformation *> sections(static_cast<size_t>(nIP));
    for (int i = 0; i < nIP; i++) {
        sections[i] = builder.getSection(sectionTags[i]);
        if (sections[i] == nullptr) {
            *consoleStream << "WARNING TclElmtBuilder - frameElement - no Section found with tag "
                           << sectionTags[i] << "\n";
            return TCL_ERROR;
        }
    }
    typename Dim::Transformation *transformation = Dim::transformation(builder, transfTag);
    if (transformation == nullptr) {
        *consoleStream << "WARNING transformation not found\n"
                       << "transformation: " << transfTag << "\ndispBeamColumn element: " << eleTag
                       << "\n";
        return TCL_ERROR;
    }
    auto *element = new (std::nothrow)
        typename Dim::Disp(eleTag, iNode, jNode, nIP, sections.data(), *transformation, massDens);
    if (element == nullptr) {
        *consoleStream << "WARNING ran out of memory creating element\n" << trailer;
        return TCL_ERROR;
    }
    // The element pointer may be dangling after this call, so the lines below use the result and
    // eleTag, never the element.
    const int result = addToDomain(
        theDomain, element, "WARNING could not add element to the domain\n" + trailer, trailer);
    if (result == TCL_OK)
        warnIgnoredWords(
            argv, eleTag, ignored, "-mass massDens? is the only option after transfTag",
            "eleTag? iNode? jNode? nIP? secTag? | -sections secTag1? ... secTagN? transfTag? "
            "<-mass massDens?>");
    return result;
}

// ----------------------------------------------------------- forceBeamColumn

// The words of the command from `read` on were not read by its form
// `syntax`; they are named once the element stands.
struct UnreadWords {
    // The same argc and argv the command was called with, borrowed for the length of the call.
    // Forms fill this struct by position, so the order of its fields must not change without
    // changing those initialisers.
    int argc;
    const char **argv;
    // Position of the first unread word, which is also the number of words read. When it equals
    // argc nothing was left over.
    int read;
    const char *why;
    const char *syntax;
};

// The sections and rule a forceBeamColumn form gathered, built into the
// element of the model's dimension.
template <class Dim>
int finishForceBeamColumn(Domain *theDomain, TclModelBuilder &builder, int eleTag, int iNode,
                          int jNode, const std::vector<int> &sectionTags, BeamIntegration &rule,
                          typename Dim::Transformation &transformation, int numIter, double tol,
                          const std::string &trailer, const UnreadWords &unread) {
    // The number of sections passed to the element is simply the number of tags, so the caller
    // must supply one tag for each section the rule samples, in the same order as the rule's
    // points.
    std::vector<SectionForceDeformation *> sections(sectionTags.size());
    for (size_t i = 0; i < sectionTags.size(); i++) {
        sections[i] = builder.getSection(sectionTags[i]);
        if (sections[i] == nullptr) {
            *consoleStream << "WARNING section not found\n"
                           << "Section: " << sectionTags[i] << "\n"
                           << trailer;
            return TCL_ERROR;
        }
    }
    // The 0.0 is the mass density: no form of forceBeamColumn reads one. `rule` lives on the
    // caller's stack and has to stay alive until this constructor returns.
    auto *element = new (std::nothrow)
        typename Dim::Force(eleTag, iNode, jNode, static_cast<int>(sections.size()),
                            sections.data(), rule, transformation, 0.0, numIter, tol);
    if (element == nullptr) {
        *consoleStream << "WARNING ran out of memory creating element\n" << trailer;
        return TCL_ERROR;
    }
    const int result = addToDomain(
        theDomain, element, "WARNING could not add element to the domain\n" + trailer, trailer);
    // Leftover words do not fail the command. They are reported only when the element was really
    // added, after every other check has passed.
    if (result == TCL_OK)
        warnIgnoredWords(unread.argc, unread.argv, eleTag, unread.read, unread.why, unread.syntax);
    return result;
}

// The integration words of forceBeamColumn's newer form; a word not here
// reads as the older form's point count.
const char *const integrationForms[] = {"Lobatto", "HingeMidpoint", "HingeRadau", "UserDefined",
                                        "UserHinge"};

// Decides between the two layouts of forceBeamColumn by looking at argv[6]. A word added to
// integrationForms also needs its own branch in buildForceBeamColumn, because whatever no branch
// there has claimed is read as UserHinge.
bool isIntegrationForm(const char *word) {
    for (const char *form : integrationForms)
        if (isWord(word, form))
            return true;
    return false;
}

const char *const forceUsage =
    "Want: element forceBeamColumn eleTag? iNode? jNode? transfTag? ...\n";

// Echoes the command as typed, then what was wanted. It returns TCL_ERROR so that a caller can
// report and leave in a single return statement.
int insufficient(int argc, const char **argv, const char *want) {
    *consoleStream << "WARNING insufficient arguments\n";
    printInputCommand(argc, argv);
    *consoleStream << want;
    return TCL_ERROR;
}

// `trailer` names the element and so exists only once the tag has been read; a bad element tag is
// reported directly by the parsers instead.
int invalid(const char *what, const std::string &trailer) {
    *consoleStream << "WARNING invalid " << what << "\n" << trailer;
    return TCL_ERROR;
}

// Reads count point triples (section tag, location, weight) laid out as all
// tags, then all locations, then all weights, from position first.
bool readPoints(const char **argv, int first, int count, std::vector<int> &tags, Vector &pts,
                Vector &wts, const std::string &trailer) {
    // With first 8 and count 3, the tags are argv[8] to argv[10], the locations argv[11] to
    // argv[13] and the weights argv[14] to argv[16]. The caller must already have made sure of
    // first + 3 * count words; nothing is checked here. A count of 0 reads nothing and succeeds.
    for (int k = 0; k < count; k++) {
        int tag = 0;
        double pt = 0.0, wt = 0.0;
        if (!readInt(argv[first + k], tag)) {
            invalid("sec", trailer);
            return false;
        }
        if (!readDouble(argv[first + count + k], pt)) {
            invalid("pt", trailer);
            return false;
        }
        if (!readDouble(argv[first + 2 * count + k], wt)) {
            invalid("wt", trailer);
            return false;
        }
        // Tags are appended while locations and weights are stored from index 0. This lets
        // UserHinge call the function twice with one tag vector, giving the left hinge's sections
        // followed by the right's, while each hinge has its own Vectors.
        tags.push_back(tag);
        pts(k) = pt;
        wts(k) = wt;
    }
    return true;
}

// The two layouts differ in what argv[5] means: the point count in the older one, the
// transformation tag in the newer. Both end in finishForceBeamColumn, with a rule object built on
// the stack here. `space` must be true exactly when Dim is Space.
template <class Dim>
int buildForceBeamColumn(int argc, const char **argv, Domain *theDomain, TclModelBuilder &builder,
                         bool space) {
    // Six words cover only what both layouts share, up to argv[5]. Each layout and each
    // integration form then checks its own larger count before reading on.
    if (argc < 6)
        return insufficient(argc, argv, forceUsage);
    int eleTag = 0, iNode = 0, jNode = 0;
    if (!readInt(argv[2], eleTag)) {
        *consoleStream << "WARNING invalid forceBeamColumn eleTag\n";
        return TCL_ERROR;
    }
    std::string trailer = "forceBeamColumn element: " + std::to_string(eleTag) + "\n";
    if (!readInt(argv[3], iNode))
        return invalid("iNode", trailer);
    if (!readInt(argv[4], jNode))
        return invalid("jNode", trailer);

    // The newer forms have no -iter option and use these two values unchanged. The older form
    // falls back on them as a pair.
    const int defaultIter = 10;
    const double defaultTol = 1.0e-12;

    // The length test guards the read of argv[6]. A six-word command therefore goes to the older
    // form, which needs eight words and reports it as too short.
    if (argc <= 6 || !isIntegrationForm(argv[6])) {
        // The older form: nIP secTag transfTag <-iter numIter tol>.
        if (argc < 8)
            return insufficient(argc, argv, forceUsage);
        int nIP = 0, secTag = 0, transfTag = 0;
        if (!readInt(argv[5], nIP))
            return invalid("nIP", trailer);
        if (!readInt(argv[6], secTag))
            return invalid("secTag", trailer);
        // Looked up here only to see that it exists, so a wrong section is reported before the
        // transformation is read. finishForceBeamColumn looks the tag up again for the pointers it
        // passes on.
        if (builder.getSection(secTag) == nullptr) {
            *consoleStream << "WARNING section not found\n"
                           << "Section: " << secTag << "\n"
                           << trailer;
            return TCL_ERROR;
        }
        if (!readInt(argv[7], transfTag))
            return invalid("transfTag", trailer);
        // Zero marks both values as not given. The tolerance alone decides what happens next, so
        // without -iter the defaults are taken.
        int numIter = 0;
        double tol = 0.0;
        // -iter numIter tol is the one option of this form.
        UnreadWords unread{argc, argv, 8, "-iter numIter? tol? is the only option after transfTag",
                           "eleTag? iNode? jNode? nIP? secTag? transfTag? <-iter numIter? tol?>"};
        // The option is recognised only directly after transfTag. Further along it would be an
        // unread word and lead to a warning, not to a changed limit.
        if (argc > 8 && isWord(argv[8], "-iter")) {
            // Words 0 to 10 belong to the form once -iter is present, so leftovers are counted
            // from argv[11]. Without the option they start at argv[8], as set above.
            unread.read = 11;
            if (argc < 11) {
                *consoleStream << "WARNING not enough -iter args need -iter numIter? tol?\n"
                               << trailer;
                return TCL_ERROR;
            }
            if (!readInt(argv[9], numIter))
                return invalid("numIter", trailer);
            if (!readDouble(argv[10], tol))
                return invalid("tolerance", trailer);
        }
        // A zero tolerance selects the defaults, and the count with it.
        if (tol == 0.0) {
            // `-iter 25 0` therefore runs with 10 iterations and 1e-12, not with 25. A count below
            // 1 is refused only when the tolerance is not zero, since here the count is replaced
            // anyway.
            numIter = defaultIter;
            tol = defaultTol;
        } else if (numIter < 1) {
            *consoleStream << "WARNING numIter must be at least 1\n" << trailer;
            return TCL_ERROR;
        } else if (!localToleranceFits("forceBeamColumn", eleTag, "tol", tol)) {
            return TCL_ERROR;
        }
        typename Dim::Transformation *transformation = Dim::transformation(builder, transfTag);
        if (transformation == nullptr) {
            *consoleStream << "WARNING transformation not found\n"
                           << "transformation: " << transfTag
                           << "\nforceBeamColumn element: " << eleTag << "\n";
            return TCL_ERROR;
        }
        // Has to stay ahead of the tag vector below, which is sized by nIP and needs a positive
        // number.
        if (!LobattoBeamIntegration::holds(nIP)) {
            *consoleStream << "WARNING nIP must be 2 to 10 Lobatto points, not " << nIP << "\n"
                           << trailer;
            return TCL_ERROR;
        }
        LobattoBeamIntegration lobatto;
        // Every Lobatto point samples the same section, so the one tag is repeated nIP times: 5
        // points with section 3 give 3, 3, 3, 3, 3.
        std::vector<int> tags(static_cast<size_t>(nIP), secTag);
        return finishForceBeamColumn<Dim>(theDomain, builder, eleTag, iNode, jNode, tags, lobatto,
                                          *transformation, numIter, tol, trailer, unread);
    }

    int transfTag = 0;
    if (!readInt(argv[5], transfTag))
        return invalid("transfTag", trailer);
    // Looked up before the integration word is examined, so a wrong transformation is reported
    // ahead of any fault in the words that follow it.
    typename Dim::Transformation *transformation = Dim::transformation(builder, transfTag);
    if (transformation == nullptr) {
        *consoleStream << "WARNING transformation not found\n"
                       << "transformation: " << transfTag << "\nforceBeamColumn element: " << eleTag
                       << "\n";
        return TCL_ERROR;
    }
    const char *form = argv[6];

    if (isWord(form, "Lobatto")) {
        // Here the section tag comes before the point count, the reverse of the older form:
        // argv[7] is secTag and argv[8] is nIP.
        if (argc < 9)
            return insufficient(argc, argv,
                                "Want: element forceBeamColumn eleTag? iNode? jNode? transfTag? "
                                "Lobatto secTag? nIP?\n");
        int secTag = 0, nIP = 0;
        if (!readInt(argv[7], secTag))
            return invalid("secTag", trailer);
        if (!readInt(argv[8], nIP))
            return invalid("nIP", trailer);
        if (builder.getSection(secTag) == nullptr) {
            *consoleStream << "WARNING section not found\n"
                           << "Section: " << secTag << "\n"
                           << trailer;
            return TCL_ERROR;
        }
        if (!LobattoBeamIntegration::holds(nIP)) {
            *consoleStream << "WARNING nIP must be 2 to 10 Lobatto points, not " << nIP << "\n"
                           << trailer;
            return TCL_ERROR;
        }
        LobattoBeamIntegration lobatto;
        std::vector<int> tags(static_cast<size_t>(nIP), secTag);
        // The braces at the end build the UnreadWords in place. The 9 is the first position after
        // nIP and must move if this form ever reads another word.
        return finishForceBeamColumn<Dim>(
            theDomain, builder, eleTag, iNode, jNode, tags, lobatto, *transformation, defaultIter,
            defaultTol, trailer,
            {argc, argv, 9, noMoreWords, "eleTag? iNode? jNode? transfTag? Lobatto secTag? nIP?"});
    }

    if (isWord(form, "HingeMidpoint") || isWord(form, "HingeRadau")) {
        const char *want = "Want: element forceBeamColumn eleTag? iNode? jNode? transfTag? type "
                           "secTagI? lpI? secTagJ? lpJ? E? A? Iz? <Iy? G? J?>\n";
        // In space the hinge rules need the interior's Iy, G and J too.
        if (argc < (space ? 17 : 14))
            return insufficient(argc, argv, want);
        int secTagI = 0, secTagJ = 0;
        double lpI = 0.0, lpJ = 0.0, E = 0.0, A = 0.0, Iz = 0.0, Iy = 0.0, G = 0.0, J = 0.0;
        if (!readInt(argv[7], secTagI))
            return invalid("secTagI", trailer);
        if (!readDouble(argv[8], lpI))
            return invalid("lpI", trailer);
        if (!readInt(argv[9], secTagJ))
            return invalid("secTagJ", trailer);
        if (!readDouble(argv[10], lpJ))
            return invalid("lpJ", trailer);
        if (!readDouble(argv[11], E))
            return invalid("E", trailer);
        if (!readDouble(argv[12], A))
            return invalid("A", trailer);
        if (!readDouble(argv[13], Iz))
            return invalid("I", trailer);
        if (space) {
            if (!readDouble(argv[14], Iy))
                return invalid("Iy", trailer);
            if (!readDouble(argv[15], G))
                return invalid("G", trailer);
            if (!readDouble(argv[16], J))
                return invalid("J", trailer);
        }
        // The || stops at the first bad length, so at most one of the two messages is written.
        if (!hingeLengthFits("forceBeamColumn", eleTag, "lpI", lpI) ||
            !hingeLengthFits("forceBeamColumn", eleTag, "lpJ", lpJ))
            return TCL_ERROR;
        std::vector<int> tags = {secTagI, secTagJ};
        bool midpoint = isWord(form, "HingeMidpoint");
        // A plane model reads no Iy, G and J.
        const UnreadWords unread{argc, argv, space ? 17 : 14, noMoreWords,
                                 space ? "eleTag? iNode? jNode? transfTag? type secTagI? lpI? "
                                         "secTagJ? lpJ? E? A? Iz? Iy? G? J?"
                                       : "eleTag? iNode? jNode? transfTag? type secTagI? lpI? "
                                         "secTagJ? lpJ? E? A? Iz?"};
        if (space) {
            // Both rules are built and one is picked. They stay on this block's stack until
            // finishForceBeamColumn has returned, so the reference chosen below remains valid for
            // the whole call.
            HingeMidpointBeamIntegration3d mid(E, A, Iz, Iy, G, J, lpI, lpJ);
            HingeRadauBeamIntegration3d radau(E, A, Iz, Iy, G, J, lpI, lpJ);
            // The cast gives both arms of the conditional a common type, as the two rule classes
            // do not convert to each other. The result is a reference to one of the objects above,
            // not a sliced copy.
            BeamIntegration &rule = midpoint ? static_cast<BeamIntegration &>(mid) : radau;
            return finishForceBeamColumn<Dim>(theDomain, builder, eleTag, iNode, jNode, tags, rule,
                                              *transformation, defaultIter, defaultTol, trailer,
                                              unread);
        }
        HingeMidpointBeamIntegration2d mid(E, A, Iz, lpI, lpJ);
        HingeRadauBeamIntegration2d radau(E, A, Iz, lpI, lpJ);
        BeamIntegration &rule = midpoint ? static_cast<BeamIntegration &>(mid) : radau;
        return finishForceBeamColumn<Dim>(theDomain, builder, eleTag, iNode, jNode, tags, rule,
                                          *transformation, defaultIter, defaultTol, trailer,
                                          unread);
    }

    if (isWord(form, "UserDefined")) {
        if (argc < 9)
            return insufficient(argc, argv,
                                "Want: element forceBeamColumn eleTag? iNode? jNode? transfTag? "
                                "UserDefined nIP? secTag1? ... pt1? ... wt1? ...\n");
        int nIP = 0;
        if (!readInt(argv[7], nIP))
            return invalid("nIP", trailer);
        // The range is settled before 3 * nIP is used to check the length and before the Vectors
        // are sized. One point is allowed here, unlike in the Lobatto forms.
        if (nIP < 1 || nIP > maxSections) {
            *consoleStream << "WARNING nIP must be 1 to " << maxSections << ", not " << nIP << "\n"
                           << trailer;
            return TCL_ERROR;
        }
        // Three points need 17 words: 8 up to and including nIP, then 3 tags, 3 locations and 3
        // weights. The same sum, 8 + 3 * nIP, marks where the unread words begin.
        if (argc < 8 + 3 * nIP)
            return insufficient(argc, argv,
                                "Want: element forceBeamColumn eleTag? iNode? jNode? transfTag? "
                                "UserDefined nIP? secTag1? ... pt1? ... wt1? ...\n");
        std::vector<int> tags;
        Vector pts(nIP), wts(nIP);
        if (!readPoints(argv, 8, nIP, tags, pts, wts, trailer))
            return TCL_ERROR;
        // The locations and weights go to the rule as given; this function checks that they are
        // numbers, not that the weights add up to 1 or that the points lie on the member.
        UserDefinedBeamIntegration rule(nIP, pts, wts);
        return finishForceBeamColumn<Dim>(
            theDomain, builder, eleTag, iNode, jNode, tags, rule, *transformation, defaultIter,
            defaultTol, trailer,
            {argc, argv, 8 + 3 * nIP, noMoreWords,
             "eleTag? iNode? jNode? transfTag? UserDefined nIP? secTag1? ... pt1? ... wt1? ..."});
    }

    // "UserHinge"
    const char *want = "Want: element forceBeamColumn eleTag? iNode? jNode? transfTag? UserHinge "
                       "E? A? Iz? <Iy? G? J?> npL? secTagL1? ... ptL1? ... wtL1? ... npR? "
                       "secTagR1? ... ptR1? ... wtR1? ...\n";
    // `m` is the position of npL: after E, A and Iz at argv[7] to argv[9] in the plane, or after
    // Iy, G and J as well in space. The positions that follow are counted from it, so both
    // dimensions share the rest of the code.
    int m = space ? 13 : 10;
    if (argc < 9 || argc <= m)
        return insufficient(argc, argv, want);
    double E = 0.0, A = 0.0, Iz = 0.0, Iy = 0.0, G = 0.0, J = 0.0;
    if (!readDouble(argv[7], E))
        return invalid("E", trailer);
    if (!readDouble(argv[8], A))
        return invalid("A", trailer);
    if (!readDouble(argv[9], Iz))
        return invalid("I", trailer);
    if (space) {
        if (!readDouble(argv[10], Iy))
            return invalid("Iy", trailer);
        if (!readDouble(argv[11], G))
            return invalid("G", trailer);
        if (!readDouble(argv[12], J))
            return invalid("J", trailer);
    }
    int npL = 0, npR = 0;
    if (!readInt(argv[m], npL))
        return invalid("npL", trailer);
    // A hinge without points is allowed, hence the lower limit of 0. The test has to precede the
    // use of 3 * npL as an offset, where a negative count would point back at words already read.
    if (npL < 0 || npL > maxSections) {
        *consoleStream << "WARNING npL must be 0 to " << maxSections << ", not " << npL << "\n"
                       << trailer;
        return TCL_ERROR;
    }
    // The position of npR depends on npL, so the length is checked in stages. In the plane with
    // npL 2, the left hinge takes argv[11] to argv[16] and npR is argv[17], which needs at least
    // 18 words.
    if (argc <= m + 3 * npL + 1)
        return insufficient(argc, argv, want);
    if (!readInt(argv[m + 3 * npL + 1], npR))
        return invalid("npR", trailer);
    // The limit applies to both hinges together, because their sections end up in one array of the
    // element.
    if (npR < 0 || npL + npR > maxSections) {
        *consoleStream << "WARNING npL + npR must be at most " << maxSections << ", not "
                       << npL + npR << "\n"
                       << trailer;
        return TCL_ERROR;
    }
    // `b` is the first word after npR. Continuing the plane example with npL 2, b is 18; npR 1
    // then needs 21 words, with tag, location and weight at argv[18], argv[19] and argv[20].
    int b = m + 3 * npL + 2;
    if (argc < b + 3 * npR)
        return insufficient(argc, argv, want);
    std::vector<int> tags;
    // A hinge without points still gets Vectors of length 1, so no Vector of length 0 is made. The
    // spare entry is never filled or summed here, as the loops run to npL and npR, and the rule is
    // given those counts too.
    Vector ptL(npL > 0 ? npL : 1), wtL(npL > 0 ? npL : 1), ptR(npR > 0 ? npR : 1),
        wtR(npR > 0 ? npR : 1);
    // Left before right is essential: both calls append to `tags`, and the element receives its
    // sections in that order.
    if (!readPoints(argv, m + 1, npL, tags, ptL, wtL, trailer))
        return TCL_ERROR;
    if (!readPoints(argv, b, npR, tags, ptR, wtR, trailer))
        return TCL_ERROR;
    // A hinge's weights sum to its length as a fraction of the member.
    double hingeI = 0.0, hingeJ = 0.0;
    for (int k = 0; k < npL; k++)
        hingeI += wtL(k);
    for (int k = 0; k < npR; k++)
        hingeJ += wtR(k);
    // Sums of 0.15 and 0.10 leave 0.75 of the member to the elastic interior. The small allowance
    // accepts weights meant to add up to exactly 1 that round slightly above it. The negated
    // comparisons also catch a NaN weight. Only the sums are judged, so a single negative weight
    // passes if its hinge still sums to 0 or more.
    if (!(hingeI >= 0.0) || !(hingeJ >= 0.0) || !(hingeI + hingeJ <= 1.0 + 1.0e-12)) {
        *consoleStream << "WARNING element forceBeamColumn " << eleTag
                       << ": the hinge weights sum to " << hingeI << " at end I and " << hingeJ
                       << " at end J; each must be at least 0 and both together at most 1\n";
        return TCL_ERROR;
    }
    const UnreadWords unread{argc, argv, b + 3 * npR, noMoreWords,
                             space ? "eleTag? iNode? jNode? transfTag? UserHinge E? A? Iz? Iy? G? "
                                     "J? npL? secTagL1? ... ptL1? ... wtL1? ... npR? secTagR1? ... "
                                     "ptR1? ... wtR1? ..."
                                   : "eleTag? iNode? jNode? transfTag? UserHinge E? A? Iz? npL? "
                                     "secTagL1? ... ptL1? ... wtL1? ... npR? secTagR1? ... ptR1? "
                                     "... wtR1? ..."};
    if (space) {
        UserDefinedHingeIntegration3d rule(npL, ptL, wtL, npR, ptR, wtR, E, A, Iz, Iy, G, J);
        return finishForceBeamColumn<Dim>(theDomain, builder, eleTag, iNode, jNode, tags, rule,
                                          *transformation, defaultIter, defaultTol, trailer,
                                          unread);
    }
    UserDefinedHingeIntegration2d rule(npL, ptL, wtL, npR, ptR, wtR, E, A, Iz);
    return finishForceBeamColumn<Dim>(theDomain, builder, eleTag, iNode, jNode, tags, rule,
                                      *transformation, defaultIter, defaultTol, trailer, unread);
}

// ----------------------------------------------------------- beamWithHinges

template <class Dim>
int buildBeamWithHinges(int argc, const char **argv, Domain *theDomain, TclModelBuilder &builder,
                        bool space) {
    // The count up to and including transfTag: the plane form ends at argv[12], the space form at
    // argv[15]. All fixed positions are covered by this one test; only the options need tests of
    // their own.
    int needed = space ? 16 : 13;
    if (argc < needed) {
        *consoleStream << "WARNING insufficient arguments\n";
        printInputCommand(argc, argv);
        *consoleStream << "Want: element beamWithHinges tag? ndI? ndJ? secTagI? lenI? secTagJ? "
                          "lenJ? ";
        if (space)
            *consoleStream << "E? A? Iz? Iy? G? J? transfTag? <-shear shearLength?> <-mass "
                              "massDens?> <-iter maxIters tolerance>";
        else
            *consoleStream << "E? A? I? transfTag? <-shear shearLength?> <-mass massDens?> "
                              "<-iter maxIters tolerance>";
        *consoleStream << "\n";
        return TCL_ERROR;
    }
    int tag = 0, ndI = 0, ndJ = 0, secTagI = 0, secTagJ = 0, transfTag = 0;
    double lenI = 0.0, lenJ = 0.0, E = 0.0, A = 0.0, Iz = 0.0, Iy = 0.0, G = 0.0, J = 0.0;
    if (!readInt(argv[2], tag)) {
        *consoleStream << "WARNING invalid beamWithHinges tag\n";
        return TCL_ERROR;
    }
    std::string trailer = "BeamWithHinges: " + std::to_string(tag) + "\n";
    if (!readInt(argv[3], ndI))
        return invalid("ndI", trailer);
    if (!readInt(argv[4], ndJ))
        return invalid("ndJ", trailer);
    if (!readInt(argv[5], secTagI))
        return invalid("secTagI", trailer);
    if (!readDouble(argv[6], lenI))
        return invalid("lenI", trailer);
    if (!readInt(argv[7], secTagJ))
        return invalid("secTagJ", trailer);
    if (!readDouble(argv[8], lenJ))
        return invalid("lenJ", trailer);
    if (!readDouble(argv[9], E))
        return invalid("E", trailer);
    if (!readDouble(argv[10], A))
        return invalid("A", trailer);
    // Position of transfTag in the plane form. The space branch moves it to 15, after the three
    // additional properties, and the option loop starts from it in both cases.
    int next = 12;
    if (space) {
        if (!readDouble(argv[11], Iz))
            return invalid("Iz", trailer);
        if (!readDouble(argv[12], Iy))
            return invalid("Iy", trailer);
        if (!readDouble(argv[13], G))
            return invalid("G", trailer);
        if (!readDouble(argv[14], J))
            return invalid("J", trailer);
        next = 15;
    } else if (!readDouble(argv[11], Iz)) {
        return invalid("I", trailer);
    }
    if (!readInt(argv[next], transfTag))
        return invalid("transfTag", trailer);

    // Words that are no option, an option without its values, -useFour
    // where only beamWithHinges3 has the variant, and the shear length,
    // which the element has no use for, are passed over as they always were
    // and named once the element stands.
    double massDens = 0.0, shearLength = 1.0, tolerance = 1.0e-10;
    // The limit of 10 and the tolerance of 1e-10 stand unless -iter is given. They are this
    // family's own defaults and differ in tolerance from the other force-based commands above.
    int maxIters = 10;
    bool useFour = false;
    std::vector<int> ignored;
    // Each option is matched only if enough words follow it. Otherwise it drops to the last branch
    // and is noted as ignored, and so are its leftover values: a closing `-iter 20` puts both
    // words on the list and leaves the limit at 10.
    for (int i = next + 1; i < argc; i++) {
        if (isWord(argv[i], "-mass") && i + 1 < argc) {
            if (!readDouble(argv[++i], massDens))
                return invalid("massDens", trailer);
        } else if (isWord(argv[i], "-shear") && i + 1 < argc) {
            // The value must still be a number, or the command fails, even though it has no effect
            // on the element. A script with a malformed -shear is thus refused, one with a valid
            // -shear merely warned.
            if (!readDouble(argv[++i], shearLength))
                return invalid("shearLength", trailer);
            // The ++i above has already moved to the value, so i - 1 is the word -shear itself.
            // Both positions are noted.
            ignored.push_back(i - 1);
            ignored.push_back(i);
        } else if (isWord(argv[i], "-iter") && i + 2 < argc) {
            if (!readInt(argv[i + 1], maxIters))
                return invalid("maxIters", trailer);
            if (!readDouble(argv[i + 2], tolerance))
                return invalid("tolerance", trailer);
            // Checked inside the loop, so a limit below 1 fails the command even if a later -iter
            // would have replaced it. The tolerance is judged after the loop, on its final value.
            if (maxIters < 1) {
                *consoleStream << "WARNING maxIters must be at least 1\n" << trailer;
                return TCL_ERROR;
            }
            i += 2;
        } else if (isWord(argv[i], "-useFour")) {
            // Set for any type word, but read only in the beamWithHinges3 branch below. For the
            // others the flag has no effect, which is why the word is also listed as ignored.
            useFour = true;
            if (!isWord(argv[1], "beamWithHinges3"))
                ignored.push_back(i);
        } else {
            ignored.push_back(i);
        }
    }
    // Uses argv[1] as the command name, so the message shows the member of the family that was
    // typed. The lengths are tested as given, before the four-section variant multiplies them.
    if (!localToleranceFits(argv[1], tag, "tolerance", tolerance) ||
        !hingeLengthFits(argv[1], tag, "lenI", lenI) ||
        !hingeLengthFits(argv[1], tag, "lenJ", lenJ))
        return TCL_ERROR;
    (void)shearLength; // read and checked; it changes nothing

    // Owned by the builder and only borrowed here. Both ends may name the same section, in which
    // case the two pointers are equal.
    SectionForceDeformation *sectionI = builder.getSection(secTagI);
    if (sectionI == nullptr) {
        *consoleStream << "WARNING section I does not exist\n"
                       << "section: " << secTagI << "\nBeamWithHinges: " << tag << "\n";
        return TCL_ERROR;
    }
    SectionForceDeformation *sectionJ = builder.getSection(secTagJ);
    if (sectionJ == nullptr) {
        *consoleStream << "WARNING section J does not exist\n"
                       << "section: " << secTagJ << "\nBeamWithHinges: " << tag << "\n";
        return TCL_ERROR;
    }
    typename Dim::Transformation *transformation = Dim::transformation(builder, transfTag);
    if (transformation == nullptr) {
        *consoleStream << "WARNING geometric transformation does not exist\n"
                       << "geometric transformation: " << transfTag << "\nBeamWithHinges: " << tag
                       << "\n";
        return TCL_ERROR;
    }

    // The type word chooses the rule and how many sections it samples.
    const char *type = argv[1];
    // Midpoint is the starting value and stays for each type word other than beamWithHinges2 and
    // beamWithHinges3. The rule, the section list and the lengths must be set together, as each
    // rule expects its own number of sections.
    enum Rule { Midpoint, Radau, RadauTwo } rule = Midpoint;
    std::vector<SectionForceDeformation *> sections;
    // The interior's elastic section stands between the hinges of the
    // four-section variant; the element copies it.
    std::unique_ptr<SectionForceDeformation> elastic;
    // Built for every variant, though only the four-section one places it in the list. The
    // unique_ptr frees it on each way out, including the returns after a failed allocation, and it
    // outlives the construction of the element.
    if (space)
        elastic.reset(new ElasticSection3d(0, E, A, Iz, Iy, G, J));
    else
        elastic.reset(new ElasticSection2d(0, E, A, Iz));
    double lengthI = lenI, lengthJ = lenJ;
    if (isWord(type, "beamWithHinges2")) {
        rule = RadauTwo;
        sections = {sectionI, sectionI, sectionJ, sectionJ};
    } else if (isWord(type, "beamWithHinges3")) {
        if (useFour) {
            rule = RadauTwo;
            // The rule is given four times the hinge length the user wrote: lenI 0.5 becomes 2.0.
            // The stretch beyond the hinge is sampled with the elastic section, so yielding stays
            // at the end sections. Only the local lengths change; lenI and lenJ keep the values
            // from the command.
            lengthI = 4.0 * lenI;
            lengthJ = 4.0 * lenJ;
            sections = {sectionI, elastic.get(), elastic.get(), sectionJ};
        } else {
            rule = Radau;
            sections = {sectionI, sectionJ};
        }
    } else {
        sections = {sectionI, sectionJ};
    }

    // Made on the heap because its class depends on both the rule and the dimension, and one base
    // pointer then serves the single constructor call below. No return may be placed between here
    // and the delete.
    BeamIntegration *integration = nullptr;
    if (space) {
        if (rule == Midpoint)
            integration = new HingeMidpointBeamIntegration3d(E, A, Iz, Iy, G, J, lengthI, lengthJ);
        else if (rule == Radau)
            integration = new HingeRadauBeamIntegration3d(E, A, Iz, Iy, G, J, lengthI, lengthJ);
        else
            integration = new HingeRadauTwoBeamIntegration3d(E, A, Iz, Iy, G, J, lengthI, lengthJ);
    } else {
        if (rule == Midpoint)
            integration = new HingeMidpointBeamIntegration2d(E, A, Iz, lengthI, lengthJ);
        else if (rule == Radau)
            integration = new HingeRadauBeamIntegration2d(E, A, Iz, lengthI, lengthJ);
        else
            integration = new HingeRadauTwoBeamIntegration2d(E, A, Iz, lengthI, lengthJ);
    }
    auto *element = new (std::nothrow)
        typename Dim::Force(tag, ndI, ndJ, static_cast<int>(sections.size()), sections.data(),
                            *integration, *transformation, massDens, maxIters, tolerance);
    // Deleted before the null test so that both outcomes release it. This relies on the element
    // having copied the rule while it was constructed.
    delete integration;
    if (element == nullptr) {
        *consoleStream << "WARNING ran out of memory creating element\n" << trailer;
        return TCL_ERROR;
    }
    // On failure addToDomain has written the messages and deleted the element, so all that remains
    // is to pass its result on.
    const int result = addToDomain(
        theDomain, element,
        "WARNING TclElmtBuilder - addBeamWithHinges - could not add element to domain " +
            std::to_string(tag) + "\n",
        trailer);
    if (result == TCL_OK)
        warnIgnoredWords(
            argv, tag, ignored,
            "the options are -mass massDens?, -iter maxIters? tolerance? and, for "
            "beamWithHinges3, -useFour; -shear shearLength? is read and changes nothing",
            space ? "tag? ndI? ndJ? secTagI? lenI? secTagJ? lenJ? E? A? Iz? Iy? G? J? transfTag? "
                    "<-mass massDens?> <-iter maxIters? tolerance?> <-useFour>"
                  : "tag? ndI? ndJ? secTagI? lenI? secTagJ? lenJ? E? A? I? transfTag? <-mass "
                    "massDens?> <-iter maxIters? tolerance?> <-useFour>");
    return result;
}

} // namespace

// Built from the same array that isIntegrationForm searches, so the words offered to other code
// and the words the parser recognises cannot drift apart. Each call returns a fresh list.
WordList forceBeamColumnIntegrationWords() {
    return WordList(std::begin(integrationForms), std::end(integrationForms));
}

// The entry for nonlinearBeamColumn, and the one that runs its words through SplitWords first. The
// interpreter is not used: messages go to consoleStream and Tcl sees only the return code.
int TclModelBuilder_addFrameElement(ClientData, Tcl_Interp *, int argc, const char **argv,
                                    Domain *theDomain, TclModelBuilder *theBuilder) {
    if (theBuilder == nullptr) {
        *consoleStream << "WARNING builder has been destroyed\n";
        return TCL_ERROR;
    }
    // Must outlive the build call in the return statement, since the parser works on pointers into
    // this object. Its destructor frees the words after the result has been computed.
    SplitWords split;
    if (!split.split(argc, argv))
        return TCL_ERROR;
    bool space = false;
    if (!modelIsFrame(*theBuilder, space)) {
        *consoleStream << "WARNING NDM = " << theBuilder->getNDM()
                       << " and NDF = " << theBuilder->getNDF()
                       << "is imcompatible with available frame elements\n";
        return TCL_ERROR;
    }
    // The dimension is known only at run time, so both instantiations are compiled and one is
    // chosen here. The parser gets the split count and words; passing the original argc with them
    // would break every length check.
    return space ? buildFrameElement<Space>(split.count, split.words, theDomain, *theBuilder)
                 : buildFrameElement<Plane>(split.count, split.words, theDomain, *theBuilder);
}

// Checks the builder before anything else, because the dimension test and all the lookups go
// through it. The Domain is not tested here; addToDomain treats a null one as a refusal.
int TclModelBuilder_addDispBeamColumn(ClientData, Tcl_Interp *, int argc, const char **argv,
                                      Domain *theDomain, TclModelBuilder *theBuilder) {
    if (theBuilder == nullptr) {
        *consoleStream << "WARNING builder has been destroyed\n";
        return TCL_ERROR;
    }
    bool space = false;
    if (!modelIsFrame(*theBuilder, space)) {
        *consoleStream << "WARNING -- NDM = " << theBuilder->getNDM()
                       << " and NDF = " << theBuilder->getNDF()
                       << " not compatible with dispBeamColumn element\n";
        return TCL_ERROR;
    }
    return space ? buildDispBeamColumn<Space>(argc, argv, theDomain, *theBuilder)
                 : buildDispBeamColumn<Plane>(argc, argv, theDomain, *theBuilder);
}

// The template argument and the last parameter state the same fact twice: Dim picks the classes,
// the flag decides how many words are read. The two must be changed together.
int TclModelBuilder_addForceBeamColumn(ClientData, Tcl_Interp *, int argc, const char **argv,
                                       Domain *theDomain, TclModelBuilder *theBuilder) {
    if (theBuilder == nullptr) {
        *consoleStream << "WARNING builder has been destroyed\n";
        return TCL_ERROR;
    }
    bool space = false;
    if (!modelIsFrame(*theBuilder, space)) {
        *consoleStream << "WARNING -- NDM = " << theBuilder->getNDM()
                       << " and NDF = " << theBuilder->getNDF()
                       << " not compatible with forceBeamColumn element\n";
        return TCL_ERROR;
    }
    return space ? buildForceBeamColumn<Space>(argc, argv, theDomain, *theBuilder, true)
                 : buildForceBeamColumn<Plane>(argc, argv, theDomain, *theBuilder, false);
}

// Serves the whole beamWithHinges family. The type word is not examined here; buildBeamWithHinges
// reads it from argv[1] and builds the midpoint variant for any word it does not single out.
int addBeamWithHinges(ClientData, Tcl_Interp *, int argc, const char **argv, Domain *theDomain,
                      TclModelBuilder *theBuilder) {
    if (theBuilder == nullptr) {
        *consoleStream << "WARNING builder has been destroyed\n";
        return TCL_ERROR;
    }
    bool space = false;
    if (!modelIsFrame(*theBuilder, space)) {
        *consoleStream << "ERROR -- model dimension: " << theBuilder->getNDM()
                       << " and nodal degrees of freedom: " << theBuilder->getNDF()
                       << " are incompatible for BeamWithHinges element\n";
        return TCL_ERROR;
    }
    // As for forceBeamColumn, the flag has to match the template argument: Space with false would
    // read transfTag from the position that holds Iy.
    return space ? buildBeamWithHinges<Space>(argc, argv, theDomain, *theBuilder, true)
                 : buildBeamWithHinges<Plane>(argc, argv, theDomain, *theBuilder, false);
}
