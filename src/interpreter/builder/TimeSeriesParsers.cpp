/*
 * Turns the text of a time series or of a series integrator, written as a Tcl list, into a newly
 * allocated object. The text is split into a SplitList, element 0 picks a row of seriesRows, and
 * that row's parser reads the remaining elements. A parser that meets a value it cannot read
 * writes a message and returns null, while elements it has no use for are only warned about. The
 * random-process series also need the sources set through setRandomProcessSources, which must be
 * in place before such a series is parsed.
 */
#include "interpreter/builder/TimeSeriesParsers.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/ConstantSeries.h"
#include "domain/DiscretizedRandomProcessSeries.h"
#include "domain/LinearSeries.h"
#include "domain/PathSeries.h"
#include "domain/PathTimeSeries.h"
#include "domain/RectangularSeries.h"
#include "domain/SimulatedRandomProcessSeries.h"
#include "domain/TrapezoidalTimeSeriesIntegrator.h"
#include "domain/TrigSeries.h"
#include "interpreter/builder/TclCommand.h"
#include "interpreter/builder/TypeWords.h"
#include "interpreter/builder/WordTable.h"

namespace {

// The match is on the whole word and its case, so -fact or -Factor is not taken for -factor.
bool isWord(const char *word, const char *expected) {
    return std::strcmp(word, expected) == 0;
}

// The elements of a Tcl list, released when it goes out of scope.
class SplitList {
public:
    // A null interpreter result is not used to signal trouble; callers have to test isOk before
    // they read elements. An empty text is a valid list with no elements.
    SplitList(Tcl_Interp *interp, const char *list) {
        ok = Tcl_SplitList(interp, list, &count, &elements) == TCL_OK;
        // Tcl fills the count and the array only when the split succeeds. Setting them here keeps
        // size at 0 and gives the destructor a null it can skip.
        if (!ok) {
            count = 0;
            elements = nullptr;
        }
    }
    // Tcl_SplitList puts the pointer array and the strings into one block, so a single Tcl_Free
    // releases both. Pointers taken from the list die with it, and text that has to last longer
    // must be copied.
    ~SplitList() {
        if (elements != nullptr)
            Tcl_Free(reinterpret_cast<char *>(elements));
    }
    // Two copies would free the same block, so the list is passed by reference only.
    SplitList(const SplitList &) = delete;
    SplitList &operator=(const SplitList &) = delete;

    bool isOk() const { return ok; }
    int size() const { return count; }
    // The element, or "" past the end, so that messages can echo it.
    const char *operator[](int i) const { return i < count ? elements[i] : ""; }
    const char *const *words() const { return elements; }

    // The elements from `first` on are not read: said in one warning that
    // names the type word (element 0).
    void warnFrom(int first, const char *why, const char *syntax) const {
        warnIgnoredWords(count, elements, std::nullopt, first, why, syntax, CommandName::word);
    }
    void warnOf(const std::vector<int> &ignored, const char *why, const char *syntax) const {
        // Parsers call this without checking first; with no ignored element there is nothing to
        // warn about.
        if (!ignored.empty())
            warnIgnoredWords(elements, std::nullopt, ignored, why, syntax, CommandName::word);
    }

private:
    bool ok;
    int count;
    // Owned by this object, and null after a failed split.
    const char **elements;
};

// Reads the reals of a list; on a failure writes the split or element
// message and returns false.
bool readRealList(Tcl_Interp *interp, const char *list, const char *splitMessage,
                  const char *splitTail, const char *elementMessage, std::vector<double> &values) {
    // The element is itself a list, for example the {0 1 0} after -values, so it is split a second
    // time here and released at return.
    SplitList elements(interp, list);
    if (!elements.isOk()) {
        *consoleStream << splitMessage << list << " - " << splitTail;
        return false;
    }
    // Assigning replaces what an earlier use of the same option left, so the last -values or -time
    // counts and the lists are not joined. An empty list leaves the vector empty and still returns
    // true.
    values.assign(static_cast<size_t>(elements.size()), 0.0);
    for (int i = 0; i < elements.size(); i++) {
        // The vector already has its full length, so the address passed stays valid during the
        // loop. On a failure the elements read so far remain in it, and the caller has to give up
        // on the vector.
        if (Tcl_GetDouble(interp, elements[i], &values[static_cast<size_t>(i)]) != TCL_OK) {
            *consoleStream << elementMessage << elements[i] << " - "
                           << " Series -values {path} ... \n";
            return false;
        }
    }
    return true;
}

Vector toVector(const std::vector<double> &values) {
    // An empty input gives a Vector of size 0, which goes on to the series constructor; the
    // caller's unlessEmpty then decides on the result.
    Vector v(static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); i++)
        v(static_cast<int>(i)) = values[i];
    return v;
}

// Constant and Linear: [-factor cFactor].
bool readFactorOption(Tcl_Interp *interp, const SplitList &list, const char *usage,
                      double &factor) {
    // The option is recognised only directly after the type word. When it is absent, factor keeps
    // the value the caller put in, which is 1.0 for both series.
    const bool given = list.size() > 1 && isWord(list[1], "-factor");
    if (given) {
        // The length is tested first, so a missing value is refused without a conversion being
        // tried; the message then echoes an empty string in its place.
        if (list.size() < 3 || Tcl_GetDouble(interp, list[2], &factor) != TCL_OK) {
            *consoleStream << "WARNING invalid cFactor " << list[2] << " - " << usage;
            return false;
        }
    }
    // Reading resumes after what was used: {Linear -factor 2.0 5} takes 2.0 and warns from element
    // 3, the 5. {Linear 2.0} has no option, so it warns from element 1 and the factor stays 1.0.
    list.warnFrom(given ? 3 : 1, "the series reads only -factor and its value",
                  "<-factor cFactor?>");
    return true;
}

// Three numbers are required in fixed places, and the options after them may come in either order.
TimeSeries *parseTrigSeries(Tcl_Interp *interp, const SplitList &list) {
    const char *usage = " Trig tStart tFinish period <-shift shift> <-factor cFactor>\n";
    // The count includes the type word, so 4 elements means the type and its three numbers.
    if (list.size() < 4) {
        *consoleStream << "WARNING not enough TimeSeries args - " << usage;
        return nullptr;
    }
    double tStart = 0.0, tFinish = 0.0, period = 0.0, shift = 0.0, factor = 1.0;
    if (Tcl_GetDouble(interp, list[1], &tStart) != TCL_OK) {
        *consoleStream << "WARNING invalid tStart " << list[1] << " - " << usage;
        return nullptr;
    }
    if (Tcl_GetDouble(interp, list[2], &tFinish) != TCL_OK) {
        *consoleStream << "WARNING invalid tFinish " << list[2] << " - " << usage;
        return nullptr;
    }
    if (Tcl_GetDouble(interp, list[3], &period) != TCL_OK) {
        *consoleStream << "WARNING invalid period " << list[3] << " - " << usage;
        return nullptr;
    }
    // Positions are collected and reported together after the loop, so one series gives one
    // warning at most, and none if an option's value turns out to be bad.
    std::vector<int> ignored;
    // A repeated option overwrites the earlier value. In {Trig 0 10 2 foo -factor 3}, element 4 is
    // ignored, element 5 is the option, and element 6 is read as the factor 3.
    for (int i = 4; i < list.size(); i++) {
        if (isWord(list[i], "-factor")) {
            if (i + 1 >= list.size() || Tcl_GetDouble(interp, list[i + 1], &factor) != TCL_OK) {
                *consoleStream << "WARNING invalid cFactor " << list[i + 1] << " -"
                               << " Trig  tStart tFinish period -factor cFactor\n";
                return nullptr;
            }
            // Steps over the value; without this it would be looked at as an option in the next
            // round and reported as ignored.
            i++;
        } else if (isWord(list[i], "-shift")) {
            if (i + 1 >= list.size() || Tcl_GetDouble(interp, list[i + 1], &shift) != TCL_OK) {
                *consoleStream << "WARNING invalid phase shift " << list[i + 1] << " - "
                               << " Trig tStart tFinish period -shift shift\n";
                return nullptr;
            }
            i++;
        } else {
            ignored.push_back(i);
        }
    }
    list.warnOf(ignored, "the options are -shift and -factor, each with its value",
                "tStart? tFinish? period? <-shift shift?> <-factor cFactor?>");
    // The shift comes before the factor in this call whatever their order in the list. The caller
    // receives the new series and has to dispose of it.
    return new TrigSeries(tStart, tFinish, period, shift, factor);
}

// Unlike the Trig parser, this one looks for its option in a single place, right after the two
// times.
TimeSeries *parseRectangularSeries(Tcl_Interp *interp, const SplitList &list) {
    if (list.size() < 3) {
        // "enogh" here and "fcator" below: kept as specified.
        *consoleStream << "WARNING not enogh args - "
                       << " Rectangular tStart tFinish <-factor cFactor>\n";
        return nullptr;
    }
    double tStart = 0.0, tFinish = 0.0, factor = 1.0;
    if (Tcl_GetDouble(interp, list[1], &tStart) != TCL_OK) {
        *consoleStream << "WARNING invalid tStart " << list[1] << " - "
                       << " Rectangular tStart tFinish <-factor factor>\n";
        return nullptr;
    }
    if (Tcl_GetDouble(interp, list[2], &tFinish) != TCL_OK) {
        *consoleStream << "WARNING invalid tFinish " << list[2] << " - "
                       << " Rectangular tStart tFinish <-factor fcator>\n";
        return nullptr;
    }
    // Any other word at element 3 ends the reading. With {Rectangular 0 1 x -factor 2} the factor
    // stays 1.0 and the warning covers everything from x on, the -factor included.
    const bool factorGiven = list.size() > 3 && isWord(list[3], "-factor");
    if (factorGiven) {
        // The length test guards the conversion, so a -factor in last place is an error and is not
        // silently dropped.
        if (list.size() < 5 || Tcl_GetDouble(interp, list[4], &factor) != TCL_OK) {
            *consoleStream << "WARNING invalid cFactor " << list[4] << " - "
                           << " Rectangular tStart tFinish -factor cFactor\n";
            return nullptr;
        }
    }
    list.warnFrom(factorGiven ? 5 : 3, "only -factor and its value follow tStart and tFinish",
                  "tStart? tFinish? <-factor cFactor?>");
    return new RectangularSeries(tStart, tFinish, factor);
}

// A path that could not be made (a file that cannot be opened or read, times
// and values of different lengths) has already said why; the series would
// give 0.0 at every time, so the command fails instead of loading nothing.
template <class Series> TimeSeries *unlessEmpty(Series *series) {
    // The function is a template so that isEmpty is called on the concrete class before the
    // pointer becomes a plain TimeSeries.
    if (series->isEmpty()) {
        // The function takes over the series it is given, so an empty one has to be deleted here
        // or it would leak.
        delete series;
        return nullptr;
    }
    return series;
}

// Works in two stages: the loop reads all the options in whatever order they come, then the first
// form whose options are present builds the series. A bad number therefore fails the command even
// if the chosen form would not have used it.
TimeSeries *parsePathSeries(Tcl_Interp *interp, const SplitList &list) {
    // The shortest list that can work is the type word, one option and its value, as in {Path
    // -file name}.
    if (list.size() < 3) {
        *consoleStream << "WARNING not enough args - "
                       << " Series -dt timeIncr -values {list of points }\n";
        return nullptr;
    }
    // A dt of 0.0 stands for not given when the form is chosen below, so an explicit -dt 0 counts
    // as no step.
    double dt = 0.0, factor = 1.0;
    std::string file, filePath, fileTime;
    bool haveFile = false, haveFilePath = false, haveFileTime = false;
    std::vector<double> values, times;
    bool haveValues = false, haveTimes = false;
    // Where each option was last given (0 when it was not), and the
    // elements that are no option.
    int dtAt = 0, fileAt = 0, filePathAt = 0, fileTimeAt = 0, valuesAt = 0, timesAt = 0;
    std::vector<int> ignored;

    for (int i = 1; i < list.size(); i++) {
        const char *option = list[i];
        // Worked out before the options are compared, because reading element i + 1 is only
        // meaningful when one exists.
        bool last = (i + 1 >= list.size());
        // Several branches advance i to reach the value, so the option's own position has to be
        // saved for the bookkeeping.
        const int at = i;
        // The numeric options -dt and -factor are tested ahead of the check for the last place, so
        // one without its value is an error; the options tested after that check are merely
        // ignored there.
        if (isWord(option, "-dt")) {
            if (last || Tcl_GetDouble(interp, list[i + 1], &dt) != TCL_OK) {
                *consoleStream << "WARNING invalid dt " << (last ? "" : list[i + 1]) << " - "
                               << " Series -dt dt ... \n";
                return nullptr;
            }
            dtAt = at;
            i++;
        } else if (isWord(option, "-factor")) {
            if (last || Tcl_GetDouble(interp, list[i + 1], &factor) != TCL_OK) {
                *consoleStream << "WARNING invalid cFactor " << (last ? "" : list[i + 1]) << " - "
                               << " Series -factor ... \n";
                return nullptr;
            }
            i++;
        } else if (last) {
            // Any other option in the last place takes nothing.
            ignored.push_back(i);
        } else if (isWord(option, "-file")) {
            // The increment both fetches the value and moves past it, so a file name that looks
            // like an option is still taken as a name. The text is copied into a string.
            file = list[++i];
            haveFile = true;
            fileAt = at;
        } else if (isWord(option, "-filePath")) {
            filePath = list[++i];
            haveFilePath = true;
            filePathAt = at;
        } else if (isWord(option, "-fileTime")) {
            fileTime = list[++i];
            haveFileTime = true;
            fileTimeAt = at;
        } else if (isWord(option, "-values")) {
            if (!readRealList(interp, list[++i], "WARNING problem splitting path list ",
                              " Series -values {path} ... \n",
                              "WARNING problem reading path data value ", values))
                return nullptr;
            haveValues = true;
            valuesAt = at;
        } else if (isWord(option, "-time")) {
            // "spltting": kept as specified.
            if (!readRealList(interp, list[++i], "WARNING problem spltting time path ",
                              " Series -time {times} ... \n",
                              "WARNING problem reading time path value ", times))
                return nullptr;
            haveTimes = true;
            timesAt = at;
        } else {
            // Only this one element is skipped. The one after it is looked at as a possible option
            // in the next round.
            ignored.push_back(i);
        }
    }

    // The first form that applies builds the series; the options it does
    // not read are said to be ignored, with the elements that are none.
    auto unread = [&](std::initializer_list<int> used, const char *form) {
        // The factor is not in this list because each form reads it. An option given twice is
        // known by its last position only, so the earlier one is not reported.
        for (int at : {dtAt, fileAt, filePathAt, fileTimeAt, valuesAt, timesAt}) {
            // Position 0 belongs to the type word, which is why it can stand for an option that
            // was not given.
            if (at == 0 || std::find(used.begin(), used.end(), at) != used.end())
                continue;
            ignored.push_back(at);
            // The value always exists, since a position is recorded only after an option was found
            // to have an element behind it. With {Path -dt 0.1 -file f} the form of -file uses
            // position 3, so elements 1 and 2 are added as ignored.
            ignored.push_back(at + 1);
        }
        // The loop's own finds and the unread options were added in separate runs, so they are
        // sorted to be named in the order of the list.
        std::sort(ignored.begin(), ignored.end());
        const std::string why = std::string(form) +
                                "; the options are -dt, -factor, -file, -filePath, -fileTime, "
                                "-values and -time, each with its value";
        list.warnOf(ignored, why.c_str(),
                    "<-dt dt?> <-factor cFactor?> <-values {values}> <-time {times}> "
                    "<-file file?> <-filePath file?> <-fileTime file?>");
    };
    // A negative step also counts as given here; only zero does not.
    bool haveDt = (dt != 0.0);
    // The order of these tests decides between competing options. This form comes before -file, so
    // a list with -filePath, -dt and -file uses the first two; adding -fileTime rules this form
    // out and lets -file win.
    if (haveFilePath && !haveFileTime && haveDt) {
        unread({filePathAt, dtAt}, "a series of -filePath and -dt reads those two and -factor");
        return unlessEmpty(new PathSeries(filePath.c_str(), dt, factor));
    }
    // A single file supplies both times and values, so this form also beats -values and the pair
    // of -filePath and -fileTime.
    if (haveFile) {
        unread({fileAt}, "a series of -file takes its times and values from the file");
        return unlessEmpty(new PathTimeSeries(file.c_str(), factor));
    }
    // Since the first form requires that -fileTime is absent, a -dt beside these two files does
    // not matter and is reported as ignored.
    if (haveFilePath && haveFileTime) {
        unread({filePathAt, fileTimeAt},
               "a series of -filePath and -fileTime reads those two files and -factor");
        return unlessEmpty(new PathTimeSeries(filePath.c_str(), fileTime.c_str(), factor));
    }
    // Explicit times take precedence over a constant step: with -values, -time and -dt together,
    // the -dt is reported as ignored. The values go first in the constructor call and the times
    // second.
    if (haveValues && haveTimes) {
        unread({valuesAt, timesAt}, "a series of -values and -time reads those two and -factor");
        return unlessEmpty(new PathTimeSeries(toVector(values), toVector(times), factor));
    }
    // For {Series -dt 0.02 -values {0 1 0}} the loop leaves dt at 0.02, dtAt at 1 and valuesAt at
    // 3, so this form builds a series of three values and nothing is ignored.
    if (haveValues && haveDt) {
        unread({valuesAt, dtAt}, "a series of -values and -dt reads those two and -factor");
        return unlessEmpty(new PathSeries(toVector(values), dt, factor));
    }

    *consoleStream << "WARNING choice of options for Path Series invalid - valid options for "
                   << " Path are\n"
                   << " \t -dt constTimeIncr -values {list of points on path}\n"
                   << " \t -time {list of time points} -values {list of points on path}\n";
    // Reached when no form is complete, for instance with -values alone or with -filePath that has
    // neither a step nor a -fileTime.
    return nullptr;
}

// Not owned here, and null until setRandomProcessSources is called; both random-process parsers
// check for that before they use it.
const RandomProcessSources *randomProcessSources = nullptr;

// The random-process series draw on the reliability layer's modulating
// functions, spectra and random number generator. A process that could only
// give zeros or no numbers at all (no modulating function, no spread, no
// frequency interval) is refused with the message of the word that makes it
// so.
TimeSeries *parseDiscretizedRandomProcess(Tcl_Interp *interp, const SplitList &list) {
    // The type word, three numbers and at least one modulating function tag make 5 elements.
    if (list.size() < 5) {
        *consoleStream << "WARNING not enough args - "
                       << " DiscretizedRandomProcess mean maxStdv maxStdvTime modFuncTag ...\n";
        return nullptr;
    }
    double mean = 0.0, maxStdv = 0.0, maxStdvTime = 0.0;
    if (Tcl_GetDouble(interp, list[1], &mean) != TCL_OK) {
        *consoleStream << "WARNING invalid input: random process mean \n";
        return nullptr;
    }
    // Written as a negated comparison so that a value that is not a number is refused along with
    // zero and negative ones.
    if (Tcl_GetDouble(interp, list[2], &maxStdv) != TCL_OK || !(maxStdv > 0.0)) {
        *consoleStream << "WARNING invalid input: random process max stdv \n";
        return nullptr;
    }
    if (Tcl_GetDouble(interp, list[3], &maxStdvTime) != TCL_OK) {
        *consoleStream << "WARNING invalid input: random process max stdv time \n";
        return nullptr;
    }
    std::vector<ModulatingFunction *> functions;
    // All the elements from the fifth on are tags, so this series has no options and nothing to
    // report as ignored.
    for (int i = 4; i < list.size(); i++) {
        int tag = 0;
        if (getIntWord(interp, list[i], &tag) != TCL_OK) {
            *consoleStream << "WARNING invalid modulating function tag. "
                           << "\n";
            return nullptr;
        }
        // Tested after the tag was read, so a malformed tag is reported as such even when there is
        // no reliability model.
        if (randomProcessSources == nullptr) {
            *consoleStream << "WARNING DiscretizedRandomProcess - no reliability model exists, "
                           << "modulating functions are defined after the 'reliability' command\n";
            return nullptr;
        }
        ModulatingFunction *function = randomProcessSources->modulatingFunction(tag);
        if (function == nullptr) {
            *consoleStream << "WARNING modulating function number " << list[i]
                           << "does not exist...\n";
            return nullptr;
        }
        // The functions still belong to the sources; the vector merely borrows their pointers, in
        // the order of the list, and a tag given twice is entered twice.
        functions.push_back(function);
    }
    // The array passed is the vector's own storage and ends with this call of the parser. The
    // count is at least 1 because the length was checked at the start.
    return new DiscretizedRandomProcessSeries(static_cast<int>(functions.size()), functions.data(),
                                              mean, maxStdv, maxStdvTime);
}

TimeSeries *parseSimulatedRandomProcess(Tcl_Interp *interp, const SplitList &list) {
    if (list.size() < 4) {
        *consoleStream << "WARNING not enough args - "
                       << " SimulatedRandomProcess spectrumTag mean numFreqIntervals\n";
        return nullptr;
    }
    int spectrumTag = 0, numFreqIntervals = 0;
    double mean = 0.0;
    if (getIntWord(interp, list[1], &spectrumTag) != TCL_OK) {
        *consoleStream << "WARNING invalid input to SimulatedRandomProcess: spectrumTag"
                       << "\n";
        return nullptr;
    }
    if (Tcl_GetDouble(interp, list[2], &mean) != TCL_OK) {
        *consoleStream << "WARNING invalid input to SimulatedRandomProcess: mean"
                       << "\n";
        return nullptr;
    }
    // At least one interval is demanded, so 0 and negative counts get the same message as a word
    // that is not an integer.
    if (getIntWord(interp, list[3], &numFreqIntervals) != TCL_OK || numFreqIntervals < 1) {
        *consoleStream << "WARNING invalid input to SimulatedRandomProcess: numFreqIntervals"
                       << "\n";
        return nullptr;
    }
    list.warnFrom(4, "the series reads no more elements", "spectrumTag? mean? numFreqIntervals?");
    // Missing sources and missing generator both come out as null, so the single test below covers
    // the two and guarantees that the sources exist when the spectrum is looked up.
    RandomNumberGenerator *generator =
        randomProcessSources != nullptr ? randomProcessSources->randomNumberGenerator() : nullptr;
    if (generator == nullptr) {
        *consoleStream << "WARNING: A random number generator must be instantiated before "
                          "SimulatedRandomProcess."
                       << "\n";
        return nullptr;
    }
    Spectrum *spectrum = randomProcessSources->spectrum(spectrumTag);
    if (spectrum == nullptr) {
        *consoleStream << "WARNING: Could not find the spectrum for the SimulatedRandomProcess."
                       << "\n";
        return nullptr;
    }
    // Generator and spectrum are borrowed from the sources, whereas the new series passes to the
    // caller.
    return new SimulatedRandomProcessSeries(generator, spectrum, numFreqIntervals, mean);
}

TimeSeries *parseConstantSeries(Tcl_Interp *interp, const SplitList &list) {
    // Stays 1.0, leaving the series unscaled, when the list has no -factor.
    double factor = 1.0;
    if (!readFactorOption(interp, list, " Constant -factor cFactor\n", factor))
        return nullptr;
    return new ConstantSeries(factor);
}

TimeSeries *parseLinearSeries(Tcl_Interp *interp, const SplitList &list) {
    double factor = 1.0;
    if (!readFactorOption(interp, list, " Linear  -factor cFactor\n", factor))
        return nullptr;
    return new LinearSeries(factor);
}

// The series of one type word from its list, or null having said why.
typedef TimeSeries *(*SeriesParser)(Tcl_Interp *interp, const SplitList &list);

// Adding a row is enough to make a type parse and to have it listed by seriesTypeWords. Trig and
// Sine share a parser, as do Series and Path, so within each pair the two words build the same
// kind of series.
const WordRow<SeriesParser> seriesRows[] = {
    {"Constant", parseConstantSeries},
    {"Linear", parseLinearSeries},
    {"Trig", parseTrigSeries},
    {"Sine", parseTrigSeries},
    {"Rectangular", parseRectangularSeries},
    {"Series", parsePathSeries},
    {"Path", parsePathSeries},
    {"DiscretizedRandomProcess", parseDiscretizedRandomProcess},
    {"SimulatedRandomProcess", parseSimulatedRandomProcess},
};

} // namespace

// Taken from the same table that parseTimeSeries searches, so the listed words and the accepted
// words cannot drift apart.
WordList seriesTypeWords() {
    return wordsOf(seriesRows);
}

void setRandomProcessSources(const RandomProcessSources *sources) {
    // The pointer is stored as it is, so the object must stay alive until another one or null is
    // set. Null makes both random-process series refuse again.
    randomProcessSources = sources;
}

TimeSeries *parseTimeSeries(Tcl_Interp *interp, const char *text) {
    // Lives until this function returns, which covers the parser's whole run; the parsers hold
    // only a reference to it.
    SplitList list(interp, text);
    if (!list.isOk()) {
        *consoleStream << "WARNING could not split series list " << text << "\n";
        return nullptr;
    }
    // For an empty text this is an empty string, which matches no row and ends in the message
    // about an unknown type.
    const char *type = list[0];
    if (SeriesParser parser = handlerOf(findWord(seriesRows, type)))
        return parser(interp, list);

    *consoleStream << "WARNING unknown Series type " << type << " - "
                   << " valid types: Linear, Rectangular, Path, Constant, Trig, Sine\n";
    return nullptr;
}

// Follows the same path as parseTimeSeries, but with one known type a direct comparison takes the
// place of a table.
TimeSeriesIntegrator *parseTimeSeriesIntegrator(Tcl_Interp *interp, const char *text) {
    SplitList list(interp, text);
    if (!list.isOk()) {
        *consoleStream << "WARNING could not split series integrator list " << text << "\n";
        return nullptr;
    }
    if (isWord(list[0], "Trapezoidal")) {
        // Surplus elements draw a warning and do not stop the integrator from being made, since
        // its constructor takes no arguments.
        list.warnFrom(1, "the integrator reads no more elements", "");
        return new TrapezoidalTimeSeriesIntegrator();
    }

    // "TimeSeriesINtegrator": kept as specified.
    *consoleStream << "WARNING unknown TimeSeriesINtegrator type " << list[0] << " - "
                   << " SeriesIntegratorType <type args>\n\tvalid types: Trapezoidal\n";
    return nullptr;
}
