/*
 * Turns a uniaxialMaterial command into a material held by the builder. The dispatcher looks up
 * the type word in its own table; a match runs one parse function through an adapter, which gives
 * it a Words object for reading and reporting, and other type words are offered to further tables
 * in turn. A parse function checks the words in order, writes its message on a refusal and makes
 * the material last, so a refusal has nothing to free. The adapter then names the words left
 * unread, and the dispatcher hands the material to the builder or deletes it if the builder
 * refuses it.
 */
#include "interpreter/parsers/UniaxialMaterialCommand.h"

#include <cmath>
#include <vector>

#include "core/MessageStream.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/builder/TypeWords.h"
#include "interpreter/parsers/ParserSupport.h"
#include "material/uniaxial/BarSlipMaterial.h"
#include "material/uniaxial/BoucWenMaterial.h"
#include "material/uniaxial/CableMaterial.h"
#include "material/uniaxial/Concrete01.h"
#include "material/uniaxial/ENTMaterial.h"
#include "material/uniaxial/EPPGapMaterial.h"
#include "material/uniaxial/ElasticMaterial.h"
#include "material/uniaxial/ElasticPPMaterial.h"
#include "material/uniaxial/FatigueMaterial.h"
#include "material/uniaxial/HardeningMaterial.h"
#include "material/uniaxial/HystereticMaterial.h"
#include "material/uniaxial/MinMaxMaterial.h"
#include "material/uniaxial/ParallelMaterial.h"
#include "material/uniaxial/PathIndependentMaterial.h"
#include "material/uniaxial/Pinching4Material.h"
#include "material/uniaxial/SeriesMaterial.h"
#include "material/uniaxial/Steel01.h"
#include "material/uniaxial/ViscousMaterial.h"

using parsers::isWord;
using parsers::readDouble;
using parsers::readInt;

namespace {

// The words of one command and the pieces its messages end with: a failed
// word writes its own first piece, then the trailer and the tag. It keeps
// which words were read, so that a material that was built can name the
// words it did not read, with the form that reads them.
class Words {
public:
    // There is one flag for each word, all false at first. A negative argc is taken as zero, as it
    // would otherwise turn into a huge size.
    Words(int argc, const char **argv)
        : argc(argc), argv(argv), read(static_cast<size_t>(argc > 0 ? argc : 0), false) {}

    // Too few (or too many) words: the header, the echo of the command and
    // the usage text.
    int insufficient(const char *usage, const char *header = "WARNING insufficient arguments\n",
                     bool endLine = true) const {
        *consoleStream << header;
        printInputCommand(argc, argv);
        *consoleStream << usage;
        // Hysteretic and Pinching4 pass false, and their usage text then ends without a newline.
        if (endLine)
            *consoleStream << "\n";
        return TCL_ERROR;
    }

    // The tag is word 2 in each uniaxial command. The failure message names no tag, since none
    // could be read; once this has succeeded, the other messages can quote it.
    bool readTag(const char *message) {
        mark(2);
        if (readInt(argv[2], tag))
            return true;
        *consoleStream << message << "\n";
        return false;
    }

    // Writes the first piece, the trailer and the tag; always false.
    bool fail(const char *first, const char *trailer) const {
        *consoleStream << first << trailer << tag << "\n";
        return false;
    }

    // The same, as the command's result.
    int refuse(const char *first, const char *trailer) const {
        fail(first, trailer);
        return TCL_ERROR;
    }

    // The index is not compared with argc before argv is read, so the caller must have checked the
    // count or tested it in the same condition. The result is a bool so that several reads can be
    // chained with ||, where the first failure stops the rest and just one message appears.
    bool real(int index, const char *name, const char *trailer, double &value) {
        mark(index);
        if (readDouble(argv[index], value))
            return true;
        *consoleStream << "WARNING invalid " << name << "\n" << trailer << tag << "\n";
        return false;
    }

    // Works as real() does, with the same demand on the index, for tags and counts.
    bool integer(int index, const char *name, const char *trailer, int &value) {
        mark(index);
        if (readInt(argv[index], value))
            return true;
        *consoleStream << "WARNING invalid " << name << "\n" << trailer << tag << "\n";
        return false;
    }

    // Reads names.size() reals from word `first` on, in order.
    bool reals(int first, const std::vector<const char *> &names, const char *trailer,
               std::vector<double> &values) {
        // The vector is sized first so that each value has its place: names[i] is read from word
        // first + i into values[i]. With first = 3 and four names, words 3 to 6 become values 0 to
        // 3. The order of the names therefore fixes what every later v[...] means. After a failure
        // the remaining values are still zero.
        values.assign(names.size(), 0.0);
        for (size_t i = 0; i < names.size(); i++)
            if (!real(first + static_cast<int>(i), names[i], trailer, values[i]))
                return false;
        return true;
    }

    // A word the material takes (a keyword, an option's value).
    void mark(int index) {
        // An index outside the command is passed over quietly, so marking by itself cannot write
        // beyond the flags.
        if (index >= 0 && index < argc)
            read[static_cast<size_t>(index)] = true;
    }

    // The form the material was read by; `why` says why words are left.
    void form(const char *syntaxOfForm, const char *whyLeft = noMoreWords) {
        // The pointers are stored and the text is not copied, so it must outlive this object; the
        // parsers pass string literals.
        syntax = syntaxOfForm;
        why = whyLeft;
    }

    // Names the words after the tag that were not read, if any.
    void warnUnread() const {
        // A parser that never called form() gets no warning. Those are the ones whose count check
        // already fixes which words exist, such as Elastic or Cable, and Parallel and Series,
        // which read every word.
        if (syntax == nullptr)
            return;
        std::vector<int> unread;
        // The search starts after the tag. This matters for Viscous and PathIndependent, which
        // read word 2 without marking it.
        for (int i = 3; i < argc; i++)
            if (!read[static_cast<size_t>(i)])
                unread.push_back(i);
        warnIgnoredWords(argv, tag, unread, why, syntax);
    }

    const int argc;
    const char **const argv;
    // Public and writable because Viscous, PathIndependent and BarSlip read the tag straight into
    // it. It is zero until then.
    int tag = 0;

private:
    // One flag for each word of argv, set by mark().
    std::vector<bool> read;
    // Null until form() is called, which keeps warnUnread() silent.
    const char *syntax = nullptr;
    const char *why = noMoreWords;
};

// A component that cannot be copied would end the program in the wrapping
// material's constructor; it is refused here instead.
bool canCopy(UniaxialMaterial &material) {
    // The copy is made just to see whether it can be made, and is deleted at once. The caller goes
    // on with the original.
    UniaxialMaterial *copy = material.getCopy();
    if (copy == nullptr)
        return false;
    delete copy;
    return true;
}

// The count is limited on both sides, so no word can be left over and form() is not needed.
int parseElastic(Words &w, UniaxialMaterial *&theMaterial) {
    if (w.argc < 4 || w.argc > 5)
        return w.insufficient("Want: uniaxialMaterial Elastic tag? E? <eta?>",
                              "WARNING invalid number of arguments\n");
    if (!w.readTag("WARNING invalid uniaxialMaterial Elastic tag"))
        return TCL_ERROR;
    double E = 0.0;
    double eta = 0.0;
    // "uniaxiaMaterial" after E (but not after eta): kept as specified.
    if (!w.real(3, "E", "uniaxiaMaterial Elastic: ", E))
        return TCL_ERROR;
    // The count is tested first because word 4 does not exist in the short form; eta then stays
    // zero.
    if (w.argc == 5 && !w.real(4, "eta", "uniaxialMaterial Elastic: ", eta))
        return TCL_ERROR;
    theMaterial = new ElasticMaterial(w.tag, E, eta);
    return TCL_OK;
}

// The count has just a lower limit, so longer commands are accepted and the words from 4 on are
// named in the warning.
int parseENT(Words &w, UniaxialMaterial *&theMaterial) {
    if (w.argc < 4)
        return w.insufficient("Want: uniaxialMaterial ENT tag? E?",
                              "WARNING invalid number of arguments\n");
    if (!w.readTag("WARNING invalid uniaxialMaterial ENT tag"))
        return TCL_ERROR;
    double E = 0.0;
    // "uniaxiaMaterial": kept as specified.
    if (!w.real(3, "E", "uniaxiaMaterial ENT: ", E))
        return TCL_ERROR;
    w.form("tag? E?");
    theMaterial = new ENTMaterial(w.tag, E);
    return TCL_OK;
}

// Takes E and epsy, or those two with eyn and ez. The number of words decides which constructor is
// used.
int parseElasticPP(Words &w, UniaxialMaterial *&theMaterial) {
    if (w.argc < 5)
        return w.insufficient("Want: uniaxialMaterial ElasticPP tag? E? epsy?");
    if (!w.readTag("WARNING invalid uniaxialMaterial ElasticPP tag"))
        return TCL_ERROR;
    const char *trailer = "uniaxialMaterial ElasticPP: ";
    double E = 0.0;
    double ep = 0.0;
    if (!w.real(3, "E", trailer, E) || !w.real(4, "epsy", trailer, ep))
        return TCL_ERROR;
    // A single sixth word is not the pair eyn ez and is ignored.
    w.form("tag? E? epsy? <eyn? ez?>",
           w.argc == 6 ? "eyn and ez are read both or neither" : noMoreWords);
    // For "uniaxialMaterial ElasticPP 1 200 0.002 -0.002" argc is 6: the short constructor is used
    // and word 5 is named as ignored. From seven words on the pair is read, and words after it are
    // ignored.
    if (w.argc >= 7) {
        double eyn = 0.0;
        double ez = 0.0;
        if (!w.real(5, "eyn", trailer, eyn) || !w.real(6, "ez", trailer, ez))
            return TCL_ERROR;
        theMaterial = new ElasticPPMaterial(w.tag, E, ep, eyn, ez);
    } else {
        theMaterial = new ElasticPPMaterial(w.tag, E, ep);
    }
    return TCL_OK;
}

// The three numbers are read before any of them is judged, so a word that is not a number is
// reported ahead of a zero E or fy.
int parseElasticPPGap(Words &w, UniaxialMaterial *&theMaterial) {
    if (w.argc < 6)
        return w.insufficient("Want: uniaxialMaterial ElasticPPGap tag? E? fy? gap? <damage>");
    if (!w.readTag("WARNING invalid uniaxialMaterial ElasticPPGap tag"))
        return TCL_ERROR;
    const char *trailer = "uniaxialMaterial ElasticPPGap: ";
    double E = 0.0;
    double fy = 0.0;
    double gap = 0.0;
    if (!w.real(3, "E", trailer, E) || !w.real(4, "fy", trailer, fy) ||
        !w.real(5, "gap", trailer, gap))
        return TCL_ERROR;
    // The gap material's yield strain is fy / E: neither may be zero.
    if (E == 0.0)
        return w.refuse("WARNING invalid E (must not be zero)\n", trailer);
    if (fy == 0.0)
        return w.refuse("WARNING invalid fy (must not be zero)\n", trailer);
    // The keyword counts only directly after gap. Another word there gives damage = 0 and stays
    // unmarked, so the warning names it.
    int damage = (w.argc > 6 && isWord(w.argv[6], "damage")) ? 1 : 0;
    // Comparing a word does not mark it, unlike real() and integer(), so without this line the
    // accepted keyword would be reported as ignored.
    if (damage == 1)
        w.mark(6);
    w.form("tag? E? fy? gap? <damage>", "only the word damage may follow gap");
    theMaterial = new EPPGapMaterial(w.tag, E, fy, gap, damage);
    return TCL_OK;
}

// Words 3 to 6 become v[0] to v[3] in the order of the names, which is also the order of the
// constructor's arguments.
int parseHardening(Words &w, UniaxialMaterial *&theMaterial) {
    if (w.argc < 7)
        return w.insufficient(
            "Want: uniaxialMaterial Hardening tag? E? sigmaY? H_iso? H_kin? <eta?>");
    if (!w.readTag("WARNING invalid uniaxialMaterial Hardening tag"))
        return TCL_ERROR;
    const char *trailer = "uniaxialMaterial Hardening: ";
    std::vector<double> v;
    if (!w.reals(3, {"E", "sigmaY", "H_iso", "H_kin"}, trailer, v))
        return TCL_ERROR;
    double eta = 0.0;
    // The optional eta is word 7, present from eight words on. Without it the material gets eta =
    // 0.
    if (w.argc > 7 && !w.real(7, "eta", trailer, eta))
        return TCL_ERROR;
    w.form("tag? E? sigmaY? H_iso? H_kin? <eta?>");
    theMaterial = new HardeningMaterial(w.tag, v[0], v[1], v[2], v[3], eta);
    return TCL_OK;
}

// Nine numbers fill words 3 to 11. The tolerance and the iteration limit follow by position, so
// the limit cannot be given without the tolerance.
int parseBoucWen(Words &w, UniaxialMaterial *&theMaterial) {
    if (w.argc < 12)
        return w.insufficient("Want: uniaxialMaterial BoucWen tag? alpha? ko? n? gamma?\n beta? "
                              "Ao? deltaA? deltaNu? deltaEta?");
    if (!w.readTag("WARNING invalid uniaxialMaterial BoucWen tag"))
        return TCL_ERROR;
    const char *trailer = "uniaxialMaterial BoucWen: ";
    std::vector<double> v;
    if (!w.reals(3, {"alpha", "ko", "n", "gamma", "beta", "Ao", "deltaA", "deltaNu", "deltaEta"},
                 trailer, v))
        return TCL_ERROR;
    // These defaults hold for a command of twelve words. The check further down is written as
    // !(tolerance > 0.0) so that a NaN, which compares false with everything, is refused as well;
    // infinity needs its own test.
    double tolerance = 1.0e-8;
    int maxNumIter = 20;
    // Each optional word is read once the count shows that it exists: word 12 needs thirteen words
    // and word 13 needs fourteen.
    if (w.argc >= 13 && !w.real(12, "tolerance", trailer, tolerance))
        return TCL_ERROR;
    if (w.argc >= 14 && !w.integer(13, "maxNumIter", trailer, maxNumIter))
        return TCL_ERROR;
    // The Newton iteration on z ends when a step falls below the tolerance
    // or after maxNumIter steps, at every trial strain: a tolerance that is
    // not positive is never met, and without a single step the stress would
    // stay that of the strain before. Any larger limit is the user's.
    if (!(tolerance > 0.0) || !std::isfinite(tolerance)) {
        *consoleStream << "WARNING uniaxialMaterial BoucWen " << w.tag << ": tolerance "
                       << tolerance << " must be a positive number\n";
        return TCL_ERROR;
    }
    // Runs for the default too, which passes; a given 0 or a negative number is refused before the
    // material is made.
    if (maxNumIter < 1) {
        *consoleStream << "WARNING uniaxialMaterial BoucWen " << w.tag << ": maxNumIter "
                       << maxNumIter << " must be at least 1\n";
        return TCL_ERROR;
    }
    w.form("tag? alpha? ko? n? gamma? beta? Ao? deltaA? deltaNu? deltaEta? <tolerance? "
           "<maxNumIter?>>");
    theMaterial = new BoucWenMaterial(w.tag, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8],
                                      tolerance, maxNumIter);
    return TCL_OK;
}

// Parallel and Series: every word after the tag names a component.
int parseCombination(Words &w, TclModelBuilder &builder, bool parallel,
                     UniaxialMaterial *&theMaterial) {
    // The smallest command names one component, so the number of components below is at least one.
    if (w.argc < 4)
        return w.insufficient(parallel ? "Want: uniaxialMaterial Parallel tag? tag1? tag2? ..."
                                       : "Want: uniaxialMaterial Series tag? tag1? tag2? ...");
    if (!w.readTag(parallel ? "WARNING invalid uniaxialMaterial Parallel tag"
                            : "WARNING invalid uniaxialMaterial Series tag"))
        return TCL_ERROR;
    const char *trailer = parallel ? "uniaxialMaterial Parallel: " : "uniaxialMaterial Series: ";

    // Command word, type word and tag are not components. "uniaxialMaterial Parallel 9 1 2 3" has
    // six words and so three components.
    int numMaterials = w.argc - 3;
    // The pointers come from the builder, which this function looks them up in, and they are not
    // deleted here. They keep the order of the words, and a tag given twice appears twice.
    std::vector<UniaxialMaterial *> components(numMaterials, nullptr);
    for (int i = 0; i < numMaterials; i++) {
        int componentTag = 0;
        if (!w.integer(3 + i, "component tag", trailer, componentTag))
            return TCL_ERROR;
        components[i] = builder.getUniaxialMaterial(componentTag);
        if (components[i] == nullptr) {
            *consoleStream << "WARNING component material does not exist\n"
                           << "Component material: ";
            // Parallel repeats the word as it was typed, while Series prints the number that was
            // read from it.
            if (parallel)
                *consoleStream << w.argv[3 + i];
            else
                *consoleStream << componentTag;
            *consoleStream << "\n" << trailer << w.tag << "\n";
            return TCL_ERROR;
        }
        // Every component is tried before the wrapping material is made, so the constructor is not
        // reached with one that failed.
        if (!canCopy(*components[i])) {
            *consoleStream << "WARNING component material could not be copied\n"
                           << "Component material: " << componentTag << "\n"
                           << trailer << w.tag << "\n";
            return TCL_ERROR;
        }
    }
    // The last two arguments for Series are fixed here and cannot be set from a script.
    if (parallel)
        theMaterial = new ParallelMaterial(w.tag, numMaterials, components.data());
    else
        theMaterial = new SeriesMaterial(w.tag, numMaterials, components.data(), 1, 1.0e-10);
    return TCL_OK;
}

// Takes fy, E0 and b, then either none or all four of the hardening parameters.
int parseSteel01(Words &w, UniaxialMaterial *&theMaterial) {
    if (w.argc < 6)
        return w.insufficient("Want: uniaxialMaterial Steel01 tag? fy? E0? b? <a1? a2? a3? a4?>");
    if (!w.readTag("WARNING invalid uniaxialMaterial Steel01 tag"))
        return TCL_ERROR;
    const char *trailer = "uniaxialMaterial Steel01: ";
    std::vector<double> v;
    if (!w.reals(3, {"fy", "E0", "b"}, trailer, v))
        return TCL_ERROR;
    // The defaults switch the isotropic shift off: a1 and a3 are zero, and the positive a2 and a4
    // pass the checks below in any case.
    double a[4] = {0.0, 55.0, 0.0, 55.0};
    if (w.argc > 6) {
        // Seven to nine words mean a list broken off in the middle, which is refused instead of
        // filled up with defaults. Ten words reach index 9, the last one read here.
        if (w.argc < 10)
            return w.refuse("WARNING insufficient number of hardening parameters\n", trailer);
        std::vector<double> hardening;
        if (!w.reals(6, {"a1", "a2", "a3", "a4"}, trailer, hardening))
            return TCL_ERROR;
        for (int i = 0; i < 4; i++)
            a[i] = hardening[i];
    }
    // The isotropic shift measures the plastic excursion in units of a2 (or
    // a4) yield strains: with a1 (or a3) acting, the unit must be positive.
    if (a[0] != 0.0 && a[1] <= 0.0)
        return w.refuse("WARNING invalid a2 (must be positive when a1 is not zero)\n", trailer);
    // With a3 = 0.02 and a4 = 0 the command is refused; with a3 = 0 the same a4 passes, since the
    // shift then does not act. The checks for a1 and a2 work alike.
    if (a[2] != 0.0 && a[3] <= 0.0)
        return w.refuse("WARNING invalid a4 (must be positive when a3 is not zero)\n", trailer);
    w.form("tag? fy? E0? b? <a1? a2? a3? a4?>");
    theMaterial = new Steel01(w.tag, v[0], v[1], v[2], a[0], a[1], a[2], a[3]);
    return TCL_OK;
}

// The four numbers go on in the order read, as v[0] to v[3]. Their signs are not changed here.
int parseConcrete01(Words &w, UniaxialMaterial *&theMaterial) {
    if (w.argc < 7)
        return w.insufficient("Want: uniaxialMaterial Concrete01 tag? fpc? epsc0? fpcu? epscu?");
    if (!w.readTag("WARNING invalid uniaxialMaterial Concrete01 tag"))
        return TCL_ERROR;
    const char *trailer = "Concrete01 material: ";
    std::vector<double> v;
    if (!w.reals(3, {"fpc", "epsc0", "fpcu", "epscu"}, trailer, v))
        return TCL_ERROR;
    // The initial modulus is 2 fpc / epsc0.
    if (v[1] == 0.0)
        return w.refuse("WARNING invalid epsc0 (must not be zero)\n", trailer);
    w.form("tag? fpc? epsc0? fpcu? epscu?");
    theMaterial = new Concrete01(w.tag, v[0], v[1], v[2], v[3]);
    return TCL_OK;
}

// The number of words picks the form. Three leading words and twelve numbers make 15, sixteen
// numbers make 19, and a closing beta adds one to either, giving 16 or 20. Other counts are
// refused, so no word is left over.
int parseHysteretic(Words &w, UniaxialMaterial *&theMaterial) {
    int argc = w.argc;
    if (argc != 15 && argc != 16 && argc != 19 && argc != 20)
        return w.insufficient("Want: uniaxialMaterial Hysteretic tag? mom1p? rot1p? mom2p? rot2p? "
                              "<mom3p? rot3p?> \nmom1n? rot1n? mom2n? rot2n? <mom3n? rot3n?> "
                              "pinchX? pinchY? damfc1? damfc2? <beta?>",
                              "WARNING insufficient arguments\n", false);
    if (!w.readTag("WARNING invalid uniaxialMaterial Hysteretic tag"))
        return TCL_ERROR;
    const char *trailer = "Hysteretic material: ";
    // Nineteen and twenty are the counts with a third point on each side of the backbone.
    bool threePoint = argc >= 19;
    std::vector<const char *> names;
    if (threePoint)
        names = {"mom1p", "rot1p", "mom2p", "rot2p", "mom3p",  "rot3p",  "mom1n",  "rot1n",
                 "mom2n", "rot2n", "mom3n", "rot3n", "pinchX", "pinchY", "damfc1", "damfc2"};
    else
        names = {"mom1p", "rot1p", "mom2p",  "rot2p",  "mom1n",  "rot1n",
                 "mom2n", "rot2n", "pinchX", "pinchY", "damfc1", "damfc2"};
    // Moments and rotations alternate, so the rotations sit at odd places: v[1], v[3], v[5] on the
    // positive side and v[7], v[9], v[11] on the negative one. In the two-point form they are
    // v[1], v[3] and v[5], v[7], and the check adds the midpoints itself: 0.01 and 0.03 are tested
    // as 0.01, 0.02, 0.03.
    std::vector<double> v;
    if (!w.reals(3, names, trailer, v))
        return TCL_ERROR;
    double beta = 0.0;
    // Beta is the last word in both forms, word 15 of 16 or word 19 of 20, hence the index from
    // the end.
    if ((argc == 16 || argc == 20) && !w.real(argc - 1, "beta", trailer, beta))
        return TCL_ERROR;

    // The backbone must be one-to-one: finite rotations strictly growing
    // away from zero on both sides. The two-point form is checked with the
    // midpoints the material makes of it, which an infinite end would make
    // equal to that end.
    bool unique = threePoint ? HystereticMaterial::isOneToOne(v[1], v[3], v[5], v[7], v[9], v[11])
                             : HystereticMaterial::isOneToOne(v[1], 0.5 * (v[1] + v[3]), v[3], v[5],
                                                              0.5 * (v[5] + v[7]), v[7]);
    if (!unique)
        return w.refuse("HystereticMaterial::HystereticMaterial -- input backbone is not unique "
                        "(one-to-one)\n",
                        trailer);

    // The numbers after the backbone start at v[12] in the three-point form and at v[8] in the
    // two-point form. A change to the name lists has to be followed in both calls and in the check
    // above.
    if (threePoint)
        theMaterial =
            new HystereticMaterial(w.tag, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8],
                                   v[9], v[10], v[11], v[12], v[13], v[14], v[15], beta);
    else
        theMaterial = new HystereticMaterial(w.tag, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7],
                                             v[8], v[9], v[10], v[11], beta);
    return TCL_OK;
}

// The tag is read directly and not through readTag(), because its refusal is worded with the
// trailer like the other messages of this material.
int parseViscous(Words &w, UniaxialMaterial *&theMaterial) {
    if (w.argc < 5)
        return w.insufficient("Want: uniaxialMaterial Viscous tag? C? alpha?");
    const char *trailer = "Viscous material: ";
    if (!readInt(w.argv[2], w.tag))
        return w.refuse("WARNING invalid tag\n", trailer);
    double C = 0.0;
    double alpha = 0.0;
    if (!w.real(3, "C", trailer, C) || !w.real(4, "alpha", trailer, alpha))
        return TCL_ERROR;
    w.form("tag? C? alpha?");
    // Both numbers go to the constructor as given; no range is checked here.
    theMaterial = new ViscousMaterial(w.tag, C, alpha);
    return TCL_OK;
}

// Wraps one material that the builder already knows, so the component has to be defined by an
// earlier command.
int parsePathIndependent(Words &w, TclModelBuilder &builder, UniaxialMaterial *&theMaterial) {
    if (w.argc < 4)
        return w.insufficient("Want: uniaxialMaterial PathIndependent tag? matTag?");
    const char *trailer = "PathIndependent material: ";
    if (!readInt(w.argv[2], w.tag))
        return w.refuse("WARNING invalid tag\n", trailer);
    int matTag = 0;
    if (!w.integer(3, "matTag", trailer, matTag))
        return TCL_ERROR;
    UniaxialMaterial *material = builder.getUniaxialMaterial(matTag);
    if (material == nullptr) {
        *consoleStream << "WARNING material does not exist\n"
                       << "material: " << matTag << "\nuniaxialMaterial PathIndependent: " << w.tag
                       << "\n";
        return TCL_ERROR;
    }
    // Tested before the wrapper is made, for the reason given at canCopy().
    if (!canCopy(*material)) {
        *consoleStream << "WARNING material could not be copied\n"
                       << "material: " << matTag << "\nuniaxialMaterial PathIndependent: " << w.tag
                       << "\n";
        return TCL_ERROR;
    }
    w.form("tag? matTag?");
    // The component is passed by reference and is not deleted here.
    theMaterial = new PathIndependentMaterial(w.tag, *material);
    return TCL_OK;
}

// The options of MinMax and Fatigue: a name takes the next word as its
// value, anything else is skipped (and named once the material stands),
// the last value wins.
struct Option {
    // The whole word, with its leading dash.
    const char *name;
    const char *message; // first piece when the value is missing or bad
    // Points to a variable of the calling parser, which holds the default until the option is met.
    double *value;
};

// Walks the words after the component tag and writes the values through the pointers in the
// options. For "MinMax 1 2 -min -0.01 foo -max 0.02" words 4 and 5 are taken, word 6 matches no
// name and stays unmarked, and words 7 and 8 are taken; the warning later names foo. False means a
// message has been written.
bool scanOptions(Words &w, const char *trailer, const std::vector<Option> &options) {
    for (int i = 4; i < w.argc; i++) {
        for (const Option &option : options) {
            if (!isWord(w.argv[i], option.name))
                continue;
            // A name that is the last word has no value. That is tested first, so argv is not read
            // past its end, and it is reported like a value that is not a number.
            if (i + 1 >= w.argc || !readDouble(w.argv[i + 1], *option.value))
                return w.fail(option.message, trailer);
            // The value was read without real(), so the name and the value are both marked by
            // hand.
            w.mark(i);
            w.mark(i + 1);
            // Together with the loop's own step this moves past the value, so a value is not
            // compared with the option names.
            i++;
            break;
        }
    }
    return true;
}

// Null means the command is refused and the message is out, so the caller just returns. A pointer
// that is returned comes from the builder and must not be deleted by the caller.
UniaxialMaterial *findComponent(const Words &w, TclModelBuilder &builder, int matTag,
                                const char *trailer) {
    UniaxialMaterial *material = builder.getUniaxialMaterial(matTag);
    if (material == nullptr) {
        *consoleStream << "WARNING component material does not exist\n"
                       << "Component material: " << matTag << "\n"
                       << trailer << w.tag << "\n";
        return nullptr;
    }
    if (!canCopy(*material)) {
        *consoleStream << "WARNING component material could not be copied\n"
                       << "Component material: " << matTag << "\n"
                       << trailer << w.tag << "\n";
        return nullptr;
    }
    return material;
}

// The options are scanned before the component is looked up, so a bad option value is reported
// ahead of a missing material.
int parseMinMax(Words &w, TclModelBuilder &builder, UniaxialMaterial *&theMaterial) {
    if (w.argc < 4)
        return w.insufficient("Want: uniaxialMaterial MinMax tag? matTag? <-min min?> <-max max?>");
    if (!w.readTag("WARNING invalid uniaxialMaterial MinMax tag"))
        return TCL_ERROR;
    const char *trailer = "uniaxialMaterial MinMax: ";
    int matTag = 0;
    if (!w.integer(3, "component tag", trailer, matTag))
        return TCL_ERROR;
    // The defaults are so large that a side without its option is in practice unlimited. One
    // option can be given without the other.
    double minStrain = -1.0e16;
    double maxStrain = 1.0e16;
    if (!scanOptions(w, trailer,
                     {{"-min", "WARNING invalid min\n", &minStrain},
                      {"-max", "WARNING invalid max\n", &maxStrain}}))
        return TCL_ERROR;
    UniaxialMaterial *material = findComponent(w, builder, matTag, trailer);
    if (material == nullptr)
        return TCL_ERROR;
    w.form("tag? matTag? <-min min?> <-max max?>",
           "the options are -min and -max, each with a value");
    theMaterial = new MinMaxMaterial(w.tag, *material, minStrain, maxStrain);
    return TCL_OK;
}

// Follows the same steps as parseMinMax(), with four options that each keep their default when
// left out.
int parseFatigue(Words &w, TclModelBuilder &builder, UniaxialMaterial *&theMaterial) {
    if (w.argc < 4)
        return w.insufficient("Want: uniaxialMaterial Fatigue tag? matTag?");
    if (!w.readTag("WARNING invalid uniaxialMaterial Fatigue tag"))
        return TCL_ERROR;
    const char *trailer = "uniaxialMaterial Fatigue: ";
    int matTag = 0;
    if (!w.integer(3, "component tag", trailer, matTag))
        return TCL_ERROR;
    double Dmax = 1.0;
    double Nf = 500000.0;
    double E0 = 0.0005;
    // About -0.433. The other three defaults are plain numbers, and a script can replace each of
    // the four separately.
    double FE = -1.0 / 2.31;
    // These texts end without a newline, unlike those of MinMax, so the trailer and the tag follow
    // on the same line.
    if (!scanOptions(w, trailer,
                     {{"-Dmax", "WARNING invalid Dmax -", &Dmax},
                      {"-Nf", "WARNING invalid Nf -", &Nf},
                      {"-E0", "WARNING invalid E0 -", &E0},
                      {"-FE", "WARNING invalid FE -", &FE}}))
        return TCL_ERROR;
    UniaxialMaterial *material = findComponent(w, builder, matTag, trailer);
    if (material == nullptr)
        return TCL_ERROR;
    w.form("tag? matTag? <-Dmax Dmax?> <-Nf Nf?> <-E0 E0?> <-FE FE?>",
           "the options are -Dmax, -Nf, -E0 and -FE, each with a value");
    theMaterial = new FatigueMaterial(w.tag, *material, Dmax, Nf, E0, FE);
    return TCL_OK;
}

// The count must be exact, so no word can be left unread and form() is not called.
int parseCable(Words &w, UniaxialMaterial *&theMaterial) {
    if (w.argc != 7)
        return w.insufficient(
            "Want: uniaxialMaterial Cable tag? Prestress? E? effUnitWeight? L_element?>",
            "WARNING invalid number of arguments\n");
    if (!w.readTag("WARNING invalid uniaxialMaterial Cable tag"))
        return TCL_ERROR;
    // "uniaxiaMaterial": kept as specified.
    const char *trailer = "uniaxiaMaterial Cable: ";
    double prestress = 0.0;
    double E = 0.0;
    double unitWeight = 0.0;
    double length = 0.0;
    if (!w.real(3, "Prestress", trailer, prestress) || !w.real(4, "E", trailer, E) ||
        !w.real(5, "unit weight", trailer, unitWeight))
        return TCL_ERROR;
    // Read directly because the message for the length is worded differently and names no tag. The
    // word stays unmarked, which has no effect here as there is no form() call.
    if (!readDouble(w.argv[6], length)) {
        *consoleStream << "WARNING invalid uniaxialMaterial Cable Length "
                       << "\n";
        return TCL_ERROR;
    }
    // The cable's tangent divides by the prestress.
    if (prestress == 0.0)
        return w.refuse("WARNING invalid Prestress (must not be zero)\n", trailer);
    // The check above is for exactly zero; a prestress of either sign goes on to the constructor.
    theMaterial = new CableMaterial(w.tag, prestress, E, unitWeight, length);
    return TCL_OK;
}

// The 22 numbers shared by the long forms of Pinching4 and BarSlip. The order is a contract:
// places 0 to 2 are for the positive side, 3 to 5 for the negative side and 6 to 21 are the gamma
// values. parsePinching4() cuts the list at 3 and 6, and both parsers pass the values on by index,
// so a name added or moved here changes both.
const std::vector<const char *> pinchingRatioNames = {
    "rDispP",  "rForceP", "uForceP",     "rDispN",      "rForceN",     "uForceN",
    "gammaK1", "gammaK2", "gammaK3",     "gammaK4",     "gammaKLimit", "gammaD1",
    "gammaD2", "gammaD3", "gammaD4",     "gammaDLimit", "gammaF1",     "gammaF2",
    "gammaF3", "gammaF4", "gammaFLimit", "gammaE"};

// The long form has 16 backbone numbers and all 22 ratios, 3 + 16 + 22 = 41 words. The short form
// gives the positive side alone, 8 backbone numbers and 19 ratios, so 3 + 8 + 19 = 30 words.
int parsePinching4(Words &w, UniaxialMaterial *&theMaterial) {
    int argc = w.argc;
    if (argc != 41 && argc != 30)
        return w.insufficient(
            "Want: uniaxialMaterial Pinching4 tag? stress1p? strain1p? stress2p? strain2p? "
            "stress3p? strain3p? stress4p? strain4p? \nstress1n? strain1n? stress2n? strain2n? "
            "stress3n? strain3n? stress4n? strain4n? rDispP? rForceP? uForceP? \nrDispN? "
            "rForceN? uForceN? gammaK1? gammaK2? gammaK3? gammaK4? gammaKLimit? gammaD1? "
            "gammaD2? gammaD3? gammaD4? \ngammaDLimit? gammaF1? gammaF2? gammaF3? gammaF4? "
            "gammaFLimit? gammaE? ",
            "WARNING insufficient arguments\n", false);
    if (!w.readTag("WARNING invalid uniaxialMaterial Pinching4 tag"))
        return TCL_ERROR;
    const char *trailer = "Pinching4 material: ";
    // The list is put together in the order of the words, since reals() ties each name to a place.
    // The eight positive backbone numbers come first in both forms.
    std::vector<const char *> names = {"stress1p", "strain1p", "stress2p", "strain2p",
                                       "stress3p", "strain3p", "stress4p", "strain4p"};
    bool full = argc == 41;
    if (full) {
        for (const char *name : {"stress1n", "strain1n", "stress2n", "strain2n", "stress3n",
                                 "strain3n", "stress4n", "strain4n"})
            names.push_back(name);
        names.insert(names.end(), pinchingRatioNames.begin(), pinchingRatioNames.end());
    } else {
        // The short form has no rDispN, rForceN and uForceN, so places 3 to 5 are left out: three
        // names and then sixteen, which with the eight above make v[0] to v[26].
        names.insert(names.end(), pinchingRatioNames.begin(), pinchingRatioNames.begin() + 3);
        names.insert(names.end(), pinchingRatioNames.begin() + 6, pinchingRatioNames.end());
    }
    std::vector<double> v;
    if (!w.reals(3, names, trailer, v))
        return TCL_ERROR;

    // The backbone must be one-to-one: strains positive on the positive side
    // and negative on the negative one.
    bool unique = v[1] > 0.0 && v[3] > 0.0 && v[5] > 0.0 && v[7] > 0.0;
    // Places 9 to 15 hold negative strains in the long form only. In the short form v[9] is
    // already rForceP, so testing it here would refuse good input.
    if (full)
        unique = unique && v[9] < 0.0 && v[11] < 0.0 && v[13] < 0.0 && v[15] < 0.0;
    // A strain of zero fails these tests, and so does a NaN, because every comparison with it is
    // false.
    if (!unique)
        return w.refuse("ERROR: -- input backbone is not unique (one-to-one) , "
                        "Pinching4Material::Pinching4Material\n",
                        trailer);

    // The two forms call constructors with different numbers of arguments, 38 values or 27 after
    // the tag. The indices follow the name list built above.
    if (full)
        theMaterial = new Pinching4Material(w.tag, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7],
                                            v[8], v[9], v[10], v[11], v[12], v[13], v[14], v[15],
                                            v[16], v[17], v[18], v[19], v[20], v[21], v[22], v[23],
                                            v[24], v[25], v[26], v[27], v[28], v[29], v[30], v[31],
                                            v[32], v[33], v[34], v[35], v[36], v[37]);
    else
        theMaterial =
            new Pinching4Material(w.tag, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9],
                                  v[10], v[11], v[12], v[13], v[14], v[15], v[16], v[17], v[18],
                                  v[19], v[20], v[21], v[22], v[23], v[24], v[25], v[26]);
    return TCL_OK;
}

// Seven reals, the number of bars, width, depth and two closing words make 15 words with the
// leading three. The long form puts the 22 ratios between depth and the closing words, which gives
// 37.
int parseBarSlip(Words &w, UniaxialMaterial *&theMaterial) {
    int argc = w.argc;
    if (argc != 15 && argc != 37)
        return w.insufficient("Want: uniaxialMaterial BarSlip tag? fc? fy? Es? fu? Eh? db? ld? "
                              "nb? width? depth? bsflag? type?");
    const char *trailer = "BarSlip: ";
    if (!readInt(w.argv[2], w.tag))
        return w.refuse("WARNING invalid tag\n", trailer);

    std::vector<double> v;
    if (!w.reals(3, {"fc", "fy", "Es", "fu", "Eh", "db", "ld"}, trailer, v))
        return TCL_ERROR;
    int nb = 0;
    // Word 10 is the one whole number among the reals, so it is read apart and the reading goes on
    // at word 11.
    if (!w.integer(10, "nbars", trailer, nb))
        return TCL_ERROR;
    double width = 0.0;
    double depth = 0.0;
    if (!w.real(11, "width", trailer, width) || !w.real(12, "depth", trailer, depth))
        return TCL_ERROR;
    // Stays empty in the short form; its entries are used just in the long constructor call below.
    std::vector<double> ratios;
    // "bar-Slip material" for the 22 numbers of the long form: kept as specified.
    if (argc == 37 && !w.reals(13, pinchingRatioNames, "bar-Slip material: ", ratios))
        return TCL_ERROR;

    // The closing words are counted from the end, so the same lines serve both forms: words 13 and
    // 14 of 15, or 35 and 36 of 37.
    const char *bond = w.argv[argc - 2];
    // Strong becomes 0 and weak becomes 1. A word that is neither is refused, so the starting
    // value is not used as a default.
    int bsflag = 0;
    if (isWord(bond, "strong") || isWord(bond, "Strong"))
        bsflag = 0;
    else if (isWord(bond, "weak") || isWord(bond, "Weak"))
        bsflag = 1;
    else
        return w.refuse("WARNING invalid bond strength specified\n", trailer);

    const char *where = w.argv[argc - 1];
    // The constructor gets the place of the bar as a number: 0 for the top of a beam, 1 for the
    // bottom and 2 for a column.
    int type = 0;
    if (isWord(where, "beamtop") || isWord(where, "beamTop"))
        type = 0;
    else if (isWord(where, "beambot") || isWord(where, "beamBot") || isWord(where, "beambottom") ||
             isWord(where, "beamBottom"))
        type = 1;
    else if (isWord(where, "column"))
        type = 2;
    else
        return w.refuse("WARNING invalid location of bar specified\n", trailer);

    // The bond strengths grow with the square root of the concrete strength.
    if (v[0] <= 0.0)
        return w.refuse("WARNING invalid fc (must be positive)\n", trailer);

    // The long call places the ratios between depth and the two codes, in the order of
    // pinchingRatioNames.
    if (argc == 15)
        theMaterial = new BarSlipMaterial(w.tag, v[0], v[1], v[2], v[3], v[4], v[5], v[6], nb,
                                          width, depth, bsflag, type);
    else
        theMaterial = new BarSlipMaterial(
            w.tag, v[0], v[1], v[2], v[3], v[4], v[5], v[6], nb, width, depth, ratios[0], ratios[1],
            ratios[2], ratios[3], ratios[4], ratios[5], ratios[6], ratios[7], ratios[8], ratios[9],
            ratios[10], ratios[11], ratios[12], ratios[13], ratios[14], ratios[15], ratios[16],
            ratios[17], ratios[18], ratios[19], ratios[20], ratios[21], bsflag, type);
    return TCL_OK;
}

// The own words read their words through Words; these adapters give them
// the signature of every uniaxial table.
// A material that was built names the words it did not read.
template <int (*parse)(Words &, UniaxialMaterial *&)>
int ownWord(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &, Domain *,
            UniaxialMaterial *&theMaterial) {
    // Each command gets a fresh object, so neither the tag nor the marks carry over from one
    // command to the next.
    Words words(argc, argv);
    const int result = parse(words, theMaterial);
    // A refused command has already said why, and listing its unread words would mostly name those
    // the parser had not reached yet.
    if (result == TCL_OK && theMaterial != nullptr)
        words.warnUnread();
    return result;
}

// The same adapter for the parsers that look up other materials; they get the builder as well.
template <int (*parse)(Words &, TclModelBuilder &, UniaxialMaterial *&)>
int ownWordWithComponents(ClientData, Tcl_Interp *, int argc, const char **argv,
                          TclModelBuilder &builder, Domain *, UniaxialMaterial *&theMaterial) {
    Words words(argc, argv);
    const int result = parse(words, builder, theMaterial);
    if (result == TCL_OK && theMaterial != nullptr)
        words.warnUnread();
    return result;
}

// The adapter takes a function with three parameters, so this and parseSeries() each fix the flag
// that tells the two apart in parseCombination().
int parseParallel(Words &w, TclModelBuilder &builder, UniaxialMaterial *&theMaterial) {
    return parseCombination(w, builder, true, theMaterial);
}

// See parseParallel(); the false selects the Series material and its messages.
int parseSeries(Words &w, TclModelBuilder &builder, UniaxialMaterial *&theMaterial) {
    return parseCombination(w, builder, false, theMaterial);
}

// The own words, in the order the command compares them.
const UniaxialMaterialParserRow ownRows[] = {
    {"Elastic", ownWord<parseElastic>},
    {"ENT", ownWord<parseENT>},
    {"ElasticPP", ownWord<parseElasticPP>},
    {"ElasticPPGap", ownWord<parseElasticPPGap>},
    {"Hardening", ownWord<parseHardening>},
    {"BoucWen", ownWord<parseBoucWen>},
    {"Parallel", ownWordWithComponents<parseParallel>},
    {"Series", ownWordWithComponents<parseSeries>},
    {"Steel01", ownWord<parseSteel01>},
    {"Concrete01", ownWord<parseConcrete01>},
    {"Hysteretic", ownWord<parseHysteretic>},
    {"Viscous", ownWord<parseViscous>},
    {"PathIndependent", ownWordWithComponents<parsePathIndependent>},
    {"MinMax", ownWordWithComponents<parseMinMax>},
    {"Fatigue", ownWordWithComponents<parseFatigue>},
    {"Cable", ownWord<parseCable>},
    {"Pinching4", ownWord<parsePinching4>},
    {"BarSlip", ownWord<parseBarSlip>},
};

// A word none of the own words match is offered to the further parsers in
// this order; each checks the words before it looks at the type word, and
// the first that makes a material ends the chain.
const UniaxialMaterialTable *const furtherParserTables[] = {
    &torvaneMaterialParsers,
    &breloMaterialParsers,
    &pinchingMaterialParsers,
    &soilSpringMaterialParsers,
};

} // namespace

// The dispatcher and uniaxialMaterialTypeWords() both use this table, so a row added to ownRows is
// seen by both.
const UniaxialMaterialTable uniaxialMaterialParsers = ownRows;

// Returns TCL_OK only when the builder has taken the material. On the other paths a message is
// written and a material that was made is deleted here.
int TclModelBuilder_dispatchUniaxialMaterial(ClientData clientData, Tcl_Interp *interp, int argc,
                                             const char **argv, TclModelBuilder *theBuilder,
                                             Domain *theDomain) {
    // With three words the type and the tag exist. Parsers that go further check their own counts.
    if (argc < 3) {
        *consoleStream << "WARNING insufficient number of uniaxial material arguments\n"
                       << "Want: uniaxialMaterial type? tag? <specific material args>"
                       << "\n";
        return TCL_ERROR;
    }
    if (theBuilder == nullptr) {
        *consoleStream << "WARNING builder has been destroyed\n";
        return TCL_ERROR;
    }
    TclModelBuilder &builder = *theBuilder;

    const char *type = argv[1];
    // Null means that no material has been made, and the tests below rely on it.
    UniaxialMaterial *theMaterial = nullptr;
    int result = TCL_OK;

    // A match in the own table settles the matter: if that parser refuses the command, the further
    // tables are not tried.
    if (UniaxialMaterialParser parser = handlerOf(findWord(uniaxialMaterialParsers, type))) {
        result = parser(clientData, interp, argc, argv, builder, theDomain, theMaterial);
    } else {
        for (const UniaxialMaterialTable *table : furtherParserTables) {
            // This call gives back a material or null and no status, so result stays TCL_OK and a
            // failure of the whole chain shows as a null pointer further down.
            theMaterial =
                offerToFurtherParser(*table, clientData, interp, argc, argv, builder, theDomain);
            if (theMaterial != nullptr)
                break;
        }
    }

    // Only an own parser can set this. It has written its message, so nothing is added here.
    if (result != TCL_OK) {
        // Deleting a null pointer does nothing, so no test is needed when the parser stopped
        // before making a material.
        delete theMaterial;
        return TCL_ERROR;
    }
    // The own parsers set the material whenever they return TCL_OK, so this is where a type word
    // ends up that none of the further parsers turned into a material.
    if (theMaterial == nullptr) {
        *consoleStream << "WARNING could not create uniaxialMaterial " << type << "\n";
        // A word no parser owns has had no echo yet; the further parsers'
        // own messages echo the command.
        if (handlerOf(findWord(furtherParserTables, type)) == nullptr)
            printInputCommand(argc, argv);
        return TCL_ERROR;
    }
    // A negative result means that the builder did not take the material, which is then still
    // owned here. It is printed before it is deleted, as the message needs it.
    if (builder.addUniaxialMaterial(*theMaterial) < 0) {
        *consoleStream << "WARNING could not add uniaxialMaterial to the domain\n";
        *consoleStream << *theMaterial << "\n";
        delete theMaterial;
        return TCL_ERROR;
    }
    return TCL_OK;
}

// Lists the own words first and then those of the further tables, in the order in which the
// dispatcher tries them. Nothing is sorted or filtered, so a word present in two tables would
// appear twice.
WordList uniaxialMaterialTypeWords() {
    WordList words = wordsOf(uniaxialMaterialParsers);
    for (const UniaxialMaterialTable *table : furtherParserTables)
        for (const char *word : wordsOf(*table))
            words.push_back(word);
    return words;
}
