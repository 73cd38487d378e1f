// The table of the forwarded words. A word whose command parser is still
// to come has a refusal here that answers every type as that parser
// answers a type it does not know; the row then changes to the parser, and
// the refusal goes.

#include "interpreter/parsers/ModelBuilderParsers.h"

#include <cstring>

#include "core/MessageStream.h"
#include "interpreter/parsers/ElementCommand.h"
#include "interpreter/parsers/GeomTransfCommand.h"
#include "interpreter/parsers/SectionCommand.h"
#include "interpreter/parsers/UniaxialMaterialCommand.h"

namespace {

// "count not": kept as specified.
int refuseNDMaterial(ClientData, Tcl_Interp *, int argc, const char **argv, Domain *,
                     TclModelBuilder *) {
    if (argc < 3) {
        *consoleStream << "WARNING insufficient number of ND material arguments\n"
                       << "Want: nDMaterial type? tag? <specific material args>\n";
        return TCL_ERROR;
    }
    *consoleStream << "WARNING count not create nDMaterial: " << argv[1];
    return TCL_ERROR;
}

int refuseYieldSurface(ClientData, Tcl_Interp *, int argc, const char **argv, Domain *,
                       TclModelBuilder *) {
    *consoleStream << "Warning - unknown yield surface type \n";
    printInputCommand(argc, argv);
    return TCL_ERROR;
}

// "Unkown": kept as specified.
int refuseEvolutionModel(ClientData, Tcl_Interp *, int argc, const char **argv, Domain *,
                         TclModelBuilder *) {
    if (argc < 2)
        return TCL_ERROR;
    *consoleStream << "Unkown YS_Evolution type: " << argv[1] << "\n";
    return TCL_ERROR;
}

int refusePlasticMaterial(ClientData, Tcl_Interp *, int argc, const char **, Domain *,
                          TclModelBuilder *) {
    if (argc < 2)
        return TCL_ERROR;
    *consoleStream << "Unknown PlasticMaterial: \nValid types: null, multiLinearKp, "
                   << "quadrReducing, exponReducing \n";
    return TCL_ERROR;
}

// A type word the cyclic-model parser does not know fails without a message.
int refuseCyclicModel(ClientData, Tcl_Interp *, int, const char **, Domain *, TclModelBuilder *) {
    return TCL_ERROR;
}

// No continuum material can be registered yet, so the lookup of either
// update command always fails after its words have been checked.
int refuseMaterialUpdate(int argc, const char **argv, bool stage) {
    const char *name = stage ? "UpdateMaterialStage" : "UpdateParameter";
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
    if (Tcl_GetInt(nullptr, argv[2], &tag) != TCL_OK) {
        if (stage)
            // "MYSstage": kept as specified.
            *consoleStream << "WARNING MYSstage: invalid material tag\n";
        else
            *consoleStream << "WARNING UpdateParameter: invalid material tag\n";
        return TCL_ERROR;
    }
    *consoleStream << "WARNING " << name << ": couldn't get NDmaterial tagged: " << tag << "\n";
    return TCL_ERROR;
}

int refuseMaterialStage(ClientData, Tcl_Interp *, int argc, const char **argv, Domain *,
                        TclModelBuilder *) {
    return refuseMaterialUpdate(argc, argv, true);
}

int refuseParameterUpdate(ClientData, Tcl_Interp *, int argc, const char **argv, Domain *,
                          TclModelBuilder *) {
    return refuseMaterialUpdate(argc, argv, false);
}

const BuilderParserRow rows[] = {
    {"element", TclModelBuilder_dispatchElement},
    {"uniaxialMaterial", withBuilderFirst<TclModelBuilder_dispatchUniaxialMaterial>},
    {"nDMaterial", refuseNDMaterial},
    {"section", withBuilderOnly<TclModelBuilder_dispatchSection>},
    {"yieldSurface_BC", refuseYieldSurface},
    {"ysEvolutionModel", refuseEvolutionModel},
    {"plasticMaterial", refusePlasticMaterial},
    {"cyclicModel", refuseCyclicModel},
    {"patch", withBuilderOnly<TclModelBuilder_parsePatch>},
    {"layer", withBuilderOnly<TclModelBuilder_parseLayer>},
    {"fiber", withBuilderOnly<TclModelBuilder_parseFiber>},
    {"geomTransf", addGeomTransf},
    {"updateMaterialStage", refuseMaterialStage},
    {"updateParameter", refuseParameterUpdate},
};

} // namespace

const WordTable<BuilderParserRow> modelBuilderParsers = rows;
