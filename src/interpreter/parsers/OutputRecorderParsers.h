#ifndef TARVELIN_INTERPRETER_PARSERS_OUTPUTRECORDERPARSERS_H
#define TARVELIN_INTERPRETER_PARSERS_OUTPUTRECORDERPARSERS_H

// The recorder factory's branches for the text recorders of elements, storey
// drifts, load factors and the GSA results file. Each has the factory's
// arguments and result (0 with the new recorder, or 1 after its message).

#include <tcl.h>

class Domain;
class EquiSolnAlgo;
class Recorder;

namespace parsers {

// recorder Element|EnvelopeElement|ElementEnvelope ...
int elementRecorder(Tcl_Interp *interp, int argc, const char **argv, Domain &theDomain,
                    EquiSolnAlgo *theAlgorithm, Recorder *&theRecorder);
// recorder Pattern fileName? <-time|-load> patternTag?
int patternRecorder(Tcl_Interp *interp, int argc, const char **argv, Domain &theDomain,
                    EquiSolnAlgo *theAlgorithm, Recorder *&theRecorder);
// recorder Drift fileName? <-time|-load> node1? node2? dof? perpDirn?
int driftRecorder(Tcl_Interp *interp, int argc, const char **argv, Domain &theDomain,
                  EquiSolnAlgo *theAlgorithm, Recorder *&theRecorder);
// recorder GSA -file fileName? -dT deltaT? ...
int gsaRecorder(Tcl_Interp *interp, int argc, const char **argv, Domain &theDomain,
                EquiSolnAlgo *theAlgorithm, Recorder *&theRecorder);

} // namespace parsers

#endif
