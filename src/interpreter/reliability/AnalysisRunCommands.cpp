// The commands that run the reliability analyses, and the utilities beside
// them. A run command makes its analysis from the tools in the slots, keeps
// it in its own slot for the commands that follow (SORM needs a FORM
// analysis), runs it once and answers its failure.

#include <new>

#include "core/MessageStream.h"
#include "interpreter/reliability/ReliabilityCommands.h"
#include "interpreter/reliability/ReliabilityLayer.h"
#include "reliability/FORMAnalysis.h"
#include "reliability/FOSMAnalysis.h"
#include "reliability/FindCurvatures.h"
#include "reliability/FindDesignPointAlgorithm.h"
#include "reliability/GFunEvaluator.h"
#include "reliability/GradGEvaluator.h"
#include "reliability/ProbabilityTransformation.h"
#include "reliability/RandomVariable.h"
#include "reliability/ReliabilityModel.h"
#include "reliability/SORMAnalysis.h"
#include "reliability/SystemAnalysis.h"

using namespace reliabilityCommands;

namespace {

ReliabilityLayer &layer() {
    return theReliabilityLayer;
}

// Answers TCL_ERROR after the text, so that a check can print and leave in a single return.
int message(const char *text) {
    *consoleStream << text << "\n";
    return TCL_ERROR;
}

} // namespace

// Takes two words, or four when -relSens and its number follow. The slot is filled before the run,
// and the result of the run is the result of the command.
int TclReliabilityModelBuilder_runFORMAnalysis(ClientData, Tcl_Interp *interp, int argc,
                                               const char **argv) {
    // Emptied before any check, so that a refused command leaves no earlier FORM analysis behind
    // for runSORMAnalysis to find.
    layer().theFORMAnalysis.reset();
    checkInput(interp);
    if (argc != 2 && argc != 4)
        return message("ERROR: Wrong number of input parameter to FORM analysis");
    // The tests are joined by ||, so the first tool that is lacking ends the command and the next
    // is not looked for.
    if (!have(layer().theFindDesignPointAlgorithm,
              "Need theFindDesignPointAlgorithm before a FORMAnalysis can be created") ||
        !have(layer().theProbabilityTransformation,
              "Need theProbabilityTransformation before a FORMAnalysis can be created"))
        return TCL_ERROR;
    // Stays 0 in the two-word form and is passed to the analysis as it is.
    int relSensTag = 0;
    if (argc == 4) {
        if (!isWord(argv[2], "-relSens"))
            return message("ERROR: Invalid input to FORMAnalysis.");
        if (!readInt(interp, argv[3], relSensTag)) {
            *consoleStream << "ERROR: invalid input: relSensTag \n";
            return TCL_ERROR;
        }
    }
    ReliabilityAnalysis *analysis = new (std::nothrow)
        FORMAnalysis(layer().theReliabilityModel, layer().theFindDesignPointAlgorithm.get(),
                     layer().theProbabilityTransformation.get(), argv[1], relSensTag);
    if (analysis == nullptr) {
        *consoleStream << "ERROR: could not create theFORMAnalysis \n";
        return TCL_ERROR;
    }
    // The constructor was given raw pointers from get(), while holding is given the shared slots
    // themselves. The two lists name the same tools and have to be kept in step when the analysis
    // starts to use another one.
    layer().theFORMAnalysis = holding(
        analysis, {layer().theFindDesignPointAlgorithm, layer().theProbabilityTransformation});
    return run(*layer().theFORMAnalysis);
}

// Works like the FORM command but from the two evaluators, without a design point search or a
// probability transformation. The interpreter is also handed to the analysis.
int TclReliabilityModelBuilder_runFOSMAnalysis(ClientData, Tcl_Interp *interp, int argc,
                                               const char **argv) {
    layer().theFOSMAnalysis.reset();
    checkInput(interp);
    if (argc != 2)
        return message("ERROR: Wrong number of input parameter to FOSM analysis");
    if (!have(layer().theGFunEvaluator,
              "Need theGFunEvaluator before a FOSMAnalysis can be created") ||
        !have(layer().theGradGEvaluator,
              "Need theGradGEvaluator before a FOSMAnalysis can be created"))
        return TCL_ERROR;
    ReliabilityAnalysis *analysis =
        new (std::nothrow) FOSMAnalysis(layer().theReliabilityModel, layer().theGFunEvaluator.get(),
                                        layer().theGradGEvaluator.get(), interp, argv[1]);
    if (analysis == nullptr) {
        *consoleStream << "ERROR: could not create theFOSMAnalysis \n";
        return TCL_ERROR;
    }
    layer().theFOSMAnalysis =
        holding(analysis, {layer().theGFunEvaluator, layer().theGradGEvaluator});
    return run(*layer().theFOSMAnalysis);
}

// Needs two things made earlier: the curvature tool and a FORM analysis in its slot. Both are
// looked for before the words are counted, so a command with too many words and no FORM analysis
// is told about the analysis first.
int TclReliabilityModelBuilder_runSORMAnalysis(ClientData, Tcl_Interp *interp, int argc,
                                               const char **argv) {
    layer().theSORMAnalysis.reset();
    checkInput(interp);
    if (!have(layer().theFindCurvatures,
              "Need theFindCurvatures before a SORMAnalysis can be created"))
        return TCL_ERROR;
    // Only the presence of the FORM analysis is tested; it is not passed to the SORM constructor.
    // Since runFORMAnalysis empties that slot at its start, a FORM command that was then refused
    // also closes the way to this one.
    if (!layer().theFORMAnalysis) {
        *consoleStream << "ERROR: The current SORM implementation requires a FORM analysis"
                       << "\n"
                       << " to have been executed previously in the same session."
                       << "\n";
        return TCL_ERROR;
    }
    if (argc != 2)
        return message("ERROR: Wrong number of arguments to SORM analysis");
    ReliabilityAnalysis *analysis = new (std::nothrow)
        SORMAnalysis(layer().theReliabilityModel, layer().theFindCurvatures.get(), argv[1]);
    if (analysis == nullptr) {
        *consoleStream << "ERROR: could not create theSORMAnalysis \n";
        return TCL_ERROR;
    }
    // The curvature tool is the one slot whose pointer went into the constructor, so it is the one
    // named here.
    layer().theSORMAnalysis = holding(analysis, {layer().theFindCurvatures});
    return run(*layer().theSORMAnalysis);
}

// Works from the reliability model and argv[1] alone. Because no tool of another slot is used, the
// analysis goes into its slot by a plain reset, without holding.
int TclReliabilityModelBuilder_runSystemAnalysis(ClientData, Tcl_Interp *interp, int argc,
                                                 const char **argv) {
    layer().theSystemAnalysis.reset();
    checkInput(interp);
    if (argc != 3)
        return message("ERROR: Wrong number of arguments to System Reliability analysis");
    // The third word is required, and this is its one accepted value.
    if (!isWord(argv[2], "allInSeries"))
        return message("ERROR: Invalid input to system reliability analysis");
    ReliabilityAnalysis *analysis =
        new (std::nothrow) SystemAnalysis(layer().theReliabilityModel, argv[1]);
    if (analysis == nullptr)
        return message("ERROR: Could not create theSystemAnalysis. ");
    layer().theSystemAnalysis.reset(analysis);
    return run(*layer().theSystemAnalysis);
}

// Tests that the tags of each kind of object run from 1 to the number of objects without a gap.
// With three random variables tagged 1, 2 and 5 the count is 3, tag 3 is not found, and the
// command fails with the message of that kind.
int TclReliabilityModelBuilder_inputCheck(ClientData, Tcl_Interp *, int argc, const char **argv) {
    // Extra words are passed to the warning but do not stop the check.
    warnIgnoredWords(argc, argv, std::nullopt, 1, readsNoWords, "", CommandName::word);
    ReliabilityModel *model = layer().theReliabilityModel;
    // One row of the table below: how many objects there are, how to ask for one by tag, and what
    // to say when one is not there. The getters of the model differ in name and in what they
    // return, so a small function turns each answer into a bool of one common signature.
    struct Kind {
        int count;
        // A plain function pointer, so the lambdas in the table must not capture anything; the
        // model is passed as an argument instead.
        bool (*present)(ReliabilityModel *, int);
        const char *message;
    };
    // The order of the rows decides which message appears when several kinds have gaps, because
    // the loop below leaves at the first one. The counts are taken once, while the table is built.
    const Kind kinds[] = {
        {model->getNumberOfRandomVariables(),
         [](ReliabilityModel *m, int tag) { return m->getRandomVariable(tag) != nullptr; },
         "ERROR: Non-consequtive random variable list."},
        {model->getNumberOfRandomVariablePositioners(),
         [](ReliabilityModel *m, int tag) {
             return m->getRandomVariablePositioner(tag) != nullptr;
         },
         "ERROR: Non-consequtive random variable positioner list."},
        {model->getNumberOfCorrelationCoefficients(),
         [](ReliabilityModel *m, int tag) { return m->getCorrelationCoefficient(tag) != nullptr; },
         "ERROR: Non-consequtive correlation coefficient list."},
        {model->getNumberOfFilters(),
         [](ReliabilityModel *m, int tag) { return m->getFilter(tag) != nullptr; },
         "ERROR: Non-consequtive filter list."},
        {model->getNumberOfLimitStateFunctions(),
         [](ReliabilityModel *m, int tag) { return m->getLimitStateFunction(tag) != nullptr; },
         "ERROR: Non-consequtive limit-state (performance) function list."},
        {model->getNumberOfModulatingFunctions(),
         [](ReliabilityModel *m, int tag) { return m->getModulatingFunction(tag) != nullptr; },
         "ERROR: Non-consequtive modulating function list."},
        {model->getNumberOfSpectra(),
         [](ReliabilityModel *m, int tag) { return m->getSpectrum(tag) != nullptr; },
         "ERROR: Non-consequtive spectrum list."},
    };
    for (const Kind &kind : kinds) {
        // Tags start at 1, not 0. A kind with no objects has count 0, so the loop body is skipped
        // and it passes.
        for (int tag = 1; tag <= kind.count; tag++) {
            if (!kind.present(model, tag))
                return message(kind.message);
        }
    }
    return TCL_OK;
}

namespace {

// The random variable named by the second word, or null after the message.
RandomVariable *namedVariable(Tcl_Interp *interp, int argc, const char **argv,
                              const char *notAnInteger, const char *notThere) {
    int tag = 0;
    // The number of words has not been checked by the callers, so the word is fetched through
    // wordAt, not straight from argv.
    if (!readInt(interp, wordAt(argc, argv, 1), tag)) {
        *consoleStream << notAnInteger << "\n";
        return nullptr;
    }
    RandomVariable *rv = layer().theReliabilityModel->getRandomVariable(tag);
    if (rv == nullptr)
        *consoleStream << notThere << "\n";
    else
        warnIgnoredWords(argc, argv, std::nullopt, 2, noMoreWords, "rvTag?", CommandName::word);
    // Null here means that the message has already been printed, so the callers just answer
    // TCL_ERROR. Surplus words are warned about only when the variable was found.
    return rv;
}

} // namespace

// The mean is written to the message stream for the user to read; this function does not hand it
// to the interpreter as a result.
int TclReliabilityModelBuilder_getMean(ClientData, Tcl_Interp *interp, int argc,
                                       const char **argv) {
    RandomVariable *rv = namedVariable(
        interp, argc, argv, "ERROR: Invalid random variable number tag to getMean command.",
        "ERROR: Invalid tag number to getMean command. ");
    if (rv == nullptr)
        return TCL_ERROR;
    *consoleStream << "Mean of random variable number " << rv->getTag() << ": " << rv->getMean()
                   << "\n";
    return TCL_OK;
}

// The same path as getMean, with the standard deviation and its own two messages.
int TclReliabilityModelBuilder_getStdv(ClientData, Tcl_Interp *interp, int argc,
                                       const char **argv) {
    RandomVariable *rv = namedVariable(
        interp, argc, argv, "ERROR: Invalid random variable number tag to getStdv command.",
        "ERROR: Invalid tag number to getStdv command. ");
    if (rv == nullptr)
        return TCL_ERROR;
    *consoleStream << "Standard deviation of random variable number " << rv->getTag() << ": "
                   << rv->getStdv() << "\n";
    return TCL_OK;
}

// Prints three functions of the variable at the fixed argument 0.25. For the density and the CDF
// it is a value of the variable, for the inverse CDF it is a probability. A variable uniform
// between 0 and 1 would show 1, 0.25 and 0.25.
int TclReliabilityModelBuilder_tempCommand(ClientData, Tcl_Interp *interp, int argc,
                                           const char **argv) {
    RandomVariable *rv = namedVariable(
        interp, argc, argv, "ERROR: Invalid random variable number tag to inverse CDF command.",
        "ERROR: Invalid tag number to inverse CDF command. ");
    if (rv == nullptr)
        return TCL_ERROR;
    *consoleStream << "PDF:    " << rv->getPDFvalue(0.25) << "\n"
                   << "CDF:    " << rv->getCDFvalue(0.25) << "\n"
                   << "invCDF: " << rv->getInverseCDFvalue(0.25) << "\n";
    return TCL_OK;
}
