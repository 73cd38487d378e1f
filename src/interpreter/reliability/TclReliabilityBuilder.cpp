#include "interpreter/reliability/TclReliabilityBuilder.h"

#include <cstring>

#include "interpreter/builder/TclCommand.h"
#include "interpreter/builder/TimeSeriesParsers.h"
#include "interpreter/reliability/ReliabilityCommands.h"
#include "interpreter/reliability/ReliabilityLayer.h"
#include "reliability/FindCurvatures.h"
#include "reliability/FindDesignPointAlgorithm.h"
#include "reliability/GFunEvaluator.h"
#include "reliability/GradGEvaluator.h"
#include "reliability/HessianApproximation.h"
#include "reliability/MeritFunctionCheck.h"
#include "reliability/PolakHeSearchDirectionAndMeritFunction.h"
#include "reliability/ProbabilityTransformation.h"
#include "reliability/RandomNumberGenerator.h"
#include "reliability/ReliabilityAnalysis.h"
#include "reliability/ReliabilityConvergenceCheck.h"
#include "reliability/ReliabilityModel.h"
#include "reliability/RootFinding.h"
#include "reliability/SQPsearchDirectionMeritFunctionAndHessian.h"
#include "reliability/SearchDirection.h"
#include "reliability/StepSizeRule.h"

ReliabilityLayer theReliabilityLayer;

namespace {

struct ReliabilityCommand {
    const char *word;
    Tcl_CmdProc *handler;
};

// The 36 commands in the order they are registered.
const ReliabilityCommand commandTable[] = {
    {"randomVariable", guardedCommand<TclReliabilityModelBuilder_addRandomVariable>},
    {"correlate", guardedCommand<TclReliabilityModelBuilder_addCorrelate>},
    {"correlateGroup", guardedCommand<TclReliabilityModelBuilder_correlateGroup>},
    {"correlationStructure", guardedCommand<TclReliabilityModelBuilder_correlationStructure>},
    {"performanceFunction", guardedCommand<TclReliabilityModelBuilder_addLimitState>},
    {"randomVariablePositioner",
     guardedCommand<TclReliabilityModelBuilder_addRandomVariablePositioner>},
    {"parameterPositioner", guardedCommand<TclReliabilityModelBuilder_addParameterPositioner>},
    {"modulatingFunction", guardedCommand<TclReliabilityModelBuilder_addModulatingFunction>},
    {"filter", guardedCommand<TclReliabilityModelBuilder_addFilter>},
    {"spectrum", guardedCommand<TclReliabilityModelBuilder_addSpectrum>},
    {"findDesignPoint", guardedCommand<TclReliabilityModelBuilder_addFindDesignPointAlgorithm>},
    {"startPoint", guardedCommand<TclReliabilityModelBuilder_addStartPoint>},
    {"rootFinding", guardedCommand<TclReliabilityModelBuilder_addRootFinding>},
    {"gFunEvaluator", guardedCommand<TclReliabilityModelBuilder_addGFunEvaluator>},
    {"gradGEvaluator", guardedCommand<TclReliabilityModelBuilder_addGradGEvaluator>},
    {"stepSizeRule", guardedCommand<TclReliabilityModelBuilder_addStepSizeRule>},
    {"searchDirection", guardedCommand<TclReliabilityModelBuilder_addSearchDirection>},
    {"HessianApproximation", guardedCommand<TclReliabilityModelBuilder_addHessianApproximation>},
    {"meritFunctionCheck", guardedCommand<TclReliabilityModelBuilder_addMeritFunctionCheck>},
    {"reliabilityConvergenceCheck",
     guardedCommand<TclReliabilityModelBuilder_addReliabilityConvergenceCheck>},
    {"probabilityTransformation",
     guardedCommand<TclReliabilityModelBuilder_addProbabilityTransformation>},
    {"findCurvatures", guardedCommand<TclReliabilityModelBuilder_addFindCurvatures>},
    {"randomNumberGenerator", guardedCommand<TclReliabilityModelBuilder_addRandomNumberGenerator>},
    {"runFORMAnalysis", guardedCommand<TclReliabilityModelBuilder_runFORMAnalysis>},
    {"runFOSMAnalysis", guardedCommand<TclReliabilityModelBuilder_runFOSMAnalysis>},
    {"runParametricReliabilityAnalysis",
     guardedCommand<TclReliabilityModelBuilder_runParametricReliabilityAnalysis>},
    {"runGFunVizAnalysis", guardedCommand<TclReliabilityModelBuilder_runGFunVizAnalysis>},
    {"runOutCrossingAnalysis", guardedCommand<TclReliabilityModelBuilder_runOutCrossingAnalysis>},
    {"runSORMAnalysis", guardedCommand<TclReliabilityModelBuilder_runSORMAnalysis>},
    {"runSystemAnalysis", guardedCommand<TclReliabilityModelBuilder_runSystemAnalysis>},
    {"runSamplingAnalysis", guardedCommand<TclReliabilityModelBuilder_runSamplingAnalysis>},
    {"tempCommand", guardedCommand<TclReliabilityModelBuilder_tempCommand>},
    {"inputCheck", guardedCommand<TclReliabilityModelBuilder_inputCheck>},
    {"getMean", guardedCommand<TclReliabilityModelBuilder_getMean>},
    {"getStdv", guardedCommand<TclReliabilityModelBuilder_getStdv>},
    {"rvReduction", guardedCommand<TclReliabilityModelBuilder_rvReduction>},
};

// What the random-process series of `pattern` look up in this layer.
const RandomProcessSources randomProcessSources = {
    [](int tag) { return theReliabilityLayer.theReliabilityModel->getModulatingFunction(tag); },
    [](int tag) { return theReliabilityLayer.theReliabilityModel->getSpectrum(tag); },
    []() { return theReliabilityLayer.theRandomNumberGenerator.get(); },
};

} // namespace

void ReliabilityLayer::giveUpSearchDirection() {
    if (thePolakHeSearchDirection) {
        if (theMeritFunctionCheck.get() ==
            static_cast<MeritFunctionCheck *>(thePolakHeSearchDirection.get()))
            theMeritFunctionCheck.reset();
        thePolakHeSearchDirection.reset();
    }
    if (theSQPSearchDirection) {
        if (theMeritFunctionCheck.get() ==
            static_cast<MeritFunctionCheck *>(theSQPSearchDirection.get()))
            theMeritFunctionCheck.reset();
        if (theHessianApproximation.get() ==
            static_cast<HessianApproximation *>(theSQPSearchDirection.get()))
            theHessianApproximation.reset();
        theSQPSearchDirection.reset();
    }
    theSearchDirection.reset();
}

TclReliabilityBuilder::TclReliabilityBuilder(
    Domain &passedDomain, Tcl_Interp *passedInterp,
    SensitivityAlgorithmInterface *const *shellSensitivityAlgorithm)
    : theInterp(passedInterp) {
    for (const ReliabilityCommand &command : commandTable)
        Tcl_CreateCommand(theInterp, command.word, command.handler, nullptr, nullptr);
    theReliabilityLayer.theDomain = &passedDomain;
    theReliabilityLayer.shellSensitivityAlgorithm = shellSensitivityAlgorithm;
    theReliabilityLayer.theReliabilityModel = new ReliabilityModel();
    setRandomProcessSources(&randomProcessSources);
}

TclReliabilityBuilder::~TclReliabilityBuilder() {
    ReliabilityLayer &layer = theReliabilityLayer;
    setRandomProcessSources(nullptr);
    delete layer.theReliabilityModel;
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
    layer.theDomain = nullptr;
    layer.shellSensitivityAlgorithm = nullptr;

    for (const ReliabilityCommand &command : commandTable)
        Tcl_DeleteCommand(theInterp, command.word);
}

ReliabilityModel *TclReliabilityBuilder::getReliabilityModel() {
    return theReliabilityLayer.theReliabilityModel;
}

RandomNumberGenerator *TclReliabilityBuilder::getRandomNumberGenerator() {
    return theReliabilityLayer.theRandomNumberGenerator.get();
}

namespace reliabilityCommands {

bool readInt(Tcl_Interp *interp, const char *word, int &value) {
    return word != nullptr && getIntWord(interp, word, &value) == TCL_OK;
}

bool readDouble(Tcl_Interp *interp, const char *word, double &value) {
    return word != nullptr && Tcl_GetDouble(interp, word, &value) == TCL_OK;
}

bool isWord(const char *word, const char *expected) {
    return word != nullptr && std::strcmp(word, expected) == 0;
}

void checkInput(Tcl_Interp *interp) {
    Tcl_Eval(interp, "inputCheck");
    Tcl_ResetResult(interp);
}

int run(ReliabilityAnalysis &analysis) {
    return analysis.analyze() < 0 ? TCL_ERROR : TCL_OK;
}

} // namespace reliabilityCommands
