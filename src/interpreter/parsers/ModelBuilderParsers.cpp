// The table of the forwarded words. A word whose command parser is still
// to come has a refusal here that answers every type as that parser
// answers a type it does not know; the row then changes to the parser, and
// the refusal goes.

#include "interpreter/parsers/ModelBuilderParsers.h"

#include "core/MessageStream.h"
#include "interpreter/builder/TclCommand.h"
#include "interpreter/parsers/ElementCommand.h"
#include "interpreter/parsers/GeomTransfCommand.h"
#include "interpreter/parsers/MaterialUpdateCommands.h"
#include "interpreter/parsers/NDMaterialCommand.h"
#include "interpreter/parsers/SectionCommand.h"
#include "interpreter/parsers/UniaxialMaterialCommand.h"
#include "interpreter/parsers/YieldSurfaceCommands.h"

namespace {

const BuilderParserRow rows[] = {
    {"element", TclModelBuilder_dispatchElement},
    {"uniaxialMaterial", withBuilderFirst<TclModelBuilder_dispatchUniaxialMaterial>},
    {"nDMaterial", withBuilderOnly<TclModelBuilder_dispatchNDMaterial>},
    {"section", withBuilderOnly<TclModelBuilder_dispatchSection>},
    {"yieldSurface_BC", withBuilderOnly<TclModelBuilder_dispatchYieldSurfaceBC>},
    {"ysEvolutionModel", withBuilderOnly<TclModelYS_EvolutionCommand>},
    {"plasticMaterial", withBuilderOnly<TclModelBuilder_dispatchPlasticMaterial>},
    {"cyclicModel", withBuilderOnly<TclModelBuilder_dispatchCyclicModel>},
    {"patch", withBuilderOnly<TclModelBuilder_parsePatch>},
    {"layer", withBuilderOnly<TclModelBuilder_parseLayer>},
    {"fiber", withBuilderOnly<TclModelBuilder_parseFiber>},
    {"geomTransf", addGeomTransf},
    {"updateMaterialStage", withBuilderOnly<TclModelBuilder_updateMaterialStage>},
    {"updateParameter", withBuilderOnly<TclModelBuilder_updateParameter>},
};

} // namespace

const WordTable<BuilderParserRow> modelBuilderParsers = rows;
