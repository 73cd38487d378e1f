#ifndef TARVELIN_INTERPRETER_BUILDER_TCLMODELBUILDER_H
#define TARVELIN_INTERPRETER_BUILDER_TCLMODELBUILDER_H

// The basic model builder of `model basic`: while it lives the interpreter
// knows the model-building words (node, element, pattern, load, ...), and it
// keeps the reusable components that elements are built from (materials,
// sections, transformations, ...) by tag. It owns those components and
// deletes them when it goes; the Domain keeps what was built from them.

#include <tcl.h>

#include <vector>

#include "interpreter/builder/ModelBuilder.h"
#include "interpreter/builder/WordTable.h"

class ArrayOfTaggedObjects;
class Domain;
class LoadPattern;
class MultiSupportPattern;

class UniaxialMaterial;
class NDMaterial;
class SectionForceDeformation;
class SectionRepres;
class CrdTransf2d;
class CrdTransf3d;
class YieldSurface_BC;
class YS_Evolution;
class PlasticHardeningMaterial;
class CyclicModel;
class TclModelBuilder;

// The parser of a word the builder forwards (element, uniaxialMaterial,
// nDMaterial, section, geomTransf, ...): it gets the command's words, the
// builder's Domain and the builder, and returns TCL_OK or TCL_ERROR having
// written its own messages. The parsers sit above the builder, so the
// command layer hands their table over (TclModelBuilder::setParsers).
typedef int (*BuilderParser)(ClientData clientData, Tcl_Interp *interp, int argc, const char **argv,
                             Domain *theDomain, TclModelBuilder *theBuilder);
typedef WordRow<BuilderParser> BuilderParserRow;

class TclModelBuilder : public ModelBuilder {
public:
    TclModelBuilder(Domain &domain, Tcl_Interp *interp, int ndm, int ndf);
    ~TclModelBuilder() override;

    // Nothing to do: the commands build the model as they run.
    int build() override;

    int getNDM() const { return ndm; }
    int getNDF() const { return ndf; }

    // The registries. A getter returns the component or null; an adder
    // stores it and returns 0, or -1 (with a message) when the tag is taken,
    // in which case the component stays the caller's.
    //
    // The uniaxial pair is defined; the other component classes come with
    // the continuum-material, section, frame-geometry and yield-surface
    // subsystems, and each pair below is defined in TclModelBuilder.cpp
    // once its class exists, so a parser that uses one before then fails
    // to link.
    UniaxialMaterial *getUniaxialMaterial(int tag);
    int addUniaxialMaterial(UniaxialMaterial &material);
    NDMaterial *getNDMaterial(int tag);
    int addNDMaterial(NDMaterial &material);
    SectionForceDeformation *getSection(int tag);
    int addSection(SectionForceDeformation &section);
    SectionRepres *getSectionRepres(int tag);
    int addSectionRepres(SectionRepres &representation);
    CrdTransf2d *getCrdTransf2d(int tag);
    CrdTransf3d *getCrdTransf3d(int tag);
    int addCrdTransf(CrdTransf2d &transformation);
    int addCrdTransf(CrdTransf3d &transformation);
    YieldSurface_BC *getYieldSurfaceBC(int tag);
    int addYieldSurfaceBC(YieldSurface_BC &surface);
    YS_Evolution *getYS_EvolutionModel(int tag);
    int addYS_EvolutionModel(YS_Evolution &model);
    PlasticHardeningMaterial *getPlasticMaterial(int tag);
    int addPlasticMaterial(PlasticHardeningMaterial &material);
    CyclicModel *getCyclicModel(int tag);
    int addCyclicModel(CyclicModel &model);

    // The 31 words the builder registers, in registration order. The
    // builder's own words (node, pattern, load, ...) have their handlers
    // here; the others go to the parsers handed over with setParsers.
    static const char *const commandWords[];
    static const int numCommandWords;

    // The parsers of the forwarded words, for every builder from now on.
    // The table must outlive the builders (the parsers' tables are
    // constant). A forwarded word whose parser is missing refuses its
    // command.
    static void setParsers(const WordTable<BuilderParserRow> &parsers);

    // The type words the forwarded `element` word builds, in the order its
    // parser looks them up (constant strings of its tables), handed over
    // with the parsers: the block meshers check their element type against
    // them before they make a node, and list them when it is not one.
    static void setElementTypes(const std::vector<const char *> &types);

private:
    int ndm;
    int ndf;
    ArrayOfTaggedObjects *uniaxialMaterials;
    ArrayOfTaggedObjects *ndMaterials;
    ArrayOfTaggedObjects *sections;
    ArrayOfTaggedObjects *sectionRepresentations;
    ArrayOfTaggedObjects *crdTransf2ds;
    ArrayOfTaggedObjects *crdTransf3ds;
    ArrayOfTaggedObjects *yieldSurfaces;
    ArrayOfTaggedObjects *plasticMaterials;
    ArrayOfTaggedObjects *evolutionModels;
    ArrayOfTaggedObjects *cyclicModels;
    Tcl_Interp *theInterp;
};

// State the builder's commands share; one of each in the process.
struct TclBuilderState {
    TclModelBuilder *builder = nullptr; // the current builder, null when none
    Domain *domain = nullptr;           // the Domain it fills

    // The pattern that `load`, `sp` and `eleLoad` fill when they name none.
    // It is kept by tag and looked up at each use, so a pattern that has left
    // the Domain (remove loadPattern, restore, wipe) is never used again.
    bool haveCurrentPattern = false;
    int currentPatternTag = 0;

    // The multiple-support pattern whose body is running; it comes with the
    // earthquake patterns and stays null until then.
    MultiSupportPattern *currentMultiSupportPattern = nullptr;

    int nextNodalLoadTag = 0;     // restarts with every builder
    int nextElementalLoadTag = 0; // counts over the whole run

    // The parsers of the forwarded words; they stay from builder to builder.
    const WordTable<BuilderParserRow> *parsers = nullptr;
    // The element types of the `element` word; empty when none were handed
    // over (the element parser then judges alone).
    std::vector<const char *> elementTypes;
};

extern TclBuilderState theTclBuilderState;

// The current load pattern, or null when there is none or it has left the
// builder's Domain.
LoadPattern *getCurrentLoadPattern();
void setCurrentLoadPattern(LoadPattern *pattern);

// Echoes a command after a complaint: "Input command: " and every word
// followed by a blank, then a line end.
void printInputCommand(int argc, const char **argv);

#endif
