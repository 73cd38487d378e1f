// The commands that make the tools of the reliability analyses. Each first
// gives up the tool of its kind, so that a command that then fails leaves
// its slot empty.

#include <cerrno>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "core/MessageStream.h"
#include "core/SystemReason.h"
#include "core/Vector.h"
#include "interpreter/reliability/ReliabilityCommands.h"
#include "interpreter/reliability/ReliabilityLayer.h"
#include "reliability/AdkZhangMeritFunctionCheck.h"
#include "reliability/ArmijoStepSizeRule.h"
#include "reliability/BasicGFunEvaluator.h"
#include "reliability/CStdLibRandGenerator.h"
#include "reliability/CurvaturesBySearchAlgorithm.h"
#include "reliability/FiniteDifferenceGradGEvaluator.h"
#include "reliability/FirstPrincipalCurvature.h"
#include "reliability/FixedStepSizeRule.h"
#include "reliability/GradientProjectionSearchDirection.h"
#include "reliability/HLRFSearchDirection.h"
#include "reliability/NatafProbabilityTransformation.h"
#include "reliability/OptimalityConditionReliabilityConvergenceCheck.h"
#include "reliability/PolakHeSearchDirectionAndMeritFunction.h"
#include "reliability/RandomVariable.h"
#include "reliability/ReliabilityModel.h"
#include "reliability/SQPsearchDirectionMeritFunctionAndHessian.h"
#include "reliability/SearchWithStepSizeAndStepDirection.h"
#include "reliability/SecantRootFinding.h"
#include "reliability/StandardReliabilityConvergenceCheck.h"
#include "reliability/TarvelinGFunEvaluator.h"
#include "reliability/TarvelinGradGEvaluator.h"
#include "reliability/TclGFunEvaluator.h"

using namespace reliabilityCommands;

namespace {

// The commands of this group share their tools through this one object: what one command puts in a
// slot, a later one finds there. That is why the order in which a script gives the commands
// matters.
ReliabilityLayer &layer() {
    return theReliabilityLayer;
}

// Adds the line end itself, whereas the messages given to readOptionInt and readOptionDouble carry
// their own.
int wrongOption(const char *message) {
    *consoleStream << message << "\n";
    return TCL_ERROR;
}

// Reads the value after option word pos; false after the message.
bool readOptionInt(Tcl_Interp *interp, int argc, const char **argv, int pos, int &value,
                   const char *message) {
    // pos is the place of the value, not of the option word, so callers pass the option's position
    // plus one or more. wordAt is used because an option may be the last word of the command.
    if (readInt(interp, wordAt(argc, argv, pos), value))
        return true;
    *consoleStream << message;
    return false;
}

// The counterpart of readOptionInt for real numbers, with the same meaning of pos and of the
// answer.
bool readOptionDouble(Tcl_Interp *interp, int argc, const char **argv, int pos, double &value,
                      const char *message) {
    if (readDouble(interp, wordAt(argc, argv, pos), value))
        return true;
    *consoleStream << message;
    return false;
}

// The numbers of a file, until one does not read.
bool readNumbers(const char *fileName, std::vector<double> &numbers) {
    // Cleared so that a reason left by some earlier call is not taken for the reason of this one;
    // the caller reads errno after a false answer.
    errno = 0;
    std::ifstream file(fileName);
    // This is the only way to get false. A file that opens but holds no number still gives true,
    // with the vector left empty, so the caller has to look at the count.
    if (!file.is_open())
        return false;
    double value = 0.0;
    // Reading ends at the end of the file or at the first text that is not a number. A file with
    // 1.0 2.0 x 3.0 gives two numbers, and the 3.0 is not reached.
    while (file >> value)
        numbers.push_back(value);
    return true;
}

// Only tries to open the file for reading and takes nothing from it. errno is cleared first, so
// that after a false answer the caller can turn it into a reason.
bool canOpen(const char *fileName) {
    errno = 0;
    std::ifstream file(fileName);
    return file.is_open();
}

} // namespace

// The accepted types each make an evaluator and then meet at one null check and one store at the
// end. Matlab is a known type word, but it is answered with a message and an error.
int TclReliabilityModelBuilder_addGFunEvaluator(ClientData, Tcl_Interp *interp, int argc,
                                                const char **argv) {
    // Only this slot is emptied. Tools in other slots that were built with the former evaluator
    // are not rebuilt here, so a script that changes the evaluator has to give their commands
    // again for them to use the new one.
    layer().theGFunEvaluator.reset();
    ReliabilityModel *model = layer().theReliabilityModel;
    const char *type = knownType("gFunEvaluator", wordAt(argc, argv, 1));
    GFunEvaluator *evaluator = nullptr;

    if (isWord(type, "Matlab")) {
        *consoleStream << "ERROR: The Matlab g-function evaluator is not implemented in this "
                       << "\n"
                       << " version of your Tarvelin executable file. Please contact the "
                       << "\n"
                       << " developer for more information."
                       << "\n";
        return TCL_ERROR;
    } else if (isWord(type, "Tcl")) {
        // The one accepted form is gFunEvaluator Tcl -file name, which is four words.
        if (argc != 4)
            return wrongOption("ERROR: Wrong number of arguments to Tcl g-function evaluator.");
        if (!isWord(argv[2], "-file"))
            return wrongOption("ERROR: Wrong input to Tcl g-function evaluator.");
        evaluator = new (std::nothrow) TclGFunEvaluator(interp, model, argv[3]);
    } else if (isWord(type, "Tarvelin")) {
        // The third word is compared next, so it must exist.
        if (argc < 3)
            return wrongOption("ERROR: Too few arguments to gFunEvaluator");
        if (isWord(argv[2], "-file")) {
            // With -file as the last word there are three words, which the test above lets
            // through; wordAt then gives null and the command is refused here.
            const char *fileName = wordAt(argc, argv, 3);
            if (fileName == nullptr)
                return wrongOption("ERROR: Too few arguments to gFunEvaluator");
            // Tried before the evaluator is made, so that a name that cannot be opened is reported
            // at this command, along with the reason of the system.
            if (!canOpen(fileName)) {
                // Copied at once, because writing to the stream may itself change errno.
                const int error = errno;
                *consoleStream << "File " << fileName << " could not be opened."
                               << systemReason(error) << "\n";
                return TCL_ERROR;
            }
            warnIgnoredWords(argc, argv, std::nullopt, 4, noMoreWords, "-file fileName?");
            evaluator = new (std::nothrow)
                TarvelinGFunEvaluator(interp, model, layer().theDomain, fileName);
        } else if (isWord(argv[2], "-analyze")) {
            // The number of steps is required in this form; dt is optional and stays 0.0 when it
            // is not read.
            int numSteps = 0;
            double dt = 0.0;
            if (!readInt(interp, wordAt(argc, argv, 3), numSteps)) {
                *consoleStream << "ERROR: invalid input: numSteps for Tarvelin GFunEvaluator \n";
                return TCL_ERROR;
            }
            // dt is read only when the command has exactly five words, as in gFunEvaluator
            // Tarvelin -analyze 10 0.02. With one word more, dt stays 0.0 and the warning below
            // covers everything from word 4 on.
            if (argc == 5 && !readDouble(interp, argv[4], dt)) {
                *consoleStream << "ERROR: invalid input: dt for Tarvelin GFunEvaluator \n";
                return TCL_ERROR;
            }
            warnIgnoredWords(argc, argv, std::nullopt, argc == 5 ? 5 : 4,
                             "dt is read only as the last word after numSteps",
                             "-analyze numSteps? <dt?>");
            // The same class as in the -file form, chosen through another constructor: step count
            // and dt take the place of the file name.
            evaluator = new (std::nothrow)
                TarvelinGFunEvaluator(interp, model, layer().theDomain, numSteps, dt);
        } else {
            *consoleStream << "ERROR: unrecognized parameter in Tarvelin GFunEvaluator \n";
            return TCL_ERROR;
        }
    } else if (isWord(type, "Basic")) {
        warnIgnoredWords(argc, argv, std::nullopt, 2, noMoreWords, "");
        evaluator = new (std::nothrow) BasicGFunEvaluator(interp, model);
    } else {
        *consoleStream << "ERROR: unrecognized type of GFunEvaluator \n";
        return TCL_ERROR;
    }
    if (evaluator == nullptr) {
        *consoleStream << "ERROR: could not create the theGFunEvaluator \n";
        return TCL_ERROR;
    }
    // The evaluator was built without tools from other slots, so a plain reset is enough and there
    // is nothing to hold.
    layer().theGFunEvaluator.reset(evaluator);
    return TCL_OK;
}

// FiniteDifference works through the g-function evaluator in its slot and so must come after
// gFunEvaluator. Tarvelin does not look at that slot, but needs a sensitivity algorithm that the
// shell already has.
int TclReliabilityModelBuilder_addGradGEvaluator(ClientData, Tcl_Interp *interp, int argc,
                                                 const char **argv) {
    layer().theGradGEvaluator.reset();
    const char *type = knownType("gradGEvaluator", wordAt(argc, argv, 1));

    if (isWord(type, "FiniteDifference")) {
        if (!have(layer().theGFunEvaluator,
                  "Need theGFunEvaluator before a FiniteDifferenceGradGEvaluator can be created"))
            return TCL_ERROR;
        if (argc > 5)
            return wrongOption("ERROR: Wrong number of arguments to gradGEvaluator. ");
        // The number of options is worked out from the number of words: two words give none, five
        // give two, three or four give one. Any count above five was refused above.
        const int options = argc == 2 ? 0 : (argc == 5 ? 2 : 1);
        double perturbationFactor = 1000.0;
        bool check = false;
        // Moves by two for -pert with its value and by one for -check. For -pert 500 -check it
        // goes 2, 4, 5, and for -check -pert 500 it goes 2, 3, 5. Where it ends is where the
        // ignored words begin.
        int pos = 2;
        for (int k = 0; k < options; k++) {
            if (isWord(wordAt(argc, argv, pos), "-pert")) {
                if (!readOptionDouble(interp, argc, argv, pos + 1, perturbationFactor,
                                      "ERROR: invalid input: perturbationFactor \n"))
                    return TCL_ERROR;
                pos += 2;
            } else if (isWord(wordAt(argc, argv, pos), "-check")) {
                check = true;
                pos += 1;
            } else {
                // Reached when one of the counted options is some other word; words beyond the
                // count get the warning below instead of this error.
                return wrongOption("ERROR: Error in input to gradGEvaluator. ");
            }
        }
        // The word count says how many options are read: one in a command
        // of four words, which -check alone leaves a word of.
        warnIgnoredWords(argc, argv, std::nullopt, pos,
                         "the number of words decides the options read: one in a command of "
                         "three or four words, two in one of five",
                         "<-pert factor?> <-check>");
        // The last argument is fixed to false here, and no option of the command changes it.
        GradGEvaluator *evaluator = new (std::nothrow) FiniteDifferenceGradGEvaluator(
            layer().theGFunEvaluator.get(), layer().theReliabilityModel, interp, perturbationFactor,
            check, false);
        if (evaluator == nullptr) {
            *consoleStream << "ERROR: could not create theGradGEvaluator \n";
            return TCL_ERROR;
        }
        // The evaluator got the raw pointer of the g-function evaluator, so that slot is named as
        // what it depends on.
        layer().theGradGEvaluator = holding(evaluator, {layer().theGFunEvaluator});
        return TCL_OK;
    }
    if (isWord(type, "Tarvelin")) {
        // The layer keeps a pointer to the shell's own pointer, so the test sees the algorithm
        // that the shell has at the moment of this command. Either level can be null and both are
        // tested, the outer one first because it must be followed to reach the inner one.
        SensitivityAlgorithmInterface *const *shell = layer().shellSensitivityAlgorithm;
        if (shell == nullptr || *shell == nullptr) {
            *consoleStream << "Need a DDM sensitivity algorithm before a Tarvelin sensitivity "
                              "evaluator can be created"
                           << "\n";
            return TCL_ERROR;
        }
        if (argc > 3)
            return wrongOption("ERROR: Wrong number of arguments to gradGEvaluator. ");
        // A third word other than -check is not an error: check stays false and the warning starts
        // at that word.
        bool check = argc == 3 && isWord(argv[2], "-check");
        warnIgnoredWords(argc, argv, std::nullopt, check ? 3 : 2, "the only option is -check",
                         "<-check>");
        GradGEvaluator *evaluator =
            new (std::nothrow) TarvelinGradGEvaluator(interp, layer().theReliabilityModel, check);
        if (evaluator == nullptr) {
            *consoleStream << "ERROR: could not create theGradGEvaluator \n";
            return TCL_ERROR;
        }
        // The list is empty because no tool of another slot went into this evaluator.
        layer().theGradGEvaluator = holding(evaluator, {});
        return TCL_OK;
    }
    *consoleStream << "ERROR: unrecognized type of GradGEvaluator \n";
    return TCL_ERROR;
}

// Armijo is built on three tools that must exist already, while Fixed needs only a number. Both
// branches leave rule null when the allocation fails, and the test at the end reports it for both.
int TclReliabilityModelBuilder_addStepSizeRule(ClientData, Tcl_Interp *interp, int argc,
                                               const char **argv) {
    layer().theStepSizeRule.reset();
    const char *type = knownType("stepSizeRule", wordAt(argc, argv, 1));
    StepSizeRule *rule = nullptr;

    if (isWord(type, "Armijo")) {
        // The merit function check is among the tools needed, so its command has to be given
        // before this one. With the PolakHe or SQP check that also puts searchDirection earlier,
        // since those checks are the search direction itself.
        if (!have(layer().theGFunEvaluator,
                  "Need theGFunEvaluator before an ArmijoStepSizeRule can be created") ||
            !have(layer().theProbabilityTransformation,
                  "Need theProbabilityTransformation before a ArmijoStepSizeRule can be created") ||
            !have(layer().theMeritFunctionCheck,
                  "Need theMeritFunctionCheck before a ArmijoStepSizeRule can be created"))
            return TCL_ERROR;
        // An option that is not given leaves its value here as it stands, and an option given
        // twice counts with its last value.
        int printFlag = 0, maxNumReductions = 10, numberOfShortSteps = 2;
        double base = 0.5, b0 = 1.0, radius = 50.0, surfaceDistance = 0.1, evolution = 0.5;
        // The step is left out of the loop header because the options differ in length: -print,
        // -maxNum and -base take one value, -initial two and -sphere three. Starting at word 2,
        // -sphere 50 0.1 0.5 moves pos to 6.
        for (int pos = 2; pos < argc;) {
            const char *option = argv[pos];
            if (isWord(option, "-print")) {
                if (!readOptionInt(interp, argc, argv, pos + 1, printFlag,
                                   "ERROR: invalid input: printFlag \n"))
                    return TCL_ERROR;
                pos += 2;
            } else if (isWord(option, "-maxNum")) {
                if (!readOptionInt(interp, argc, argv, pos + 1, maxNumReductions,
                                   "ERROR: invalid input: maxNumReductions \n"))
                    return TCL_ERROR;
                pos += 2;
            } else if (isWord(option, "-base")) {
                if (!readOptionDouble(interp, argc, argv, pos + 1, base,
                                      "ERROR: invalid input: base \n"))
                    return TCL_ERROR;
                pos += 2;
            } else if (isWord(option, "-initial")) {
                // Both values are required. The || reads them in order, and a first value that
                // fails keeps the second from being read, so one message appears.
                if (!readOptionDouble(interp, argc, argv, pos + 1, b0,
                                      "ERROR: invalid input: b0 \n") ||
                    !readOptionInt(interp, argc, argv, pos + 2, numberOfShortSteps,
                                   "ERROR: invalid input: numberOfShortSteps \n"))
                    return TCL_ERROR;
                pos += 3;
            } else if (isWord(option, "-sphere")) {
                // Radius, surface distance and evolution must all be present and in this order;
                // there is no way to give just one of them.
                if (!readOptionDouble(interp, argc, argv, pos + 1, radius,
                                      "ERROR: invalid input: radius \n") ||
                    !readOptionDouble(interp, argc, argv, pos + 2, surfaceDistance,
                                      "ERROR: invalid input: surfaceDistance \n") ||
                    !readOptionDouble(interp, argc, argv, pos + 3, evolution,
                                      "ERROR: invalid input: evolution \n"))
                    return TCL_ERROR;
                pos += 4;
            } else {
                return wrongOption("ERROR: Invalid input to Armijo rule. ");
            }
        }
        // The root-finding algorithm was not among the tools tested above, so its pointer may be
        // null here, when rootFinding was not given before. The order of the numbers is that of
        // the constructor, not that of the options.
        rule = new (std::nothrow) ArmijoStepSizeRule(
            layer().theGFunEvaluator.get(), layer().theProbabilityTransformation.get(),
            layer().theMeritFunctionCheck.get(), layer().theRootFindingAlgorithm.get(), base,
            maxNumReductions, b0, numberOfShortSteps, radius, surfaceDistance, evolution,
            printFlag);
        // Stored inside the branch, since the list of tools belongs to this type of rule. The
        // root-finding slot is named too, even though it can be empty.
        if (rule != nullptr)
            layer().theStepSizeRule =
                holding(rule, {layer().theGFunEvaluator, layer().theProbabilityTransformation,
                               layer().theMeritFunctionCheck, layer().theRootFindingAlgorithm});
    } else if (isWord(type, "Fixed")) {
        double stepSize = 1.0;
        // The words are taken in pairs of option and value. Without any pair the step size stays
        // 1.0, and of several pairs the last one counts.
        for (int pos = 2; pos < argc; pos += 2) {
            if (!isWord(argv[pos], "-stepSize"))
                return wrongOption("ERROR: Invalid input to Fixed step size rule. ");
            if (!readDouble(interp, wordAt(argc, argv, pos + 1), stepSize))
                return wrongOption("ERROR: Invalid step size input to Fixed step size rule.");
        }
        rule = new (std::nothrow) FixedStepSizeRule(stepSize);
        if (rule != nullptr)
            layer().theStepSizeRule.reset(rule);
    } else {
        *consoleStream << "ERROR: unrecognized type of StepSizeRule \n";
        return TCL_ERROR;
    }
    // Shared by both types: the slot was left empty when the allocation failed, and the message is
    // printed here.
    if (rule == nullptr) {
        *consoleStream << "ERROR: could not create theStepSizeRule \n";
        return TCL_ERROR;
    }
    return TCL_OK;
}

// Each type has its own block that ends in a return, so the message about an unrecognized type at
// the end is reached only when none matched.
int TclReliabilityModelBuilder_addSearchDirection(ClientData, Tcl_Interp *interp, int argc,
                                                  const char **argv) {
    // A search direction can fill more than one slot: PolakHe fills two and SQP three. Giving it
    // up therefore goes through a function of the layer, not through the reset of a single slot.
    layer().giveUpSearchDirection();
    const char *type = knownType("searchDirection", wordAt(argc, argv, 1));

    if (isWord(type, "iHLRF")) {
        if (argc != 2)
            return wrongOption("ERROR: Wrong number of arguments to iHLRF search direction. ");
        // This direction takes no parameters and no tools, which is why the command accepts just
        // two words.
        SearchDirection *direction = new (std::nothrow) HLRFSearchDirection();
        if (direction == nullptr) {
            *consoleStream << "ERROR: could not create theSearchDirection \n";
            return TCL_ERROR;
        }
        layer().theSearchDirection.reset(direction);
        return TCL_OK;
    }
    if (isWord(type, "PolakHe")) {
        double gamma = 1.0, delta = 1.0;
        // Options and values come in pairs, in either order of the options; what is not given
        // stays 1.0.
        for (int pos = 2; pos < argc; pos += 2) {
            if (isWord(argv[pos], "-gamma")) {
                if (!readDouble(interp, wordAt(argc, argv, pos + 1), gamma))
                    return wrongOption("ERROR: invalid input: gamma for Polak-He algorithm");
            } else if (isWord(argv[pos], "-delta")) {
                if (!readDouble(interp, wordAt(argc, argv, pos + 1), delta))
                    return wrongOption("ERROR: invalid input: delta for Polak-He algorithm");
            } else {
                return wrongOption("ERROR: Invalid input to Polak-He algorithm.");
            }
        }
        // Kept under its own type, not as a SearchDirection, because the slot filled next is of
        // that type and meritFunctionCheck later calls setAlpha through it.
        auto *polakHe = new (std::nothrow) PolakHeSearchDirectionAndMeritFunction(gamma, delta);
        if (polakHe == nullptr) {
            *consoleStream << "ERROR: could not create theSearchDirection \n";
            return TCL_ERROR;
        }
        layer().thePolakHeSearchDirection.reset(polakHe);
        // Both slots now share one object. The general slot serves the design point search, the
        // special one lets meritFunctionCheck PolakHe find the same object again.
        layer().theSearchDirection = layer().thePolakHeSearchDirection;
        return TCL_OK;
    }
    if (isWord(type, "GradientProjection")) {
        // Four tools must be there already, among them the step size rule. When that rule is
        // Armijo, the merit function check has to come earlier still, so a script gives
        // gFunEvaluator, probabilityTransformation, meritFunctionCheck, rootFinding and
        // stepSizeRule before this command.
        if (!have(layer().theStepSizeRule, "Need theStepSizeRule before a "
                                           "GradientProjectionSearchDirection can be created") ||
            !have(layer().theProbabilityTransformation,
                  "Need theProbabilityTransformation before a GradientProjectionSearchDirection "
                  "can be created") ||
            !have(layer().theGFunEvaluator, "Need theGFunEvaluator before a "
                                            "GradientProjectionSearchDirection can be created") ||
            !have(layer().theRootFindingAlgorithm,
                  "Need theRootFindingAlgorithm before a GradientProjectionSearchDirection can "
                  "be created"))
            return TCL_ERROR;
        if (argc != 2)
            return wrongOption(
                "ERROR: Wrong number of arguments to GradientProjection search direction. ");
        // The four pointers are those of the tools now in the slots. Replacing one of these slots
        // later does not change what this direction works with.
        SearchDirection *direction = new (std::nothrow) GradientProjectionSearchDirection(
            layer().theStepSizeRule.get(), layer().theProbabilityTransformation.get(),
            layer().theGFunEvaluator.get(), layer().theRootFindingAlgorithm.get());
        if (direction == nullptr) {
            *consoleStream << "ERROR: could not create theSearchDirection \n";
            return TCL_ERROR;
        }
        // The same four tools as in the constructor call, passed this time as shared slots.
        layer().theSearchDirection =
            holding(direction, {layer().theStepSizeRule, layer().theProbabilityTransformation,
                                layer().theGFunEvaluator, layer().theRootFindingAlgorithm});
        return TCL_OK;
    }
    if (isWord(type, "SQP")) {
        // Starting values for the two parameters; a later pair of the same option replaces an
        // earlier one.
        double c_bar = 200.0, e_bar = 0.5;
        for (int pos = 2; pos < argc; pos += 2) {
            if (isWord(argv[pos], "-c_bar")) {
                if (!readDouble(interp, wordAt(argc, argv, pos + 1), c_bar))
                    return wrongOption("ERROR: invalid input: c_bar for algorithm");
            } else if (isWord(argv[pos], "-e_bar")) {
                if (!readDouble(interp, wordAt(argc, argv, pos + 1), e_bar))
                    return wrongOption("ERROR: invalid input: e_bar for SQP algorithm");
            } else {
                return wrongOption("ERROR: Invalid input to SQP algorithm.");
            }
        }
        auto *sqp = new (std::nothrow) SQPsearchDirectionMeritFunctionAndHessian(c_bar, e_bar);
        if (sqp == nullptr) {
            *consoleStream << "ERROR: could not create theSearchDirection \n";
            return TCL_ERROR;
        }
        // The object plays two parts, search direction and Hessian approximation, so it is handed
        // to itself. This is a raw pointer and adds no count to the shared ones made next.
        sqp->setHessianApproximation(sqp);
        // The first slot takes ownership and the next two are copied from it, so the three share
        // one count. Making separate shared pointers from sqp would delete the object more than
        // once. It lives on until the last of its holders lets go.
        layer().theSQPSearchDirection.reset(sqp);
        layer().theSearchDirection = layer().theSQPSearchDirection;
        layer().theHessianApproximation = layer().theSQPSearchDirection;
        return TCL_OK;
    }
    *consoleStream << "ERROR: unrecognized type of SearchDirection \n";
    return TCL_ERROR;
}

// Makes no new object: it connects the SQP search direction with itself once more and puts it back
// into the Hessian slot. searchDirection SQP has already done both, so after it this command
// leaves the same state.
int TclReliabilityModelBuilder_addHessianApproximation(ClientData, Tcl_Interp *, int argc,
                                                       const char **argv) {
    // This drops one share only. The SQP object stays alive through the slot of the SQP search
    // direction, which is used below.
    layer().theHessianApproximation.reset();
    if (isWord(knownType("HessianApproximation", wordAt(argc, argv, 1)), "SQP_BFGS")) {
        if (!have(layer().theSQPSearchDirection,
                  "Need theSQPSearchDirection before a SQP Hessian Approximation can be created"))
            return TCL_ERROR;
        // get() gives the raw pointer, so the object does not come to share in its own ownership.
        layer().theSQPSearchDirection->setHessianApproximation(layer().theSQPSearchDirection.get());
        layer().theHessianApproximation = layer().theSQPSearchDirection;
        warnIgnoredWords(argc, argv, std::nullopt, 2, noMoreWords, "");
        return TCL_OK;
    }
    *consoleStream << "ERROR: unrecognized type of HessianApproximation \n";
    return TCL_ERROR;
}

// AdkZhang makes an object of its own, while PolakHe and SQP take the search direction already
// made and use it as the check. For those two, searchDirection must be given first.
int TclReliabilityModelBuilder_addMeritFunctionCheck(ClientData, Tcl_Interp *interp, int argc,
                                                     const char **argv) {
    layer().theMeritFunctionCheck.reset();
    const char *type = knownType("meritFunctionCheck", wordAt(argc, argv, 1));

    if (isWord(type, "AdkZhang")) {
        double multi = 2.0, add = 10.0, factor = 0.0;
        // Remembers that the loop ran at all, which is what turns on the test of the values after
        // it.
        bool anyOption = false;
        for (int pos = 2; pos < argc; pos += 2) {
            anyOption = true;
            if (isWord(argv[pos], "-multi")) {
                if (!readOptionDouble(interp, argc, argv, pos + 1, multi,
                                      "ERROR: invalid input: multi \n"))
                    return TCL_ERROR;
            } else if (isWord(argv[pos], "-add")) {
                if (!readOptionDouble(interp, argc, argv, pos + 1, add,
                                      "ERROR: invalid input: add \n"))
                    return TCL_ERROR;
            } else if (isWord(argv[pos], "-factor")) {
                if (!readOptionDouble(interp, argc, argv, pos + 1, factor,
                                      "ERROR: invalid input: factor \n"))
                    return TCL_ERROR;
            } else {
                return wrongOption("ERROR: Invalid input to AdkZhang merit function check. ");
            }
        }
        // Written as the negation of what is allowed, so that a value that is not a number is
        // refused too. -multi 1 -add 0 passes and -multi 0.5 does not; factor has no limit here.
        // The starting values 2.0 and 10.0 would pass as well.
        if (anyOption && !(multi >= 1.0 && add >= 0.0))
            return wrongOption(
                "ERROR: Invalid values of multi/add parameters to AdkZhang merit function check.");
        MeritFunctionCheck *check =
            new (std::nothrow) AdkZhangMeritFunctionCheck(multi, add, factor);
        if (check == nullptr) {
            *consoleStream << "ERROR: could not create theMeritFunctionCheck \n";
            return TCL_ERROR;
        }
        layer().theMeritFunctionCheck.reset(check);
        return TCL_OK;
    }

    // The two types differ in the slot they use and in their messages, so they share one block and
    // this flag picks the side.
    const bool polakHe = isWord(type, "PolakHe");
    if (polakHe || isWord(type, "SQP")) {
        // The search direction of the same type must have been made, as there would otherwise be
        // no object to set the factor on.
        if (polakHe && !have(layer().thePolakHeSearchDirection,
                             "Need thePolakHeSearchDirection before a PolakHe merit function can "
                             "be created"))
            return TCL_ERROR;
        if (!polakHe && !have(layer().theSQPSearchDirection,
                              "Need theSQPSearchDirection before a SQP merit function can be "
                              "created"))
            return TCL_ERROR;
        double factor = 0.5;
        for (int pos = 2; pos < argc; pos += 2) {
            // -factor is the only option, and a wrong word is reported with the message of the
            // type that was asked for.
            if (!isWord(argv[pos], "-factor"))
                return wrongOption(polakHe
                                       ? "ERROR: Invalid input to Polak He merit function check. "
                                       : "ERROR: Invalid input to SQP merit function check. ");
            if (!readOptionDouble(interp, argc, argv, pos + 1, factor,
                                  "ERROR: invalid input: factor \n"))
                return TCL_ERROR;
        }
        if (polakHe) {
            // The factor goes into the search direction itself, because it and the check are one
            // object. It is set even when -factor is not given, and then 0.5 replaces the value
            // that was there.
            layer().thePolakHeSearchDirection->setAlpha(factor);
            // Copies the shared pointer, so a later change of the search direction slots does not
            // delete the check while it is in this slot.
            layer().theMeritFunctionCheck = layer().thePolakHeSearchDirection;
        } else {
            layer().theSQPSearchDirection->setAlpha(factor);
            layer().theMeritFunctionCheck = layer().theSQPSearchDirection;
        }
        return TCL_OK;
    }
    *consoleStream << "ERROR: unrecognized type of MeritFunctionCheck \n";
    return TCL_ERROR;
}

// Both types take the same options and the same starting values, so the words are read once and
// the type decides only at the end which class is made.
int TclReliabilityModelBuilder_addReliabilityConvergenceCheck(ClientData, Tcl_Interp *interp,
                                                              int argc, const char **argv) {
    layer().theReliabilityConvergenceCheck.reset();
    if (argc < 2)
        return wrongOption("ERROR: Wrong number of arguments to reliability convergence check.");
    const char *type = knownType("reliabilityConvergenceCheck", argv[1]);
    // The type is settled before the options are read, so an unknown type is reported even when
    // the options are wrong as well.
    const bool standard = isWord(type, "Standard");
    if (!standard && !isWord(type, "OptimalityCondition")) {
        *consoleStream << "ERROR: unrecognized type of ReliabilityConvergenceCheck \n";
        return TCL_ERROR;
    }
    // Both tolerances start at 0.001. scaleValue starts at 0.0 and is handed on like that when
    // -scaleValue is absent.
    double e1 = 0.001, e2 = 0.001, scaleValue = 0.0;
    int printFlag = 1;
    // Each option here has exactly one value, so a fixed step of two keeps pos on an option word.
    for (int pos = 2; pos < argc; pos += 2) {
        const char *option = argv[pos];
        // The branches record whether the value was read, and one test after them ends the
        // command. The message has been printed by then, which is why that test adds none.
        bool read = true;
        if (isWord(option, "-e1"))
            read = readOptionDouble(interp, argc, argv, pos + 1, e1, "ERROR: invalid input: e1 \n");
        else if (isWord(option, "-e2"))
            read = readOptionDouble(interp, argc, argv, pos + 1, e2, "ERROR: invalid input: e2 \n");
        else if (isWord(option, "-print"))
            read = readOptionInt(interp, argc, argv, pos + 1, printFlag,
                                 "ERROR: invalid input: print \n");
        else if (isWord(option, "-scaleValue"))
            read = readOptionDouble(interp, argc, argv, pos + 1, scaleValue,
                                    "ERROR: invalid input: scaleValue \n");
        else
            return wrongOption("ERROR: Invalid input to standard reliability convergence check. ");
        if (!read)
            return TCL_ERROR;
    }
    ReliabilityConvergenceCheck *check = nullptr;
    if (standard)
        check =
            new (std::nothrow) StandardReliabilityConvergenceCheck(e1, e2, scaleValue, printFlag);
    else
        check = new (std::nothrow)
            OptimalityConditionReliabilityConvergenceCheck(e1, e2, scaleValue, printFlag);
    if (check == nullptr) {
        *consoleStream << "ERROR: could not create theReliabilityConvergenceCheck \n";
        return TCL_ERROR;
    }
    layer().theReliabilityConvergenceCheck.reset(check);
    return TCL_OK;
}

// Nataf is the one type. It is built on the reliability model alone, so this command needs no
// other tool, but the random variables and their correlations are checked first.
int TclReliabilityModelBuilder_addProbabilityTransformation(ClientData, Tcl_Interp *interp,
                                                            int argc, const char **argv) {
    layer().theProbabilityTransformation.reset();
    if (!isWord(knownType("probabilityTransformation", wordAt(argc, argv, 1)), "Nataf")) {
        *consoleStream << "ERROR: unrecognized type of ProbabilityTransformation \n";
        return TCL_ERROR;
    }
    // Two words, or four with an option and its value. Three words would be an option without a
    // value.
    if (argc != 2 && argc != 4)
        return wrongOption("ERROR: Wrong number of arguments to probability transformation.");
    int printFlag = 0;
    // The order of the tests matters: the fourth word is read as a number only when the third is
    // -print. With another option it is left unread and handled just below.
    if (argc == 4 && isWord(argv[2], "-print") && !readInt(interp, argv[3], printFlag)) {
        *consoleStream << "ERROR: invalid input: printFlag to Nataf transformation \n";
        return TCL_ERROR;
    }
    // Another option is not an error. Both of its words are warned about and the flag stays 0.
    if (argc == 4 && !isWord(argv[2], "-print"))
        warnIgnoredWords(argc, argv, std::nullopt, 2,
                         "the only option is -print, and the transformation prints nothing",
                         "<-print printFlag?>");
    // A false answer ends the command before the transformation is made, and the slot stays empty.
    // No message is added at this point.
    if (!correlationsJoinVariables())
        return TCL_ERROR;
    ProbabilityTransformation *transformation =
        new (std::nothrow) NatafProbabilityTransformation(layer().theReliabilityModel, printFlag);
    if (transformation == nullptr) {
        *consoleStream << "ERROR: could not create theProbabilityTransformation \n";
        return TCL_ERROR;
    }
    layer().theProbabilityTransformation.reset(transformation);
    return TCL_OK;
}

// Secant is the one type, and it works with the g-function evaluator and the probability
// transformation, so both commands come before this one. The Armijo rule and the
// GradientProjection direction take their root-finding algorithm from the slot filled here.
int TclReliabilityModelBuilder_addRootFinding(ClientData, Tcl_Interp *interp, int argc,
                                              const char **argv) {
    layer().theRootFindingAlgorithm.reset();
    if (!have(layer().theGFunEvaluator,
              "Need theGFunEvaluator before a root-finding algorithm can be created") ||
        !have(layer().theProbabilityTransformation,
              "Need theProbabilityTransformation before a root-finding algorithm can be created"))
        return TCL_ERROR;
    // Used when the options are not given: at most 50 iterations, a tolerance of 0.001 and a step
    // length of at most 1.0.
    int maxIter = 50;
    double tol = 0.001, maxStepLength = 1.0;
    // The options are read before the type is looked at, so a command with a bad option and an
    // unknown type is told about the option.
    for (int pos = 2; pos < argc; pos += 2) {
        const char *option = argv[pos];
        if (isWord(option, "-maxIter")) {
            if (!readInt(interp, wordAt(argc, argv, pos + 1), maxIter))
                return wrongOption("ERROR: invalid input: maxIter for projection");
        } else if (isWord(option, "-tol")) {
            if (!readOptionDouble(interp, argc, argv, pos + 1, tol,
                                  "ERROR: invalid input: tol factor \n"))
                return TCL_ERROR;
        } else if (isWord(option, "-maxStepLength")) {
            if (!readOptionDouble(interp, argc, argv, pos + 1, maxStepLength,
                                  "ERROR: invalid input: maxStepLength factor \n"))
                return TCL_ERROR;
        } else {
            return wrongOption("ERROR: Invalid input to projection algorithm. ");
        }
    }
    // The type word stands at position 1, which the loop above skipped by starting at 2.
    if (!isWord(knownType("rootFinding", wordAt(argc, argv, 1)), "Secant")) {
        *consoleStream << "ERROR: unrecognized type of root-finding algorithm \n";
        return TCL_ERROR;
    }
    RootFinding *rootFinding = new (std::nothrow)
        SecantRootFinding(layer().theReliabilityModel, layer().theProbabilityTransformation.get(),
                          layer().theGFunEvaluator.get(), maxIter, tol, maxStepLength);
    if (rootFinding == nullptr) {
        *consoleStream << "ERROR: could not create root-finding algorithm \n";
        return TCL_ERROR;
    }
    // The reliability model also went into the constructor but is not listed, since the layer has
    // it as a plain pointer and not as a shared slot.
    layer().theRootFindingAlgorithm =
        holding(rootFinding, {layer().theProbabilityTransformation, layer().theGFunEvaluator});
    return TCL_OK;
}

// An empty slot is a valid outcome here: Origin succeeds without making a vector, and
// findDesignPoint then passes a null start point to the search. The other types store a vector
// with one entry for each random variable.
int TclReliabilityModelBuilder_addStartPoint(ClientData, Tcl_Interp *, int argc,
                                             const char **argv) {
    layer().theStartPoint.reset();
    if (argc < 2)
        return wrongOption("ERROR: Not enough arguments to theStartPoint. ");
    ReliabilityModel *model = layer().theReliabilityModel;
    // Counted at the time of this command, so a random variable added afterwards has no entry in
    // the vector. The command belongs after the random variables.
    const int n = model->getNumberOfRandomVariables();
    const char *type = knownType("startPoint", argv[1]);
    const bool mean = isWord(type, "Mean");

    if (mean || isWord(type, "Given")) {
        // Mean and Given differ only in the value taken from each variable, so they share this
        // block.
        layer().theStartPoint = std::make_shared<Vector>(n);
        Vector &start = *layer().theStartPoint;
        // Tags count from 1 and vector entries from 0: the variable with tag 1 goes to start(0)
        // and tag n to start(n - 1). The tags must therefore run from 1 to n without a gap.
        for (int i = 1; i <= n; i++) {
            RandomVariable *rv = model->getRandomVariable(i);
            if (rv == nullptr) {
                *consoleStream << "ERROR: when creating theStartPoint - could not find"
                               << "\n"
                               << " random variable with tag #" << i << "."
                               << "\n";
                return TCL_ERROR;
            }
            start(i - 1) = mean ? rv->getMean() : rv->getStartPt();
        }
        warnIgnoredWords(argc, argv, std::nullopt, 2, noMoreWords, "");
        return TCL_OK;
    }
    // Nothing is stored: the slot was emptied at the start and stays that way.
    if (isWord(type, "Origin")) {
        warnIgnoredWords(argc, argv, std::nullopt, 2, noMoreWords, "");
        return TCL_OK;
    }
    if (isWord(type, "-file")) {
        layer().theStartPoint = std::make_shared<Vector>(n);
        const char *fileName = wordAt(argc, argv, 2);
        std::vector<double> numbers;
        // The null test comes first and keeps readNumbers from being called without a name.
        if (fileName == nullptr || !readNumbers(fileName, numbers)) {
            // Saved before the message is written, since the output may change errno.
            const int error = errno;
            *consoleStream << "File " << (fileName != nullptr ? fileName : "")
                           << " could not be opened." << systemReason(error) << "\n";
            return TCL_ERROR;
        }
        // Covers a file that is empty as well as one that begins with text that is not a number.
        // It also refuses when the model has no random variables, where the count below would
        // agree.
        if (numbers.empty())
            return wrongOption("ERROR: No entries in the file read by startPoint!");
        // The count must match exactly. With three variables, a file holding 1 2 x 3 gives two
        // numbers and is refused here, which is how text in the middle of a file is noticed.
        if (static_cast<int>(numbers.size()) != n)
            return wrongOption("ERROR: Wrong number of entries in the file read by startPoint.");
        // The numbers belong to the variables in the order of their tags, the first number to tag
        // 1.
        for (int i = 0; i < n; i++)
            (*layer().theStartPoint)(i) = numbers[i];
        warnIgnoredWords(argc, argv, std::nullopt, 3, noMoreWords, "fileName?");
        return TCL_OK;
    }
    return wrongOption("ERROR: Invalid type of start point is given. ");
}

// Gathers the tools of the other commands into one search and so comes after them in a script. The
// FORM analysis and the curvatures by search algorithm are in turn built on the slot filled here.
int TclReliabilityModelBuilder_addFindDesignPointAlgorithm(ClientData, Tcl_Interp *interp, int argc,
                                                           const char **argv) {
    ReliabilityLayer &slots = layer();
    slots.theFindDesignPointAlgorithm.reset();
    if (argc < 2)
        return wrongOption("ERROR: Wrong number of arguments to find design point algorithm.");
    if (!isWord(knownType("findDesignPoint", argv[1]), "StepSearch")) {
        *consoleStream << "ERROR: unrecognized type of FindDesignPointAlgorithm Algorithm \n";
        return TCL_ERROR;
    }
    // Six tools are required. The Hessian approximation and the start point are not tested,
    // because a search can be made without them: just SQP fills the former, and startPoint Origin
    // leaves the latter empty.
    if (!have(slots.theGFunEvaluator,
              "Need theGFunEvaluator before a FindDesignPointAlgorithm can be created") ||
        !have(slots.theGradGEvaluator,
              "Need theGradGEvaluator before a FindDesignPointAlgorithm can be created") ||
        !have(slots.theStepSizeRule,
              "Need theStepSizeRule before a FindDesignPointAlgorithm can be created") ||
        !have(slots.theSearchDirection,
              "Need theSearchDirection before a FindDesignPointAlgorithm can be created") ||
        !have(slots.theProbabilityTransformation,
              "Need theProbabilityTransformation before a FindDesignPointAlgorithm can be "
              "created") ||
        !have(slots.theReliabilityConvergenceCheck,
              "Need theReliabilityConvergenceCheck before a FindDesignPointAlgorithm can be "
              "created"))
        return TCL_ERROR;

    // Pairs an option word with the number that the search receives for it, so that one loop can
    // serve all the print options.
    struct PrintOption {
        const char *word;
        int flag;
    };
    const PrintOption printOptions[] = {
        {"-printAllPointsX", 1},   {"-printAllPointsY", 2},    {"-printDesignPointX", 3},
        {"-printDesignPointY", 4}, {"-printCurrentPointX", 5}, {"-printCurrentPointY", 6},
    };
    int maxNumIter = 100;
    int printFlag = 0;
    // Passed on as the file name when no print option is given; the flag is then 0.
    std::string fileName = "initialized";
    for (int pos = 2; pos < argc; pos += 2) {
        const char *option = argv[pos];
        if (isWord(option, "-maxNumIter")) {
            if (!readOptionInt(interp, argc, argv, pos + 1, maxNumIter,
                               "ERROR: invalid input: maxNumIter \n"))
                return TCL_ERROR;
            // This option is finished. Going on to the print options would treat it as an invalid
            // word.
            continue;
        }
        const PrintOption *print = nullptr;
        for (const PrintOption &candidate : printOptions)
            if (isWord(option, candidate.word))
                print = &candidate;
        // Refuses an unknown word and also a print option that stands last, because its file name
        // would be missing.
        if (print == nullptr || pos + 1 >= argc)
            return wrongOption("ERROR: Invalid input to SearchWithStepSizeAndStepDirection. ");
        // Flag and file name are replaced together, so only the last print option takes effect.
        // After -printAllPointsX a -printDesignPointY b the flag is 4 and the file is b.
        printFlag = print->flag;
        fileName = argv[pos + 1];
    }

    // Takes the tools as they are in the slots now. A slot filled anew later does not reach this
    // search, so findDesignPoint has to be given again after such a change. The file name points
    // into a string local to this function.
    FindDesignPointAlgorithm *search = new (std::nothrow) SearchWithStepSizeAndStepDirection(
        maxNumIter, slots.theGFunEvaluator.get(), slots.theGradGEvaluator.get(),
        slots.theStepSizeRule.get(), slots.theSearchDirection.get(),
        slots.theProbabilityTransformation.get(), slots.theHessianApproximation.get(),
        slots.theReliabilityConvergenceCheck.get(), printFlag, fileName.c_str(),
        slots.theStartPoint.get());
    if (search == nullptr) {
        *consoleStream << "ERROR: could not create theFindDesignPointAlgorithm \n";
        return TCL_ERROR;
    }
    // Names the eight slots whose pointers were passed above, the two optional ones included. A
    // tool added to the constructor call belongs in this list too.
    slots.theFindDesignPointAlgorithm =
        holding(search, {slots.theGFunEvaluator, slots.theGradGEvaluator, slots.theStepSizeRule,
                         slots.theSearchDirection, slots.theProbabilityTransformation,
                         slots.theHessianApproximation, slots.theReliabilityConvergenceCheck,
                         slots.theStartPoint});
    return TCL_OK;
}

// firstPrincipal stands alone, while bySearchAlgorithm works through the design point search and
// needs findDesignPoint before it. runSORMAnalysis takes its curvature tool from this slot.
int TclReliabilityModelBuilder_addFindCurvatures(ClientData, Tcl_Interp *interp, int argc,
                                                 const char **argv) {
    layer().theFindCurvatures.reset();
    const char *type = knownType("findCurvatures", wordAt(argc, argv, 1));
    FindCurvatures *curvatures = nullptr;
    if (isWord(type, "firstPrincipal")) {
        warnIgnoredWords(argc, argv, std::nullopt, 2, noMoreWords, "");
        curvatures = new (std::nothrow) FirstPrincipalCurvature();
        if (curvatures != nullptr)
            layer().theFindCurvatures.reset(curvatures);
    } else if (isWord(type, "bySearchAlgorithm")) {
        // Looked for before the number is read, so a lacking search is reported ahead of a bad
        // number.
        if (!have(layer().theFindDesignPointAlgorithm,
                  "Need theFindDesignPointAlgorithm before a CurvaturesBySearchAlgorithm can be "
                  "created"))
            return TCL_ERROR;
        int numberOfCurvatures = 0;
        // The number is required. A negative one is refused with the same message as a word that
        // does not read, while 0 is accepted.
        if (!readInt(interp, wordAt(argc, argv, 2), numberOfCurvatures) || numberOfCurvatures < 0) {
            *consoleStream << "ERROR: invalid input: numberOfCurvatures \n";
            return TCL_ERROR;
        }
        warnIgnoredWords(argc, argv, std::nullopt, 3, noMoreWords, "numberOfCurvatures?");
        curvatures = new (std::nothrow) CurvaturesBySearchAlgorithm(
            numberOfCurvatures, layer().theFindDesignPointAlgorithm.get());
        // Filled here and not after the branches, because this type depends on the search and the
        // other on no tool at all.
        if (curvatures != nullptr)
            layer().theFindCurvatures = holding(curvatures, {layer().theFindDesignPointAlgorithm});
    } else {
        *consoleStream << "ERROR: unrecognized type of FindCurvatures \n";
        return TCL_ERROR;
    }
    // Serves both types. When the allocation failed the slot has not been filled since the reset
    // at the top.
    if (curvatures == nullptr) {
        *consoleStream << "ERROR: could not create theFindCurvatures \n";
        return TCL_ERROR;
    }
    return TCL_OK;
}

// Makes the generator without a seed or any other setting; words after the type are warned about
// and not used.
int TclReliabilityModelBuilder_addRandomNumberGenerator(ClientData, Tcl_Interp *, int argc,
                                                        const char **argv) {
    layer().theRandomNumberGenerator.reset();
    if (!isWord(knownType("randomNumberGenerator", wordAt(argc, argv, 1)), "CStdLib")) {
        *consoleStream << "ERROR: unrecognized type of RandomNumberGenerator \n";
        return TCL_ERROR;
    }
    warnIgnoredWords(argc, argv, std::nullopt, 2, noMoreWords, "");
    RandomNumberGenerator *generator = new (std::nothrow) CStdLibRandGenerator();
    if (generator == nullptr) {
        *consoleStream << "ERROR: could not create theRandomNumberGenerator \n";
        return TCL_ERROR;
    }
    layer().theRandomNumberGenerator.reset(generator);
    return TCL_OK;
}
