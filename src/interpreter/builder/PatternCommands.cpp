#include <cstring>
#include <vector>

#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/Domain.h"
#include "domain/DomainPatternIter.h"
#include "domain/GroundMotion.h"
#include "domain/GroundMotionRecord.h"
#include "domain/InterpolatedGroundMotion.h"
#include "domain/LoadPattern.h"
#include "domain/MultiSupportPattern.h"
#include "domain/PBowlLoading.h"
#include "domain/TimeSeries.h"
#include "domain/TimeSeriesIntegrator.h"
#include "domain/UniformExcitation.h"
#include "interpreter/builder/ModelBuildingCommands.h"
#include "interpreter/builder/TclCommand.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/builder/TimeSeriesParsers.h"
#include "interpreter/builder/TypeWords.h"
#include "interpreter/builder/WordTable.h"

namespace {

bool isWord(const char *word, const char *expected) {
    return std::strcmp(word, expected) == 0;
}

int refuseUnknownPattern(const char *type, int tag) {
    *consoleStream << "WARNING unknown pattern type " << type << " - want: pattern patternType "
                   << tag
                   // "MultiSupportExciatation": kept as specified.
                   << " \t valid types: Plain, UniformExcitation, MultiSupportExciatation \n";
    return TCL_ERROR;
}

int readDirectionWord(const char *word) {
    switch (word[0]) {
    case '1':
    case 'X':
    case 'x':
        return 0;
    case '2':
    case 'Y':
    case 'y':
        return 1;
    case '3':
    case 'Z':
    case 'z':
        return 2;
    default:
        return -1;
    }
}

// The excited direction of pattern tag, counted from 0, from the first
// character of the word: 1/X/x, 2/Y/y or 3/Z/z. A word that names no
// direction, and a direction the model's nodes do not have (which no node
// could be excited in), are refused with -1 after saying why: the second
// names the direction and the model's dofs.
int readDirection(const char *word, int tag) {
    int dir = readDirectionWord(word);
    TclModelBuilder *builder = theTclBuilderState.builder;
    const int ndf = builder != nullptr ? builder->getNDF() : 3;
    if (dir >= 0 && dir < ndf)
        return dir;
    int number = dir + 1;
    if (dir < 0 &&
        (Tcl_GetInt(nullptr, word, &number) != TCL_OK || (number >= 1 && number <= ndf))) {
        *consoleStream << "WARNING cannot read direction for excitation \n"
                       << "UniformExcitation " << tag << " dir factor"
                       << "\n";
        return -1;
    }
    if (number > ndf)
        *consoleStream << "WARNING direction " << word << " for excitation is beyond the model's "
                       << ndf << " dofs\n";
    else
        *consoleStream << "WARNING direction " << word
                       << " for excitation is not a dof: the model's " << ndf
                       << " dofs count from 1\n";
    *consoleStream << "UniformExcitation " << tag << " dir factor"
                   << "\n";
    return -1;
}

// The series and integrator of a ground motion being read, deleted unless
// handed on.
struct MotionParts {
    TimeSeries *accel = nullptr;
    TimeSeries *vel = nullptr;
    TimeSeries *disp = nullptr;
    TimeSeriesIntegrator *integrator = nullptr;
    ~MotionParts() {
        delete accel;
        delete vel;
        delete disp;
        delete integrator;
    }
    bool anySeries() const { return accel != nullptr || vel != nullptr || disp != nullptr; }
    GroundMotion *release() {
        GroundMotion *motion = new GroundMotion(disp, vel, accel, integrator, 0.01);
        accel = vel = disp = nullptr;
        integrator = nullptr;
        return motion;
    }
};

// Replaces the part by the parsed one; false when nothing could be parsed.
template <typename Part> bool take(Part *&slot, Part *parsed) {
    if (parsed == nullptr)
        return false;
    delete slot;
    slot = parsed;
    return true;
}

// pattern UniformExcitation tag dir options.. [{body}]: the motion from the
// series options. On success *bodyConsumed tells whether the options took
// the last word.
LoadPattern *uniformExcitation(Tcl_Interp *interp, int argc, const char **argv, int tag,
                               bool &bodyConsumed) {
    int dir = readDirection(argv[3], tag);
    if (dir < 0)
        return nullptr;
    MotionParts parts;
    double vel0 = 0.0;
    int last = argc - 1;
    int i = 4;
    bodyConsumed = false;
    // The words from the first that is no option up to the body.
    std::vector<int> ignored;
    for (; i < last; i += 2) {
        const char *option = argv[i];
        const char *value = argv[i + 1];
        if (isWord(option, "-vel0") || isWord(option, "-initialVel")) {
            if (Tcl_GetDouble(interp, value, &vel0) != TCL_OK) {
                // "UniformExciation": kept as specified.
                *consoleStream << "WARNING invalid vel0: pattern type UniformExciation\n";
                return nullptr;
            }
        } else if (isWord(option, "-accel") || isWord(option, "-acceleration")) {
            if (!take(parts.accel, parseTimeSeries(interp, value))) {
                *consoleStream << "WARNING invalid accel series: pattern UniformExcitation -accel "
                                  "<args>\n";
                return nullptr;
            }
        } else if (isWord(option, "-vel") || isWord(option, "-velocity")) {
            if (!take(parts.vel, parseTimeSeries(interp, value))) {
                *consoleStream << "WARNING invalid vel series: " << value
                               << " pattern UniformExcitation -vel {series}\n";
                return nullptr;
            }
        } else if (isWord(option, "-disp") || isWord(option, "-displacement")) {
            // The vel message for a bad disp series: kept as specified.
            if (!take(parts.disp, parseTimeSeries(interp, value))) {
                *consoleStream << "WARNING invalid vel series: " << value
                               << " pattern UniformExcitation -vel {series}\n";
                return nullptr;
            }
        } else if (isWord(option, "-int") || isWord(option, "-integrator")) {
            if (!take(parts.integrator, parseTimeSeriesIntegrator(interp, value))) {
                *consoleStream << "WARNING invalid series integrator: " << value
                               << " - pattern UniformExcitation -int {Series Integrator}\n";
                return nullptr;
            }
        } else {
            for (int k = i; k < last; k++)
                ignored.push_back(k);
            break;
        }
        if (i + 1 == last)
            bodyConsumed = true;
    }
    if (argc < 6 || !parts.anySeries()) {
        *consoleStream << "WARNING invalid series, want - pattern UniformExcitation"
                       << "-disp {dispSeries} -vel {velSeries} -accel {accelSeries} "
                       << "-int {Series Integrator}\n";
        return nullptr;
    }
    warnIgnoredWords(argv, tag, ignored,
                     "the options are -accel, -vel, -disp, -int and -vel0, each with its value, "
                     "and the last word is the body",
                     "tag? dir? <-accel {series}> <-vel {series}> <-disp {series}> "
                     "<-int {integrator}> <-vel0 vel0?> <{body}>");
    GroundMotion *motion = parts.release();
    return new UniformExcitation(*motion, dir, tag, vel0);
}

// pattern Uniform tag dir factor -accel file dt .. {body}: the motion from
// an acceleration record.
LoadPattern *uniformRecord(Tcl_Interp *interp, int argc, const char **argv, int tag) {
    const char *fileName = nullptr;
    double dt = 0.0;
    int positional = argc;
    // Words before the body that are in no -accel triple.
    std::vector<bool> inTriple(static_cast<size_t>(argc), false);
    for (int i = 5; i < argc; i++) {
        if (isWord(argv[i], "-accel") && i + 2 < argc) {
            inTriple[static_cast<size_t>(i)] = true;
            inTriple[static_cast<size_t>(i + 1)] = true;
            inTriple[static_cast<size_t>(i + 2)] = true;
            fileName = argv[i + 1];
            if (Tcl_GetDouble(interp, argv[i + 2], &dt) != TCL_OK) {
                *consoleStream << "WARNING problem reading ground motion "
                               << "time interval - pattern UniformExcitation: " << tag << "\n";
                return nullptr;
            }
            positional -= 3;
        }
    }
    double factor = 0.0;
    if (positional < 5 || Tcl_GetDouble(interp, argv[4], &factor) != TCL_OK) {
        *consoleStream << "WARNING insufficient number of arguments - want: pattern "
                       << "UniformExcitation " << tag << " dir factor\n";
        return nullptr;
    }
    int dir = readDirection(argv[3], tag);
    if (dir < 0)
        return nullptr;
    if (fileName == nullptr) {
        *consoleStream << "WARNING -- No ground motion data provided\n"
                       << "UniformExcitation tag: " << tag << "\n";
        return nullptr;
    }
    std::vector<int> ignored;
    for (int i = 5; i < argc - 1; i++)
        if (!inTriple[static_cast<size_t>(i)])
            ignored.push_back(i);
    warnIgnoredWords(argv, tag, ignored,
                     "after the factor come -accel with its file and time step, and the body",
                     "tag? dir? factor? -accel file? dt? {body}");
    GroundMotionRecord *record = new GroundMotionRecord(fileName, dt, factor, 0.01);
    // A record that could not be read has said so: the command fails rather
    // than run an excitation that is zero throughout.
    if (record->isEmpty()) {
        delete record;
        return nullptr;
    }
    return new UniformExcitation(*record, dir, tag, 0.0);
}

// What the kind of pattern reads: the command's words and the pattern tag;
// it tells whether its option scan took the last word (then there is no
// body) and whether the new pattern is a multiple-support one.
struct PatternWords {
    Tcl_Interp *interp;
    int argc;
    const char **argv;
    int tag;
    bool bodyConsumed = false;
    bool multiSupport = false;
};

// The new pattern (the caller's), or null having said why.
typedef LoadPattern *(*PatternParser)(PatternWords &words);

// The words between those the kind reads (up to `first`) and its body, the
// last word, which are passed over.
void warnBeforeBody(const PatternWords &w, int first, const char *syntax) {
    std::vector<int> ignored;
    for (int i = first; i < w.argc - 1; i++)
        ignored.push_back(i);
    warnIgnoredWords(w.argv, w.tag, ignored,
                     "the last word is the body, and nothing comes before it", syntax);
}

LoadPattern *plainPattern(PatternWords &w) {
    LoadPattern *pattern = new LoadPattern(w.tag);
    TimeSeries *series = parseTimeSeries(w.interp, w.argv[3]);
    if (series == nullptr) {
        *consoleStream << "WARNING - problem creating TimeSeries for LoadPattern " << w.tag << "\n";
        delete pattern;
        return nullptr;
    }
    pattern->setTimeSeries(series);
    warnBeforeBody(w, 4, "tag? {series} {body}");
    return pattern;
}

LoadPattern *uniformExcitationPattern(PatternWords &w) {
    return uniformExcitation(w.interp, w.argc, w.argv, w.tag, w.bodyConsumed);
}

LoadPattern *uniformRecordPattern(PatternWords &w) {
    return uniformRecord(w.interp, w.argc, w.argv, w.tag);
}

LoadPattern *multiSupportPattern(PatternWords &w) {
    w.multiSupport = true;
    warnBeforeBody(w, 3, "tag? {body}");
    return new MultiSupportPattern(w.tag);
}

// pattern PBowlLoading tag options.. [{body}]: options in pairs, file names
// and the time interval, factor and bounding box of the plastic bowl.
LoadPattern *plasticBowlPattern(PatternWords &w) {
    const char *elementFile = nullptr;
    const char *accelFile = nullptr;
    const char *dispFile = nullptr;
    double dt = 0.02, factor = 1.0;
    double xPlus = 0.0, xMinus = 0.0, yPlus = 0.0, yMinus = 0.0, zPlus = 0.0, zMinus = 0.0;
    struct RealOption {
        const char *name;
        const char *synonym;
        const char *label;
        double *value;
    };
    const RealOption reals[] = {
        {"-dt", "-dt", "time interval - pattern PBowlLoading: ", &dt},
        {"-factor", "-Factor", "load factor - pattern PBowlLoading: ", &factor},
        {"-xminus", "-xm", "Left x  - pattern PBowlLoading: ", &xMinus},
        {"-xplus", "-xp", "Right x  - pattern PBowlLoading: ", &xPlus},
        {"-yminus", "-ym", "Left y  - pattern PBowlLoading: ", &yMinus},
        // "Right y" for the z bound: kept as specified.
        {"-yplus", "-yp", "Right y  - pattern PBowlLoading: ", &yPlus},
        {"-zplus", "-zp", "Right y  - pattern PBowlLoading: ", &zPlus},
        {"-zminus", "-zm", "Left z  - pattern PBowlLoading: ", &zMinus},
    };
    const int last = w.argc - 1;
    for (int i = 3; i < last; i += 2) {
        const char *option = w.argv[i];
        const char *value = w.argv[i + 1];
        if (isWord(option, "-pbele") || isWord(option, "-PBEle")) {
            elementFile = value;
        } else if (isWord(option, "-acce") || isWord(option, "-acceleration")) {
            accelFile = value;
        } else if (isWord(option, "-disp") || isWord(option, "-displacement")) {
            dispFile = value;
        } else {
            const RealOption *found = nullptr;
            for (const RealOption &r : reals)
                if (isWord(option, r.name) || isWord(option, r.synonym))
                    found = &r;
            // A word that is no option is refused rather than passed over:
            // a mistyped option would otherwise leave its default in place.
            if (found == nullptr) {
                *consoleStream << "WARNING unknown option " << option << " - pattern PBowlLoading "
                               << w.tag << "\n";
                return nullptr;
            }
            if (Tcl_GetDouble(w.interp, value, found->value) != TCL_OK) {
                *consoleStream << "WARNING problem reading ground motion " << found->label << w.tag
                               << "\n";
                return nullptr;
            }
        }
        if (i + 1 == last)
            w.bodyConsumed = true;
    }
    auto *pattern = new PBowlLoading(w.tag, elementFile, dispFile, accelFile, dt, factor, xPlus,
                                     xMinus, yPlus, yMinus, zPlus, zMinus);
    // Files that could not be read have said so; a box whose faces meet
    // would mark no boundary: the pattern is refused at once.
    if (!pattern->isComplete() || pattern->boxIsDegenerate()) {
        delete pattern;
        return nullptr;
    }
    return pattern;
}

const WordRow<PatternParser> patternRows[] = {
    {"Plain", plainPattern},
    {"UniformExcitation", uniformExcitationPattern},
    {"Uniform", uniformRecordPattern},
    {"MultipleSupportExcitation", multiSupportPattern},
    {"MultipleSupport", multiSupportPattern},
    {"MultiSupport", multiSupportPattern},
    {"PBowlLoading", plasticBowlPattern},
};

} // namespace

WordList patternTypeWords() {
    return wordsOf(patternRows);
}

MultiSupportPattern *getCurrentMultiSupportPattern() {
    MultiSupportPattern *pattern = theTclBuilderState.currentMultiSupportPattern;
    Domain *domain = theTclBuilderState.domain;
    if (pattern == nullptr || domain == nullptr)
        return nullptr;
    // Only a pattern still in the Domain: its body may have removed it.
    DomainPatternIter &patterns = domain->getLoadPatterns();
    LoadPattern *held;
    while ((held = patterns()) != nullptr)
        if (held == pattern)
            return pattern;
    theTclBuilderState.currentMultiSupportPattern = nullptr;
    return nullptr;
}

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
    int patternTag = 0;
    if (getIntWord(interp, argv[2], &patternTag) != TCL_OK) {
        *consoleStream << "WARNING invalid patternID: pattern type " << argv[2] << "<type args>\n";
        return TCL_ERROR;
    }

    PatternParser parser = handlerOf(findWord(patternRows, argv[1]));
    if (parser == nullptr)
        return refuseUnknownPattern(argv[1], patternTag);
    PatternWords words{interp, argc, argv, patternTag};
    LoadPattern *pattern = parser(words);
    if (pattern == nullptr)
        return TCL_ERROR;
    bool multiSupport = words.multiSupport;
    bool bodyConsumed = words.bodyConsumed;

    if (!domain->addLoadPattern(pattern)) {
        *consoleStream << "WARNING could not add load pattern to the domain ";
        pattern->Print(*consoleStream, 0);
        delete pattern;
        return TCL_ERROR;
    }
    setCurrentLoadPattern(pattern);
    if (multiSupport)
        theTclBuilderState.currentMultiSupportPattern = static_cast<MultiSupportPattern *>(pattern);
    if (bodyConsumed) {
        theTclBuilderState.currentMultiSupportPattern = nullptr;
        return TCL_OK;
    }

    // The body may remove the pattern or wipe the model: the pattern is not
    // touched after it has run.
    const char *body = argv[argc - 1];
    if (Tcl_Eval(interp, body) != TCL_OK) {
        *consoleStream << "WARNING - error reading load pattern information in { } ";
        return TCL_ERROR;
    }
    theTclBuilderState.currentMultiSupportPattern = nullptr;
    return TCL_OK;
}

int TclModelBuilder_addGroundMotion(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    if (argc < 4) {
        *consoleStream << "WARNING invalid command - want: groundMotion tag type <args>\n"
                       << "           valid types: AccelRecord and Interpolated \n";
        return TCL_ERROR;
    }
    int tag = 0;
    if (getIntWord(interp, argv[1], &tag) != TCL_OK) {
        *consoleStream << "WARNING invalid tag: groundMotion tag  type <args>\n";
        return TCL_ERROR;
    }
    // Ground motions belong to the multiple-support pattern whose body is running.
    MultiSupportPattern *pattern = getCurrentMultiSupportPattern();
    if (pattern == nullptr) {
        *consoleStream << "WARNING groundMotion " << tag
                       << " - only valid in the body of a pattern MultipleSupport\n";
        return TCL_ERROR;
    }

    GroundMotion *motion = nullptr;
    if (isWord(argv[2], "Series") || isWord(argv[2], "Plain")) {
        MotionParts parts;
        for (int i = 3; i < argc - 1; i += 2) {
            const char *option = argv[i];
            const char *value = argv[i + 1];
            if (isWord(option, "-accel") || isWord(option, "-acceleration")) {
                if (!take(parts.accel, parseTimeSeries(interp, value))) {
                    *consoleStream << "WARNING invalid accel series: groundMotion tag Series "
                                      "-accel <args>\n";
                    return TCL_ERROR;
                }
            } else if (isWord(option, "-vel") || isWord(option, "-velocity")) {
                if (!take(parts.vel, parseTimeSeries(interp, value))) {
                    *consoleStream << "WARNING invalid vel series: " << value
                                   << " groundMotion tag Series -vel {series}\n";
                    return TCL_ERROR;
                }
            } else if (isWord(option, "-disp") || isWord(option, "-displacement")) {
                // The vel message for a bad disp series: kept as specified.
                if (!take(parts.disp, parseTimeSeries(interp, value))) {
                    *consoleStream << "WARNING invalid vel series: " << value
                                   << " groundMotion tag Series -vel {series}\n";
                    return TCL_ERROR;
                }
            } else if (isWord(option, "-int") || isWord(option, "-integrator")) {
                if (!take(parts.integrator, parseTimeSeriesIntegrator(interp, value))) {
                    *consoleStream << "WARNING invalid series integrator: " << value
                                   << " - groundMotion tag Series -int {Series Integrator}\n";
                    return TCL_ERROR;
                }
            } else {
                // A word that is no option would be silently lost: refused.
                *consoleStream << "WARNING unknown option " << option << " - groundMotion " << tag
                               << " Series -accel {series} -vel {series} -disp {series} "
                                  "-int {Series Integrator}\n";
                return TCL_ERROR;
            }
        }
        // The options come in pairs: a last word alone takes nothing.
        if ((argc - 3) % 2 != 0)
            warnIgnoredWords(argc, argv, tag, argc - 1, "each option takes one value",
                             "tag? Series <-accel {series}> <-vel {series}> <-disp {series}> "
                             "<-int {integrator}>",
                             CommandName::word);
        motion = parts.release();
    } else if (isWord(argv[2], "Interpolated")) {
        std::vector<GroundMotion *> motions;
        int i = 3;
        for (; i < argc; i++) {
            int motionTag = 0;
            if (getIntWord(interp, argv[i], &motionTag) != TCL_OK)
                break;
            GroundMotion *found = pattern->getMotion(motionTag);
            if (found == nullptr) {
                *consoleStream << "WARNING no groundMotion with tag " << motionTag << " :"
                               << " pattern MultiSupport gMotion1? gMotion? .. "
                               << "-fact fact1? fact2? .. \n";
                return TCL_ERROR;
            }
            motions.push_back(found);
        }
        // The word that ended the list of tags (normally -fact) is no
        // error: its failed conversion must not stay as the result.
        Tcl_ResetResult(interp);
        if (motions.empty()) {
            *consoleStream << "WARNING no gMotionTags want :"
                           << " pattern MultiSupport gMotion1? gMotion? .. "
                           << "-fact fact1? fact2? .. \n";
            return TCL_ERROR;
        }
        int numMotions = static_cast<int>(motions.size());
        Vector factors(numMotions);
        for (int k = 0; k < numMotions; k++) {
            int word = i + 1 + k;
            if (word >= argc || Tcl_GetDouble(interp, argv[word], &factors(k)) != TCL_OK)
                return TCL_ERROR;
        }
        warnIgnoredWords(argc, argv, tag, i + 1 + numMotions,
                         "one factor is read for each ground motion",
                         "tag? Interpolated gMotionTags? -fact factors?", CommandName::word);
        motion = new InterpolatedGroundMotion(motions.data(), factors, false, 0.01);
    } else {
        *consoleStream << "WARNING unknown pattern type " << argv[2]
                       << " - want: pattern patternType " << tag
                       << " \t valid types: Plain, UniformExcitation \n";
        return TCL_ERROR;
    }

    pattern->Print(*consoleStream, 0);
    if (pattern->addMotion(*motion, tag) < 0) {
        *consoleStream << "WARNING could not add ground motion with tag " << tag
                       << " to pattern\n ";
        delete motion;
        return TCL_ERROR;
    }
    return TCL_OK;
}
