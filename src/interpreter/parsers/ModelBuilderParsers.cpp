// The table of the forwarded words. A word whose command parser is still
// to come has a refusal here that answers every type as that parser
// answers a type it does not know; the row then changes to the parser, and
// the refusal goes.

#include "interpreter/parsers/ModelBuilderParsers.h"

#include "core/MessageStream.h"
#include "interpreter/parsers/ElementCommand.h"
#include "interpreter/parsers/GeomTransfCommand.h"
#include "interpreter/parsers/MaterialUpdateCommands.h"
#include "interpreter/parsers/NDMaterialCommand.h"
#include "interpreter/parsers/SectionCommand.h"
#include "interpreter/parsers/UniaxialMaterialCommand.h"

namespace {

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

const BuilderParserRow rows[] = {
    {"element", TclModelBuilder_dispatchElement},
    {"uniaxialMaterial", withBuilderFirst<TclModelBuilder_dispatchUniaxialMaterial>},
    {"nDMaterial", withBuilderOnly<TclModelBuilder_dispatchNDMaterial>},
    {"section", withBuilderOnly<TclModelBuilder_dispatchSection>},
    {"yieldSurface_BC", refuseYieldSurface},
    {"ysEvolutionModel", refuseEvolutionModel},
    {"plasticMaterial", refusePlasticMaterial},
    {"cyclicModel", refuseCyclicModel},
    {"patch", withBuilderOnly<TclModelBuilder_parsePatch>},
    {"layer", withBuilderOnly<TclModelBuilder_parseLayer>},
    {"fiber", withBuilderOnly<TclModelBuilder_parseFiber>},
    {"geomTransf", addGeomTransf},
    {"updateMaterialStage", withBuilderOnly<TclModelBuilder_updateMaterialStage>},
    {"updateParameter", withBuilderOnly<TclModelBuilder_updateParameter>},
};

} // namespace

const WordTable<BuilderParserRow> modelBuilderParsers = rows;
