#ifndef TARVELIN_INTERPRETER_PARSERS_MODELBUILDERPARSERS_H
#define TARVELIN_INTERPRETER_PARSERS_MODELBUILDERPARSERS_H

// The parsers of the words the model builder forwards, one row per word:
// element, uniaxialMaterial, nDMaterial, section, yieldSurface_BC,
// ysEvolutionModel, plasticMaterial, cyclicModel, patch, layer, fiber,
// geomTransf, updateMaterialStage and updateParameter. The command layer
// hands this table to the builder at start-up (TclModelBuilder::setParsers).
//
// A dispatcher whose own signature differs from BuilderParser takes its row
// through one of the adapters below, so that its Part-given signature stays.

#include "interpreter/builder/TclModelBuilder.h"

extern const WordTable<BuilderParserRow> modelBuilderParsers;

// A parser that takes the builder only: (..., TclModelBuilder *).
template <int (*parser)(ClientData, Tcl_Interp *, int, const char **, TclModelBuilder *)>
int withBuilderOnly(ClientData clientData, Tcl_Interp *interp, int argc, const char **argv,
                    Domain *, TclModelBuilder *theBuilder) {
    return parser(clientData, interp, argc, argv, theBuilder);
}

// A parser that takes the builder before the Domain: (..., TclModelBuilder *, Domain *).
template <int (*parser)(ClientData, Tcl_Interp *, int, const char **, TclModelBuilder *, Domain *)>
int withBuilderFirst(ClientData clientData, Tcl_Interp *interp, int argc, const char **argv,
                     Domain *theDomain, TclModelBuilder *theBuilder) {
    return parser(clientData, interp, argc, argv, theBuilder, theDomain);
}

#endif
