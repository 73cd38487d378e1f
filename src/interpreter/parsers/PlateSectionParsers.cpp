/*
 * Turns the words of one plate section command into a new section object. Each parser checks the
 * word count first, because the later reads index argv without a bounds test, then converts the
 * words and checks the constants or looks up the material. The section reference is assigned only
 * after the last check that can refuse the command. Words left over are warned about at the end
 * and do not make the command fail.
 */
#include "interpreter/parsers/PlateSectionParsers.h"

#include "core/MessageStream.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/parsers/ParserSupport.h"
#include "material/continuum/NDMaterial.h"
#include "material/section/ElasticMembranePlateSection.h"
#include "material/section/ElasticPlateSection.h"
#include "material/section/MembranePlateFiberSection.h"

using parsers::readDouble;
using parsers::readInt;

namespace {

// The section command echoes a command one word per line.
int insufficient(int argc, const char **argv, const char *usage) {
    *consoleStream << "WARNING insufficient arguments\n";
    *consoleStream << "Input command: \n";
    for (int i = 0; i < argc; i++)
        *consoleStream << argv[i] << " \n";
    *consoleStream << "\n";
    *consoleStream << usage << "\n";
    // Handing back the error code lets a parser report and refuse in a single return statement.
    return TCL_ERROR;
}

// Reads the tag and the reals of `names` from word 3 on.
bool readWords(int argc, const char **argv, const char *badTag, const char *trailer, int count,
               const char *const *names, int &tag, double *values) {
    (void)argc;
    // The tag is read before the reals because their error messages end with it.
    if (!readInt(argv[2], tag)) {
        *consoleStream << badTag << "\n";
        return false;
    }
    // Real i is word 3 + i, so the caller must have made sure that argc is at least 3 + count.
    for (int i = 0; i < count; i++)
        if (!readDouble(argv[3 + i], values[i])) {
            *consoleStream << "WARNING invalid " << names[i] << "\n" << trailer << tag << "\n";
            // Values before the failing word are already stored in the caller's array; the callers
            // return at once on false and do not use them.
            return false;
        }
    return true;
}

} // namespace

int TclModelBuilder_makeElasticPlateSection(int argc, const char **argv, TclModelBuilder *,
                                            SectionForceDeformation *&section) {
    // The six words are the command, the type, the tag and three reals, so argv[5] is the last one
    // read.
    if (argc < 6)
        return insufficient(argc, argv, "Want: section ElasticPlateSection tag? E? nu? h? ");
    const char *names[3] = {"E", "nu", "h"};
    int tag = 0;
    double v[3];
    if (!readWords(argc, argv, "WARNING invalid section ElasticPlateSection tag",
                   "ElasticPlateSection section: ", 3, names, tag, v))
        return TCL_ERROR;
    // With notCarried, a nu of exactly 0.5 is accepted and 0.51 is refused. The check writes its
    // own message, so nothing is added here.
    if (!parsers::elasticConstantsFit("section ElasticPlateSection", tag, "E", v[0], "nu", v[1],
                                      parsers::BulkModulus::notCarried))
        return TCL_ERROR;
    section = new ElasticPlateSection(tag, v[0], v[1], v[2]);
    warnIgnoredWords(argc, argv, tag, 6, noMoreWords, "tag? E? nu? h?");
    return TCL_OK;
}

int TclModelBuilder_makeElasticMembranePlateSection(int argc, const char **argv, TclModelBuilder *,
                                                    SectionForceDeformation *&section) {
    if (argc < 6)
        return insufficient(argc, argv,
                            "Want: section ElasticMembranePlateSection tag? E? nu? h? <rho?>");
    const char *names[4] = {"E", "nu", "h", "rho"};
    int tag = 0;
    // The zeros matter for the last entry: with six words readWords leaves v[3] alone, and the
    // section gets a rho of 0.
    double v[4] = {0.0, 0.0, 0.0, 0.0};
    // A seventh word is taken as rho and must then be a number: argc = 6 reads three reals, argc =
    // 7 or more reads four, and words from index 7 on are left for the warning.
    if (!readWords(argc, argv, "WARNING invalid section ElasticMembranePlateSection tag",
                   "ElasticMembranePlateSection section: ", argc > 6 ? 4 : 3, names, tag, v))
        return TCL_ERROR;
    if (!parsers::elasticConstantsFit("section ElasticMembranePlateSection", tag, "E", v[0], "nu",
                                      v[1], parsers::BulkModulus::notCarried))
        return TCL_ERROR;
    section = new ElasticMembranePlateSection(tag, v[0], v[1], v[2], v[3]);
    warnIgnoredWords(argc, argv, tag, 7, noMoreWords, "tag? E? nu? h? <rho?>");
    return TCL_OK;
}

int TclModelBuilder_makePlateFiberSection(int argc, const char **argv, TclModelBuilder *theBuilder,
                                          SectionForceDeformation *&section) {
    if (argc < 5)
        return insufficient(argc, argv, "Want: section PlateFiber tag? matTag? h? ");
    const char *trailer = "PlateFiber section: ";
    int tag = 0;
    if (!readInt(argv[2], tag)) {
        *consoleStream << "WARNING invalid section PlateFiber tag"
                       << "\n";
        return TCL_ERROR;
    }
    int matTag = 0;
    if (!readInt(argv[3], matTag)) {
        *consoleStream << "WARNING invalid matTag"
                       << "\n"
                       << trailer << tag << "\n";
        return TCL_ERROR;
    }
    double h = 0.0;
    if (!readDouble(argv[4], h)) {
        *consoleStream << "WARNING invalid h"
                       << "\n"
                       << trailer << tag << "\n";
        return TCL_ERROR;
    }
    // A null builder ends in the same message as a matTag that names no material, so the code
    // below can dereference the pointer.
    NDMaterial *material = theBuilder != nullptr ? theBuilder->getNDMaterial(matTag) : nullptr;
    if (material == nullptr) {
        *consoleStream << "WARNING nD material does not exist\n"
                       << "nD material: " << matTag << "\nPlateFiber section: " << tag << "\n";
        return TCL_ERROR;
    }
    // The new section stays in a local pointer until it has passed the completeness check, so a
    // refused command leaves the caller's reference as it was.
    auto *layered = new MembranePlateFiberSection(tag, h, *material);
    // A material without a plate-fiber form gives a section of no fibers.
    if (!layered->isComplete()) {
        // Nothing else holds the section yet, so it has to be freed here before the refusal.
        delete layered;
        *consoleStream << "WARNING nD material " << matTag << " has no plate-fiber form\n"
                       << trailer << tag << "\n";
        return TCL_ERROR;
    }
    section = layered;
    warnIgnoredWords(argc, argv, tag, 5, noMoreWords, "tag? matTag? h?");
    return TCL_OK;
}
