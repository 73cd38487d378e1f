#ifndef TARVELIN_INTERPRETER_DYNAMICSCOMMANDS_H
#define TARVELIN_INTERPRETER_DYNAMICSCOMMANDS_H

// The words of time-history and eigen analysis that the command layer's
// tables and handlers call: the transient integrators of `integrator`, and
// the whole of `eigen`.

#include <tcl.h>

class TransientIntegrator;

// `integrator <type> args...`: the new integrator, or null after the usage
// or conversion message of the type.
TransientIntegrator *newmarkIntegrator(Tcl_Interp *interp, int argc, const char **argv);
TransientIntegrator *newmark1Integrator(Tcl_Interp *interp, int argc, const char **argv);
TransientIntegrator *hhtIntegrator(Tcl_Interp *interp, int argc, const char **argv);
TransientIntegrator *generalizedHHTIntegrator(Tcl_Interp *interp, int argc, const char **argv);
TransientIntegrator *hht1Integrator(Tcl_Interp *interp, int argc, const char **argv);
TransientIntegrator *wilsonThetaIntegrator(Tcl_Interp *interp, int argc, const char **argv);

// `eigen [options] numModes`: builds an eigen analysis of the global Domain
// for the length of the command, runs it and puts the eigenvalues into the
// interpreter result. TCL_ERROR only for words it cannot read.
int runEigenCommand(Tcl_Interp *interp, int argc, const char **argv);

#endif
