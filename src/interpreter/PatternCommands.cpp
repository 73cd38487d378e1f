/*
 * Implements the Tcl commands that define a load pattern and a ground motion. The pattern command
 * creates the pattern with its time series, adds it to the domain, makes it the current one and
 * then evaluates its last word as a script, whose commands fill it. Both commands depend on the
 * shared theTclBuilderState: a pattern needs its builder and domain, a ground motion needs a
 * current multiple-support pattern.
 */
#include <cstring>

#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "domain/LoadPattern.h"
#include "domain/TimeSeries.h"
#include "interpreter/ModelBuildingCommands.h"
#include "interpreter/TclModelBuilder.h"
#include "interpreter/TimeSeriesParsers.h"

namespace {

bool isWord(const char *word, const char *expected) {
    return std::strcmp(word, expected) == 0;
}

// The earthquake patterns (uniform and multiple-support excitation) and the
// plastic-bowl loading come with their own subsystems; until then their
// words are refused as unknown pattern types.
int refuseUnknownPattern(const char *type, int tag) {
    *consoleStream << "WARNING unknown pattern type " << type << " - want: pattern patternType "
                   << tag
                   << " \t valid types: Plain, UniformExcitation, MultiSupportExciatation \n";
    return TCL_ERROR;
}

} // namespace

int TclModelBuilder_addPattern(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    Domain *domain = theTclBuilderState.domain;
    if (theTclBuilderState.builder == nullptr || domain == nullptr) {
        *consoleStream << "WARNING builder has been destroyed - pattern \n";
        return TCL_ERROR;
    }
    if (argc < 4) {
        *consoleStream << "WARNING invalid command - want: pattern type "
                       << " <type args> {list of load and sp constraints commands}\n"
                       << "           valid types: Plain, UniformExcitation, MultiSupport\n";
        return TCL_ERROR;
    }
    // The tag is read before the type is looked at, so a bad tag is reported first, and the
    // refusal of an unknown type can name the tag.
    int patternTag = 0;
    if (Tcl_GetInt(interp, argv[2], &patternTag) != TCL_OK) {
        *consoleStream << "WARNING invalid patternID: pattern type " << argv[2] << "<type args>\n";
        return TCL_ERROR;
    }

    LoadPattern *pattern = nullptr;
    if (isWord(argv[1], "Plain")) {
        pattern = new LoadPattern(patternTag);
        TimeSeries *series = parseTimeSeries(interp, argv[3]);
        if (series == nullptr) {
            *consoleStream << "WARNING - problem creating TimeSeries for LoadPattern " << patternTag
                           << "\n";
            // The domain does not know the pattern yet, so it is still this function's to delete.
            delete pattern;
            return TCL_ERROR;
        }
        pattern->setTimeSeries(series);
    } else {
        return refuseUnknownPattern(argv[1], patternTag);
    }

    // Once this succeeds the pattern is the domain's and is not deleted here. On failure it is
    // printed first and deleted after.
    if (!domain->addLoadPattern(pattern)) {
        *consoleStream << "WARNING could not add load pattern to the domain ";
        pattern->Print(*consoleStream, 0);
        delete pattern;
        return TCL_ERROR;
    }
    // Must come before the body is evaluated, so that the commands in the body work on this
    // pattern.
    setCurrentLoadPattern(pattern);

    // The body may remove the pattern or wipe the model: the pattern is not
    // touched after it has run.
    const char *body = argv[argc - 1];
    // When the body fails, the pattern stays in the domain with whatever the body had added before
    // the error.
    if (Tcl_Eval(interp, body) != TCL_OK) {
        *consoleStream << "WARNING - error reading load pattern information in { } ";
        return TCL_ERROR;
    }
    // With this null, a groundMotion command that follows the body is refused.
    theTclBuilderState.currentMultiSupportPattern = nullptr;
    return TCL_OK;
}

int TclModelBuilder_addGroundMotion(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    if (argc < 4) {
        *consoleStream << "WARNING invalid command - want: groundMotion tag type <args>\n"
                       << "           valid types: AccelRecord and Interpolated \n";
        return TCL_ERROR;
    }
    // Read before the check of the pattern, because the message there names the tag.
    int tag = 0;
    if (Tcl_GetInt(interp, argv[1], &tag) != TCL_OK) {
        *consoleStream << "WARNING invalid tag: groundMotion tag  type <args>\n";
        return TCL_ERROR;
    }
    // Ground motions belong to the multiple-support pattern whose body is
    // running; those patterns come with the earthquake loading.
    if (theTclBuilderState.currentMultiSupportPattern == nullptr) {
        *consoleStream << "WARNING groundMotion " << tag
                       << " - only valid in the body of a pattern MultipleSupport\n";
        return TCL_ERROR;
    }
    return TCL_ERROR;
}
