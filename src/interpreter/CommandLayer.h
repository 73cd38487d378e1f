#ifndef TARVELIN_INTERPRETER_COMMANDLAYER_H
#define TARVELIN_INTERPRETER_COMMANDLAYER_H

// The state the start-up commands share, and their handlers. Only the source
// files of the command layer include this header: the rest of the system
// reaches the command layer through the interpreter.

#include "interpreter/builder/TclCommand.h"

class ModelBuilder;
class Timer;

// Analysis pieces. The command layer owns each one until an analysis is
// built from it; from then on the analysis's clear-all deletes it.
class AnalysisModel;
class EquiSolnAlgo;
class ConstraintHandler;
class DOF_Numberer;
class LinearSOE;
class StaticAnalysis;
class DirectIntegrationAnalysis;
class VariableTimeStepDirectIntegrationAnalysis;
class StaticIntegrator;
class TransientIntegrator;
class ConvergenceTest;
class SensitivityAlgorithmInterface;
class SensitivityIntegrator;
class NewmarkSensitivityIntegrator;
class FileDatastore;
class TclVideoPlayer;
class TclReliabilityBuilder;

// Everything the command layer owns. One instance, theCommandLayer.
struct CommandLayerState {
    ModelBuilder *modelBuilder = nullptr;
    bool modelBuilt = false;

    AnalysisModel *analysisModel = nullptr;
    EquiSolnAlgo *algorithm = nullptr;
    ConstraintHandler *handler = nullptr;
    DOF_Numberer *numberer = nullptr;
    LinearSOE *linearSystem = nullptr;
    StaticAnalysis *staticAnalysis = nullptr;
    DirectIntegrationAnalysis *transientAnalysis = nullptr;
    VariableTimeStepDirectIntegrationAnalysis *variableStepAnalysis = nullptr;
    StaticIntegrator *staticIntegrator = nullptr;
    TransientIntegrator *transientIntegrator = nullptr;
    ConvergenceTest *convergenceTest = nullptr;
    SensitivityAlgorithmInterface *sensitivityAlgorithm = nullptr;
    SensitivityIntegrator *sensitivityIntegrator = nullptr;
    NewmarkSensitivityIntegrator *newmarkSensitivityIntegrator = nullptr;

    Timer *timer = nullptr;
    FileDatastore *database = nullptr;
    bool databaseCommandsRegistered = false;
    TclVideoPlayer *videoPlayer = nullptr;
    TclReliabilityBuilder *reliabilityBuilder = nullptr;

    // The last `eigen` failed: it took every node's eigenvectors away, and
    // `nodeEigen` then has no component to give (not a component of 0).
    // A new model (`wipe`) starts without it.
    bool eigenAnalysisFailed = false;

    // Nulls the analysis pieces and the sensitivity algorithm and
    // integrators; the builder, database, timer, player and reliability
    // builder stay.
    void forgetAnalysisPieces();
};

extern CommandLayerState theCommandLayer;

// Deletes the static and transient analyses and nulls the three analysis
// pointers. withPieces: each analysis's clear-all first deletes the pieces
// it holds (`wipe`, `wipeAnalysis`); otherwise the pieces stay with the
// command layer for the next analysis (`analysis`).
void deleteAnalyses(bool withPieces);

// State commands.
int wipeModel(ClientData, Tcl_Interp *, int, const char **);
int wipeAnalysis(ClientData, Tcl_Interp *, int, const char **);
int resetModel(ClientData, Tcl_Interp *, int, const char **);
int initializeAnalysis(ClientData, Tcl_Interp *, int, const char **);
int setLoadConst(ClientData, Tcl_Interp *, int, const char **);
int setTime(ClientData, Tcl_Interp *, int, const char **);
int getTime(ClientData, Tcl_Interp *, int, const char **);
int buildModel(ClientData, Tcl_Interp *, int, const char **);
int rigidLink(ClientData, Tcl_Interp *, int, const char **);
int rigidDiaphragm(ClientData, Tcl_Interp *, int, const char **);
int removeObject(ClientData, Tcl_Interp *, int, const char **);
int startTimer(ClientData, Tcl_Interp *, int, const char **);
int stopTimer(ClientData, Tcl_Interp *, int, const char **);
int rayleighDamping(ClientData, Tcl_Interp *, int, const char **);
int logFile(ClientData, Tcl_Interp *, int, const char **);

// Analysis construction.
int specifyAnalysis(ClientData, Tcl_Interp *, int, const char **);
int specifySOE(ClientData, Tcl_Interp *, int, const char **);
int specifyNumberer(ClientData, Tcl_Interp *, int, const char **);
int specifyConstraintHandler(ClientData, Tcl_Interp *, int, const char **);
int specifyAlgorithm(ClientData, Tcl_Interp *, int, const char **);
int specifyCTest(ClientData, Tcl_Interp *, int, const char **);
int specifyIntegrator(ClientData, Tcl_Interp *, int, const char **);

// Running and queries.
int analyzeModel(ClientData, Tcl_Interp *, int, const char **);
int eigenAnalysis(ClientData, Tcl_Interp *, int, const char **);
int printModel(ClientData, Tcl_Interp *, int, const char **);
int nodeDisp(ClientData, Tcl_Interp *, int, const char **);
int nodeVel(ClientData, Tcl_Interp *, int, const char **);
int nodeEigenvector(ClientData, Tcl_Interp *, int, const char **);
int sensNodeDisp(ClientData, Tcl_Interp *, int, const char **);
int sensNodeVel(ClientData, Tcl_Interp *, int, const char **);

// Database and the words that hand over to other subsystems.
int addRecorder(ClientData, Tcl_Interp *, int, const char **);
int addAlgoRecorder(ClientData, Tcl_Interp *, int, const char **);
int addDatabase(ClientData, Tcl_Interp *, int, const char **);
int saveModel(ClientData, Tcl_Interp *, int, const char **);
int restoreModel(ClientData, Tcl_Interp *, int, const char **);
int playbackRecorders(ClientData, Tcl_Interp *, int, const char **);
int playbackAlgorithmRecorders(ClientData, Tcl_Interp *, int, const char **);
int videoPlayer(ClientData, Tcl_Interp *, int, const char **);
int playVideo(ClientData, Tcl_Interp *, int, const char **);
int addRegion(ClientData, Tcl_Interp *, int, const char **);
int wipeReliability(ClientData, Tcl_Interp *, int, const char **);
int reliability(ClientData, Tcl_Interp *, int, const char **);
int computeGradients(ClientData, Tcl_Interp *, int, const char **);
int sensitivityAlgorithm(ClientData, Tcl_Interp *, int, const char **);
int sensitivityIntegrator(ClientData, Tcl_Interp *, int, const char **);

// The sensitivity pieces. `integrator NewmarkWithSensitivity` builds the
// Newmark sensitivity integrator (remembered as such) and answers its Newmark
// part, or null after its message.
TransientIntegrator *buildNewmarkSensitivityIntegrator(Tcl_Interp *, int, const char **);
// Deletes the sensitivity algorithm through the analysis that holds it, or
// itself when none does, and nulls the slot.
void dropSensitivityAlgorithm();
// What wipe and wipeAnalysis do to the sensitivity pieces before the
// analyses go: the algorithm and the static integrator that no analysis
// holds are deleted here (an analysis deletes what it holds).
void releaseSensitivityPieces();

// The `model` command.
int registerModelCommand(Tcl_Interp *interp);

#endif
