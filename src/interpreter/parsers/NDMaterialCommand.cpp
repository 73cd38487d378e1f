/*
 * Turns an nDMaterial command into a material object and registers it with the model builder. The
 * dispatcher looks up the type word in the table of this file and runs the parser of that row,
 * which returns a Tcl code and hands the new object back through a reference. A word without a
 * parser there is tried in a second table. The parsers written here check the word count, then the
 * tag, then the numbers, and allocate last, so a refused command leaves nothing behind.
 * Registration is left to the dispatcher, which deletes the object if the builder refuses it.
 */
#include "interpreter/parsers/NDMaterialCommand.h"

#include <cmath>
#include <memory>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/builder/TypeWords.h"
#include "interpreter/parsers/ParserSupport.h"
#include "interpreter/parsers/SoilMaterialParsers.h"
#include "interpreter/parsers/TemplateMaterialParser.h"
#include "material/continuum/BeamFiberMaterial.h"
#include "material/continuum/ElasticCrossAnisotropic.h"
#include "material/continuum/ElasticIsotropic3D.h"
#include "material/continuum/ElasticIsotropicMaterial.h"
#include "material/continuum/J2Plasticity.h"
#include "material/continuum/PlaneStressMaterial.h"
#include "material/continuum/PlateFiberMaterial.h"
#include "material/continuum/PressureDependentElastic3D.h"

using parsers::readDouble;
using parsers::readInt;

namespace {

// The words of one command and the pieces of its messages.
struct Words {
    // The order of argc and argv matters: the parsers fill them by position with Words w{argc,
    // argv}.
    int argc;
    const char **argv;
    // Stays 0 until readTag succeeds. The messages of real() print it, so readTag has to come
    // first.
    int tag = 0;

    // Usable before the tag is read, since it prints only the command and the usage text. It
    // returns the error code so that a parser can leave with it directly.
    int insufficient(const char *usage) const {
        *consoleStream << "WARNING insufficient arguments\n";
        printInputCommand(argc, argv);
        *consoleStream << usage << "\n";
        return TCL_ERROR;
    }

    // Reads word 2 without looking at argc, so the parser's count check must come first.
    bool readTag(const char *message) {
        if (readInt(argv[2], tag))
            return true;
        *consoleStream << message << "\n";
        return false;
    }

    // "WARNING invalid <name>\n", then the trailer and the tag.
    bool real(int index, const char *name, const char *trailer, double &value) const {
        // With tag 7, a bad word 3 in ElasticIsotropic prints "WARNING invalid E" and then
        // "nDMaterial ElasticIsotropic: 7". The index is not checked against argc, so optional
        // words need a count test before the call.
        if (readDouble(argv[index], value))
            return true;
        *consoleStream << "WARNING invalid " << name << "\n" << trailer << tag << "\n";
        return false;
    }
};

int parsePressureDependentElastic3D(ClientData, Tcl_Interp *, int argc, const char **argv,
                                    TclModelBuilder &, NDMaterial *&theMaterial) {
    Words w{argc, argv};
    // The count includes "nDMaterial" and the type word, so 6 means that tag, E, v and rho are all
    // given. Here rho is required, while the two isotropic parsers below make it optional.
    if (argc < 6)
        return w.insufficient("Want: nDMaterial PressureDependentElastic3D tag? E? v? rho?");
    if (!w.readTag("WARNING invalid PressureDependentElastic3D tag"))
        return TCL_ERROR;
    // The values of expp, prp and pop are the defaults used when their words are left out. The
    // words go by position, so pop can be given only after expp and prp.
    double E = 0.0, v = 0.0, rho = 0.0, expp = 0.6, prp = 100.0, pop = 0.5;
    const char *head = "nDMaterial PressureDependentElastic3D: ";
    // The trailers name the word read (and, as written, the message of
    // every word after E says "v").
    if (!w.real(3, "E", "nDMaterial PressureDependentElastic3D: E", E) ||
        !w.real(4, "v", "nDMaterial PressureDependentElastic3D: v", v) ||
        !w.real(5, "v", "nDMaterial PressureDependentElastic3D: rho", rho))
        return TCL_ERROR;
    // Each optional word is read only if the count reaches it: && stops before real() can index
    // past the end. Whether the word is the last one changes only the trailer of the message.
    if (argc >= 7 &&
        !w.real(6, "v", argc == 7 ? head : "nDMaterial PressureDependentElastic3D: expp", expp))
        return TCL_ERROR;
    if (argc >= 8 && !w.real(7, "v",
                             argc == 8 ? "nDMaterial PressureDependentElastic3D: prp "
                                       : "nDMaterial PressureDependentElastic3D: prp",
                             prp))
        return TCL_ERROR;
    if (argc >= 9 && !w.real(8, "v", "nDMaterial PressureDependentElastic3D: pop", pop))
        return TCL_ERROR;
    // Tested after all words are read and before anything is allocated. The last argument says
    // that the material carries a bulk modulus. E / (3 (1 - 2v)) has no finite value at v = 0.5.
    if (!parsers::elasticConstantsFit("nDMaterial PressureDependentElastic3D", w.tag, "E", E, "v",
                                      v, parsers::BulkModulus::carried))
        return TCL_ERROR;
    theMaterial = new PressureDependentElastic3D(w.tag, E, v, rho, expp, prp, pop);
    // The longest form has 9 words, so word 9 is the first one reported as ignored. The material
    // is created all the same.
    warnIgnoredWords(argc, argv, w.tag, 9, noMoreWords, "tag? E? v? rho? <expp? <prp? <pop?>>>");
    return TCL_OK;
}

// Works like the parser above, with rho as the only optional word. With five words rho stays 0.
int parseElasticIsotropic3D(ClientData, Tcl_Interp *, int argc, const char **argv,
                            TclModelBuilder &, NDMaterial *&theMaterial) {
    Words w{argc, argv};
    if (argc < 5)
        return w.insufficient("Want: nDMaterial ElasticIsotropic3D tag? E? v? <rho?>");
    if (!w.readTag("WARNING invalid ElasticIsotropic3D tag"))
        return TCL_ERROR;
    double E = 0.0, v = 0.0, rho = 0.0;
    if (!w.real(3, "E", "nDMaterial ElasticIsotropic3D: ", E) ||
        !w.real(4, "v", "nDMaterial ElasticIsotropic3D: ", v))
        return TCL_ERROR;
    // Word 5 exists only when argc is at least 6, so the count test has to stand before the read.
    if (argc > 5 && !w.real(5, "rho", "nDMaterial ElasticIsotropic: ", rho))
        return TCL_ERROR;
    if (!parsers::elasticConstantsFit("nDMaterial ElasticIsotropic3D", w.tag, "E", E, "v", v,
                                      parsers::BulkModulus::carried))
        return TCL_ERROR;
    theMaterial = new ElasticIsotropic3D(w.tag, E, v, rho);
    warnIgnoredWords(argc, argv, w.tag, 6, noMoreWords, "tag? E? v? <rho?>");
    return TCL_OK;
}

int parseElasticIsotropic(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &,
                          NDMaterial *&theMaterial) {
    Words w{argc, argv};
    if (argc < 5)
        return w.insufficient("Want: nDMaterial ElasticIsotropic tag? E? v? <rho?>");
    if (!w.readTag("WARNING invalid ElasticIsotropic tag"))
        return TCL_ERROR;
    const char *trailer = "nDMaterial ElasticIsotropic: ";
    double E = 0.0, v = 0.0, rho = 0.0;
    if (!w.real(3, "E", trailer, E) || !w.real(4, "v", trailer, v))
        return TCL_ERROR;
    // A density that is given but unreadable refuses the command. The default of 0 is only for a
    // missing word.
    if (argc > 5 && !w.real(5, "rho", trailer, rho))
        return TCL_ERROR;
    // One prototype serves every form (3-D, plane strain and stress,
    // axisymmetric, plate and beam fibers). v = 0.5 suits those without a
    // bulk modulus; the others refuse it when an element asks for them.
    if (!parsers::elasticConstantsFit("nDMaterial ElasticIsotropic", w.tag, "E", E, "v", v,
                                      parsers::BulkModulus::notCarried))
        return TCL_ERROR;
    theMaterial = new ElasticIsotropicMaterial(w.tag, E, v, rho);
    warnIgnoredWords(argc, argv, w.tag, 6, noMoreWords, "tag? E? v? <rho?>");
    return TCL_OK;
}

// The cross-anisotropic compliance (isotropic in the horizontal plane) is
// positive definite, and a stiffness follows from it, only with positive
// moduli, -1 < nuhh < 1 and 2 nuhv^2 Eh / Ev < 1 - nuhh: the conditions
// that give -1 < nu < 0.5 when the material is isotropic.
bool crossAnisotropyFits(int tag, double Eh, double Ev, double nuhv, double nuhh, double Ghv) {
    const char *command = "nDMaterial ElasticCrossAnisotropic";
    const char *names[3] = {"Eh", "Ev", "Ghv"};
    const double moduli[3] = {Eh, Ev, Ghv};
    // Written as "not greater than zero" so that a NaN is refused too, as every comparison with it
    // is false. The second test catches infinity, which would pass the first.
    for (int i = 0; i < 3; i++)
        if (!(moduli[i] > 0.0) || !std::isfinite(moduli[i])) {
            *consoleStream << "WARNING " << command << " " << tag << ": " << names[i] << " "
                           << moduli[i] << " must be a positive number\n";
            return false;
        }
    // The negated form refuses a NaN here as well, and again in the next condition.
    if (!(nuhh > -1.0 && nuhh < 1.0)) {
        *consoleStream << "WARNING " << command << " " << tag << ": nuhh " << nuhh
                       << " must lie between -1 and 1, both excluded\n";
        return false;
    }
    // Ev is known to be positive by now, so the division is defined. With Eh = 200, Ev = 100 and
    // nuhh = 0.2 the limit is 0.8: nuhv = 0.3 gives 0.36 and passes, nuhv = 0.7 gives 1.96 and is
    // refused.
    if (!(2.0 * nuhv * nuhv * Eh / Ev < 1.0 - nuhh)) {
        *consoleStream << "WARNING " << command << " " << tag << ": nuhv " << nuhv << " with nuhh "
                       << nuhh << " and Eh / Ev " << Eh / Ev
                       << " gives no stiffness; 2 nuhv^2 Eh / Ev must be below 1 - nuhh\n";
        return false;
    }
    return true;
}

int parseElasticCrossAnisotropic(ClientData, Tcl_Interp *, int argc, const char **argv,
                                 TclModelBuilder &, NDMaterial *&theMaterial) {
    Words w{argc, argv};
    if (argc < 8)
        return w.insufficient(
            "Want: nDMaterial ElasticCrossAnisotropic tag? Ehh? Ehv? nuhv? nuvv? Ghv? <rho?>");
    if (!w.readTag("WARNING invalid ElasticCrossAnisotropic tag"))
        return TCL_ERROR;
    const char *trailer = "nDMaterial ElasticCrossAnisotropic: ";
    // The names, the values and words 3 to 7 share one order, which is also the argument order of
    // crossAnisotropyFits and of the constructor. Changing it in one place means changing it in
    // all of them.
    const char *names[5] = {"Eh", "Ev", "nuhv", "nuhh", "Ghv"};
    double values[5] = {0, 0, 0, 0, 0};
    for (int i = 0; i < 5; i++)
        if (!w.real(3 + i, names[i], trailer, values[i]))
            return TCL_ERROR;
    double rho = 0.0;
    if (argc > 8 && !w.real(8, "rho", trailer, rho))
        return TCL_ERROR;
    // The five constants are judged together because the last condition links four of them.
    // Density takes no part in it.
    if (!crossAnisotropyFits(w.tag, values[0], values[1], values[2], values[3], values[4]))
        return TCL_ERROR;
    theMaterial = new ElasticCrossAnisotropic(w.tag, values[0], values[1], values[2], values[3],
                                              values[4], rho);
    warnIgnoredWords(argc, argv, w.tag, 9, noMoreWords, "tag? Ehh? Ehv? nuhv? nuvv? Ghv? <rho?>");
    return TCL_OK;
}

int parseJ2Plasticity(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &,
                      NDMaterial *&theMaterial) {
    Words w{argc, argv};
    // Nine words cover the tag and six constants. A tenth, eta, is optional and stays 0 when left
    // out.
    if (argc < 9)
        return w.insufficient(
            "Want: nDMaterial J2Plasticity tag? K? G? sig0? sigInf? delta? H? <eta?>");
    if (!w.readTag("WARNING invalid J2Plasticity tag"))
        return TCL_ERROR;
    const char *trailer = "nDMaterial J2Plasticity: ";
    // Words 3 to 8 in order. The constructor below takes the values by index, so this order must
    // not change on its own.
    const char *names[6] = {"K", "G", "sig0", "sigInf", "delta", "H"};
    double values[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 6; i++)
        if (!w.real(3 + i, names[i], trailer, values[i]))
            return TCL_ERROR;
    double eta = 0.0;
    if (argc > 9 && !w.real(9, "eta", trailer, eta))
        return TCL_ERROR;
    // The prototype: elements ask it for the form they need.
    theMaterial = new J2Plasticity(w.tag, classTags::ndMaterial::J2Plasticity, values[0], values[1],
                                   values[2], values[3], values[4], values[5], eta);
    warnIgnoredWords(argc, argv, w.tag, 10, noMoreWords,
                     "tag? K? G? sig0? sigInf? delta? H? <eta?>");
    return TCL_OK;
}

// The three wrappers: the tag of the wrapped material, which must have a
// three-dimensional form of six components (the wrapper drives that form).
template <class Wrapper>
int parseWrapper(int argc, const char **argv, TclModelBuilder &builder, const char *name,
                 NDMaterial *&theMaterial) {
    // The name passed in is used for the messages only. The rows "PlaneStress" and
    // "PlaneStressMaterial" share one parser, so both report as PlaneStress.
    Words w{argc, argv};
    // Kept in a named string so that the pointer given to insufficient() stays valid during the
    // call.
    const std::string usage = std::string("Want: nDMaterial ") + name + " tag? matTag?";
    if (argc < 4)
        return w.insufficient(usage.c_str());
    const std::string badTag = std::string("WARNING invalid nDMaterial ") + name + " tag";
    if (!w.readTag(badTag.c_str()))
        return TCL_ERROR;
    int matTag = 0;
    if (!readInt(argv[3], matTag)) {
        *consoleStream << "WARNING invalid matTag"
                       << "\n"
                       << name << ": " << w.tag << "\n";
        return TCL_ERROR;
    }
    // The wrapped material must already be registered with the builder, so its command has to come
    // before the wrapper's.
    NDMaterial *wrapped = builder.getNDMaterial(matTag);
    if (wrapped == nullptr) {
        *consoleStream << "WARNING nD material does not exist\n"
                       << "nD material: " << matTag << "\n"
                       << name << " nDMaterial: " << w.tag << "\n";
        return TCL_ERROR;
    }
    // A wrapper without a six-component copy could not work: it is refused
    // here instead of failing every trial later.
    std::unique_ptr<NDMaterial> probe(wrapped->getCopy("ThreeDimensional"));
    // The copy serves only this test, and the unique_ptr frees it on every way out. Both
    // conditions are needed: getCopy may give nothing, or a form that does not have six
    // components.
    if (probe == nullptr || probe->getOrder() != 6) {
        *consoleStream << "WARNING nD material " << matTag
                       << " has no three-dimensional form to wrap\n"
                       << name << " nDMaterial: " << w.tag << "\n";
        return TCL_ERROR;
    }
    // The wrapper is given the registered material itself, not the probe.
    theMaterial = new Wrapper(w.tag, *wrapped);
    warnIgnoredWords(argc, argv, w.tag, 4, noMoreWords, "tag? matTag?");
    return TCL_OK;
}

// This function and the next two give the template the plain signature a table row needs, and fix
// the wrapper class and the name for the messages.
int parsePlaneStress(ClientData, Tcl_Interp *, int argc, const char **argv,
                     TclModelBuilder &builder, NDMaterial *&theMaterial) {
    return parseWrapper<PlaneStressMaterial>(argc, argv, builder, "PlaneStress", theMaterial);
}

int parsePlateFiber(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &builder,
                    NDMaterial *&theMaterial) {
    return parseWrapper<PlateFiberMaterial>(argc, argv, builder, "PlateFiber", theMaterial);
}

int parseBeamFiber(ClientData, Tcl_Interp *, int argc, const char **argv, TclModelBuilder &builder,
                   NDMaterial *&theMaterial) {
    return parseWrapper<BeamFiberMaterial>(argc, argv, builder, "BeamFiber", theMaterial);
}

// The row exists so that the word gets this hint instead of the answer for an unknown type. The
// error code makes the dispatcher return before it prints its own message.
int refuseBidirectional(ClientData, Tcl_Interp *, int, const char **, TclModelBuilder &,
                        NDMaterial *&) {
    *consoleStream << "nDMaterial Bidirectional is now a section model, please "
                   << "change to 'section Bidirectional'"
                   << "\n";
    return TCL_ERROR;
}

// The template materials come with their own subsystem; until then their
// row is null and the word is answered as an unknown one.
const NDMaterialParserRow ownRows[] = {
    {"PressureDependentElastic3D", parsePressureDependentElastic3D},
    {"ElasticIsotropic3D", parseElasticIsotropic3D},
    {"ElasticIsotropic", parseElasticIsotropic},
    {"ElasticCrossAnisotropic", parseElasticCrossAnisotropic},
    {"J2Plasticity", parseJ2Plasticity},
    {"J2", parseJ2Plasticity},
    {"PressureIndependMultiYield", TclModelBuilder_addPressureIndependMultiYield},
    {"PressureDependMultiYield", TclModelBuilder_addPressureDependMultiYield},
    {"FluidSolidPorous", TclModelBuilder_addFluidSolidPorous},
    {"Template3Dep", parseTemplate3Dep},
    {"PlaneStressMaterial", parsePlaneStress},
    {"PlaneStress", parsePlaneStress},
    {"PlateFiberMaterial", parsePlateFiber},
    {"PlateFiber", parsePlateFiber},
    {"BeamFiberMaterial", parseBeamFiber},
    {"BeamFiber", parseBeamFiber},
    {"Bidirectional", refuseBidirectional},
};

} // namespace

// The array is private to this file. The dispatcher and ndMaterialTypeWords go through this table,
// so a new row in the array serves both.
const NDMaterialTable ndMaterialParsers = ownRows;

// Null is the only sign of failure, whether the words are too few, the tag is bad, the type is
// unknown or the parser refuses. A material that is returned belongs to the caller.
NDMaterial *TclModelBuilder_addSkelmMaterial(ClientData clientData, Tcl_Interp *interp, int argc,
                                             const char **argv, TclModelBuilder *theBuilder) {
    if (argc < 3) {
        *consoleStream << "WARNING insufficient number of arguments\n";
        printInputCommand(argc, argv);
        return nullptr;
    }
    int tag = 0;
    if (!readInt(argv[2], tag)) {
        *consoleStream << "WARNING invalid uniaxialMaterial tag\n";
        printInputCommand(argc, argv);
        return nullptr;
    }
    NDMaterial *theMaterial = nullptr;
    if (NDMaterialParser parser = handlerOf(findWord(skelmMaterialParsers, argv[1]))) {
        // The builder is tested first because the call dereferences it. An unknown word never gets
        // here, so it gives null with or without a builder.
        if (theBuilder == nullptr ||
            parser(clientData, interp, argc, argv, *theBuilder, theMaterial) != TCL_OK) {
            // Covers a parser that fails after it has allocated. If it had not, the pointer is
            // still null and the delete does nothing.
            delete theMaterial;
            return nullptr;
        }
    }
    return theMaterial;
}

int TclModelBuilder_dispatchNDMaterial(ClientData clientData, Tcl_Interp *interp, int argc,
                                       const char **argv, TclModelBuilder *theBuilder) {
    if (argc < 3) {
        *consoleStream << "WARNING insufficient number of ND material arguments\n"
                       << "Want: nDMaterial type? tag? <specific material args>"
                       << "\n";
        return TCL_ERROR;
    }
    // The parsers take the builder by reference, so a null one has to be stopped before any of
    // them is called.
    if (theBuilder == nullptr) {
        *consoleStream << "WARNING builder has been destroyed\n";
        return TCL_ERROR;
    }
    const char *type = argv[1];
    NDMaterial *theMaterial = nullptr;
    // This table is asked first, so a word found in both tables is handled here. A row with a null
    // parser falls through to the second table like a word that has no row.
    if (NDMaterialParser parser = handlerOf(findWord(ndMaterialParsers, type))) {
        if (parser(clientData, interp, argc, argv, *theBuilder, theMaterial) != TCL_OK) {
            delete theMaterial;
            return TCL_ERROR;
        }
    } else {
        // This path gives no return code, so its failures are caught by the null test below. That
        // test also catches a parser that reports success without setting a material.
        theMaterial = TclModelBuilder_addSkelmMaterial(clientData, interp, argc, argv, theBuilder);
    }
    // "count not", without an end of line: kept as specified.
    if (theMaterial == nullptr) {
        *consoleStream << "WARNING count not create nDMaterial: " << type;
        return TCL_ERROR;
    }
    // A negative result means that the builder did not take the material, so it is still owned
    // here. After a success it is left to the builder and must not be deleted.
    if (theBuilder->addNDMaterial(*theMaterial) < 0) {
        *consoleStream << "WARNING could not add material to the domain\n";
        *consoleStream << *theMaterial << "\n";
        // Must stay after the output above, which still prints the material.
        delete theMaterial;
        return TCL_ERROR;
    }
    return TCL_OK;
}

// Lists the words of both tables in the order the dispatcher tries them. Nothing removes
// duplicates, so a word present in both would be listed twice.
WordList ndMaterialTypeWords() {
    WordList words = wordsOf(ndMaterialParsers);
    for (const char *word : wordsOf(skelmMaterialParsers))
        words.push_back(word);
    return words;
}
