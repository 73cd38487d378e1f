/*
 * Turns the words of three soil commands into material objects, handing each back through
 * theMaterial only once it is made and reports itself complete. The two multi-yield parsers fill a
 * SoilWords with default values, read the tag into it, and let its read() overwrite the defaults
 * in table order before the constructor is called. The porous material reads its few words
 * directly and wraps a soil that must already be known to the builder. On failure a parser returns
 * TCL_ERROR, deletes whatever it had built and leaves theMaterial untouched.
 */
#include "interpreter/parsers/SoilMaterialParsers.h"

#include <climits>
#include <cmath>
#include <vector>

#include "core/MessageStream.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/parsers/ParserSupport.h"
#include "material/continuum/FluidSolidPorousMaterial.h"
#include "material/continuum/PressureDependMultiYield.h"
#include "material/continuum/PressureIndependMultiYield.h"

using parsers::readDouble;
using parsers::readInt;

namespace {

// A real word that the constructor takes as a whole number (nd, the number
// of surfaces, a material tag), truncated toward zero. A value beyond what
// an int holds, or none at all, becomes the nearest bound, which the
// constructors refuse (nd) or clip (the number of surfaces) with their own
// messages, instead of a conversion without a defined result.
int wholeNumber(double value) {
    // The comparison is negated so that NaN, for which every comparison is false, also ends here
    // as INT_MIN. Ordinary values pass both tests: 3.9 becomes 3 and -2.7 becomes -2, while 1e12
    // stops at the second test as INT_MAX.
    if (!(value > static_cast<double>(INT_MIN)))
        return INT_MIN;
    if (!(value < static_cast<double>(INT_MAX)))
        return INT_MAX;
    return static_cast<int>(value);
}

// Too few words for a multi-yield soil: the warning, the echo, and the
// usage line: the names followed by "? ", a line end after the 1st, 4th,
// 7th, ... name.
int usage(int argc, const char **argv, const char *type, const char *const *names, int count) {
    *consoleStream << "WARNING insufficient arguments\n";
    printInputCommand(argc, argv);
    *consoleStream << "Want: nDMaterial " << type << " tag? ";
    for (int i = 0; i < count; i++) {
        *consoleStream << names[i] << "? ";
        if (i % 3 == 0)
            *consoleStream << "\n";
    }
    // Returned so that a caller can print the usage and leave in one statement.
    return TCL_ERROR;
}

// The parameters of a multi-yield soil, read in table order from argv[3]
// up to numberOfYieldSurf (at index `surfaceIndex`) or until the words run
// out, then a user backbone when numberOfYieldSurf asks for one, then (for
// the pressure-dependent soil) the trailing parameters.
struct SoilWords {
    // The parsers fill this struct by position in a brace list, so the order of the fields
    // matters. The caller must size values to surfaceIndex + 1 plus the trailing count given to
    // read(), and fill it with the defaults: 9 + 1 + 0 = 10 for the pressure-independent soil, 15
    // + 1 + 8 = 24 for the dependent one.
    int argc;
    const char **argv;
    const char *type;
    const char *const *names;
    int numNames;
    int surfaceIndex;
    std::vector<double> values;
    std::vector<double> surfaceData;
    // Has to be set before read() is called, since its messages print it.
    int tag = 0;
    int next = 3; // the first word read() left unread

    // Takes an index into names, which therefore needs an entry for each value that read() can
    // reach, including those the usage line leaves out.
    int fail(int name) const {
        *consoleStream << "WARNING invalid " << names[name] << "\n"
                       << "nDMaterial " << type << ": " << tag << "\n";
        return TCL_ERROR;
    }

    int read(int trailing) {
        int word = 3;
        // Running out of words is no error here: the remaining values keep their defaults. The
        // callers have already checked that the required words are present.
        for (int i = 0; i <= surfaceIndex && word < argc; i++, word++)
            if (!readDouble(argv[word], values[i]))
                return fail(i);
        const double requested = values[surfaceIndex];
        // When the words ended before this parameter, requested is the positive default and the
        // branch is skipped. A value of -40 or below is not taken as a backbone either and goes on
        // to the constructor as it is.
        if (requested < 0.0 && requested > -40.0) {
            // A user backbone of |n| points: all 2 |n| words must follow.
            // Their absence is said as such: the words before are all there.
            const int n = static_cast<int>(std::trunc(-requested));
            // word now stands just after numberOfYieldSurf. For the pressure-independent soil that
            // is argv[13], so a value of -3 needs six more words and argc of at least 19. A
            // fraction is dropped: -2.5 asks for two points.
            if (argc < word + 2 * n) {
                *consoleStream << "WARNING nDMaterial " << type << " " << tag
                               << ": numberOfYieldSurf " << requested << " asks for " << n
                               << " user yield surfaces, " << 2 * n << " values after it, and "
                               << argc - word << " follow\n";
                return TCL_ERROR;
            }
            surfaceData.resize(2 * n);
            // A bad backbone word is reported under the name numberOfYieldSurf, because the
            // backbone values have no names of their own.
            for (int k = 0; k < 2 * n; k++, word++)
                if (!readDouble(argv[word], surfaceData[k]))
                    return fail(surfaceIndex);
            // The sign only served as a request for a backbone; the constructor is given the
            // positive count together with the array from surfaces().
            values[surfaceIndex] = n;
        }
        // Trailing values start right after the backbone, if there is one, and may also stop
        // early, leaving the later defaults in place.
        for (int i = 0; i < trailing && word < argc; i++, word++)
            if (!readDouble(argv[word], values[surfaceIndex + 1 + i]))
                return fail(surfaceIndex + 1 + i);
        next = word;
        return TCL_OK;
    }

    // Null tells the constructor that no user backbone was given. Otherwise the pointer belongs to
    // surfaceData and is valid only as long as this object lives and the vector is not resized.
    const double *surfaces() const { return surfaceData.empty() ? nullptr : surfaceData.data(); }
};

} // namespace

int TclModelBuilder_addPressureIndependMultiYield(ClientData, Tcl_Interp *, int argc,
                                                  const char **argv, TclModelBuilder &,
                                                  NDMaterial *&theMaterial) {
    static const char *const names[10] = {"nd",
                                          "rho",
                                          "refShearModul",
                                          "refBulkModul",
                                          "cohesi",
                                          "peakShearStra",
                                          "frictionAng (=0)",
                                          "refPress (=100)",
                                          "pressDependCoe (=0.0)",
                                          "numberOfYieldSurf (=20)"};
    const char *type = "PressureIndependMultiYield";
    // Nine words are the three leading ones and the six parameters without a default, nd to
    // peakShearStra. The other four are optional and can only be left out from the end.
    if (argc < 9)
        return usage(argc, argv, type, names, 10);
    // The last four values are the defaults 0, 100, 0 and 20 for frictionAng to numberOfYieldSurf;
    // the zeros before them are overwritten, since those words must be present.
    SoilWords w{argc, argv, type, names, 10, 9, {0, 0, 0, 0, 0, 0, 0.0, 100.0, 0.0, 20.0}, {}};
    if (!readInt(argv[2], w.tag)) {
        *consoleStream << "WARNING invalid PressureIndependMultiYield tag"
                       << "\n";
        return TCL_ERROR;
    }
    if (w.read(0) != TCL_OK)
        return TCL_ERROR;
    const std::vector<double> &v = w.values;
    auto *material =
        new PressureIndependMultiYield(w.tag, wholeNumber(v[0]), v[1], v[2], v[3], v[4], v[5], v[6],
                                       v[7], v[8], wholeNumber(v[9]), w.surfaces());
    // Completeness can only be asked of a finished object, so an incomplete one has to be deleted
    // here before theMaterial is set.
    if (!material->isComplete()) {
        delete material;
        return TCL_ERROR;
    }
    theMaterial = material;
    // w.next accounts for a backbone of any length, so only words beyond what read() consumed are
    // reported as ignored.
    warnIgnoredWords(argc, argv, w.tag, w.next, noMoreWords,
                     "tag? nd? rho? refShearModul? refBulkModul? cohesi? peakShearStra? "
                     "<frictionAng? <refPress? <pressDependCoe? <numberOfYieldSurf? "
                     "<surface data?>>>>>");
    return TCL_OK;
}

int TclModelBuilder_addPressureDependMultiYield(ClientData, Tcl_Interp *, int argc,
                                                const char **argv, TclModelBuilder &,
                                                NDMaterial *&theMaterial) {
    static const char *const names[24] = {"nd",
                                          "rho",
                                          "refShearModul",
                                          "refBulkModul",
                                          "frictionAng",
                                          "peakShearStra",
                                          "refPress",
                                          "pressDependCoe",
                                          "phaseTransformAngle",
                                          "contractionParam1",
                                          "dilationParam1",
                                          "dilationParam2",
                                          "liquefactionParam1",
                                          "liquefactionParam2",
                                          "liquefactionParam4",
                                          "numberOfYieldSurf (=20)",
                                          "e (=0.6)",
                                          "volLimit1 (=0.9)",
                                          "volLimit2 (=0.02)",
                                          "volLimit3 (=0.7)",
                                          "Atmospheric pressure (=101)",
                                          "cohesi (=.5)",
                                          "Hv (=0)",
                                          "Pv (=1.)"};
    const char *type = "PressureDependMultiYield";
    // Hv and Pv are not listed.
    if (argc < 18)
        return usage(argc, argv, type, names, 22);
    // Eighteen words guarantee the first fifteen parameters, indexes 0 to 14. The zeros there are
    // placeholders, and the loop below sets the defaults of indexes 15 to 23.
    SoilWords w{argc, argv, type, names, 22, 15, std::vector<double>(24, 0.0), {}};
    const double defaults[9] = {20.0, 0.6, 0.9, 0.02, 0.7, 101.0, 0.3, 0.0, 1.0};
    for (int i = 0; i < 9; i++)
        w.values[15 + i] = defaults[i];
    if (!readInt(argv[2], w.tag)) {
        *consoleStream << "WARNING invalid PressureDependMultiYield tag"
                       << "\n";
        return TCL_ERROR;
    }
    // Eight trailing values, e to Pv, land in indexes 16 to 23.
    if (w.read(8) != TCL_OK)
        return TCL_ERROR;
    const std::vector<double> &v = w.values;
    // The backbone pointer goes between v[15] and v[16], mirroring its place in the command.
    auto *material = new PressureDependMultiYield(
        w.tag, wholeNumber(v[0]), v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10],
        v[11], v[12], v[13], v[14], wholeNumber(v[15]), w.surfaces(), v[16], v[17], v[18], v[19],
        v[20], v[21], v[22], v[23]);
    if (!material->isComplete()) {
        delete material;
        return TCL_ERROR;
    }
    theMaterial = material;
    warnIgnoredWords(argc, argv, w.tag, w.next, noMoreWords,
                     "tag? nd? rho? refShearModul? refBulkModul? frictionAng? "
                     "peakShearStra? refPress? pressDependCoe? phaseTransformAngle? "
                     "contractionParam1? dilationParam1? dilationParam2? "
                     "liquefactionParam1? liquefactionParam2? liquefactionParam4? "
                     "<numberOfYieldSurf? <surface data?>> <e? volLimit1? volLimit2? "
                     "volLimit3? atm? cohesi? Hv? Pv?>");
    return TCL_OK;
}

int TclModelBuilder_addFluidSolidPorous(ClientData, Tcl_Interp *, int argc, const char **argv,
                                        TclModelBuilder &theBuilder, NDMaterial *&theMaterial) {
    if (argc < 6) {
        *consoleStream << "WARNING insufficient arguments\n";
        printInputCommand(argc, argv);
        *consoleStream << "Want: nDMaterial FluidSolidPorous tag? "
                       << "nd"
                       << "? "
                       << "\n"
                       << "soilMatTag"
                       << "? "
                       << "combinedBulkModul"
                       << "? "
                       << "\n";
        return TCL_ERROR;
    }
    int tag = 0;
    if (!readInt(argv[2], tag)) {
        *consoleStream << "WARNING invalid FluidSolidPorous tag"
                       << "\n";
        return TCL_ERROR;
    }
    const char *names[4] = {"nd", "soilMatTag", "combinedBulkModul", "Atmospheric pressure"};
    double values[4] = {0.0, 0.0, 0.0, 101.0};
    // The atmospheric pressure is read only from a command of exactly
    // seven words.
    const int count = argc == 7 ? 4 : 3;
    // With six words the loop reads argv[3] to argv[5] and the pressure stays 101.0. With eight it
    // does the same, and the words from argv[6] on are left for the warning below.
    for (int i = 0; i < count; i++)
        if (!readDouble(argv[3 + i], values[i])) {
            *consoleStream << "WARNING invalid " << names[i] << "\n"
                           << "nDMaterial FluidSolidPorous: " << tag << "\n";
            return TCL_ERROR;
        }
    // The soil has to be defined before this command, because it is looked up at once. Its tag was
    // read as a real and is truncated, so 2.0 finds material 2.
    NDMaterial *soil = theBuilder.getNDMaterial(wholeNumber(values[1]));
    if (soil == nullptr) {
        *consoleStream << "WARNING FluidSolidPorous: couldn't get soil material "
                       << "tagged: " << values[1] << "\n";
        return TCL_ERROR;
    }
    auto *material =
        new FluidSolidPorousMaterial(tag, wholeNumber(values[0]), *soil, values[2], values[3]);
    if (!material->isComplete()) {
        delete material;
        return TCL_ERROR;
    }
    theMaterial = material;
    // 3 + count is the first unread word: 7 for a seven-word command, where nothing is left over,
    // and 6 otherwise.
    warnIgnoredWords(argc, argv, tag, 3 + count,
                     "atm is read only as the one word after combinedBulkModul, and is "
                     "101.0",
                     "tag? nd? soilMatTag? combinedBulkModul? <atm?>");
    return TCL_OK;
}
