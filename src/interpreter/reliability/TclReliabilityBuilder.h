#ifndef TARVELIN_INTERPRETER_RELIABILITY_TCLRELIABILITYBUILDER_H
#define TARVELIN_INTERPRETER_RELIABILITY_TCLRELIABILITYBUILDER_H

// The reliability layer, switched on by `reliability` and off by
// `wipeReliability`: the builder registers the 36 reliability commands,
// creates the one ReliabilityModel, and owns every tool and analysis the
// commands make (kept in one slot per kind). Destroying it tears the layer
// down and removes the commands.

#include <tcl.h>

class Domain;
class RandomNumberGenerator;
class ReliabilityModel;
class SensitivityAlgorithmInterface;

class TclReliabilityBuilder {
public:
    // The shell's sensitivity-algorithm slot is only looked at: the
    // direct-differentiation gradient evaluator needs it filled.
    TclReliabilityBuilder(Domain &passedDomain, Tcl_Interp *passedInterp,
                          SensitivityAlgorithmInterface *const *shellSensitivityAlgorithm);
    ~TclReliabilityBuilder();

    TclReliabilityBuilder(const TclReliabilityBuilder &) = delete;
    TclReliabilityBuilder &operator=(const TclReliabilityBuilder &) = delete;

    ReliabilityModel *getReliabilityModel();
    // True while a run command's analysis runs (a limit-state expression
    // evaluated by it may issue commands): nothing it uses may go then.
    bool isAnalysisRunning() const;
    // The generator the random-process series draw from; null when none
    // was made.
    RandomNumberGenerator *getRandomNumberGenerator();

private:
    Tcl_Interp *theInterp;
};

#endif
