// The section dispatcher and the sections it builds itself: elastic,
// one-response, aggregated and bidirectional.

#include "interpreter/parsers/SectionCommand.h"
#include "interpreter/builder/TypeWords.h"

#include <vector>

#include "core/ID.h"
#include "core/MessageStream.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/parsers/ParserSupport.h"
#include "interpreter/parsers/PlateSectionParsers.h"
#include "interpreter/parsers/YieldSurfaceCommands.h"
#include "material/section/Bidirectional.h"
#include "material/section/ElasticSection2d.h"
#include "material/section/ElasticSection3d.h"
#include "material/section/GenericSection1d.h"
#include "material/section/SectionAggregator.h"
#include "material/uniaxial/UniaxialMaterial.h"

using parsers::isWord;
using parsers::readDouble;
using parsers::readInt;

namespace {

// A type word that builds a section for the dispatcher to store: the words
// are read and TCL_ERROR returned at the first bad one (its message
// written); otherwise TCL_OK with the section made, or null when none could
// be made.
typedef int (*SectionMaker)(int argc, const char **argv, TclModelBuilder *theBuilder,
                            SectionForceDeformation *&section);

// A type word whose parser does all its work itself.
typedef int (*SectionParser)(ClientData clientData, Tcl_Interp *interp, int argc, const char **argv,
                             TclModelBuilder *theBuilder);

// One table entry tying a type word to the function that handles it. In the table below at most
// one of maker and parser is set: a maker hands its section back for the dispatcher to store,
// while a parser's result is returned as it stands. If both were set the parser would win, because
// the dispatcher tests it first.
struct SectionRow {
    const char *word;
    SectionMaker maker;
    SectionParser parser;
};

// This command echoes a command one word per line.
void echoWords(int argc, const char **argv) {
    *consoleStream << "Input command: \n";
    for (int i = 0; i < argc; i++)
        *consoleStream << argv[i] << " \n";
    *consoleStream << "\n";
}

// Writes the complaint, the command as typed and the usage line, then returns TCL_ERROR so that a
// maker can report and leave in one return statement.
int insufficient(int argc, const char **argv, const char *usage) {
    *consoleStream << "WARNING insufficient arguments\n";
    echoWords(argc, argv);
    *consoleStream << usage << "\n";
    return TCL_ERROR;
}

// Prints the message, then the trailer and the section's tag on a second line, so it is of use
// only once the tag itself has been read. The result is always TCL_ERROR, which the makers return
// directly.
int invalidValue(const char *message, const char *trailer, int tag) {
    *consoleStream << message << "\n" << trailer << tag << "\n";
    return TCL_ERROR;
}

// The response code words.
bool readCode(const char *word, int &code) {
    static const char *const words[] = {"Mz", "P", "Vy", "My", "Vz", "T"};
    // The code is the position in the list plus one, so "Mz" gives 1, "P" gives 2 and "T" gives 6.
    // Reordering the words would change the codes passed to the sections, and the bound 6 must
    // follow the length of the list.
    for (int i = 0; i < 6; i++) {
        if (isWord(word, words[i])) {
            code = i + 1;
            return true;
        }
    }
    // An unknown word leaves code as it was, so callers must test the result before using it.
    return false;
}

// Builds a plane or a spatial elastic section, chosen by the number of words alone and not by the
// model's dimension. Every value is read before anything is allocated, so an early return has
// nothing to free.
int makeElastic(int argc, const char **argv, TclModelBuilder *, SectionForceDeformation *&section) {
    if (argc < 6)
        return insufficient(argc, argv, "Want: section Elastic tag? E? A? Iz? <Iy? G? J?>");
    const char *trailer = "Elastic section: ";
    int tag = 0;
    if (!readInt(argv[2], tag)) {
        *consoleStream << "WARNING invalid section Elastic tag\n";
        return TCL_ERROR;
    }
    double E = 0.0, A = 0.0, Iz = 0.0;
    if (!readDouble(argv[3], E))
        return invalidValue("WARNING invalid E", trailer, tag);
    if (!readDouble(argv[4], A))
        return invalidValue("WARNING invalid A", trailer, tag);
    if (!readDouble(argv[5], Iz))
        return invalidValue("WARNING invalid Iz", trailer, tag);
    // Nine words are the full form: command, type, tag, E, A, Iz, Iy, G and J. With eight, where J
    // is absent, the 2d section is made from the first three values and the words from index 6 on
    // are passed over with a warning.
    if (argc < 9) {
        section = new ElasticSection2d(tag, E, A, Iz);
        warnIgnoredWords(argc, argv, tag, 6, "Iy, G and J are read all three or none",
                         "tag? E? A? Iz? <Iy? G? J?>");
        return TCL_OK;
    }
    double Iy = 0.0, G = 0.0, J = 0.0;
    if (!readDouble(argv[6], Iy))
        return invalidValue("WARNING invalid EIy", trailer, tag);
    if (!readDouble(argv[7], G))
        return invalidValue("WARNING invalid G", trailer, tag);
    if (!readDouble(argv[8], J))
        return invalidValue("WARNING invalid J", trailer, tag);
    // Iz comes before Iy, both in the command and in this argument list.
    section = new ElasticSection3d(tag, E, A, Iz, Iy, G, J);
    warnIgnoredWords(argc, argv, tag, 9, noMoreWords, "tag? E? A? Iz? <Iy? G? J?>");
    return TCL_OK;
}

// Wraps one uniaxial material as a section with a single response, named by the code word.
// Generic1D, Generic1d and Uniaxial all lead here, and the messages say Uniaxial for each of them.
int makeUniaxial(int argc, const char **argv, TclModelBuilder *theBuilder,
                 SectionForceDeformation *&section) {
    if (argc < 5)
        return insufficient(argc, argv, "Want: section Uniaxial tag? 1DTag? code?");
    const char *trailer = "Uniaxial section: ";
    int tag = 0;
    if (!readInt(argv[2], tag)) {
        *consoleStream << "WARNING invalid section Uniaxial tag\n";
        return TCL_ERROR;
    }
    int uniTag = 0;
    if (!readInt(argv[3], uniTag))
        return invalidValue("WARNING invalid 1DTag", trailer, tag);
    int code = 0;
    if (!readCode(argv[4], code))
        return invalidValue("WARNING invalid code", trailer, tag);
    // The material is looked up by tag while the command runs, so it must have been defined
    // earlier in the script.
    UniaxialMaterial *material = theBuilder->getUniaxialMaterial(uniTag);
    if (material == nullptr) {
        *consoleStream << "WARNING uniaxial material does not exist\n"
                       << "uniaxial material: " << uniTag << "\nUniaxial section: " << tag << "\n";
        return TCL_ERROR;
    }
    section = new GenericSection1d(tag, *material, code);
    warnIgnoredWords(argc, argv, tag, 5, noMoreWords, "tag? 1DTag? code?");
    return TCL_OK;
}

// Joins uniaxial materials, each paired with a response code, and optionally an existing section
// into one section. It first finds the option to learn how many words are pairs, then reads the
// pairs, then checks the total order before building.
int makeAggregator(int argc, const char **argv, TclModelBuilder *theBuilder,
                   SectionForceDeformation *&section) {
    if (argc < 5)
        return insufficient(argc, argv,
                            "Want: section Aggregator tag? uniTag1? code1? ... <-section secTag?>");
    int tag = 0;
    if (!readInt(argv[2], tag)) {
        *consoleStream << "WARNING invalid Aggregator tag\n";
        return TCL_ERROR;
    }

    // The option follows the pairs; it is looked for from the third word
    // after the tag on, and a later one replaces an earlier one.
    int numWords = argc - 3;
    SectionForceDeformation *base = nullptr;
    // Starting at index 5 means words 3 and 4 are always taken as a pair, so at least one pair is
    // required even with -section. It also keeps numWords at 2 or more, since only words from
    // index 5 on can be subtracted.
    for (int i = 5; i < argc; i++) {
        // A -section that is the last word has no tag after it and is left counted among the pair
        // words.
        if (isWord(argv[i], "-section") && i + 1 < argc) {
            int secTag = 0;
            if (!readInt(argv[i + 1], secTag)) {
                *consoleStream << "WARNING invalid Aggregator tag\n";
                return TCL_ERROR;
            }
            base = theBuilder->getSection(secTag);
            if (base == nullptr) {
                *consoleStream << "WARNING section does not exist\n"
                               << "section: " << secTag << "\nsection Aggregator: " << tag << "\n";
                return TCL_ERROR;
            }
            // The option and its tag are no part of a pair. For "section Aggregator 1 2 P -section
            // 4", argc is 7 and numWords starts at 4, drops to 2 here and leaves one pair.
            numWords -= 2;
            // Steps over the tag just read, so that it is not examined as an option itself.
            i++;
        }
    }
    if (numWords % 2 != 0) {
        *consoleStream << "WARNING improper number of arguments for Aggregator\n";
        return TCL_ERROR;
    }

    int numMats = numWords / 2;
    std::vector<UniaxialMaterial *> materials(static_cast<std::size_t>(numMats), nullptr);
    ID codes(numMats);
    // Pair i sits at words 3 + 2i and 4 + 2i, counted from the tag without gaps. The pairs must
    // therefore all come before -section; a pair placed after it would make this loop read the
    // option word as a material tag and fail.
    for (int i = 0; i < numMats; i++) {
        int matTag = 0;
        if (!readInt(argv[3 + 2 * i], matTag)) {
            *consoleStream << "WARNING invalid Aggregator matTag\n";
            return TCL_ERROR;
        }
        materials[static_cast<std::size_t>(i)] = theBuilder->getUniaxialMaterial(matTag);
        if (materials[static_cast<std::size_t>(i)] == nullptr) {
            *consoleStream << "WARNING uniaxial material does not exist\n"
                           << "uniaxial material: " << matTag << "\nsection Aggregator: " << tag
                           << "\n";
            return TCL_ERROR;
        }
        int code = 0;
        if (!readCode(argv[4 + 2 * i], code)) {
            *consoleStream << "WARNING invalid code"
                           << "\nsection Aggregator: " << tag << "\n";
            return TCL_ERROR;
        }
        codes(i) = code;
    }

    // More components than an aggregator holds give no section, with the
    // aggregator's own message.
    int order = numMats + (base != nullptr ? base->getOrder() : 0);
    // The base section's own order counts too: a base of order 3 with two materials gives 5.
    // Testing before construction keeps an oversized set from reaching the constructor.
    if (order > SectionAggregator::maxOrder) {
        *consoleStream << "SectionAggregator::SectionAggregator -- order too big, need to modify "
                          "the #define in SectionAggregator to "
                       << order << "\n";
        // TCL_OK with a null section is deliberate here: the dispatcher then adds its "could not
        // create section" message and turns the result into TCL_ERROR.
        return TCL_OK;
    }
    if (base != nullptr)
        section = new SectionAggregator(tag, *base, numMats, materials.data(), codes);
    else
        section = new SectionAggregator(tag, numMats, materials.data(), codes);
    return TCL_OK;
}

// Reads four values after the tag and builds the section from them in the same order.
int makeBidirectional(int argc, const char **argv, TclModelBuilder *,
                      SectionForceDeformation *&section) {
    if (argc < 7)
        return insufficient(argc, argv, "Want: section Bidirectional tag? E? sigY? Hiso? Hkin?");
    int tag = 0;
    if (!readInt(argv[2], tag)) {
        *consoleStream << "WARNING invalid Bidirectional tag\n";
        return TCL_ERROR;
    }
    double values[4] = {0.0, 0.0, 0.0, 0.0};
    const char *const messages[4] = {"WARNING invalid E\n", "WARNING invalid sigY\n",
                                     "WARNING invalid Hiso\n", "WARNING invalid Hkin\n"};
    // Value i is word 3 + i and shares its index with its message, so E is word 3 and Hkin is word
    // 6. The two arrays and the constructor call must keep the same order.
    for (int i = 0; i < 4; i++) {
        if (!readDouble(argv[3 + i], values[i])) {
            *consoleStream << messages[i] << "section Bidirectional: " << tag << "\n";
            return TCL_ERROR;
        }
    }
    section = new Bidirectional(tag, values[0], values[1], values[2], values[3]);
    warnIgnoredWords(argc, argv, tag, 7, noMoreWords, "tag? E? sigY? Hiso? Hkin?");
    return TCL_OK;
}

// Having rows for these words keeps them from falling through to the yield-surface parser, and
// gives the user a specific refusal.
int refuseGenericND(ClientData, Tcl_Interp *, int, const char **, TclModelBuilder *) {
    *consoleStream << "section GenericND is no longer available"
                   << "\n";
    return TCL_ERROR;
}

// The type words in the order they are compared; a row with neither a maker
// nor a parser is specified but not built yet and ends as a section that
// could not be created.
const SectionRow sectionRows[] = {
    {"Elastic", makeElastic, nullptr},
    {"Generic1D", makeUniaxial, nullptr},
    {"Generic1d", makeUniaxial, nullptr},
    {"Uniaxial", makeUniaxial, nullptr},
    {"GenericND", nullptr, refuseGenericND},
    {"GenericNd", nullptr, refuseGenericND},
    {"AddDeformation", makeAggregator, nullptr},
    {"Aggregator", makeAggregator, nullptr},
    {"Fiber", nullptr, TclModelBuilder_addFiberSection},
    {"fiberSec", nullptr, TclModelBuilder_addFiberSection},
    {"OstraFiber", nullptr, TclModelBuilder_addOstraFiberSection},
    // plate and membrane-plate sections
    {"ElasticPlateSection", TclModelBuilder_makeElasticPlateSection, nullptr},
    {"ElasticMembranePlateSection", TclModelBuilder_makeElasticMembranePlateSection, nullptr},
    {"PlateFiber", TclModelBuilder_makePlateFiberSection, nullptr},
    {"Bidirectional", makeBidirectional, nullptr},
};

} // namespace

// Taken from the dispatch table itself, so a row added there appears in this list without a second
// edit.
WordList sectionTypeWords() {
    return wordsOf(sectionRows);
}

// Finds the row for the type word, obtains a section from its maker or from the yield-surface
// parser, and stores it in the builder. Rows with a parser leave early and skip the storing step.
int TclModelBuilder_dispatchSection(ClientData clientData, Tcl_Interp *interp, int argc,
                                    const char **argv, TclModelBuilder *theBuilder) {
    if (theBuilder == nullptr) {
        *consoleStream << "WARNING builder has been destroyed\n";
        return TCL_ERROR;
    }
    // This check must come before the table lookup, which reads argv[1]. The makers check the
    // remaining words themselves.
    if (argc < 2) {
        *consoleStream << "WARNING need to specify a section type\n"
                       << "Want: section type? tag? <specific section args>\n";
        return TCL_ERROR;
    }

    const SectionRow *row = findWord(sectionRows, argv[1]);
    if (row != nullptr && row->parser != nullptr)
        return row->parser(clientData, interp, argc, argv, theBuilder);

    // Words of no row go to the yield-surface sections, the last resort.
    SectionForceDeformation *section = nullptr;
    if (row == nullptr)
        section =
            TclModelBuilder_addYieldSurfaceSection(clientData, interp, argc, argv, theBuilder);
    else if (row->maker != nullptr && row->maker(argc, argv, theBuilder, section) != TCL_OK)
        return TCL_ERROR;
    // Three paths end here with no section: a row with neither function, a maker that returned
    // TCL_OK without building, and a yield-surface parser that returned null.
    if (section == nullptr) {
        *consoleStream << "WARNING could not create section " << argv[1] << "\n";
        return TCL_ERROR;
    }

    // Until the builder accepts the section it belongs to this function. On refusal it is printed
    // first and deleted afterwards, since the message needs the live object; on success it must
    // not be deleted here.
    if (theBuilder->addSection(*section) < 0) {
        *consoleStream << "WARNING could not add section to the domain\n";
        *consoleStream << *section << "\n";
        delete section;
        return TCL_ERROR;
    }
    return TCL_OK;
}
