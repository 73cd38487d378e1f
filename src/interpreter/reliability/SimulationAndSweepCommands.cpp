// The run commands of the sampling, fragility, out-crossing and
// visualisation analyses. Like the other run commands each gives up the
// analysis of its kind, makes a new one from the tools in the slots, keeps
// it in its slot and runs it once. Counts and intervals that leave nothing
// to compute (no simulations, no intervals, no steps between time points, a
// single point per polyline segment) are refused with the message of the
// word that carries them.

#include <cerrno>
#include <climits>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/SystemReason.h"
#include "core/Vector.h"
#include "domain/RandomNumberGenerator.h"
#include "interpreter/reliability/ReliabilityCommands.h"
#include "interpreter/reliability/ReliabilityLayer.h"
#include "reliability/FindDesignPointAlgorithm.h"
#include "reliability/GFunEvaluator.h"
#include "reliability/GFunVisualizationAnalysis.h"
#include "reliability/GradGEvaluator.h"
#include "reliability/MeritFunctionCheck.h"
#include "reliability/OutCrossingAnalysis.h"
#include "reliability/ParametricReliabilityAnalysis.h"
#include "reliability/ProbabilityTransformation.h"
#include "reliability/RandomVariable.h"
#include "reliability/ReliabilityConvergenceCheck.h"
#include "reliability/ReliabilityModel.h"
#include "reliability/RootFinding.h"
#include "reliability/SamplingAnalysis.h"

using namespace reliabilityCommands;

namespace {

// Four Tcl handlers turn the words of a command into the arguments of an analysis object and run
// it. They share the global layer: each empties its slot, looks for the tools it needs in other
// slots, reads its options into local variables, builds the analysis from bare tool pointers and
// wraps it with holding, so that those tools live as long as it does. The helpers write their
// message themselves, which leaves the handlers only a TCL_ERROR to return. The visualization
// handler also reads number files and passes further input through setters, which must happen
// before run.
ReliabilityLayer &layer() {
    return theReliabilityLayer;
}

// Ends the line itself and hands back TCL_ERROR, so that a caller can report and fail in one
// return statement.
int message(const char *text) {
    *consoleStream << text << "\n";
    return TCL_ERROR;
}

// Unlike message it adds no line end; the texts given to it carry their own.
int failure(const char *text) {
    *consoleStream << text;
    return TCL_ERROR;
}

// The numbers of a text file, or false when it cannot be opened.
bool readNumbers(const char *fileName, std::vector<double> &numbers) {
    // The stream does not tell why an open failed, so callers take the reason from errno. Without
    // this reset, an error left by some earlier call could be reported as the reason.
    errno = 0;
    std::ifstream file(fileName);
    if (!file.is_open())
        return false;
    double value = 0.0;
    // Reading stops at the end of the file or at the first word that is no number, and both count
    // as success. A file with 1 2 x 3 gives 1 and 2, so callers have to judge the contents by how
    // many numbers arrive.
    while (file >> value)
        numbers.push_back(value);
    return true;
}

} // namespace

// argv[1] goes to the analysis as it stands; the words after it are option and value pairs in free
// order. An option left out keeps its default, and for one given twice the later value replaces
// the earlier.
int TclReliabilityModelBuilder_runSamplingAnalysis(ClientData, Tcl_Interp *interp, int argc,
                                                   const char **argv) {
    // The old analysis goes before anything is checked, so a refused command leaves the slot
    // empty. Tools that only the old analysis still held are freed with it.
    layer().theSamplingAnalysis.reset();
    checkInput(interp);
    // Each have call writes its own message, and the || stops at the first empty slot, so a
    // command names one missing tool at a time.
    if (!have(layer().theProbabilityTransformation,
              "Need theProbabilityTransformation before a SimulationAnalyis can be created") ||
        !have(layer().theGFunEvaluator,
              "Need theGFunEvaluator before a SimulationAnalyis can be created") ||
        !have(layer().theRandomNumberGenerator,
              "Need theRandomNumberGenerator before a SimulationAnalyis can be created"))
        return TCL_ERROR;
    // The command word, argv[1] and up to five pairs make an even number of words from 2 to 12.
    // The parity test is what lets the loop read argv[i + 1] without looking for the end.
    if (argc < 2 || argc > 12 || argc % 2 != 0)
        return message("ERROR: Wrong number of arguments to Sampling analysis");

    int numberOfSimulations = 1000;
    double targetCOV = 0.05;
    double samplingVariance = 1.0;
    int printFlag = 0;
    int analysisTypeTag = 1;
    // Shared by the -type and -variance branches, because either option may come first and the
    // second one read has to notice the conflict.
    auto varianceMustBeOne = []() {
        *consoleStream << "ERROR:: sampling variance must be 1.0 for "
                       << "\n"
                       << " response statistics sampling."
                       << "\n";
        return TCL_ERROR;
    };

    for (int i = 2; i < argc; i += 2) {
        const char *option = argv[i];
        const char *value = argv[i + 1];
        if (isWord(option, "-type")) {
            if (isWord(value, "failureProbability")) {
                // Type 1 puts no condition on the variance and leaves the start point alone, so it
                // skips the rest of this branch, which types 2 and 3 go through.
                analysisTypeTag = 1;
                continue;
            }
            if (isWord(value, "responseStatistics"))
                analysisTypeTag = 2;
            else if (isWord(value, "saveGvalues"))
                analysisTypeTag = 3;
            else
                return failure("ERROR: invalid input: type \n");
            // samplingVariance holds what has been read so far. With -variance 2 ahead of -type
            // responseStatistics it is already 2.0, and the command stops here.
            if (samplingVariance != 1.0)
                return varianceMustBeOne();
            // Statistics of the responses are sampled around the means.
            ReliabilityModel *model = layer().theReliabilityModel;
            const int n = model->getNumberOfRandomVariables();
            // Variables are numbered from 1 and the vector from 0, so variable k fills entry k -
            // 1. The vector is filled completely before it reaches the slot: a missing number ends
            // the command with the old start point still in place.
            auto means = std::make_shared<Vector>(n);
            for (int k = 1; k <= n; k++) {
                RandomVariable *rv = model->getRandomVariable(k);
                if (rv == nullptr) {
                    *consoleStream << "ERROR: when creating theStartPoint - could not find"
                                   << "\n"
                                   << " random variable with tag #" << k << "."
                                   << "\n";
                    return TCL_ERROR;
                }
                (*means)(k - 1) = rv->getMean();
            }
            // This replaces the start point of the whole layer, not only of this analysis; a later
            // visualization that takes its start point from the slot gets the means too.
            layer().theStartPoint = means;
            *consoleStream << "NOTE: The startPoint is set to the Mean due to the selected "
                              "sampling analysis type."
                           << "\n";
        } else if (isWord(option, "-variance")) {
            // The spread of the sampling density: a deviation, so above 0.
            if (!readDouble(interp, value, samplingVariance) || !(samplingVariance > 0.0))
                return failure("ERROR: invalid input: samplingVariance \n");
            // Catches the other order, -type responseStatistics first and a variance such as 2
            // after it.
            if (analysisTypeTag == 2 && samplingVariance != 1.0)
                return varianceMustBeOne();
        } else if (isWord(option, "-maxNum")) {
            // The sample counter runs one past the count.
            if (!readInt(interp, value, numberOfSimulations) || numberOfSimulations < 1 ||
                numberOfSimulations == INT_MAX)
                return failure("ERROR: invalid input: numberOfSimulations \n");
        } else if (isWord(option, "-targetCOV")) {
            if (!readDouble(interp, value, targetCOV))
                return failure("ERROR: invalid input: targetCOV \n");
        } else if (isWord(option, "-print")) {
            if (!readInt(interp, value, printFlag))
                return failure("ERROR: invalid input: printFlag \n");
        } else {
            return message("ERROR: invalid input to sampling analysis. ");
        }
    }
    // Tested after the loop because -type and -print may come in either order, and only here are
    // both values final.
    if (analysisTypeTag == 2 && printFlag == 2) {
        *consoleStream << "ERROR:: The restart option of the sampling analysis cannot be "
                       << "\n"
                       << " used together with the response statistics option. "
                       << "\n";
        return TCL_ERROR;
    }

    // With nothrow, a failed allocation of the object comes back as null and becomes a message
    // below, where plain new would throw out of the handler.
    ReliabilityAnalysis *analysis = new (std::nothrow)
        SamplingAnalysis(layer().theReliabilityModel, layer().theProbabilityTransformation.get(),
                         layer().theGFunEvaluator.get(), layer().theRandomNumberGenerator.get(),
                         numberOfSimulations, targetCOV, samplingVariance, printFlag, argv[1],
                         layer().theStartPoint.get(), analysisTypeTag);
    if (analysis == nullptr)
        return failure("ERROR: could not create theSamplingAnalysis \n");
    // The constructor received bare pointers from get(). The shared copies listed here keep these
    // three tools alive even if a later command puts others in their slots.
    layer().theSamplingAnalysis =
        holding(analysis, {layer().theProbabilityTransformation, layer().theGFunEvaluator,
                           layer().theRandomNumberGenerator});
    return run(*layer().theSamplingAnalysis);
}

// Takes -par, -range and -numInt in any order and requires all three. The sweep itself belongs to
// the analysis, which gets the two bounds, the number of intervals and the interpreter.
int TclReliabilityModelBuilder_runParametricReliabilityAnalysis(ClientData, Tcl_Interp *interp,
                                                                int argc, const char **argv) {
    layer().theParametricReliabilityAnalysis.reset();
    checkInput(interp);
    // Nine words are the command, argv[1], and then 2 for -par, 3 for -range and 2 for -numInt.
    if (argc != 9)
        return message("ERROR: Wrong number of input parameter to Fragility analysis");
    if (!have(layer().theFindDesignPointAlgorithm,
              "Need theFindDesignPointAlgorithm before a ParametricReliabilityAnalysis can be "
              "created") ||
        !have(layer().theGradGEvaluator,
              "Need theGradGEvaluator before a ParametricReliabilityAnalysis can be created"))
        return TCL_ERROR;

    // Exactly three options, one each of -par, -range and -numInt.
    int parameterNumber = 0, numberOfIntervals = 0;
    double first = 0.0, last = 0.0;
    bool havePar = false, haveRange = false, haveNumInt = false;
    int i = 2;
    // Three rounds are enough for three different options. A repeated one uses up the round of
    // another: -par given three times fills words 2 to 7, and the flags tested after the loop then
    // show that -range and -numInt never came.
    for (int option = 0; option < 3 && i < argc; option++) {
        const char *word = argv[i];
        if (isWord(word, "-par")) {
            if (!readInt(interp, wordAt(argc, argv, i + 1), parameterNumber))
                return failure("ERROR: invalid input: parameterNumber \n");
            havePar = true;
            i += 2;
        } else if (isWord(word, "-range")) {
            if (!readDouble(interp, wordAt(argc, argv, i + 1), first))
                return failure("ERROR: invalid input: first bound to range \n");
            if (!readDouble(interp, wordAt(argc, argv, i + 2), last))
                return failure("ERROR: invalid input: last bound to range \n");
            haveRange = true;
            i += 3;
        } else if (isWord(word, "-numInt")) {
            // A sweep needs a step: at least one interval; its points, one
            // more than the intervals, must be counted in an int.
            if (!readInt(interp, wordAt(argc, argv, i + 1), numberOfIntervals) ||
                numberOfIntervals < 1 || numberOfIntervals == INT_MAX)
                return failure("ERROR: invalid input: number of intervals \n");
            haveNumInt = true;
            i += 2;
        } else {
            return message("ERROR: invalid input to Fragility analysis ");
        }
    }
    // Flags record what was given, because the values cannot: 0 is accepted as a parameter number
    // and as a bound, so it could not mark an absent option.
    if (!havePar || !haveRange || !haveNumInt)
        return message("ERROR:: some input to theParametricReliabilityAnalysis was not provided");

    ReliabilityAnalysis *analysis = new (std::nothrow) ParametricReliabilityAnalysis(
        layer().theReliabilityModel, layer().theFindDesignPointAlgorithm.get(),
        layer().theGradGEvaluator.get(), parameterNumber, first, last, numberOfIntervals, argv[1],
        interp);
    if (analysis == nullptr)
        return failure("ERROR: could not create theParametricReliabilityAnalysis \n");
    // Both tools were passed as bare pointers, so the analysis holds a share in each until it is
    // deleted itself.
    layer().theParametricReliabilityAnalysis =
        holding(analysis, {layer().theFindDesignPointAlgorithm, layer().theGradGEvaluator});
    return run(*layer().theParametricReliabilityAnalysis);
}

// Every option here may be left out, and the options differ in length, so the words are walked one
// option at a time instead of in pairs.
int TclReliabilityModelBuilder_runOutCrossingAnalysis(ClientData, Tcl_Interp *interp, int argc,
                                                      const char **argv) {
    layer().theOutCrossingAnalysis.reset();
    checkInput(interp);
    if (!have(layer().theFindDesignPointAlgorithm,
              "Need theFindDesignPointAlgorithm before an OutCrossingAnalysis can be created") ||
        !have(layer().theGFunEvaluator,
              "Need theGFunEvaluator before an OutCrossingAnalysis can be created") ||
        !have(layer().theGradGEvaluator,
              "Need theGradGEvaluator before an OutCrossingAnalysis can be created"))
        return TCL_ERROR;
    if (argc < 2)
        return message("ERROR: Invalid input to theOutCrossingAnalysis.");

    // With argv[1] alone these defaults stand: steps 0 to 0 at frequency 1 give (0 - 0) / 1 + 1 =
    // 1 time point.
    int stepsToStart = 0, stepsToEnd = 0, sampleFreq = 1, analysisType = 1;
    double littleDt = 0.01;
    // The loop header has no step. Each branch moves i past its own words, 4 for -results, 2 for
    // -littleDt and 1 for a bare flag; a new branch must do the same, or the loop would read the
    // same option forever.
    for (int i = 2; i < argc;) {
        const char *option = argv[i];
        if (isWord(option, "-results")) {
            // The time points lie from the first step count on, in steps of
            // the sampling frequency, up to the last.
            if (!readInt(interp, wordAt(argc, argv, i + 1), stepsToStart) || stepsToStart < 0)
                return failure("ERROR: invalid input stepsToStart to theOutCrossingAnalysis \n");
            // An end equal to the start is accepted and gives a single time point.
            if (!readInt(interp, wordAt(argc, argv, i + 2), stepsToEnd) ||
                stepsToEnd < stepsToStart)
                return failure("ERROR: invalid input stepsToEnd to theOutCrossingAnalysis \n");
            // The frequency has to be at least 1 before the next test divides by it. Steps 0 to
            // 100 at frequency 10 make 100 / 10 + 1 = 11 points. The test works in long long
            // because 0 to INT_MAX at frequency 1 would overflow an int when the one is added.
            if (!readInt(interp, wordAt(argc, argv, i + 3), sampleFreq) || sampleFreq < 1)
                return failure("ERROR: invalid input sampleFreq to theOutCrossingAnalysis \n");
            // The time points, one more than the steps between them, are
            // counted in an int up to their number inclusive.
            if ((static_cast<long long>(stepsToEnd) - stepsToStart) / sampleFreq + 1 >= INT_MAX)
                return failure("ERROR: invalid input stepsToEnd to theOutCrossingAnalysis \n");
            i += 4;
        } else if (isWord(option, "-littleDt")) {
            if (!readDouble(interp, wordAt(argc, argv, i + 1), littleDt) || !(littleDt > 0.0))
                return failure("ERROR: invalid input littleDt to theOutCrossingAnalysis \n");
            i += 2;
        } else if (isWord(option, "-Koo")) {
            // This flag and -twoSearches set the same variable, so when both are given the later
            // one counts.
            analysisType = 2;
            i += 1;
        } else if (isWord(option, "-twoSearches")) {
            analysisType = 1;
            i += 1;
        } else {
            return message("ERROR: Invalid input to theOutCrossingAnalysis.");
        }
    }

    ReliabilityAnalysis *analysis = new (std::nothrow) OutCrossingAnalysis(
        layer().theReliabilityModel, layer().theGFunEvaluator.get(),
        layer().theGradGEvaluator.get(), layer().theFindDesignPointAlgorithm.get(), analysisType,
        stepsToStart, stepsToEnd, sampleFreq, littleDt, argv[1]);
    if (analysis == nullptr)
        return failure("ERROR: could not create theOutCrossingAnalysis \n");
    // The three tools passed above as bare pointers are shared here, so a later change of their
    // slots does not free them under the analysis.
    layer().theOutCrossingAnalysis =
        holding(analysis, {layer().theGFunEvaluator, layer().theGradGEvaluator,
                           layer().theFindDesignPointAlgorithm});
    return run(*layer().theOutCrossingAnalysis);
}

// Works in stages: collect the options, test that they fit together, read the files they name,
// build the object, then set its remaining input and run it. What depends on a combination of
// options waits until the loop is over, so their order does not matter.
int TclReliabilityModelBuilder_runGFunVizAnalysis(ClientData, Tcl_Interp *interp, int argc,
                                                  const char **argv) {
    layer().theGFunVisualizationAnalysis.reset();
    checkInput(interp);
    if (!have(layer().theGFunEvaluator,
              "Need theGFunEvaluator before a GFunVisualizationAnalysis can be created") ||
        !have(layer().theProbabilityTransformation,
              "Need theProbabilityTransformation before a GFunVisualizationAnalysis can be "
              "created"))
        return TCL_ERROR;
    const char *const missing = "ERROR: Some input is missing to the visualization analysis.";
    if (argc < 3)
        return message(missing);

    // Serves as the upper limit for the variable numbers of -dir and -coords, and as the number of
    // values that make up one direction or one point in the files.
    const int n = layer().theReliabilityModel->getNumberOfRandomVariables();
    const char *convFileName = nullptr;
    // For space, funSurf, axes and dir, 0 means not given. The codes set in the loop start at 1,
    // which is how the tests after it recognise an omitted option.
    int convergenceFlag = 0, space = 0, funSurf = 0, axes = 0, dir = 0, rvDir = 0;
    int numPts = 0;
    const char *dirFileName = nullptr;
    const char *pointsFileName = nullptr;
    Vector axesVector;

    // As in the out-crossing command, each branch advances i by its own length, from 2 words for
    // -space to 9 for -coords2.
    for (int i = 2; i < argc;) {
        const char *option = argv[i];
        if (isWord(option, "-convResults")) {
            convFileName = wordAt(argc, argv, i + 1);
            if (convFileName == nullptr)
                return message(
                    "ERROR: No file name found for visualization of convergence results. ");
            convergenceFlag = 1;
            i += 2;
        } else if (isWord(option, "-space")) {
            const char *value = wordAt(argc, argv, i + 1);
            if (isWord(value, "X") || isWord(value, "x"))
                space = 1;
            else if (isWord(value, "Y") || isWord(value, "y"))
                space = 2;
            else
                return message("ERROR: Invalid input to visualization analysis. ");
            i += 2;
        } else if (isWord(option, "-funSurf")) {
            const char *value = wordAt(argc, argv, i + 1);
            if (isWord(value, "function"))
                funSurf = 1;
            else if (isWord(value, "surface"))
                funSurf = 2;
            else
                return message("ERROR: Invalid input to visualization analysis. ");
            i += 2;
        } else if (isWord(option, "-dir")) {
            const char *value = wordAt(argc, argv, i + 1);
            if (isWord(value, "rv")) {
                // Along a random variable of the model.
                if (!readInt(interp, wordAt(argc, argv, i + 2), rvDir) || rvDir < 1 || rvDir > n)
                    return failure(
                        "ERROR: invalid input: rvDir  in theGFunVisualizationAnalysis \n");
                dir = 1;
            } else if (isWord(value, "file")) {
                // Only the name is kept here. The file is opened after the loop, once the options
                // are known to be complete.
                dirFileName = wordAt(argc, argv, i + 2);
                if (dirFileName == nullptr)
                    return message("ERROR: Invalid input to visualization analysis. ");
                dir = 2;
            } else {
                return message("ERROR: Invalid input to visualization analysis. ");
            }
            // Both forms, rv with a number and file with a name, are three words long with the
            // option itself, so one step serves both.
            i += 3;
        } else if (isWord(option, "-coords1") || isWord(option, "-coords2")) {
            const bool two = isWord(option, "-coords2");
            // One text per value, in the order of the words: entries 0 to 3 belong to the first
            // axis and 4 to 7 to the second.
            const char *const messages[8] = {
                "ERROR: invalid input: rv1  in theGFunVisualizationAnalysis \n",
                "ERROR: invalid input: from1 in theGFunVisualizationAnalysis \n",
                "ERROR: invalid input: to1 in theGFunVisualizationAnalysis \n",
                "ERROR: invalid input: numPts1 in theGFunVisualizationAnalysis \n",
                "ERROR: invalid input: rv2  in theGFunVisualizationAnalysis \n",
                "ERROR: invalid input: from2 in theGFunVisualizationAnalysis \n",
                "ERROR: invalid input: to2 in theGFunVisualizationAnalysis \n",
                "ERROR: invalid input: numPts2 in theGFunVisualizationAnalysis \n",
            };
            const int count = two ? 8 : 4;
            // A fresh vector of the right length replaces that of an earlier -coords option, so
            // nothing of the earlier one is left over.
            axesVector = Vector(count);
            // An axis takes four words: variable number, from, to and number of points. Hence k %
            // 4 tells the kind of value and k its place. In -coords2, k = 7 gives 7 % 4 = 3, the
            // point count of the second axis, which is read as a whole number and reported with
            // messages[7].
            for (int k = 0; k < count; k++) {
                const char *word = wordAt(argc, argv, i + 1 + k);
                // Random-variable numbers name variables of the model, and
                // an axis has at least one point.
                if (k % 4 == 0 || k % 4 == 3) {
                    int number = 0;
                    // The limit n holds for variable numbers only. Point counts are limited by the
                    // product test after the loop, which multiplies in floating point: 50000 by
                    // 50000 is compared as 2.5 billion, where an int product would overflow.
                    if (!readInt(interp, word, number) || number < 1 || (k % 4 == 0 && number > n))
                        return failure(messages[k]);
                    axesVector(k) = number;
                } else {
                    double number = 0.0;
                    if (!readDouble(interp, word, number))
                        return failure(messages[k]);
                    axesVector(k) = number;
                }
            }
            // The grid's points are counted in an int up to their number
            // inclusive.
            if (axesVector(3) * (two ? axesVector(7) : 1.0) >= INT_MAX)
                return failure(messages[two ? 7 : 3]);
            // Here the code equals the number of axes, while -file uses 3. All three options set
            // this variable, so the last one given decides which input the analysis receives.
            axes = two ? 2 : 1;
            i += 1 + count;
        } else if (isWord(option, "-file")) {
            pointsFileName = wordAt(argc, argv, i + 1);
            if (pointsFileName == nullptr)
                return message("ERROR: invalid input to theGFunVisualizationAnalysis.");
            // A segment of the polyline runs from one point to the next.
            if (!readInt(interp, wordAt(argc, argv, i + 2), numPts) || numPts < 2)
                return failure("ERROR: invalid input: numPts  in theGFunVisualizationAnalysis \n");
            axes = 3;
            i += 3;
        } else {
            return message("ERROR: invalid input to theGFunVisualizationAnalysis.");
        }
    }

    // Required are -space, -funSurf and one source of points: -coords1, -coords2 or -file. The
    // option -convResults may be left out, and -dir as well unless the surface is asked for.
    if (space == 0 || funSurf == 0 || axes == 0)
        return message(missing);
    if (funSurf == 2 && dir == 0)
        return message("A direction is needed for visualization of the limit-state surface.");

    Vector direction;
    if (dir == 2) {
        std::vector<double> numbers;
        if (!readNumbers(dirFileName, numbers)) {
            // Saved before anything is written, since the output itself may change errno.
            const int error = errno;
            *consoleStream << "File " << dirFileName << " could not be opened."
                           << systemReason(error) << "\n";
            return TCL_ERROR;
        }
        // Kept apart from the count test below, so that a file without a leading number gets a
        // message of its own.
        if (numbers.empty())
            return message("ERROR: No entries in the direction file read by visualization "
                           "analysis!");
        // Exactly one entry per random variable. The copy loop below relies on this: it reads n
        // numbers without looking at the size again.
        if (static_cast<int>(numbers.size()) != n) {
            *consoleStream << "ERROR: Wrong number of entries in the the file " << dirFileName
                           << "\n";
            return TCL_ERROR;
        }
        direction = Vector(n);
        for (int k = 0; k < n; k++)
            direction(k) = numbers[k];
    }
    Matrix points;
    // Skipped when a -coords option came after -file; the points then stay empty and are not
    // passed on.
    if (axes == 3) {
        std::vector<double> numbers;
        if (!readNumbers(pointsFileName, numbers)) {
            const int error = errno;
            *consoleStream << "File " << pointsFileName << " could not be opened."
                           << systemReason(error) << "\n";
            return TCL_ERROR;
        }
        if (numbers.empty())
            return message("ERROR: No entries in the file read by visualization analysis!");
        // A polyline needs two points at least to have a segment.
        if (n == 0 || numbers.size() % static_cast<size_t>(n) != 0 ||
            numbers.size() < 2 * static_cast<size_t>(n)) {
            *consoleStream << "ERROR: Wrong number of entries in the the file " << pointsFileName
                           << "\n";
            return TCL_ERROR;
        }
        // The division is exact, since a remainder was refused above. With n = 3, nine numbers
        // make 3 points and 2 segments, and at numPts = 10 the next test compares 2 * 10 with
        // INT_MAX, in double so that a large product cannot wrap.
        const size_t numberOfPoints = numbers.size() / static_cast<size_t>(n);
        // The points along the polyline are counted in an int up to their
        // number inclusive.
        if (static_cast<double>(numberOfPoints - 1) * numPts >= INT_MAX) {
            *consoleStream << "ERROR: invalid input: numPts  in theGFunVisualizationAnalysis \n";
            return TCL_ERROR;
        }
        // One column per point and one row per variable, whereas the file lists the n values of a
        // point together. With n = 3, row 0 of column 1 comes from numbers[1 * 3 + 0], the fourth
        // number.
        points = Matrix(n, static_cast<int>(numberOfPoints));
        for (size_t p = 0; p < numberOfPoints; p++)
            for (int k = 0; k < n; k++)
                points(k, static_cast<int>(p)) = numbers[p * n + k];
    }

    // Kept as a pointer to the concrete class, where the other handlers use the base class,
    // because the setters below are called through it.
    GFunVisualizationAnalysis *analysis = new (std::nothrow)
        GFunVisualizationAnalysis(layer().theReliabilityModel, layer().theGFunEvaluator.get(),
                                  layer().theProbabilityTransformation.get(), argv[1], convFileName,
                                  convergenceFlag, space, funSurf, axes, dir);
    if (analysis == nullptr)
        return failure("ERROR: could not create theGFunVisualizationAnalysis \n");
    std::vector<std::shared_ptr<void>> uses = {layer().theGFunEvaluator,
                                               layer().theProbabilityTransformation};
    // The optional tools join the list before their slots are checked, because holding takes the
    // list once, when the owner is made. An empty slot merely adds an empty pointer, and the
    // checks further down refuse the command before anything runs.
    if (convergenceFlag == 1) {
        uses.push_back(layer().theGradGEvaluator);
        uses.push_back(layer().theMeritFunctionCheck);
        uses.push_back(layer().theReliabilityConvergenceCheck);
    }
    if (funSurf == 2)
        uses.push_back(layer().theRootFindingAlgorithm);
    // From here on the slot owns the object. The early returns below therefore need no delete, and
    // the bare pointer stays good for the setters because the slot keeps the object alive.
    layer().theGFunVisualizationAnalysis = holding(analysis, uses);

    // The same setter name takes a variable number or a whole vector. When dir is 0, which the
    // tests above allow only for the function form, no direction is set.
    if (dir == 1)
        analysis->setDirection(rvDir);
    else if (dir == 2)
        analysis->setDirection(direction);
    // The grid forms pass their axes with the start point of the layer; the polyline form passes
    // its own points with numPts.
    if (axes == 1 || axes == 2) {
        analysis->setAxes(axesVector);
        analysis->setStartPoint(layer().theStartPoint.get());
    } else {
        analysis->setPoints(points);
        analysis->setNumPoints(numPts);
    }
    // These three tools are asked for here and not at the top, so that a visualization without
    // convergence results can run while their slots are empty.
    if (convergenceFlag == 1) {
        if (!have(layer().theGradGEvaluator,
                  "Need theGradGEvaluator before this GFunVisualizationAnalysis can be created") ||
            !have(layer().theMeritFunctionCheck,
                  "Need theMeritFunctionCheck before this GFunVisualizationAnalysis can be "
                  "created") ||
            !have(layer().theReliabilityConvergenceCheck,
                  "Need theReliabilityConvergenceCheck before this GFunVisualizationAnalysis can "
                  "be created"))
            return TCL_ERROR;
        analysis->setGradGEvaluator(layer().theGradGEvaluator.get());
        analysis->setMeritFunctionCheck(layer().theMeritFunctionCheck.get());
        analysis->setReliabilityConvergenceCheck(layer().theReliabilityConvergenceCheck.get());
    }
    // Root finding is needed for the surface form alone; the function form runs without this tool.
    if (funSurf == 2) {
        if (!have(layer().theRootFindingAlgorithm,
                  "Need theRootFindingAlgorithm before this GFunVisualizationAnalysis can be "
                  "created"))
            return TCL_ERROR;
        analysis->setRootFindingAlgorithm(layer().theRootFindingAlgorithm.get());
    }
    // Comes last, when the direction, the points and the optional tools have all been set.
    return run(*layer().theGFunVisualizationAnalysis);
}
