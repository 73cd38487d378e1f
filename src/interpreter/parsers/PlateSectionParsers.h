#ifndef TARVELIN_INTERPRETER_PARSERS_PLATESECTIONPARSERS_H
#define TARVELIN_INTERPRETER_PARSERS_PLATESECTIONPARSERS_H

// The plate rows of the `section` command: `section ElasticPlateSection tag
// E nu h`, `section ElasticMembranePlateSection tag E nu h <rho>` and
// `section PlateFiber tag matTag h`. Each reads its words and gives the
// section command a new section to store (TCL_OK), or TCL_ERROR after its
// message with nothing made.

class SectionForceDeformation;
class TclModelBuilder;

int TclModelBuilder_makeElasticPlateSection(int argc, const char **argv,
                                            TclModelBuilder *theBuilder,
                                            SectionForceDeformation *&section);
int TclModelBuilder_makeElasticMembranePlateSection(int argc, const char **argv,
                                                    TclModelBuilder *theBuilder,
                                                    SectionForceDeformation *&section);
int TclModelBuilder_makePlateFiberSection(int argc, const char **argv, TclModelBuilder *theBuilder,
                                          SectionForceDeformation *&section);

#endif
