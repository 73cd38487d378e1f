// modulatingFunction, filter and spectrum: the pieces the random-process
// load series are built from. A value that would make the pieces give no
// numbers (a period of zero, an oscillator damped beyond the critical, a
// band without width, a negative density) is refused with the message of
// the word that carries it, as an unreadable word is.

#include <new>
#include <vector>

#include "core/MessageStream.h"
#include "core/Vector.h"
#include "interpreter/reliability/ReliabilityCommands.h"
#include "interpreter/reliability/ReliabilityLayer.h"
#include "reliability/ConstantModulatingFunction.h"
#include "reliability/GammaModulatingFunction.h"
#include "reliability/JonswapSpectrum.h"
#include "reliability/KooFilter.h"
#include "reliability/KooModulatingFunction.h"
#include "reliability/NarrowBandSpectrum.h"
#include "reliability/PointsSpectrum.h"
#include "reliability/ReliabilityModel.h"
#include "reliability/StandardAccelerationFilter.h"
#include "reliability/StandardDisplacementFilter.h"
#include "reliability/StandardVelocityFilter.h"
#include "reliability/TrapezoidalModulatingFunction.h"

using namespace reliabilityCommands;

namespace {

// The pointer in the layer is dereferenced without a test, so the model has to exist before a
// command in these files that reaches this function is run.
ReliabilityModel &model() {
    return *theReliabilityLayer.theReliabilityModel;
}

// Reads the real at position i; false after the message.
bool readValue(Tcl_Interp *interp, int argc, const char **argv, int i, const char *message,
               double &value) {
    // The position goes through wordAt together with argc, so a caller can ask for a word without
    // first counting how many were given. The value is written through the reference, which lets a
    // caller pass a local or an element of a Vector.
    if (readDouble(interp, wordAt(argc, argv, i), value))
        return true;
    *consoleStream << message;
    return false;
}

// The message of a value that was read but cannot be used.
bool refuse(const char *message) {
    *consoleStream << message;
    // The fixed false is what lets a range test sit in a chain of reads: in "!(c > 0.0) &&
    // !refuse(...)" a good value stops at the first half, while a bad one prints its message and
    // makes the whole condition true, so the command ends with TCL_ERROR.
    return false;
}

// Adds the item, or destroys it after the two-line message naming its kind.
template <class Item>
int addItem(Item *item, bool (ReliabilityModel::*add)(Item *), const char *kind, int tag) {
    // The callers create their items with new (std::nothrow), so exhausted memory arrives here as
    // a null pointer and not as an exception.
    if (item == nullptr) {
        *consoleStream << "ERROR: ran out of memory creating " << kind << " \n"
                       << kind << ": " << tag << "\n";
        return TCL_ERROR;
    }
    // The member pointer selects which list of the model receives the item, so filters, modulating
    // functions and spectra share this one path. After a true result the item belongs to the model
    // and is not deleted here.
    if (!(model().*add)(item)) {
        *consoleStream << "ERROR: failed to add " << kind << " to the domain\n"
                       << kind << ": " << tag << "\n";
        // A refused item has no other owner. A caller must therefore not use its pointer after
        // this function returns, only the result.
        delete item;
        return TCL_ERROR;
    }
    return TCL_OK;
}

} // namespace

// Handles "modulatingFunction tag? type filterTag? values...". The type decides which values are
// read from position 4 on, and the new function is tied to a filter that is already in the model.
int TclReliabilityModelBuilder_addModulatingFunction(ClientData, Tcl_Interp *interp, int argc,
                                                     const char **argv) {
    // The type is settled before the tag and the filter are read, so an unknown type is reported
    // even when the other words are wrong too.
    const char *type = knownType("modulatingFunction", wordAt(argc, argv, 2));
    const bool gamma = isWord(type, "gamma");
    const bool constant = isWord(type, "constant");
    const bool trapezoidal = isWord(type, "trapezoidal");
    const bool koo = isWord(type, "Koo");
    if (!gamma && !constant && !trapezoidal && !koo) {
        *consoleStream << "ERROR:: Unknown type of modulating function. "
                       << "\n";
        return TCL_ERROR;
    }
    // Only gamma insists on an exact count: the command word, tag, type, filter tag and three
    // values make 7. The other types report missing values one by one as they are read, and
    // surplus words bring a warning after the function has been added.
    if (gamma && argc != 7) {
        *consoleStream << "ERROR: Incorrect number of arguments to gamma modulating function"
                       << "\n";
        return TCL_ERROR;
    }
    int tag = 0, filterTag = 0;
    if (!readInt(interp, wordAt(argc, argv, 1), tag)) {
        *consoleStream << "ERROR: invalid input: tag \n";
        return TCL_ERROR;
    }
    if (!readInt(interp, wordAt(argc, argv, 3), filterTag)) {
        *consoleStream << "ERROR: invalid input: filterTag \n";
        return TCL_ERROR;
    }
    // The function is built with a pointer to this filter and not with its tag, so the filter
    // command has to run before the modulatingFunction command that names it.
    Filter *theFilter = model().getFilter(filterTag);
    if (theFilter == nullptr) {
        *consoleStream << "ERROR: Could not find the filter with tag " << filterTag << "\n";
        return TCL_ERROR;
    }

    ModulatingFunction *function = nullptr;
    // Position of the first word the chosen type does not use; each of the other branches sets its
    // own. The initial 7 and the form below belong to gamma, whose count has already been checked.
    int valuesEnd = 7;
    const char *form = "tag? gamma filterTag? a? b? c?";
    if (gamma) {
        // The chain stops at the first word that fails, so one message is printed for each failed
        // command. Writing the test as !(c > 0.0) also refuses a NaN, which c <= 0.0 would let
        // through.
        double a = 0.0, b = 0.0, c = 0.0;
        // Without decay (c <= 0) the envelope has no peak.
        if (!readValue(interp, argc, argv, 4, "ERROR: invalid input: a \n", a) ||
            !readValue(interp, argc, argv, 5, "ERROR: invalid input: b \n", b) ||
            !readValue(interp, argc, argv, 6, "ERROR: invalid input: c \n", c) ||
            (!(c > 0.0) && !refuse("ERROR: invalid input: c \n")))
            return TCL_ERROR;
        function = new (std::nothrow) GammaModulatingFunction(tag, theFilter, a, b, c);
    } else if (constant) {
        double amplitude = 0.0;
        if (!readValue(interp, argc, argv, 4, "ERROR: invalid input: amplitude \n", amplitude))
            return TCL_ERROR;
        function = new (std::nothrow) ConstantModulatingFunction(tag, theFilter, amplitude);
        valuesEnd = 5;
        form = "tag? constant filterTag? amplitude?";
    } else if (trapezoidal) {
        const char *const messages[] = {
            "ERROR: invalid input to modulating function: t1 \n",
            "ERROR: invalid input to modulating function: t2 \n",
            "ERROR: invalid input to modulating function: t3 \n",
            "ERROR: invalid input to modulating function: t4 \n",
            "ERROR: invalid input to modulating function: amplitude \n",
        };
        // Filled in the order of the messages above: values[0] comes from position 4 and
        // values[4], the amplitude, from position 8. Messages and constructor arguments depend on
        // this order, so the three must change together.
        double values[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
        for (int i = 0; i < 5; i++) {
            if (!readValue(interp, argc, argv, 4 + i, messages[i], values[i]))
                return TCL_ERROR;
        }
        function = new (std::nothrow) TrapezoidalModulatingFunction(
            tag, theFilter, values[0], values[1], values[2], values[3], values[4]);
        // Four times and an amplitude occupy positions 4 to 8, so a tenth word, at position 9, is
        // the first to be ignored.
        valuesEnd = 9;
        form = "tag? trapezoidal filterTag? t1? t2? t3? t4? amplitude?";
    } else {
        double t1 = 0.0, t2 = 0.0;
        if (!readValue(interp, argc, argv, 4, "ERROR: invalid input to modulating function: t1 \n",
                       t1) ||
            !readValue(interp, argc, argv, 5, "ERROR: invalid input to modulating function: t2 \n",
                       t2))
            return TCL_ERROR;
        function = new (std::nothrow) KooModulatingFunction(tag, theFilter, t1, t2);
        valuesEnd = 6;
        form = "tag? Koo filterTag? t1? t2?";
    }
    // From here on the pointer may already have been deleted by addItem, so only the result and
    // the tag are used.
    const int result =
        addItem(function, &ReliabilityModel::addModulatingFunction, "modulating function", tag);
    // Surplus words are mentioned only once the function is in the model; a failed command prints
    // its error alone.
    if (result == TCL_OK)
        warnIgnoredWords(argc, argv, tag, valuesEnd, noMoreWords, form, CommandName::word);
    return result;
}

// Handles "filter tag? type freq? damping?". The numbers are read and checked before the type, so
// a wrong value is reported ahead of an unknown type.
int TclReliabilityModelBuilder_addFilter(ClientData, Tcl_Interp *interp, int argc,
                                         const char **argv) {
    // With the count fixed at five, argv[1] and argv[2] can be used directly, and no warning about
    // surplus words is needed at the end.
    if (argc != 5) {
        *consoleStream << "ERROR: Wrong number of arguments to filter command."
                       << "\n";
        return TCL_ERROR;
    }
    int tag = 0;
    if (!readInt(interp, argv[1], tag)) {
        *consoleStream << "ERROR: invalid input: tag \n";
        return TCL_ERROR;
    }
    // The frequency word is the oscillator's period; only a positive period
    // and a damping below the critical give a response.
    double period = 0.0, damping = 0.0;
    // Both ranges are written as negated conditions so that a NaN is refused as well. A damping of
    // 0 is accepted and 1 is not: 0.05 passes, while 1.0 ends the command with the damping
    // message.
    if (!readValue(interp, argc, argv, 3, "ERROR: invalid input: freq_wn \n", period) ||
        (!(period > 0.0) && !refuse("ERROR: invalid input: freq_wn \n")) ||
        !readValue(interp, argc, argv, 4, "ERROR: invalid input: damping \n", damping) ||
        (!(damping >= 0.0 && damping < 1.0) && !refuse("ERROR: invalid input: damping \n")))
        return TCL_ERROR;

    const char *type = knownType("filter", argv[2]);
    Filter *theFilter = nullptr;
    // Two words lead to the same displacement filter; "standard" is simply the shorter one.
    if (isWord(type, "standard") || isWord(type, "standardDisplacement"))
        theFilter = new (std::nothrow) StandardDisplacementFilter(tag, period, damping);
    else if (isWord(type, "Koo"))
        theFilter = new (std::nothrow) KooFilter(tag, period, damping);
    else if (isWord(type, "standardVelocity"))
        theFilter = new (std::nothrow) StandardVelocityFilter(tag, period, damping);
    else if (isWord(type, "standardAcceleration"))
        theFilter = new (std::nothrow) StandardAccelerationFilter(tag, period, damping);
    else {
        *consoleStream << "ERROR:: Unknown type of filter. "
                       << "\n";
        return TCL_ERROR;
    }
    return addItem(theFilter, &ReliabilityModel::addFilter, "filter", tag);
}

// Handles "spectrum tag? type values...". Two of the types take a frequency band followed by their
// own constants; "points" takes as many pairs of frequency and amplitude as the line holds.
int TclReliabilityModelBuilder_addSpectrum(ClientData, Tcl_Interp *interp, int argc,
                                           const char **argv) {
    const char *type = knownType("spectrum", wordAt(argc, argv, 2));
    const bool jonswap = isWord(type, "jonswap");
    const bool narrowband = isWord(type, "narrowband");
    const bool points = isWord(type, "points");
    if (!jonswap && !narrowband && !points) {
        *consoleStream << "ERROR:: Unknown type of spectrum. "
                       << "\n";
        return TCL_ERROR;
    }
    int tag = 0;
    if (!readInt(interp, wordAt(argc, argv, 1), tag)) {
        *consoleStream << "ERROR: invalid input: tag \n";
        return TCL_ERROR;
    }

    Spectrum *theSpectrum = nullptr;
    // The points form uses up the whole line, so the end of the used words starts at argc and the
    // final check finds nothing left over. The two band types replace it with their fixed length.
    int valuesEnd = argc;
    const char *form = "";
    if (jonswap || narrowband) {
        // A band of circular frequencies from 0 up, with a width to divide.
        double minFreq = 0.0, maxFreq = 0.0;
        // The tests run in the order of the words because the second needs the first: maxFreq is
        // compared with a minFreq already known to be 0 or more. A band from 2 to 2 is refused
        // with the maxFreq message.
        if (!readValue(interp, argc, argv, 3, "ERROR: invalid input: minFreq \n", minFreq) ||
            (!(minFreq >= 0.0) && !refuse("ERROR: invalid input: minFreq \n")) ||
            !readValue(interp, argc, argv, 4, "ERROR: invalid input: maxFreq \n", maxFreq) ||
            (!(maxFreq > minFreq) && !refuse("ERROR: invalid input: maxFreq \n")))
            return TCL_ERROR;
        if (jonswap) {
            double alpha = 0.0, wp = 0.0, gamma = 0.0;
            // An alpha of zero is allowed, but wp and gamma must be strictly positive. Each value
            // is tested right after it is read, so a bad alpha is reported before wp is looked at.
            if (!readValue(interp, argc, argv, 5, "ERROR: invalid input: alpha \n", alpha) ||
                (!(alpha >= 0.0) && !refuse("ERROR: invalid input: alpha \n")) ||
                !readValue(interp, argc, argv, 6, "ERROR: invalid input: wp \n", wp) ||
                (!(wp > 0.0) && !refuse("ERROR: invalid input: wp \n")) ||
                !readValue(interp, argc, argv, 7, "ERROR: invalid input: gamma \n", gamma) ||
                (!(gamma > 0.0) && !refuse("ERROR: invalid input: gamma \n")))
                return TCL_ERROR;
            theSpectrum =
                new (std::nothrow) JonswapSpectrum(tag, minFreq, maxFreq, alpha, wp, gamma);
            valuesEnd = 8;
            form = "tag? jonswap minFreq? maxFreq? alpha? wp? gamma?";
        } else {
            double amplitude = 0.0;
            // An amplitude of zero is accepted; only a negative one or a NaN is refused.
            if (!readValue(interp, argc, argv, 5, "ERROR: invalid input: amplitude \n",
                           amplitude) ||
                (!(amplitude >= 0.0) && !refuse("ERROR: invalid input: amplitude \n")))
                return TCL_ERROR;
            theSpectrum = new (std::nothrow) NarrowBandSpectrum(tag, minFreq, maxFreq, amplitude);
            valuesEnd = 6;
            form = "tag? narrowband minFreq? maxFreq? amplitude?";
        }
    } else {
        // The three words before the values are the command, the tag and the type. A line of 7
        // words has 4 values and so 2 points, while one of 6 words has 3 values and is refused as
        // inconsistent.
        const int numValues = argc - 3;
        if (numValues % 2 != 0) {
            *consoleStream << "ERROR: Inconsistent number of points given to spectrum " << tag
                           << "\n";
            return TCL_ERROR;
        }
        const int numPoints = numValues / 2;
        Vector frequencies(numPoints), amplitudes(numPoints);
        for (int k = 0; k < numPoints; k++) {
            // Point k takes its frequency from position 3 + 2k and its amplitude from 4 + 2k, so
            // point 1 uses positions 5 and 6. Both numbers are written straight into the vectors,
            // and a failure at a later point leaves nothing to undo because no spectrum exists
            // yet.
            if (!readValue(interp, argc, argv, 3 + 2 * k, "ERROR: invalid input: frequency \n",
                           frequencies(k)) ||
                !readValue(interp, argc, argv, 4 + 2 * k, "ERROR: invalid input: amplitude \n",
                           amplitudes(k)) ||
                (!(amplitudes(k) >= 0.0) && !refuse("ERROR: invalid input: amplitude \n")))
                return TCL_ERROR;
        }
        theSpectrum = new (std::nothrow) PointsSpectrum(tag, frequencies, amplitudes);
    }
    // The three branches meet here with a spectrum or a null pointer, and addItem deals with both.
    const int result = addItem(theSpectrum, &ReliabilityModel::addSpectrum, "spectrum", tag);
    if (result == TCL_OK)
        warnIgnoredWords(argc, argv, tag, valuesEnd, noMoreWords, form, CommandName::word);
    return result;
}
