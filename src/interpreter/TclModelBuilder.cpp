/*
 * Gives a Tcl interpreter the words for defining a structural model and keeps the tagged objects
 * that some of those words create. The constructor binds each word to a free function and points
 * theTclBuilderState at the new builder and its Domain; the handlers here have no object of their
 * own and reach both through that shared state. Some words forward to parsers, which get the
 * builder passed in, while others check their words and fail. Materials and transformations are
 * kept by tag in registries through the add and get methods. The destructor empties the
 * registries, resets the shared state if it still refers to this builder, and removes the words.
 */
#include "interpreter/TclModelBuilder.h"

#include <cstring>

#include "core/ArrayOfTaggedObjects.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/LoadPattern.h"
#include "element/geometry/CrdTransf2d.h"
#include "element/geometry/CrdTransf3d.h"
#include "interpreter/ModelBuildingCommands.h"
#include "interpreter/TclCommand.h"
#include "interpreter/parsers/ElementCommand.h"
#include "interpreter/parsers/GeomTransfCommand.h"
#include "interpreter/parsers/UniaxialMaterialCommand.h"
#include "material/uniaxial/UniaxialMaterial.h"

// One record serves the whole process, so the handlers work on whichever builder was constructed
// last.
TclBuilderState theTclBuilderState;

namespace {

const int registrySize = 32;

// The words below hand over to the command parsers of the element, material,
// section, transformation and yield-surface subsystems. Until a parser
// exists its word refuses every type as that parser refuses a type it does
// not know, and the command fails.

const char *wordAt(int argc, const char **argv, int index) {
    // Past the last word this yields an empty string, so a bare `section` (argc 1, index 1) still
    // prints its warning, just without a type name.
    return index < argc ? argv[index] : "";
}

// The element and uniaxial material words hand their words to the parsers
// with the current builder and its Domain.
int forwardElement(ClientData clientData, Tcl_Interp *interp, int argc, const char **argv) {
    // Builder and Domain are read when the command runs, not when it is registered, so the call
    // follows the shared state as it stands at that moment.
    return TclModelBuilder_dispatchElement(clientData, interp, argc, argv,
                                           theTclBuilderState.domain, theTclBuilderState.builder);
}

int forwardUniaxialMaterial(ClientData clientData, Tcl_Interp *interp, int argc,
                            const char **argv) {
    // The builder comes before the Domain here, the reverse of the order the element dispatcher
    // takes.
    return TclModelBuilder_dispatchUniaxialMaterial(
        clientData, interp, argc, argv, theTclBuilderState.builder, theTclBuilderState.domain);
}

int refuseNDMaterial(ClientData, Tcl_Interp *, int argc, const char **argv) {
    // argc counts the command word too: `nDMaterial type` has argc 2 and gets the usage text,
    // while `nDMaterial type 1` has argc 3 and goes on to the refusal that names the type.
    if (argc < 3) {
        *consoleStream << "WARNING insufficient number of ND material arguments\n"
                       << "Want: nDMaterial type? tag? <specific material args>\n";
        return TCL_ERROR;
    }
    *consoleStream << "WARNING count not create nDMaterial: " << argv[1];
    return TCL_ERROR;
}

int refuseSection(ClientData, Tcl_Interp *, int argc, const char **argv) {
    *consoleStream << "WARNING could not create section " << wordAt(argc, argv, 1) << "\n";
    return TCL_ERROR;
}

int refuseYieldSurface(ClientData, Tcl_Interp *, int argc, const char **argv) {
    *consoleStream << "Warning - unknown yield surface type \n";
    // The warning itself does not name the type, so the whole command is echoed to let the user
    // find it in the script.
    printInputCommand(argc, argv);
    return TCL_ERROR;
}

int refuseEvolutionModel(ClientData, Tcl_Interp *, int argc, const char **argv) {
    // The message below prints argv[1], so a bare command has to leave first; it fails without any
    // text.
    if (argc < 2)
        return TCL_ERROR;
    *consoleStream << "Unkown YS_Evolution type: " << argv[1] << "\n";
    return TCL_ERROR;
}

int refusePlasticMaterial(ClientData, Tcl_Interp *, int argc, const char **) {
    // As with the evolution models, a bare command fails silently; with a type word present the
    // message lists the valid types but does not repeat the one given.
    if (argc < 2)
        return TCL_ERROR;
    *consoleStream << "Unknown PlasticMaterial: \nValid types: null, multiLinearKp, "
                   << "quadrReducing, exponReducing \n";
    return TCL_ERROR;
}

// A type word the cyclic-model parser does not know fails without a message.
int refuseCyclicModel(ClientData, Tcl_Interp *, int, const char **) {
    return TCL_ERROR;
}

// No section body can be open before the section command exists.
int refusePatch(ClientData, Tcl_Interp *, int, const char **) {
    *consoleStream << "WARNING subcommand 'patch' is only valid inside a 'section' command\n";
    return TCL_ERROR;
}

int refuseLayer(ClientData, Tcl_Interp *, int, const char **) {
    *consoleStream << "WARNING subcommand 'layer' is only valid inside a 'section' command\n";
    return TCL_ERROR;
}

int refuseFiber(ClientData, Tcl_Interp *, int, const char **) {
    *consoleStream << "WARNING subcommand 'fiber' is only valid inside a 'section' command\n";
    return TCL_ERROR;
}

int forwardGeomTransf(ClientData clientData, Tcl_Interp *interp, int argc, const char **argv) {
    return addGeomTransf(clientData, interp, argc, argv, theTclBuilderState.domain,
                         theTclBuilderState.builder);
}

// No continuum material can be registered yet, so the lookup of either
// update command always fails after its words have been checked.
int refuseMaterialUpdate(int argc, const char **argv, bool stage) {
    // These spellings appear in the messages only; the registered words begin with a lower-case
    // letter.
    const char *name = stage ? "UpdateMaterialStage" : "UpdateParameter";
    // The five words are the command, `-material`, the tag, an option and its value. The last two
    // are counted but not read, since the lookup fails before they would matter.
    if (argc < 5) {
        if (stage)
            *consoleStream << "WARNING insufficient number of UpdateMaterialStage arguments\n"
                           << "Want: UpdateMaterialStage material matTag? stage value?\n";
        else
            *consoleStream << "WARNING insufficient number of updateParameter arguments\n"
                           << "Want: updateParameter -material matNum? -param? newValue?\n";
        return TCL_ERROR;
    }
    if (std::strcmp(argv[1], "-material") != 0) {
        *consoleStream << "WARNING " << name << ": Only accept parameter '-material' for now\n";
        return TCL_ERROR;
    }
    int tag = 0;
    // With a null interpreter Tcl_GetInt reports a bad number only through its return code and
    // leaves no message in the interpreter's result; the text goes to consoleStream instead.
    if (Tcl_GetInt(nullptr, argv[2], &tag) != TCL_OK) {
        if (stage)
            *consoleStream << "WARNING MYSstage: invalid material tag\n";
        else
            *consoleStream << "WARNING UpdateParameter: invalid material tag\n";
        return TCL_ERROR;
    }
    *consoleStream << "WARNING " << name << ": couldn't get NDmaterial tagged: " << tag << "\n";
    return TCL_ERROR;
}

int refuseMaterialStage(ClientData, Tcl_Interp *, int argc, const char **argv) {
    return refuseMaterialUpdate(argc, argv, true);
}

int refuseParameterUpdate(ClientData, Tcl_Interp *, int argc, const char **argv) {
    return refuseMaterialUpdate(argc, argv, false);
}

// The block meshers create their cells with the element command, which has
// no element types yet.
int refuseBlock(ClientData, Tcl_Interp *, int, const char **argv) {
    *consoleStream << "WARNING " << argv[0] << " - block meshes are not available\n";
    return TCL_ERROR;
}

} // namespace

// The destructor removes commands by walking this list, so it must name each word the constructor
// registers. A word registered but left out here would stay callable after the builder is gone.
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

// Derived from the array so that it follows additions by itself: with 31 pointers of 8 bytes each,
// 248 / 8 gives 31.
const int TclModelBuilder::numCommandWords =
    static_cast<int>(sizeof(commandWords) / sizeof(commandWords[0]));

// The registries are created in the initializer list, before any word is registered, so no command
// can run against a builder without them. The shared state is filled in last, once the words are
// in place.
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
    // The handler is a template argument and thus fixed at compile time; only the interpreter and
    // the word are passed at run time.
    registerCommand<TclModelBuilder_addNode>(interp, "node");
    registerCommand<forwardElement>(interp, "element");
    registerCommand<forwardUniaxialMaterial>(interp, "uniaxialMaterial");
    registerCommand<refuseNDMaterial>(interp, "nDMaterial");
    registerCommand<refuseSection>(interp, "section");
    registerCommand<refuseYieldSurface>(interp, "yieldSurface_BC");
    registerCommand<refuseEvolutionModel>(interp, "ysEvolutionModel");
    registerCommand<refusePlasticMaterial>(interp, "plasticMaterial");
    registerCommand<refuseCyclicModel>(interp, "cyclicModel");
    registerCommand<TclModelBuilder_addPattern>(interp, "pattern");
    registerCommand<TclModelBuilder_addNodalLoad>(interp, "load");
    registerCommand<TclModelBuilder_addElementalLoad>(interp, "eleLoad");
    registerCommand<TclModelBuilder_addMass>(interp, "mass");
    registerCommand<TclModelBuilder_addFix>(interp, "fix");
    registerCommand<TclModelBuilder_addFixX>(interp, "fixX");
    registerCommand<TclModelBuilder_addFixY>(interp, "fixY");
    registerCommand<TclModelBuilder_addFixZ>(interp, "fixZ");
    registerCommand<TclModelBuilder_addSP>(interp, "sp");
    registerCommand<TclModelBuilder_addImposedMotionSP>(interp, "imposedMotion");
    // Both imposed-motion words lead to the same handler, so a script may use either.
    registerCommand<TclModelBuilder_addImposedMotionSP>(interp, "imposedSupportMotion");
    registerCommand<TclModelBuilder_addGroundMotion>(interp, "groundMotion");
    registerCommand<TclModelBuilder_addEqualDOF>(interp, "equalDOF");
    registerCommand<TclModelBuilder_addMP>(interp, "mp");
    // One handler serves both block words because it takes the name for its message from argv[0].
    registerCommand<refuseBlock>(interp, "block2D");
    registerCommand<refuseBlock>(interp, "block3D");
    registerCommand<refusePatch>(interp, "patch");
    registerCommand<refuseLayer>(interp, "layer");
    registerCommand<refuseFiber>(interp, "fiber");
    registerCommand<forwardGeomTransf>(interp, "geomTransf");
    registerCommand<refuseMaterialStage>(interp, "updateMaterialStage");
    registerCommand<refuseParameterUpdate>(interp, "updateParameter");

    // This overwrites whatever an earlier builder left in the shared state; the destructor's
    // ownership test depends on that.
    theTclBuilderState.builder = this;
    theTclBuilderState.domain = &domain;
    // A new builder starts without a current pattern. The flag decides that, and the tag of 0
    // beside it is only a filler.
    theTclBuilderState.haveCurrentPattern = false;
    theTclBuilderState.currentPatternTag = 0;
    theTclBuilderState.currentMultiSupportPattern = nullptr;
    // Nodal load numbering starts again from 0 with each builder.
    theTclBuilderState.nextNodalLoadTag = 0;
}

TclModelBuilder::~TclModelBuilder() {
    // A registry added to the class needs an entry here as well as in the constructor, or it is
    // neither emptied nor deleted.
    ArrayOfTaggedObjects *registries[] = {
        uniaxialMaterials, ndMaterials,   sections,        sectionRepresentations, crdTransf2ds,
        crdTransf3ds,      yieldSurfaces, evolutionModels, plasticMaterials,       cyclicModels};
    // All registries are emptied before the first one is deleted, so every registry object still
    // exists while contents are being cleared.
    for (ArrayOfTaggedObjects *registry : registries)
        registry->clearAll(true);
    for (ArrayOfTaggedObjects *registry : registries)
        delete registry;

    // If a newer builder has taken over the shared state, it must keep it; clearing without this
    // test would leave the newer builder's commands with a null builder and Domain.
    if (theTclBuilderState.builder == this) {
        theTclBuilderState.builder = nullptr;
        theTclBuilderState.domain = nullptr;
        theTclBuilderState.haveCurrentPattern = false;
        theTclBuilderState.currentMultiSupportPattern = nullptr;
    }

    // A word the script has already deleted or renamed makes Tcl_DeleteCommand return -1, which is
    // ignored, so the loop still reaches the remaining words.
    for (int i = 0; i < numCommandWords; i++)
        Tcl_DeleteCommand(theInterp, commandWords[i]);
}

int TclModelBuilder::build() {
    // There is nothing left to do here, because the model takes shape as the individual commands
    // run.
    return 0;
}

UniaxialMaterial *TclModelBuilder::getUniaxialMaterial(int tag) {
    // The cast is unchecked and relies on this registry holding only UniaxialMaterial objects,
    // which is what addUniaxialMaterial puts in. A null result stays null through the cast.
    return static_cast<UniaxialMaterial *>(uniaxialMaterials->getComponentPtr(tag));
}

// Returns 0 when the registry accepts the material. On refusal it prints the material and returns
// -1, so a caller must test the result before relying on a lookup by that tag.
int TclModelBuilder::addUniaxialMaterial(UniaxialMaterial &material) {
    if (!uniaxialMaterials->addComponent(&material)) {
        *consoleStream << "TclModelBuilder::addUniaxialMaterial() - failed to add material: "
                       << material;
        return -1;
    }
    return 0;
}

// Searches the 2D registry only; a 3D transformation with the same tag is not found here.
CrdTransf2d *TclModelBuilder::getCrdTransf2d(int tag) {
    return static_cast<CrdTransf2d *>(crdTransf2ds->getComponentPtr(tag));
}

CrdTransf3d *TclModelBuilder::getCrdTransf3d(int tag) {
    return static_cast<CrdTransf3d *>(crdTransf3ds->getComponentPtr(tag));
}

// The overload is picked by the argument's type, and each type has its own registry, so a 2D and a
// 3D transformation may both carry tag 1 without meeting.
int TclModelBuilder::addCrdTransf(CrdTransf2d &transformation) {
    if (!crdTransf2ds->addComponent(&transformation)) {
        *consoleStream << "TclModelBuilder::addCrdTransf() - failed to add crdTransf: "
                       << transformation;
        return -1;
    }
    return 0;
}

int TclModelBuilder::addCrdTransf(CrdTransf3d &transformation) {
    if (!crdTransf3ds->addComponent(&transformation)) {
        *consoleStream << "TclModelBuilder::addCrdTransf() - failed to add crdTransf: "
                       << transformation;
        return -1;
    }
    return 0;
}

// The shared state remembers the pattern's tag rather than its address, and the Domain is asked
// again on each call. Callers must expect null when no pattern is current or no builder is active.
LoadPattern *getCurrentLoadPattern() {
    if (!theTclBuilderState.haveCurrentPattern || theTclBuilderState.domain == nullptr)
        return nullptr;
    return theTclBuilderState.domain->getLoadPattern(theTclBuilderState.currentPatternTag);
}

// Passing null ends the current pattern. The separate flag is needed because 0 can also be the tag
// of a real pattern, so the tag alone could not express "none".
void setCurrentLoadPattern(LoadPattern *pattern) {
    theTclBuilderState.haveCurrentPattern = (pattern != nullptr);
    theTclBuilderState.currentPatternTag = pattern ? pattern->getTag() : 0;
}

// Writes the words in order, each followed by a space, and ends the line; with argc 0 only the
// prefix appears.
void printInputCommand(int argc, const char **argv) {
    *consoleStream << "Input command: ";
    for (int i = 0; i < argc; i++)
        *consoleStream << argv[i] << " ";
    *consoleStream << "\n";
}
