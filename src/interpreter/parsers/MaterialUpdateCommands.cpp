#include "interpreter/parsers/MaterialUpdateCommands.h"

#include <cstring>

#include "core/Information.h"
#include "core/MessageStream.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/parsers/ParserSupport.h"
#include "material/continuum/FluidSolidPorousMaterial.h"
#include "material/continuum/NDMaterial.h"
#include "material/continuum/PressureDependMultiYield.h"
#include "material/continuum/PressureIndependMultiYield.h"
#include "material/uniaxial/PyLiq1.h"
#include "material/uniaxial/TzLiq1.h"

using parsers::readDouble;
using parsers::readInt;

namespace {

// The materials the commands reach: the soils, whose stage and moduli
// belong to parameter sets their copies share, and (for the stage) the
// liquefiable pile springs, whose stage all of them share. A material of
// another class would read the identifier as one of its own parameters.
bool isSoil(Material *material) {
    return dynamic_cast<PressureIndependMultiYield *>(material) != nullptr ||
           dynamic_cast<PressureDependMultiYield *>(material) != nullptr ||
           dynamic_cast<FluidSolidPorousMaterial *>(material) != nullptr;
}

bool isLiquefiableSpring(Material *material) {
    return dynamic_cast<PyLiq1 *>(material) != nullptr ||
           dynamic_cast<TzLiq1 *>(material) != nullptr;
}

// The material of word 2, after the checks of words 1 and 2: the continuum
// material of the tag, or (when the stage is changed and that is no soil) a
// liquefiable spring of the tag. Null (with the message) when the tag names
// neither kind of material; `found` tells whether it names any.
Material *materialOf(const char **argv, TclModelBuilder *builder, const char *name,
                     const char *badTag, bool springs, bool &found) {
    found = false;
    if (std::strcmp(argv[1], "-material") != 0) {
        *consoleStream << "WARNING " << name << ": Only accept parameter '-material' for now"
                       << "\n";
        return nullptr;
    }
    int tag = 0;
    if (!readInt(argv[2], tag)) {
        *consoleStream << badTag << "\n";
        return nullptr;
    }
    NDMaterial *continuum = builder != nullptr ? builder->getNDMaterial(tag) : nullptr;
    Material *spring = springs && builder != nullptr ? builder->getUniaxialMaterial(tag) : nullptr;
    if (continuum == nullptr && spring == nullptr) {
        *consoleStream << "WARNING " << name << ": couldn't get NDmaterial tagged: " << tag << "\n";
        return nullptr;
    }
    found = true;
    if (continuum != nullptr && isSoil(continuum))
        return continuum;
    if (spring != nullptr && isLiquefiableSpring(spring))
        return spring;
    return continuum != nullptr ? continuum : spring;
}

// Only the soils (and for the stage the liquefiable springs) take the
// update; anything else is refused with the two lines of the type test.
bool takesUpdates(Material &material, const char *name, bool springs) {
    if (isSoil(&material) || (springs && isLiquefiableSpring(&material)))
        return true;
    *consoleStream << "WARNING " << name << ": The tagged is not a "
                   << "\n"
                   << "PressureDependMultiYield/PressureIndependMultiYield/FluidSolidPorous "
                      "material. "
                   << "\n";
    return false;
}

int refuseUpdate(const char *name, Material &material) {
    *consoleStream << "WARNING " << name << ": material tagged " << material.getTag()
                   << " could not take the update\n";
    return TCL_ERROR;
}

} // namespace

int TclModelBuilder_updateMaterialStage(ClientData, Tcl_Interp *, int argc, const char **argv,
                                        TclModelBuilder *theBuilder) {
    const char *name = "UpdateMaterialStage";
    if (argc < 5) {
        *consoleStream << "WARNING insufficient number of UpdateMaterialStage arguments\n"
                       << "Want: UpdateMaterialStage material matTag? stage value?"
                       << "\n";
        return TCL_ERROR;
    }
    // "MYSstage": kept as specified.
    bool found = false;
    Material *material =
        materialOf(argv, theBuilder, name, "WARNING MYSstage: invalid material tag", true, found);
    if (!found)
        return TCL_ERROR;
    if (std::strcmp(argv[3], "-stage") != 0) {
        *consoleStream << "WARNING UpdateMaterialStage: Only accept parameter '-stage' for now"
                       << "\n";
        return TCL_ERROR;
    }
    int stage = 0;
    if (!readInt(argv[4], stage)) {
        *consoleStream << "WARNING UpdateMaterialStage: invalid parameter value"
                       << "\n";
        return TCL_ERROR;
    }
    if (!takesUpdates(*material, name, true))
        return TCL_ERROR;
    Information info;
    if (material->updateParameter(stage, info) < 0)
        return refuseUpdate(name, *material);
    warnIgnoredWords(argc, argv, material->getTag(), 5, noMoreWords,
                     "-material matTag? -stage value?", CommandName::word);
    return TCL_OK;
}

int TclModelBuilder_updateParameter(ClientData, Tcl_Interp *, int argc, const char **argv,
                                    TclModelBuilder *theBuilder) {
    const char *name = "UpdateParameter";
    if (argc < 5) {
        *consoleStream << "WARNING insufficient number of updateParameter arguments\n"
                       << "Want: updateParameter -material matNum? -param? newValue?"
                       << "\n";
        return TCL_ERROR;
    }
    bool found = false;
    Material *material = materialOf(argv, theBuilder, name,
                                    "WARNING UpdateParameter: invalid material tag", false, found);
    if (!found)
        return TCL_ERROR;
    int id = 0;
    if (std::strcmp(argv[3], "-refG") == 0) {
        id = 10;
    } else if (std::strcmp(argv[3], "-refB") == 0) {
        id = 11;
    } else {
        *consoleStream << "WARNING UpdateParameter: Only accept parameter '-refG' or '-refB' for "
                          "now"
                       << "\n";
        return TCL_ERROR;
    }
    double value = 0.0;
    if (!readDouble(argv[4], value)) {
        *consoleStream << "WARNING UpdateParameter: invalid parameter value"
                       << "\n";
        return TCL_ERROR;
    }
    if (!takesUpdates(*material, name, false))
        return TCL_ERROR;
    Information info(value);
    if (material->updateParameter(id, info) < 0)
        return refuseUpdate(name, *material);
    warnIgnoredWords(argc, argv, material->getTag(), 5, noMoreWords,
                     "-material matTag? -refG|-refB value?", CommandName::word);
    return TCL_OK;
}
