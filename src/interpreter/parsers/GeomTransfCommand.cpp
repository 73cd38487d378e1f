/*
 * Turns a geomTransf command into a coordinate transformation object and registers it in the model
 * builder. addGeomTransf chooses the plane or the spatial parser from the builder's dimension and
 * degrees of freedom. Either one reads the tag, then the vector if spatial, then the joint offsets
 * through readOffsets, and only afterwards maps the type word to a class and creates the object.
 * The kinds table serves both that mapping and the list of type words given to other code.
 */
#include "interpreter/parsers/GeomTransfCommand.h"

#include "core/MessageStream.h"
#include "core/Vector.h"
#include "element/geometry/CorotCrdTransf2d.h"
#include "element/geometry/CorotCrdTransf3d.h"
#include "element/geometry/LinearCrdTransf2d.h"
#include "element/geometry/LinearCrdTransf3d.h"
#include "element/geometry/PDeltaCrdTransf2d.h"
#include "element/geometry/PDeltaCrdTransf3d.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/builder/TypeWords.h"
#include "interpreter/parsers/ParserSupport.h"

using parsers::isWord;
using parsers::readDouble;
using parsers::readInt;

namespace {

// usage2d ends in a newline and usage3d does not, so messages that use the spatial text add their
// own line end.
const char *const usage2d = "geomTransf type? tag? <-jntOffset dXi? dYi? dXj? dYj?>\n";
const char *const usage3d = "geomTransf type? tag? vecxzPlaneX? vecxzPlaneY? vecxzPlaneZ?  "
                            "<-jntOffset dXi? dYi? dZi? dXj? dYj? dZj? >";

// Unknown has no row in the table below; it is the result for a word that is not found there.
enum class Kind { Linear, PDelta, Corotational, Unknown };

// LinearWithPDelta is a second word for PDelta and yields the same class. A row added here is
// recognised by kindOf and also listed by geomTransfTypeWords.
const WordRow<Kind> kinds[] = {
    {"Linear", Kind::Linear},
    {"PDelta", Kind::PDelta},
    {"LinearWithPDelta", Kind::PDelta},
    {"Corotational", Kind::Corotational},
};

Kind kindOf(const char *type) {
    const WordRow<Kind> *row = findWord(kinds, type);
    return row != nullptr ? row->handler : Kind::Unknown;
}

// The options from word `first` on: any number of "-jntOffset" with
// `perEnd` values for each end, the last one holding.
bool readOffsets(int argc, const char **argv, int first, int perEnd, Vector &offsetI,
                 Vector &offsetJ, bool plane) {
    int i = first;
    // Each pass starts on an option word and the inner loop leaves i on the word after its values.
    // With no words left from the start, the loop is skipped, the vectors stay as the caller made
    // them and the result is true.
    while (i < argc) {
        if (!isWord(argv[i], "-jntOffset")) {
            if (plane)
                *consoleStream << "WARNING bad command - want: " << usage2d;
            else
                *consoleStream << "WARNING bad command - want: " << usage3d << " ";
            *consoleStream << "invalid: " << argv[i] << "\n";
            return false;
        }
        i++;
        for (int k = 0; k < 2 * perEnd; k++, i++) {
            double value = 0.0;
            // The bound is tested before the read, so an option cut short at the end of the
            // command is reported like a bad number. Values already stored remain in the vectors,
            // and both callers give up on false.
            if (i >= argc || !readDouble(argv[i], value)) {
                if (plane)
                    *consoleStream << "WARNING invalid jntOffset value - want: " << usage2d;
                else
                    *consoleStream << "WARNING invalid jntOffset value - want: " << usage3d << "\n";
                return false;
            }
            if (k < perEnd)
                offsetI(k) = value;
            else
                offsetJ(k - perEnd) = value;
        }
    }
    return true;
}

int addPlane(int argc, const char **argv, TclModelBuilder &builder) {
    // Guarantees argv[1] and argv[2], the type and the tag. The options start at word 3 and may be
    // absent.
    if (argc < 3) {
        *consoleStream << "WARNING insufficient arguments - want: " << usage2d;
        return TCL_ERROR;
    }
    int tag = 0;
    if (!readInt(argv[2], tag)) {
        *consoleStream << "WARNING invalid tag - want: " << usage2d;
        return TCL_ERROR;
    }
    Vector offsetI(2), offsetJ(2);
    if (!readOffsets(argc, argv, 3, 2, offsetI, offsetJ, true))
        return TCL_ERROR;

    CrdTransf2d *transformation = nullptr;
    // The type word is judged only after the tag and offsets have been read, so a command with
    // several mistakes reports those first. Unknown returns from the switch, hence transformation
    // is never null after it.
    switch (kindOf(argv[1])) {
    case Kind::Linear:
        transformation = new LinearCrdTransf2d(tag, offsetI, offsetJ);
        break;
    case Kind::PDelta:
        transformation = new PDeltaCrdTransf2d(tag, offsetI, offsetJ);
        break;
    case Kind::Corotational:
        transformation = new CorotCrdTransf2d(tag, offsetI, offsetJ);
        break;
    case Kind::Unknown:
        *consoleStream << "WARNING TclElmtBuilder - addGeomTransf - invalid Type\n"
                       << argv[1] << "\n";
        return TCL_ERROR;
    }
    // A negative result means the builder did not take the object, so it is still owned here and
    // has to be deleted. On success it must not be deleted, as the builder then has it registered
    // under its tag.
    if (builder.addCrdTransf(*transformation) < 0) {
        *consoleStream << "WARNING TclElmtBuilder - addGeomTransf  - could not add geometric "
                          "transformation to model Builder\n";
        delete transformation;
        return TCL_ERROR;
    }
    return TCL_OK;
}

int addSpatial(int argc, const char **argv, TclModelBuilder &builder) {
    // Six words are the command, type, tag and three vector components, so argv[3] to argv[5] can
    // be read below and the options begin at word 6.
    if (argc < 6) {
        *consoleStream << "WARNING insufficient arguments - want: " << usage3d << "\n";
        return TCL_ERROR;
    }
    int tag = 0;
    if (!readInt(argv[2], tag)) {
        *consoleStream << "WARNING invalid tag - want: " << usage3d << "\n";
        return TCL_ERROR;
    }
    Vector vecxz(3);
    const char *components[3] = {"X", "Y", "Z"};
    for (int k = 0; k < 3; k++) {
        // The value is read straight into the vector, and k also picks the letter for the warning:
        // a bad argv[4] is reported as vecxzPlaneY.
        if (!readDouble(argv[3 + k], vecxz(k))) {
            *consoleStream << "WARNING invalid vecxzPlane" << components[k]
                           << " - want: " << usage3d << "\n";
            return TCL_ERROR;
        }
    }
    Vector offsetI(3), offsetJ(3);
    if (!readOffsets(argc, argv, 6, 3, offsetI, offsetJ, false))
        return TCL_ERROR;

    CrdTransf3d *transformation = nullptr;
    switch (kindOf(argv[1])) {
    case Kind::Linear:
        transformation = new LinearCrdTransf3d(tag, vecxz, offsetI, offsetJ);
        break;
    case Kind::PDelta:
        transformation = new PDeltaCrdTransf3d(tag, vecxz, offsetI, offsetJ);
        break;
    case Kind::Corotational:
        transformation = new CorotCrdTransf3d(tag, vecxz, offsetI, offsetJ);
        break;
    case Kind::Unknown:
        *consoleStream << "WARNING TclElmtBuilder - addGeomTransf - invalid Type\n";
        return TCL_ERROR;
    }
    // Ownership is as in addPlane: the object is deleted here only if the builder refuses it.
    if (builder.addCrdTransf(*transformation) < 0) {
        *consoleStream << "WARNING TclElmtBuilder - addGeomTransf  - could not add geometric "
                          "transformation to model Builder\n";
        delete transformation;
        return TCL_ERROR;
    }
    return TCL_OK;
}

} // namespace

// Built from the same table that kindOf searches, so the words listed are exactly those the
// command accepts as a type.
WordList geomTransfTypeWords() {
    return wordsOf(kinds);
}

int addGeomTransf(ClientData, Tcl_Interp *, int argc, const char **argv, Domain *,
                  TclModelBuilder *theBuilder) {
    if (theBuilder == nullptr) {
        *consoleStream << "WARNING builder has been destroyed\n";
        return TCL_ERROR;
    }
    // Makes sure a type word exists; the stricter counts, 3 for plane and 6 for spatial, are left
    // to the two parsers.
    if (argc < 2) {
        *consoleStream << "WARNING insufficient number of geomTransf arguments\n"
                       << "Want: geomTransf type? tag? <specific transf args>"
                       << "\n";
        return TCL_ERROR;
    }
    int ndm = theBuilder->getNDM();
    int ndf = theBuilder->getNDF();
    // Dimension and degrees of freedom must match as a pair. A model with ndm = 2 and ndf = 2, for
    // example, reaches the warning at the end and fails.
    if (ndm == 2 && ndf == 3)
        return addPlane(argc, argv, *theBuilder);
    if (ndm == 3 && ndf == 6)
        return addSpatial(argc, argv, *theBuilder);
    // "is imcompatible", with no blank before it: kept as specified.
    *consoleStream << "WARNING NDM = " << ndm << " and NDF = " << ndf
                   << "is imcompatible with available frame elements\n";
    return TCL_ERROR;
}
