// The uniaxial words of the two routine families: the Torvane materials
// (steels, hardening, concretes, bond-slip and hysteretic laws) and the
// Brelo hardening material. Both parsers run after the common start of the
// further parsers (enough words, an integer tag), so they read the tag
// without a check of their own.

#include <cstring>
#include <initializer_list>
#include <vector>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/parsers/ParserSupport.h"
#include "interpreter/parsers/UniaxialMaterialCommand.h"
#include "material/uniaxial/BreloMaterial.h"
#include "material/uniaxial/TorvaneMaterials.h"

using parsers::readDouble;
using parsers::readInt;

namespace {

// Too few words: the header, the echo and the usage text.
int tooFew(int argc, const char **argv, const char *header, const char *usage) {
    *consoleStream << header;
    printInputCommand(argc, argv);
    *consoleStream << usage << "\n";
    return TCL_ERROR;
}

// Reads the named reals from argv[first] on; a word that does not convert
// writes "WARNING invalid <name>" and the echo of the command.
bool readNamed(int argc, const char **argv, int first, std::initializer_list<const char *> names,
               std::vector<double> &values) {
    // No bound is tested here: argc serves only the echo, and the caller must have checked that
    // argc is at least first plus the number of names.
    int i = first;
    for (const char *name : names) {
        double v = 0.0;
        if (!readDouble(argv[i], v)) {
            *consoleStream << "WARNING invalid " << name << "\n";
            printInputCommand(argc, argv);
            return false;
        }
        // Values are appended, not written from index 0, so a second call on the same vector
        // continues the numbering: after three reals, the next call's first value is v[3]. The
        // parsers with optional groups rely on this.
        values.push_back(v);
        i++;
    }
    return true;
}

// A row parser is not handed the tag, so it is converted again from word 2. The result of the
// conversion is dropped, which relies on the caller having already accepted that word as an
// integer.
int tagOf(const char **argv) {
    int tag = 0;
    readInt(argv[2], tag);
    return tag;
}

const char *const torvaneHeader = "WARNING invalid number of arguments\n";

// Names the words from `first` on, which the form of `usage` ("Want:
// uniaxialMaterial <type> tag? ...") did not read.
void warnUnread(int argc, const char **argv, int first, const char *usage,
                const char *why = noMoreWords) {
    // warnIgnoredWords prints the command and type words itself, so only the part of the usage
    // text from "tag?" on is passed; otherwise they would appear twice. A usage text without
    // "tag?" is passed whole.
    const char *syntax = std::strstr(usage, "tag?");
    warnIgnoredWords(argc, argv, tagOf(argv), first, why, syntax != nullptr ? syntax : usage);
}

// One Torvane word: at least minWords words, then the named reals; the
// maker turns the tag and the values into the material.
template <class Maker>
int torvane(int argc, const char **argv, int minWords, const char *usage,
            std::initializer_list<const char *> names, UniaxialMaterial *&theMaterial, Maker make) {
    // minWords has to equal 3 plus the number of names, as the reads below go by the names alone:
    // four names need argc of at least 7, with argv[6] the last word read.
    if (argc < minWords)
        return tooFew(argc, argv, torvaneHeader, usage);
    std::vector<double> v;
    // A failed read has already written its message and the echo, and theMaterial is left
    // untouched.
    if (!readNamed(argc, argv, 3, names, v))
        return TCL_ERROR;
    // The values reach the maker in the order of the names, so v[i] is word 3 + i. Each maker's
    // indices depend on that order, and a name added or moved in the list shifts them.
    theMaterial = make(tagOf(argv), v);
    // Extra words do not refuse the command: the material exists by now, and the words after the
    // last named one are only reported.
    warnUnread(argc, argv, 3 + static_cast<int>(names.size()), usage);
    return TCL_OK;
}

int parseTorvaneHardening(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &,
                          Domain *, UniaxialMaterial *&m) {
    // The template takes argv[3] to argv[6] as v[0] to v[3] and hands them to the constructor in
    // the same order.
    return torvane(argc, argv, 7, "Want: uniaxialMaterial Hardening01 tag? E? sigY? Hiso? Hkin?",
                   {"E", "sigY", "Hiso", "Hkin"}, m, [](int tag, const std::vector<double> &v) {
                       return new TorvaneHardeningMaterial(tag, v[0], v[1], v[2], v[3]);
                   });
}

int parseBond1(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &, Domain *,
               UniaxialMaterial *&m) {
    // Twelve reals after the three leading words make the minimum of 15; the last, bb, is argv[14]
    // and v[11].
    return torvane(
        argc, argv, 15,
        "Want: uniaxialMaterial Bond01 tag? u1p? q1p? u2p? u3p? q3p? u1n? q1n? u2n? "
        "u3n? q3n? s0? bb?",
        {"u1p", "q1p", "u2p", "u3p", "q3p", "u1n", "q1n", "u2n", "u3n", "q3n", "s0", "bb"}, m,
        [](int tag, const std::vector<double> &v) {
            return new TorvaneBond1Material(tag, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7],
                                            v[8], v[9], v[10], v[11]);
        });
}

int parseBond2(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &, Domain *,
               UniaxialMaterial *&m) {
    // The first twelve reals are those of Bond01 in the same order; alp and aln follow as v[12]
    // and v[13], which raises the minimum to 17.
    return torvane(argc, argv, 17,
                   "Want: uniaxialMaterial Bond02 tag? u1p? q1p? u2p? u3p? q3p? u1n? q1n? u2n? "
                   "u3n? q3n? s0? bb? alp? aln?",
                   {"u1p", "q1p", "u2p", "u3p", "q3p", "u1n", "q1n", "u2n", "u3n", "q3n", "s0",
                    "bb", "alp", "aln"},
                   m, [](int tag, const std::vector<double> &v) {
                       return new TorvaneBond2Material(tag, v[0], v[1], v[2], v[3], v[4], v[5],
                                                       v[6], v[7], v[8], v[9], v[10], v[11], v[12],
                                                       v[13]);
                   });
}

int parseConcrete1(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &,
                   Domain *, UniaxialMaterial *&m) {
    return torvane(argc, argv, 7, "Want: uniaxialMaterial Concrete01 tag? fpc? epsc0? fpcu? epscu?",
                   {"fpc", "epsc0", "fpcu", "epscu"}, m, [](int tag, const std::vector<double> &v) {
                       return new TorvaneConcr1Material(tag, v[0], v[1], v[2], v[3]);
                   });
}

int parseConcrete2(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &,
                   Domain *, UniaxialMaterial *&m) {
    // The first four reals match those of Concrete01, and rat, ft and Ets follow as v[4] to v[6],
    // so argv[9] is the last word needed.
    return torvane(argc, argv, 10,
                   "Want: uniaxialMaterial Concrete02 tag? fpc? epsc0? fpcu? epscu? rat? ft? Ets?",
                   {"fpc", "epsc0", "fpcu", "epscu", "rat", "ft", "Ets"}, m,
                   [](int tag, const std::vector<double> &v) {
                       return new TorvaneConcr2Material(tag, v[0], v[1], v[2], v[3], v[4], v[5],
                                                        v[6]);
                   });
}

int parseConcrete3(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &,
                   Domain *, UniaxialMaterial *&m) {
    // Ten reals are all required. They agree with Concrete02 up to ft, and from v[6] on the
    // meaning differs: epst0 stands where the other word has Ets.
    return torvane(argc, argv, 13,
                   "Want: uniaxialMaterial Concrete03 tag? fpc? epsc0? fpcu? epscu? rat? ft? "
                   "epst0? ft0? beta? epstu?",
                   {"fpc", "epsc0", "fpcu", "epscu", "rat", "ft", "epst0", "ft0", "beta", "epstu"},
                   m, [](int tag, const std::vector<double> &v) {
                       return new TorvaneConcr3Material(tag, v[0], v[1], v[2], v[3], v[4], v[5],
                                                        v[6], v[7], v[8], v[9]);
                   });
}

int parseHysteretic1(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &,
                     Domain *, UniaxialMaterial *&m) {
    // The four reals of the p points come first, then the four of the n points, then px, py, d1
    // and d2 as v[8] to v[11].
    return torvane(argc, argv, 15,
                   "Want: uniaxialMaterial Hysteretic01 tag? s1p? e1p? s2p? e2p? s1n? e1n? s2n? "
                   "e1n? px? py? d1? d2?",
                   {"s1p", "e1p", "s2p", "e2p", "s1n", "e1n", "s2n", "e2n", "px", "py", "d1", "d2"},
                   m, [](int tag, const std::vector<double> &v) {
                       return new TorvaneHyster1Material(tag, v[0], v[1], v[2], v[3], v[4], v[5],
                                                         v[6], v[7], v[8], v[9], v[10], v[11]);
                   });
}

// The third envelope points are named after the second in this word's
// messages.
int parseHysteretic2(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &,
                     Domain *, UniaxialMaterial *&m) {
    // Because names repeat in the list, a message does not tell which of two words failed: a bad
    // word 5 and a bad word 7 both give "WARNING invalid s2p". The values are still kept apart, as
    // v[2] and v[4].
    return torvane(argc, argv, 19,
                   "Want: uniaxialMaterial Hysteretic02 tag? s1p? e1p? s2p? e2p? s3p? e3p? s1n? "
                   "e1n? s2n? e1n? s3n? e3n? px? py? d1? d2?",
                   {"s1p", "e1p", "s2p", "e2p", "s2p", "e2p", "s1n", "e1n", "s2n", "e2n", "s2n",
                    "e2n", "px", "py", "d1", "d2"},
                   m, [](int tag, const std::vector<double> &v) {
                       return new TorvaneHyster2Material(tag, v[0], v[1], v[2], v[3], v[4], v[5],
                                                         v[6], v[7], v[8], v[9], v[10], v[11],
                                                         v[12], v[13], v[14], v[15]);
                   });
}

int parseSteel1(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &, Domain *,
                UniaxialMaterial *&m) {
    // Only fy, E and b are required; the four optional reals are taken as a group, so the word
    // count alone chooses between the two constructor calls below.
    if (argc < 6)
        return tooFew(argc, argv, torvaneHeader,
                      "Want: uniaxialMaterial Steel01 tag? fy? E? b? <a1? a2? a3? a4?>");
    std::vector<double> v;
    if (!readNamed(argc, argv, 3, {"fy", "E", "b"}, v))
        return TCL_ERROR;
    const char *usage = "Want: uniaxialMaterial Steel01 tag? fy? E? b? <a1? a2? a3? a4?>";
    int tag = tagOf(argv);
    // Six to nine words give the short form. With seven, as in "uniaxialMaterial Steel1 1 60 29000
    // 0.02 0.1", the material is made from 60, 29000 and 0.02, and the 0.1 is reported as ignored
    // without being converted.
    if (argc < 10) {
        m = new TorvaneSteel1Material(tag, v[0], v[1], v[2]);
        warnUnread(argc, argv, 6, usage, "a1, a2, a3 and a4 are read all four or none");
        return TCL_OK;
    }
    // These are appended after the first three, so a1 to a4 become v[3] to v[6].
    if (!readNamed(argc, argv, 6, {"a1", "a2", "a3", "a4"}, v))
        return TCL_ERROR;
    m = new TorvaneSteel1Material(tag, v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
    warnUnread(argc, argv, 10, usage);
    return TCL_OK;
}

int parseSteel2(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &, Domain *,
                UniaxialMaterial *&m) {
    // The optional reals come in two nested groups, so there are three forms: three reals, six
    // from nine words on, and ten from 13 words on. The a group can be given only after the R0
    // group.
    if (argc < 6)
        return tooFew(argc, argv, torvaneHeader,
                      "Want: uniaxialMaterial Steel02 tag? fy? E? b? <R0? cR1? cR2? <a1? a2? a3? "
                      "a4?>>");
    std::vector<double> v;
    if (!readNamed(argc, argv, 3, {"fy", "E", "b"}, v))
        return TCL_ERROR;
    const char *usage =
        "Want: uniaxialMaterial Steel02 tag? fy? E? b? <R0? cR1? cR2? <a1? a2? a3? a4?>>";
    int tag = tagOf(argv);
    // With seven or eight words the R0 group is incomplete: none of it is used, and the
    // constructor is called without those arguments.
    if (argc < 9) {
        m = new TorvaneSteel2Material(tag, v[0], v[1], v[2]);
        warnUnread(argc, argv, 6, usage, "R0, cR1 and cR2 are read all three or none");
        return TCL_OK;
    }
    if (!readNamed(argc, argv, 6, {"R0", "cR1", "cR2"}, v))
        return TCL_ERROR;
    // Ten to twelve words hold part of the a group. With eleven, words 9 and 10 are reported as
    // ignored and the material is made from the first six reals.
    if (argc < 13) {
        m = new TorvaneSteel2Material(tag, v[0], v[1], v[2], v[3], v[4], v[5]);
        warnUnread(argc, argv, 9, usage, "a1, a2, a3 and a4 are read all four or none");
        return TCL_OK;
    }
    // The vector already holds six values, so a1 to a4 land in v[6] to v[9].
    if (!readNamed(argc, argv, 9, {"a1", "a2", "a3", "a4"}, v))
        return TCL_ERROR;
    m = new TorvaneSteel2Material(tag, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]);
    warnUnread(argc, argv, 13, usage);
    return TCL_OK;
}

// Each row pairs a type word with its parser, and two spellings may share one. The warning for
// ignored words prints the spelling the script used, while the usage text for too few words is
// fixed.
const UniaxialMaterialParserRow torvaneRows[] = {
    {"Hardening1", parseTorvaneHardening},
    {"Hardening01", parseTorvaneHardening},
    {"Bond1", parseBond1},
    {"Bond01", parseBond1},
    {"Bond2", parseBond2},
    {"Bond02", parseBond2},
    {"Concrete1", parseConcrete1},
    {"Concrete2", parseConcrete2},
    {"Concrete02", parseConcrete2},
    {"Concrete3", parseConcrete3},
    {"Concrete03", parseConcrete3},
    {"Hysteretic1", parseHysteretic1},
    {"Hysteretic01", parseHysteretic1},
    {"Hysteretic2", parseHysteretic2},
    {"Hysteretic02", parseHysteretic2},
    {"Steel1", parseSteel1},
    {"Steel2", parseSteel2},
    {"Steel02", parseSteel2},
};

// Written out without the torvane template, but with the same steps: count, convert, make, then
// warn about the words after index 6.
int parseBreloHardening(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &,
                        Domain *, UniaxialMaterial *&m) {
    if (argc < 7)
        return tooFew(argc, argv, "WARNING invalid number of arguments\n",
                      "Want: uniaxialMaterial Hardening02 tag? E? sigY? Hiso? Hkin?");
    std::vector<double> v;
    if (!readNamed(argc, argv, 3, {"E", "sigY", "Hiso", "Hkin"}, v))
        return TCL_ERROR;
    // The constructor's last argument has no word in the command and is fixed at 0.0.
    m = new BreloHardeningMaterial(tagOf(argv), v[0], v[1], v[2], v[3], 0.0);
    warnUnread(argc, argv, 7, "Want: uniaxialMaterial Hardening02 tag? E? sigY? Hiso? Hkin?");
    return TCL_OK;
}

// The family's other types have no routine in the system. Their words are
// read as the family reads them, and the command is then refused with the
// family's own message: no material of a type without a routine is made.
template <int classTag, int numData>
int parseUnlinkedBrelo(int argc, const char **argv, const char *usage) {
    // numData is the number of reals the type needs after the tag: with 16, fewer than 19 words
    // are refused here.
    if (argc < 3 + numData)
        return tooFew(argc, argv, "WARNING insufficient arguments\n", usage);
    for (int i = 0; i < numData; i++) {
        // The message gives the index in argv, not a count of the reals, so the first real after
        // the tag is reported as data 3.
        int position = 3 + i;
        double value = 0.0;
        // The value is converted only to check the word and is then dropped, so a malformed
        // command gets the message about its bad word and not the one about the missing routine.
        if (!readDouble(argv[position], value)) {
            *consoleStream << "WARNING invalid input, data " << position << "\n";
            printInputCommand(argc, argv);
            return TCL_ERROR;
        }
    }
    *consoleStream << BreloMaterial::notLinkedMessage(classTag);
    // Well-formed words end in an error as well, so none of the callers below sets its material
    // reference, and their parameter for it is left unnamed.
    return TCL_ERROR;
}

int parseBilinear(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &,
                  Domain *, UniaxialMaterial *&) {
    // The class tag selects the text of the refusal, and 16 is the number of reals checked before
    // it.
    return parseUnlinkedBrelo<classTags::uniaxial::BreloBilinearMaterial, 16>(
        argc, argv, "Want: uniaxialMaterial BiLinear tag? ...");
}

int parseClough1(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &, Domain *,
                 UniaxialMaterial *&) {
    return parseUnlinkedBrelo<classTags::uniaxial::BreloClough1Material, 16>(
        argc, argv, "Want: uniaxialMaterial Clough1 tag? ...");
}

int parseClough2(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &, Domain *,
                 UniaxialMaterial *&) {
    return parseUnlinkedBrelo<classTags::uniaxial::BreloClough2Material, 16>(
        argc, argv, "Want: uniaxialMaterial Clough2 tag? ...");
}

int parsePinch1(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &, Domain *,
                UniaxialMaterial *&) {
    // This type checks 19 reals, three more than the other refused types, so it needs at least 22
    // words.
    return parseUnlinkedBrelo<classTags::uniaxial::BreloPinch1Material, 19>(
        argc, argv, "Want: uniaxialMaterial Pinch1 tag? ...");
}

// The refused types keep their rows so that their words reach parseUnlinkedBrelo and its specific
// message.
const UniaxialMaterialParserRow breloRows[] = {
    {"Hardening2", parseBreloHardening}, {"Hardening02", parseBreloHardening},
    {"BiLinear", parseBilinear},         {"Clough1", parseClough1},
    {"Clough2", parseClough2},           {"Pinch1", parsePinch1},
};

} // namespace

// The row arrays and parsers above are local to this source file; these two tables are the way
// other code reaches them, so a new type word takes a row in one of the arrays.
const UniaxialMaterialTable torvaneMaterialParsers = torvaneRows;
const UniaxialMaterialTable breloMaterialParsers = breloRows;
