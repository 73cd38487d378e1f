/*
 * Constructing a builder teaches a Tcl interpreter the model-building words, and destroying it
 * takes them away again. Each word runs either a handler from ownWords or, through
 * forwardToParser, a parser looked up in the table given to setParsers. Handlers and parsers meet
 * in theTclBuilderState, which holds the current builder, its Domain and the current load pattern,
 * and they keep what they make in the builder's registries, one per kind of component. The words
 * are removed by name, so an old builder must be destroyed before a new one is constructed in the
 * same interpreter.
 */
#include "interpreter/builder/TclModelBuilder.h"

#include "core/ArrayOfTaggedObjects.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/LoadPattern.h"
#include "element/geometry/CrdTransf2d.h"
#include "element/geometry/CrdTransf3d.h"
#include "interpreter/builder/ModelBuildingCommands.h"
#include "interpreter/builder/TclCommand.h"
#include "material/continuum/NDMaterial.h"
#include "material/section/SectionForceDeformation.h"
#include "material/section/SectionRepres.h"
#include "material/uniaxial/UniaxialMaterial.h"
#include "yieldsurface/CyclicModel.h"
#include "yieldsurface/PlasticHardeningMaterial.h"
#include "yieldsurface/YS_Evolution.h"
#include "yieldsurface/YieldSurface_BC.h"

// Before the first builder is constructed its pointers are null and its counters 0, so setParsers
// and setElementTypes can fill their fields without a builder.
TclBuilderState theTclBuilderState;

namespace {

const int registrySize = 32;

// The builder's own words, with their handlers. Every other word of
// commandWords is forwarded to the parser the command layer handed over
// for it (setParsers).
typedef WordRow<CommandHandler> OwnWord;

// The order of the rows has no effect on registration, which follows commandWords; a row whose
// word is absent there would not be registered at all. The table has static storage because the
// address of a row is handed to Tcl and used for as long as the command exists.
const OwnWord ownWords[] = {
    {"node", TclModelBuilder_addNode},
    {"pattern", TclModelBuilder_addPattern},
    {"load", TclModelBuilder_addNodalLoad},
    {"eleLoad", TclModelBuilder_addElementalLoad},
    {"mass", TclModelBuilder_addMass},
    {"fix", TclModelBuilder_addFix},
    {"fixX", TclModelBuilder_addFixX},
    {"fixY", TclModelBuilder_addFixY},
    {"fixZ", TclModelBuilder_addFixZ},
    {"sp", TclModelBuilder_addSP},
    {"imposedMotion", TclModelBuilder_addImposedMotionSP},
    {"imposedSupportMotion", TclModelBuilder_addImposedMotionSP},
    {"groundMotion", TclModelBuilder_addGroundMotion},
    {"equalDOF", TclModelBuilder_addEqualDOF},
    {"mp", TclModelBuilder_addMP},
    {"block2D", TclModelBuilder_doBlock2D},
    {"block3D", TclModelBuilder_doBlock3D},
};

// The Tcl command of an own word; its row is the client data.
int runOwnWord(ClientData row, Tcl_Interp *interp, int argc, const char **argv) {
    // The row was this command's client data, so the handler itself receives null and has to find
    // the builder and Domain elsewhere, as in theTclBuilderState.
    return static_cast<const OwnWord *>(row)->handler(nullptr, interp, argc, argv);
}

// The Tcl command of a forwarded word; the word is the client data. The
// parser gets the current builder and its Domain.
int forwardToParser(ClientData word, Tcl_Interp *interp, int argc, const char **argv) {
    // The pointer is an entry of commandWords, a string literal, so it stays valid however long
    // the command lives.
    const char *name = static_cast<const char *>(word);
    const WordTable<BuilderParserRow> *parsers = theTclBuilderState.parsers;
    // The lookup happens at every call and not at registration, so parsers handed over after the
    // builder was constructed still take effect. A table not yet given and a word without a row
    // both end in the refusal below.
    BuilderParser parser = parsers != nullptr ? handlerOf(findWord(*parsers, name)) : nullptr;
    if (parser == nullptr) {
        *consoleStream << "WARNING " << name << " - no parser has been given for this word\n";
        // Only the console stream gets the explanation; the error code is what stops the running
        // script.
        return TCL_ERROR;
    }
    // Builder and Domain are read from the shared state at the time of the call, so the command
    // carries no pointer to a builder that could go stale.
    return parser(nullptr, interp, argc, argv, theTclBuilderState.domain,
                  theTclBuilderState.builder);
}

} // namespace

// A word added here needs a row in ownWords or in the parsers' table, otherwise it is registered
// but refuses each call. The constructor and the destructor both walk this array, which keeps
// registration and removal in step.
const char *const TclModelBuilder::commandWords[] = {"node",
                                                     "element",
                                                     "uniaxialMaterial",
                                                     "nDMaterial",
                                                     "section",
                                                     "yieldSurface_BC",
                                                     "ysEvolutionModel",
                                                     "plasticMaterial",
                                                     "cyclicModel",
                                                     "pattern",
                                                     "load",
                                                     "eleLoad",
                                                     "mass",
                                                     "fix",
                                                     "fixX",
                                                     "fixY",
                                                     "fixZ",
                                                     "sp",
                                                     "imposedMotion",
                                                     "imposedSupportMotion",
                                                     "groundMotion",
                                                     "equalDOF",
                                                     "mp",
                                                     "block2D",
                                                     "block3D",
                                                     "patch",
                                                     "layer",
                                                     "fiber",
                                                     "geomTransf",
                                                     "updateMaterialStage",
                                                     "updateParameter"};

// The header declares the array without a length, so its size can be computed only here, after the
// definition; other code has to use this count. With the 31 pointers above it gives 31.
const int TclModelBuilder::numCommandWords =
    static_cast<int>(sizeof(commandWords) / sizeof(commandWords[0]));

// The registries are made first, then the commands, and last the shared state is pointed at this
// builder. The Domain is referred to and not owned, and the interpreter must outlive the builder
// because the destructor still calls it.
TclModelBuilder::TclModelBuilder(Domain &domain, Tcl_Interp *interp, int ndm, int ndf)
    : ModelBuilder(domain), ndm(ndm), ndf(ndf),
      uniaxialMaterials(new ArrayOfTaggedObjects(registrySize)),
      ndMaterials(new ArrayOfTaggedObjects(registrySize)),
      sections(new ArrayOfTaggedObjects(registrySize)),
      sectionRepresentations(new ArrayOfTaggedObjects(registrySize)),
      crdTransf2ds(new ArrayOfTaggedObjects(registrySize)),
      crdTransf3ds(new ArrayOfTaggedObjects(registrySize)),
      yieldSurfaces(new ArrayOfTaggedObjects(registrySize)),
      plasticMaterials(new ArrayOfTaggedObjects(registrySize)),
      evolutionModels(new ArrayOfTaggedObjects(registrySize)),
      cyclicModels(new ArrayOfTaggedObjects(registrySize)), theInterp(interp) {
    for (const char *word : commandWords) {
        // The words are registered in the order of commandWords.
        if (const OwnWord *own = findWord(ownWords, word))
            registerCommand<runOwnWord>(interp, word, const_cast<OwnWord *>(own));
        else
            registerCommand<forwardToParser>(interp, word, const_cast<char *>(word));
    }

    // From here on this is the builder that the commands work on. The pattern fields are reset so
    // that a load cannot land in a pattern chosen under an earlier builder, while
    // nextElementalLoadTag, parsers and elementTypes are left as they were.
    theTclBuilderState.builder = this;
    theTclBuilderState.domain = &domain;
    theTclBuilderState.haveCurrentPattern = false;
    theTclBuilderState.currentPatternTag = 0;
    theTclBuilderState.currentMultiSupportPattern = nullptr;
    theTclBuilderState.nextNodalLoadTag = 0;
}

TclModelBuilder::~TclModelBuilder() {
    // The registries are gathered in an array so that the two passes below cover the same ten; a
    // new registry has to be added here as well as in the constructor.
    ArrayOfTaggedObjects *registries[] = {
        uniaxialMaterials, ndMaterials,   sections,        sectionRepresentations, crdTransf2ds,
        crdTransf3ds,      yieldSurfaces, evolutionModels, plasticMaterials,       cyclicModels};
    // Passing true has the stored components destroyed too, so pointers obtained from the getters
    // are dead after this pass. All registries are emptied before the first is deleted, hence each
    // registry object still exists while the components go.
    for (ArrayOfTaggedObjects *registry : registries)
        registry->clearAll(true);
    for (ArrayOfTaggedObjects *registry : registries)
        delete registry;

    // The shared state is cleared only if it still points here, so that a builder which has become
    // current in the meantime keeps its own. currentPatternTag can keep its value, since it is not
    // read while haveCurrentPattern is false.
    if (theTclBuilderState.builder == this) {
        theTclBuilderState.builder = nullptr;
        theTclBuilderState.domain = nullptr;
        theTclBuilderState.haveCurrentPattern = false;
        theTclBuilderState.currentMultiSupportPattern = nullptr;
    }

    // Tcl reports a name it no longer knows by its return value, which is ignored, so a word the
    // script has already deleted or renamed does no harm here.
    for (int i = 0; i < numCommandWords; i++)
        Tcl_DeleteCommand(theInterp, commandWords[i]);
}

int TclModelBuilder::build() {
    return 0;
}

void TclModelBuilder::setParsers(const WordTable<BuilderParserRow> &parsers) {
    // Only the address is stored. Commands that are already registered see the new table at their
    // next call.
    theTclBuilderState.parsers = &parsers;
}

void TclModelBuilder::setElementTypes(const std::vector<const char *> &types) {
    // The vector is copied but its strings are not, so the characters must stay valid for as long
    // as the list is in use.
    theTclBuilderState.elementTypes = types;
}

// The registry returns its general element type and the cast back is unchecked. It holds because
// addUniaxialMaterial is the one place that fills this registry; the other getters rely on their
// own adders in the same way.
UniaxialMaterial *TclModelBuilder::getUniaxialMaterial(int tag) {
    return static_cast<UniaxialMaterial *>(uniaxialMaterials->getComponentPtr(tag));
}

// The parameter is a reference, but its address is what gets stored and later destroyed with the
// registry. The material must therefore be allocated with new, and after a return of 0 the caller
// must not delete it.
int TclModelBuilder::addUniaxialMaterial(UniaxialMaterial &material) {
    if (!uniaxialMaterials->addComponent(&material)) {
        *consoleStream << "TclModelBuilder::addUniaxialMaterial() - failed to add material: "
                       << material;
        return -1;
    }
    return 0;
}

NDMaterial *TclModelBuilder::getNDMaterial(int tag) {
    return static_cast<NDMaterial *>(ndMaterials->getComponentPtr(tag));
}

// As with the uniaxial materials, the registry takes over the object on success. The two kinds
// have separate registries, so a uniaxial and an nD material may both have tag 1.
int TclModelBuilder::addNDMaterial(NDMaterial &material) {
    if (!ndMaterials->addComponent(&material)) {
        *consoleStream << "TclModelBuilder::addNDMaterial() - failed to add material: " << material;
        return -1;
    }
    return 0;
}

SectionForceDeformation *TclModelBuilder::getSection(int tag) {
    return static_cast<SectionForceDeformation *>(sections->getComponentPtr(tag));
}

int TclModelBuilder::addSection(SectionForceDeformation &section) {
    if (!sections->addComponent(&section)) {
        *consoleStream << "TclModelBuilder::addSection() - failed to add section: " << section;
        return -1;
    }
    return 0;
}

// Representations are kept apart from the sections, so looking up a tag here does not find a
// section with that tag.
SectionRepres *TclModelBuilder::getSectionRepres(int tag) {
    return static_cast<SectionRepres *>(sectionRepresentations->getComponentPtr(tag));
}

int TclModelBuilder::addSectionRepres(SectionRepres &representation) {
    if (!sectionRepresentations->addComponent(&representation)) {
        *consoleStream << "TclModelBuilder::addSectionRepres() - failed to add SectionRepres\n";
        return -1;
    }
    return 0;
}

// The 2d and 3d transformations have a registry each, so tag 1 may exist in both and the caller
// has to ask for the kind that fits its element.
CrdTransf2d *TclModelBuilder::getCrdTransf2d(int tag) {
    return static_cast<CrdTransf2d *>(crdTransf2ds->getComponentPtr(tag));
}

CrdTransf3d *TclModelBuilder::getCrdTransf3d(int tag) {
    return static_cast<CrdTransf3d *>(crdTransf3ds->getComponentPtr(tag));
}

int TclModelBuilder::addCrdTransf(CrdTransf2d &transformation) {
    if (!crdTransf2ds->addComponent(&transformation)) {
        // A transformation's printout need not end its line; the caller's
        // own warning comes next and must start on a line of its own.
        *consoleStream << "TclModelBuilder::addCrdTransf() - failed to add crdTransf: "
                       << transformation << "\n";
        return -1;
    }
    return 0;
}

// The overload is chosen by the argument's static type, which also decides the registry that the
// transformation goes into.
int TclModelBuilder::addCrdTransf(CrdTransf3d &transformation) {
    if (!crdTransf3ds->addComponent(&transformation)) {
        // A transformation's printout need not end its line; the caller's
        // own warning comes next and must start on a line of its own.
        *consoleStream << "TclModelBuilder::addCrdTransf() - failed to add crdTransf: "
                       << transformation << "\n";
        return -1;
    }
    return 0;
}

YieldSurface_BC *TclModelBuilder::getYieldSurfaceBC(int tag) {
    return static_cast<YieldSurface_BC *>(yieldSurfaces->getComponentPtr(tag));
}

// On a clash the message gives just the tag, not a printout of the surface, and the surface
// already stored under that tag stays in place.
int TclModelBuilder::addYieldSurfaceBC(YieldSurface_BC &surface) {
    if (!yieldSurfaces->addComponent(&surface)) {
        *consoleStream << "TclModelBuilder::addYieldSurfaceBC() - failed to add yield surface: "
                       << surface.getTag() << "\n";
        return -1;
    }
    return 0;
}

YS_Evolution *TclModelBuilder::getYS_EvolutionModel(int tag) {
    return static_cast<YS_Evolution *>(evolutionModels->getComponentPtr(tag));
}

// Evolution models and plastic materials have registries of their own, so their tags clash neither
// with each other nor with those of the yield surfaces.
int TclModelBuilder::addYS_EvolutionModel(YS_Evolution &model) {
    if (!evolutionModels->addComponent(&model)) {
        *consoleStream << "TclModelBuilder::addYS_EvolutionModel() - failed to add model: "
                       << model.getTag() << "\n";
        return -1;
    }
    return 0;
}

PlasticHardeningMaterial *TclModelBuilder::getPlasticMaterial(int tag) {
    return static_cast<PlasticHardeningMaterial *>(plasticMaterials->getComponentPtr(tag));
}

int TclModelBuilder::addPlasticMaterial(PlasticHardeningMaterial &material) {
    if (!plasticMaterials->addComponent(&material)) {
        *consoleStream << "TclModelBuilder::addPlasticMaterial() - failed to add material: "
                       << material.getTag() << "\n";
        return -1;
    }
    return 0;
}

CyclicModel *TclModelBuilder::getCyclicModel(int tag) {
    return static_cast<CyclicModel *>(cyclicModels->getComponentPtr(tag));
}

int TclModelBuilder::addCyclicModel(CyclicModel &model) {
    if (!cyclicModels->addComponent(&model)) {
        *consoleStream << "TclModelBuilder::addCyclicModel() - failed to add cyclic model: "
                       << model.getTag() << "\n";
        return -1;
    }
    return 0;
}

LoadPattern *getCurrentLoadPattern() {
    // The flag says whether a pattern was chosen at all, and the Domain is null once the current
    // builder has been destroyed; either case answers null before a lookup is tried.
    if (!theTclBuilderState.haveCurrentPattern || theTclBuilderState.domain == nullptr)
        return nullptr;
    return theTclBuilderState.domain->getLoadPattern(theTclBuilderState.currentPatternTag);
}

void setCurrentLoadPattern(LoadPattern *pattern) {
    // The flag is needed beside the tag because 0 can be a real pattern tag. Passing null clears
    // the choice, and a pattern that is not in the Domain under its tag will not be found by
    // getCurrentLoadPattern.
    theTclBuilderState.haveCurrentPattern = (pattern != nullptr);
    theTclBuilderState.currentPatternTag = pattern ? pattern->getTag() : 0;
}

void printInputCommand(int argc, const char **argv) {
    *consoleStream << "Input command: ";
    // Tcl has already split the words, so braces and quotes are gone: a command typed as load 1 {2
    // 3} is echoed as load 1 2 3.
    for (int i = 0; i < argc; i++)
        *consoleStream << argv[i] << " ";
    *consoleStream << "\n";
}
