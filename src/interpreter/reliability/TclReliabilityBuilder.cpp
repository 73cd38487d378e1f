/*
 * Registers the reliability commands with a Tcl interpreter and holds the state they share in one
 * global layer. The builder's constructor adds the commands and gives the layer its domain and a
 * new model; its destructor releases the layer's objects and removes the commands. In between, a
 * counter of running analyses decides which commands may proceed: run raises it around an
 * analysis, and the wrapper on the state-changing commands reads it. The helpers at the end read
 * command words and check the correlation data before an analysis starts.
 */
#include "interpreter/reliability/TclReliabilityBuilder.h"

#include <cstring>

#include "domain/RandomNumberGenerator.h"
#include "interpreter/builder/TclCommand.h"
#include "interpreter/builder/TimeSeriesParsers.h"
#include "interpreter/reliability/ReliabilityCommands.h"
#include "interpreter/reliability/ReliabilityLayer.h"
#include "reliability/CorrelationCoefficient.h"
#include "reliability/FindCurvatures.h"
#include "reliability/FindDesignPointAlgorithm.h"
#include "reliability/GFunEvaluator.h"
#include "reliability/GradGEvaluator.h"
#include "reliability/HessianApproximation.h"
#include "reliability/MeritFunctionCheck.h"
#include "reliability/PolakHeSearchDirectionAndMeritFunction.h"
#include "reliability/ProbabilityTransformation.h"
#include "reliability/RandomVariable.h"
#include "reliability/ReliabilityAnalysis.h"
#include "reliability/ReliabilityConvergenceCheck.h"
#include "reliability/ReliabilityModel.h"
#include "reliability/RootFinding.h"
#include "reliability/SQPsearchDirectionMeritFunctionAndHessian.h"
#include "reliability/SearchDirection.h"
#include "reliability/StepSizeRule.h"

// Handlers are registered with null client data, so they reach the model and the tools through
// this global, not through a builder pointer.
ReliabilityLayer theReliabilityLayer;

namespace {

struct ReliabilityCommand {
    const char *word;
    Tcl_CmdProc *handler;
};

// A limit-state expression may issue any command while an analysis
// evaluates it. Every command that could replace or free what the running
// analysis uses (its tools, the model's items, the analyses themselves) is
// refused then; only the queries stay open.
template <CommandHandler handler>
int refusedWhileAnalysing(ClientData clientData, Tcl_Interp *interp, int argc, const char **argv) {
    // The count is above zero only inside run. For example, while a FORM analysis holds it at 1, a
    // limit-state expression that issues correlate gets TCL_ERROR here and the model stays as it
    // was, whereas getMean is registered without this wrapper and still answers.
    if (theReliabilityLayer.runningAnalyses > 0) {
        *consoleStream << "ERROR: " << argv[0]
                       << " cannot be used while a reliability analysis is running.\n";
        return TCL_ERROR;
    }
    return handler(clientData, interp, argc, argv);
}

// Gives each handler its own instance of the refusal check, inside the guard that the query
// commands also use. A new table entry that alters or frees layer state needs this form; plain
// guardedCommand would leave it open during an analysis.
template <CommandHandler handler>
constexpr Tcl_CmdProc *changing = guardedCommand<refusedWhileAnalysing<handler>>;

// The 36 commands in the order they are registered.
const ReliabilityCommand commandTable[] = {
    {"randomVariable", changing<TclReliabilityModelBuilder_addRandomVariable>},
    {"correlate", changing<TclReliabilityModelBuilder_addCorrelate>},
    {"correlateGroup", changing<TclReliabilityModelBuilder_correlateGroup>},
    {"correlationStructure", changing<TclReliabilityModelBuilder_correlationStructure>},
    {"performanceFunction", changing<TclReliabilityModelBuilder_addLimitState>},
    {"randomVariablePositioner", changing<TclReliabilityModelBuilder_addRandomVariablePositioner>},
    {"parameterPositioner", changing<TclReliabilityModelBuilder_addParameterPositioner>},
    {"modulatingFunction", changing<TclReliabilityModelBuilder_addModulatingFunction>},
    {"filter", changing<TclReliabilityModelBuilder_addFilter>},
    {"spectrum", changing<TclReliabilityModelBuilder_addSpectrum>},
    {"findDesignPoint", changing<TclReliabilityModelBuilder_addFindDesignPointAlgorithm>},
    {"startPoint", changing<TclReliabilityModelBuilder_addStartPoint>},
    {"rootFinding", changing<TclReliabilityModelBuilder_addRootFinding>},
    {"gFunEvaluator", changing<TclReliabilityModelBuilder_addGFunEvaluator>},
    {"gradGEvaluator", changing<TclReliabilityModelBuilder_addGradGEvaluator>},
    {"stepSizeRule", changing<TclReliabilityModelBuilder_addStepSizeRule>},
    {"searchDirection", changing<TclReliabilityModelBuilder_addSearchDirection>},
    {"HessianApproximation", changing<TclReliabilityModelBuilder_addHessianApproximation>},
    {"meritFunctionCheck", changing<TclReliabilityModelBuilder_addMeritFunctionCheck>},
    {"reliabilityConvergenceCheck",
     changing<TclReliabilityModelBuilder_addReliabilityConvergenceCheck>},
    {"probabilityTransformation",
     changing<TclReliabilityModelBuilder_addProbabilityTransformation>},
    {"findCurvatures", changing<TclReliabilityModelBuilder_addFindCurvatures>},
    {"randomNumberGenerator", changing<TclReliabilityModelBuilder_addRandomNumberGenerator>},
    {"runFORMAnalysis", changing<TclReliabilityModelBuilder_runFORMAnalysis>},
    {"runFOSMAnalysis", changing<TclReliabilityModelBuilder_runFOSMAnalysis>},
    {"runParametricReliabilityAnalysis",
     changing<TclReliabilityModelBuilder_runParametricReliabilityAnalysis>},
    {"runGFunVizAnalysis", changing<TclReliabilityModelBuilder_runGFunVizAnalysis>},
    {"runOutCrossingAnalysis", changing<TclReliabilityModelBuilder_runOutCrossingAnalysis>},
    {"runSORMAnalysis", changing<TclReliabilityModelBuilder_runSORMAnalysis>},
    {"runSystemAnalysis", changing<TclReliabilityModelBuilder_runSystemAnalysis>},
    {"runSamplingAnalysis", changing<TclReliabilityModelBuilder_runSamplingAnalysis>},
    {"tempCommand", guardedCommand<TclReliabilityModelBuilder_tempCommand>},
    {"inputCheck", guardedCommand<TclReliabilityModelBuilder_inputCheck>},
    {"getMean", guardedCommand<TclReliabilityModelBuilder_getMean>},
    {"getStdv", guardedCommand<TclReliabilityModelBuilder_getStdv>},
    {"rvReduction", changing<TclReliabilityModelBuilder_rvReduction>},
};

// What the random-process series of `pattern` look up in this layer.
const RandomProcessSources randomProcessSources = {
    [](int tag) { return theReliabilityLayer.theReliabilityModel->getModulatingFunction(tag); },
    [](int tag) { return theReliabilityLayer.theReliabilityModel->getSpectrum(tag); },
    []() { return theReliabilityLayer.theRandomNumberGenerator.get(); },
};

} // namespace

// Drops the current search direction together with the other roles the same object may fill. A
// Polak-He object can also be the merit function check, and an SQP object can be both that and the
// Hessian approximation. Those roles are cleared only when they point at the object being dropped,
// so a separately chosen check or approximation survives.
void ReliabilityLayer::giveUpSearchDirection() {
    if (thePolakHeSearchDirection) {
        // The cast turns the pointer into its MeritFunctionCheck base, so both sides compare as
        // the same type even if that base sits at another address within the object. The test has
        // to come before the reset below, after which get() would return null and the match would
        // be lost.
        if (theMeritFunctionCheck.get() ==
            static_cast<MeritFunctionCheck *>(thePolakHeSearchDirection.get()))
            theMeritFunctionCheck.reset();
        thePolakHeSearchDirection.reset();
    }
    if (theSQPSearchDirection) {
        if (theMeritFunctionCheck.get() ==
            static_cast<MeritFunctionCheck *>(theSQPSearchDirection.get()))
            theMeritFunctionCheck.reset();
        // The SQP object has this third role to release, which the Polak-He branch has no
        // counterpart for.
        if (theHessianApproximation.get() ==
            static_cast<HessianApproximation *>(theSQPSearchDirection.get()))
            theHessianApproximation.reset();
        theSQPSearchDirection.reset();
    }
    theSearchDirection.reset();
}

// Fills the global layer, overwriting the model pointer it held, so one builder must be destroyed
// before the next is made. The domain is kept by address and not owned. The sensitivity algorithm
// is kept as a pointer to the shell's own pointer, so a later change of algorithm in the shell is
// seen here.
TclReliabilityBuilder::TclReliabilityBuilder(
    Domain &passedDomain, Tcl_Interp *passedInterp,
    SensitivityAlgorithmInterface *const *shellSensitivityAlgorithm)
    : theInterp(passedInterp) {
    for (const ReliabilityCommand &command : commandTable)
        Tcl_CreateCommand(theInterp, command.word, command.handler, nullptr, nullptr);
    theReliabilityLayer.theDomain = &passedDomain;
    theReliabilityLayer.shellSensitivityAlgorithm = shellSensitivityAlgorithm;
    theReliabilityLayer.theReliabilityModel = new ReliabilityModel();
    // Comes after the model is created because the modulating function and spectrum lookups
    // dereference it without a null check. They read the layer at each call, so they find items
    // added later; the generator lookup gives null until one has been set.
    setRandomProcessSources(&randomProcessSources);
}

TclReliabilityBuilder::~TclReliabilityBuilder() {
    ReliabilityLayer &layer = theReliabilityLayer;
    // The sources go first, since their lookups would otherwise dereference the model deleted on
    // the next line.
    setRandomProcessSources(nullptr);
    delete layer.theReliabilityModel;
    // The model is a raw owning pointer, unlike the tools below. Nulling it lets
    // getReliabilityModel return null and correlationsJoinVariables pass instead of touching freed
    // memory.
    layer.theReliabilityModel = nullptr;

    // In the order of the tear-down; an object still held by one built
    // from it goes when that one goes, later in the same sweep.
    layer.theGFunEvaluator.reset();
    layer.theGradGEvaluator.reset();
    layer.theStepSizeRule.reset();
    layer.theSearchDirection.reset();
    layer.theHessianApproximation.reset();
    layer.thePolakHeSearchDirection.reset();
    layer.theSQPSearchDirection.reset();
    layer.theMeritFunctionCheck.reset();
    layer.theReliabilityConvergenceCheck.reset();
    layer.theProbabilityTransformation.reset();
    layer.theStartPoint.reset();
    layer.theRootFindingAlgorithm.reset();
    layer.theRandomNumberGenerator.reset();
    layer.theFindDesignPointAlgorithm.reset();
    layer.theFindCurvatures.reset();
    layer.theFORMAnalysis.reset();
    layer.theFOSMAnalysis.reset();
    layer.theSORMAnalysis.reset();
    layer.theSystemAnalysis.reset();
    layer.theParametricReliabilityAnalysis.reset();
    layer.theSamplingAnalysis.reset();
    layer.theOutCrossingAnalysis.reset();
    layer.theGFunVisualizationAnalysis.reset();
    // The domain and the shell's pointer are borrowed, so they are only forgotten, not deleted.
    layer.theDomain = nullptr;
    layer.shellSensitivityAlgorithm = nullptr;

    for (const ReliabilityCommand &command : commandTable)
        Tcl_DeleteCommand(theInterp, command.word);
}

ReliabilityModel *TclReliabilityBuilder::getReliabilityModel() {
    return theReliabilityLayer.theReliabilityModel;
}

// Uses the same test as the command wrapper, so C++ callers and scripts agree on when changes are
// refused.
bool TclReliabilityBuilder::isAnalysisRunning() const {
    return theReliabilityLayer.runningAnalyses > 0;
}

// The layer keeps ownership; the result is null when no generator is set and goes stale once the
// layer drops it.
RandomNumberGenerator *TclReliabilityBuilder::getRandomNumberGenerator() {
    return theReliabilityLayer.theRandomNumberGenerator.get();
}

namespace reliabilityCommands {

// A null word, such as a missing argument, gives false before any parsing, so in that case value
// is untouched and the interpreter receives no message.
bool readInt(Tcl_Interp *interp, const char *word, int &value) {
    return word != nullptr && getIntWord(interp, word, &value) == TCL_OK;
}

bool readDouble(Tcl_Interp *interp, const char *word, double &value) {
    return word != nullptr && Tcl_GetDouble(interp, word, &value) == TCL_OK;
}

// The match is exact and case-sensitive: "sqp" does not match "SQP". Only word may be null, which
// counts as no match; expected must be a real string.
bool isWord(const char *word, const char *expected) {
    return word != nullptr && std::strcmp(word, expected) == 0;
}

// Runs inputCheck as a script command and ignores its return code. The reset keeps whatever it
// left as a result from becoming part of the calling command's own result.
void checkInput(Tcl_Interp *interp) {
    Tcl_Eval(interp, "inputCheck");
    Tcl_ResetResult(interp);
}

// Checks that both ends of every correlation coefficient exist in the model, and stops at the
// first that does not. If coefficient 2 joins variables 1 and 7 and there is no variable 7, it
// reports coefficient 2 and variable 7 and returns false. With no model or no coefficients there
// is nothing to contradict, so it returns true.
bool correlationsJoinVariables() {
    ReliabilityModel *model = theReliabilityLayer.theReliabilityModel;
    if (model == nullptr)
        return true;
    const int count = model->getNumberOfCorrelationCoefficients();
    // Coefficients are looked up from 1 to count inclusive, and a number that yields none is
    // skipped.
    for (int k = 1; k <= count; k++) {
        CorrelationCoefficient *coefficient = model->getCorrelationCoefficient(k);
        if (coefficient == nullptr)
            continue;
        const int rv1 = coefficient->getRv1(), rv2 = coefficient->getRv2();
        for (int rv : {rv1, rv2}) {
            if (model->getRandomVariable(rv) == nullptr) {
                *consoleStream << "ERROR: correlation coefficient " << k
                               << " between random variables " << rv1 << " and " << rv2
                               << " names random variable " << rv << ", which does not exist.\n";
                return false;
            }
        }
    }
    return true;
}

// Runs one analysis with the layer marked as busy. Bad correlations end it with TCL_ERROR before
// the analysis or the counter is touched. Only a negative return from analyze becomes an error: -1
// gives TCL_ERROR, while 0 or 3 gives TCL_OK.
int run(ReliabilityAnalysis &analysis) {
    if (!correlationsJoinVariables())
        return TCL_ERROR;
    // Tying the count to a local object lowers it on every way out, including an exception from
    // analyze. A count left at 1 would keep the changing commands refused from then on.
    struct Running {
        Running() { ++theReliabilityLayer.runningAnalyses; }
        ~Running() { --theReliabilityLayer.runningAnalyses; }
    } running;
    return analysis.analyze() < 0 ? TCL_ERROR : TCL_OK;
}

} // namespace reliabilityCommands
