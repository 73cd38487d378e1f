// The nDMaterial words of the routine-backed continuum materials. The
// common start (enough words, an integer tag) is TclModelBuilder_addSkelmMaterial's.

#include <initializer_list>
#include <vector>

#include "core/MessageStream.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/parsers/NDMaterialCommand.h"
#include "interpreter/parsers/ParserSupport.h"
#include "material/continuum/SkelmMaterial.h"

using parsers::readDouble;
using parsers::readInt;

namespace {

// At least minWords words, then the named reals; a word that does not
// convert writes its name and the echo of the command.
bool readWords(int argc, const char **argv, int minWords, const char *usage,
               std::initializer_list<const char *> names, std::vector<double> &values) {
    // Each entry of names is read without another look at argc, so minWords must be at least three
    // plus the number of names: ElasticSkelm passes 5 for two reals, which sit in argv[3] and
    // argv[4].
    if (argc < minWords) {
        *consoleStream << "WARNING invalid number of arguments\n";
        printInputCommand(argc, argv);
        *consoleStream << usage << "\n";
        return false;
    }
    int i = 3;
    for (const char *name : names) {
        double v = 0.0;
        if (!readDouble(argv[i++], v)) {
            *consoleStream << "WARNING invalid " << name << "\n";
            printInputCommand(argc, argv);
            return false;
        }
        // Values are kept in the order of names, and the callers index them by that position, so
        // reordering a names list also changes which constructor argument each word reaches.
        values.push_back(v);
    }
    return true;
}

// The result of readInt is not looked at: the tag word has to be accepted before a parser runs,
// and a bad one would raise no message here.
int tagOf(const char **argv) {
    int tag = 0;
    readInt(argv[2], tag);
    return tag;
}

int parseElasticSkelm(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &,
                      NDMaterial *&theMaterial) {
    std::vector<double> v;
    if (!readWords(argc, argv, 5, "Want: nDMaterial ElasticSkelm tag? E? nu?", {"E", "nu"}, v))
        return TCL_ERROR;
    // The constants are judged before anything is allocated, so a refusal has nothing to delete
    // and leaves theMaterial as it came in.
    if (!parsers::elasticConstantsFit("nDMaterial ElasticSkelm", tagOf(argv), "E", v[0], "nu", v[1],
                                      parsers::BulkModulus::carried))
        return TCL_ERROR;
    // The last argument is fixed at 0.0; the command has no word for it.
    theMaterial = new SkelmElasticMaterial(tagOf(argv), v[0], v[1], 0.0);
    // 5 is the index of the first word not read, since nu is argv[4].
    warnIgnoredWords(argc, argv, tagOf(argv), 5, noMoreWords, "tag? E? nu?");
    return TCL_OK;
}

int parseJ2Skelm(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &,
                 NDMaterial *&theMaterial) {
    std::vector<double> v;
    if (!readWords(argc, argv, 7, "Want: nDMaterial J2Skelm tag? K? G? sigY? Hiso?",
                   {"K", "G", "sigY", "Hiso"}, v))
        return TCL_ERROR;
    theMaterial = new SkelmJ2Material(tagOf(argv), v[0], v[1], v[2], v[3]);
    warnIgnoredWords(argc, argv, tagOf(argv), 7, noMoreWords, "tag? K? G? sigY? Hiso?");
    return TCL_OK;
}

int parseViscousSkelm(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &,
                      NDMaterial *&theMaterial) {
    std::vector<double> v;
    // Ten words are the three leading ones plus seven reals, which become v[0] to v[6] in
    // constructor order.
    if (!readWords(argc, argv, 10,
                   "Want: nDMaterial ViscousSkelm tag? K? G? muK? muG? lamK? lamG? theta?",
                   {"K", "G", "muK", "muG", "lamK", "lamG", "theta"}, v))
        return TCL_ERROR;
    theMaterial = new SkelmViscousMaterial(tagOf(argv), v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
    warnIgnoredWords(argc, argv, tagOf(argv), 10, noMoreWords,
                     "tag? K? G? muK? muG? lamK? lamG? theta?");
    return TCL_OK;
}

// Both spellings of a material lead to the same parser, so a change there serves both.
const NDMaterialParserRow skelmRows[] = {
    {"ElasticSkelm", parseElasticSkelm}, {"SkelmElastic", parseElasticSkelm},
    {"J2Skelm", parseJ2Skelm},           {"SkelmJ2", parseJ2Skelm},
    {"ViscousSkelm", parseViscousSkelm}, {"SkelmViscous", parseViscousSkelm},
};

} // namespace

const NDMaterialTable skelmMaterialParsers = skelmRows;
