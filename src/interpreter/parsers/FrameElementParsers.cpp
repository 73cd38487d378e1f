/*
 * Parses the elasticBeamColumn command into an elastic beam and lists the parsers of the frame
 * element words in one table. TclModelBuilder_addElasticBeam picks the plane or the spatial parser
 * from the model's dimension. Each parser checks the degrees of freedom and the word count, reads
 * the words in order, looks up the section or transformation by tag in the builder, and only then
 * creates the beam. Both hand the new beam to addBeam, which either leaves it in the Domain or
 * deletes it. Each failure prints a warning and returns TCL_ERROR at once, so nothing after the
 * first bad word is looked at.
 */
#include "interpreter/parsers/FrameElementParsers.h"

#include <new>

#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "element/frame/ElasticBeam2d.h"
#include "element/frame/ElasticBeam3d.h"
#include "element/geometry/CrdTransf2d.h"
#include "element/geometry/CrdTransf3d.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/parsers/ElementCommand.h"
#include "interpreter/parsers/ParserSupport.h"
#include "material/section/SectionForceDeformation.h"

using parsers::readDouble;
using parsers::readInt;

namespace {

// These tails end in a newline because invalid() adds none after the text it is given.
const char *const planeProperties = " iNode jNode A E I\n";
const char *const spatialProperties = " iNode jNode A E G Jx Iy Iz\n";

// Returns TCL_ERROR itself, so a caller can report a bad word and leave in one statement. It needs
// a beamId that has already been read, which is why a bad beamId is reported separately by
// printing the raw word.
int invalid(const char *what, int beamId, const char *tail) {
    *consoleStream << "WARNING invalid " << what << " - elasticBeamColumn " << beamId << tail;
    return TCL_ERROR;
}

// Adds the element to the Domain. An element the Domain refuses, or one
// that could not be set up on its nodes and transformation (it has said
// why), is taken out again and deleted, and the command fails.
template <class Beam> int addBeam(Domain *theDomain, Beam *beam, int beamId) {
    // A null Domain is first noticed here, after the words are parsed and the beam exists. It
    // shares the path of a refused element so that the beam is still freed, and the test must come
    // first because addElement is called through that pointer.
    if (theDomain == nullptr || !theDomain->addElement(beam)) {
        *consoleStream << "WARNING TclModelBuilder - addBeam - could not add beam to domain ";
        // Printing has to come before the delete, since it reads the beam.
        beam->Print(*consoleStream, 0);
        delete beam;
        return TCL_ERROR;
    }
    if (!beam->isConnected()) {
        // The Domain has accepted the beam by now, so it must let go of it before the delete;
        // otherwise it would keep a pointer to freed memory.
        theDomain->removeElement(beamId);
        delete beam;
        *consoleStream << "WARNING elasticBeamColumn " << beamId
                       << " - could not be set up on its nodes and transformation\n";
        return TCL_ERROR;
    }
    return TCL_OK;
}

int addPlaneBeam(int argc, const char **argv, Domain *theDomain, TclModelBuilder &builder, int s) {
    int ndf = builder.getNDF();
    if (ndf != 3) {
        *consoleStream << "WARNING invalid ndf: " << ndf
                       << ", for plane problem need 3 - elasticBeamColumn \n";
        return TCL_ERROR;
    }
    int n = argc - s;
    if (n < 8) {
        *consoleStream << "WARNING bad command - want: elasticBeamColumn beamId iNode jNode A E I "
                          "<alpha> <d> transTag\n";
        printInputCommand(argc, argv);
        return TCL_ERROR;
    }
    int beamId = 0, iNode = 0, jNode = 0, transTag = 0;
    // alpha and d stay zero in the short form and are passed to the element that way; the test for
    // a zero depth applies only when d was given.
    double A = 0.0, E = 0.0, I = 0.0, alpha = 0.0, d = 0.0;
    // beamId is read first because every later warning names the beam by it.
    if (!readInt(argv[s + 1], beamId)) {
        *consoleStream << "WARNING invalid beamId: " << argv[s + 1]
                       << " - elasticBeamColumn beamId iNode jNode A E I\n";
        return TCL_ERROR;
    }
    if (!readInt(argv[s + 2], iNode))
        return invalid("iNode", beamId, planeProperties);
    if (!readInt(argv[s + 3], jNode))
        return invalid("jNode", beamId, planeProperties);
    if (!readDouble(argv[s + 4], A))
        return invalid("A", beamId, planeProperties);
    if (!readDouble(argv[s + 5], E)) {
        *consoleStream << "WARNING invalid E - elasticBeam " << beamId << planeProperties;
        return TCL_ERROR;
    }
    if (!readDouble(argv[s + 6], I))
        return invalid("I", beamId, planeProperties);
    // The word count alone selects the thermal form. With s = 1 and argc = 11, n is 10, so alpha
    // is argv[8], d is argv[9] and transTag is argv[10]. With n = 9 or n = 11, argv[8] is read as
    // transTag instead, and a word there that is not an integer fails the command.
    if (n == 10) {
        const char *thermal = " iNode jNode A E I alpha d \n";
        if (!readDouble(argv[s + 7], alpha))
            return invalid("alpha", beamId, thermal);
        if (!readDouble(argv[s + 8], d))
            return invalid("d", beamId, thermal);
        if (!readInt(argv[s + 9], transTag))
            return invalid("transTag", beamId, " iNode jNode A E I alpha d transTag\n");
        // The thermal load divides the temperature gradient by the depth.
        if (d == 0.0) {
            *consoleStream << "WARNING section depth d must not be zero - elasticBeamColumn "
                           << beamId << " iNode jNode A E I alpha d transTag\n";
            return TCL_ERROR;
        }
    } else if (!readInt(argv[s + 7], transTag)) {
        return invalid("transTag", beamId, " iNode jNode A E I transTag\n");
    }

    // The lookup must succeed before the beam is built, because the constructor takes the
    // transformation by reference and the pointer is dereferenced in the call.
    CrdTransf2d *transformation = builder.getCrdTransf2d(transTag);
    if (transformation == nullptr) {
        *consoleStream << "WARNING transformation object not found - elasticBeamColumn " << beamId;
        return TCL_ERROR;
    }
    // The nothrow form returns null when the allocation fails, which is what makes the test below
    // meaningful; plain new would throw instead.
    ElasticBeam2d *beam = new (std::nothrow)
        ElasticBeam2d(beamId, A, E, I, iNode, jNode, *transformation, alpha, d, 0.0);
    if (beam == nullptr) {
        *consoleStream << "WARNING ran out of memory creating beam - elasticBeamColumn " << beamId
                       << planeProperties;
        return TCL_ERROR;
    }
    // From here on addBeam is responsible for the beam, and after a failure the pointer is
    // dangling. The code below uses only the result and the original words.
    const int result = addBeam(theDomain, beam, beamId);
    // Only exactly three words after I are alpha d transTag; otherwise the
    // first is transTag and the others are not read.
    if (result == TCL_OK && n != 10)
        warnIgnoredWords(argc, argv, beamId, s + 8,
                         "the words after I are transTag alone, or alpha d transTag",
                         "beamId? iNode? jNode? A? E? I? <alpha? d?> transTag?");
    return result;
}

int addSpatialBeam(int argc, const char **argv, Domain *theDomain, TclModelBuilder &builder,
                   int s) {
    int ndf = builder.getNDF();
    if (ndf != 6) {
        *consoleStream << "WARNING invalid ndof: " << ndf
                       << ", for 3d problem  need 6 - elasticBeamColumn \n";
        return TCL_ERROR;
    }
    int n = argc - s;
    // n includes the type word. Six words are the section form (type, beamId, iNode, jNode,
    // secTag, transTag), and eleven or more are the form with the properties written out. Counts
    // of 7 to 10 fit neither and are refused, so the reads up to s + 10 further down stay inside
    // argv.
    if (n != 6 && n < 11) {
        *consoleStream << "WARNING bad command - want: elasticBeamColumn beamId iNode jNode"
                       << " A E G Jx Iy Iz transTag"
                       << "\n";
        printInputCommand(argc, argv);
        return TCL_ERROR;
    }
    int beamId = 0, iNode = 0, jNode = 0, transTag = 0;
    if (!readInt(argv[s + 1], beamId)) {
        *consoleStream << "WARNING invalid beamId: " << argv[s + 1]
                       << " - elasticBeamColumn beamId iNode jNode A E G Jx Iy Iz\n ";
        return TCL_ERROR;
    }
    if (!readInt(argv[s + 2], iNode))
        return invalid("iNode", beamId, spatialProperties);
    if (!readInt(argv[s + 3], jNode))
        return invalid("jNode", beamId, spatialProperties);

    // The section form returns from inside this block on every path. It needs no warning about
    // surplus words, since it is entered only with exactly six.
    if (n == 6) {
        int secTag = 0;
        if (!readInt(argv[s + 4], secTag)) {
            *consoleStream << "WARNING invalid secTag - elasticBeamColumn iNode jNode sectionTag? "
                              "transfTag?\n";
            return TCL_ERROR;
        }
        // Section and transformation are both dereferenced in the constructor call, so each lookup
        // is tested for null before the beam is created.
        SectionForceDeformation *section = builder.getSection(secTag);
        if (section == nullptr) {
            *consoleStream << "WARNING section not found\n"
                           << "section tag: " << secTag << "\nelasticBeamColumn element: " << beamId
                           << "\n";
            return TCL_ERROR;
        }
        if (!readInt(argv[s + 5], transTag)) {
            *consoleStream << "WARNING invalid transTag - elasticBeamColumn " << beamId
                           << " iNode jNode sectionTag? transfTag?\n";
            return TCL_ERROR;
        }
        CrdTransf3d *transformation = builder.getCrdTransf3d(transTag);
        if (transformation == nullptr) {
            *consoleStream << "WARNING transformation object not found - elasticBeamColumn "
                           << beamId;
            return TCL_ERROR;
        }
        ElasticBeam3d *beam =
            new (std::nothrow) ElasticBeam3d(beamId, iNode, jNode, *section, *transformation, 0.0);
        if (beam == nullptr) {
            *consoleStream << "WARNING ran out of memory creating beam - elasticBeamColumn "
                           << beamId << spatialProperties;
            return TCL_ERROR;
        }
        return addBeam(theDomain, beam, beamId);
    }

    double values[6];
    const char *names[6] = {"A", "E", "G", "Jx", "Iy", "Iz"};
    // Word s + 4 + k fills values[k], so A comes from s + 4 and Iz from s + 9, leaving s + 10 for
    // transTag. The order of names must match the order of the words, or a warning would name the
    // wrong property.
    for (int k = 0; k < 6; k++)
        if (!readDouble(argv[s + 4 + k], values[k]))
            return invalid(names[k], beamId, spatialProperties);
    if (!readInt(argv[s + 10], transTag))
        return invalid("transTag", beamId, spatialProperties);

    CrdTransf3d *transformation = builder.getCrdTransf3d(transTag);
    if (transformation == nullptr) {
        *consoleStream << "WARNING transformation object not found - elasticBeamColumn " << beamId;
        return TCL_ERROR;
    }
    // The values are passed by position in the order they were read: A, E, G, Jx, Iy, Iz.
    // Reordering the array means changing this call too.
    ElasticBeam3d *beam = new (std::nothrow)
        ElasticBeam3d(beamId, values[0], values[1], values[2], values[3], values[4], values[5],
                      iNode, jNode, *transformation, 0.0, 0);
    if (beam == nullptr) {
        *consoleStream << "WARNING ran out of memory creating beam - elasticBeamColumn " << beamId
                       << spatialProperties;
        return TCL_ERROR;
    }
    const int result = addBeam(theDomain, beam, beamId);
    // Surplus words are mentioned only once the beam is in place; a failed command has already
    // printed its own warning.
    if (result == TCL_OK)
        warnIgnoredWords(argc, argv, beamId, s + 11, noMoreWords,
                         "beamId? iNode? jNode? A? E? G? Jx? Iy? Iz? transTag?");
    return result;
}

} // namespace

// The builder is tested before anything else because both the dimension and the later lookups come
// from it. The Domain is passed on untested, as addBeam handles a null one.
int TclModelBuilder_addElasticBeam(ClientData, Tcl_Interp *, int argc, const char **argv,
                                   Domain *theDomain, TclModelBuilder *theBuilder, int s) {
    if (theBuilder == nullptr) {
        *consoleStream << "WARNING builder has been destroyed\n";
        return TCL_ERROR;
    }
    int ndm = theBuilder->getNDM();
    if (ndm == 2)
        return addPlaneBeam(argc, argv, theDomain, *theBuilder, s);
    if (ndm == 3)
        return addSpatialBeam(argc, argv, theDomain, *theBuilder, s);
    *consoleStream << "WARNING elasticBeamColumn command only works when ndm is 2 or 3, ndm: "
                   << ndm << "\n";
    return TCL_ERROR;
}

namespace {

// The frame element words.
const ElementParserRow frameRows[] = {
    {"elasticBeamColumn", fromTypeWord<TclModelBuilder_addElasticBeam>},
    {"nonlinearBeamColumn", TclModelBuilder_addFrameElement},
    {"dispBeamColumn", TclModelBuilder_addDispBeamColumn},
    {"forceBeamColumn", TclModelBuilder_addForceBeamColumn},
    {"beamWithHinges", addBeamWithHinges},
    {"beamWithHinges2", addBeamWithHinges},
    {"beamWithHinges3", addBeamWithHinges},
};

} // namespace

// The elasticBeamColumn row goes through fromTypeWord because its parser takes an extra start
// index that the other parsers do not have. The three beamWithHinges words share one parser.
const WordTable<ElementParserRow> frameElementParsers = frameRows;
