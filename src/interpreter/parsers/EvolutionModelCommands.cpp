// `ysEvolutionModel type tag ...` (the evolution rules of the yield
// surfaces) and `plasticMaterial type tag ...` (the plastic hardening
// materials the rules are built from).

#include <new>

#include "core/MessageStream.h"
#include "core/Vector.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/builder/TypeWords.h"
#include "interpreter/builder/WordTable.h"
#include "interpreter/parsers/ParserSupport.h"
#include "interpreter/parsers/YieldSurfaceCommands.h"
#include "yieldsurface/CombinedIsoKin2D01.h"
#include "yieldsurface/CombinedIsoKin2D02.h"
#include "yieldsurface/ExponReducingPlasticMaterial.h"
#include "yieldsurface/Isotropic2D01.h"
#include "yieldsurface/Kinematic2D01.h"
#include "yieldsurface/Kinematic2D02.h"
#include "yieldsurface/MultiLinear.h"
#include "yieldsurface/NullEvolution.h"
#include "yieldsurface/NullPlasticHardeningMaterial.h"
#include "yieldsurface/PeakOriented2D01.h"
#include "yieldsurface/PeakOriented2D02.h"
#include "yieldsurface/YieldSurface_BC.h"

using parsers::isWord;
using parsers::readDouble;
using parsers::readInt;

namespace {

// The words of one ysEvolutionModel command, read in order. A tag, integer
// or real that does not convert fails without a message; a material or
// surface word says what is wrong with it.
class Words {
public:
    // Keeps the two pointers without copying, so the words and the builder must outlive this
    // object; makeRule uses it as a local within one command.
    Words(const char **words, TclModelBuilder *builder) : argv(words), theBuilder(builder) {}

    // The position moves on even when the conversion fails, and no bound is checked here. The
    // caller must have compared argc with the rule's word count first, and must call the readers
    // in the order of the words.
    bool integer(int &value) { return readInt(argv[next++], value); }
    bool real(double &value) { return readDouble(argv[next++], value); }

    // Null stands for both a word that is no integer and a tag the builder does not know. The
    // message is printed here, so makeRule can just return null.
    PlasticHardeningMaterial *material() {
        int tag = 0;
        if (!readInt(argv[next++], tag)) {
            *consoleStream << "WARNING: TclModelYS_EvolutionCommand - Invalid plastic material "
                              "tag \n";
            return nullptr;
        }
        PlasticHardeningMaterial *m = theBuilder->getPlasticMaterial(tag);
        if (m == nullptr)
            *consoleStream << "WARNING: TclModelYS_EvolutionCommand - no PlasticHardeningMaterial "
                              "with id = "
                           << tag << " exists\n";
        return m;
    }

    // Looks the tag up among the builder's yield surfaces, so the limit surface has to be defined
    // before the rule that names it. Null means a message has been printed.
    YieldSurface_BC *surface() {
        int tag = 0;
        if (!readInt(argv[next++], tag)) {
            *consoleStream
                << "WARNING: TclModelYS_EvolutionCommand - Invalid YieldSurface_BC tag \n";
            return nullptr;
        }
        YieldSurface_BC *s = theBuilder->getYieldSurfaceBC(tag);
        if (s == nullptr)
            *consoleStream << "WARNING: TclModelYS_EvolutionCommand - no YieldSurface_BC with id = "
                           << tag << " exists\n";
        return s;
    }

private:
    const char **argv;
    TclModelBuilder *theBuilder;
    // Words 0 and 1 are the command and the type, so the first read gets the tag.
    int next = 2;
};

// The words in all each rule reads (null: at least), and its form after
// the type word.
struct Rule {
    const char *word;
    // Counts the command and the type word too: isotropic2D01 has 2 + 4 words after the type = 6.
    int words;
    const char *syntax;
};

// Each count must match what makeRule reads for that word: combinedIsoKin2D02 reads 16 words after
// the type, so 18. Too small a count would let Words run past the last argument. A new row also
// needs its own branch in makeRule, because a word no branch tests is read as combinedIsoKin2D02.
const Rule rules[] = {
    {"null", 4, "tag? isox? <isoy? <isoz?>>"},
    {"kinematic2D01", 7, "tag? minIsoFactor? kpX? kpY? dir?"},
    {"isotropic2D01", 6, "tag? minIsoFactor? kpX? kpY?"},
    {"peakOriented2D01", 6, "tag? minIsoFactor? kpX? kpY?"},
    {"combinedIsoKin2D01", 14,
     "tag? isoRatio? kinRatio? r1? r2? minIsoFactor? kpXPos? kpXNeg? kpYPos? kpYNeg? "
     "deformable? dir?"},
    {"kinematic2D02", 11, "tag? minIsoFactor? limitSurface? kpX? kpY? algo? r1? r2? dir?"},
    {"peakOriented2D02", 10, "tag? minIsoFactor? limitSurface? kinX? kinY? isoX? isoY? algo?"},
    {"combinedIsoKin2D02", 18,
     "tag? minIsoFactor? isoRatio? kinRatio? limitSurface? kinX? kinY? isoXPos? isoXNeg? "
     "isoYPos? isoYNeg? deformable? algo? r1? r2? dir?"},
};

// Reads its words by position instead of through Words, because their number varies. The table's
// minimum of 4 words guarantees at least one factor.
YS_Evolution *nullRule(int argc, const char **argv, int tag) {
    double factors[3] = {1.0, 1.0, 1.0};
    // At most three factors are read: 5 words give 2, and 8 words give 3 with the last two left to
    // the ignored-words warning.
    int count = argc - 3 < 3 ? argc - 3 : 3;
    for (int i = 0; i < count; i++) {
        // A word that is not a number ends the rule without a message. The range test after it is
        // written as a negation so that a NaN would fail it as well.
        if (!readDouble(argv[3 + i], factors[i]))
            return nullptr;
        // The factors scale the surface: a factor of zero or less has none.
        if (!(factors[i] > 0.0)) {
            *consoleStream << "WARNING: TclModelYS_EvolutionCommand - isotropic factor must be "
                              "positive: "
                           << argv[3 + i] << "\n";
            return nullptr;
        }
    }
    // The number of factors given picks the constructor, so factors left out are not passed on as
    // 1.0.
    switch (count) {
    case 1:
        return new (std::nothrow) NullEvolution(tag, factors[0]);
    case 2:
        return new (std::nothrow) NullEvolution(tag, factors[0], factors[1]);
    case 3:
        return new (std::nothrow) NullEvolution(tag, factors[0], factors[1], factors[2]);
    default:
        return nullptr;
    }
}

// Builds the rule by consuming the words in the order of its syntax string, looking up materials
// and surfaces on the way. Null means failure of any kind, a failed allocation included; nothing
// has been allocated before the final new, so the early returns have nothing to free.
YS_Evolution *makeRule(const char *type, int argc, const char **argv, TclModelBuilder *builder) {
    Words w(argv, builder);
    int tag = 0;
    if (!w.integer(tag))
        return nullptr;
    if (isWord(type, "null"))
        return nullRule(argc, argv, tag);

    double minIso = 0.0, isoRatio = 0.0, kinRatio = 0.0, r1 = 0.0, r2 = 0.0, dir = 0.0;
    int deformable = 0, algo = 0;
    // These three share the factor and the two materials; kinematic2D01 then reads a direction as
    // its seventh word.
    if (isWord(type, "kinematic2D01") || isWord(type, "isotropic2D01") ||
        isWord(type, "peakOriented2D01")) {
        if (!w.real(minIso))
            return nullptr;
        PlasticHardeningMaterial *kpx = w.material();
        if (kpx == nullptr)
            return nullptr;
        PlasticHardeningMaterial *kpy = w.material();
        if (kpy == nullptr)
            return nullptr;
        // The two six-word rules must return before dir is read, since argv[6] need not exist for
        // them.
        if (isWord(type, "isotropic2D01"))
            return new (std::nothrow) Isotropic2D01(tag, minIso, *kpx, *kpy);
        if (isWord(type, "peakOriented2D01"))
            return new (std::nothrow) PeakOriented2D01(tag, minIso, *kpx, *kpy);
        if (!w.real(dir))
            return nullptr;
        return new (std::nothrow) Kinematic2D01(tag, minIso, *kpx, *kpy, dir);
    }

    if (isWord(type, "combinedIsoKin2D01")) {
        // The || chain evaluates left to right and stops at the first failure, which keeps the
        // reads in word order. Here minIso comes after the ratios, r1 and r2, whereas in
        // combinedIsoKin2D02 it comes first.
        if (!w.real(isoRatio) || !w.real(kinRatio) || !w.real(r1) || !w.real(r2) || !w.real(minIso))
            return nullptr;
        PlasticHardeningMaterial *m[4];
        // The loop variable is a reference to the array slot, so the assignment fills m in word
        // order: kpXPos, kpXNeg, kpYPos, kpYNeg.
        for (PlasticHardeningMaterial *&material : m)
            if ((material = w.material()) == nullptr)
                return nullptr;
        if (!w.integer(deformable) || !w.real(dir))
            return nullptr;
        // Only the integer 1 turns deformable on; 0, 2 or -1 all give false.
        return new (std::nothrow) CombinedIsoKin2D01(tag, isoRatio, kinRatio, r1, r2, minIso, *m[0],
                                                     *m[1], *m[2], *m[3], deformable == 1, dir);
    }

    if (isWord(type, "kinematic2D02")) {
        if (!w.real(minIso))
            return nullptr;
        YieldSurface_BC *limit = w.surface();
        if (limit == nullptr)
            return nullptr;
        PlasticHardeningMaterial *kpx = w.material();
        if (kpx == nullptr)
            return nullptr;
        PlasticHardeningMaterial *kpy = w.material();
        if (kpy == nullptr)
            return nullptr;
        if (!w.integer(algo) || !w.real(r1) || !w.real(r2) || !w.real(dir))
            return nullptr;
        return new (std::nothrow) Kinematic2D02(tag, minIso, *limit, *kpx, *kpy, algo, r1, r2, dir);
    }

    if (isWord(type, "peakOriented2D02")) {
        if (!w.real(minIso))
            return nullptr;
        YieldSurface_BC *limit = w.surface();
        if (limit == nullptr)
            return nullptr;
        // In word order: kinX, kinY, isoX, isoY.
        PlasticHardeningMaterial *m[4];
        for (PlasticHardeningMaterial *&material : m)
            if ((material = w.material()) == nullptr)
                return nullptr;
        if (!w.integer(algo))
            return nullptr;
        return new (std::nothrow)
            PeakOriented2D02(tag, minIso, *limit, *m[0], *m[1], *m[2], *m[3], algo);
    }

    // combinedIsoKin2D02
    if (!w.real(minIso) || !w.real(isoRatio) || !w.real(kinRatio))
        return nullptr;
    YieldSurface_BC *limit = w.surface();
    if (limit == nullptr)
        return nullptr;
    // In word order: kinX, kinY, then isoXPos, isoXNeg, isoYPos, isoYNeg, which are argv[7] to
    // argv[12].
    PlasticHardeningMaterial *m[6];
    for (PlasticHardeningMaterial *&material : m)
        if ((material = w.material()) == nullptr)
            return nullptr;
    if (!w.integer(deformable) || !w.integer(algo) || !w.real(r1) || !w.real(r2) || !w.real(dir))
        return nullptr;
    return new (std::nothrow)
        CombinedIsoKin2D02(tag, minIso, isoRatio, kinRatio, *limit, *m[0], *m[1], *m[2], *m[3],
                           *m[4], *m[5], deformable == 1, algo, r1, r2, dir);
}

// ------------------------------------------------------- plasticMaterial

int nullPlasticMaterial(int argc, const char **argv, TclModelBuilder *,
                        PlasticHardeningMaterial *&material) {
    int tag = 0;
    // The count is tested first, so argv[2] is not read when the tag is missing.
    if (argc < 3 || !readInt(argv[2], tag)) {
        *consoleStream << "WARNING invalid plasticMaterial null tag"
                       << "\n";
        return TCL_ERROR;
    }
    // A failed allocation leaves material null although TCL_OK follows; the dispatcher tests for
    // that case itself.
    material = new (std::nothrow) NullPlasticHardeningMaterial(tag);
    warnIgnoredWords(argc, argv, tag, 3, noMoreWords, "tag?");
    return TCL_OK;
}

int multiLinearKp(int argc, const char **argv, TclModelBuilder *,
                  PlasticHardeningMaterial *&material) {
    // Integer division drops an odd word: with argc 8, five words follow the tag, giving 2 points
    // from argv[3] to argv[6] and leaving argv[7]. Passing the minimum of 2 points also proves
    // that argv[2] exists.
    int points = (argc - 3) / 2;
    if (points < 2) {
        *consoleStream << "WARNING invalid uniaxialMaterial MultilinearUniaxial tag"
                       << "\n"
                       << "Minimum of 2 points are required\n";
        return TCL_ERROR;
    }
    int tag = 0;
    if (!readInt(argv[2], tag)) {
        *consoleStream << "WARNING invalid uniaxialMaterial MultilinearUniaxial tag"
                       << "\n";
        return TCL_ERROR;
    }
    Vector defo(points), kp(points);
    // One pass over both halves: with 2 points, i = 0 and 1 fill defo(0) and defo(1), and i = 2
    // and 3 fill kp(0) and kp(1).
    for (int i = 0; i < 2 * points; i++) {
        double value = 0.0;
        if (!readDouble(argv[3 + i], value)) {
            *consoleStream << "WARNING invalid input, data " << argv[3 + i] << "\n"
                           << "MultilinearUniaxial material: " << tag << "\n";
            return TCL_ERROR;
        }
        (i < points ? defo(i) : kp(i - points)) = value;
    }
    material = new (std::nothrow) MultiLinear(tag, defo, kp);
    if (material == nullptr) {
        *consoleStream << "WARNING: ran out of memory creating uniaxialMaterial\n"
                       << argv[1] << "\n";
        return TCL_ERROR;
    }
    // An odd count leaves its last word over.
    warnIgnoredWords(argc, argv, tag, 3 + 2 * points,
                     "the words after the tag are n deformations and n stiffnesses",
                     "tag? defo1? ... defoN? kp1? ... kpN?");
    return TCL_OK;
}

int exponReducing(int argc, const char **argv, TclModelBuilder *,
                  PlasticHardeningMaterial *&material) {
    if (argc < 5) {
        *consoleStream << "TclExponReducingCommand - argc != 5 \n";
        return TCL_ERROR;
    }
    int tag = 0;
    if (!readInt(argv[2], tag)) {
        *consoleStream << "WARNING invalid  PlaticHardening exponReducing tag"
                       << "\n";
        return TCL_ERROR;
    }
    double kp0 = 0.0, alpha = 0.0, resFact = 0.0;
    // An optional sixth word is the floor of the stiffness.
    bool floorGiven = argc >= 6;
    // The sixth word is converted only when it is present, because && stops before argv[5]
    // otherwise.
    if (!readDouble(argv[3], kp0) || !readDouble(argv[4], alpha) ||
        (floorGiven && !readDouble(argv[5], resFact))) {
        *consoleStream << "WARNING invalid double PlaticHardening exponReducing"
                       << "\n";
        return TCL_ERROR;
    }
    // Without the sixth word the shorter constructor is called, so the floor is left to the class
    // and the 0.0 in resFact is not passed.
    if (floorGiven)
        material = new (std::nothrow) ExponReducingPlasticMaterial(tag, kp0, alpha, resFact);
    else
        material = new (std::nothrow) ExponReducingPlasticMaterial(tag, kp0, alpha);
    warnIgnoredWords(argc, argv, tag, 6, noMoreWords, "tag? kp0? alpha? <resFact?>");
    return TCL_OK;
}

// A maker reads its words, reports its own errors and hands the new object back through material.
// On TCL_ERROR material is still null, so the caller has nothing to free.
typedef int (*PlasticMaterialMaker)(int argc, const char **argv, TclModelBuilder *builder,
                                    PlasticHardeningMaterial *&material);
struct PlasticMaterialRow {
    const char *word;
    PlasticMaterialMaker maker;
};

const PlasticMaterialRow plasticMaterialRows[] = {
    {"null", nullPlasticMaterial},
    {"multiLinearKp", multiLinearKp},
    {"exponReducing", exponReducing},
};

} // namespace

// Taken from the table the command itself searches, so a new row shows up here without further
// change.
WordList evolutionModelTypeWords() {
    return wordsOf(rules);
}
WordList plasticMaterialTypeWords() {
    return wordsOf(plasticMaterialRows);
}

// Finds the rule, checks the word count, builds the model and hands it to the builder; the warning
// about surplus words comes last, once the model has been added.
int TclModelYS_EvolutionCommand(ClientData, Tcl_Interp *, int argc, const char **argv,
                                TclModelBuilder *theBuilder) {
    if (theBuilder == nullptr || argc < 2)
        return TCL_ERROR;
    const Rule *rule = findWord(rules, argv[1]);
    if (rule == nullptr) {
        // "Unkown": kept as the command has always spelt it.
        *consoleStream << "Unkown YS_Evolution type: " << argv[1] << "\n";
        return TCL_ERROR;
    }
    // This check is what lets Words and nullRule index argv without bounds of their own. Surplus
    // words pass and are reported at the end.
    if (argc < rule->words)
        return TCL_ERROR;

    YS_Evolution *model = makeRule(rule->word, argc, argv, theBuilder);
    if (model == nullptr)
        return TCL_ERROR;
    // A negative result means the builder did not take the model, so it is still this function's
    // to delete; after success it must not be deleted here.
    if (theBuilder->addYS_EvolutionModel(*model) < 0) {
        *consoleStream << "WARNING could not add hardening model to the domain\n";
        model->Print(*consoleStream);
        *consoleStream << "\n";
        delete model;
        return TCL_ERROR;
    }
    // The null rule reads up to three factors.
    int tag = 0;
    // makeRule keeps its tag to itself, so it is read again for the warning. The result needs no
    // check, since the same word has already converted.
    readInt(argv[2], tag);
    // For null the limit is 3 + 3 = 6; its table count of 4 is a minimum and would report isoy and
    // isoz as ignored.
    warnIgnoredWords(argc, argv, tag, isWord(rule->word, "null") ? 6 : rule->words, noMoreWords,
                     rule->syntax);
    return TCL_OK;
}

// Chooses the maker by the type word, then adds what it made to the builder, where the evolution
// rules look their materials up by tag.
int TclModelBuilder_dispatchPlasticMaterial(ClientData, Tcl_Interp *, int argc, const char **argv,
                                            TclModelBuilder *theBuilder) {
    if (theBuilder == nullptr || argc < 2)
        return TCL_ERROR;
    const PlasticMaterialRow *row = findWord(plasticMaterialRows, argv[1]);
    if (row == nullptr) {
        *consoleStream << "Unknown PlasticMaterial: \nValid types: null, multiLinearKp, "
                       << "quadrReducing, exponReducing \n";
        return TCL_ERROR;
    }
    // Has to start as null, because makers that fail early leave it untouched.
    PlasticHardeningMaterial *material = nullptr;
    if (row->maker(argc, argv, theBuilder, material) != TCL_OK || material == nullptr)
        return TCL_ERROR;
    // As with the evolution models, a refused material is printed first and then deleted, since
    // Print needs the object alive.
    if (theBuilder->addPlasticMaterial(*material) < 0) {
        *consoleStream << "WARNING could not add uniaxialMaterial to the domain\n";
        material->Print(*consoleStream);
        *consoleStream << "\n";
        delete material;
        return TCL_ERROR;
    }
    return TCL_OK;
}
