/*
 * Holds the process-wide model, the broker bound to it and the state shared by the command
 * handlers, and gives a Tcl interpreter its start-up commands. Registration ties each word a user
 * can type to its handler, and those handlers meet in theCommandLayer, whose pointers are set to
 * null here so that a script begins without analysis pieces. The parsers and element words go to
 * TclModelBuilder last, just before the model command is registered.
 */
#include "interpreter/commands.h"

#include "broker/FEM_ObjectBrokerAllClasses.h"
#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "interpreter/CommandLayer.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/parsers/ElementCommand.h"
#include "interpreter/parsers/ModelBuilderParsers.h"

// The process-wide model and object broker, built before main in this
// order, after the console stream (whose pointer is constant-initialised).
Domain theDomain;
namespace {
// Takes the address of theDomain, so it has to stay below that definition; at exit the reverse
// order destroys the broker before the model.
FEM_ObjectBrokerAllClasses theBrokerOfAllClasses(&theDomain);
}
// Other files see only the base type through this reference, which keeps the concrete broker class
// private to this file.
FEM_ObjectBroker &theBroker = theBrokerOfAllClasses;

CommandLayerState theCommandLayer;

// Only the pointers are dropped and nothing is deleted, so a caller must have dealt with the
// objects themselves beforehand. The reliability builder and the video player are not among them;
// start-up clears those two separately.
void CommandLayerState::forgetAnalysisPieces() {
    algorithm = nullptr;
    handler = nullptr;
    numberer = nullptr;
    analysisModel = nullptr;
    linearSystem = nullptr;
    staticIntegrator = nullptr;
    transientIntegrator = nullptr;
    staticAnalysis = nullptr;
    transientAnalysis = nullptr;
    variableStepAnalysis = nullptr;
    convergenceTest = nullptr;
    sensitivityAlgorithm = nullptr;
    sensitivityIntegrator = nullptr;
    newmarkSensitivityIntegrator = nullptr;
}

int registerStartupCommands(Tcl_Interp *interp) {
    // Both notation requests: doubles print in general notation.
    consoleStream->setFloatField(1);
    consoleStream->setFloatField(0);

    // The string is what the user types and the template argument is what runs; the two often
    // differ, as with `start`, which runs startTimer.
    registerCommand<wipeModel>(interp, "wipe");
    registerCommand<wipeAnalysis>(interp, "wipeAnalysis");
    registerCommand<resetModel>(interp, "reset");
    registerCommand<initializeAnalysis>(interp, "initialize");
    registerCommand<setLoadConst>(interp, "loadConst");
    registerCommand<setTime>(interp, "setTime");
    registerCommand<getTime>(interp, "getTime");
    registerCommand<buildModel>(interp, "build");
    registerCommand<analyzeModel>(interp, "analyze");
    registerCommand<printModel>(interp, "print");
    registerCommand<specifyAnalysis>(interp, "analysis");
    registerCommand<specifySOE>(interp, "system");
    registerCommand<specifyNumberer>(interp, "numberer");
    registerCommand<specifyConstraintHandler>(interp, "constraints");
    registerCommand<specifyAlgorithm>(interp, "algorithm");
    registerCommand<specifyCTest>(interp, "test");
    registerCommand<specifyIntegrator>(interp, "integrator");
    registerCommand<addRecorder>(interp, "recorder");
    registerCommand<addAlgoRecorder>(interp, "algorithmRecorder");
    registerCommand<addDatabase>(interp, "database");
    registerCommand<playbackRecorders>(interp, "playback");
    registerCommand<playbackAlgorithmRecorders>(interp, "playbackAlgo");
    registerCommand<rigidLink>(interp, "rigidLink");
    registerCommand<rigidDiaphragm>(interp, "rigidDiaphragm");
    registerCommand<eigenAnalysis>(interp, "eigen");
    registerCommand<videoPlayer>(interp, "video");
    registerCommand<removeObject>(interp, "remove");
    registerCommand<nodeDisp>(interp, "nodeDisp");
    registerCommand<nodeEigenvector>(interp, "nodeEigen");
    registerCommand<nodeVel>(interp, "nodeVel");
    registerCommand<startTimer>(interp, "start");
    registerCommand<stopTimer>(interp, "stop");
    registerCommand<rayleighDamping>(interp, "rayleigh");
    registerCommand<addRegion>(interp, "region");
    registerCommand<logFile>(interp, "logFile");
    registerCommand<wipeReliability>(interp, "wipeReliability");
    registerCommand<reliability>(interp, "reliability");
    theCommandLayer.reliabilityBuilder = nullptr;
    registerCommand<computeGradients>(interp, "computeGradients");
    registerCommand<sensitivityAlgorithm>(interp, "sensitivityAlgorithm");
    registerCommand<sensitivityIntegrator>(interp, "sensitivityIntegrator");
    registerCommand<sensNodeDisp>(interp, "sensNodeDisp");
    registerCommand<sensNodeVel>(interp, "sensNodeVel");

    theCommandLayer.forgetAnalysisPieces();
    theCommandLayer.videoPlayer = nullptr;

    // Every model builder forwards its element, material, section, ...
    // words to these parsers.
    TclModelBuilder::setParsers(modelBuilderParsers);
    // Parsers and element words are both in place before `model` exists as a command, so no script
    // can reach it while they are unset.
    TclModelBuilder::setElementTypes(elementTypeWords());
    // The result covers the `model` registration alone; the registrations above report nothing
    // back.
    return registerModelCommand(interp);
}
