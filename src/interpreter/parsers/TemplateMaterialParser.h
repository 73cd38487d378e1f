#ifndef TARVELIN_INTERPRETER_PARSERS_TEMPLATEMATERIALPARSER_H
#define TARVELIN_INTERPRETER_PARSERS_TEMPLATEMATERIALPARSER_H

// `nDMaterial Template3Dep tag -YS ys -PS ps -EPS eps [-ELS1 law] ...
// [-ELT4 law]`: the template elasto-plastic material from its parts, each
// given as one word, a Tcl list whose first element names the kind of part
// and whose further elements give its numbers or options. Every function
// returns a new object (the caller's) or nothing, having said why.

#include <tcl.h>

class EPState;
class NDMaterial;
class ScalarEvolutionLaw;
class TclModelBuilder;
class TemplatePotentialSurface;
class TemplateYieldSurface;
class TensorialEvolutionLaw;
class straintensor;

// The whole command; the tag is word tagIndex (2 from nDMaterial).
NDMaterial *TclModelBuilder_addTemplate3Dep(ClientData clientData, Tcl_Interp *interp, int argc,
                                            const char **argv, TclModelBuilder *theBuilder,
                                            int tagIndex);

TemplateYieldSurface *TclModelBuilder_parseTemplateYieldSurface(ClientData clientData,
                                                                Tcl_Interp *interp,
                                                                const char *list);
TemplatePotentialSurface *TclModelBuilder_parseTemplatePotentialSurface(ClientData clientData,
                                                                        Tcl_Interp *interp,
                                                                        const char *list);
EPState *TclModelBuilder_parseEPState(ClientData clientData, Tcl_Interp *interp, const char *list);
ScalarEvolutionLaw *TclModelBuilder_parseScalarEvolutionLaw(ClientData clientData,
                                                            Tcl_Interp *interp, const char *list);
TensorialEvolutionLaw *TclModelBuilder_parseTensorialEvolutionLaw(ClientData clientData,
                                                                  Tcl_Interp *interp,
                                                                  const char *list);

// The nDMaterial row of "Template3Dep": TCL_OK, with the material or (when
// the command was refused) none, which the dispatcher reports.
int parseTemplate3Dep(ClientData clientData, Tcl_Interp *interp, int argc, const char **argv,
                      TclModelBuilder &theBuilder, NDMaterial *&theMaterial);

// Nine numbers, row by row, into the tensor: 0, or -1 having said why.
int TclModelBuilder_parseTensorList(ClientData clientData, Tcl_Interp *interp, const char *list,
                                    straintensor &tensor);

#endif
