#ifndef TARVELIN_INTERPRETER_PARSERS_ELEMENTCOMMAND_H
#define TARVELIN_INTERPRETER_PARSERS_ELEMENTCOMMAND_H

// The `element` command: the dispatcher chooses the parser of the element
// family by the type word (the second word) and returns its result. Each
// parser reads its words, looks up the materials it names in the builder,
// builds one element and adds it to the Domain; a command that fails
// creates nothing.
//
// Each family's parser file exports a table of its type words; the
// dispatcher looks the word up in elementParserTables (ElementCommand.cpp),
// and a word that no table builds is refused as an unknown type. A new
// element word is one row in its family's table and its parse function; a
// new family adds its table to the list.

#include <tcl.h>

#include <vector>

#include "interpreter/builder/WordTable.h"

class Domain;
class TclModelBuilder;

// Every element parser reached by the dispatcher: the command's words, the
// builder's Domain and the builder; TCL_OK or TCL_ERROR.
typedef int (*ElementParser)(ClientData clientData, Tcl_Interp *interp, int argc, const char **argv,
                             Domain *theDomain, TclModelBuilder *theBuilder);
typedef WordRow<ElementParser> ElementParserRow;

// A parser that reads its words from the position of the type word, which
// the dispatcher always gives as 1.
template <int (*parser)(ClientData, Tcl_Interp *, int, const char **, Domain *, TclModelBuilder *,
                        int)>
int fromTypeWord(ClientData clientData, Tcl_Interp *interp, int argc, const char **argv,
                 Domain *theDomain, TclModelBuilder *theBuilder) {
    return parser(clientData, interp, argc, argv, theDomain, theBuilder, 1);
}

// The tables of the element families, one per parser file.
extern const WordTable<ElementParserRow> trussElementParsers;     // TrussParsers.cpp
extern const WordTable<ElementParserRow> frameElementParsers;     // FrameElementParsers.cpp
extern const WordTable<ElementParserRow> continuumElementParsers; // ContinuumElementParsers.cpp
extern const WordTable<ElementParserRow> brickElementParsers;     // BrickElementParsers.cpp
// YieldSurfaceElementParsers.cpp
extern const WordTable<ElementParserRow> yieldSurfaceElementParsers;

int TclModelBuilder_dispatchElement(ClientData clientData, Tcl_Interp *interp, int argc,
                                    const char **argv, Domain *theDomain,
                                    TclModelBuilder *theBuilder);

// "truss": its words are read relative to startIndex, the position of the
// type word.
int TclModelBuilder_addTruss(ClientData clientData, Tcl_Interp *interp, int argc, const char **argv,
                             Domain *theDomain, TclModelBuilder *theBuilder, int startIndex);

// "zeroLength": fixed positions, the element tag is word 2.
int TclModelBuilder_addZeroLength(ClientData clientData, Tcl_Interp *interp, int argc,
                                  const char **argv, Domain *theDomain,
                                  TclModelBuilder *theBuilder);

// "zeroLengthSection": fixed positions, the element tag is word 2
// (SectionElementParsers.cpp).
int TclModelBuilder_addZeroLengthSection(ClientData clientData, Tcl_Interp *interp, int argc,
                                         const char **argv, Domain *theDomain,
                                         TclModelBuilder *theBuilder);

// "fTruss": its words are read relative to startIndex.
int TclModelBuilder_addFTruss(ClientData clientData, Tcl_Interp *interp, int argc,
                              const char **argv, Domain *theDomain, TclModelBuilder *theBuilder,
                              int startIndex);

// The joints (JointParsers.cpp): "Joint2D" at fixed positions,
// "beamColumnJoint" relative to startIndex.
int TclModelBuilder_addJoint2D(ClientData clientData, Tcl_Interp *interp, int argc,
                               const char **argv, Domain *theDomain, TclModelBuilder *theBuilder);
int TclModelBuilder_addBeamColumnJoint(ClientData clientData, Tcl_Interp *interp, int argc,
                                       const char **argv, Domain *theDomain,
                                       TclModelBuilder *theBuilder, int startIndex);

// The section form of "truss" and "corotTruss", once addTruss has read the
// tag, the nodes and the density (SectionElementParsers.cpp).
int TclModelBuilder_addTrussSection(int argc, const char **argv, Domain *theDomain,
                                    TclModelBuilder *theBuilder, int startIndex, int trussId,
                                    int iNode, int jNode, double rho);

// "inelastic2dYS01" to "05" and "element2dGNL", "elastic2dGNL": fixed
// positions, the element tag is word 2 (YieldSurfaceElementParsers.cpp).
int TclModelBuilder_addInelastic2dYS(ClientData clientData, Tcl_Interp *interp, int argc,
                                     const char **argv, Domain *theDomain,
                                     TclModelBuilder *theBuilder);
int TclModelBuilder_addElastic2dGNL(ClientData clientData, Tcl_Interp *interp, int argc,
                                    const char **argv, Domain *theDomain,
                                    TclModelBuilder *theBuilder);

// The refusal of a type word no table builds.
int refuseUnknownElementType(int argc, const char **argv);

// Every type word the dispatcher builds an element for, in its lookup order
// (the words it only refuses are not among them).
std::vector<const char *> elementTypeWords();

// The refusal of an element word in a model whose dimension or dofs per
// node the element has no formulation for: names the word, the model's
// ndm and ndf, and what the element needs (for example "ndm 3").
int refuseModelSpace(const char *word, int ndm, int ndf, const char *needs);

// The plane and solid elements (ContinuumElementParsers.cpp): fixed word
// positions for the quads, the type word's position for the bricks.
int TclModelBuilder_addFourNodeQuad(ClientData clientData, Tcl_Interp *interp, int argc,
                                    const char **argv, Domain *theDomain,
                                    TclModelBuilder *theBuilder);
int TclModelBuilder_addEnhancedQuad(ClientData clientData, Tcl_Interp *interp, int argc,
                                    const char **argv, Domain *theDomain,
                                    TclModelBuilder *theBuilder);
int TclModelBuilder_addConstantPressureVolumeQuad(ClientData clientData, Tcl_Interp *interp,
                                                  int argc, const char **argv, Domain *theDomain,
                                                  TclModelBuilder *theBuilder);
int TclModelBuilder_addNineNodeMixedQuad(ClientData clientData, Tcl_Interp *interp, int argc,
                                         const char **argv, Domain *theDomain,
                                         TclModelBuilder *theBuilder);
int TclModelBuilder_addBrick(ClientData clientData, Tcl_Interp *interp, int argc, const char **argv,
                             Domain *theDomain, TclModelBuilder *theBuilder, int startIndex);
int TclModelBuilder_addBbarBrick(ClientData clientData, Tcl_Interp *interp, int argc,
                                 const char **argv, Domain *theDomain, TclModelBuilder *theBuilder,
                                 int startIndex);

// The tensor and u-p-U bricks (BrickElementParsers.cpp), from the type
// word's position.
int TclModelBuilder_addEightNodeBrick(ClientData clientData, Tcl_Interp *interp, int argc,
                                      const char **argv, Domain *theDomain,
                                      TclModelBuilder *theBuilder, int startIndex);
int TclModelBuilder_addTwentyNodeBrick(ClientData clientData, Tcl_Interp *interp, int argc,
                                       const char **argv, Domain *theDomain,
                                       TclModelBuilder *theBuilder, int startIndex);
int TclModelBuilder_addEightNodeBrick_u_p_U(ClientData clientData, Tcl_Interp *interp, int argc,
                                            const char **argv, Domain *theDomain,
                                            TclModelBuilder *theBuilder, int startIndex);
int TclModelBuilder_addTwentyNodeBrick_u_p_U(ClientData clientData, Tcl_Interp *interp, int argc,
                                             const char **argv, Domain *theDomain,
                                             TclModelBuilder *theBuilder, int startIndex);

#endif
