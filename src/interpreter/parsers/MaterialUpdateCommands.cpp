#include "interpreter/parsers/MaterialUpdateCommands.h"

#include <cstring>

#include "core/Information.h"
#include "core/MessageStream.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/parsers/ParserSupport.h"
#include "material/continuum/NDMaterial.h"

using parsers::readDouble;
using parsers::readInt;

namespace {

// The material of word 2, after the checks of words 1 and 2; null (with the
// message) when there is none.
NDMaterial *materialOf(int argc, const char **argv, TclModelBuilder *builder, const char *name,
                       const char *badTag) {
    (void)argc;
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
    NDMaterial *material = builder != nullptr ? builder->getNDMaterial(tag) : nullptr;
    if (material == nullptr)
        *consoleStream << "WARNING " << name << ": couldn't get NDmaterial tagged: " << tag << "\n";
    return material;
}

// Only the soil materials, whose types are these words, take a stage or a
// reference modulus.
bool takesUpdates(NDMaterial &material, const char *name) {
    const char *type = material.getType();
    if (type != nullptr &&
        (std::strcmp(type, "PlaneStrain") == 0 || std::strcmp(type, "ThreeDimensional") == 0))
        return true;
    *consoleStream << "WARNING " << name << ": The tagged is not a "
                   << "\n"
                   << "PressureDependMultiYield/PressureIndependMultiYield/FluidSolidPorous "
                      "material. "
                   << "\n";
    return false;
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
    NDMaterial *material =
        materialOf(argc, argv, theBuilder, name, "WARNING MYSstage: invalid material tag");
    if (material == nullptr)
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
    if (!takesUpdates(*material, name))
        return TCL_ERROR;
    Information info;
    material->updateParameter(stage, info);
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
    NDMaterial *material =
        materialOf(argc, argv, theBuilder, name, "WARNING UpdateParameter: invalid material tag");
    if (material == nullptr)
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
    if (!takesUpdates(*material, name))
        return TCL_ERROR;
    Information info(value);
    material->updateParameter(id, info);
    return TCL_OK;
}
